// SPDX-License-Identifier: GPL-3.0-or-later
#include "ephemeris/leap_second.hpp"

#include <erfa.h>

#include "ephemeris/delta_t.hpp"

namespace tavro {

namespace {

// Leap seconds of a whole second began in 1972; before, TAI - UTC drifted.
constexpr int kFirstLeapSecondYear = 1972;

}  // namespace

bool EndsInLeapSecond(int year, int month, int day) {
    if (year < kFirstLeapSecondYear) return false;
    double zero = 0, mjd = 0;
    if (eraCal2jd(year, month, day, &zero, &mjd) != 0) return false;
    int nextYear = 0, nextMonth = 0, nextDay = 0;
    double fraction = 0;
    if (eraJd2cal(zero, mjd + 1, &nextYear, &nextMonth, &nextDay, &fraction) != 0) return false;
    // The project's own table of TAI - UTC, the same one that gives delta T, so
    // the accepted leap seconds do not depend on the installed ERFA.
    return AtomicMinusUtcSeconds(nextYear, nextMonth, nextDay, 0.0) -
               AtomicMinusUtcSeconds(year, month, day, 0.0) ==
           1.0;
}

}  // namespace tavro
