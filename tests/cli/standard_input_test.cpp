// SPDX-License-Identifier: GPL-3.0-or-later
// tavro-cli reading standard input, its default, through a pipe that a person
// or a program feeds a line at a time: every answer comes as soon as its line
// is read, not when the input ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/cli_runner.hpp"

namespace {

using tavro::test_support::TCliProcess;

// Standard input from a pipe kept open: each row's answer arrives before the
// next row is sent (a caller that waits for it would otherwise wait forever).
TEST(StandardInput, EachLineFromAPipeIsAnsweredBeforeTheNextArrives) {
    struct Case {
        std::vector<std::string> Args;
        std::string First;
        std::string Line;
        std::string AnswerStart;
    } cases[] = {
        {{"reduce", "--format", "csv"},
         "date,time,x_mm,y_mm\n",
         "2016-06-30,10:00:00,1,2\n",
         "2016-06-30,10:00:00,1,2,"},
        {{"reduce"}, "date,time,x_mm,y_mm\n", "2016-06-30,10:00:00,1,2\n", "2016  6 30 10"},
        {{"precise", "--instants", "-"}, "", "2016-06-30T10:00:00Z\n", "2016-06-30T10:00:00Z,"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Args.front());
        TCliProcess cli(c.Args);
        cli.Send(c.First + c.Line);
        if (c.Args.size() != 1) cli.ReadLine();  // the CSV header
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(cli.ReadLine().rfind(c.AnswerStart, 0), 0u);
            cli.Send(c.Line);
        }
        cli.CloseInput();
        EXPECT_EQ(cli.ReadLine().rfind(c.AnswerStart, 0), 0u);
        EXPECT_EQ(cli.Exit(), 0);
    }
}

}  // namespace
