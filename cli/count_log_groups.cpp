// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/count_log_groups.hpp"

#include "cli/join_options.hpp"
#include "cli/log_input.hpp"

namespace tavro::cli {

std::set<std::string> ObservationLineOptions() {
    return {"--date", "--from", "--to", "--join-long", "--join-lat"};
}
const char* const kObservationLineHelp =
    "  --date YYYY-MM-DD  the UT date of the observation (required)\n"
    "  --from HH:MM       only lines of this minute or later\n"
    "  --to HH:MM         only lines of this minute or earlier (inclusive: 09:30 takes 09:30:59)\n";

namespace {

int MinuteOfDay(const std::string& text) {
    const TCliTime time = ParseTime(text);
    return time.Hour * 60 + time.Minute;
}

}  // namespace

TLogGroups ReadLogGroups(std::string_view command, const TArguments& arguments,
                         const std::vector<std::string>& logs) {
    const auto date = arguments.Value("--date");
    if (!date) throw UsageError(std::string(command) + " needs --date YYYY-MM-DD; see --help");
    const TCliDate day = ParseDate(*date);
    TObservationWindow window{day.Year, day.Month, day.Day, std::nullopt, std::nullopt};
    if (const auto from = arguments.Value("--from")) window.FirstMinute = MinuteOfDay(*from);
    if (const auto to = arguments.Value("--to")) window.LastMinute = MinuteOfDay(*to);
    if (window.FirstMinute && window.LastMinute && *window.FirstMinute > *window.LastMinute)
        throw UsageError("--from " + *arguments.Value("--from") + " is after --to " +
                         *arguments.Value("--to") + ": no line could be chosen");
    const TJoinRule rule = ReadJoinRule(arguments);

    TLogGroups result;
    result.Contents = ReadLogs(command, logs);
    result.Day = SpotsOfObservation(result.Contents, window);
    result.Groups = ProposeGroups(result.Day.Spots, rule);
    return result;
}

}  // namespace tavro::cli
