// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "astro/sun_constants.hpp"
#include "observation/observation.hpp"

namespace tavro {

// Which rotation tracks the user has switched on (CarringtonOn and
// DifferentialOn between commands, shown by the check marks of the Rotation
// menu), kept by a command that suspends them to turn them on again.
struct TTrackingChecks {
    bool Carrington = false;
    bool Differential = false;
};

// Where a marker goes on the picture, in mm from the disk centre (x right, y up,
// the frame of SpotX and SpotY), and whether it was placed on the far side of
// the Sun or on the limb.
struct TMarkerPlacement {
    double X = 0.0;
    double Y = 0.0;
    bool FarSide = false;
};

// Rotation rates in degrees a day, as seen from the stars (sidereal) and from
// Earth (synodic), of a point drifting `drift` degrees a day against the
// Carrington frame.
double SiderealRate(double drift);
double SynodicRate(double drift);

// Drift of a spot at `latitude` degrees against the Carrington frame, degrees
// of longitude per day (positive: toward larger Carrington longitudes).
double DifferentialDrift(double latitude);

// Places the surface point of `latitude` and Carrington `longitude` on the
// picture for the current ephemeris, orientation, flip, mirror and disk size.
// A hidden point goes where it would be seen through a transparent Sun; one
// just inside or behind the limb goes on the limb.
TMarkerPlacement PlaceMarker(const TObservation& obs, double latitude, double longitude);

// Follows a date or time change from `previous` to obs.Instant(). With no track
// on, the spot is reduced again from SpotX, SpotY. Carrington tracking keeps the
// spot at the longitude captured at its first run; differential tracking moves
// SpotLong by the drift of its latitude under obs.RotationLaw over the elapsed
// time. Both update
// SpotCR and their marker. Nothing moves while the spot is off the disk.
void UpdateRotationTracking(TObservation& obs, const TInstant& previous);

// The bracket around commands that re-enter the spot (its x and y, the disk
// diameter, flip and mirror): suspending turns the checked tracks off (and
// forgets the Carrington reference, so the next recalculation captures the
// re-entered spot); resuming turns the checked tracks on again.
void SuspendTracking(TObservation& obs, const TTrackingChecks& checked);
void ResumeTracking(TObservation& obs, const TTrackingChecks& checked);

}  // namespace tavro
