// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/horizon.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace tavro {
namespace {

constexpr double Hours(double h, double m, double s) { return h + m / 60.0 + s / 3600.0; }
constexpr double SecondsOfTime = 1.0 / 3600.0;  // in hours

// Expected values:
// - Meeus, Astronomical Algorithms (2nd ed., 1998), examples 12.a and 12.b, mean
//   sidereal time at Greenwich printed to 0.0001 s;
// - J2000.0: 18h41m50.54841s, the constant of the IAU 1982 expression;
// - the others: the IAU 1982 expression in degrees (Meeus eq. 12.4,
//   280.46061837 + 360.98564736629 (JD - 2451545) + 0.000387933 T^2 - T^3/38710000)
//   with the Julian day from Meeus's chapter 7 (Julian calendar before
//   1582 October 15), worked out in python3 to 0.0001 s; the same computation
//   gives the two printed examples to the last digit.
// The program's series has its coefficients rounded and no T^3 term: it agrees
// to 0.001 s within a century of 2000, 0.02 s in the year 1, 3 s in 9999.
TEST(GreenwichSiderealTime, AgreesWithPublishedAndIndependentValues) {
    struct Case {
        const char* Source;
        int Year, Month, Day, Hour, Minute, Second;
        double Expected, ToleranceSeconds;
    };
    const Case cases[] = {
        {"Meeus example 12.a", 1987, 4, 10, 0, 0, 0, Hours(13, 10, 46.3668), 0.001},
        {"Meeus example 12.b", 1987, 4, 10, 19, 21, 0, Hours(8, 34, 57.0896), 0.001},
        {"J2000.0", 2000, 1, 1, 12, 0, 0, Hours(18, 41, 50.54841), 0.001},
        {"IAU 1982, 0h", 2000, 1, 1, 0, 0, 0, Hours(6, 39, 52.2707), 0.001},
        {"IAU 1982, minutes and seconds", 2000, 1, 1, 6, 30, 36, Hours(13, 11, 32.4364), 0.001},
        {"IAU 1982, passes 24 h during the day", 2000, 1, 1, 23, 0, 0, Hours(5, 43, 38.9696), 0.001},
        {"IAU 1982, negative T", 1990, 1, 1, 0, 0, 0, Hours(6, 41, 32.0681), 0.001},
        {"IAU 1982, Julian calendar", 1, 1, 1, 0, 0, 0, Hours(6, 33, 7.7497), 0.05},
        {"IAU 1982, far future", 9999, 12, 31, 0, 0, 0, Hours(6, 55, 40.0910), 5},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(GreenwichSiderealTime(c.Year, c.Month, c.Day, c.Hour, c.Minute, c.Second), c.Expected,
                    c.ToleranceSeconds * SecondsOfTime)
            << c.Source;
}

// Meeus, Astronomical Algorithms, example 13.b: Venus from the US Naval
// Observatory, Washington (38d55'17" N, 77d03'56" W) on 1987 April 10 at
// 19:21 UT, RA 23h09m16.641s, Dec -6d43'11.61". The example prints the hour
// angle H = 64.352133 deg (it carries more digits than the printed apparent
// sidereal time, so the sidereal time here is taken back from H), and
// A = 68.0337 deg west of south, h = 15.1249 deg, both to 0.0001 deg.
constexpr double kVenusLatitude = 38 + 55 / 60.0 + 17 / 3600.0;
constexpr double kVenusLongitude = -(77 + 3 / 60.0 + 56 / 3600.0);
constexpr double kVenusRA = Hours(23, 9, 16.641);
constexpr double kVenusDec = -(6 + 43 / 60.0 + 11.61 / 3600.0);
constexpr double kVenusHourAngle = 64.352133;
constexpr double kVenusGst = kVenusRA + (kVenusHourAngle - kVenusLongitude) / 15.0 - 24.0;
constexpr double kVenusAltitude = 15.1249;
constexpr double kVenusAzimuth = 180 + 68.0337;  // from the north through the east
constexpr double kPrinted = 0.5e-4;              // half the last printed digit

struct HorizonCase {
    const char* Name;
    double Latitude, Longitude, RA, Dec, Gst;
    double Altitude, Azimuth, Tolerance;
};

// Hour angle H = Gst + Longitude/15 - RA. Besides the example, the expected
// values follow from the geometry: mirroring the example in the meridian
// (-H) keeps h and gives 360 - A; mirroring it in the equator (-latitude,
// -Dec) keeps h and swaps north and south, 540 - A.
const HorizonCase kHorizonCases[] = {
    {"Meeus 13.b, Venus west of the meridian", kVenusLatitude, kVenusLongitude, kVenusRA, kVenusDec,
     kVenusGst, kVenusAltitude, kVenusAzimuth, kPrinted},
    {"the same mirrored east of the meridian", kVenusLatitude, kVenusLongitude, kVenusRA, kVenusDec,
     kVenusGst - 2 * kVenusHourAngle / 15.0, kVenusAltitude, 360 - kVenusAzimuth, kPrinted},
    {"the same mirrored to the southern hemisphere", -kVenusLatitude, kVenusLongitude, kVenusRA, -kVenusDec,
     kVenusGst, kVenusAltitude, 540 - kVenusAzimuth, kPrinted},
    {"equator, equator star 3 h west: alt 45, due west", 0, 45, 0, 0, 0, 45, 270, 1e-9},
    {"equator, equator star 3 h east: alt 45, due east", 0, -45, 0, 0, 0, 45, 90, 1e-9},
    {"southern lower culmination below the horizon, due south", -50, 0, 10, -10, 22, -30, 180, 1e-6},
    {"north pole: alt = dec, azi = 15H - 180", 90, 0, 8, 20, 10, 20, 210, 1e-9},
    {"north pole, negative azimuth raised", 90, 0, 18, 20, 10, 20, 60, 1e-9},
    {"south pole: alt = -dec, azi = 360 - 15H", -90, 0, 8, 20, 10, -20, 330, 1e-9},
    {"zenith: azimuth 0", 0, 0, 10, 0, 10, 90, 0, 0},
    {"meridian, due south", 50, 0, 10, 10, 10, 50, 180, 1e-6},
    {"meridian, due north counts as west", 50, 0, 10, 60, 10, 80, 360, 1e-6},
};

TEST(HorizonCoords, AltitudeAndAzimuth) {
    for (const HorizonCase& c : kHorizonCases) {
        double altitude = -1000;
        double azimuth = -1000;
        HorizonCoords(c.Latitude, c.Longitude, c.RA, c.Dec, c.Gst, altitude, azimuth);
        EXPECT_NEAR(altitude, c.Altitude, c.Tolerance) << c.Name;
        EXPECT_NEAR(azimuth, c.Azimuth, c.Tolerance) << c.Name;
    }
}

// The Venus example's parallactic angle, which Meeus does not print: his
// eq. 14.1, tan q = sin H / (tan(lat) cos(Dec) - sin(Dec) cos H), with the
// example's latitude, Dec and H, in python3: 46.59540 deg. Its mirror images
// follow as for the azimuth: -q east of the meridian, 180 - q in the south.
constexpr double kVenusParallactic = 46.59540;

TEST(ParallacticAngle, AgreesWithTheHourAngleFormulaAndItsMirrorImages) {
    struct Case {
        const char* Name;
        double Latitude, Dec, Altitude, Azimuth, Expected, Tolerance;
    };
    const Case cases[] = {
        {"Meeus 13.b, west: positive", kVenusLatitude, kVenusDec, kVenusAltitude, kVenusAzimuth,
         kVenusParallactic, 1e-4},
        {"mirrored east: negative", kVenusLatitude, kVenusDec, kVenusAltitude, 360 - kVenusAzimuth,
         -kVenusParallactic, 1e-4},
        {"mirrored south", -kVenusLatitude, -kVenusDec, kVenusAltitude, 540 - kVenusAzimuth,
         180 - kVenusParallactic, 1e-4},
        // On the equator the celestial equator runs through the zenith east to west.
        {"equator, equator star in the west", 0, 0, 45, 270, 90, 1e-9},
        {"equator, equator star in the east", 0, 0, 45, 90, -90, 1e-9},
        // Due south below the south celestial pole: the zenith lies opposite the north.
        {"lower culmination, azimuth 180 counts as west", -50, -10, -30, 180, 180, 1e-6},
        {"zenith", 20, 20, 90, 0, 0, 0},
        {"altitude truncating to 90", 20, 20, 90.4, 0, 0, 0},
        {"nadir", 20, -20, -90, 0, 0, 0},
        {"Sun at the celestial pole", 20, 90, 20, 0, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ParallacticAngle(c.Latitude, c.Dec, c.Altitude, c.Azimuth), c.Expected, c.Tolerance)
            << c.Name;
}

TEST(ParallacticAngle, IsZeroNotNaNOnTheMeridian) {
    // On the meridian the quotient is 1 in theory and may round to just above it.
    for (double latitude = -60; latitude <= 60; latitude += 0.7) {
        for (double dec = -23.4; dec <= 23.4; dec += 1.3) {
            if (std::fabs(latitude - dec) < 1) continue;  // near the zenith
            double altitude = 0;
            double azimuth = 0;
            HorizonCoords(latitude, 0, 10, dec, 10, altitude, azimuth);
            const double pa = ParallacticAngle(latitude, dec, altitude, azimuth);
            ASSERT_FALSE(std::isnan(pa)) << "latitude " << latitude << " dec " << dec;
            // 0 facing the equator; 180 with the Sun between the zenith and the pole
            EXPECT_NEAR(std::fabs(pa), latitude > dec ? 0 : 180, 1e-4)
                << "latitude " << latitude << " dec " << dec;
        }
    }
}

}  // namespace
}  // namespace tavro
