// SPDX-License-Identifier: GPL-3.0-or-later
#include "observation/measurement_reduction.hpp"

#include "observation/interpolation.hpp"
#include "observation/spot_area.hpp"
#include "observation/spot_reduction.hpp"

namespace tavro {

namespace {

// The spot on the ephemeris now in obs: its position first, as its area
// corrects for the foreshortening at that position.
void ReduceSpot(TObservation& obs) {
    ReduceSpotPosition(obs);
    UpdateSpotArea(obs);
}

}  // namespace

void ReduceMeasurement(TObservation& obs) {
    InterpolateEphemeris(obs);
    ReduceSpot(obs);
}

void ReduceMeasurement(TObservation& obs, TYearTableCache& tables) {
    tables.Interpolate(obs);
    ReduceSpot(obs);
}

}  // namespace tavro
