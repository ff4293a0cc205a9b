// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/day_record_text.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace tavro {
namespace {

// A leap day with values already rounded to the data files' decimals, a
// negative zero among them, as the precise ephemeris could round a value.
TDayEphemeris LeapDay() {
    TDayEphemeris record{};
    record.Year = 2024;
    record.Month = 2;
    record.Day = 29;
    record.RA = 22.63125;
    record.Dec = -8.0;
    record.B0 = -7.2345;
    record.L0 = 0.0;
    record.P = -0.0;
    record.DiamMin = 32;
    record.DiamSec = 21.5;
    record.CR = 2281;
    return record;
}

TEST(DataFileRecordLine, WritesTheFieldsInOrderWithTheDataFileDecimals) {
    EXPECT_EQ(DataFileRecordLine(LeapDay()),
              "2024 Feb 29 22.631250 -8.000000 -7.2345 0.0000 0.0000 32 21.50 2281\n");
    TDayEphemeris lastDay = LeapDay();
    lastDay.Month = 12;
    lastDay.Day = 31;
    lastDay.RA = 0.0;
    lastDay.L0 = 359.9999;
    lastDay.DiamSec = 60.0;
    EXPECT_EQ(DataFileRecordLine(lastDay),
              "2024 Dec 31 0.000000 -8.000000 -7.2345 359.9999 0.0000 32 60.00 2281\n");
}

TEST(DayRecordFieldTexts, GivesTheMonthAsANumberAndTheDecimalsAsked) {
    TDayEphemeris record = LeapDay();
    record.B0 = -7.23;
    record.DiamSec = 21.5;
    const std::array<std::string, kDayRecordFieldCount> expected = {
        "2024", "2", "29", "22.631250", "-8.000000", "-7.23", "0.00", "0.00", "32", "21.5", "2281"};
    EXPECT_EQ(DayRecordFieldTexts(record, kBuiltInTablePrecision), expected);
}

TEST(MonthFromToken, TakesOnlyTheThreeLetterTokens) {
    struct Case {
        const char* token;
        bool taken;
        int month;
    };
    const Case cases[] = {
        {"Jan", true, 1},  {"Jun", true, 6},      {"Dec", true, 12}, {"jan", false, 0},
        {"JAN", false, 0}, {"January", false, 0}, {"1", false, 0},   {"", false, 0},
    };
    for (const Case& c : cases) {
        int month = 0;
        EXPECT_EQ(MonthFromToken(c.token, month), c.taken) << c.token;
        EXPECT_EQ(month, c.month) << c.token;
    }
}

}  // namespace
}  // namespace tavro
