// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>

#include "astro/builtin_tables.hpp"
#include "ephemeris/precise_day_record.hpp"
#include "ephemeris/precise_sun.hpp"

namespace tavro {
namespace {

TDayEphemeris BuiltInRecord(int year, int month, int day) {
    TYearTable table{};
    int dayCount = 0;
    LoadBuiltInYear(year, table, dayCount);
    const auto found = std::find_if(table.begin(), table.begin() + dayCount,
                                    [&](const TDayEphemeris& r) { return r.Month == month && r.Day == day; });
    return found == table.begin() + dayCount ? TDayEphemeris{} : *found;
}

// The committed tables are what the generator writes today: a few sampled days
// recomputed with the generator's record function must match them exactly.
TEST(PreciseDayRecord, MatchesTheCommittedBuiltInTables) {
    struct Date { int Year, Month, Day; };
    const Date dates[] = {
        {1990, 1, 1},  {1990, 12, 31}, {1999, 12, 31}, {2000, 1, 1},  {2000, 2, 29},
        {2014, 1, 1},  {2014, 12, 31}, {1990, 1, 27},  {1990, 10, 1}, {1994, 4, 8},
        {2001, 4, 8},  {2013, 10, 1},
    };
    for (const Date& d : dates) {
        SCOPED_TRACE(testing::Message() << d.Year << "-" << d.Month << "-" << d.Day);
        const TDayEphemeris fresh = PreciseDayRecord(d.Year, d.Month, d.Day, kBuiltInTablePrecision);
        const TDayEphemeris stored = BuiltInRecord(d.Year, d.Month, d.Day);
        EXPECT_EQ(stored.Year, fresh.Year);
        EXPECT_EQ(stored.Month, fresh.Month);
        EXPECT_EQ(stored.Day, fresh.Day);
        // Fields of the packed record are passed by value: the macros bind references.
        EXPECT_EQ(double(stored.RA), double(fresh.RA));
        EXPECT_EQ(double(stored.Dec), double(fresh.Dec));
        EXPECT_EQ(double(stored.B0), double(fresh.B0));
        EXPECT_EQ(double(stored.L0), double(fresh.L0));
        EXPECT_EQ(double(stored.P), double(fresh.P));
        EXPECT_EQ(stored.DiamMin, fresh.DiamMin);
        EXPECT_EQ(double(stored.DiamSec), double(fresh.DiamSec));
        EXPECT_EQ(stored.CR, fresh.CR);
    }
}

// Rotation 1825 starts early on 26 January 1990, when L0 passes through 0. The
// expected L0 lies on the line from 0.8145 (0h on the 26th) to 347.6485 - 360
// (0h on the 27th), wrapped into 0..360.
TEST(PreciseSun, RotationNumberChangesWhenL0PassesThroughZero) {
    struct Case { int Hour, Minute; double L0; int CR; };
    const Case cases[] = {
        {0, 0, 0.8145, 1824},
        {1, 0, 0.2659, 1824},
        {1, 29, 0.0008, 1824},
        {1, 30, 359.9916, 1825},
        {12, 0, 354.2315, 1825},
    };
    for (const Case& c : cases) {
        const TPreciseSun sun = PreciseSun(1990, 1, 26, c.Hour, c.Minute, 0);
        EXPECT_NEAR(sun.L0, c.L0, 0.002) << c.Hour << ":" << c.Minute;
        EXPECT_EQ(sun.CR, c.CR) << c.Hour << ":" << c.Minute;
    }
}

TEST(PreciseSun, DiameterFollowsTheDistance) {
    for (int month : {1, 4, 7, 10}) {
        const TPreciseSun sun = PreciseSun(2024, month, 1, 12, 0, 0);
        EXPECT_NEAR(sun.DiameterArcsec * sun.R, 1922.36, 1e-9) << month;
        EXPECT_GT(sun.R, 0.983);
        EXPECT_LT(sun.R, 1.017);
    }
}

}  // namespace
}  // namespace tavro
