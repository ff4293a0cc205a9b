// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "tests/cli/cli_runner.hpp"

namespace {

using tavro::test_support::ReadWholeFile;
using tavro::test_support::RunCli;
using tavro::test_support::RunCommandLine;
using tavro::test_support::TCommandRun;
using tavro::test_support::TScratchFolder;

std::string PdfText(const std::string& path) { return RunCommandLine("pdftotext '" + path + "' -").Out; }

TEST(SheetCommand, WritesTheSheetForTheInstantPlaceAndDisk) {
    TScratchFolder folder;
    const TCommandRun run =
        RunCli(folder.Path(),
               "sheet --date 2026-10-10 --time 07:30:00 --lat 51.5 --long 0.5 --disk-in 6 "
               "--orientation altazimuth --flip --grid 15 --squares in25 --page letter -o s.pdf");
    ASSERT_EQ(run.Exit, 0) << run.Err;
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(ReadWholeFile(folder.File("s.pdf")).rfind("%PDF-", 0), 0u);
    const std::string text = PdfText(folder.File("s.pdf"));
    for (const char* expected : {"2026-10-10", "07:30:00 UT", "Disk 152.4 mm (6.00 in)", "every 15",
                                 "squares 1/25 in", "AltAzimuth, "})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;

    const TCommandRun overlay =
        RunCli(folder.Path(), "sheet --date 2026-10-10 --disk 200 --overlay --mirror -o o.pdf");
    ASSERT_EQ(overlay.Exit, 0) << overlay.Err;
    EXPECT_NE(PdfText(folder.File("o.pdf")).find("Overlay"), std::string::npos);
}

TEST(SheetCommand, BadOptionsAreUsageErrorsAndWriteNothing) {
    struct Case {
        const char* Args;
        const char* Message;
    };
    const Case cases[] = {
        {"--disk 0", "invalid value for --disk: '0'"},
        {"--disk-in abc", "invalid value for --disk-in: 'abc'"},
        {"--disk 150 --disk-in 6", "give the disk diameter once"},
        {"--grid 7", "invalid value for --grid: '7'"},
        {"--squares cm", "invalid value for --squares: 'cm'"},
        {"--page a3", "invalid value for --page: 'a3'"},
        {"--orientation polar", "invalid value for --orientation: 'polar'"},
        {"--date 2026-02-30", "invalid date: '2026-02-30'"},
        {"--disk 200",
         "a disk of 200.0 mm does not fit on an observing sheet of A4 paper: the largest is 179.0 mm"},
        {"--disk 206 --overlay --page letter", "the largest is 205.9 mm"},
        {"extra", "unexpected argument: 'extra'"},
    };
    TScratchFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Args);
        const TCommandRun run = RunCli(folder.Path(), std::string("sheet -o s.pdf ") + c.Args);
        EXPECT_EQ(run.Exit, 2);
        EXPECT_NE(run.Err.find(c.Message), std::string::npos) << run.Err;
        EXPECT_EQ(run.Err.find('\n'), run.Err.size() - 1) << run.Err;
    }
    const TCommandRun noOutput = RunCli(folder.Path(), "sheet --date 2026-10-10");
    EXPECT_EQ(noOutput.Exit, 2);
    EXPECT_NE(noOutput.Err.find("-o FILE.pdf"), std::string::npos) << noOutput.Err;
    EXPECT_FALSE(std::filesystem::exists(folder.File("s.pdf")));

    const TCommandRun unwritable = RunCli(folder.Path(), "sheet -o missing/s.pdf");
    EXPECT_EQ(unwritable.Exit, 1);
    EXPECT_NE(unwritable.Err.find("missing/s.pdf"), std::string::npos) << unwritable.Err;
}

}  // namespace
