// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <vector>

#include "count/day_count.hpp"
#include "count/spot_grouping.hpp"
#include "image/spot_finder.hpp"

namespace tavro {

// Spots found on a photo grouped by the day's-count rule and counted, as a
// proposal for the observer to confirm:
//  - `groups`: the groups of ProposeGroups, each spot placed at its latitude
//    and longitude with its area to the whole millionth, its `Spots` indexes
//    into the spots given;
//  - `spotsOfEach`: what each spot given counts for (SpotsOfFeature: its
//    umbrae, a pore one);
//  - `count`: g, s (the umbrae) and their split by hemisphere.
struct TFoundSpotGroups {
    std::vector<TSpotGroup> groups;
    std::vector<int> spotsOfEach;
    TDayCount count;
};

TFoundSpotGroups GroupFoundSpots(std::span<const TFoundSpot> spots, const TJoinRule& rule = {});

}  // namespace tavro
