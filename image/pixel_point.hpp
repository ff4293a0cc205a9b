// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tavro {

// A position on a picture in pixels, continuous: x to the right and y downward
// from the picture's top-left corner. Pixel (i, j) covers [i, i+1) x [j, j+1),
// so its centre is at (i + 0.5, j + 0.5). Clicks, limb points, circle centres
// and outline corners all use this frame.
struct TPixelPoint {
    double x = 0.0;
    double y = 0.0;
    bool operator==(const TPixelPoint&) const = default;
};

}  // namespace tavro
