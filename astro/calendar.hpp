// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tavro {

// Gregorian leap-year rule, applied to every year.
bool IsLeapYear(int year);

// The number of days of `month` (1 to 12) in `year`, February by the rule above.
int DaysInMonth(int year, int month);

// Days from 1 March of year 0 in the proleptic Gregorian calendar: counting
// from March puts the leap day at the end of the counted year. The algorithm
// is H. Hinnant's days_from_civil ("chrono-Compatible Low-Level Date
// Algorithms"), whose count from 1970-01-01 is this one less 719468 days.
long long DayNumber(int year, int month, int day);

// The date of a day number from DayNumber (Hinnant's civil_from_days).
void DateOfDayNumber(long long dayNumber, int& year, int& month, int& day);

// Julian date of a UT instant by Duffett-Smith's algorithm (Practical Astronomy
// with your Calculator, 3rd ed. 1988, section 4), exact but for the rounding of
// the day fraction. Day 0 is the last day of the previous month. Dates before
// 15 October 1582 get no Gregorian correction, i.e. they are taken in the
// Julian calendar.
double JulianDate(int year, int month, int day, int hour, int minute, double second);

// J2000.0, 2000 January 1 at 12h, as a Julian date from JulianDate.
double J2000JulianDate();

// One step of the day walk used when a year's table is computed: adds one to
// `day` and carries into the next month when the month's end is passed.
// Starting from month 1, day 0, the n-th step yields the n-th day of the year.
void StepDayWalk(int year, int& month, int& day);

}  // namespace tavro
