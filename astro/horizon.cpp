// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/horizon.hpp"

#include <algorithm>
#include <cmath>

#include "astro/angles.hpp"
#include "astro/calendar.hpp"

namespace tavro {

double GreenwichSiderealTime(int year, int month, int day, int hour, int minute, int second) {
    const double jd0 = JulianDate(year, month, day, 0, 0, 0);
    const double t = (jd0 - J2000JulianDate()) / 36525.0;
    double s0 = 6.697374558 + 2400.051336 * t + 0.000025862 * t * t;
    // Repeated steps rather than fmod: exactly 24 stays as it is.
    while (s0 > 24.0) s0 -= 24.0;
    while (s0 < 0) s0 += 24.0;
    double gst = s0 + 1.002737909 * (hour + minute / 60.0 + second / 3600.0);
    if (gst > 24.0) gst -= 24.0;
    if (gst < 0) gst += 24.0;
    return gst;
}

namespace {

// Brings an hour value that is at most one turn out of range back into 0 to 24.
double WrapHoursOnce(double hours) {
    if (hours > 24.0) hours -= 24.0;
    if (hours < 0) hours += 24.0;
    return hours;
}

}  // namespace

void HorizonCoords(double latitude, double longitude, double ra, double dec, double gst, double& altitude,
                   double& azimuth) {
    const double lst = WrapHoursOnce(longitude / 15.0 + gst);
    const double hourAngle = WrapHoursOnce(lst - ra);
    const double h = Radians(15.0 * hourAngle);
    const double phi = Radians(latitude);
    const double delta = Radians(dec);
    const bool northPole = latitude == 90.0;
    const bool southPole = latitude == -90.0;

    if (northPole) {
        altitude = dec;
    } else if (southPole) {
        altitude = -dec;
    } else {
        const double s = std::sin(delta) * std::sin(phi) + std::cos(delta) * std::cos(phi) * std::cos(h);
        if (s > 1.0) altitude = 90.0;
        else if (s < -1.0) altitude = -90.0;
        else altitude = Degrees(std::asin(s));
    }

    if (!northPole && !southPole && altitude != 90.0) {
        const double alt = Radians(altitude);
        const double c = (std::sin(delta) - std::sin(alt) * std::sin(phi)) / (std::cos(alt) * std::cos(phi));
        // On the meridian (sin H = 0) the Sun counts as west of it.
        const bool west = std::sin(h) >= 0;
        if (c > 1.0) azimuth = west ? 360.0 : 0.0;
        else if (c < -1.0) azimuth = 180.0;
        else azimuth = west ? 360.0 - Degrees(std::acos(c)) : Degrees(std::acos(c));
        return;
    }
    if (northPole) azimuth = 15.0 * hourAngle - 180.0;
    else if (southPole) azimuth = 360.0 - 15.0 * hourAngle;
    else azimuth = 0.0;  // the Sun in the zenith
    if (azimuth < 0) azimuth += 360.0;
}

double ParallacticAngle(double latitude, double declination, double altitude, double azimuth) {
    // In the zenith or nadir, or with the Sun at a celestial pole, the angle is undefined.
    if (std::fabs(std::trunc(altitude)) == 90.0) return 0.0;
    if (std::fabs(std::trunc(declination)) == 90.0) return 0.0;
    const double phi = Radians(latitude);
    const double h = Radians(altitude);
    const double delta = Radians(declination);
    // Rounding can push the quotient just past +-1 for consistent inputs.
    const double quotient = std::clamp(
        (std::sin(phi) - std::sin(h) * std::sin(delta)) / (std::cos(h) * std::cos(delta)), -1.0, 1.0);
    double q = Degrees(std::acos(quotient));
    if (azimuth < 180.0) q = -q;
    return q;
}

}  // namespace tavro
