// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "astro/day_ephemeris.hpp"

namespace tavro {

inline constexpr int kFirstBuiltInYear = 1990;
inline constexpr int kLastBuiltInYear = 2014;

// Sets `dayCount` to 365 or 366 and copies that many built-in records of `year`
// (kFirstBuiltInYear to kLastBuiltInYear) into the first slots of `table`.
void LoadBuiltInYear(int year, TYearTable& table, int& dayCount);

}  // namespace tavro
