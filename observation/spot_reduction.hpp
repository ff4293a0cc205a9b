// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "observation/observation.hpp"

namespace tavro {

// Direction of the north end of the solar rotation axis on the picture, degrees
// from the picture's up direction toward its right: SunP in the equatorial
// orientation, 0 with the rotation axis up, SunP - SunPA in the alt-azimuth one.
double AxisAngle(const TObservation& obs);

// Apparent solar diameter in degrees from SunDiamMin and SunDiamSec.
double ApparentDiameter(const TObservation& obs);

// Carrington rotation in which a spot of longitude `spotLong` crosses the central
// meridian, given the disk centre's longitude `sunL0` and rotation `sunCR`: a spot
// more than 180 degrees east of L0 belongs to the next rotation, one more than 180
// degrees west of it to the previous one.
int SpotRotationNumber(double sunL0, double spotLong, int sunCR);

// Turns the measured position SpotX, SpotY (mm from the disk centre on a disk of
// DiskDiameter mm, signs taken through FlipSign and MirrorSign, picture turned by
// the orientation) into SpotRho, SpotLat, SpotLong and SpotCR for the current
// ephemeris. A position off the disk sets all four to the no-value markers.
void ReduceSpotPosition(TObservation& obs);

}  // namespace tavro
