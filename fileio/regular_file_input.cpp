// SPDX-License-Identifier: GPL-3.0-or-later
#include "fileio/regular_file_input.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "fileio/file_kind.hpp"
#include "fileio/replace_file.hpp"

namespace tavro {

namespace {

constexpr std::size_t kBufferBytes = 64 * 1024;

}  // namespace

int OpenRegularFileForReading(const std::filesystem::path& path, std::string& error) {
    const std::string name = PrintableName(path);
    if (path.native().find('\0') != std::string::npos) {
        error = "cannot read " + name + ": the name holds a NUL byte";
        return -1;
    }
    // The kind is checked before opening, so a device is never opened at all,
    // and again on the open file, in case the name changed in between; the
    // open never waits, so a FIFO put there meanwhile cannot block.
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        error = "cannot read " + name + ": " + SystemReason(errno);
        return -1;
    }
    const int fd =
        S_ISREG(status.st_mode) ? ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC) : -1;
    if (fd < 0 && S_ISREG(status.st_mode)) {
        error = "cannot read " + name + ": " + SystemReason(errno);
        return -1;
    }
    if (fd >= 0 && ::fstat(fd, &status) != 0) status.st_mode = 0;
    if (!S_ISREG(status.st_mode)) {
        if (fd >= 0) ::close(fd);
        error = "cannot read " + name + ": it is " + FileKindText(status.st_mode) + ", not a regular file";
        return -1;
    }
    return fd;
}

TDescriptorInput::TDescriptorInput(int fd, std::string name) : name_(std::move(name)) { Attach(fd); }

void TDescriptorInput::Attach(int fd) {
    fd_ = fd;
    if (fd_ < 0) return;
    buffer_.resize(kBufferBytes);
    setg(buffer_.data(), buffer_.data(), buffer_.data());
}

TDescriptorInput::int_type TDescriptorInput::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    if (fd_ < 0 || !error_.empty()) return traits_type::eof();
    ssize_t count = 0;
    do {
        count = ::read(fd_, buffer_.data(), buffer_.size());
    } while (count < 0 && errno == EINTR);
    if (count < 0) error_ = "cannot read " + name_ + ": " + SystemReason(errno);
    if (count <= 0) return traits_type::eof();
    setg(buffer_.data(), buffer_.data(), buffer_.data() + count);
    return traits_type::to_int_type(*gptr());
}

TRegularFileInput::TRegularFileInput(const std::filesystem::path& path) {
    name_ = PrintableName(path);
    Attach(OpenRegularFileForReading(path, error_));
}

TRegularFileInput::~TRegularFileInput() {
    if (fd_ >= 0) ::close(fd_);
}

void SkipByteOrderMark(std::streambuf& in) {
    constexpr int kMark[] = {0xEF, 0xBB, 0xBF};
    int matched = 0;
    while (matched < 3 && in.sgetc() == kMark[matched]) {
        in.sbumpc();
        ++matched;
    }
    if (matched == 3) return;
    while (matched-- > 0) in.sungetc();
}

}  // namespace tavro
