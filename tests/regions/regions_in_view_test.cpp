// SPDX-License-Identifier: GPL-3.0-or-later
// A summary's regions made ready for the windows and those in view at an instant.
#include "regions/regions_in_view.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "observation/interpolation.hpp"
#include "tests/scratch_folder.hpp"

namespace tavro {
namespace {

std::vector<int> Numbers(const std::vector<TRegionInView>& regions) {
    std::vector<int> numbers;
    for (const TRegionInView& region : regions) numbers.push_back(region.Number);
    return numbers;
}

// 20020628SRS.txt, valid 2002-06-27 24:00 UT: six regions with spots (10005 at
// W72 the furthest west), four plages (10010 at W66) and three due to return.
// The windows draw the first two sections; three days on, the Sun's rotation
// of some 13.2 degrees a day as seen from the Earth has carried 10005 and
// 10010 past the west limb, and 10013 (N04W46) to some W86, still in view.
TEST(RegionsInView, ShowsSectionsIAndIAAndLeavesOutTheHiddenOnes) {
    test_support::TEmptyWorkingFolder folder;
    TSrsSummary summary;
    std::string error;
    ASSERT_TRUE(ReadSrsFile(std::string(TAVRO_TEST_DATA_DIR) + "/srs/20020628SRS.txt", summary, error))
        << error;
    const TRegionsAtValid regions = RegionsAtValidTime(summary, TObservation{});
    ASSERT_EQ(regions.Regions.size(), 10u);
    ASSERT_EQ(regions.Places.size(), 10u);

    TObservation obs;
    MoveToInstant(obs, summary.Valid);
    const std::vector<TRegionInView> atValid = RegionsInView(regions, obs, TRotationLaw::Own);
    EXPECT_EQ(Numbers(atValid),
              (std::vector<int>{10005, 10008, 10011, 10015, 10016, 10017, 10010, 10012, 10013, 10014}));
    int spotted = 0;
    for (const TRegionInView& region : atValid) spotted += region.Spotted;
    EXPECT_EQ(spotted, 6);

    MoveToInstant(obs, {2002, 6, 30, 0, 0, 0});
    EXPECT_EQ(Numbers(RegionsInView(regions, obs, TRotationLaw::Own)),
              (std::vector<int>{10008, 10011, 10015, 10016, 10017, 10012, 10013, 10014}));
}

}  // namespace
}  // namespace tavro
