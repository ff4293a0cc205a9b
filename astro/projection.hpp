// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

namespace tavro {

// Marks a point on the far side of the Sun (heliocentric angle not defined).
inline constexpr double kNotVisible = 999.0;

inline constexpr int kLatitudeLinePoints = 441;
inline constexpr int kLongitudeLinePoints = 361;

using TLatitudeLine = std::array<double, kLatitudeLinePoints>;
using TLongitudeLine = std::array<double, kLongitudeLinePoints>;

// Places a point of heliographic latitude `phi` and longitude difference `dLambda`
// from the central meridian (degrees, east positive) on the disk of apparent
// diameter `diameter` (degrees) seen from latitude `b0`. Gives the heliocentric
// angle `rho` (kNotVisible when hidden; `r` and `theta` are then left as they
// were), the fraction `r` of the disk radius and the position angle `theta`.
void ProjectPoint(double phi, double dLambda, double diameter, double b0, double& rho, double& r,
                  double& theta);

// One latitude at 441 longitude differences. Hidden points get rho = kNotVisible, r = theta = 0.
void ProjectLatitudeLine(double phi, const TLatitudeLine& dLambda, double diameter, double b0,
                         TLatitudeLine& rho, TLatitudeLine& r, TLatitudeLine& theta);

// One longitude difference at 361 latitudes. Hidden points get rho = kNotVisible, r = theta = 0.
void ProjectLongitudeLine(const TLongitudeLine& phi, double dLambda, double diameter, double b0,
                          TLongitudeLine& rho, TLongitudeLine& r, TLongitudeLine& theta);

// As ProjectPoint, but visible up to 90 degrees from the centre and always on
// the limb (r = 1): places markers near and behind the limb.
void ProjectPointToLimb(double phi, double dLambda, double diameter, double b0, double& rho, double& r,
                        double& theta);

}  // namespace tavro
