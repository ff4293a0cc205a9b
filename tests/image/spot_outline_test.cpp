// SPDX-License-Identifier: GPL-3.0-or-later
// Areas of spots drawn as circular caps of known size on the sphere: the cap
// of angular radius a covers 1 - cos a of the hemisphere's 2 pi R^2, whatever
// its foreshortened shape on the picture.
#include "image/spot_outline.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "observation/spot_area.hpp"
#include "tests/image/synthetic/synthetic_image.hpp"

namespace tavro {
namespace {

// B0 = 0 and L0 = 0, so a spot on the equator lies its longitude away from
// the disk centre.
const synthetic::TSpot kSpots[] = {
    {0.0, 0.0, 1.4, 0.3},     {-15.0, 26.0, 2.0, 0.25}, {20.0, -40.0, 1.0, 0.3},
    {-10.0, -49.0, 1.4, 0.3}, {0.0, 60.0, 1.6, 0.3},
};

class SpotAreas : public testing::Test {
protected:
    static void SetUpTestSuite() {
        scene_ = new synthetic::TScene;
        scene_->centreX = 2050.5;
        scene_->centreY = 1480.2;
        scene_->radius = 1201.3;
        scene_->semiDiameter = 0.2705;
        scene_->p = 12.0;
        scene_->northAngle = 30.0;
        scene_->noise = 0.02;
        scene_->spots.assign(std::begin(kSpots), std::end(kSpots));
        image_ = new TPixelImage(synthetic::Draw(*scene_));
        const TLimbFit fit = FitLimb(*image_, TImageKind::BrightDisk);
        ASSERT_TRUE(fit.found) << fit.failure;
        limb_ = fit.circle;
    }
    static void TearDownTestSuite() {
        delete scene_;
        delete image_;
    }
    static TObservation Observation() {
        TObservation obs;
        obs.SunDiamMin = 32;
        obs.SunDiamSec = 27.6;
        obs.DiskDiameter = 150.0;
        return obs;
    }
    static TPixelPoint CentreOf(const synthetic::TSpot& spot) {
        TPixelPoint pixel;
        EXPECT_TRUE(synthetic::PixelOfSurfacePoint(*scene_, spot.latitude, spot.longitude, pixel));
        return pixel;
    }

