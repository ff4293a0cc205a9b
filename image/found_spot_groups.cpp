// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/found_spot_groups.hpp"

#include <cmath>

namespace tavro {

TFoundSpotGroups GroupFoundSpots(std::span<const TFoundSpot> spots, const TJoinRule& rule) {
    TFoundSpotGroups result;
    std::vector<TGroupingSpot> places;
    places.reserve(spots.size());
    result.spotsOfEach.reserve(spots.size());
    for (const TFoundSpot& spot : spots) {
        places.push_back({spot.position.spotLat, spot.position.spotLong, std::llround(spot.area.millionths)});
        result.spotsOfEach.push_back(SpotsOfFeature(spot));
    }
    result.groups = ProposeGroups(places, rule);
    result.count = CountProposedGroups(result.groups, result.spotsOfEach);
    return result;
}

}  // namespace tavro
