// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tavro {

// The program's fixed conversion constants: degrees to radians is a multiply by
// kPi and then by 1/180; radians to degrees a multiply by kDegreesPerRadian.
inline constexpr double kPi = 3.141592653589793;
inline constexpr double kDegreesPerRadian = 57.29577951308232;

inline double Radians(double degrees) { return degrees * kPi * (1.0 / 180.0); }
inline double Degrees(double radians) { return radians * kDegreesPerRadian; }

}  // namespace tavro
