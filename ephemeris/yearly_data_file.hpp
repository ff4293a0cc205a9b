// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace tavro {

inline constexpr int kFirstDataFileYear = 1900;
inline constexpr int kLastDataFileYear = 2100;

// Writes the yearly data file of `year` (kFirstDataFileYear to kLastDataFileYear)
// from the precise ephemeris, in the text form of astro/day_record_text.hpp: a
// title line of 7 words, a line of 11 column headings, then one record per day
// at 0h UT:
//   year  month(Jan..Dec)  day  RA(h)  Dec  B0  L0  P(deg)  DiamMin  DiamSec  CR
// rounded to kDataFilePrecision (RA and Dec to 6 decimals, B0, L0 and P to 4,
// DiamSec to 0.01"), numbers in the C locale whatever the process locale. The
// file is replaced by ReplaceFileAtomically (fileio/replace_file.hpp), so
// `path` holds either its old content or the complete new file, a link leads
// to the file replaced and anything but a regular file is refused. On failure returns false with a
// one-line reason in `error`.
bool WriteDataFile(const std::string& path, int year, std::string& error);

// The whole text of that file for `year` (kFirstDataFileYear to kLastDataFileYear).
std::string DataFileText(int year);

}  // namespace tavro
