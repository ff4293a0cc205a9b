// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "tests/cli/cli_runner.hpp"

namespace {

using tavro::test_support::JsonDouble;
using tavro::test_support::RunCli;
using tavro::test_support::TCommandRun;

TEST(SunCommand, PrintsTheComputedDayAsJson) {
    const TCommandRun result = RunCli(".", "sun --date 2015-01-01 --format json");
    ASSERT_EQ(result.Exit, 0) << result.Output();
    struct Field {
        const char* Key;
        double Expected, Tolerance;
    };
    const Field fields[] = {
        {"ra_h", 18.743455, 1e-6},     {"dec_deg", -23.043931, 1e-6},
        {"b0_deg", -2.974013, 1e-6},   {"l0_deg", 51.904767, 1e-6},
        {"p_deg", 2.202019, 1e-6},     {"diam_min", 32, 0},
        {"diam_sec", 35.003539, 1e-6}, {"cr", 2158, 0},
    };
    for (const Field& field : fields)
        EXPECT_NEAR(JsonDouble(result.Out, field.Key), field.Expected, field.Tolerance) << field.Key;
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

TEST(SunCommand, HelpExitsWithZero) {
    const TCommandRun result = RunCli(".", "sun --help");
    EXPECT_EQ(result.Exit, 0);
    EXPECT_NE(result.Output().find("usage: tavro-cli sun --date YYYY-MM-DD"), std::string::npos)
        << result.Output();
}

TEST(SunCommand, UsageErrorsNameTheProblemOnOneLineAndExitWith2) {
    struct Case {
        const char* Arguments;
        const char* Named;
    };
    const Case cases[] = {
        {"sun", "--date"},
        {"sun --date", "--date"},
        {"sun --date 2015-02-30", "2015-02-30"},
        {"sun --date 2015-1-1", "2015-1-1"},
        {"sun --date 0000-12-31", "0000-12-31"},
        {"sun --date 2015-01-01 --format xml", "xml"},
        {"sun --date 2015-01-01 --bogus", "--bogus"},
        {"sun --date 2015-01-01 extra", "extra"},
    };
    for (const Case& c : cases) {
        const TCommandRun result = RunCli(".", c.Arguments);
        EXPECT_EQ(result.Exit, 2) << c.Arguments;
        EXPECT_NE(result.Output().find(c.Named), std::string::npos) << c.Arguments << ": " << result.Output();
        EXPECT_EQ(result.Output().find('\n'), result.Output().size() - 1)
            << c.Arguments << ": " << result.Output();
    }
}

}  // namespace
