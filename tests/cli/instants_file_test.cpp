// SPDX-License-Identifier: GPL-3.0-or-later
// The --instants files of ephemeris and precise.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/cli/cli_runner.hpp"

namespace tavro::test_support {
namespace {

// A file of instants gives a header and one CSV row per instant, each the
// instant and then the values of the single-instant JSON output of the same
// command for the same place; "Z" is optional and blank lines are skipped.
// The ephemeris rows cross a change of year (31 December of a built-in year
// takes 1 January from the computed next year) and take a longitude above 180.
TEST(InstantsFile, GivesOneCsvRowPerInstantWithTheSingleInstantsValues) {
    struct TCase {
        const char* Command;
        const char* File;
        const char* Place;
        std::vector<std::string> Keys;
        std::vector<std::pair<const char*, const char*>> Rows;  // the instant as given singly and in the CSV
    };
    const TCase cases[] = {
        {"ephemeris",
         "2014-12-31T18:00:00Z\n2015-01-01T06:30:00\n\n1990-01-26T12:00:00Z\n2014-06-01T00:00:00Z\n",
         " --lat -33.9 --long 200",
         {"ra_h", "dec_deg", "b0_deg", "l0_deg", "p_deg", "diam_min", "diam_sec", "cr", "alt_deg", "azi_deg",
          "pa_deg", "source"},
         {{"--date 2014-12-31 --time 18:00:00", "2014-12-31T18:00:00Z"},
          {"--date 2015-01-01 --time 06:30:00", "2015-01-01T06:30:00Z"},
          {"--date 1990-01-26 --time 12:00:00", "1990-01-26T12:00:00Z"},
          {"--date 2014-06-01 --time 00:00:00", "2014-06-01T00:00:00Z"}}},
        {"precise",
         "1990-01-01T00:00:00Z\n\n2024-06-01T12:00:00\r\n2100-12-31T23:59:59Z\n",
         "",
         {"ra_h", "dec_deg", "b0_deg", "l0_deg", "p_deg", "diam_min", "diam_sec", "cr", "r_au"},
         {{"--date 1990-01-01 --time 00:00:00", "1990-01-01T00:00:00Z"},
          {"--date 2024-06-01 --time 12:00:00", "2024-06-01T12:00:00Z"},
          {"--date 2100-12-31 --time 23:59:59", "2100-12-31T23:59:59Z"}}},
    };
    const TScratchFolder empty;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Command);
        std::ofstream(empty.File("instants.txt"), std::ios::trunc) << c.File;
        const TCommandRun run =
            RunCli(empty.Path(), std::string(c.Command) + " --instants instants.txt" + c.Place);
        ASSERT_EQ(run.Exit, 0) << run.Err;
        EXPECT_EQ(run.Err, "");
        const std::vector<std::string> lines = Lines(run.Out);
        ASSERT_EQ(lines.size(), c.Rows.size() + 1) << run.Out;
        std::string header = "instant";
        for (const std::string& key : c.Keys) (header += ',') += key;
        EXPECT_EQ(lines[0], header);
        for (std::size_t i = 0; i < c.Rows.size(); ++i) {
            const TCommandRun json =
                RunCli(empty.Path(), std::string(c.Command) + " --format json " + c.Rows[i].first + c.Place);
            std::string expected = c.Rows[i].second;
            for (const std::string& key : c.Keys) (expected += ',') += JsonValue(json.Out, key);
            EXPECT_EQ(lines[i + 1], expected);
        }
    }
}

}  // namespace
}  // namespace tavro::test_support
