// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "astro/day_ephemeris.hpp"

namespace tavro {

// Fills slots 0 to dayCount-1 of `table` with the program's own computation for
// every day of `year` at 0h UT, 1 January first, and sets `dayCount` to 365 or
// 366. The rotation numbers are then made to step on the day after L0 passes
// through 0. Slots from dayCount on are left untouched.
void ComputeYearTable(int year, TYearTable& table, int& dayCount);

// The record ComputeYearTable gives for one day of its year: the program's own
// computation at 0h UT with the rotation number tied to its L0.
TDayEphemeris ComputeYearDay(int year, int month, int day);

}  // namespace tavro
