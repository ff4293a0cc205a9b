// SPDX-License-Identifier: GPL-3.0-or-later
#include "ephemeris/precise_sun.hpp"

#include <erfa.h>
#include <erfam.h>

#include <cmath>

#include "ephemeris/delta_t.hpp"

namespace tavro {

namespace {

// Rotation model of the Sun (IAU working group on cartographic coordinates):
// north pole in ICRS at J2000.0 and the prime meridian's angle from the node
// of the solar equator on the ICRS equator, W = W0 + rate * d, d in TDB days
// from J2000.0 at the instant the light left the Sun.
constexpr double kPoleRA = 286.13;
constexpr double kPoleDec = 63.87;
constexpr double kPrimeMeridianAtJ2000 = 84.176;
constexpr double kPrimeMeridianRate = 14.1844;

// Apparent diameter at 1 au, arcseconds (semidiameter 961.18").
constexpr double kDiameterAtOneAu = 1922.36;

// Start of Carrington rotation n is near kFirstRotationStart + n * kMeanSynodicPeriod (JD).
constexpr double kFirstRotationStart = 2398140.2270;
constexpr double kMeanSynodicPeriod = 27.2752316;

constexpr int kLightTimeIterations = 3;

struct TVector {
    double V[3];
};

TVector Minus(const TVector& a, const TVector& b) {
    return {{a.V[0] - b.V[0], a.V[1] - b.V[1], a.V[2] - b.V[2]}};
}

TVector Scaled(const TVector& a, double factor) {
    return {{a.V[0] * factor, a.V[1] * factor, a.V[2] * factor}};
}

TVector Rotated(double (&matrix)[3][3], TVector a) {
    TVector result;
    eraRxp(matrix, a.V, result.V);
    return result;
}

// Barycentric positions (au) of the Earth and the Sun and the Earth's velocity
// (au/day) at a TDB instant.
struct TBodies {
    TVector Earth, EarthVelocity, Sun;
};

TBodies BodiesAt(double tdb1, double tdb2) {
    double heliocentric[2][3];
    double barycentric[2][3];
    eraEpv00(tdb1, tdb2, heliocentric, barycentric);
    TBodies bodies;
    for (int i = 0; i < 3; ++i) {
        bodies.Earth.V[i] = barycentric[0][i];
        bodies.EarthVelocity.V[i] = barycentric[1][i];
        bodies.Sun.V[i] = barycentric[0][i] - heliocentric[0][i];
    }
    return bodies;
}

// Longitude of a direction (unit vector, ICRS) in the Sun's rotating frame at
// prime-meridian angle `w` degrees, degrees 0 to under 360.
double CarringtonLongitude(TVector direction, double w) {
    double frame[3][3];
    eraIr(frame);
    eraRz(ERFA_DD2R * (kPoleRA + 90), frame);
    eraRx(ERFA_DD2R * (90 - kPoleDec), frame);
    eraRz(ERFA_DD2R * w, frame);
    double body[3];
    eraRxp(frame, direction.V, body);
    return eraAnp(std::atan2(body[1], body[0])) * ERFA_DR2D;
}

// The Carrington rotation in progress when the disk centre has longitude `l0`
// (degrees) at Julian date `julianDate`: the rotation whose start (l0 passing
// through 0) was passed last.
int CarringtonRotation(double julianDate, double l0) {
    const double meanCount = (julianDate - kFirstRotationStart) / kMeanSynodicPeriod;
    // The fraction of the rotation elapsed is (360 - l0)/360; the mean count
    // is within a few hundredths of a rotation of the true one.
    return static_cast<int>(std::lround(meanCount - (360 - l0) / 360));
}

}  // namespace

TPreciseSun PreciseSun(int year, int month, int day, int hour, int minute, double second) {
    double mjdZero = 0;
    double mjdDay = 0;
    eraCal2jd(year, month, day, &mjdZero, &mjdDay);
    const double dayFraction = (hour + minute / 60.0 + second / 3600.0) / 24.0;
    const double ut2 = mjdDay + dayFraction;
    const double tt2 =
        ut2 + TerrestrialMinusUniversalSeconds(year, month, day, dayFraction) / ERFA_DAYSEC;
    const double tdb2 = tt2 + eraDtdb(mjdZero, tt2, dayFraction, 0, 0, 0) / ERFA_DAYSEC;

    // Geometric vector Earth -> Sun, the Sun taken at the time its light left.
    const TBodies now = BodiesAt(mjdZero, tdb2);
    double lightTimeDays = 0;
    TVector toSun = Minus(now.Sun, now.Earth);
    double lastEmission = 0;
    for (int i = 0; i < kLightTimeIterations; ++i) {
        lightTimeDays = eraPm(toSun.V) * ERFA_AULT / ERFA_DAYSEC;
        // Once the light time has settled to the last bit of the instant, the
        // Sun at the emission time is the one already found (the ephemeris
        // call is costly).
        const double emission = tdb2 - lightTimeDays;
        if (i > 0 && emission == lastEmission) continue;
        lastEmission = emission;
        toSun = Minus(BodiesAt(mjdZero, emission).Sun, now.Earth);
    }
    const double distance = eraPm(toSun.V);
    TVector geometric = Scaled(toSun, 1 / distance);

    // Annual aberration: the apparent direction in ICRS axes.
    TVector velocity = Scaled(now.EarthVelocity, ERFA_AULT / ERFA_DAYSEC);
    const double speed = eraPm(velocity.V);
    TVector apparent;
    eraAb(geometric.V, velocity.V, distance, std::sqrt(1 - speed * speed), apparent.V);

    // To the true equator and equinox of date.
    double precessionNutation[3][3];
    eraPnm06a(mjdZero, tt2, precessionNutation);
    TVector ofDate = Rotated(precessionNutation, apparent);
    double ra = 0;
    double dec = 0;
    eraC2s(ofDate.V, &ra, &dec);

    TVector pole;
    eraS2c(kPoleRA * ERFA_DD2R, kPoleDec * ERFA_DD2R, pole.V);
    TVector poleOfDate = Rotated(precessionNutation, pole);

    const double emissionDays = mjdZero + tdb2 - lightTimeDays - ERFA_DJ00;
    const double w = kPrimeMeridianAtJ2000 + kPrimeMeridianRate * emissionDays;

    TPreciseSun sun{};
    sun.RA = eraAnp(ra) * ERFA_DR2D / 15;
    sun.Dec = dec * ERFA_DR2D;
    sun.R = distance;
    sun.B0 = -std::asin(eraPdp(geometric.V, pole.V)) * ERFA_DR2D;
    // The Earth seen from the Sun in the direction opposite to the apparent Sun:
    // this carries the annual-aberration correction into L0.
    sun.L0 = CarringtonLongitude(Scaled(apparent, -1), w);
    sun.P = eraPap(ofDate.V, poleOfDate.V) * ERFA_DR2D;
    sun.DiameterArcsec = kDiameterAtOneAu / distance;
    sun.CR = CarringtonRotation(mjdZero + ut2, sun.L0);
    return sun;
}

}  // namespace tavro