    static synthetic::TScene* scene_;
    static TPixelImage* image_;
    static TLimbCircle limb_;
};

synthetic::TScene* SpotAreas::scene_ = nullptr;
TPixelImage* SpotAreas::image_ = nullptr;
TLimbCircle SpotAreas::limb_;

TEST_F(SpotAreas, OutlinesAndGrownRegionsMeasureTheDrawnArea) {
    double worstOutline = 0.0, worstRegion = 0.0, worstGrid = 0.0;
    for (const synthetic::TSpot& spot : kSpots) {
        const double truth = synthetic::SpotMillionths(spot);
        const double fromCentre = synthetic::AngleFromDiskCentre(*scene_, spot.latitude, spot.longitude);
        SCOPED_TRACE("spot " + std::to_string(fromCentre) + " degrees from the centre, " +
                     std::to_string(truth) + " millionths");
        const TSpotArea outlined =
            AreaOfOutline(synthetic::SpotOutline(*scene_, spot, 72), limb_, Observation());
        ASSERT_TRUE(outlined.valid) << outlined.failure;
        EXPECT_NEAR(outlined.millionths / truth, 1.0, 0.03);
        EXPECT_NEAR(outlined.gridMillionths / truth, 1.0, 0.03);
        worstOutline = std::max(worstOutline, std::fabs(outlined.millionths / truth - 1.0));
        worstGrid = std::max(worstGrid, std::fabs(outlined.gridMillionths / truth - 1.0));
        const TPixelPoint centre = CentreOf(spot);
        EXPECT_NEAR(outlined.centroid.x, centre.x, 1.0);
        EXPECT_NEAR(outlined.centroid.y, centre.y, 1.0);

        for (TConnectivity connectivity : {TConnectivity::Four, TConnectivity::Eight}) {
            const TSpotRegion region =
                GrowSpotRegion(*image_, limb_, Observation(), centre, 0.65, connectivity);
            ASSERT_TRUE(region.area.valid) << region.area.failure;
            EXPECT_NEAR(region.area.millionths / truth, 1.0, 0.03);
            worstRegion = std::max(worstRegion, std::fabs(region.area.millionths / truth - 1.0));
            double spanPixels = 0.0;
            for (const TPixelSpan& span : region.spans) spanPixels += span.x1 - span.x0;
            EXPECT_EQ(spanPixels, region.area.pixels);
        }
    }
    std::printf(
        "areas off by at most: outline %.2f%%, grown region %.2f%%, grid squares corrected at the centroid "
        "%.2f%%\n",
        100.0 * worstOutline, 100.0 * worstRegion, 100.0 * worstGrid);
}

TEST_F(SpotAreas, GridSquaresAreTheCardAreaOnTheWindowsGrid) {
    // A square of 100 x 100 pixels at the centre is (100 * 75 / R)^2 mm^2 on the
    // 150 mm card: that many 1 mm squares, and 1.032256 times fewer of 1/25 in.
    const std::vector<TPixelPoint> square = {{limb_.centreX - 50.0, limb_.centreY - 50.0},
                                             {limb_.centreX + 50.0, limb_.centreY - 50.0},
                                             {limb_.centreX + 50.0, limb_.centreY + 50.0},
                                             {limb_.centreX - 50.0, limb_.centreY + 50.0}};
    TObservation obs = Observation();
    const double millimetres = std::pow(100.0 * 75.0 / limb_.radius, 2);
    EXPECT_NEAR(AreaOfOutline(square, limb_, obs).gridSquares, millimetres, 1e-6 * millimetres);
    SelectGrid(obs, false);
    EXPECT_NEAR(AreaOfOutline(square, limb_, obs).gridSquares, millimetres / 1.032256, 1e-6 * millimetres);
    EXPECT_NEAR(AreaOfOutline(square, limb_, obs).pixels, 10000.0, 1e-6);
}

TEST_F(SpotAreas, MeasurementsThatCannotBeMadeSayWhy) {
    const TObservation obs = Observation();
    const TPixelPoint spot = CentreOf(kSpots[0]);
    const std::vector<TPixelPoint> offDisk = {{10.0, 10.0}, {60.0, 10.0}, {60.0, 60.0}};
    EXPECT_FALSE(AreaOfOutline({{spot.x, spot.y}, {spot.x + 5.0, spot.y}}, limb_, obs).valid);
    EXPECT_EQ(AreaOfOutline(offDisk, limb_, obs).failure, "The outline covers no part of the disk.");
    EXPECT_FALSE(AreaOfOutline(synthetic::SpotOutline(*scene_, kSpots[0], 12), {0.0, 0.0, 0.0}, obs).valid);

    struct TBadRegion {
        const char* name;
        TPixelPoint seed;
        double threshold;
        const char* failureStart;
    };
    const TBadRegion cases[] = {
        {"on the photosphere", {spot.x + 200.0, spot.y}, 0.65, "The clicked point is not darker"},
        {"outside the picture", {-3.0, spot.y}, 0.65, "The clicked point lies outside the picture"},
        {"on the sky", {5.0, 5.0}, 0.65, "The clicked point lies off the disk"},
        {"threshold above the disk", spot, 1.2, "The threshold must lie between"},
        {"threshold of no brightness", spot, 0.0, "The threshold must lie between"},
        {"threshold letting in the photosphere", spot, 0.99, "The region "},
    };
    for (const TBadRegion& c : cases) {
        const TSpotRegion region =
            GrowSpotRegion(*image_, limb_, obs, c.seed, c.threshold, TConnectivity::Eight);
        EXPECT_FALSE(region.area.valid) << c.name;
        EXPECT_EQ(region.area.failure.rfind(c.failureStart, 0), 0u) << c.name << ": " << region.area.failure;
    }
}

}  // namespace
}  // namespace tavro
