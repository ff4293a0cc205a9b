// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include "observation/observation.hpp"

namespace tavro::test_support {

// The values the interpolation gives an observation, compared bit for bit:
// the ephemeris of the instant and the Sun's place in the observer's sky.
inline void ExpectSameInterpolatedValues(const TObservation& expected, const TObservation& got) {
    EXPECT_EQ(got.SunRA, expected.SunRA);
    EXPECT_EQ(got.SunDec, expected.SunDec);
    EXPECT_EQ(got.SunB0, expected.SunB0);
    EXPECT_EQ(got.SunL0, expected.SunL0);
    EXPECT_EQ(got.SunP, expected.SunP);
    EXPECT_EQ(got.SunDiamMin, expected.SunDiamMin);
    EXPECT_EQ(got.SunDiamSec, expected.SunDiamSec);
    EXPECT_EQ(got.SunCR, expected.SunCR);
    EXPECT_EQ(got.SunAlt, expected.SunAlt);
    EXPECT_EQ(got.SunAzi, expected.SunAzi);
    EXPECT_EQ(got.SunPA, expected.SunPA);
}

}  // namespace tavro::test_support
