// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "astro/day_ephemeris.hpp"
#include "astro/day_record_text.hpp"

namespace tavro {

// The precise Sun at 0h UT of a date as a daily record, each value rounded half
// up to `precision` (RoundHalfUp of astro/decimal_text.hpp). RA stays under
// 24 h (a value rounding to 24 becomes 0) and L0 under 360 degrees (a value
// rounding to 360 keeps the largest value below it, so the rotation number
// still rises on the day L0 grows). DiamMin is the whole arcminutes of the
// diameter and DiamSec the rest, rounded: a rest that rounds to 60 stays 60
// beside the smaller minute count.
TDayEphemeris PreciseDayRecord(int year, int month, int day, const TRecordPrecision& precision);

// The records of every day of `year`, 1 January first.
std::vector<TDayEphemeris> PreciseYearRecords(int year, const TRecordPrecision& precision);

}  // namespace tavro
