// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "observation/observation.hpp"
#include "observation/rotation_laws.hpp"
#include "regions/region_rotation.hpp"
#include "regions/srs_reader.hpp"

namespace tavro {

// A summary made ready to be shown at any instant: the regions with a location
// of their own (sections I and IA; the regions due to return are only expected)
// and each one's place at the summary's valid time, worked out once.
struct TRegionsAtValid {
    std::vector<TSrsRegion> Regions;
    std::vector<TRegionAtValid> Places;
    double ValidJulianDate = 0.0;
};

// The regions of `summary` at its valid time, from a copy of `obs` moved to it
// (MoveToInstant: the year table of the valid time's year).
TRegionsAtValid RegionsAtValidTime(const TSrsSummary& summary, const TObservation& obs);

// A region as a window draws it: its full number, whether it has spots (else a
// plage), and its place on the card in mm from the disk centre (x right, y up).
struct TRegionInView {
    int Number = 0;
    bool Spotted = true;
    double X = 0.0, Y = 0.0;
};

// The regions rotated with `law` to the instant of `atInstant` (which holds its
// ephemeris and the card's disk) that lie on the visible hemisphere; a region
// rotated behind the limb is left out.
std::vector<TRegionInView> RegionsInView(const TRegionsAtValid& regions, const TObservation& atInstant,
                                         TRotationLaw law);

}  // namespace tavro
