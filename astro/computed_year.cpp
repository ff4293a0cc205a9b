#include "astro/computed_year.hpp"

#include "astro/calendar.hpp"
#include "astro/solar.hpp"

namespace tavro {

namespace {

// The rotation number of the computed days follows a mean period, so it may step
// a day before or after L0 wraps through 0. Where a wrap lies between two days of
// equal rotation number, the earlier day goes one down when the crossing lies
// nearer to it, else the later day goes one up.
void AlignRotationNumbersWithL0Wrap(TYearTable& table, int dayCount) {
    for (int i = 0; i + 1 < dayCount; ++i) {
        const double earlierL0 = table[i].L0;
        const double laterL0 = table[i + 1].L0;
        const int earlierCR = table[i].CR;
        const int laterCR = table[i + 1].CR;
        if (earlierL0 < laterL0 && earlierCR == laterCR) {
            if (360.0 - laterL0 > earlierL0) table[i].CR = laterCR - 1;
            else table[i + 1].CR = earlierCR + 1;
        }
    }
}

}  // namespace

void ComputeYearTable(int year, TYearTable& table, int& dayCount) {
    dayCount = IsLeapYear(year) ? 366 : 365;
    int month = 1;
    int day = 0;
    for (int i = 0; i < dayCount; ++i) {
        StepDayWalk(year, month, day);
        table[i] = ComputeDayEphemeris(year, month, day);
    }
    AlignRotationNumbersWithL0Wrap(table, dayCount);
}

}  // namespace tavro
