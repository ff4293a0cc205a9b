// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "count/day_count.hpp"

namespace tavro {

// How close two spots must lie to belong to one group: within Longitude
// degrees of Carrington longitude (measured the short way round, across 0/360)
// and within Latitude degrees of latitude. The defaults are the observing
// sections' rule of thumb, 10 and 5 degrees.
struct TJoinRule {
    double Longitude = 10.0;
    double Latitude = 5.0;
};

// One spot of an observation: its heliographic place in degrees and its area
// in millionths of the hemisphere.
struct TGroupingSpot {
    double Latitude = 0.0;
    double Longitude = 0.0;  // Carrington, 0 to 360
    long long Area = 0;
};

// A proposed group: its label (1, 2, ...), hemisphere, centroid (the mean
// latitude and the mean direction of the longitudes), the shortest arc of
// longitude that holds all its spots, their total area and which spots of the
// input it holds (indexes, in input order).
struct TSpotGroup {
    int Label = 0;
    char Hemisphere = 'N';  // 'N' or 'S'
    double Latitude = 0.0;
    double Longitude = 0.0;
    double ExtentLongitude = 0.0;
    long long Area = 0;
    std::vector<std::size_t> Spots;
};

// Whether two spots lie within the rule's distances of each other.
bool SpotsJoin(const TGroupingSpot& first, const TGroupingSpot& second, const TJoinRule& rule);

// The group made of `members` (indexes of `spots`, at least one) with its
// centroid, hemisphere, extent and area as below; its label is left 0.
TSpotGroup GroupOfSpots(std::span<const TGroupingSpot> spots, std::vector<std::size_t> members);

// The groups of one observation's spots: a spot joins a group when it lies
// within the rule's distances of any spot already in it, so a chain of close
// spots is one group. A lone spot is a group. A group's hemisphere is that of
// its centroid latitude (the equator itself counts as north). Labels run from
// 1, northern groups first, each hemisphere's groups by increasing centroid
// longitude.
std::vector<TSpotGroup> ProposeGroups(std::span<const TGroupingSpot> spots, const TJoinRule& rule = {});

// The count of proposed groups, each spot a spot.
TDayCount CountProposedGroups(std::span<const TSpotGroup> groups);

// The count of proposed groups whose input spots stand for several spots each
// (a feature on a photo with its umbrae): `spotsOfEach[i]` for input spot i.
TDayCount CountProposedGroups(std::span<const TSpotGroup> groups, std::span<const int> spotsOfEach);

// The difference of two longitudes the short way round, 0 to 180 degrees.
double LongitudeSeparation(double first, double second);

}  // namespace tavro
