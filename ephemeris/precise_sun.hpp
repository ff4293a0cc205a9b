// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tavro {

// The Sun as seen from the Earth's centre at one UT instant, from the ERFA
// Earth ephemeris with light time, annual aberration, precession and nutation.
struct TPreciseSun {
    double RA;            // apparent right ascension, hours, true equator and equinox of date
    double Dec;           // apparent declination, degrees
    double R;             // Earth-Sun distance, au
    double B0;            // heliographic latitude of the Earth's centre, degrees
    double L0;            // Carrington longitude of the disk centre, degrees, 0 to under 360
    double P;             // position angle of the Sun's north pole, degrees, positive east
    double DiameterArcsec;  // apparent diameter, arcseconds
    int CR;               // Carrington rotation number
};

// The precise Sun for a UT instant (UT1 taken equal to UTC).
TPreciseSun PreciseSun(int year, int month, int day, int hour, int minute, double second);

}  // namespace tavro
