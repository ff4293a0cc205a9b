// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "astro/day_ephemeris.hpp"

namespace tavro {

// The text form of a daily record, as a yearly data file holds it and the
// built-in tables' source spells it: the fields in this order, the numbers with
// the decimals of a TRecordPrecision. The data-file writer and the table
// generator write their numbers through DayRecordFieldTexts, and the data-file
// reader takes its tokens in this order.
enum class TDayRecordField { Year, Month, Day, RA, Dec, B0, L0, P, DiamMin, DiamSec, CR };
inline constexpr std::size_t kDayRecordFieldCount = 11;

// Decimals of a daily record: RA and Dec, then B0, L0 and P, then DiamSec. The
// precise ephemeris rounds its records to them and they are written with them.
struct TRecordPrecision {
    int PositionDecimals;
    int RotationDecimals;
    int DiamSecDecimals;
};

inline constexpr TRecordPrecision kBuiltInTablePrecision{6, 2, 1};
inline constexpr TRecordPrecision kDataFilePrecision{6, 4, 2};

// The month tokens of a data file, January first.
inline constexpr std::array<std::string_view, 12> kMonthTokens = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The month (1 to 12) of a token of kMonthTokens, spelled exactly so; false for
// any other text.
bool MonthFromToken(std::string_view token, int& month);

// The texts of a record's fields in the order above, the month as its number and
// every number in the C conventions: whole numbers in plain decimal, the others
// by FixedText (astro/decimal_text.hpp) with the decimals of `precision`.
std::array<std::string, kDayRecordFieldCount> DayRecordFieldTexts(const TDayEphemeris& record,
                                                                  const TRecordPrecision& precision);

// The texts joined into one line, `separator` between each two.
std::string JoinedFieldTexts(const std::array<std::string, kDayRecordFieldCount>& texts,
                             std::string_view separator);

// A yearly data file: a title line of kDataFileTitleWords words, a line of one
// heading per field, then one line per day.
inline constexpr int kDataFileTitleWords = 7;
std::string DataFileHeader(int year);

// A day's line of a data file: the field texts at kDataFilePrecision separated
// by single spaces, the month as its token, ending with a newline.
std::string DataFileRecordLine(const TDayEphemeris& record);

}  // namespace tavro
