// SPDX-License-Identifier: GPL-3.0-or-later
#include "observation/formatting.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tavro {
namespace {

TEST(RoundHalfUp, TiesGoUpwardAndZeroIsPositive) {
    struct Case {
        double x;
        int k;
        double expected;
    };
    const Case cases[] = {
        {0.125, 2, 0.13},       {-0.125, 2, -0.12}, {-0.4, 0, 0.0},       {-0.5, 0, 0.0},
        {-0.6, 0, -1.0},        {359.96, 1, 360.0}, {-9.99999, 1, -10.0}, {2.5, 0, 3.0},
        {5.609123, 5, 5.60912}, {-0.04, 1, 0.0},    {99.996, 2, 100.0},   {1000.0, 3, 1000.0},
    };
    for (const Case& c : cases) {
        const double v = RoundHalfUp(c.x, c.k);
        EXPECT_DOUBLE_EQ(v, c.expected) << c.x << " at " << c.k;
        EXPECT_FALSE(std::signbit(v) && v == 0.0) << "negative zero from " << c.x;
    }
}

TEST(FixedText, ExactDecimalsAndNoMinusOnZero) {
    struct Case {
        double x;
        int k;
        char separator;
        const char* expected;
    };
    const Case cases[] = {
        {45.0, 0, '.', "45"},         {-33.5, 2, '.', "-33.50"},   {0.5, 1, '.', "0.5"},
        {-0.0, 1, '.', "0.0"},        {-0.000001, 2, '.', "0.00"}, {2005.45325342, 8, '.', "2005.45325342"},
        {123456.0, 0, '.', "123456"}, {3.14, 2, ',', "3,14"},      {-999.0, 1, '.', "-999.0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FixedText(c.x, c.k, c.separator), c.expected) << c.x << " at " << c.k;
    }
}

TEST(IntText, PlainDecimal) {
    EXPECT_EQ(IntText(0), "0");
    EXPECT_EQ(IntText(-999), "-999");
    EXPECT_EQ(IntText(2030), "2030");
}

TEST(FloorToInt, SaturatesInsteadOfOverflowing) {
    EXPECT_EQ(FloorToInt(-0.5), -1);
    EXPECT_EQ(FloorToInt(12.9), 12);
    EXPECT_EQ(FloorToInt(1e300), std::numeric_limits<int>::max());
    EXPECT_EQ(FloorToInt(-1e300), std::numeric_limits<int>::min());
    EXPECT_EQ(FloorToInt(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(CentredLeft, CountsTheDegreeSignAsOneCharacter) {
    const std::string text = std::string("+13") + std::string(kDegreeSign);
    EXPECT_EQ(CharacterCount(text), 4);
    EXPECT_EQ(CentredLeft(20.0, "12h 05m 15s"), 14);
    EXPECT_EQ(CentredLeft(128.0, text), 126);
}

}  // namespace
}  // namespace tavro
