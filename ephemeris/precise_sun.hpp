#pragma once

namespace tavro {

// A vector of three coordinates (positions in au, velocities in au/day).
struct TSpaceVector {
    double V[3];
};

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

// The precise Sun for a UT instant (UT1 taken equal to UTC): the full
// computation, IAU 2006/2000A precession-nutation and the Earth ephemeris at
// every light-time iteration. The daily records of the tables and data files
// come from it.
TPreciseSun PreciseSun(int year, int month, int day, int hour, int minute, double second);

// The precise Sun for many instants, a few times faster than PreciseSun and
// within 1e-8 degree of it (the last digits of RA, Dec, B0, L0 and P may
// differ). The costly series are evaluated at anchors shared by instants close
// in time: the Earth ephemeris at the nearest multiple of 20 minutes (TDB),
// carried to the instant by the Earth's velocity and the Sun's pull, with the
// light time applied through the Sun's velocity; the full nutation series at
// the nearest whole hour (TT), as a correction to the short IAU 2000B series
// evaluated at the instant; TDB - TT from the leading terms of its series.
// Each result depends only on its instant. One object per thread.
class TPreciseSunSeries {
public:
    TPreciseSun At(int year, int month, int day, int hour, int minute, double second);

private:
    double earthAnchor_ = -1;  // TDB of the Earth anchor (day part of the MJD); none yet
    TSpaceVector earthFromSun_{}, earthVelocityFromSun_{}, earthVelocity_{}, sunVelocity_{};
    double nutationAnchor_ = -1;  // TT of the nutation anchor; none yet
    double restOfNutation_[2]{};  // full minus short series at the anchor, radians
};

}  // namespace tavro
