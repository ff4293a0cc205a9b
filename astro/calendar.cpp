// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/calendar.hpp"

#include <cmath>

namespace tavro {

bool IsLeapYear(int year) {
    if (year % 100 != 0) return year % 4 == 0;
    return year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

long long DayNumber(int year, int month, int day) {
    const long long y = month <= 2 ? static_cast<long long>(year) - 1 : year;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yearOfEra = y - era * 400;
    const long long monthFromMarch = month > 2 ? month - 3 : month + 9;
    const long long dayOfYear = (153 * monthFromMarch + 2) / 5 + day - 1;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra;
}

void DateOfDayNumber(long long dayNumber, int& year, int& month, int& day) {
    const long long era = (dayNumber >= 0 ? dayNumber : dayNumber - 146096) / 146097;
    const long long dayOfEra = dayNumber - era * 146097;
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long monthFromMarch = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

namespace {

// True from 15 October 1582 on, the first day of the Gregorian calendar.
bool IsGregorianDate(int year, int month, int day) {
    if (year > 1582) return true;
    if (year < 1582) return false;
    return (month == 10 && day >= 15) || month == 11 || month == 12;
}

}  // namespace

double JulianDate(int year, int month, int day, int hour, int minute, double second) {
    int y = year;
    int m = month;
    if (month == 1 || month == 2) {
        y = year - 1;
        m = month + 12;
    }
    int b = 0;
    if (IsGregorianDate(year, month, day)) {
        const int a = static_cast<int>(std::floor(y * 0.01));
        b = static_cast<int>(std::floor(a * 0.25)) + 2 - a;
    }
    const int c = static_cast<int>(std::floor(365.25 * y));
    const int d = static_cast<int>(std::floor(30.60001 * (m + 1)));
    const double dayFraction = (hour + minute / 60.0 + second / 3600.0) / 24.0;
    return (b + c + d) + day + dayFraction + 1720994.5;
}

double J2000JulianDate() { return JulianDate(2000, 1, 1, 12, 0, 0); }

void StepDayWalk(int year, int& month, int& day) {
    ++day;
    if (month < 1 || month > 11) return;  // December ends the walk: no carry
    if (day == DaysInMonth(year, month) + 1) {
        day = 1;
        ++month;
    }
}

}  // namespace tavro
