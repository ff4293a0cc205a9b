// SPDX-License-Identifier: GPL-3.0-or-later
#include "observation/date_time_entry.hpp"

#include <gtest/gtest.h>

#include <ostream>

namespace tavro {

static void PrintTo(const TInstant& t, std::ostream* os) {
    *os << t.Year << '-' << t.Month << '-' << t.Day << ' ' << t.Hour << ':' << t.Minute << ':'
        << t.Second;
}

static void PrintTo(const TPickerLayout& l, std::ostream* os) {
    *os << l.DatePickerLeft << ',' << l.DatePickerWidth << ',' << l.TimePickerLeft << ','
        << l.TimePickerWidth << ',' << l.UTCaptionLeft << ',' << l.UTCaptionWidth;
}

namespace {

struct TDate { int Year, Month, Day; };

TEST(DateEntry, WrappedFieldsCarryIntoTheNextUnit) {
    struct Case { const char* what; TDate before; TDate shown; TDate expected; };
    const Case cases[] = {
        {"day up from 31 January", {2005, 1, 31}, {2005, 1, 1}, {2005, 2, 1}},
        {"day down from 1 March, leap year", {2004, 3, 1}, {2004, 3, 31}, {2004, 2, 29}},
        {"day down from 1 March", {2005, 3, 1}, {2005, 3, 31}, {2005, 2, 28}},
        {"day up from 28 February", {2005, 2, 28}, {2005, 2, 1}, {2005, 3, 1}},
        {"day up to 29 February is no wrap", {2004, 2, 28}, {2004, 2, 29}, {2004, 2, 29}},
        {"month up from December, leap year", {2004, 12, 15}, {2004, 1, 15}, {2005, 1, 15}},
        {"month up from December", {2003, 12, 15}, {2003, 1, 15}, {2004, 1, 15}},
        {"month down from January", {2005, 1, 15}, {2005, 12, 15}, {2004, 12, 15}},
        {"day up from 31 December", {2014, 12, 31}, {2014, 12, 1}, {2015, 1, 1}},
        {"month up from 31 December", {2014, 12, 31}, {2014, 1, 31}, {2015, 1, 31}},
        {"day down from 1 January", {2005, 1, 1}, {2005, 1, 31}, {2004, 12, 31}},
        {"month down from 1 January", {2005, 1, 1}, {2005, 12, 1}, {2004, 12, 1}},
        {"plain step", {2005, 6, 14}, {2005, 6, 15}, {2005, 6, 15}},
        {"year step", {2005, 6, 14}, {2006, 6, 14}, {2006, 6, 14}},
    };
    for (const Case& c : cases) {
        const TInstant before{c.before.Year, c.before.Month, c.before.Day, 10, 30, 15};
        const TInstant expected{c.expected.Year, c.expected.Month, c.expected.Day, 10, 30, 15};
        EXPECT_EQ(CorrectDateEntry(before, c.shown.Year, c.shown.Month, c.shown.Day), expected)
            << c.what;
    }
}

TEST(TimeEntry, WrappedFieldsCarryIntoMinutesHoursAndDays) {
    struct Case { const char* what; TInstant before; int h, m, s; TInstant expected; };
    const Case cases[] = {
        {"second up from 59", {2005, 6, 15, 10, 59, 59}, 10, 59, 0, {2005, 6, 15, 11, 0, 0}},
        {"second up at the year's end", {2014, 12, 31, 23, 59, 59}, 23, 59, 0, {2015, 1, 1, 0, 0, 0}},
        {"hour down from 0", {2005, 6, 15, 0, 0, 0}, 23, 0, 0, {2005, 6, 14, 23, 0, 0}},
        {"hour down on 1 March, leap year", {2004, 3, 1, 0, 15, 0}, 23, 15, 0, {2004, 2, 29, 23, 15, 0}},
        {"hour up from 23", {2005, 6, 15, 23, 10, 0}, 0, 10, 0, {2005, 6, 16, 0, 10, 0}},
        {"second down from 0", {2005, 6, 15, 10, 30, 0}, 10, 30, 59, {2005, 6, 15, 10, 29, 59}},
        {"second down at midnight", {2005, 1, 1, 0, 0, 0}, 0, 0, 59, {2004, 12, 31, 23, 59, 59}},
        {"minute up from 59", {2005, 6, 15, 10, 59, 30}, 10, 0, 30, {2005, 6, 15, 11, 0, 30}},
        {"minute down from 0", {2005, 6, 15, 10, 0, 30}, 10, 59, 30, {2005, 6, 15, 9, 59, 30}},
        {"plain step", {2005, 6, 15, 12, 0, 0}, 13, 0, 0, {2005, 6, 15, 13, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CorrectTimeEntry(c.before, c.h, c.m, c.s), c.expected) << c.what;
    }
}

TEST(WidthCommands, IncreaseDateFromTheLongLayoutStart) {
    const TPickerLayout expected[] = {
        {23, 152, 206, 72, 284, 19},
        {17, 164, 212, 72, 290, 19},
        {11, 176, 218, 72, 296, 19},  // left 11 - 6 < 10 but the gap is 31: still enabled
        {11, 182, 218, 72, 296, 19},  // blocked at the right: the gap shrinks to 25
    };
    TWidthCommandResult r{kLongLayoutStart, TWidthItems{}};
    for (const TPickerLayout& layout : expected) {
        r = IncreaseDateWindow(r.Layout, r.Items);
        EXPECT_EQ(r.Layout, layout);
        EXPECT_EQ(r.Items, TWidthItems{});
    }
    r = IncreaseDateWindow(r.Layout, r.Items);  // the gap falls to 19: no further widening
    EXPECT_EQ(r.Layout, (TPickerLayout{11, 188, 218, 72, 296, 19}));
    EXPECT_EQ(r.Items, (TWidthItems{false, true, false, true}));

    r = DecreaseDateWindow(r.Layout, r.Items);
    EXPECT_EQ(r.Items, TWidthItems{});
}

TEST(WidthCommands, EachCommandOnChosenLayouts) {
    using Command = TWidthCommandResult (*)(const TPickerLayout&, const TWidthItems&);
    struct Case { const char* what; Command command; TPickerLayout before; TPickerLayout after; TWidthItems items; };
    const TWidthItems all{};
    const TWidthItems noIncrease{false, true, false, true};
    const Case cases[] = {
        {"increase date while cramped", IncreaseDateWindow, {16, 140, 165, 72, 278, 19}, {10, 152, 171, 72, 284, 19}, noIncrease},
        {"decrease date", DecreaseDateWindow, kLongLayoutStart, {35, 128, 194, 72, 272, 19}, all},
        {"decrease date, pair moved apart first", DecreaseDateWindow, kShortLayoutStart, {60, 63, 180, 72, 258, 19}, all},
        {"decrease date to its narrowest", DecreaseDateWindow, {29, 32, 200, 72, 278, 19}, {35, 20, 194, 72, 272, 19}, {true, false, true, true}},
        {"increase time", IncreaseTimeWindow, kLongLayoutStart, {23, 140, 194, 84, 284, 19}, all},
        {"increase time while blocked", IncreaseTimeWindow, {11, 176, 218, 72, 296, 19}, {11, 176, 212, 78, 296, 19}, all},
        {"increase time, gap used up", IncreaseTimeWindow, {11, 176, 202, 72, 296, 19}, {11, 176, 196, 78, 296, 19}, noIncrease},
        {"decrease time, pair moved apart first", DecreaseTimeWindow, kShortLayoutStart, {60, 75, 192, 60, 258, 19}, all},
        {"decrease time to its narrowest", DecreaseTimeWindow, {29, 140, 200, 32, 278, 19}, {35, 140, 206, 20, 272, 19}, {true, true, true, false}},
    };
    for (const Case& c : cases) {
        const TWidthCommandResult r = c.command(c.before, all);
        EXPECT_EQ(r.Layout, c.after) << c.what;
        EXPECT_EQ(r.Items, c.items) << c.what;
    }
}

}  // namespace
}  // namespace tavro
