// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "observation/observation.hpp"
#include "observation/rotation_laws.hpp"
#include "regions/regions_in_view.hpp"

namespace tavro {

// A place on the Sun: latitude and Carrington longitude, degrees.
struct TSolarPlace {
    double Latitude = 0.0;
    double Longitude = 0.0;
};

// The angle between two places seen from the Sun's centre, degrees (0 to 180).
double DistanceOnSphere(const TSolarPlace& first, const TSolarPlace& second);

// The observer's groups matched to a summary's regions:
//  - `RegionOfGroup[i]`: the index in `regions.Regions` of the region
//    nearest group i within the distance, or nothing (a group NOAA did not
//    number, or one without a measured place); `DistanceOfGroup[i]` its
//    distance, degrees. Two groups may take one region: the observer split
//    what NOAA counts as one;
//  - `UnmatchedRegions`: the indexes of the regions that could be seen and
//    that no group took.
// Only regions with spots (section I) on the visible hemisphere at the
// observation's instant take part: plages have no spots to count and the
// regions due to return have no measured place.
struct TRegionMatching {
    std::vector<std::optional<std::size_t>> RegionOfGroup;
    std::vector<double> DistanceOfGroup;
    std::vector<std::size_t> UnmatchedRegions;
};

// The observer's groups, `groups` (their places at the observation's instant,
// nothing for a group without one), matched to a summary's regions at its
// valid time (RegionsAtValidTime) rotated to the instant of `atInstant` (which
// holds the observation's ephemeris, MoveToInstant) with `law`. `within`: the
// largest distance on the sphere, degrees.
TRegionMatching MatchGroupsToRegions(std::span<const std::optional<TSolarPlace>> groups,
                                     const TRegionsAtValid& regions, const TObservation& atInstant,
                                     TRotationLaw law, double within);

// The default largest distance between a group's centre and its region's
// location, degrees: the day's count's joining distance in longitude, as a
// large group's centre and NOAA's location may lie that far apart.
inline constexpr double kDefaultMatchDistance = 10.0;

}  // namespace tavro
