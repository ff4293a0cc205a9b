// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <streambuf>
#include <string>
#include <vector>

namespace tavro {

// Reading of an open descriptor through a buffer of its own, with read(2):
// standard input read as a stream without the standard streams, whose set-up
// would run at every start of the program. The descriptor is not closed here.
class TDescriptorInput : public std::streambuf {
public:
    // `name` names the input in Error().
    TDescriptorInput(int fd, std::string name);
    TDescriptorInput(const TDescriptorInput&) = delete;
    TDescriptorInput& operator=(const TDescriptorInput&) = delete;

    // Why a read failed, naming the input; empty otherwise.
    const std::string& Error() const { return error_; }

protected:
    TDescriptorInput() = default;
    // Starts reading `fd`; a negative one gives nothing to read.
    void Attach(int fd);
    int_type underflow() override;

    int fd_ = -1;
    std::string name_;
    std::string error_;

private:
    std::vector<char> buffer_;
};

// Reading of a file only when it is a regular one (after links): a folder, a
// device, a FIFO or a socket of that name is never opened for reading, so
// reading it can neither block nor fail half way through a reader.
class TRegularFileInput : public TDescriptorInput {
public:
    explicit TRegularFileInput(const std::filesystem::path& path);
    ~TRegularFileInput() override;

    // True when the name is a regular file that opened for reading.
    bool IsOpen() const { return fd_ >= 0; }
    // Why the file did not open or a read failed, naming it; empty otherwise.
    using TDescriptorInput::Error;
};

// Opens `path` for reading only when it is a regular file (after links), as
// TRegularFileInput does: returns the descriptor (close-on-exec; a read never
// waits) for the caller to close, or -1 with `error` naming the file and why.
int OpenRegularFileForReading(const std::filesystem::path& path, std::string& error);

// Skips a UTF-8 byte order mark at the current position of `in`, if one is
// there; any other bytes are left unread.
void SkipByteOrderMark(std::streambuf& in);

}  // namespace tavro
