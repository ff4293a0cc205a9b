// SPDX-License-Identifier: GPL-3.0-or-later
// The year-table cache of long runs gives the very values of the window's
// interpolation, and names the same source, whatever the order of the dates. It sits with the ephemeris
// tests because a data file, one of the sources it keeps, is written here by
// the precise ephemeris.
#include "observation/year_table_cache.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "astro/calendar.hpp"
#include "ephemeris/yearly_data_file.hpp"
#include "observation/interpolation.hpp"
#include "observation/year_table.hpp"
#include "tests/interpolated_values.hpp"
#include "tests/scratch_folder.hpp"

namespace tavro {
namespace {

using test_support::TEmptyWorkingFolder;

TInstant At(int year, int month, int day, int hour) { return {year, month, day, hour, 37, 11}; }

// Instants of every kind of year and every year boundary, shuffled over more
// years than any fixed set of whole tables would hold: a data file year (2016)
// after a built-in one and before a computed one, the first and last built-in
// years, leap days, the first and last years the commands take.
TEST(YearTableCache, GivesTheWindowsInterpolationInAnyOrderOfYears) {
    TEmptyWorkingFolder working;
    std::string error;
    ASSERT_TRUE(WriteDataFile(DataFileNameFor(2016), 2016, error)) << error;

    std::vector<TInstant> instants;
    for (int year : {1601, 1989, 1990, 2014, 2015, 2016, 2017, 2024, 9998, 9999})
        for (const auto& [month, day] : {std::pair{1, 1}, {2, 28}, {2, 29}, {6, 15}, {12, 30}, {12, 31}})
            if (month != 2 || day != 29 || IsLeapYear(year)) instants.push_back(At(year, month, day, 23));
    std::mt19937 random(2026);
    for (int i = 0; i < 300; ++i) {
        const int year = std::uniform_int_distribution(1601, 9999)(random);
        instants.push_back(At(year, 12, i % 2 ? 31 : std::uniform_int_distribution(1, 30)(random), i % 24));
    }
    std::shuffle(instants.begin(), instants.end(), random);

    TYearTableCache cache;
    TObservation got;
    for (int pass = 0; pass < 2; ++pass) {  // the second pass from what was kept
        for (const TInstant& instant : instants) {
            SCOPED_TRACE(testing::Message() << instant.Year << "-" << instant.Month << "-" << instant.Day);
            TObservation expected;
            expected.SetInstant(instant);
            SetTableYear(expected, instant.Year);
            InterpolateEphemeris(expected);
            got.SetInstant(instant);
            cache.Interpolate(got);
            test_support::ExpectSameInterpolatedValues(expected, got);
            EXPECT_EQ(got.TableSource, expected.TableSource);
        }
    }
}

}  // namespace
}  // namespace tavro
