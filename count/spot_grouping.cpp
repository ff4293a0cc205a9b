// SPDX-License-Identifier: GPL-3.0-or-later
#include "count/spot_grouping.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>
#include <tuple>

#include "astro/angles.hpp"

namespace tavro {

namespace {

constexpr double kRadians = std::numbers::pi / 180.0;

// The root of `index` in the union-find forest, shortening the path.
std::size_t Root(std::vector<std::size_t>& parent, std::size_t index) {
    while (parent[index] != index) {
        parent[index] = parent[parent[index]];
        index = parent[index];
    }
    return index;
}

// The longitude a set of longitudes points to on average, 0 to 360.
double MeanLongitude(std::span<const double> longitudes) {
    double x = 0.0, y = 0.0;
    for (const double longitude : longitudes) {
        x += std::cos(longitude * kRadians);
        y += std::sin(longitude * kRadians);
    }
    const double mean = std::atan2(y, x) / kRadians;
    return mean < 0.0 ? mean + 360.0 : mean;
}

// The shortest arc that holds every longitude: the circle less its widest gap.
double LongitudeExtent(std::vector<double> longitudes) {
    std::sort(longitudes.begin(), longitudes.end());
    double widestGap = 360.0 - longitudes.back() + longitudes.front();
    for (std::size_t i = 1; i < longitudes.size(); ++i)
        widestGap = std::max(widestGap, longitudes[i] - longitudes[i - 1]);
    return 360.0 - widestGap;
}

}  // namespace

TSpotGroup GroupOfSpots(std::span<const TGroupingSpot> spots, std::vector<std::size_t> members) {
    TSpotGroup group;
    std::vector<double> longitudes;
    double latitudeSum = 0.0;
    for (const std::size_t index : members) {
        latitudeSum += spots[index].Latitude;
        longitudes.push_back(WrappedDegrees(spots[index].Longitude));
        group.Area += spots[index].Area;
    }
    group.Latitude = latitudeSum / static_cast<double>(members.size());
    group.Hemisphere = group.Latitude >= 0.0 ? 'N' : 'S';
    group.Longitude = MeanLongitude(longitudes);
    group.ExtentLongitude = LongitudeExtent(std::move(longitudes));
    group.Spots = std::move(members);
    return group;
}

bool SpotsJoin(const TGroupingSpot& first, const TGroupingSpot& second, const TJoinRule& rule) {
    return std::fabs(first.Latitude - second.Latitude) <= rule.Latitude &&
           LongitudeSeparation(first.Longitude, second.Longitude) <= rule.Longitude;
}

TDayCount CountProposedGroups(std::span<const TSpotGroup> groups) {
    std::size_t inputs = 0;
    for (const TSpotGroup& group : groups)
        for (const std::size_t index : group.Spots) inputs = std::max(inputs, index + 1);
    const std::vector<int> ones(inputs, 1);
    return CountProposedGroups(groups, ones);
}

TDayCount CountProposedGroups(std::span<const TSpotGroup> groups, std::span<const int> spotsOfEach) {
    std::vector<TGroupTally> tallies;
    for (const TSpotGroup& group : groups) {
        TGroupTally tally;
        tally.Hemisphere = group.Hemisphere;
        int spots = 0;
        for (const std::size_t index : group.Spots) spots += spotsOfEach[index];
        tally.Spots = spots;
        tallies.push_back(tally);
    }
    return CountGroups(tallies);
}

double LongitudeSeparation(double first, double second) { return std::fabs(SignedDegrees(first - second)); }

std::vector<TSpotGroup> ProposeGroups(std::span<const TGroupingSpot> spots, const TJoinRule& rule) {
    std::vector<std::size_t> parent(spots.size());
    std::iota(parent.begin(), parent.end(), std::size_t{0});
    for (std::size_t i = 0; i < spots.size(); ++i)
        for (std::size_t j = i + 1; j < spots.size(); ++j)
            if (SpotsJoin(spots[i], spots[j], rule)) parent[Root(parent, j)] = Root(parent, i);

    std::vector<std::vector<std::size_t>> members(spots.size());
    for (std::size_t i = 0; i < spots.size(); ++i) members[Root(parent, i)].push_back(i);
    std::vector<TSpotGroup> groups;
    for (std::vector<std::size_t>& group : members)
        if (!group.empty()) groups.push_back(GroupOfSpots(spots, std::move(group)));

    std::sort(groups.begin(), groups.end(), [](const TSpotGroup& a, const TSpotGroup& b) {
        return std::tuple(a.Hemisphere != 'N', a.Longitude, -a.Latitude) <
               std::tuple(b.Hemisphere != 'N', b.Longitude, -b.Latitude);
    });
    for (std::size_t i = 0; i < groups.size(); ++i) groups[i].Label = static_cast<int>(i + 1);
    return groups;
}

}  // namespace tavro
