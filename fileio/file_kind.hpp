#pragma once

#include <string>

namespace tavro {

// What a file of the st_mode `mode` is, for messages: "a folder", "a device",
// "a FIFO (named pipe)", "a socket", "a regular file" or "not a regular file".
const char* FileKindText(unsigned mode);

// The system's text for an errno value ("Permission denied").
std::string SystemReason(int code);

}  // namespace tavro
