// SPDX-License-Identifier: GPL-3.0-or-later
// The observer's groups matched to the regions of a summary rotated to the
// observation's instant. Expected distances are the spherical law of cosines
// worked separately (Python's math module), not the haversine form the code
// uses.
#include "regions/region_matching.hpp"

#include <gtest/gtest.h>

#include "observation/interpolation.hpp"
#include "regions/region_rotation.hpp"
#include "tests/scratch_folder.hpp"

namespace tavro {
namespace {

TObservation At(const TInstant& instant) {
    TObservation obs;
    MoveToInstant(obs, instant);
    return obs;
}

TEST(RegionMatching, DistanceOnSphere) {
    struct TCase {
        TSolarPlace a, b;
        double expected;
    };
    for (const TCase& c : {TCase{{0, 0}, {0, 90}, 90.0}, TCase{{90, 0}, {-90, 0}, 180.0},
                           TCase{{60, 0}, {60, 180}, 60.0}, TCase{{0, 359}, {0, 1}, 2.0},  // across 0/360
                           TCase{{10, 20}, {10, 20}, 0.0}, TCase{{8, 4}, {5, 0}, 4.979069}})
        EXPECT_NEAR(DistanceOnSphere(c.a, c.b), c.expected, 1e-6)
            << c.a.Latitude << "," << c.a.Longitude << " to " << c.b.Latitude << "," << c.b.Longitude;
}

TSrsRegion Region(TSrsSection section, int number, double latitude, double fromMeridian) {
    TSrsRegion region;
    region.Section = section;
    region.Number = number;
    region.Latitude = latitude;
    region.CentralMeridianDistance = fromMeridian;
    return region;
}

// A summary valid at 2015-03-06 00:00 UT and an observation two days later.
// The regions' Carrington longitudes at the valid time come from their
// locations (checked against NOAA's own Lo in region_rotation_test); the
// groups are placed at known offsets from them.
class RegionMatchingOfADay : public ::testing::Test {
protected:
    void SetUp() override {
        summary_.Valid = {2015, 3, 6, 0, 0, 0};
        summary_.Regions = {
            Region(TSrsSection::Spotted, 12293, 5.0, 53.0), Region(TSrsSection::Spotted, 12294, 30.0, -10.0),
            Region(TSrsSection::Spotted, 12295, -15.0, -40.0),
            // W85 at the valid time, past the west limb two days on
            Region(TSrsSection::Spotted, 12296, 10.0, 85.0), Region(TSrsSection::Plage, 12297, 20.0, 0.0)};
        atValid_ = At(summary_.Valid);
        atInstant_ = At({2015, 3, 8, 0, 0, 0});
        for (const TSrsRegion& region : summary_.Regions)
            validLong_.push_back(RegionAtValidTime(atValid_, region).CarringtonLongitude);
    }
    TSolarPlace Near(std::size_t region, double dLat, double dLong) const {
        return {summary_.Regions[region].Latitude + dLat, validLong_[region] + dLong};
    }
    test_support::TEmptyWorkingFolder folder_;
    TSrsSummary summary_;
    TObservation atValid_, atInstant_;
    std::vector<double> validLong_;
};

// With the rigid Carrington law a region keeps its Carrington longitude, so
// the offsets are the distances: two groups split 12293 (both take it), one
// lies 0.87 degree from 12294, one far from everything, one has no place,
// and one sits on 12296, which has gone behind the limb; 12295 is seen and
// taken by no group; the plage takes no part.
TEST_F(RegionMatchingOfADay, EachGroupTakesTheNearestVisibleRegionWithinTheDistance) {
    const std::vector<std::optional<TSolarPlace>> groups = {
        Near(0, 3.0, 4.0), Near(0, -1.0, -3.0), Near(1, 0.0, -1.004468), Near(0, -25.0, 60.0),
        std::nullopt,      Near(3, 0.0, 0.0),   Near(4, 0.0, 0.0)};
    const TRegionMatching m = MatchGroupsToRegions(groups, RegionsAtValidTime(summary_, atValid_), atInstant_,
                                                   TRotationLaw::Carrington, 10.0);
    const std::vector<std::optional<std::size_t>> expected = {
        0, 0, 1, std::nullopt, std::nullopt, std::nullopt, std::nullopt};
    EXPECT_EQ(m.RegionOfGroup, expected);
    EXPECT_NEAR(m.DistanceOfGroup[0], 4.979069, 1e-6);
    EXPECT_NEAR(m.DistanceOfGroup[1], 3.153467, 1e-6);
    EXPECT_NEAR(m.DistanceOfGroup[2], 0.869892, 1e-6);
    EXPECT_EQ(m.UnmatchedRegions, std::vector<std::size_t>{2});

    // Closer than every group's distance: no group takes a region, and every
    // visible region is left.
    const TRegionMatching tight = MatchGroupsToRegions(groups, RegionsAtValidTime(summary_, atValid_),
                                                       atInstant_, TRotationLaw::Carrington, 0.5);
    EXPECT_EQ(tight.RegionOfGroup, std::vector<std::optional<std::size_t>>(groups.size()));
    EXPECT_EQ(tight.UnmatchedRegions, (std::vector<std::size_t>{0, 1, 2}));
}

// Howard's law moves a region at 30 degrees by -1.004468 degrees of
// Carrington longitude in two days (from its published coefficients, as in
// region_rotation_test): a group seen there lies on the rotated region.
TEST_F(RegionMatchingOfADay, RegionsAreRotatedWithTheChosenLaw) {
    const std::vector<std::optional<TSolarPlace>> groups = {Near(1, 0.0, -1.004468)};
    const TRegionMatching m = MatchGroupsToRegions(groups, RegionsAtValidTime(summary_, atValid_), atInstant_,
                                                   TRotationLaw::Howard, 0.5);
    ASSERT_EQ(m.RegionOfGroup[0], std::optional<std::size_t>(1));
    EXPECT_LT(m.DistanceOfGroup[0], 1e-4);
}

}  // namespace
}  // namespace tavro
