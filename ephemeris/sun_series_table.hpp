// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <optional>

#include "ephemeris/precise_sun.hpp"

namespace tavro {

// A built-in table of Chebyshev series, fitted to the full model, of the
// slowly varying quantities the Sun's apparent place needs: the Earth's
// heliocentric position (`eraEpv00`), the Sun's barycentric velocity and the
// IAU 2000A nutation angles as IAU 2006 uses them (`eraNut06a`). The years
// 1900 to 2100 are cut into 32-day segments; each holds, one after the other,
// kEarthTerms coefficients for each of x, y, z of the Earth, kSunVelocityTerms
// for each of the Sun's velocity components, and kNutationTerms for the
// nutation in longitude and then in obliquity. The coefficients are whole
// numbers of kSeriesUnit (au, au/day or radians), so the committed table is
// exact text. tavro-gen-series writes it (`make series`).
inline constexpr double kSeriesFirstMjd = 15016;  // 1899-12-28 0h TDB, modified Julian date
inline constexpr double kSeriesSegmentDays = 32;
inline constexpr int kSeriesSegments = 2295;  // to 2101-01-23
inline constexpr int kEarthTerms = 22;
inline constexpr int kSunVelocityTerms = 6;
inline constexpr int kNutationTerms = 26;
inline constexpr int kSeriesSegmentLength = 3 * kEarthTerms + 3 * kSunVelocityTerms + 2 * kNutationTerms;
inline constexpr int kSeriesSunVelocityOffset = 3 * kEarthTerms;
inline constexpr int kSeriesNutationOffset = kSeriesSunVelocityOffset + 3 * kSunVelocityTerms;
inline constexpr double kSeriesUnit = 1e-13;

// The first TDB day of a segment, modified Julian date.
constexpr double SeriesSegmentStart(int segment) { return kSeriesFirstMjd + segment * kSeriesSegmentDays; }

using TSeriesSegment = std::array<double, kSeriesSegmentLength>;

// The committed coefficients, segment after segment.
extern const double kSeriesCoefficients[kSeriesSegments * kSeriesSegmentLength];

// Fits one segment to the full model (`sun_series_fit.cpp`): each series takes the model at its
// Chebyshev nodes (as many as its terms), rounded to whole units.
TSeriesSegment FitSeriesSegment(int segment);

// The Earth relative to the Sun and the Sun's barycentric motion at a TDB
// instant (modified Julian date): positions in au, velocities in au/day, ICRS
// axes. The Earth's heliocentric velocity is the derivative of its series.
struct TEarthFromSun {
    TSpaceVector Position, Velocity, SunVelocity;
};

// From the built-in table; none outside it.
std::optional<TEarthFromSun> TabulatedEarthFromSun(double tdbMjd);

// The nutation in longitude and in obliquity (radians) at a TT instant
// (modified Julian date), from the built-in table; none outside it.
std::optional<std::array<double, 2>> TabulatedNutation(double ttMjd);

}  // namespace tavro
