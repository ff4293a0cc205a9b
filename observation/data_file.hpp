// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <istream>
#include <string>

#include "astro/day_ephemeris.hpp"

namespace tavro {

// Reads a yearly data file: a header of 7 and then 11 words (each shorter than
// 132 characters), after a UTF-8 byte order mark if the file starts with one,
// then one record of 11 whitespace-separated tokens per day:
//   year  month(Jan..Dec)  day  RA(h)  Dec  B0  L0  P(deg)  DiamMin  DiamSec  CR
//
// The file is taken only when it holds exactly one well-formed record for every
// day of `tableYear`, in date order, with every value in its range. Then the
// records fill the first slots of `table`, `dayCount` becomes 365 or 366 and the
// result is true. For anything else (no file, a short or overlong file, a bad
// token, a missing or extra day, a name that is not a regular file) the result
// is false and `table` and `dayCount` are left as they were; a FIFO or device of
// that name is never opened for reading, so it cannot block. Reading is bounded: at most one token past the
// last record is read and no token may grow beyond a few hundred characters.
bool ReadDataFile(const std::string& path, int tableYear, TYearTable& table, int& dayCount);

// The same reading and checks for the bytes of a data file already opened.
bool ReadDataStream(std::istream& in, int tableYear, TYearTable& table, int& dayCount);

}  // namespace tavro
