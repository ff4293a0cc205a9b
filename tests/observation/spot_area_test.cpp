// SPDX-License-Identifier: GPL-3.0-or-later
#include "observation/spot_area.hpp"

#include <gtest/gtest.h>

namespace tavro {
namespace {

struct AreaCase {
    const char* name;
    double squares;
    bool millimetreGrid;
    double rho;
    int precision;
    double area;
    TAreaReadout readout;
};

TEST(UpdateSpotArea, CorrectsTheCountForGridDiskAndForeshortening) {
    const AreaCase cases[] = {
        {"10 mm squares at the centre, to 10", 10, true, 0.0, 1, 282.942, {" 280", false, std::nullopt}},
        {"10 mm squares at the centre, to 1", 10, true, 0.0, 2, 282.942, {" 283", false, std::nullopt}},
        {"1/25 in squares, to 10", 10, false, 0.0, 1, 292.0687, {" 290", false, std::nullopt}},
        {"1/25 in squares, to 1", 10, false, 0.0, 2, 292.0687, {" 292", false, std::nullopt}},
        {"no squares", 0, true, 0.0, 1, 0.0, {"    0", false, std::nullopt}},
        {"no squares far out", 0, true, 75.0, 2, 0.0, {"    0", true, std::nullopt}},
        {"exactly 60 degrees out", 10, true, 60.0, 2, 565.884, {" 566", true, std::nullopt}},
        {"just inside 60 degrees", 10, true, 59.99, 2, 565.713, {" 566", false, std::nullopt}},
        {"off the disk", 10, true, kNoValue, 2, 0.0, {"     -", false, std::nullopt}},
    };
    for (const AreaCase& c : cases) {
        TObservation obs;
        obs.DiskDiameter = 150.0;
        SelectGrid(obs, c.millimetreGrid);
        obs.SpotSquares = c.squares;
        obs.SpotRho = c.rho;
        obs.AreaPrecision = c.precision;
        const TAreaReadout readout = UpdateSpotArea(obs);
        EXPECT_NEAR(obs.SpotArea, c.area, 5e-4) << c.name;
        EXPECT_EQ(readout, c.readout) << c.name << ": '" << readout.Text << "'";
    }
}

TEST(SelectGrid, GivesTheSquareAreaOfEachGrid) {
    TObservation obs;
    SelectGrid(obs, false);
    EXPECT_FALSE(obs.GridIsMillimetre);
    EXPECT_NEAR(obs.GridSquareArea, 1.032256, 1e-12);
    SelectGrid(obs, true);
    EXPECT_TRUE(obs.GridIsMillimetre);
    EXPECT_EQ(obs.GridSquareArea, 1.0);
}

TEST(AreaReadout, RoundsHalfUpAndRecentresFourDigitAreas) {
    struct Case {
        double area;
        int precision;
        TAreaReadout readout;
    } cases[] = {
        {5.0, 1, {"  10", false, std::nullopt}},  {4.99, 1, {"    0", false, std::nullopt}},
        {0.5, 2, {"    1", false, std::nullopt}}, {0.49, 2, {"    0", false, std::nullopt}},
        {99.5, 2, {" 100", false, std::nullopt}}, {1234.0, 2, {"1234", false, 202}},
        {56.0, 2, {"  56", false, std::nullopt}}, {995.0, 1, {"1000", false, 202}},
        {123456.0, 2, {"123456", false, 201}},    {1e20, 2, {"100000000000000000000", false, 194}},
    };
    for (const Case& c : cases) {
        const TAreaReadout readout = AreaReadout(c.area, 10.0, c.precision);
        EXPECT_EQ(readout, c.readout)
            << c.area << " at precision " << c.precision << ": '" << readout.Text << "'";
    }
}

}  // namespace
}  // namespace tavro
