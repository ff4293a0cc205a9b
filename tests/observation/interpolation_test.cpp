// SPDX-License-Identifier: GPL-3.0-or-later
#include "observation/interpolation.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <optional>

#include "observation/year_table.hpp"
#include "tests/interpolated_values.hpp"
#include "tests/scratch_folder.hpp"

namespace tavro {
namespace {

using test_support::TEmptyWorkingFolder;

// The observation state the window holds after a date and time are entered.
TObservation ObservationAt(int year, int month, int day, int hour, int minute, int second) {
    TObservation obs;
    obs.ObsYear = year;
    obs.ObsMonth = month;
    obs.ObsDay = day;
    obs.ObsHour = hour;
    obs.ObsMinute = minute;
    obs.ObsSecond = second;
    SetTableYear(obs, year);
    return obs;
}

TDayEphemeris RecordOf(int year, int month, int day) {
    TObservation obs = ObservationAt(year, month, day, 0, 0, 0);
    for (int i = 0; i < obs.DayCount; ++i) {
        const TDayEphemeris record = obs.YearTable[i];
        if (record.Month == month && record.Day == day) return record;
    }
    ADD_FAILURE() << "no record for " << year << "-" << month << "-" << day;
    return {};
}

bool SameTables(const TYearTable& a, const TYearTable& b) {
    return std::memcmp(a.data(), b.data(), sizeof(TDayEphemeris) * a.size()) == 0;
}

// The values quoted for the built-in data: L0 and the rotation number across
// 0 degrees, RA across 24 h and the diameter record of 31' 60.0".
TEST(InterpolateEphemeris, CarriesTheWrapsOfTheBuiltInData) {
    struct Case {
        const char* What;
        int Month, Day, Hour, Minute;
        std::optional<double> RA, L0;
        std::optional<int> CR, DiamMin;
        double DiamSec;
    };
    // The records are given to 0.01 degree and 1e-6 h; the tolerances allow
    // one unit of the last digit on either day.
    constexpr double kL0Tolerance = 0.0101, kRATolerance = 2.1e-6;
    const Case cases[] = {
        {"L0 through 0, past it", 1, 26, 12, 0, {}, 354.235, 1825, {}, 0},
        {"L0 through 0, not yet", 1, 26, 1, 0, {}, 0.27125, 1824, {}, 0},
        {"RA through 24 h, not yet", 3, 20, 12, 0, 23.9763955, {}, {}, {}, 0},
        {"RA through 24 h, past it", 3, 20, 21, 36, 0.0007063, {}, {}, {}, 0},
        {"60.0 seconds at 0h", 10, 1, 0, 0, {}, {}, {}, 31, 60.0},
    };
    TEmptyWorkingFolder working;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TObservation obs = ObservationAt(1990, c.Month, c.Day, c.Hour, c.Minute, 0);
        InterpolateEphemeris(obs);
        if (c.RA) {
            EXPECT_NEAR(obs.SunRA, *c.RA, kRATolerance);
        }
        if (c.L0) {
            EXPECT_NEAR(obs.SunL0, *c.L0, kL0Tolerance);
        }
        if (c.CR) {
            EXPECT_EQ(obs.SunCR, *c.CR);
        }
        if (c.DiamMin) {
            EXPECT_EQ(obs.SunDiamMin, *c.DiamMin);
            EXPECT_EQ(obs.SunDiamSec, c.DiamSec);
        }
        EXPECT_GE(obs.SunRA, 0.0);
        EXPECT_LE(obs.SunRA, 24.0);
        EXPECT_GE(obs.SunL0, 0.0);
        EXPECT_LT(obs.SunL0, 360.0);
    }
}

// At 0:00:00 UT the outputs are the day's record, whatever wraps toward the
// next day, except that D minutes 0.0 seconds before a smaller diameter read
// as D-1 minutes 60.0 seconds.
TEST(InterpolateEphemeris, GivesTheDaysRecordAtMidnight) {
    struct Case {
        int Year, Month, Day;
    };
    const Case cases[] = {{1990, 1, 26},  {1990, 3, 20}, {1990, 10, 1}, {2000, 2, 29},
                          {2014, 12, 31}, {2015, 7, 1},  {1989, 12, 31}};
    TEmptyWorkingFolder working;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Year << "-" << c.Month << "-" << c.Day);
        TObservation obs = ObservationAt(c.Year, c.Month, c.Day, 0, 0, 0);
        InterpolateEphemeris(obs);
        const TDayEphemeris today = RecordOf(c.Year, c.Month, c.Day);
        // Fields of the packed record are passed by value: the macros bind references.
        EXPECT_EQ(obs.SunRA, double(today.RA));
        EXPECT_EQ(obs.SunDec, double(today.Dec));
        EXPECT_EQ(obs.SunB0, double(today.B0));
        EXPECT_EQ(obs.SunL0, double(today.L0));
        EXPECT_EQ(obs.SunP, double(today.P));
        EXPECT_EQ(obs.SunCR, today.CR);
        EXPECT_EQ(obs.SunDiamMin * 60 + obs.SunDiamSec, today.DiamMin * 60 + today.DiamSec);
    }
}

