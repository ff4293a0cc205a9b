// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "observation/observation.hpp"
#include "observation/year_table_cache.hpp"

namespace tavro {

// Reduces a measurement: from obs's instant (ObsYear ... ObsSecond), observer,
// disk (DiskDiameter, Orientation, FlipSign, MirrorSign, grid) and spot
// (SpotX, SpotY, SpotSquares) to the ephemeris at the instant (SunRA ... SunPA),
// the spot's SpotRho, SpotLat, SpotLong and SpotCR, and its SpotArea. A spot off
// the disk gets the no-value markers and an area of 0.
//
// The ephemeris is interpolated from obs's own year table, rebuilt for ObsYear
// when it lacks the date (InterpolateEphemeris)...
void ReduceMeasurement(TObservation& obs);
// ... or taken from `tables`, for a run of measurements in any order of dates;
// obs's own year table is then neither read nor changed. Both give the same result.
void ReduceMeasurement(TObservation& obs, TYearTableCache& tables);

}  // namespace tavro
