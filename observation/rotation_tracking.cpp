// SPDX-License-Identifier: GPL-3.0-or-later
#include "observation/rotation_tracking.hpp"

#include <cmath>

#include "astro/angles.hpp"
#include "astro/instant.hpp"
#include "astro/projection.hpp"
#include "observation/rotation_laws.hpp"
#include "observation/spot_reduction.hpp"

namespace tavro {

namespace {

// Daily motion of the Carrington frame as seen from Earth, degrees a day.
constexpr double kCarringtonRate = 360.0 / kCarringtonSynodicPeriod;

}  // namespace

double DifferentialDrift(double latitude) {
    const double sinLat = std::sin(Radians(latitude));
    const double siderealRate = 14.37 - 2.6 * sinLat * sinLat;
    return siderealRate * kCarringtonSiderealPeriod * (1.0 / kCarringtonSynodicPeriod) - kCarringtonRate;
}

double SiderealRate(double drift) { return 360.0 / kCarringtonSiderealPeriod + drift; }

double SynodicRate(double drift) { return kCarringtonRate + drift; }

TMarkerPlacement PlaceMarker(const TObservation& obs, double latitude, double longitude) {
    const double diameter = ApparentDiameter(obs);
    const double b0 = obs.SunB0;
    const double nearSide = obs.SunL0 - longitude;
    const double seenThrough = -(obs.SunL0 + 180.0 - longitude);

    // The first trial that sees the point gives its place. A point that no trial
    // sees lies exactly on the limb great circle; it keeps r = 1, theta = 0.
    std::optional<TDiskPoint> place = ProjectPoint(latitude, nearSide, diameter, b0);
    const bool farSide = !place;
    if (!place) place = ProjectPoint(latitude, seenThrough, diameter, -b0);
    if (!place) place = ProjectPointToLimb(latitude, nearSide, b0);
    if (!place) place = ProjectPointToLimb(latitude, seenThrough, -b0);
    const TDiskPoint at = place.value_or(TDiskPoint{90.0, 1.0, 0.0});

    const double direction = Radians(at.Theta + AxisAngle(obs));
    const double radius = at.R * (obs.DiskDiameter / 2.0);
    return {obs.MirrorSign * radius * std::sin(direction), obs.FlipSign * radius * std::cos(direction),
            farSide};
}

void UpdateRotationTracking(TObservation& obs, const TInstant& previous) {
    if (!obs.CarringtonOn && !obs.DifferentialOn) ReduceSpotPosition(obs);
    if (!obs.CarringtonOn) obs.CarrRefSet = false;
    const bool spotOnDisk = obs.SpotRho != kNoValue;

    if (obs.CarringtonOn && spotOnDisk) {
        if (!obs.CarrRefSet) {
            obs.CarrRefLong = obs.SpotLong;
            obs.CarrRefSet = true;
        }
        const TMarkerPlacement marker = PlaceMarker(obs, obs.SpotLat, obs.CarrRefLong);
        obs.CarrMarkerX = marker.X;
        obs.CarrMarkerY = marker.Y;
        obs.CarrFarSide = marker.FarSide;
        obs.SpotCR = SpotRotationNumber(obs.SunL0, obs.SpotLong, obs.SunCR);
    }

    if (obs.DifferentialOn && spotOnDisk) {
        const double days = JulianDateUT(obs.Instant()) - JulianDateUT(previous);
        obs.SpotLong = WrappedDegrees(obs.SpotLong + days * LawDrift(obs.RotationLaw, obs.SpotLat));
        const TMarkerPlacement marker = PlaceMarker(obs, obs.SpotLat, obs.SpotLong);
        obs.DiffMarkerX = marker.X;
        obs.DiffMarkerY = marker.Y;
        obs.DiffFarSide = marker.FarSide;
        obs.SpotCR = SpotRotationNumber(obs.SunL0, obs.SpotLong, obs.SunCR);
    }
}

void SuspendTracking(TObservation& obs, const TTrackingChecks& checked) {
    if (checked.Carrington) {
        obs.CarringtonOn = false;
        obs.CarrRefSet = false;
    }
    if (checked.Differential) obs.DifferentialOn = false;
}

void ResumeTracking(TObservation& obs, const TTrackingChecks& checked) {
    if (checked.Carrington) obs.CarringtonOn = true;
    if (checked.Differential) obs.DifferentialOn = true;
}

}  // namespace tavro
