// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/builtin_tables.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "astro/calendar.hpp"
#include "astro/computed_year.hpp"
#include "tests/own_computation_tolerance.hpp"

namespace tavro {
namespace {

struct LoadedYear {
    TYearTable Table;
    int DayCount = -1;
};

LoadedYear Load(int year) {
    LoadedYear loaded;
    TDayEphemeris sentinel{};
    sentinel.Month = 99;
    loaded.Table.fill(sentinel);
    LoadBuiltInYear(year, loaded.Table, loaded.DayCount);
    return loaded;
}

// Every built-in record from 1 January 1990 to 31 December 2014, in order.
std::vector<TDayEphemeris> AllRecords() {
    std::vector<TDayEphemeris> records;
    for (int year = kFirstBuiltInYear; year <= kLastBuiltInYear; ++year) {
        const LoadedYear loaded = Load(year);
        records.insert(records.end(), loaded.Table.begin(), loaded.Table.begin() + loaded.DayCount);
    }
    return records;
}

std::string DateText(const TDayEphemeris& record) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", int(record.Year), int(record.Month), int(record.Day));
    return text;
}

TEST(BuiltInTables, HoldEveryDayOfEachYearInOrder) {
    int total = 0;
    for (int year = kFirstBuiltInYear; year <= kLastBuiltInYear; ++year) {
        SCOPED_TRACE(year);
        const LoadedYear loaded = Load(year);
        ASSERT_EQ(loaded.DayCount, IsLeapYear(year) ? 366 : 365);
        int month = 1;
        int day = 0;
        for (int i = 0; i < loaded.DayCount; ++i) {
            StepDayWalk(year, month, day);
            const TDayEphemeris record = loaded.Table[i];
            ASSERT_EQ(record.Year, year);
            ASSERT_EQ(record.Month, month) << "slot " << i;
            ASSERT_EQ(record.Day, day) << "slot " << i;
        }
        EXPECT_EQ(loaded.Table[loaded.DayCount].Month, 99) << "slot after the year was written";
        total += loaded.DayCount;
    }
    EXPECT_EQ(total, 9131);
}

TEST(BuiltInTables, YearsOutsideTheTablesCopyNothing) {
    for (int year : {kFirstBuiltInYear - 1, kLastBuiltInYear + 1, 0, -2147483647 - 1}) {
        const LoadedYear loaded = Load(year);
        EXPECT_EQ(loaded.DayCount, 0) << year;
        EXPECT_EQ(loaded.Table[0].Month, 99) << year;
    }
}

// Almanac values at 0h UT. B0, L0, P, the diameter and CR agree to one unit of
// the last printed digit. RA and Dec were printed from a different solar theory:
// the tables differ from them by up to 0.19" along the ecliptic and 0.03" across
// it, that is up to 4 units of the sixth decimal of RA and 6 of Dec.
TEST(BuiltInTables, ReproduceAlmanacValues) {
    const TDayEphemeris almanac[] = {
        {1990, 1, 1, 18.747267, -23.04225, -3.02, 330.02, 2.16, 32, 34.9, 1824},
        {1990, 1, 26, 20.542339, -18.832742, -5.56, 0.82, -9.56, 32, 32.4, 1824},
        {1990, 1, 27, 20.611668, -18.580025, -5.64, 347.65, -9.99, 32, 32.2, 1825},
        {1990, 10, 1, 12.463058, -3.001672, 6.72, 325.26, 25.98, 31, 60.0, 1834},
        {2014, 12, 31, 18.668235, -23.114934, -2.86, 65.01, 2.7, 32, 34.9, 2158},
    };
    constexpr double kRotationUnit = 0.01 + 1e-9;
    for (const TDayEphemeris& expected : almanac) {
        SCOPED_TRACE(DateText(expected));
        const LoadedYear loaded = Load(expected.Year);
        const auto found = std::find_if(
            loaded.Table.begin(), loaded.Table.begin() + loaded.DayCount,
            [&](const TDayEphemeris r) { return r.Month == expected.Month && r.Day == expected.Day; });
        ASSERT_NE(found, loaded.Table.begin() + loaded.DayCount);
        const TDayEphemeris actual = *found;
        // Fields of the packed record are passed by value: the macros bind references.
        EXPECT_NEAR(double(actual.RA), double(expected.RA), 4e-6 + 1e-9);
        EXPECT_NEAR(double(actual.Dec), double(expected.Dec), 6e-6 + 1e-9);
        EXPECT_NEAR(double(actual.B0), double(expected.B0), kRotationUnit);
        EXPECT_NEAR(double(actual.L0), double(expected.L0), kRotationUnit);
        EXPECT_NEAR(double(actual.P), double(expected.P), kRotationUnit);
        EXPECT_EQ(actual.DiamMin, expected.DiamMin);
        EXPECT_NEAR(double(actual.DiamSec), double(expected.DiamSec), 0.1 + 1e-9);
        EXPECT_EQ(actual.CR, expected.CR);
    }
}

TEST(BuiltInTables, DiameterOfSixtySecondsOnlyOnFourDays) {
    std::vector<std::string> dates;
    for (const TDayEphemeris& record : AllRecords()) {
        ASSERT_GE(double(record.DiamSec), 0.0) << DateText(record);
        ASSERT_LE(double(record.DiamSec), 60.0) << DateText(record);
        if (record.DiamSec == 60.0) {
            EXPECT_EQ(record.DiamMin, 31) << DateText(record);
            dates.push_back(DateText(record));
        }
    }
    EXPECT_EQ(dates, (std::vector<std::string>{"1990-10-01", "1994-04-08", "2001-04-08", "2013-10-01"}));
}

TEST(BuiltInTables, RotationNumberRisesExactlyWhenL0Grows) {
    const std::vector<TDayEphemeris> records = AllRecords();
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.front().CR, 1824);
    EXPECT_EQ(records.back().CR, 2158);
    for (std::size_t i = 1; i < records.size(); ++i) {
        const TDayEphemeris before = records[i - 1];
        const TDayEphemeris after = records[i];
        ASSERT_GE(double(after.L0), 0.0) << DateText(after);
        ASSERT_LT(double(after.L0), 360.0) << DateText(after);
        const int step = after.L0 > before.L0 ? 1 : 0;
        ASSERT_EQ(after.CR, before.CR + step) << DateText(after);
    }
}

