// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "image/pixel_point.hpp"
#include "observation/observation.hpp"

namespace tavro {

// How the sky lies on a picture, as the user states it. Angles on the picture
// are degrees from the picture's up direction toward its right (clockwise on
// the screen).
//
// `referenceAngle` is where a known direction points on the picture, and
// `reference` says which direction that is, in the terms of the window's disk
// orientations: Equatorial, celestial north; RotationAxis, the north end of
// the Sun's rotation axis; AltAzimuth, the up direction of the alt-azimuth
// card (the side toward the zenith). The last two turn into celestial north
// with the observation's SunP and SunPA.
//
// `mirrored` is false for a picture that shows the sky as it is seen, as a
// direct photograph does: east lies 90 degrees counterclockwise from north
// (north up, east left). It is true for a mirror image, as a projection card
// shows it: east lies 90 degrees clockwise from north (north up, east right).
struct TImageOrientation {
    double referenceAngle = 0.0;
    TDiskOrientation reference = TDiskOrientation::Equatorial;
    bool mirrored = false;
};

// The picture's up is celestial north.
TImageOrientation OrientationNorthUp(bool mirrored);

// From two points along the drift of a feature with the telescope standing
// still: the Sun drifts toward the west, so `later` lies west of `earlier`.
// Nothing when the points are less than one pixel apart.
std::optional<TImageOrientation> OrientationFromDrift(TPixelPoint earlier, TPixelPoint later, bool mirrored);

// From two points along the card's drawn north-south line, the second toward
// the line's north end, which stands for `reference` (celestial north on an
// equatorial card). Nothing when the points are less than one pixel apart.
std::optional<TImageOrientation> OrientationFromNorthSouthLine(TPixelPoint southward, TPixelPoint northward,
                                                               bool mirrored, TDiskOrientation reference);

// From a FITS header's CROTA2 (degrees): with the FITS axes drawn in their own
// convention (axis 1 to the right, axis 2 up, so the first row at the bottom)
// the header's north stands CROTA2 degrees clockwise from up and the picture
// shows the sky as seen. `firstRowAtTop` tells that the reader stored the
// FITS rows from the first downward, which mirrors the picture top to bottom.
// `reference` is Equatorial for a header in celestial coordinates and
// RotationAxis for one in the Sun's own (helioprojective) coordinates.
TImageOrientation OrientationFromFitsRotation(double crota2, bool firstRowAtTop, TDiskOrientation reference);

// Where celestial north points on the picture for the observation's SunP and
// SunPA, degrees clockwise from up, 0 to 360.
double CelestialNorthAngle(const TImageOrientation& orientation, const TObservation& obs);

// The position angle on the sky (degrees from celestial north through east,
// 0 to 360) of the direction that stands `pictureAngle` degrees clockwise from
// up on the picture; and back.
double PositionAngleOfPictureAngle(const TImageOrientation& orientation, const TObservation& obs,
                                   double pictureAngle);
double PictureAngleOfPositionAngle(const TImageOrientation& orientation, const TObservation& obs,
                                   double positionAngle);

}  // namespace tavro
