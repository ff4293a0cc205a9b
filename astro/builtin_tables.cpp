// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/builtin_tables.hpp"

#include <algorithm>
#include <span>

namespace tavro {

// The records of each built-in year, kFirstBuiltInYear first; defined in the
// generated builtin_tables_data.cpp.
extern const std::span<const TDayEphemeris> kBuiltInYears[kLastBuiltInYear - kFirstBuiltInYear + 1];

void LoadBuiltInYear(int year, TYearTable& table, int& dayCount) {
    if (year < kFirstBuiltInYear || year > kLastBuiltInYear) {
        dayCount = 0;  // no built-in year: nothing is copied
        return;
    }
    const std::span<const TDayEphemeris> days = kBuiltInYears[year - kFirstBuiltInYear];
    dayCount = static_cast<int>(days.size());
    std::copy(days.begin(), days.end(), table.begin());
}

}  // namespace tavro
