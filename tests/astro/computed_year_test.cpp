// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/computed_year.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "astro/calendar.hpp"
#include "astro/solar.hpp"

namespace tavro {
namespace {

// A record that ComputeYearTable must leave alone in the slots beyond the year.
TDayEphemeris Sentinel() {
    TDayEphemeris record{};
    record.Year = -1;
    record.Month = 99;
    record.CR = -12345;
    return record;
}

struct ComputedYear {
    TYearTable Table;
    int DayCount = 0;
};

ComputedYear Compute(int year) {
    ComputedYear computed;
    computed.Table.fill(Sentinel());
    ComputeYearTable(year, computed.Table, computed.DayCount);
    return computed;
}

TEST(ComputeYearTable, HoldsEveryDayOfTheYearInOrder) {
    struct Case {
        int Year, DayCount, Slot59Month, Slot59Day;
    };
    const Case cases[] = {
        {2015, 365, 3, 1},  {1900, 365, 3, 1}, {2100, 365, 3, 1},
        {2000, 366, 2, 29}, {1, 365, 3, 1},    {9999, 365, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Year);
        const ComputedYear computed = Compute(c.Year);
        ASSERT_EQ(computed.DayCount, c.DayCount);
        const TYearTable& table = computed.Table;
        EXPECT_EQ(table[0].Month, 1);
        EXPECT_EQ(table[0].Day, 1);
        EXPECT_EQ(table[59].Month, c.Slot59Month);
        EXPECT_EQ(table[59].Day, c.Slot59Day);
        EXPECT_EQ(table[c.DayCount - 1].Month, 12);
        EXPECT_EQ(table[c.DayCount - 1].Day, 31);
        for (int i = 0; i < c.DayCount; ++i) {
            const TDayEphemeris record = table[i];
            EXPECT_EQ(record.Year, c.Year);
            // Consecutive days: one day apart in Julian date.
            if (i > 0) {
                EXPECT_EQ(JulianDate(record.Year, record.Month, record.Day, 0, 0, 0) -
                              JulianDate(table[i - 1].Year, table[i - 1].Month, table[i - 1].Day, 0, 0, 0),
                          1.0)
                    << "slot " << i;
            }
            // Values in range, and so never NaN, even at the ends of the calendar.
            EXPECT_TRUE(record.RA >= 0 && record.RA < 24) << "slot " << i;
            EXPECT_TRUE(std::fabs(record.Dec) <= 24)
                << "slot " << i;  // the obliquity drifts over the millennia
            EXPECT_TRUE(std::fabs(record.B0) <= 7.25) << "slot " << i;
            EXPECT_TRUE(record.L0 >= 0 && record.L0 <= 360) << "slot " << i;
            EXPECT_TRUE(std::fabs(record.P) <= 23.442 + 7.25)
                << "slot " << i;  // node drift shifts the extremes
            EXPECT_TRUE(record.DiamMin == 31 || record.DiamMin == 32) << "slot " << i;
            EXPECT_TRUE(record.DiamSec >= 0 && record.DiamSec < 60) << "slot " << i;
        }
        for (int i = c.DayCount; i < kYearTableSlots; ++i) {
            EXPECT_EQ(table[i].Month, 99) << "slot " << i << " was overwritten";
            EXPECT_EQ(table[i].CR, -12345) << "slot " << i << " was overwritten";
        }
    }
}

TEST(ComputeYearTable, RotationNumberStepsExactlyOnTheDayAfterL0Wraps) {
    // Recent years, and years so far off that the mean-period number drifts by
    // more than a day from the L0 wrap (it must still never step back).
    for (const int year : {2015, 2016, 1989, 1, 1000, 1700, 2500, 5000, 9999}) {
        SCOPED_TRACE(year);
        const ComputedYear computed = Compute(year);
        const TYearTable& table = computed.Table;
        int wraps = 0;
        for (int i = 0; i + 1 < computed.DayCount; ++i) {
            const bool wrapped = table[i + 1].L0 > table[i].L0;
            wraps += wrapped;
            EXPECT_EQ(table[i + 1].CR - table[i].CR, wrapped ? 1 : 0)
                << "slot " << i + 1 << " L0 " << table[i].L0 << " -> " << table[i + 1].L0;
        }
        EXPECT_GE(wraps, 13);
        EXPECT_LE(wraps, 14);
    }
}

TEST(ComputeYearTable, CorrectsTheRotationNumberOnTheSideNearerTheWrap) {
    // Days whose mean-period rotation number disagrees with the L0 wrap: the
    // earlier day goes down when the wrap lies nearer to it, else the later day goes up.
    struct Case {
        int Year, Month, Day, RawCR, TableCR;
    };
    const Case cases[] = {
        {2016, 5, 10, 2177, 2176},  // L0 0.48 here, 347.26 the next day
        {2016, 8, 27, 2180, 2181},  // L0 11.70 the day before, 358.49 here
        {1989, 4, 1, 1814, 1813},   // L0 2.05 here, 348.86 the next day
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Year << "-" << c.Month << "-" << c.Day);
        EXPECT_EQ(ComputeDayEphemeris(c.Year, c.Month, c.Day).CR, c.RawCR);
        const ComputedYear computed = Compute(c.Year);
        bool found = false;
        for (int i = 0; i < computed.DayCount; ++i) {
            if (computed.Table[i].Month != c.Month || computed.Table[i].Day != c.Day) continue;
            found = true;
            EXPECT_EQ(computed.Table[i].CR, c.TableCR);
        }
        EXPECT_TRUE(found);
    }
}

}  // namespace
}  // namespace tavro