// Difference of two values on a circle of `period`, in (-period/2, period/2].
double CircularDifference(double a, double b, double period) {
    double d = std::fmod(a - b, period);
    if (d > period / 2) d -= period;
    if (d <= -period / 2) d += period;
    return d;
}

// The program's own computation continues the built-in tables: for every day
// they agree within the shared bounds.
TEST(BuiltInTables, AgreeWithTheProgramsOwnComputationOnEveryDay) {
    const test_support::TOwnComputationTolerance& bound = test_support::kOwnComputationTolerance;
    struct Column {
        const char* Name;
        double Bound;
        double (*Difference)(const TDayEphemeris&, const TDayEphemeris&);
    };
    const Column columns[] = {
        {"RA (h)", bound.RAHours,
         [](const TDayEphemeris& a, const TDayEphemeris& b) { return CircularDifference(a.RA, b.RA, 24); }},
        {"Dec", bound.Dec, [](const TDayEphemeris& a, const TDayEphemeris& b) { return a.Dec - b.Dec; }},
        {"B0", bound.B0, [](const TDayEphemeris& a, const TDayEphemeris& b) { return a.B0 - b.B0; }},
        {"L0", bound.L0,
         [](const TDayEphemeris& a, const TDayEphemeris& b) { return CircularDifference(a.L0, b.L0, 360); }},
        {"P", bound.P, [](const TDayEphemeris& a, const TDayEphemeris& b) { return a.P - b.P; }},
        {"diameter (\")", bound.DiameterSeconds,
         [](const TDayEphemeris& a, const TDayEphemeris& b) {
             return (a.DiamMin * 60 + a.DiamSec) - (b.DiamMin * 60 + b.DiamSec);
         }},
    };
    struct Largest {
        double Value = 0;
        std::string On;
    };
    Largest largest[std::size(columns)];
    int days = 0;
    for (int year = kFirstBuiltInYear; year <= kLastBuiltInYear; ++year) {
        const LoadedYear builtIn = Load(year);
        TYearTable computed{};
        int computedCount = 0;
        ComputeYearTable(year, computed, computedCount);
        ASSERT_EQ(computedCount, builtIn.DayCount) << year;
        for (int i = 0; i < computedCount; ++i) {
            const TDayEphemeris own = computed[i];
            const TDayEphemeris table = builtIn.Table[i];
            ASSERT_EQ(own.Month, table.Month);
            ASSERT_EQ(own.Day, table.Day);
            EXPECT_EQ(own.CR, table.CR) << DateText(table);
            for (std::size_t c = 0; c < std::size(columns); ++c) {
                const double difference = std::fabs(columns[c].Difference(own, table));
                if (difference > largest[c].Value) largest[c] = {difference, DateText(table)};
            }
            ++days;
        }
    }
    EXPECT_EQ(days, 9131);
    for (std::size_t c = 0; c < std::size(columns); ++c) {
        EXPECT_LE(largest[c].Value, columns[c].Bound) << columns[c].Name << " on " << largest[c].On;
        std::printf("largest difference in %s: %.6f on %s\n", columns[c].Name, largest[c].Value,
                    largest[c].On.c_str());
    }
}

}  // namespace
}  // namespace tavro
