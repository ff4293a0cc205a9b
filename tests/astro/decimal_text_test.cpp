// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/decimal_text.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace tavro {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The largest double written out in full: 2^1024 - 2^971, whose 309 digits
// Python's int(sys.float_info.max) prints.
const std::string kLargestDouble =
    "17976931348623157081452742373170435679807056752584499659891747680315726078002853876058955863276687817154"
    "04589535143824642343213268894641827684675467035375169860499105765512820762454900903893289440758685084551"
    "33942304583236903222948165808559332123348274797826204144723168738177180919299881250404026184124858368";

// Ties in these tables are values whose binary form is exactly the tie
// (0.125, 0.375, 2.5 and 0.0625 are sums of powers of two). 1.005 is not: its
// double is 1.00499999999999989..., below the tie, as Python's
// decimal.Decimal(1.005) shows.
TEST(RoundHalfUp, TiesGoUpwardAndZeroIsPositive) {
    struct Case {
        double x;
        int k;
        double expected;
    };
    const Case cases[] = {
        {0.125, 2, 0.13},
        {-0.125, 2, -0.12},
        {0.375, 2, 0.38},
        {-0.375, 2, -0.37},
        {2.5, 0, 3.0},
        {-2.5, 0, -2.0},
        {0.0625, 3, 0.063},
        {-0.0625, 3, -0.062},
        {1.005, 2, 1.0},
        {-0.0, 2, 0.0},
        {-0.4, 0, 0.0},
        {-0.5, 0, 0.0},
        {-0.004, 2, 0.0},
        {-0.6, 0, -1.0},
        {-0.04, 1, 0.0},
        {359.96, 1, 360.0},
        {-9.99999, 1, -10.0},
        {5.609123, 5, 5.60912},
        {99.996, 2, 100.0},
        {1000.0, 3, 1000.0},
        // Just below 2^52 units the tie still rounds upward, for negative values too.
        {4503599627370495.5, 0, 4503599627370496.0},
        {-4503599627370495.5, 0, -4503599627370495.0},
        // From 2^52 units on a value has no digits left to round and stays as it is.
        {4503599627370497.0, 0, 4503599627370497.0},
        {1e300, 2, 1e300},
        {-1e300, 2, -1e300},
        // Decimal counts outside 0 to 15 act as the nearest of them.
        {2.5, -1, 3.0},
        {0.12345678901234567, 20, 0.123456789012346},
    };
    for (const Case& c : cases) {
        const double v = RoundHalfUp(c.x, c.k);
        EXPECT_EQ(v, c.expected) << c.x << " at " << c.k;
        EXPECT_FALSE(std::signbit(v) && v == 0.0) << "negative zero from " << c.x;
    }
    EXPECT_EQ(RoundHalfUp(kInfinity, 2), kInfinity);
    EXPECT_EQ(RoundHalfUp(-kInfinity, 2), -kInfinity);
    EXPECT_TRUE(std::isnan(RoundHalfUp(kNaN, 2)));
}

