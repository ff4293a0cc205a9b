// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/solar.hpp"

#include <gtest/gtest.h>

#include "astro/computed_year.hpp"

namespace tavro {
namespace {

struct ReferenceDay {
    int Year, Month, Day;
    double Lambda, RA, Dec, B0, L0, P;
    int DiamMin;
    double DiamSec;
    int CR;  // as the computed year table holds it
};

// Reference values of the day computation at 0h UT.
const ReferenceDay kReferenceDays[] = {
    {2015, 1, 1, 280.251913, 18.743455, -23.043931, -2.974013, 51.904767, 2.202019, 32, 35.003539, 2158},
    {2015, 6, 21, 89.331192, 5.951403, 23.438189, 1.669542, 315.514542, -7.346141, 31, 31.63953, 2165},
    {1989, 12, 31, 279.288493, 18.673844, -23.117824, -2.903186, 343.20957, 2.642761, 32, 34.975275, 1824},
};

constexpr double kTolerance = 1e-6;

void ExpectMatches(const TDayEphemeris& record, const ReferenceDay& day) {
    EXPECT_EQ(record.Year, day.Year);
    EXPECT_EQ(record.Month, day.Month);
    EXPECT_EQ(record.Day, day.Day);
    // Fields of the packed record are passed by value: the macros bind references.
    EXPECT_NEAR(double(record.RA), day.RA, kTolerance);
    EXPECT_NEAR(double(record.Dec), day.Dec, kTolerance);
    EXPECT_NEAR(double(record.B0), day.B0, kTolerance);
    EXPECT_NEAR(double(record.L0), day.L0, kTolerance);
    EXPECT_NEAR(double(record.P), day.P, kTolerance);
    EXPECT_EQ(record.DiamMin, day.DiamMin);
    EXPECT_NEAR(double(record.DiamSec), day.DiamSec, kTolerance);
}

TEST(SolarComputation, ReferenceDaysOfTheDayComputation) {
    for (const ReferenceDay& day : kReferenceDays) {
        SCOPED_TRACE(testing::Message() << day.Year << "-" << day.Month << "-" << day.Day);
        const double lambda = SunLongitude(day.Year, day.Month, day.Day, 0, 0, 0);
        EXPECT_NEAR(lambda, day.Lambda, kTolerance);
        double ra = 0;
        double dec = 0;
        SunRADec(day.Year, day.Month, day.Day, 0, 0, 0, lambda, ra, dec);
        EXPECT_NEAR(ra, day.RA, kTolerance);
        EXPECT_NEAR(dec, day.Dec, kTolerance);

        const TDayEphemeris raw = ComputeDayEphemeris(day.Year, day.Month, day.Day);
        ExpectMatches(raw, day);
        // On these days the mean-period rotation number already agrees with the L0 wrap.
        EXPECT_EQ(raw.CR, day.CR);
    }
}

TEST(SolarComputation, ReferenceDaysInTheComputedYearTable) {
    for (const ReferenceDay& day : kReferenceDays) {
        SCOPED_TRACE(testing::Message() << day.Year << "-" << day.Month << "-" << day.Day);
        TYearTable table{};
        int dayCount = 0;
        ComputeYearTable(day.Year, table, dayCount);
        bool found = false;
        for (int i = 0; i < dayCount; ++i) {
            if (table[i].Month != day.Month || table[i].Day != day.Day) continue;
            found = true;
            ExpectMatches(table[i], day);
            EXPECT_EQ(table[i].CR, day.CR);
        }
        EXPECT_TRUE(found);
    }
}

}  // namespace
}  // namespace tavro
