// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/cli_runner.hpp"

namespace {

using namespace tavro::test_support;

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
    ExpectJsonNumbers(run.Output(), {{"ra_h", 18.747268, 5e-7},
                                     {"dec_deg", -23.042252, 5e-7},
                                     {"b0_deg", -3.02, 0.005},
                                     {"l0_deg", 330.02, 0.005},
                                     {"p_deg", 2.16, 0.005},
                                     {"diam_min", 32, 0},
                                     {"diam_sec", 34.9, 0.05},
                                     {"cr", 1824, 0},
                                     {"r_au", 0.98334, 1e-5}});
}

TEST(PreciseCommand, TimeDefaultsToNoon) {
    const TCommandRun noon = RunCli("precise --date 2024-06-01 --time 12:00:00");
    const TCommandRun unset = RunCli("precise --date 2024-06-01");
    ASSERT_EQ(unset.Exit, 0) << unset.Output();
    EXPECT_EQ(unset.Output(), noon.Output());
    EXPECT_NE(unset.Output().find("2024-06-01 12:00:00 UT"), std::string::npos) << unset.Output();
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
}

}  // namespace
