// SPDX-License-Identifier: GPL-3.0-or-later
#include <erfa.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "ephemeris/precise_sun.hpp"
#include "ephemeris/sun_series_table.hpp"

namespace tavro {
namespace {

struct TUtInstant {
    int Year, Month, Day, Hour, Minute;
    double Second;
};

// The UT instant `seconds` after 1900-01-01 0h (no leap-second labels).
TUtInstant InstantAfter1900(double seconds) {
    double zero = 0, mjd1900 = 0;
    eraCal2jd(1900, 1, 1, &zero, &mjd1900);
    const double days = std::floor(seconds / 86400);
    TUtInstant instant{};
    double fraction = 0;
    eraJd2cal(zero, mjd1900 + days, &instant.Year, &instant.Month, &instant.Day, &fraction);
    double rest = seconds - days * 86400;
    instant.Hour = static_cast<int>(rest / 3600);
    rest -= instant.Hour * 3600;
    instant.Minute = static_cast<int>(rest / 60);
    instant.Second = rest - instant.Minute * 60;
    return instant;
}

// Instants from 1900 to 2100: scattered ones, bursts a second to half an
// hour apart (the spacing of observation logs), the first and last seconds
// of the years covered, and instants a second either side of the joins of
// the table's segments.
std::vector<TUtInstant> SampleInstants() {
    std::mt19937_64 random(2026);
    const double span = 201.0 * 365.25 * 86400 - 86400;
    std::uniform_real_distribution<double> anywhere(0, span);
    std::vector<TUtInstant> instants;
    for (int i = 0; i < 8000; ++i) instants.push_back(InstantAfter1900(std::floor(anywhere(random))));
    for (double spacing : {1.0, 60.0, 601.0, 1799.0}) {
        for (int burst = 0; burst < 10; ++burst) {
            const double start = std::floor(anywhere(random));
            for (int i = 0; i < 30; ++i) instants.push_back(InstantAfter1900(start + i * spacing));
        }
    }
    instants.push_back({1900, 1, 1, 0, 0, 0});
    instants.push_back({2100, 12, 31, 23, 59, 59});
    // A segment starts at a whole TDB day; TT - UT is under 90 s from 1900
    // to 2100, so the UT seconds around 0h UT straddle the join.
    std::uniform_int_distribution<int> segments(1, kSeriesSegments - 1);
    for (int i = 0; i < 300; ++i) {
        const double mjd1900 = 15020;
        const double join = (SeriesSegmentStart(segments(random)) - mjd1900) * 86400;
        if (join < 0 || join > span) continue;
        for (double offset : {-120.0, -60.0, -1.0, 0.0, 1.0, 60.0})
            instants.push_back(InstantAfter1900(join + offset));
    }
    return instants;
}

double AngleDifference(double a, double b) { return std::abs(std::remainder(a - b, 360.0)); }

// The tabulated computation keeps within 1e-6 degree (1e-8 h in RA) of the
// full computation everywhere from 1900 to 2100, and its distance within
// 1e-9 au.
TEST(TabulatedPreciseSun, StaysWithinTheBoundOfTheFullComputation) {
    double largestHours = 0, largestAu = 0;
    double largestDegrees[4]{};  // Dec, B0, L0, P
    for (const TUtInstant& t : SampleInstants()) {
        SCOPED_TRACE(testing::Message() << t.Year << "-" << t.Month << "-" << t.Day << " " << t.Hour << ":"
                                        << t.Minute << ":" << t.Second);
        const TPreciseSun full = PreciseSun(t.Year, t.Month, t.Day, t.Hour, t.Minute, t.Second);
        const TPreciseSun quick = TabulatedPreciseSun(t.Year, t.Month, t.Day, t.Hour, t.Minute, t.Second);
        largestHours = std::max(largestHours, std::abs(std::remainder(quick.RA - full.RA, 24.0)));
        largestAu = std::max(largestAu, std::abs(quick.R - full.R));
        const double differences[4] = {std::abs(quick.Dec - full.Dec), std::abs(quick.B0 - full.B0),
                                       AngleDifference(quick.L0, full.L0), AngleDifference(quick.P, full.P)};
        for (int i = 0; i < 4; ++i) largestDegrees[i] = std::max(largestDegrees[i], differences[i]);
        EXPECT_NEAR(quick.DiameterArcsec, full.DiameterArcsec, 1e-6);
        EXPECT_EQ(quick.CR, full.CR);
    }
    std::printf("largest differences: RA %.3g h, Dec %.3g, B0 %.3g, L0 %.3g, P %.3g degree, R %.3g au\n",
                largestHours, largestDegrees[0], largestDegrees[1], largestDegrees[2], largestDegrees[3],
                largestAu);
    for (double degrees : largestDegrees) EXPECT_LE(degrees, 1e-6);
    EXPECT_LE(largestHours, 1e-8);
    EXPECT_LE(largestAu, 1e-9);
}

// The committed table is what its generator fits today: every fourth segment
// and the last, fitted again from the full model, match it to a few units of
// the last place kept (the last bits of the model's sines may differ between
// C libraries).
TEST(TabulatedPreciseSun, CommittedTableMatchesItsGenerator) {
    std::vector<int> segments;
    for (int segment = 0; segment < kSeriesSegments; segment += 4) segments.push_back(segment);
    segments.push_back(kSeriesSegments - 1);
    for (int segment : segments) {
        SCOPED_TRACE(segment);
        const TSeriesSegment fitted = FitSeriesSegment(segment);
        const double* committed = kSeriesCoefficients + segment * kSeriesSegmentLength;
        for (int i = 0; i < kSeriesSegmentLength; ++i)
            ASSERT_NEAR(committed[i], fitted[i], 4) << "coefficient " << i;
    }
}

// Outside the table (not reached from 1900 to 2100) the full computation serves.
TEST(TabulatedPreciseSun, OutsideTheTableGivesTheFullComputation) {
    EXPECT_FALSE(TabulatedEarthFromSun(kSeriesFirstMjd - 1));
    EXPECT_FALSE(TabulatedNutation(SeriesSegmentStart(kSeriesSegments)));
    const TPreciseSun full = PreciseSun(1899, 12, 1, 0, 0, 0);
    const TPreciseSun quick = TabulatedPreciseSun(1899, 12, 1, 0, 0, 0);
    EXPECT_EQ(quick.RA, full.RA);
    EXPECT_EQ(quick.L0, full.L0);
}

}  // namespace
}  // namespace tavro
