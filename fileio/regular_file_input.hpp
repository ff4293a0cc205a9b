// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <streambuf>
#include <string>
#include <vector>

namespace tavro {

// Reading of a file only when it is a regular one (after links): a folder, a
// device, a FIFO or a socket of that name is never opened for reading, so
// reading it can neither block nor fail half way through a reader.
class TRegularFileInput : public std::streambuf {
public:
    explicit TRegularFileInput(const std::filesystem::path& path);
    ~TRegularFileInput() override;
    TRegularFileInput(const TRegularFileInput&) = delete;
    TRegularFileInput& operator=(const TRegularFileInput&) = delete;

    // True when the name is a regular file that opened for reading.
    bool IsOpen() const { return fd_ >= 0; }
    // Why the file did not open or a read failed, naming it; empty otherwise.
    const std::string& Error() const { return error_; }

protected:
    int_type underflow() override;

private:
    int fd_ = -1;
    std::vector<char> buffer_;
    std::string name_;
    std::string error_;
};

// Opens `path` for reading only when it is a regular file (after links), as
// TRegularFileInput does: returns the descriptor (close-on-exec; a read never
// waits) for the caller to close, or -1 with `error` naming the file and why.
int OpenRegularFileForReading(const std::filesystem::path& path, std::string& error);

// Skips a UTF-8 byte order mark at the current position of `in`, if one is
// there; any other bytes are left unread.
void SkipByteOrderMark(std::streambuf& in);

}  // namespace tavro
