// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One observation's log lines and the groups proposed for them, as count
// suggest and count add --from-log choose them.
#include <set>
#include <string>
#include <vector>

#include "cli/arguments.hpp"
#include "count/day_spots.hpp"
#include "count/spot_grouping.hpp"

namespace tavro::cli {

// The options choosing the lines and the joining distances, and their help.
std::set<std::string> ObservationLineOptions();
extern const char* const kObservationLineHelp;

struct TLogGroups {
    TLogContents Contents;
    TDaySpots Day;
    std::vector<TSpotGroup> Groups;
};

// Reads the logs and groups the spots of the date and minutes the options
// name (--date is required). Throws UsageError for a bad option or log.
TLogGroups ReadLogGroups(std::string_view command, const TArguments& arguments,
                         const std::vector<std::string>& logs);

}  // namespace tavro::cli
