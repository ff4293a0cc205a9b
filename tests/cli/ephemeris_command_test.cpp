// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/cli_runner.hpp"
#include "tests/own_computation_tolerance.hpp"

namespace {

using namespace tavro::test_support;

const std::vector<std::string> kKeys = {"ra_h",     "dec_deg", "b0_deg",  "l0_deg",  "p_deg",  "diam_min",
                                        "diam_sec", "cr",      "alt_deg", "azi_deg", "pa_deg", "source"};

TEST(EphemerisCommand, InterpolatesTheBuiltInTablesAcrossTheL0Wrap) {
    TScratchFolder empty;
    const TCommandRun run = RunCli(empty.Path(), "ephemeris --date 1990-01-26 --time 12:00:00 --format json");
    ASSERT_EQ(run.Exit, 0) << run.Err;
    EXPECT_EQ(JsonValue(run.Out, "source"), "built-in");
    EXPECT_NEAR(JsonDouble(run.Out, "l0_deg"), 354.235, 0.0101);
    EXPECT_EQ(JsonValue(run.Out, "cr"), "1825");
}

TEST(EphemerisCommand, GivesTheSameValuesInEveryFormat) {
    TScratchFolder empty;
    const std::string instant = "ephemeris --date 2020-03-20 --time 03:50:00 --lat -33.9 --long 18.4";
    const TCommandRun json = RunCli(empty.Path(), instant + " --format json");
    const TCommandRun csv = RunCli(empty.Path(), instant + " --format csv");
    const TCommandRun text = RunCli(empty.Path(), instant);
    ASSERT_EQ(json.Exit, 0) << json.Err;
    ASSERT_EQ(csv.Exit, 0) << csv.Err;
    ASSERT_EQ(text.Exit, 0) << text.Err;

    std::istringstream lines(csv.Out);
    std::string header, row, extra;
    std::getline(lines, header);
    std::getline(lines, row);
    EXPECT_FALSE(std::getline(lines, extra));
    std::istringstream names(header), values(row);
    std::string name, value;
    for (const std::string& key : kKeys) {
        ASSERT_TRUE(std::getline(names, name, ','));
        ASSERT_TRUE(std::getline(values, value, ','));
        EXPECT_EQ(name, key);
        EXPECT_EQ(value, JsonValue(json.Out, key));
    }
    EXPECT_FALSE(std::getline(names, name, ','));
    EXPECT_EQ(JsonValue(json.Out, "source"), "computed");

    EXPECT_NE(text.Out.find("Source:"), std::string::npos) << text.Out;
    EXPECT_NE(text.Out.find("computed"), std::string::npos) << text.Out;
    EXPECT_NE(text.Out.find("Carrington rotation:  " + JsonValue(json.Out, "cr")), std::string::npos)
        << text.Out;
}

// Defaults, and a longitude above 180 that counts as its value minus 360.
TEST(EphemerisCommand, TakesTheWindowsDefaultsAndLongitudeRule) {
    struct Case {
        const char* Given;
        const char* SameAs;
    };
    const Case cases[] = {
        {"--date 2005-05-05", "--date 2005-05-05 --time 12:00:00 --lat 51.5 --long 0.5"},
        {"--date 2005-05-05 --long 200", "--date 2005-05-05 --long -160"},
        {"--date 2005-05-05 --long 360", "--date 2005-05-05 --long 0"},
    };
    TScratchFolder empty;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Given);
        const TCommandRun given = RunCli(empty.Path(), std::string("ephemeris --format json ") + c.Given);
        const TCommandRun same = RunCli(empty.Path(), std::string("ephemeris --format json ") + c.SameAs);
        ASSERT_EQ(given.Exit, 0) << given.Err;
        EXPECT_EQ(given.Out, same.Out);
    }
}

// A data file written by the tool itself serves its year, and its values agree
// with the program's own computation within that computation's accuracy.
TEST(EphemerisCommand, ReadsTheDataFileThatTheToolWrites) {
    TScratchFolder withFile, empty;
    const TCommandRun written = RunCli(withFile.Path(), "datafile 2026");
    ASSERT_EQ(written.Exit, 0) << written.Err;

    const std::string args = "ephemeris --date 2026-06-01 --format json";
    const TCommandRun fromFile = RunCli(withFile.Path(), args);
    const TCommandRun computed = RunCli(empty.Path(), args);
    ASSERT_EQ(fromFile.Exit, 0) << fromFile.Err;
    ASSERT_EQ(computed.Exit, 0) << computed.Err;
    EXPECT_EQ(JsonValue(fromFile.Out, "source"), "data file");
    EXPECT_EQ(JsonValue(computed.Out, "source"), "computed");

    const auto difference = [&](const std::string& key) {
        return std::abs(JsonDouble(fromFile.Out, key) - JsonDouble(computed.Out, key));
    };
    const auto diameter = [](const std::string& json) {
        return JsonDouble(json, "diam_min") * 60 + JsonDouble(json, "diam_sec");
    };
    const tavro::test_support::TOwnComputationTolerance& bound =
        tavro::test_support::kOwnComputationTolerance;
    EXPECT_LT(difference("ra_h"), bound.RAHours);
    EXPECT_LT(difference("dec_deg"), bound.Dec);
    EXPECT_LT(difference("b0_deg"), bound.B0);
    EXPECT_LT(std::abs(std::remainder(difference("l0_deg"), 360.0)), bound.L0);
    EXPECT_LT(difference("p_deg"), bound.P);
    EXPECT_LT(std::abs(diameter(fromFile.Out) - diameter(computed.Out)), bound.DiameterSeconds);
}

TEST(EphemerisCommand, StopsAtABadInstantLineNamingIt) {
    TScratchFolder empty;
    std::ofstream(empty.File("instants.txt"))
        << "2020-01-01T00:00:00Z\n2020-01-01T00:00\n2020-01-02T00:00:00Z\n";
    const TCommandRun run = RunCli(empty.Path(), "ephemeris --instants instants.txt");
    EXPECT_EQ(run.Exit, 2);
    EXPECT_EQ(Lines(run.Out).size(), 2u) << run.Out;
    EXPECT_EQ(run.Err.find('\n'), run.Err.size() - 1) << run.Err;
    EXPECT_NE(run.Err.find("line 2 of instants.txt"), std::string::npos) << run.Err;
}

}  // namespace
