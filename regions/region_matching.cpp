// SPDX-License-Identifier: GPL-3.0-or-later
#include "regions/region_matching.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "regions/region_rotation.hpp"

namespace tavro {

namespace {

constexpr double kRadians = std::numbers::pi / 180.0;

}  // namespace

double DistanceOnSphere(const TSolarPlace& first, const TSolarPlace& second) {
    // The haversine form keeps small distances exact.
    const double dLat = (second.Latitude - first.Latitude) * kRadians;
    const double dLong = (second.Longitude - first.Longitude) * kRadians;
    const double a = std::pow(std::sin(dLat / 2.0), 2) + std::cos(first.Latitude * kRadians) *
                                                             std::cos(second.Latitude * kRadians) *
                                                             std::pow(std::sin(dLong / 2.0), 2);
    return 2.0 * std::asin(std::min(1.0, std::sqrt(a))) / kRadians;
}

TRegionMatching MatchGroupsToRegions(std::span<const std::optional<TSolarPlace>> groups,
                                     const TRegionsAtValid& regions, const TObservation& atInstant,
                                     TRotationLaw law, double within) {
    std::vector<std::size_t> seen;
    std::vector<TSolarPlace> places;
    for (std::size_t i = 0; i < regions.Regions.size(); ++i) {
        const TSrsRegion& region = regions.Regions[i];
        if (region.Section != TSrsSection::Spotted) continue;
        const TRegionAtInstant now =
            RotateRegion(atInstant, region.Latitude, regions.Places[i], regions.ValidJulianDate, law);
        if (!now.Visible) continue;
        seen.push_back(i);
        places.push_back({region.Latitude, now.CarringtonLongitude});
    }

    TRegionMatching matching;
    std::vector<bool> taken(seen.size(), false);
    for (const std::optional<TSolarPlace>& group : groups) {
        std::optional<std::size_t> nearest;
        double distance = 0.0;
        for (std::size_t k = 0; group && k < seen.size(); ++k) {
            const double d = DistanceOnSphere(*group, places[k]);
            if (d <= within && (!nearest || d < distance)) nearest = k, distance = d;
        }
        if (nearest) taken[*nearest] = true;
        matching.RegionOfGroup.push_back(nearest ? std::optional(seen[*nearest]) : std::nullopt);
        matching.DistanceOfGroup.push_back(distance);
    }
    for (std::size_t k = 0; k < seen.size(); ++k)
        if (!taken[k]) matching.UnmatchedRegions.push_back(seen[k]);
    return matching;
}

}  // namespace tavro
