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

// Apparent diameter at 1 au, arcseconds (semidiameter 961.18"): the value of
// the program's own computation of a day (0.5339889 degree, astro/solar.cpp),
// so that every source of a year table gives the same diameter at a given
// distance. It is 3.1" above the photospheric 1919.26" that follows from
// Auwers' semidiameter 959.63" (1891), adopted by the IAU and the Astronomical
// Almanac.
constexpr double kDiameterAtOneAu = 1922.36;

// Start of Carrington rotation n is near kFirstRotationStart + n * kMeanSynodicPeriod (JD).
constexpr double kFirstRotationStart = 2398140.2270;
constexpr double kMeanSynodicPeriod = 27.2752316;

constexpr int kLightTimeIterations = 3;

using TVector = TSpaceVector;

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

// The Sun's place from the Earth at one instant, before the frame of date:
// the geometric vector Earth -> Sun (au, ICRS axes) with the Sun taken where
// its light left it, the Earth's barycentric velocity (au/day) and the light
// time (days).
struct TSunGeometry {
    TVector ToSun;
    TVector EarthVelocity;
    double LightTimeDays;
};

// The apparent place and rotation elements from the geometry, the
// precession-nutation matrix of date (with frame bias) and the instant:
// `mjdZero` + `ut2` in UT, `mjdZero` + `tdb2` in TDB.
TPreciseSun SunFrom(TSunGeometry geometry, double (&precessionNutation)[3][3], double mjdZero,
                    double ut2, double tdb2) {
    const double distance = eraPm(geometry.ToSun.V);
    TVector geometric = Scaled(geometry.ToSun, 1 / distance);

    // Annual aberration: the apparent direction in ICRS axes.
    TVector velocity = Scaled(geometry.EarthVelocity, ERFA_AULT / ERFA_DAYSEC);
    const double speed = eraPm(velocity.V);
    TVector apparent;
    eraAb(geometric.V, velocity.V, distance, std::sqrt(1 - speed * speed), apparent.V);

    // To the true equator and equinox of date.
    TVector ofDate = Rotated(precessionNutation, apparent);
    double ra = 0;
    double dec = 0;
    eraC2s(ofDate.V, &ra, &dec);

    TVector pole;
    eraS2c(kPoleRA * ERFA_DD2R, kPoleDec * ERFA_DD2R, pole.V);
    TVector poleOfDate = Rotated(precessionNutation, pole);

    const double emissionDays = mjdZero + tdb2 - geometry.LightTimeDays - ERFA_DJ00;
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

// A UT instant as a modified Julian date (`Zero` + `Ut`) and TT (`Zero` + `Tt`).
struct TInstant {
    double Zero = 0;
    double Ut = 0;
    double Tt = 0;
    double DayFraction = 0;
};

TInstant InstantOf(int year, int month, int day, int hour, int minute, double second) {
    TInstant instant;
    double mjdDay = 0;
    eraCal2jd(year, month, day, &instant.Zero, &mjdDay);
    instant.DayFraction = (hour + minute / 60.0 + second / 3600.0) / 24.0;
    instant.Ut = mjdDay + instant.DayFraction;
    instant.Tt = instant.Ut + TerrestrialMinusUniversalSeconds(year, month, day, instant.DayFraction) / ERFA_DAYSEC;
    return instant;
}

// TDB - TT at the geocentre, seconds: the leading terms of the
// Fairhead-Bretagnon series (within 10 microseconds of the whole series from
// 1600 to 2200), `t` in TT Julian centuries from J2000.0.
double ShortTdbMinusTtSeconds(double t) {
    return 0.001657 * std::sin(628.3076 * t + 6.2401) + 0.000022 * std::sin(575.3385 * t + 4.2970) +
           0.000014 * std::sin(1256.6152 * t + 6.1969) + 0.000005 * std::sin(606.9777 * t + 4.0212) +
           0.000005 * std::sin(52.9691 * t + 0.4444) + 0.000002 * std::sin(21.3299 * t + 5.5431) +
           0.000010 * t * std::sin(628.3076 * t + 4.2490);
}

// Gaussian gravitational constant squared: the Sun's GM in au^3/day^2.
constexpr double kSunGravity = 0.01720209895 * 0.01720209895;

// Anchor spacing (days): the Earth ephemeris is evaluated at the nearest
// multiple of 20 minutes and carried to the instant under the Sun's gravity;
// the difference between the full and the short nutation series is taken at
// the nearest whole hour.
constexpr double kEarthAnchorDays = 1.0 / 72;
constexpr double kNutationAnchorDays = 1.0 / 24;

double NearestAnchor(double mjd, double spacing) { return std::nearbyint(mjd / spacing) * spacing; }

}  // namespace

