// SPDX-License-Identifier: GPL-3.0-or-later
// Spots clicked on drawn pictures come out at the heliographic positions they
// were drawn at, whichever way the picture's orientation is stated and
// whichever way the window's card is turned. The truth is the generator's:
// a sphere seen from a finite distance, turned by B0, L0 and P.
#include "image/image_measure.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "tests/image/synthetic/synthetic_image.hpp"

namespace tavro {
namespace {

struct TSpotTruth {
    double latitude;
    double fromMeridian;  // degrees west of the central meridian
};

// Up to 60 degrees from the disk centre in every scene below.
const TSpotTruth kSpots[] = {{0.0, 0.0},    {15.0, 35.0},  {-25.0, -40.0}, {30.0, 42.0},
                             {-10.0, 52.0}, {38.0, -25.0}, {-20.0, -53.0}, {5.0, 56.0}};

struct TSceneCase {
    const char* name;
    bool card;
    double centreX, centreY, radius;
    double b0, l0, p;
    double northAngle;
    bool mirrored;
};

const TSceneCase kScenes[] = {
    {"photo, north up", false, 1890.3, 1544.7, 1199.2, 5.2, 123.4, -18.7, 0.0, false},
    {"photo, turned", false, 2106.6, 1433.1, 1204.4, -6.8, 10.0, 24.3, 212.5, false},
    {"card, mirrored and turned", true, 1955.5, 1512.5, 1196.3, 3.1, 300.5, -9.4, 345.0, true},
};

constexpr double kSemiDiameter = 0.2705;  // degrees: 32' 27.6" across
constexpr double kParallacticAngle = 37.0;
constexpr int kRotation = 2290;
// The window's projection finds a point's distance from the centre to a
// thousandth of the disk radius (its finest search step), which is what it
// needs on its 240-pixel disk: 1.2 pixels on a picture with a radius of 1,200.
constexpr double kProjectionStep = 0.001;

synthetic::TScene SceneOf(const TSceneCase& c) {
    synthetic::TScene scene;
    scene.card = c.card;
    scene.centreX = c.centreX;
    scene.centreY = c.centreY;
    scene.radius = c.radius;
    scene.semiDiameter = kSemiDiameter;
    scene.b0 = c.b0;
    scene.l0 = c.l0;
    scene.p = c.p;
    scene.northAngle = c.northAngle;
    scene.mirrored = c.mirrored;
    scene.noise = 0.02;
    for (const TSpotTruth& spot : kSpots)
        scene.spots.push_back({spot.latitude, c.l0 + spot.fromMeridian, 0.8, 0.3});
    return scene;
}

TObservation ObservationOf(const TSceneCase& c) {
    TObservation obs;
    obs.SunB0 = c.b0;
    obs.SunL0 = c.l0;
    obs.SunP = c.p;
    obs.SunDiamMin = 32;
    obs.SunDiamSec = 27.6;
    obs.SunCR = kRotation;
    obs.SunPA = kParallacticAngle;
    obs.DiskDiameter = 150.0;
    return obs;
}

// The rotation in which a spot crosses the central meridian: the meridian's
// longitude falls through the rotation from 360 to 0, so a spot east of it
// (not yet crossed) counts to the next rotation when the meridian must pass
// 0 first, and one west of it (crossed) to the previous when it passed 360.
int ExpectedRotation(double l0, double fromMeridian) {
    if (fromMeridian <= 0.0) return l0 + fromMeridian >= 0.0 ? kRotation : kRotation + 1;
    return l0 + fromMeridian <= 360.0 ? kRotation : kRotation - 1;
}

double AngleDifference(double a, double b) {
    double d = std::fmod(a - b, 360.0);
    if (d > 180.0) d -= 360.0;
    if (d < -180.0) d += 360.0;
    return d;
}

// The ways the user may state how a scene lies, each from what the picture shows.
std::map<std::string, TImageOrientation> StatedOrientations(const TSceneCase& c,
                                                            const synthetic::TScene& scene) {
    std::map<std::string, TImageOrientation> stated;
    auto along = [&](double positionAngle, double from, double to) {
        const double angle = synthetic::PictureAngle(scene, positionAngle);
        return std::make_pair(synthetic::PointFromCentre(scene, angle, from),
                              synthetic::PointFromCentre(scene, angle, to));
    };
    if (c.northAngle == 0.0) stated["north up"] = OrientationNorthUp(c.mirrored);
    // A feature drifting west (position angle 270), clicked twice 300 px apart.
    const auto [earlier, later] = along(270.0, -100.0, 200.0);
    stated["drift"] = *OrientationFromDrift(earlier, later, c.mirrored);
    // A north-south line drawn toward celestial north, along the rotation axis,
    // and toward the alt-azimuth card's up.
    const auto [south, north] = along(0.0, -700.0, 650.0);
    stated["north-south line"] =
        *OrientationFromNorthSouthLine(south, north, c.mirrored, TDiskOrientation::Equatorial);
    const auto [axisSouth, axisNorth] = along(c.p, -500.0, 900.0);
    stated["rotation axis line"] =
        *OrientationFromNorthSouthLine(axisSouth, axisNorth, c.mirrored, TDiskOrientation::RotationAxis);
    const auto [lower, upper] = along(kParallacticAngle, -800.0, 300.0);
    stated["alt-azimuth line"] =
        *OrientationFromNorthSouthLine(lower, upper, c.mirrored, TDiskOrientation::AltAzimuth);
    // FITS axes without named coordinates: north CROTA2 clockwise from up with
    // the first row at the bottom, as the sky is seen; a reader that keeps the
    // first row on top mirrors that.
    if (c.mirrored)
        stated["FITS rotation, first row on top"] =
            OrientationFromFitsRotation({180.0 - c.northAngle, 1.0, 1.0, TFitsSky::Unnamed}, true);
    else
        stated["FITS rotation"] =
            OrientationFromFitsRotation({c.northAngle, 1.0, 1.0, TFitsSky::Unnamed}, false);
    // Right ascension and declination (as astropy's WCS places them): with the
    // usual CDELT1 < 0, east to the left, north stands CROTA2 degrees
    // counterclockwise from up; with CDELT1 > 0 the picture is a mirror image
    // and north stands CROTA2 degrees clockwise from up.
    stated["FITS right ascension and declination"] =
        c.mirrored ? OrientationFromFitsRotation({c.northAngle, 1.0, 1.0, TFitsSky::Celestial}, false)
                   : OrientationFromFitsRotation({-c.northAngle, -1.0, 1.0, TFitsSky::Celestial}, false);
    // A helioprojective header gives the rotation axis instead of north.
    stated["FITS rotation of the solar axis"] = OrientationFromFitsRotation(
        {c.mirrored ? 180.0 - c.northAngle - c.p : c.northAngle - c.p, 1.0, 1.0, TFitsSky::Helioprojective},
        c.mirrored);
    return stated;
}

struct TCardLayout {
    TDiskOrientation orientation;
    int flip, mirror;
};

const TCardLayout kCardLayouts[] = {{TDiskOrientation::Equatorial, 1, 1},
                                    {TDiskOrientation::RotationAxis, -1, 1},
                                    {TDiskOrientation::AltAzimuth, 1, -1},
                                    {TDiskOrientation::Equatorial, -1, -1}};

TEST(MeasureOnDrawnPictures, SpotsComeOutWhereTheyWereDrawn) {
    double worstLatitude = 0.0, worstLongitude = 0.0, farthest = 0.0, worstMarker = 0.0;
    for (const TSceneCase& c : kScenes) {
        SCOPED_TRACE(c.name);
        const synthetic::TScene scene = SceneOf(c);
        const TLimbFit fit =
            FitLimb(synthetic::Draw(scene), c.card ? TImageKind::DrawnCircle : TImageKind::BrightDisk);
        ASSERT_TRUE(fit.found) << fit.failure;
        for (const auto& [statement, orientation] : StatedOrientations(c, scene))
            for (const TCardLayout& layout : kCardLayouts)
                for (const TSpotTruth& spot : kSpots) {
                    SCOPED_TRACE(statement + ", card orientation " +
                                 std::to_string(static_cast<int>(layout.orientation)) + ", flip " +
                                 std::to_string(layout.flip) + ", mirror " + std::to_string(layout.mirror) +
                                 ", spot at " + std::to_string(spot.latitude) + " / " +
                                 std::to_string(spot.fromMeridian));
                    TObservation obs = ObservationOf(c);
                    obs.Orientation = layout.orientation;
                    obs.FlipSign = layout.flip;
                    obs.MirrorSign = layout.mirror;
                    const double longitude = c.l0 + spot.fromMeridian;
                    TPixelPoint pixel;
                    ASSERT_TRUE(synthetic::PixelOfSurfacePoint(scene, spot.latitude, longitude, pixel));
                    const double fromCentre = synthetic::AngleFromDiskCentre(scene, spot.latitude, longitude);
                    ASSERT_LE(fromCentre, 60.0);
                    farthest = std::max(farthest, fromCentre);

                    // The window's marker for the spot lands on it, within the step of
                    // the window's projection.
                    bool farSide = true;
                    const TPixelPoint marker = PixelOfHeliographicPoint(fit.circle, orientation, obs,
                                                                        spot.latitude, longitude, farSide);
                    EXPECT_FALSE(farSide);
                    worstMarker = std::max(worstMarker, std::hypot(marker.x - pixel.x, marker.y - pixel.y));
                    EXPECT_LE(std::hypot(marker.x - pixel.x, marker.y - pixel.y), kProjectionStep * c.radius);

                    const TImageSpot measured = MeasureSpotAtPixel(obs, fit.circle, orientation, pixel);
                    ASSERT_TRUE(measured.onDisk);
                    const double latitudeError = measured.spotLat - spot.latitude;
                    const double longitudeError = AngleDifference(measured.spotLong, longitude);
                    worstLatitude = std::max(worstLatitude, std::fabs(latitudeError));
                    worstLongitude = std::max(worstLongitude, std::fabs(longitudeError));
                    EXPECT_LE(std::fabs(latitudeError), 0.1);
                    EXPECT_LE(std::fabs(longitudeError), 0.1);
                    EXPECT_NEAR(measured.spotRho, fromCentre, 0.1);
                    EXPECT_EQ(measured.spotCR, ExpectedRotation(c.l0, spot.fromMeridian));
                    EXPECT_NEAR(measured.radiusFraction, measured.distance / 75.0, 1e-12);
                }
    }
    std::printf(
        "spots up to %.1f degrees from the disk centre: latitude off by at most %.4f, longitude by %.4f "
        "degrees;"
        " their markers over the picture by %.3f px\n",
        farthest, worstLatitude, worstLongitude, worstMarker);
}

TEST(MeasureOnDrawnPictures, TheSheetGridLaidOverThePictureCrossesWhereTheSunDoes) {
    // Each visible crossing of the sheet's latitude and longitude lines lands on
    // the picture where the generator puts that surface point (a longitude
    // difference counts east of the central meridian), within the step of the
    // window's projection, up to 80 degrees from the disk centre.
    double worst = 0.0;
    for (const TSceneCase& c : {kScenes[1], kScenes[2]}) {
        synthetic::TScene scene = SceneOf(c);
        const TLimbCircle limb{c.centreX, c.centreY, c.radius};
        for (const auto& [statement, orientation] : StatedOrientations(c, scene))
            for (const TCardLayout& layout : kCardLayouts) {
                SCOPED_TRACE(std::string(c.name) + ", " + statement);
                TObservation obs = ObservationOf(c);
                obs.Orientation = layout.orientation;
                obs.FlipSign = layout.flip;
                obs.MirrorSign = layout.mirror;
                const TSheetDrawing sheet = SheetDrawing(obs, TSheetGridOptions{});
                ASSERT_GT(sheet.Crossings.size(), 20u);
                for (const TSheetCrossing& crossing : sheet.Crossings) {
                    TPixelPoint truth;
                    const double longitude = c.l0 - crossing.LongitudeDifference;
                    if (!synthetic::PixelOfSurfacePoint(scene, crossing.Latitude, longitude, truth) ||
                        synthetic::AngleFromDiskCentre(scene, crossing.Latitude, longitude) > 80.0)
                        continue;
                    const TPixelPoint laid = PixelOfSheetPoint(limb, orientation, obs, crossing.At);
                    worst = std::max(worst, std::hypot(laid.x - truth.x, laid.y - truth.y));
                    EXPECT_LE(std::hypot(laid.x - truth.x, laid.y - truth.y), kProjectionStep * c.radius)
                        << crossing.Latitude << " / " << crossing.LongitudeDifference;
                }
            }
    }
    std::printf("sheet grid crossings over the picture off by at most %.3f px\n", worst);
}

TEST(MeasureOnPictures, CardAndPictureMapBothWays) {
    const TLimbCircle limb{1000.5, 800.25, 700.0};
    const TImageOrientation orientations[] = {OrientationNorthUp(false),
                                              {123.0, TDiskOrientation::RotationAxis, true},
                                              {-40.0, TDiskOrientation::AltAzimuth, false}};
    for (const TImageOrientation& orientation : orientations)
        for (const TCardLayout& layout : kCardLayouts) {
            TObservation obs = ObservationOf(kScenes[0]);
            obs.Orientation = layout.orientation;
            obs.FlipSign = layout.flip;
            obs.MirrorSign = layout.mirror;
            for (const TPixelPoint pixel :
                 {TPixelPoint{1000.5, 800.25}, TPixelPoint{1300.0, 400.0}, TPixelPoint{20.0, 1700.0}}) {
                const TPixelPoint back = PixelOfCardPosition(
                    limb, orientation, obs, CardPositionOfPixel(limb, orientation, obs, pixel));
                EXPECT_NEAR(back.x, pixel.x, 1e-9);
                EXPECT_NEAR(back.y, pixel.y, 1e-9);
            }
            // The limb lies at half the disk diameter on the card.
            const TCardPosition rim =
                CardPositionOfPixel(limb, orientation, obs, {limb.centreX + limb.radius, limb.centreY});
            EXPECT_NEAR(std::hypot(rim.x, rim.y), 75.0, 1e-9);
        }
}

TEST(MeasureOnPictures, PointsOffTheDiskOrWithoutALimbHaveNoPosition) {
    const TObservation obs = ObservationOf(kScenes[0]);
    const TLimbCircle limb{1000.0, 800.0, 700.0};
    const TImageSpot beyond =
        MeasureSpotAtPixel(obs, limb, OrientationNorthUp(false), {1000.0, 800.0 - 701.0});
    EXPECT_FALSE(beyond.onDisk);
    EXPECT_EQ(beyond.spotLat, kNoValue);
    EXPECT_EQ(beyond.spotLong, kNoValue);
    EXPECT_EQ(beyond.spotCR, kNoRotation);
    EXPECT_GT(beyond.radiusFraction, 1.0);
    for (const double radius : {0.0, -5.0, std::nan("")}) {
        const TImageSpot none =
            MeasureSpotAtPixel(obs, {1000.0, 800.0, radius}, OrientationNorthUp(false), {1000.0, 800.0});
        EXPECT_FALSE(none.onDisk);
        EXPECT_EQ(none.spotRho, kNoValue);
    }
}

TEST(ImageOrientation, TwoClicksTooCloseGiveNoDirection) {
    EXPECT_FALSE(OrientationFromDrift({10.0, 10.0}, {10.5, 10.5}, false));
    EXPECT_FALSE(
        OrientationFromNorthSouthLine({10.0, 10.0}, {10.0, 10.0}, true, TDiskOrientation::Equatorial));
    EXPECT_FALSE(OrientationFromDrift({std::nan(""), 10.0}, {100.0, 10.0}, false));
}

}  // namespace
}  // namespace tavro
