// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tavro {

// Greenwich mean sidereal time in hours for a UT instant.
double GreenwichSiderealTime(int year, int month, int day, int hour, int minute, int second);

// Altitude and azimuth (degrees, azimuth from north through east) of a body at
// right ascension `ra` (hours) and declination `dec` (degrees), for an observer
// at `latitude`, `longitude` (degrees, east positive) and sidereal time `gst` (hours).
void HorizonCoords(double latitude, double longitude, double ra, double dec, double gst,
                   double& altitude, double& azimuth);

// Parallactic angle in degrees, -180 to 180, negative east of the meridian.
double ParallacticAngle(double latitude, double declination, double altitude, double azimuth);

}  // namespace tavro
