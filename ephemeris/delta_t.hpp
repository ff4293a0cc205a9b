#pragma once

namespace tavro {

// TT - UT in seconds at a UT instant: a calendar date and the time of day as a
// fraction of the day (UT1 taken equal to UTC). One continuous function of
// time, the same whatever ERFA library is installed:
// - before 1960, delta T from the Espenak-Meeus polynomials, their pieces
//   blended into each other over a year around each joint and, through 1959,
//   into the UTC of 1960;
// - from 1960 to 2026, TAI - UTC + 32.184 s from the leap-second table held
//   here (the drifting offsets of 1960-1971, then whole leap seconds, the last
//   on 2017-01-01). On the day ending in a leap second the fraction reaches 1 at
//   23:59:60 and still takes that day's offset, so consecutive seconds of time
//   stay one second apart in TT;
// - from 2027 on, a prediction: 69.184 s with no change at first, growing with
//   the long-term tidal braking of the Earth's rotation (32 s per century
//   squared).
double TerrestrialMinusUniversalSeconds(int year, int month, int day, double dayFraction);

// TAI - UTC in seconds from the table held here, for a UTC date from 1960 to
// 2026 and the fraction of that day (the offsets of 1960-1971 drift within a
// day). Dates outside that range give the table's nearest end.
double AtomicMinusUtcSeconds(int year, int month, int day, double dayFraction);

// The last day the leap-second table held here is known to cover: TAI - UTC
// is 37 s from 2017-01-01 through this day.
inline constexpr int kLeapSecondTableEndYear = 2026;

}  // namespace tavro
