#include "ephemeris/leap_second.hpp"

#include <erfa.h>

namespace tavro {

namespace {

// Leap seconds of a whole second began in 1972; before, TAI - UTC drifted.
constexpr int kFirstLeapSecondYear = 1972;

// TAI - UTC at the start of the day, or nothing when the table cannot say.
bool AtomicMinusUtc(int year, int month, int day, double& seconds) {
    const int status = eraDat(year, month, day, 0.0, &seconds);
    return status == 0 || status == 1;
}

}  // namespace

bool EndsInLeapSecond(int year, int month, int day) {
    if (year < kFirstLeapSecondYear) return false;
    double zero = 0, mjd = 0;
    if (eraCal2jd(year, month, day, &zero, &mjd) != 0) return false;
    int nextYear = 0, nextMonth = 0, nextDay = 0;
    double fraction = 0;
    if (eraJd2cal(zero, mjd + 1, &nextYear, &nextMonth, &nextDay, &fraction) != 0) return false;
    double today = 0, tomorrow = 0;
    return AtomicMinusUtc(year, month, day, today) && AtomicMinusUtc(nextYear, nextMonth, nextDay, tomorrow) &&
           tomorrow - today == 1.0;
}

}  // namespace tavro
