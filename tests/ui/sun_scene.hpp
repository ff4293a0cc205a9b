// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "observation/observation.hpp"
#include "observation/spot_reduction.hpp"
#include "tests/image/synthetic/synthetic_image.hpp"

namespace tavro::test_support {

// A picture of `width` x `height` pixels with the disk of `radius` pixels
// centred at (centreX, centreY), the Sun drawn as the observation's ephemeris
// has it (apparent size, B0, L0 and P), north up and unmirrored as a photo is;
// the caller adds noise, spots and the card.
inline synthetic::TScene SunSceneOf(const TObservation& obs, int width, int height, double centreX,
                                    double centreY, double radius) {
    synthetic::TScene scene;
    scene.width = width;
    scene.height = height;
    scene.centreX = centreX;
    scene.centreY = centreY;
    scene.radius = radius;
    scene.semiDiameter = ApparentDiameter(obs) / 2.0;
    scene.b0 = obs.SunB0;
    scene.l0 = obs.SunL0;
    scene.p = obs.SunP;
    return scene;
}

}  // namespace tavro::test_support
