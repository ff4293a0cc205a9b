// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/cli_runner.hpp"

namespace {

using tavro::test_support::JsonDouble;
using tavro::test_support::TCommandRun;
using tavro::test_support::TScratchFolder;

// Runs tavro-cli with `args` in an empty scratch folder.
TCommandRun RunCli(const std::string& args) {
    const TScratchFolder folder;
    return tavro::test_support::RunCli(folder.Path(), args);
}

// At 0h UT the precise values round to the built-in record of 1 January 1990
// (18.747268 h, -23.042252, -3.02, 330.02, 2.16, 32' 34.9", rotation 1824).
TEST(PreciseCommand, GivesTheBuiltInRecordUnroundedAtMidnight) {
    const TCommandRun run = RunCli("precise --date 1990-01-01 --time 00:00:00 --format json");
    ASSERT_EQ(run.Exit, 0) << run.Output();
    struct Key {
        const char* Name;
        double Value, Tolerance;
    };
    const Key keys[] = {
        {"ra_h", 18.747268, 5e-7}, {"dec_deg", -23.042252, 5e-7},
        {"b0_deg", -3.02, 0.005},  {"l0_deg", 330.02, 0.005},
        {"p_deg", 2.16, 0.005},    {"diam_min", 32, 0},
        {"diam_sec", 34.9, 0.05},  {"cr", 1824, 0},
        {"r_au", 0.98334, 1e-5},
    };
    for (const Key& key : keys) {
        EXPECT_NEAR(JsonDouble(run.Output(), key.Name), key.Value, key.Tolerance) << key.Name;
    }
}

TEST(PreciseCommand, TimeDefaultsToNoon) {
    const TCommandRun noon = RunCli("precise --date 2024-06-01 --time 12:00:00");
    const TCommandRun unset = RunCli("precise --date 2024-06-01");
    ASSERT_EQ(unset.Exit, 0) << unset.Output();
    EXPECT_EQ(unset.Output(), noon.Output());
    EXPECT_NE(unset.Output().find("2024-06-01 12:00:00 UT"), std::string::npos) << unset.Output();
}

TEST(PreciseCommand, RefusesBadInputWithOneLine) {
    for (const char* args : {"precise", "precise --date 1899-12-31", "precise --date 2101-01-01",
                             "precise --date 2024-02-30", "precise --date 2024-01-01 --time 24:00:00",
                             "precise --date 2024-01-01 --format xml", "precise 2024-01-01"}) {
        const TCommandRun run = RunCli(args);
        EXPECT_EQ(run.Exit, 2) << args;
        EXPECT_EQ(run.Output().find('\n'), run.Output().size() - 1) << args << ": " << run.Output();
    }
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

// A file of instants gives one CSV row per instant, each the values of the
// single-instant JSON output; "Z" is optional and blank lines are skipped.
TEST(PreciseCommand, WritesOneCsvRowPerInstantOfAFile) {
    TScratchFolder folder;
    std::ofstream(folder.File("instants.txt"))
        << "1990-01-01T00:00:00Z\n\n2024-06-01T12:00:00\r\n2100-12-31T23:59:59Z\n";
    const TCommandRun run = RunCli("precise --instants '" + folder.File("instants.txt") + "'");
    ASSERT_EQ(run.Exit, 0) << run.Output();
    const std::vector<std::string> lines = Lines(run.Output());
    ASSERT_EQ(lines.size(), 4u) << run.Output();
    EXPECT_EQ(lines[0], "instant,ra_h,dec_deg,b0_deg,l0_deg,p_deg,diam_min,diam_sec,cr,r_au");

    const char* singles[] = {"--date 1990-01-01 --time 00:00:00", "--date 2024-06-01 --time 12:00:00",
                             "--date 2100-12-31 --time 23:59:59"};
    const char* instants[] = {"1990-01-01T00:00:00Z", "2024-06-01T12:00:00Z", "2100-12-31T23:59:59Z"};
    for (int i = 0; i < 3; ++i) {
        const std::string json = RunCli(std::string("precise --format json ") + singles[i]).Output();
        std::string expected = instants[i];
        for (const char* key :
             {"ra_h", "dec_deg", "b0_deg", "l0_deg", "p_deg", "diam_min", "diam_sec", "cr", "r_au"}) {
            const std::string label = std::string("\"") + key + "\": ";
            const std::size_t at = json.find(label) + label.size();
            expected += ',';
            expected += json.substr(at, json.find_first_of(",}", at) - at);
        }
        EXPECT_EQ(lines[i + 1], expected);
    }
}

// The rows before a bad line are written; the bad line stops the run with one
// line naming it. Instants outside the ephemeris's years count as bad.
TEST(PreciseCommand, StopsAtABadInstantLineNamingIt) {
    TScratchFolder folder;
    for (const char* bad : {"2024-06-01 12:00:00", "2024-02-30T00:00:00", "2024-06-01T12:00:00ZZ",
                            "1899-12-31T23:59:59Z", "2024-06-01T24:00:00"}) {
        SCOPED_TRACE(bad);
        std::ofstream(folder.File("instants.txt"), std::ios::trunc)
            << "2024-06-01T12:00:00Z\n2024-06-02T12:00:00Z\n"
            << bad << "\n2024-06-03T12:00:00Z\n";
        const TCommandRun run = RunCli("precise --instants '" + folder.File("instants.txt") + "'");
        EXPECT_EQ(run.Exit, 2);
        std::vector<std::string> rows, errors;
        for (const std::string& line : Lines(run.Output()))
            (line.rfind("tavro-cli:", 0) == 0 ? errors : rows).push_back(line);
        ASSERT_EQ(errors.size(), 1u) << run.Output();
        EXPECT_NE(errors[0].find("line 3 "), std::string::npos) << errors[0];
        EXPECT_EQ(rows.size(), 3u) << run.Output();
    }
    for (const char* args :
         {"precise --instants", "precise --instants missing.txt", "precise --instants - --date 2024-01-01"}) {
        const TCommandRun run = RunCli(args);
        EXPECT_EQ(run.Exit, 2) << args;
        EXPECT_EQ(run.Output().find('\n'), run.Output().size() - 1) << args << ": " << run.Output();
    }
}

}  // namespace
