// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "observation/log_reader.hpp"

namespace tavro {

// A calendar day, for the ends of a date range.
struct TLogDay {
    int Year = 0, Month = 0, Day = 0;
    auto operator<=>(const TLogDay&) const = default;
};

// Which log lines to show: each bound that is set must hold. The bounds are
// inclusive: a date range takes whole days, a rotation range the spots'
// Carrington rotation numbers (the SCR column), and a latitude band the spots'
// latitude, or its size in either hemisphere when BothHemispheres is set.
struct TLogFilter {
    std::optional<TLogDay> FirstDay, LastDay;
    std::optional<int> FirstRotation, LastRotation;
    std::optional<double> LowLatitude, HighLatitude;
    bool BothHemispheres = false;

    bool Matches(const TLogEntry& entry) const;
};

}  // namespace tavro
