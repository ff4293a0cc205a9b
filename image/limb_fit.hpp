// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "image/pixel_image.hpp"
#include "image/pixel_point.hpp"

namespace tavro {

// The two kinds of picture the limb fit knows: a photograph of the bright solar
// disk on a dark sky, and a scan or photograph of a card on which the limb is a
// dark drawn circle on a light background.
enum class TImageKind { BrightDisk, DrawnCircle };

// The solar limb on the picture: its centre and radius in pixels, in the frame
// of TPixelPoint (pixel centres at integer + 0.5).
struct TLimbCircle {
    double centreX = 0.0;
    double centreY = 0.0;
    double radius = 0.0;
};

// The result of a limb fit. When `found` is false, `failure` says why in a
// sentence for the user and the other members mean nothing. `residual` is the
// root mean square distance, in pixels, of the kept edge points from the
// circle; `pointsRejected` counts the edge points the fit set aside as not
// lying on the limb (prominences, clouds, text, pencil marks, a hidden part).
struct TLimbFit {
    bool found = false;
    TLimbCircle circle;
    double residual = 0.0;
    int pointsUsed = 0;
    int pointsRejected = 0;
    TImageKind kind = TImageKind::BrightDisk;
    std::string failure;
};

// Tells a bright disk on a dark sky from a light card: a card is light over
// most of the picture's border, a sky is dark there.
TImageKind GuessImageKind(const TPixelImage& image);

// Finds the limb on its own: a first guess of centre and radius from a reduced
// copy of the picture, edge points along rays from that guess (the steepest
// brightness step for a bright disk, the middle of the dark line for a drawn
// circle, both to a fraction of a pixel), then a robust circle fit that sets
// aside the points off the circle.
TLimbFit FitLimb(const TPixelImage& image, TImageKind kind);

// The same robust fit through limb points the user clicked; at least three
// points, not all on one line. `kind` is only carried into the result.
TLimbFit FitLimbThroughPoints(const std::vector<TPixelPoint>& points,
                              TImageKind kind = TImageKind::BrightDisk);

}  // namespace tavro
