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

// The sky coordinates a FITS header names for its axes (by CTYPE2).
enum class TFitsSky {
    // None that is known here: the picture is taken as the sky as seen, with
    // north CROTA2 degrees clockwise from up, whatever CDELT1 and CDELT2 say.
    Unnamed,
    // Right ascension and declination (DEC-...): the first axis's coordinate
    // grows toward the east; north is celestial north.
    Celestial,
    // Helioprojective (HPLT-...): the first axis's coordinate grows toward the
    // Sun's west; north is the north end of the Sun's rotation axis.
    Helioprojective,
};

// What a FITS header says of how its axes lie on the sky: CROTA2 (degrees),
// CDELT1 and CDELT2 (the coordinates' steps per pixel, 1 when the header has
// none) and the coordinates.
struct TFitsAxes {
    double crota2 = 0.0;
    double cdelt1 = 1.0;
    double cdelt2 = 1.0;
    TFitsSky sky = TFitsSky::Unnamed;
};

// How the picture lies by its FITS header, with the FITS axes drawn in their
// own convention (axis 1 to the right, axis 2 up, so the first row at the
// bottom): north (celestial, or the Sun's for helioprojective axes) where the
// second coordinate grows, and the picture mirrored when the first
// coordinate's east-west sense and the steps' signs make it so. For unnamed
// axes, north stands CROTA2 degrees clockwise from up and the picture shows
// the sky as seen. `firstRowAtTop` tells that the reader stored the FITS rows
// from the first downward, which mirrors the picture top to bottom.
TImageOrientation OrientationFromFitsRotation(const TFitsAxes& axes, bool firstRowAtTop);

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