// Through the change of minute around the 31' 60.0" record the diameter moves
// linearly in total arcseconds, and its seconds stay within 0 to 60.
TEST(InterpolateEphemeris, KeepsTheDiameterContinuousThroughAChangeOfMinute) {
    struct Case {
        int Day, Hour, Minute, Second;
    };
    const Case cases[] = {{30, 0, 0, 1}, {30, 12, 0, 0}, {30, 23, 59, 59},
                          {1, 0, 0, 1},  {1, 6, 0, 0},   {1, 23, 59, 59}};
    TEmptyWorkingFolder working;
    for (const Case& c : cases) {
        const int month = c.Day == 30 ? 9 : 10;
        SCOPED_TRACE(testing::Message() << month << "-" << c.Day << " " << c.Hour << ":" << c.Minute);
        TObservation obs = ObservationAt(1990, month, c.Day, c.Hour, c.Minute, c.Second);
        InterpolateEphemeris(obs);
        const TDayEphemeris today = RecordOf(1990, month, c.Day);
        const TDayEphemeris next = RecordOf(1990, month + (c.Day == 30), c.Day == 30 ? 1 : 2);
        const double f = (c.Hour + c.Minute / 60.0 + c.Second / 3600.0) / 24;
        const double total0 = today.DiamMin * 60 + today.DiamSec;
        const double total1 = next.DiamMin * 60 + next.DiamSec;
        EXPECT_NEAR(obs.SunDiamMin * 60 + obs.SunDiamSec, total0 + (total1 - total0) * f, 1e-9);
        EXPECT_GE(obs.SunDiamSec, 0.0);
        EXPECT_LE(obs.SunDiamSec, 60.0);
    }
}

// On 31 December the next day comes from the next year's table, whatever its
// source, and the observation year's table is in place again afterwards.
TEST(InterpolateEphemeris, LooksAheadIntoTheNextYearOn31December) {
    struct Case {
        int Year, Hour;
        TTableSource NextSource;
    };
    const Case cases[] = {{2014, 18, TTableSource::Computed}, {1989, 12, TTableSource::BuiltIn}};
    TEmptyWorkingFolder working;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Year);
        TObservation obs = ObservationAt(c.Year, 12, 31, c.Hour, 0, 0);
        const TObservation built = obs;
        InterpolateEphemeris(obs);
        EXPECT_EQ(obs.TableYear, c.Year);
        EXPECT_EQ(obs.DataFileName, DataFileNameFor(c.Year));
        EXPECT_EQ(obs.DayCount, built.DayCount);
        EXPECT_TRUE(SameTables(obs.YearTable, built.YearTable));

        TObservation following;
        ASSERT_EQ(SetTableYear(following, c.Year + 1), c.NextSource);
        const TDayEphemeris today = built.YearTable[built.DayCount - 1];
        const TDayEphemeris next = following.YearTable[0];
        const double f = c.Hour / 24.0;
        EXPECT_DOUBLE_EQ(obs.SunDec, today.Dec + (next.Dec - today.Dec) * f);
        EXPECT_DOUBLE_EQ(obs.SunB0, today.B0 + (next.B0 - today.B0) * f);
        EXPECT_DOUBLE_EQ(obs.SunP, today.P + (next.P - today.P) * f);
        EXPECT_DOUBLE_EQ(obs.SunRA, today.RA + (next.RA - today.RA) * f);
    }
}

// A table that does not hold the observation date and the day after it is
// built again for the observation year instead of being read past its records.
TEST(InterpolateEphemeris, RebuildsATableThatLacksTheDate) {
    struct Case {
        const char* What;
        std::function<void(TObservation&)> Spoil;
    };
    const Case cases[] = {
        {"table of another year", [](TObservation& obs) { SetTableYear(obs, 1991); }},
        {"no records", [](TObservation& obs) { obs.DayCount = 0; }},
        {"the date's record is the last one", [](TObservation& obs) { obs.DayCount = 159; }},
        {"day count beyond the slots", [](TObservation& obs) { obs.DayCount = 1 << 20; }},
    };
    TEmptyWorkingFolder working;
    TObservation expected = ObservationAt(1990, 6, 8, 15, 30, 0);
    InterpolateEphemeris(expected);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TObservation obs = ObservationAt(1990, 6, 8, 15, 30, 0);
        c.Spoil(obs);
        InterpolateEphemeris(obs);
        EXPECT_EQ(obs.TableYear, 1990);
        test_support::ExpectSameInterpolatedValues(expected, obs);
    }
}

// The last step places the Sun for the observer: near midsummer noon at
// Greenwich it stands high in the south (in the north for a southern observer),
// in the south-east for an observer three hours west, and the parallactic angle
// is negative east of the meridian and positive west of it.
TEST(InterpolateEphemeris, EndsWithTheSunsPlaceInTheObserversSky) {
    struct Case {
        double Lat, Long;
        double Alt, Azi;
        int PASign;  // 0 where the Sun is too near the meridian to tell
    };
    // 2000-06-21 12:00 UT: declination 23.44, the equation of time about -1.7 min.
    const Case cases[] = {{51.5, 0.0, 61.9, 179.2, 0},
                          {-30.0, 0.0, 36.6, 0.5, 0},
                          {51.5, -45.0, 45.4, 111.4, -1},
                          {51.5, 45.0, 45.9, 247.7, 1}};
    TEmptyWorkingFolder working;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Lat << " " << c.Long);
        TObservation obs = ObservationAt(2000, 6, 21, 12, 0, 0);
        obs.ObserverLat = c.Lat;
        obs.ObserverLong = c.Long;
        InterpolateEphemeris(obs);
        EXPECT_NEAR(obs.SunAlt, c.Alt, 0.3);
        EXPECT_NEAR(std::remainder(obs.SunAzi - c.Azi, 360.0), 0.0, 0.5);
        if (c.PASign != 0) {
            EXPECT_EQ(obs.SunPA > 0 ? 1 : -1, c.PASign);
        }
    }
}

}  // namespace
}  // namespace tavro
