// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/calendar.hpp"

#include <gtest/gtest.h>

#include <array>

namespace tavro {
namespace {

TEST(IsLeapYear, FollowsTheGregorianRuleForEveryYear) {
    struct Case {
        int Year;
        bool Leap;
    };
    const Case cases[] = {{1900, false}, {2000, true}, {2004, true}, {2100, false},
                          {2015, false}, {1600, true}, {4, true},    {1, false}};
    for (const Case& c : cases) EXPECT_EQ(IsLeapYear(c.Year), c.Leap) << c.Year;
}

TEST(JulianDate, MatchesReferenceDates) {
    struct Case {
        int Year, Month, Day, Hour, Minute;
        double Second, Expected, Tolerance;
    };
    const Case cases[] = {
        {1990, 1, 0, 0, 0, 0, 2447891.5, 1e-9},  // day 0: the last day of December 1989
        {2000, 1, 1, 12, 0, 0, 2451545.0, 1e-9},      {1900, 1, 0, 12, 0, 0, 2415020.0, 1e-9},
        {1582, 10, 15, 0, 0, 0, 2299160.5, 1e-9},  // first Gregorian day
        {1582, 10, 4, 0, 0, 0, 2299159.5, 1e-9},   // last day without the correction
        {1957, 10, 4, 19, 26, 24, 2436116.31, 0.005}, {2024, 2, 29, 0, 0, 0, 2460369.5, 1e-9},
        {1, 1, 1, 0, 0, 0, 1721423.5, 1e-9},  // January of year 1 walks back to year 0
        {9999, 12, 31, 0, 0, 0, 5373483.5, 1e-9},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(JulianDate(c.Year, c.Month, c.Day, c.Hour, c.Minute, c.Second), c.Expected, c.Tolerance)
            << c.Year << "-" << c.Month << "-" << c.Day;
}

std::array<int, 3> DateOf(long long dayNumber) {
    std::array<int, 3> date{};
    DateOfDayNumber(dayNumber, date[0], date[1], date[2]);
    return date;
}

// Day numbers step as Julian dates do: the dates' Julian dates at 0h are
// Meeus's (Astronomical Algorithms, 2nd ed., chapter 7) and the Unix epoch's;
// 1970-01-01 is day 719468 in Hinnant's count from 1 March of year 0. Each day
// number turns back into its date.
TEST(DayNumber, CountsDaysAsJulianDatesDoAndTurnsBack) {
    struct Case {
        int Year, Month, Day;
        double JulianDateAt0h;
    };
    const Case cases[] = {
        {2000, 1, 1, 2451544.5},   {1957, 10, 4, 2436115.5}, {1987, 1, 27, 2446822.5},
        {1988, 6, 19, 2447331.5},  {1900, 1, 1, 2415020.5},  {1600, 1, 1, 2305447.5},
        {1600, 12, 31, 2305812.5}, {1970, 1, 1, 2440587.5},
    };
    const long long y2000 = DayNumber(2000, 1, 1);
    for (const Case& c : cases) {
        const long long n = DayNumber(c.Year, c.Month, c.Day);
        EXPECT_EQ(static_cast<double>(n - y2000), c.JulianDateAt0h - 2451544.5) << c.Year << "-" << c.Month;
        EXPECT_EQ(DateOf(n), (std::array{c.Year, c.Month, c.Day}));
    }
    EXPECT_EQ(DayNumber(1970, 1, 1), 719468);
    EXPECT_EQ(DayNumber(0, 3, 1), 0);
    EXPECT_EQ(DayNumber(0, 2, 29), -1);  // year 0 is a leap year, and before the count
    EXPECT_EQ(DateOf(-1), (std::array{0, 2, 29}));
}

// Walks `year` from its start and returns the length of each month as the walk saw it.
std::array<int, 12> MonthLengthsOfWalk(int year) {
    std::array<int, 12> lengths{};
    int month = 1;
    int day = 0;
    const int days = IsLeapYear(year) ? 366 : 365;
    for (int n = 1; n <= days; ++n) {
        StepDayWalk(year, month, day);
        EXPECT_GE(month, 1);
        EXPECT_LE(month, 12);
        if (month >= 1 && month <= 12) lengths[month - 1] = day;
    }
    EXPECT_EQ(month, 12) << year;
    EXPECT_EQ(day, 31) << year;
    return lengths;
}

TEST(StepDayWalk, WalksEveryMonthToItsLastDay) {
    const std::array<int, 12> common = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    std::array<int, 12> leap = common;
    leap[1] = 29;
    EXPECT_EQ(MonthLengthsOfWalk(2015), common);
    EXPECT_EQ(MonthLengthsOfWalk(1900), common);
    EXPECT_EQ(MonthLengthsOfWalk(2024), leap);
    EXPECT_EQ(MonthLengthsOfWalk(2000), leap);
}

// The month lengths of the Gregorian calendar (30 days hath September...),
// February by the leap-year rule, in every year the program takes.
TEST(DaysInMonth, GivesTheCalendarsMonthLengths) {
    const std::array<int, 12> common = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int year : {1601, 1900, 2000, 2015, 2024, 2100, 9999}) {
        for (int month = 1; month <= 12; ++month) {
            const int expected = month == 2 && IsLeapYear(year) ? 29 : common[month - 1];
            EXPECT_EQ(DaysInMonth(year, month), expected) << year << "-" << month;
        }
    }
    EXPECT_EQ(DaysInMonth(2000, 2), 29);
    EXPECT_EQ(DaysInMonth(1900, 2), 28);
}

TEST(StepDayWalk, NthStepYieldsNthDayOfYear) {
    struct Case {
        int Year, DayOfYear, Month, Day;
    };
    const Case cases[] = {
        {2024, 60, 2, 29}, {2024, 61, 3, 1}, {2024, 366, 12, 31}, {2015, 59, 2, 28},
        {2015, 60, 3, 1},  {2015, 32, 2, 1}, {2015, 365, 12, 31},
    };
    for (const Case& c : cases) {
        int month = 1;
        int day = 0;
        for (int n = 0; n < c.DayOfYear; ++n) StepDayWalk(c.Year, month, day);
        EXPECT_EQ(month, c.Month) << c.Year << " day " << c.DayOfYear;
        EXPECT_EQ(day, c.Day) << c.Year << " day " << c.DayOfYear;
    }
}

}  // namespace
}  // namespace tavro