TEST(FixedText, ExactDecimalsAndNoMinusOnZero) {
    struct Case {
        double x;
        int k;
        char separator;
        std::string expected;
    };
    const Case cases[] = {
        {45.0, 0, '.', "45"},
        {-33.5, 2, '.', "-33.50"},
        {-33.5, 2, ',', "-33,50"},
        {0.5, 1, '.', "0.5"},
        {3.14, 2, ',', "3,14"},
        {-999.0, 1, '.', "-999.0"},
        {123456.0, 0, '.', "123456"},
        {2005.45325342, 8, '.', "2005.45325342"},
        // Digit counts odd and even, zeros after the point, fifteen digits.
        {7.0, 3, '.', "7.000"},
        {-9.5, 1, '.', "-9.5"},
        {99.99, 2, '.', "99.99"},
        {0.000123, 6, '.', "0.000123"},
        {-0.000123, 7, ',', "-0,0001230"},
        {1234567.8901234, 7, '.', "1234567.8901234"},
        // Rounded first, ties have gone upward; a value not rounded first is
        // written to nearest from its binary value, a binary tie to the even digit.
        {0.13, 2, '.', "0.13"},
        {-0.12, 2, '.', "-0.12"},
        {0.125, 2, '.', "0.12"},
        {-0.125, 2, '.', "-0.12"},
        {1.005, 2, '.', "1.00"},
        // Zero never takes a minus sign, whatever the separator.
        {-0.0, 1, '.', "0.0"},
        {-0.0, 0, '.', "0"},
        {-0.000001, 2, '.', "0.00"},
        {-0.004, 2, ',', "0,00"},
        // Large values, written in full.
        {1180591620717411303424.0, 1, '.', "1180591620717411303424.0"},
        {-1267650600228229401496703205376.0, 2, ',', "-1267650600228229401496703205376,00"},
        {std::numeric_limits<double>::max(), 0, '.', kLargestDouble},
        {-std::numeric_limits<double>::max(), 1, '.', "-" + kLargestDouble + ".0"},
        // Decimal counts outside 0 to 15 act as the nearest of them.
        {2.25, -3, '.', "2"},
        {0.5, 40, '.', "0.500000000000000"},
        // An infinity keeps its sign.
        {kInfinity, 2, '.', "inf"},
        {-kInfinity, 2, '.', "-inf"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FixedText(c.x, c.k, c.separator), c.expected) << c.x << " at " << c.k;
        // The log's short form rounds half up first, then gives FixedText's
        // text of the rounded value, or leaves a long one to FixedText.
        char shortText[kShortFixedTextRoom];
        double rounded = 0.0;
        const std::size_t length = RoundedFixedText(c.x, c.k, c.separator, shortText, rounded);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(rounded), std::bit_cast<std::uint64_t>(RoundHalfUp(c.x, c.k)))
            << c.x << " at " << c.k;
        if (length > 0) {
            EXPECT_EQ(std::string(shortText, length), FixedText(rounded, c.k, c.separator))
                << c.x << " at " << c.k;
        }
    }
    char shortText[kShortFixedTextRoom];
    double rounded = 0.0;
    EXPECT_EQ(RoundedFixedText(-33.5, 2, '.', shortText, rounded), 6u)
        << "a rounded value takes the short form";
    EXPECT_EQ(std::string(shortText, 6), "-33.50");
    ASSERT_EQ(RoundedFixedText(0.125, 2, '.', shortText, rounded), 4u);
    EXPECT_EQ(std::string(shortText, 4), "0.13") << "rounded half up, not to the binary value's nearest";
    EXPECT_EQ(rounded, 0.13);
    EXPECT_EQ(RoundedFixedText(1180591620717411303424.0, 1, '.', shortText, rounded), 0u)
        << "too many digits";
    EXPECT_EQ(rounded, 1180591620717411303424.0);
}

// The expected texts are the exact binary values rounded to nearest, ties to
// even, as Python's decimal.Decimal(x).quantize(..., ROUND_HALF_EVEN) gives them.
TEST(NearestFixedText, RoundsTheBinaryValueAndKeepsTheSignOfZero) {
    struct Case {
        double x;
        int decimals;
        std::string expected;
    };
    const Case cases[] = {
        {0.125, 2, "0.12"},
        {0.375, 2, "0.38"},
        {-0.125, 2, "-0.12"},
        {2.5, 0, "2"},
        {3.5, 0, "4"},
        {-2.5, 0, "-2"},
        {1.005, 2, "1.00"},
        {-0.005, 2, "-0.01"},  // -0.00500000000000000010...
        {2.675, 2, "2.67"},    // 2.67499999999999982...
        {0.1, 20, "0.10000000000000000555"},
        {0.0, 2, "0.00"},
        {-0.0, 2, "-0.00"},
        {-0.001, 2, "-0.00"},
        {-0.004, 3, "-0.004"},
        {-0.0004, 3, "-0.000"},
        {18.747267, 6, "18.747267"},
        {-23.04225, 6, "-23.042250"},
        {1180591620717411303424.0, 2, "1180591620717411303424.00"},
        {std::numeric_limits<double>::max(), 0, kLargestDouble},
        {-std::numeric_limits<double>::max(), 3, "-" + kLargestDouble + ".000"},
        {kInfinity, 2, "inf"},
        {-kInfinity, 2, "-inf"},
        {kNaN, 2, "nan"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NearestFixedText(c.x, c.decimals), c.expected) << c.x << " at " << c.decimals;
    }
}

}  // namespace
}  // namespace tavro
