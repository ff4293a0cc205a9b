// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "ephemeris/delta_t.hpp"

namespace tavro {
namespace {

TEST(DeltaT, LeapSecondTableFrom1960) {
    struct Case { int Year, Month, Day; double Seconds; };
    const Case cases[] = {
        {1972, 1, 1, 10 + 32.184},   // first whole-second offset
        {1990, 1, 1, 25 + 32.184},   // the first built-in day
        {2014, 12, 31, 35 + 32.184}, // the last built-in day
        {2017, 1, 1, 37 + 32.184},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(TerrestrialMinusUniversalSeconds(c.Year, c.Month, c.Day, 0), c.Seconds)
            << c.Year << "-" << c.Month << "-" << c.Day;
    }
    // Before 1972 the offset drifts within a day.
    EXPECT_GT(TerrestrialMinusUniversalSeconds(1965, 6, 1, 0.5),
              TerrestrialMinusUniversalSeconds(1965, 6, 1, 0.0));
}

TEST(DeltaT, PolynomialOutsideTheLeapSecondTable) {
    EXPECT_NEAR(TerrestrialMinusUniversalSeconds(1900, 1, 1, 0), -2.73, 0.01);
    EXPECT_NEAR(TerrestrialMinusUniversalSeconds(1959, 12, 31, 0), 33.1, 0.1);
    EXPECT_NEAR(TerrestrialMinusUniversalSeconds(2100, 7, 1, 0), 204.0, 0.05);
    // The polynomial takes over after the table's range without a large jump.
    EXPECT_NEAR(TerrestrialMinusUniversalSeconds(2099, 1, 1, 0),
                PolynomialDeltaTSeconds(2099 + 0.5 / 12), 1e-9);
}

// The published pieces meet within a few seconds at every joint.
TEST(DeltaT, PolynomialPiecesMeet) {
    for (double joint : {-500.0, 500.0, 1600.0, 1700.0, 1800.0, 1860.0, 1900.0, 1920.0, 1941.0,
                         1961.0, 1986.0, 2005.0, 2050.0, 2150.0}) {
        EXPECT_NEAR(PolynomialDeltaTSeconds(joint - 1e-9), PolynomialDeltaTSeconds(joint), 5.0)
            << joint;
    }
}

}  // namespace
}  // namespace tavro
