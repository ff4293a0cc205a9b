// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "image/spot_finder.hpp"

class QPainter;

namespace tavro {

// Paints the outlines of the spots found on the picture, with a painter that
// maps image pixels to the screen (lines keep their width at any scale):
// each spot's outer edge (its penumbra, or the pore itself) and its umbrae's
// edges in two colours, a rejected spot dashed white on dark, the spot chosen
// in the list (`selected`, -1 for none) with wider lines, and each spot's
// number in the list (from 1) beside it. `accepted` holds one flag a spot.
void PaintFoundSpots(QPainter& painter, const std::vector<TFoundSpot>& spots,
                     const std::vector<bool>& accepted, int selected);

}  // namespace tavro
