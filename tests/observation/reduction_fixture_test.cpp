// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "observation/observation.hpp"
#include "observation/spot_reduction.hpp"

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

}  // namespace
}  // namespace tavro
