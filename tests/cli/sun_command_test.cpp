// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "tests/cli/cli_runner.hpp"

namespace {

using namespace tavro::test_support;

TEST(SunCommand, PrintsTheComputedDayAsJson) {
    const TCommandRun result = RunCli(".", "sun --date 2015-01-01 --format json");
    ASSERT_EQ(result.Exit, 0) << result.Output();
    ExpectJsonNumbers(result.Out, {{"ra_h", 18.743455, 1e-6},
                                   {"dec_deg", -23.043931, 1e-6},
                                   {"b0_deg", -2.974013, 1e-6},
                                   {"l0_deg", 51.904767, 1e-6},
                                   {"p_deg", 2.202019, 1e-6},
                                   {"diam_min", 32, 0},
                                   {"diam_sec", 35.003539, 1e-6},
                                   {"cr", 2158, 0}});
}

TEST(SunCommand, PrintsLabelledTextByDefault) {
    const TCommandRun result = RunCli(".", "sun --date 2015-06-21");
    ASSERT_EQ(result.Exit, 0) << result.Output();
    for (const char* line : {"RA       5.951403 h", "L0       315.514542 deg", "CR       2165"})
        EXPECT_NE(result.Output().find(line), std::string::npos) << line << "\n" << result.Output();
}

TEST(SunCommand, CoversYears1601To9999) {
    for (const char* date : {"1601-01-01", "9999-12-31"}) {
        const TCommandRun result = RunCli(".", std::string("sun --format json --date ") + date);
        ASSERT_EQ(result.Exit, 0) << date << ": " << result.Output();
        for (const char* key : {"ra_h", "dec_deg", "b0_deg", "l0_deg", "p_deg", "diam_sec"})
            EXPECT_TRUE(std::isfinite(JsonDouble(result.Out, key))) << date << " " << key;
    }
}

}  // namespace
