#include <gtest/gtest.h>
#include <erfa.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "ephemeris/precise_sun.hpp"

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

// Instants from 1900 to 2100: scattered ones, and bursts a second to half an
// hour apart (the spacing of observation logs) that share and cross anchors.
std::vector<TUtInstant> SampleInstants() {
    std::mt19937_64 random(2026);
    const double span = 201.0 * 365.25 * 86400 - 86400;
    std::uniform_real_distribution<double> anywhere(0, span);
    std::vector<TUtInstant> instants;
    for (int i = 0; i < 3000; ++i) instants.push_back(InstantAfter1900(std::floor(anywhere(random))));
    for (double spacing : {1.0, 60.0, 601.0, 1799.0}) {
        for (int burst = 0; burst < 10; ++burst) {
            const double start = std::floor(anywhere(random));
            for (int i = 0; i < 30; ++i) instants.push_back(InstantAfter1900(start + i * spacing));
        }
    }
    return instants;
}

double AngleDifference(double a, double b) { return std::abs(std::remainder(a - b, 360.0)); }

// The shared-anchor computation keeps within 1e-6 degree (1e-8 h in RA) of the
// full computation everywhere from 1900 to 2100; each result depends only on
// its instant, not on the instants worked out before it.
TEST(PreciseSunSeries, StaysWithinTheBoundOfTheFullComputation) {
    TPreciseSunSeries series;
    double largestDegrees = 0, largestHours = 0, largestAu = 0;
    for (const TUtInstant& t : SampleInstants()) {
        SCOPED_TRACE(testing::Message() << t.Year << "-" << t.Month << "-" << t.Day << " " << t.Hour << ":"
                                        << t.Minute << ":" << t.Second);
        const TPreciseSun full = PreciseSun(t.Year, t.Month, t.Day, t.Hour, t.Minute, t.Second);
        const TPreciseSun quick = series.At(t.Year, t.Month, t.Day, t.Hour, t.Minute, t.Second);
        largestHours = std::max(largestHours, std::abs(std::remainder(quick.RA - full.RA, 24.0)));
        largestAu = std::max(largestAu, std::abs(quick.R - full.R));
        for (double difference : {std::abs(quick.Dec - full.Dec), std::abs(quick.B0 - full.B0),
                                  AngleDifference(quick.L0, full.L0), AngleDifference(quick.P, full.P)})
            largestDegrees = std::max(largestDegrees, difference);
        EXPECT_NEAR(quick.DiameterArcsec, full.DiameterArcsec, 1e-6);
        EXPECT_EQ(quick.CR, full.CR);

        TPreciseSunSeries fresh;
        const TPreciseSun alone = fresh.At(t.Year, t.Month, t.Day, t.Hour, t.Minute, t.Second);
        ASSERT_EQ(alone.RA, quick.RA);
        ASSERT_EQ(alone.L0, quick.L0);
        ASSERT_EQ(alone.P, quick.P);
    }
    std::printf("largest differences: %.3g degree, %.3g h in RA, %.3g au\n", largestDegrees, largestHours,
                largestAu);
    EXPECT_LE(largestDegrees, 1e-6);
    EXPECT_LE(largestHours, 1e-8);
    EXPECT_LE(largestAu, 1e-9);
}

}  // namespace
}  // namespace tavro
