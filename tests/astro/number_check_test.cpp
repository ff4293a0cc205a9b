// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/number_check.hpp"

#include <gtest/gtest.h>

namespace tavro {
namespace {

TEST(IsValidNumber, AcceptsDigitsWithOneSeparatorAndAnOptionalMinus) {
    struct Case {
        const char* Text;
        bool Valid;
    };
    const Case cases[] = {
        {"5", true},      {"-5", true},     {"12.75", true}, {"1,5", true},  {"-0,25", true}, {".", true},
        {",", true},      {"-.", true},     {"5.", true},    {"007", true},  {"", false},     {"-", false},
        {"1.2.3", false}, {"1,2.3", false}, {"1,,2", false}, {"+5", false},  {" 5", false},   {"5 ", false},
        {"5e2", false},   {"--5", false},   {"5-", false},   {"1-2", false}, {"0x1", false},  {"12a", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsValidNumber(c.Text), c.Valid) << '"' << c.Text << '"';
}

}  // namespace
}  // namespace tavro