TPreciseSun PreciseSun(int year, int month, int day, int hour, int minute, double second) {
    const TInstant instant = InstantOf(year, month, day, hour, minute, second);
    const double mjdZero = instant.Zero;
    const double tdb2 = instant.Tt + eraDtdb(mjdZero, instant.Tt, instant.DayFraction, 0, 0, 0) / ERFA_DAYSEC;

    // Geometric vector Earth -> Sun, the Sun taken at the time its light left.
    const TBodies now = BodiesAt(mjdZero, tdb2);
    TSunGeometry geometry{Minus(now.Sun, now.Earth), now.EarthVelocity, 0};
    double lastEmission = 0;
    for (int i = 0; i < kLightTimeIterations; ++i) {
        geometry.LightTimeDays = eraPm(geometry.ToSun.V) * ERFA_AULT / ERFA_DAYSEC;
        // Once the light time has settled to the last bit of the instant, the
        // Sun at the emission time is the one already found (the ephemeris
        // call is costly).
        const double emission = tdb2 - geometry.LightTimeDays;
        if (i > 0 && emission == lastEmission) continue;
        lastEmission = emission;
        geometry.ToSun = Minus(BodiesAt(mjdZero, emission).Sun, now.Earth);
    }

    double precessionNutation[3][3];
    eraPnm06a(mjdZero, instant.Tt, precessionNutation);
    return SunFrom(geometry, precessionNutation, mjdZero, instant.Ut, tdb2);
}

TPreciseSun TPreciseSunSeries::At(int year, int month, int day, int hour, int minute, double second) {
    const TInstant instant = InstantOf(year, month, day, hour, minute, second);
    const double mjdZero = instant.Zero;
    const double tdb2 =
        instant.Tt + ShortTdbMinusTtSeconds((mjdZero + instant.Tt - ERFA_DJ00) / ERFA_DJC) / ERFA_DAYSEC;

    // The Earth relative to the Sun, carried from the anchor by its velocity
    // and the Sun's pull; the Sun's barycentric velocity stays as it was.
    const double anchor = NearestAnchor(tdb2, kEarthAnchorDays);
    if (anchor != earthAnchor_) {
        double heliocentric[2][3];
        double barycentric[2][3];
        eraEpv00(mjdZero, anchor, heliocentric, barycentric);
        for (int i = 0; i < 3; ++i) {
            earthFromSun_.V[i] = heliocentric[0][i];
            earthVelocityFromSun_.V[i] = heliocentric[1][i];
            earthVelocity_.V[i] = barycentric[1][i];
            sunVelocity_.V[i] = barycentric[1][i] - heliocentric[1][i];
        }
        earthAnchor_ = anchor;
    }
    const double dt = tdb2 - earthAnchor_;
    const double r = eraPm(earthFromSun_.V);
    const TVector pull = Scaled(earthFromSun_, -kSunGravity / (r * r * r));
    TSunGeometry geometry{};
    TVector earthFromSun;
    for (int i = 0; i < 3; ++i) {
        earthFromSun.V[i] = earthFromSun_.V[i] + earthVelocityFromSun_.V[i] * dt + 0.5 * pull.V[i] * dt * dt;
        geometry.EarthVelocity.V[i] = earthVelocity_.V[i] + pull.V[i] * dt;
    }
    // Light time: the Sun's barycentric motion over it is nearly uniform
    // (13 m/s, changing over years), so the Sun then is its place now less
    // its velocity times the light time.
    geometry.ToSun = Scaled(earthFromSun, -1);
    for (int i = 0; i < kLightTimeIterations; ++i) {
        geometry.LightTimeDays = eraPm(geometry.ToSun.V) * ERFA_AULT / ERFA_DAYSEC;
        geometry.ToSun = Minus(Scaled(earthFromSun, -1), Scaled(sunVelocity_, geometry.LightTimeDays));
    }

    // Nutation: the short series at the instant, plus the rest of the full
    // series taken at the anchor (it changes by under a microarcsecond a
    // minute).
    const double nutationAnchor = NearestAnchor(instant.Tt, kNutationAnchorDays);
    if (nutationAnchor != nutationAnchor_) {
        double fullPsi = 0, fullEps = 0, shortPsi = 0, shortEps = 0;
        eraNut06a(mjdZero, nutationAnchor, &fullPsi, &fullEps);
        eraNut00b(mjdZero, nutationAnchor, &shortPsi, &shortEps);
        restOfNutation_[0] = fullPsi - shortPsi;
        restOfNutation_[1] = fullEps - shortEps;
        nutationAnchor_ = nutationAnchor;
    }
    double deltaPsi = 0, deltaEps = 0;
    eraNut00b(mjdZero, instant.Tt, &deltaPsi, &deltaEps);
    double gamma = 0, phi = 0, psi = 0, eps = 0;
    eraPfw06(mjdZero, instant.Tt, &gamma, &phi, &psi, &eps);
    double precessionNutation[3][3];
    eraFw2m(gamma, phi, psi + deltaPsi + restOfNutation_[0], eps + deltaEps + restOfNutation_[1],
            precessionNutation);
    return SunFrom(geometry, precessionNutation, mjdZero, instant.Ut, tdb2);
}

}  // namespace tavro
