// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tavro {

// A vector of three coordinates (positions in au, velocities in au/day).
struct TSpaceVector {
    double V[3];
};

// The Sun as seen from the Earth's centre at one UT instant, from the ERFA
// Earth ephemeris with light time, annual aberration, precession and nutation.
struct TPreciseSun {
    double RA;              // apparent right ascension, hours, true equator and equinox of date
    double Dec;             // apparent declination, degrees
    double R;               // Earth-Sun distance, au
    double B0;              // heliographic latitude of the Earth's centre, degrees
    double L0;              // Carrington longitude of the disk centre, degrees, 0 to under 360
    double P;               // position angle of the Sun's north pole, degrees, positive east
    double DiameterArcsec;  // apparent diameter, arcseconds
    int CR;                 // Carrington rotation number
};

// The precise Sun for a UT instant (UT1 taken equal to UTC): the full
// computation, IAU 2006/2000A precession-nutation and the Earth ephemeris at
// every light-time iteration. The daily records of the tables and data files
// come from it.
TPreciseSun PreciseSun(int year, int month, int day, int hour, int minute, double second);

// The precise Sun for a UT instant from 1900 to 2100, many times faster than
// PreciseSun and within 1e-7 degree of it (the last digits of RA, Dec, B0, L0
// and P may differ): the Earth's heliocentric position and velocity, the Sun's
// barycentric velocity and the nutation come from a built-in table of
// Chebyshev series fitted to the full model (`sun_series_table.hpp`); the
// light time is applied through the Sun's velocity; precession is exact and
// TDB - TT comes from the leading terms of its series. Outside the table it
// gives PreciseSun.
TPreciseSun TabulatedPreciseSun(int year, int month, int day, int hour, int minute, double second);

}  // namespace tavro
