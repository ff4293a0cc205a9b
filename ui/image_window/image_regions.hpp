// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>

#include "image/image_orientation.hpp"
#include "image/limb_fit.hpp"
#include "observation/observation.hpp"
#include "regions/regions_in_view.hpp"

class QPainter;

namespace tavro {

// Paints the regions in view over the picture, each placed from its card
// position through the fitted limb and the picture's orientation (`obs` holds
// the card's disk): a region with spots as a dot, a plage as a ring, with its
// number, at a fixed size on the screen. The painter maps image pixels to the
// screen at `scale` screen pixels per image pixel.
void PaintRegionsOnPicture(QPainter& painter, std::span<const TRegionInView> regions, const TObservation& obs,
                           const TLimbCircle& limb, const TImageOrientation& orientation, double scale);

}  // namespace tavro
