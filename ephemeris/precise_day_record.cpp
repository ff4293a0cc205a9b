// SPDX-License-Identifier: GPL-3.0-or-later
#include "ephemeris/precise_day_record.hpp"

#include <cmath>

#include "astro/calendar.hpp"
#include "astro/decimal_text.hpp"
#include "ephemeris/precise_sun.hpp"

namespace tavro {

namespace {

// `value` rounded, kept under `limit`: a value rounding up to `limit` becomes 0
// when `wrap` is set, else the largest rounded value below `limit`.
double RoundBelow(double value, int decimals, double limit, bool wrap) {
    const double rounded = RoundHalfUp(value, decimals);
    if (rounded < limit) return rounded;
    return wrap ? 0.0 : limit - std::pow(10.0, -decimals);
}

}  // namespace

TDayEphemeris PreciseDayRecord(int year, int month, int day, const TRecordPrecision& precision) {
    const TPreciseSun sun = PreciseSun(year, month, day, 0, 0, 0);
    const double diameterMinutes = sun.DiameterArcsec / 60;
    const int diamMin = static_cast<int>(std::floor(diameterMinutes));

    TDayEphemeris record{};
    record.Year = year;
    record.Month = month;
    record.Day = day;
    record.RA = RoundBelow(sun.RA, precision.PositionDecimals, 24, true);
    record.Dec = RoundHalfUp(sun.Dec, precision.PositionDecimals);
    record.B0 = RoundHalfUp(sun.B0, precision.RotationDecimals);
    record.L0 = RoundBelow(sun.L0, precision.RotationDecimals, 360, false);
    record.P = RoundHalfUp(sun.P, precision.RotationDecimals);
    record.DiamMin = diamMin;
    record.DiamSec = RoundHalfUp(sun.DiameterArcsec - 60.0 * diamMin, precision.DiamSecDecimals);
    record.CR = sun.CR;
    return record;
}

std::vector<TDayEphemeris> PreciseYearRecords(int year, const TRecordPrecision& precision) {
    const int dayCount = IsLeapYear(year) ? 366 : 365;
    std::vector<TDayEphemeris> records;
    records.reserve(dayCount);
    int month = 1;
    int day = 0;
    for (int i = 0; i < dayCount; ++i) {
        StepDayWalk(year, month, day);
        records.push_back(PreciseDayRecord(year, month, day, precision));
    }
    return records;
}

}  // namespace tavro
