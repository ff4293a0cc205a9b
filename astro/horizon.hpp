// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tavro {

// Greenwich mean sidereal time in hours for a UT instant: the IAU 1982
// expression for 0h UT with its coefficients rounded and no T^3 term
// (6.697374558 h + 2400.051336 h T + 0.000025862 h T^2, T in Julian centuries
// from J2000.0) plus 1.002737909 times the UT of the day. It agrees with the
// full expression to 0.001 s within a century of 2000, 0.02 s in the year 1
// and 3 s in 9999 (tests/astro/horizon_test.cpp, against Meeus' examples).
double GreenwichSiderealTime(int year, int month, int day, int hour, int minute, int second);

// Altitude and azimuth (degrees, azimuth from north through east) of a body at
// right ascension `ra` (hours) and declination `dec` (degrees), for an observer
// at `latitude`, `longitude` (degrees, east positive) and sidereal time `gst` (hours):
// the standard spherical-triangle relations (Meeus, Astronomical Algorithms,
// ch. 13), geometric, without refraction; exact but for rounding.
void HorizonCoords(double latitude, double longitude, double ra, double dec, double gst, double& altitude,
                   double& azimuth);

// Parallactic angle in degrees, -180 to 180, negative east of the meridian,
// from the spherical triangle pole-zenith-body (Meeus, Astronomical
// Algorithms, ch. 14, in terms of altitude and azimuth); exact but for rounding.
double ParallacticAngle(double latitude, double declination, double altitude, double azimuth);

}  // namespace tavro
