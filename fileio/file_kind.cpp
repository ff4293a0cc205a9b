#include "fileio/file_kind.hpp"

#include <sys/stat.h>

#include <cstring>

namespace tavro {

const char* FileKindText(unsigned mode) {
    if (S_ISREG(mode)) return "a regular file";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISFIFO(mode)) return "a FIFO (named pipe)";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

std::string SystemReason(int code) {
    return code != 0 ? std::string(std::strerror(code)) : std::string("input/output error");
}

}  // namespace tavro
