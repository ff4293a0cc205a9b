// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/solar.hpp"

#include <cmath>

#include "astro/angles.hpp"
#include "astro/calendar.hpp"

namespace tavro {

namespace {

// Orbit of the Earth (seen as the Sun's apparent orbit), epoch 1990 January 0.0.
constexpr double kEccentricity = 0.016713;
constexpr double kLongitudeAtEpoch = 279.403303;    // degrees
constexpr double kLongitudeOfPerigee = 282.768422;  // degrees
constexpr double kMeanMotion = 0.9856473563866011;  // degrees per day: 360/365.242191
constexpr double kKeplerTolerance = 1e-6;

// Solar rotation elements.
constexpr double kSolarInclination = 0.1265363707695889;   // 7.25 degrees, radians
constexpr double kFixedObliquity = 0.4091400832525107;     // 23.442 degrees, radians
constexpr double kSiderealRotationDays = 25.38;
constexpr double kRotationZeroJD = 2398220.0;
constexpr double kDiameterAtOneUnit = 0.5339889;           // degrees

// Solves Kepler's equation E - e sin E = M by Newton's method (radians).
double EccentricAnomaly(double meanAnomaly) {
    double e = meanAnomaly;
    double delta = e - kEccentricity * std::sin(e) - meanAnomaly;
    while (std::fabs(delta) > kKeplerTolerance) {
        e = e - delta / (1.0 - kEccentricity * std::cos(e));
        delta = e - kEccentricity * std::sin(e) - meanAnomaly;
    }
    return e;
}

// Julian centuries of the instant from the given epoch.
double CenturiesFrom(double epochJD, double jd) { return (jd - epochJD) / 36525.0; }

}  // namespace

double SunLongitude(int year, int month, int day, int hour, int minute, double second) {
    const double d = JulianDate(year, month, day, hour, minute, second) - JulianDate(1990, 1, 0, 0, 0, 0);
    double n = d * kMeanMotion;
    n = n - 360.0 * std::floor(n / 360.0);
    double m = n + kLongitudeAtEpoch - kLongitudeOfPerigee;
    if (m < 0) m += 360.0;
    const double e = EccentricAnomaly(Radians(m));
    const double trueAnomaly =
        std::atan(std::sqrt((1.0 + kEccentricity) / (1.0 - kEccentricity)) * std::tan(e * 0.5)) *
        114.59155902616465;
    double lambda = trueAnomaly + kLongitudeOfPerigee;
    if (lambda > 360.0) lambda -= 360.0;
    if (lambda < 0) lambda += 360.0;
    return lambda;
}

void SunRADec(int year, int month, int day, int hour, int minute, double second, double lambda,
              double& ra, double& dec) {
    const double t = CenturiesFrom(JulianDate(2000, 1, 1, 12, 0, 0),
                                   JulianDate(year, month, day, hour, minute, second));
    const double epsilon = Radians(23.441893 - (46.815 * t + 0.0006 * t * t - 0.00181 * t * t * t) / 3600.0);
    const double lambdaRad = Radians(lambda);
    ra = Degrees(std::atan2(std::cos(epsilon) * std::sin(lambdaRad), std::cos(lambdaRad))) / 15.0;
    if (ra < 0) ra += 24.0;
    dec = Degrees(std::asin(std::sin(epsilon) * std::sin(lambdaRad)));
}

TDayEphemeris ComputeDayEphemeris(int year, int month, int day) {
    TDayEphemeris record{};
    record.Year = year;
    record.Month = month;
    record.Day = day;

    const double jd = JulianDate(year, month, day, 0, 0, 0);
    const double t = CenturiesFrom(2415020.0, jd);
    const double lambda = SunLongitude(year, month, day, 0, 0, 0);
    double ra = 0;
    double dec = 0;
    SunRADec(year, month, day, 0, 0, 0, lambda, ra, dec);
    record.RA = ra;
    record.Dec = dec;

    // Ascending node of the solar equator on the ecliptic.
    const double node = 84.0 * t / 60.0 + 74.0 + 0.36666666666666664;
    const double nodeMinusLambda = Radians(node - lambda);
    const double eta = Degrees(std::atan2(std::cos(kSolarInclination) * std::sin(nodeMinusLambda),
                                          -std::cos(nodeMinusLambda)));

    double rotation = (jd - kRotationZeroJD) * 360.0 / kSiderealRotationDays;
    rotation = rotation - 360.0 * std::floor(rotation / 360.0);
    double l0 = (360.0 - rotation) + eta;
    if (l0 > 360.0) l0 -= 360.0;
    if (l0 < 0) l0 += 360.0;
    record.L0 = l0;

    record.B0 = Degrees(std::asin(std::sin(kSolarInclination) * std::sin(Radians(lambda - node))));

    const double lambdaRad = Radians(lambda);
    const double x = Degrees(std::atan(std::tan(kFixedObliquity) * -std::cos(lambdaRad)));
    const double y = Degrees(std::atan(std::tan(kSolarInclination) * -std::cos(nodeMinusLambda)));
    record.P = x + y;

    double trueAnomaly = lambda - kLongitudeOfPerigee;
    if (trueAnomaly < 0) trueAnomaly += 360.0;
    const double diameter = (kEccentricity * std::cos(Radians(trueAnomaly)) + 1.0) * kDiameterAtOneUnit /
                            (1.0 - kEccentricity * kEccentricity);
    const double diameterMinutes = diameter * 60.0;
    record.DiamMin = static_cast<int>(std::floor(diameterMinutes));
    record.DiamSec = (diameterMinutes - record.DiamMin) * 60.0;

    record.CR = static_cast<int>(std::floor((jd - kRotation1690StartJD) / kCarringtonPeriod)) + kRotation1690;
    return record;
}

}  // namespace tavro
