// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "observation/observation.hpp"

namespace tavro {

// Interpolates the year table's daily records linearly to the observation
// instant (ObsYear ... ObsSecond) into SunRA ... SunCR, handling the wraps of
// RA at 24 h, of L0 at 360 degrees (with the rotation number) and of the
// diameter's seconds at 60, then computes SunAlt, SunAzi and SunPA for the
// observer. On 31 December the following day comes from the next year's table,
// which is built for the moment and replaced by the observation year's again.
//
// When the table lacks the observation date, or the date's record is its last
// but not 31 December, the table is rebuilt for ObsYear from its sources first.
// A day without a following record is taken as it stands, as at 0:00:00 UT.
// If even the rebuilt table lacks the date, the outputs keep their values.
void InterpolateEphemeris(TObservation& obs);

// Moves `obs` to `instant` and interpolates, building the year table first
// when the instant's year is not the table's: a run of many instants builds
// each year's table once. obs.TableSource says which source the table came from.
void MoveToInstant(TObservation& obs, const TInstant& instant);

// The part of InterpolateEphemeris after the two records are found: `today`
// holds the observation date, `next` the day after it (or `today` again when
// there is none), from whatever keeps the tables.
void InterpolateBetweenDays(TObservation& obs, const TDayEphemeris& today, const TDayEphemeris& next);

}  // namespace tavro
