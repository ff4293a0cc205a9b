// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "observation/observation.hpp"

namespace tavro {

// Name proposed for a new log file.
inline constexpr const char* kDefaultLogFileName = "TavroLogfile.txt";

// The log's header line, 184 characters, without its line end.
std::string LogHeaderLine();

// One measurement as a log line of 28 fixed-precision fields, each followed by
// one space, without the line end. Every value is rounded half upward and
// padded by its magnitude. Pure ASCII; `separator` is the decimal separator.
std::string FormatLogLine(const TObservation& obs, char separator = '.');

// Creates or empties the file and writes the header line and CR LF. Returns
// false with the system's reason in `error` when the file cannot be opened,
// written or closed.
bool WriteLogHeader(const std::string& path, std::string& error);

// Appends `line` and CR LF, creating the file (without a header) when it does
// not exist. Returns whether the line was written; on failure `error` holds the
// system's reason and the file is as it was before (a part of the line written
// before the disk filled up is taken out again).
bool AppendLogLine(const std::string& path, const std::string& line, std::string& error);

}  // namespace tavro
