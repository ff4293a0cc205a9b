// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "astro/angles.hpp"
#include "observation/measurement_reduction.hpp"
#include "observation/observation.hpp"
#include "observation/spot_area.hpp"
#include "observation/spot_reduction.hpp"
#include "observation/year_table_cache.hpp"
#include "tests/own_computation_tolerance.hpp"
#include "tests/scratch_folder.hpp"

namespace tavro {
namespace {

// One row of tests/data/reductions.csv: sunpy's ephemeris values at an instant,
// a measured position and the latitude and longitude sunpy reduced it to.
struct TReducedPosition {
    std::string Instant;
    double B0, L0, P, DiameterSeconds, DiskMm, X, Y, Lat, Long;
};

std::vector<TReducedPosition> ReadFixture() {
    std::ifstream file(TAVRO_TEST_DATA_DIR "/reductions.csv");
    std::vector<TReducedPosition> rows;
    std::string line;
    bool header = true;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (header) {  // the column names
            header = false;
            continue;
        }
        std::istringstream fields(line);
        TReducedPosition row;
        std::getline(fields, row.Instant, ',');
        char comma = 0;
        fields >> row.B0 >> comma >> row.L0 >> comma >> row.P >> comma >> row.DiameterSeconds >> comma >>
            row.DiskMm >> comma >> row.X >> comma >> row.Y >> comma >> row.Lat >> comma >> row.Long;
        EXPECT_TRUE(fields && fields.peek() == std::char_traits<char>::eof()) << line;
        rows.push_back(row);
    }
    return rows;
}

// Positions over the whole disk, out to 0.99 of the radius and beyond both poles,
// with P at both extremes and L0 on both sides of 0: the reduction agrees with
// sunpy's exact Helioprojective to HeliographicCarrington transformation, given
// the same ephemeris, to 0.01 degree.
TEST(SpotReduction, AgreesWithSunpyOnTheCommittedPositions) {
    const std::vector<TReducedPosition> rows = ReadFixture();
    ASSERT_EQ(rows.size(), 17u) << "tests/data/reductions.csv not read whole";
    for (const TReducedPosition& row : rows) {
        TObservation obs;
        obs.Orientation = TDiskOrientation::Equatorial;
        obs.SunB0 = row.B0;
        obs.SunL0 = row.L0;
        obs.SunP = row.P;
        obs.SunDiamMin = static_cast<int>(row.DiameterSeconds / 60);
        obs.SunDiamSec = row.DiameterSeconds - 60 * obs.SunDiamMin;
        obs.DiskDiameter = row.DiskMm;
        obs.SpotX = row.X;
        obs.SpotY = row.Y;
        ReduceSpotPosition(obs);
        EXPECT_NEAR(obs.SpotLat, row.Lat, 0.01) << row.Instant << " x " << row.X << " y " << row.Y;
        EXPECT_NEAR(std::remainder(obs.SpotLong - row.Long, 360.0), 0.0, 0.01)
            << row.Instant << " x " << row.X << " y " << row.Y << ": " << obs.SpotLong << " against "
            << row.Long;
    }
}

// The angle on the sphere between two heliographic positions, degrees (the
// haversine form, exact for small angles too).
double Separation(double lat1, double long1, double lat2, double long2) {
    const double halfLat = std::sin(Radians(lat1 - lat2) / 2);
    const double halfLong = std::sin(Radians(long1 - long2) / 2);
    const double haversine =
        halfLat * halfLat + std::cos(Radians(lat1)) * std::cos(Radians(lat2)) * halfLong * halfLong;
    return Degrees(2 * std::asin(std::min(1.0, std::sqrt(haversine))));
}

// The measurement as an observer gives it: the instant, a disk of the row's
// size with celestial north up, the position and 10 squares of 1 mm.
TObservation Measurement(const TReducedPosition& row) {
    TObservation obs;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    EXPECT_EQ(
        std::sscanf(row.Instant.c_str(), "%d-%d-%dT%d:%d:%d", &year, &month, &day, &hour, &minute, &second),
        6);
    obs.SetInstant({year, month, day, hour, minute, second});
    obs.Orientation = TDiskOrientation::Equatorial;
    obs.DiskDiameter = row.DiskMm;
    obs.SpotX = row.X;
    obs.SpotY = row.Y;
    obs.SpotSquares = 10;
    SelectGrid(obs, true);
    return obs;
}

// The whole reduction from the instant alone, its ephemeris from the year
// tables: built from the precise ephemeris for 1996, 2003 and 2011 (the built-in
// tables), where the reduced position lies within 0.01 degree of sunpy's on the
// sphere, and the program's own computation for 2019 and 2024, which may stand
// from those tables by the shared bounds of its accuracy (L0 0.071, B0 0.01,
// P 0.02 degree): the position then lies within their sum and the 0.01. The
// area of 10 mm^2 on a disk of radius r is 10 / (2 pi r^2) of the visible
// hemisphere, divided by the cosine of the spot's angle from the disk centre,
// taken here from sunpy's B0, L0 and position; that angle depends on the
// spot's fraction of the radius alone, so the area agrees to 0.1 per cent.
// Both sources of the year tables give the same result.
TEST(ReduceMeasurement, AgreesWithSunpyFromTheInstantAlone) {
    const test_support::TEmptyWorkingFolder noDataFiles;
    const test_support::TOwnComputationTolerance& own = test_support::kOwnComputationTolerance;
    TYearTableCache tables;
    const std::vector<TReducedPosition> rows = ReadFixture();
    ASSERT_EQ(rows.size(), 17u) << "tests/data/reductions.csv not read whole";
    for (const TReducedPosition& row : rows) {
        SCOPED_TRACE(row.Instant + " x " + std::to_string(row.X) + " y " + std::to_string(row.Y));
        TObservation obs = Measurement(row);
        ReduceMeasurement(obs);
        TObservation fromCache = Measurement(row);
        ReduceMeasurement(fromCache, tables);
        EXPECT_EQ(fromCache.SpotLat, obs.SpotLat);
        EXPECT_EQ(fromCache.SpotLong, obs.SpotLong);
        EXPECT_EQ(fromCache.SpotArea, obs.SpotArea);

        const bool precise = obs.TableSource == TTableSource::BuiltIn;
        EXPECT_EQ(precise, row.Instant < "2015") << "the built-in tables end with 2014";
        const double bound = precise ? 0.01 : 0.01 + own.L0 + own.B0 + own.P;
        EXPECT_LT(Separation(obs.SpotLat, obs.SpotLong, row.Lat, row.Long), bound)
            << obs.SpotLat << " " << obs.SpotLong << " against " << row.Lat << " " << row.Long;
        const double cosRho = std::cos(Radians(Separation(row.B0, row.L0, row.Lat, row.Long)));
        const double radius = row.DiskMm / 2;
        const double projected = 10 / (2 * kPi * radius * radius) * 1e6;
        EXPECT_NEAR(obs.SpotArea * cosRho, projected, projected * 0.001) << obs.SpotArea;
    }
}

}  // namespace
}  // namespace tavro
