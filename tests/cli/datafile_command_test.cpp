// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/cli/cli_runner.hpp"

namespace {

using tavro::test_support::TCommandRun;
using tavro::test_support::RunCli;
using tavro::test_support::JsonValue;
using tavro::test_support::JsonDouble;
using tavro::test_support::TScratchFolder;

// A written file placed in the working folder serves the ephemeris command, and
// its values agree with the program's own computation within its tolerances.
TEST(DatafileCommand, WrittenFileServesTheEphemerisCommand) {
    TScratchFolder folder;
    const TCommandRun write = RunCli(folder.Path(), "datafile 2026");
    ASSERT_EQ(write.Exit, 0) << write.Output();
    ASSERT_TRUE(std::filesystem::exists(folder.Path() / "tavrodata2026.txt"));

    const TCommandRun fromFile = RunCli(folder.Path(), "ephemeris --date 2026-06-01 --time 00:00:00 --format json");
    const TCommandRun computed = RunCli(folder.Path(), "sun --date 2026-06-01 --format json");
    ASSERT_EQ(fromFile.Exit, 0) << fromFile.Output();
    ASSERT_EQ(computed.Exit, 0) << computed.Output();
    EXPECT_EQ(JsonValue(fromFile.Output(), "source"), "data file");
    struct Key { const char* Name; double Tolerance; };
    for (const Key& key : {Key{"ra_h", 0.002}, Key{"dec_deg", 0.01}, Key{"b0_deg", 0.01},
                           Key{"l0_deg", 0.07}, Key{"p_deg", 0.02}}) {
        EXPECT_NEAR(JsonDouble(fromFile.Output(), key.Name), JsonDouble(computed.Output(), key.Name),
                    key.Tolerance)
            << key.Name;
    }
    const auto diameter = [](const std::string& json) {
        return JsonDouble(json, "diam_min") * 60 + JsonDouble(json, "diam_sec");
    };
    EXPECT_NEAR(diameter(fromFile.Output()), diameter(computed.Output()), 0.4);
    EXPECT_EQ(JsonValue(fromFile.Output(), "cr"), JsonValue(computed.Output(), "cr"));
}

TEST(DatafileCommand, WritesTheNamedFile) {
    TScratchFolder folder;
    const TCommandRun run = RunCli(folder.Path(), "datafile -o mine.txt 1900");
    ASSERT_EQ(run.Exit, 0) << run.Output();
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "mine.txt"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "tavrodata1900.txt"));
}

TEST(DatafileCommand, RefusesBadInputWithOneLineAndWritesNothing) {
    TScratchFolder folder;
    for (const char* args : {"datafile", "datafile 1899", "datafile 2101", "datafile 20x6",
                             "datafile 2026.5", "datafile 2026 2027", "datafile 2026 -o",
                             "datafile 2026 --out x.txt"}) {
        const TCommandRun run = RunCli(folder.Path(), args);
        EXPECT_EQ(run.Exit, 2) << args;
        EXPECT_EQ(run.Output().find('\n'), run.Output().size() - 1) << args << ": " << run.Output();
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
    const TCommandRun help = RunCli(folder.Path(), "datafile --help");
    EXPECT_EQ(help.Exit, 0);
    EXPECT_EQ(help.Output().rfind("usage: tavro-cli datafile YEAR [-o FILE]", 0), 0u) << help.Output();
}

TEST(DatafileCommand, ReportsAFileThatCannotBeWritten) {
    TScratchFolder folder;
    const TCommandRun run = RunCli(folder.Path(), "datafile 2026 -o no-such-folder/tavrodata2026.txt");
    EXPECT_EQ(run.Exit, 1);
    EXPECT_NE(run.Output().find("no-such-folder/tavrodata2026.txt"), std::string::npos) << run.Output();
}

}  // namespace
