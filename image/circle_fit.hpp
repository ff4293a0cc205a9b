// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "image/limb_fit.hpp"
#include "image/pixel_point.hpp"

namespace tavro {

// A circle fitted through points of which some may lie off it. `kept` tells,
// point by point, which ones the fit used; `residual` is the root mean square
// distance of those from the circle.
struct TCircleFit {
    bool found = false;
    TLimbCircle circle;
    double residual = 0.0;
    std::vector<bool> kept;
    int used = 0;
    int rejected = 0;
};

// Fits a circle that a minority of wild points cannot pull: the circle through
// three of the points that leaves the smallest median distance to all of them
// (least median of squares) marks the points near it; an algebraic least
// squares fit through those starts a geometric one (Gauss-Newton on the
// distances themselves); then points farther than three robust standard
// deviations, and never nearer than `rejectFloor` pixels, are set aside and
// the fit is repeated until the kept set no longer changes. Not found with
// fewer than three points, or when the points lie on a line.
TCircleFit FitCircleRobustly(const std::vector<TPixelPoint>& points, double rejectFloor);

}  // namespace tavro
