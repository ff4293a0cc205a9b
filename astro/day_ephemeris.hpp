// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace tavro {

// One day's ephemeris record at 0h UT, in the fixed 68-byte little-endian layout
// of the built-in tables: no padding, so the doubles are not 8-byte aligned.
// Read and write the fields by value; never bind a reference or pointer to one.
#pragma pack(push, 1)
struct TDayEphemeris {
    std::int32_t Year;
    std::int32_t Month;  // 1 to 12; 0 marks an unfilled or unrecognised record
    std::int32_t Day;
    double RA;             // right ascension, hours, 0 to under 24
    double Dec;            // declination, degrees
    double B0;             // heliographic latitude of the disk centre, degrees
    double L0;             // Carrington longitude of the disk centre, degrees, 0 to under 360
    double P;              // position angle of the rotation axis, degrees
    std::int32_t DiamMin;  // apparent diameter, whole arcminutes
    double DiamSec;        // apparent diameter, arcseconds beyond DiamMin (60.0 is legal)
    std::int32_t CR;       // Carrington rotation number
};
#pragma pack(pop)

static_assert(sizeof(TDayEphemeris) == 68);
static_assert(offsetof(TDayEphemeris, Year) == 0);
static_assert(offsetof(TDayEphemeris, Month) == 4);
static_assert(offsetof(TDayEphemeris, Day) == 8);
static_assert(offsetof(TDayEphemeris, RA) == 12);
static_assert(offsetof(TDayEphemeris, Dec) == 20);
static_assert(offsetof(TDayEphemeris, B0) == 28);
static_assert(offsetof(TDayEphemeris, L0) == 36);
static_assert(offsetof(TDayEphemeris, P) == 44);
static_assert(offsetof(TDayEphemeris, DiamMin) == 52);
static_assert(offsetof(TDayEphemeris, DiamSec) == 56);
static_assert(offsetof(TDayEphemeris, CR) == 64);

// A year's table: up to 366 days plus one spare slot.
inline constexpr int kYearTableSlots = 367;
using TYearTable = std::array<TDayEphemeris, kYearTableSlots>;

}  // namespace tavro
