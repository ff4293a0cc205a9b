// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>

#include "astro/horizon.hpp"

namespace tavro {
namespace {

TEST(GreenwichSiderealTime, ReducesIntoOneDayOnEitherSideOf2000) {
    struct Case { int Year, Month, Day, Hour, Minute, Second; double Expected; };
    const Case cases[] = {
        {2000, 1, 1, 0, 0, 0, 6.664519645802879},
        {2000, 1, 1, 12, 0, 0, 18.697374553802877},  // the sidereal time of J2000.0
        {2000, 1, 1, 6, 30, 36, 13.192343433392878}, // minutes and seconds as fractions of an hour
        {2000, 1, 1, 23, 0, 0, 5.727491552802878},   // passes 24 h during the day
        {1990, 1, 1, 0, 0, 0, 6.692241216619976},    // negative T: raised by whole days
        {1, 1, 1, 0, 0, 0, 6.552157173930027},
        {9999, 12, 31, 0, 0, 0, 6.928610190487234},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(GreenwichSiderealTime(c.Year, c.Month, c.Day, c.Hour, c.Minute, c.Second), c.Expected, 1e-9)
            << c.Year << "-" << c.Month << "-" << c.Day << " " << c.Hour << ":" << c.Minute << ":" << c.Second;
}

struct HorizonCase {
    const char* Name;
    double Latitude, Longitude, RA, Dec, Gst;
    double Altitude, Azimuth, Tolerance;
};

// Hour angle H = Gst + Longitude/15 - RA.
const HorizonCase kHorizonCases[] = {
    {"west of the meridian", 51.5, 0, 7, 23.44, 10, 45.65726274911399, 248.15372133952235, 1e-9},
    {"east of the meridian", 51.5, 0, 13, 23.44, 10, 45.65726274911399, 111.84627866047764, 1e-9},
    {"southern site, afternoon", -33.9, 0, 5, -10, 10, 17.963481882562466, 269.8814550156513, 1e-9},
    {"below the horizon", 10, 0, 19, -20, 10, -45.54162875088513, 108.4313494456379, 1e-9},
    {"north pole: alt = dec, azi = 15H - 180", 90, 0, 8, 20, 10, 20, 210, 1e-9},
    {"north pole, negative azimuth raised", 90, 0, 18, 20, 10, 20, 60, 1e-9},
    {"south pole: alt = -dec, azi = 360 - 15H", -90, 0, 8, 20, 10, -20, 330, 1e-9},
    {"zenith: azimuth 0", 0, 0, 10, 0, 10, 90, 0, 0},
    {"meridian, due south", 50, 0, 10, 10, 10, 50, 180, 1e-6},
    {"meridian, due north counts as west", 50, 0, 10, 60, 10, 80, 360, 1e-6},
    {"longitude +15 is one hour of sidereal time", 51.5, 15, 8, 23.44, 10, 45.65726274911399, 248.15372133952235, 1e-9},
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

TEST(ParallacticAngle, SignFollowsTheSideOfTheMeridian) {
    struct Case { const char* Name; double Latitude, Dec, Altitude, Azimuth, Expected; };
    const Case cases[] = {
        {"azimuth 180 keeps the positive sign", 50, 10, 30, 180, 37.21277053291445},
        {"just east of south is negative", 50, 10, 30, 179.999, -37.21277053291445},
        {"west, afternoon", 51.5, 23.44, 45.65726274911399, 248.15372133952235, 39.03392101383993},
        {"east, morning", 51.5, 23.44, 45.65726274911399, 111.84627866047764, -39.03392101383993},
        {"southern site", -33.9, -10, 17.963481882562466, 269.8814550156513, 122.5614442415435},
        {"below the horizon", 10, -20, -45.54162875088513, 108.4313494456379, -96.146756941092},
        {"zenith", 20, 20, 90, 0, 0},
        {"altitude truncating to 90", 20, 20, 90.4, 0, 0},
        {"nadir", 20, -20, -90, 0, 0},
        {"Sun at the celestial pole", 20, 90, 20, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ParallacticAngle(c.Latitude, c.Dec, c.Altitude, c.Azimuth), c.Expected, 1e-9) << c.Name;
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
            EXPECT_NEAR(std::fabs(pa), latitude > dec ? 0 : 180, 1e-4) << "latitude " << latitude << " dec " << dec;
        }
    }
}

}  // namespace
}  // namespace tavro
