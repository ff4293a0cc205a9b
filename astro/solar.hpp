// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "astro/day_ephemeris.hpp"

namespace tavro {

// The mean synodic rotation that numbers the computed days: rotation 1690 began
// at Julian date 2444235.34, and each lasts 27.2753 days.
inline constexpr double kRotation1690StartJD = 2444235.34;
inline constexpr double kCarringtonPeriod = 27.2753;
inline constexpr int kRotation1690 = 1690;

// Geometric ecliptic longitude of the Sun in degrees, 0 to 360, from a Keplerian
// orbit with fixed elements (epoch 1990 January 0.0).
double SunLongitude(int year, int month, int day, int hour, int minute, double second);

// Right ascension (hours) and declination (degrees) of the Sun from its
// ecliptic longitude `lambda` (degrees) at the given UT instant.
void SunRADec(int year, int month, int day, int hour, int minute, double second,
              double lambda, double& ra, double& dec);

// The program's own record for 0h UT of a date: Year, Month, Day, RA, Dec, B0,
// L0, P, DiamMin, DiamSec and CR (before the year table's rotation-number pass).
TDayEphemeris ComputeDayEphemeris(int year, int month, int day);

}  // namespace tavro
