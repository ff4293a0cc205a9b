// SPDX-License-Identifier: GPL-3.0-or-later
#include "observation/year_table.hpp"

#include <gtest/gtest.h>

#include <chrono>

#include "tests/scratch_folder.hpp"

namespace tavro {
namespace {

using test_support::TEmptyWorkingFolder;

TEST(DataFileNameFor, NamesTheYearInPlainDecimal) {
    EXPECT_EQ(DataFileNameFor(2026), "tavrodata2026.txt");
    EXPECT_EQ(DataFileNameFor(987), "tavrodata987.txt");
}

// With no data file about, the built-in tables serve 1990 to 2014 and the
// computation every other year; either way the table holds every day of the
// year in order, and the rotation number steps exactly on the day after L0
// passes through 0.
TEST(BuildYearTable, TakesBuiltInOrComputedYearsWhole) {
    struct Case {
        int Year;
        TTableSource Source;
        int Days;
    };
    const Case cases[] = {
        {1989, TTableSource::Computed, 365}, {1990, TTableSource::BuiltIn, 365},
        {2000, TTableSource::BuiltIn, 366},  {2014, TTableSource::BuiltIn, 365},
        {2015, TTableSource::Computed, 365}, {2016, TTableSource::Computed, 366},
        {1900, TTableSource::Computed, 365}, {2100, TTableSource::Computed, 365},
    };
    TEmptyWorkingFolder working;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Year);
        TObservation obs;
        ASSERT_EQ(SetTableYear(obs, c.Year), c.Source);
        EXPECT_EQ(obs.TableYear, c.Year);
        EXPECT_EQ(obs.DataFileName, DataFileNameFor(c.Year));
        ASSERT_EQ(obs.DayCount, c.Days);

        using namespace std::chrono;
        sys_days expected = std::chrono::year{c.Year} / January / 1;
        for (int i = 0; i < obs.DayCount; ++i, expected += days{1}) {
            const TDayEphemeris record = obs.YearTable[i];
            const year_month_day date{expected};
            ASSERT_EQ(record.Year, int(date.year())) << "slot " << i;
            ASSERT_EQ(record.Month, int(unsigned(date.month()))) << "slot " << i;
            ASSERT_EQ(record.Day, int(unsigned(date.day()))) << "slot " << i;
            if (i == 0) continue;
            const TDayEphemeris before = obs.YearTable[i - 1];
            const bool passedZero = record.L0 > before.L0;
            EXPECT_EQ(record.CR - before.CR, passedZero ? 1 : 0) << "slot " << i;
        }
    }
}

// A table built after a leap year must not keep that year's 31 December in
// slot 365; the spare slot 366 is never touched.
TEST(BuildYearTable, ClearsTheSlotsThatTheYearDoesNotFill) {
    TEmptyWorkingFolder working;
    TObservation obs;
    TDayEphemeris spare{};
    spare.Year = 1234;
    spare.Month = 5;
    spare.CR = 77;
    obs.YearTable[366] = spare;
    SetTableYear(obs, 2000);
    for (const int year : {1990, 2015}) {
        SCOPED_TRACE(year);
        SetTableYear(obs, year);
        ASSERT_EQ(obs.DayCount, 365);
        const TDayEphemeris cleared = obs.YearTable[365];
        EXPECT_EQ(cleared.Year, 0);
        EXPECT_EQ(cleared.Month, 0);
        EXPECT_EQ(cleared.Day, 0);
        // Fields of the packed record are passed by value: the macros bind references.
        EXPECT_EQ(double(cleared.L0), 0.0);
        EXPECT_EQ(cleared.DiamMin, 0);
        EXPECT_EQ(cleared.CR, 0);
        const TDayEphemeris kept = obs.YearTable[366];
        EXPECT_EQ(kept.Year, 1234);
        EXPECT_EQ(kept.Month, 5);
        EXPECT_EQ(kept.CR, 77);
    }
}

}  // namespace
}  // namespace tavro
