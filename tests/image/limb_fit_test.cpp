// SPDX-License-Identifier: GPL-3.0-or-later
// The limb fit against pictures drawn with a known limb: the generator covers
// every pixel the limb crosses exactly, so the true centre and radius are
// those it was given.
#include "image/limb_fit.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "tests/image/synthetic/synthetic_image.hpp"

namespace tavro {
namespace {

using synthetic::TLimbTrouble;

struct TLimbCase {
    const char* name;
    int width, height;
    bool card;
    double centreX, centreY, radius;
    TLimbTrouble trouble;
    double troubleFrom;
    double tolerance;  // pixels, for the centre and the radius
};

const TLimbCase kLimbCases[] = {
    {"photo near the middle", 4000, 3000, false, 2000.37, 1500.81, 1200.23, TLimbTrouble::None, 0.0, 0.1},
    {"photo off-centre", 4000, 3000, false, 1437.6, 1712.2, 1187.4, TLimbTrouble::None, 0.0, 0.1},
    {"photo, a quarter of the limb hidden", 4000, 3000, false, 2210.5, 1388.9, 1203.7, TLimbTrouble::Hidden,
     200.0, 0.25},
    {"photo, a quarter of the limb with prominences", 4000, 3000, false, 1811.1, 1555.5, 1195.2,
     TLimbTrouble::Bumps, 20.0, 0.25},
    {"photo cut by the picture's edge", 4000, 3000, false, 1050.3, 1400.6, 1201.1, TLimbTrouble::None, 0.0,
     0.1},
    {"small photo", 320, 240, false, 161.3, 118.8, 100.4, TLimbTrouble::None, 0.0, 0.1},
    {"card near the middle", 4000, 3000, true, 1990.8, 1507.3, 1201.6, TLimbTrouble::None, 0.0, 0.1},
    {"card off-centre", 4000, 3000, true, 2420.2, 1610.6, 1180.9, TLimbTrouble::None, 0.0, 0.1},
    {"card, a quarter of the circle left out", 4000, 3000, true, 1903.3, 1470.4, 1210.1, TLimbTrouble::Hidden,
     100.0, 0.25},
    {"card, pencil strokes across a quarter of the circle", 4000, 3000, true, 2088.8, 1523.2, 1199.9,
     TLimbTrouble::Bumps, 250.0, 0.25},
};

class LimbFitOnDrawnPictures : public testing::TestWithParam<TLimbCase> {};

TEST_P(LimbFitOnDrawnPictures, FindsCentreAndRadius) {
    const TLimbCase& c = GetParam();
    synthetic::TScene scene;
    scene.width = c.width;
    scene.height = c.height;
    scene.card = c.card;
    scene.centreX = c.centreX;
    scene.centreY = c.centreY;
    scene.radius = c.radius;
    scene.trouble = c.trouble;
    scene.troubleFrom = c.troubleFrom;
    scene.noise = 0.02;
    scene.spots = {{12.0, 30.0, 2.0, 0.3}, {-20.0, 340.0, 1.2, 0.25}};
    const TPixelImage image = synthetic::Draw(scene);
    const TImageKind kind = c.card ? TImageKind::DrawnCircle : TImageKind::BrightDisk;

    EXPECT_EQ(GuessImageKind(image), kind);
    const TLimbFit fit = FitLimb(image, kind);
    ASSERT_TRUE(fit.found) << fit.failure;
    const double centreError = std::hypot(fit.circle.centreX - c.centreX, fit.circle.centreY - c.centreY);
    const double radiusError = fit.circle.radius - c.radius;
    std::printf(
        "%s: centre off by %.4f px, radius by %+.4f px, residual %.3f px, %d points kept, %d set aside\n",
        c.name, centreError, radiusError, fit.residual, fit.pointsUsed, fit.pointsRejected);
    EXPECT_LE(centreError, c.tolerance);
    EXPECT_LE(std::fabs(radiusError), c.tolerance);
    EXPECT_EQ(fit.kind, kind);
    if (c.trouble != TLimbTrouble::None) {
        EXPECT_GT(fit.pointsRejected, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LimbFitOnDrawnPictures, testing::ValuesIn(kLimbCases),
                         [](const testing::TestParamInfo<TLimbCase>& info) {
                             return "case" + std::to_string(info.index);
                         });

}  // namespace
}  // namespace tavro
