// SPDX-License-Identifier: GPL-3.0-or-later
// tavro-cli count match: the groups of an observation in the record matched
// to the regions of a NOAA Solar Region Summary rotated to its instant.
#include <cstdio>

#include "cli/count_commands.hpp"
#include "cli/count_output.hpp"
#include "cli/law_option.hpp"
#include "cli/record_options.hpp"
#include "cli/srs_input.hpp"
#include "observation/interpolation.hpp"
#include "record/observing_record.hpp"
#include "regions/region_matching.hpp"

namespace tavro::cli {

namespace {

std::string Usage() {
    return "usage: tavro-cli count match SRSFILE --record FILE --date YYYY-MM-DD [--time HH:MM[:SS]]\n"
           "                             [--law NAME] [--within DEG] [--format json]\n"
           "\n"
           "Matches the groups of one observation of the observing record to the regions of a\n"
           "Solar Region Summary of NOAA's Space Weather Prediction Center (YYYYMMDDSRS.txt):\n"
           "each region with spots is rotated from the summary's valid time to the\n"
           "observation's instant with the rotation law, and each group takes the nearest one\n"
           "on the visible hemisphere within the distance (two groups may take one region: the\n"
           "observer split what NOAA counts as one). Writes one JSON object: the observation\n"
           "(id, date, time), the summary's valid time, the law, the distance, the groups (label,\n"
           "hemisphere, lat, long, region: its number or null, distance in degrees on the\n"
           "sphere or null), the labels of the groups left unmatched (a group NOAA did not\n"
           "number, or one without a measured place) and the numbers of the visible regions no\n"
           "group took.\n"
           "\n"
           "  --record FILE     the observing record to read (required)\n"
           "  --date, --time    the observation's UT date and time; --time is needed when the\n"
           "                    date has several observations\n"
           "  --law             " +
           LawNames() +
           "\n"
           "                    (default: own, the program's own law)\n"
           "  --within DEG      the largest distance of a group from its region, degrees on the\n"
           "                    sphere, 0 to 90 [10]\n"
           "  --format json     the only format [json]\n"
           "\n"
           "A line of the summary that cannot be read is reported on standard error with its\n"
           "number and skipped. Exit status: 0 written; 1 the summary or the record cannot be\n"
           "read, no observation at that date and time, or a region's line was lost (the match\n"
           "is still written); 2 bad options.\n";
}

// The one observation of the date (and time, to the minute or second given).
TRecordObservation ChosenObservation(TObservingRecord& record, const TArguments& arguments) {
    const auto dateText = arguments.Value("--date");
    if (!dateText) throw UsageError("count match needs --date YYYY-MM-DD; see --help");
    const TCliDate date = ParseDate(*dateText);
    const auto timeText = arguments.Value("--time");
    const TCliTime time = timeText ? ParseTime(*timeText) : TCliTime{0, 0, 0};
    const bool seconds = timeText && timeText->size() > 5;
    const TRecordDay day{date.Year, date.Month, date.Day};
    std::vector<TRecordObservation> chosen;
    std::string times;
    for (TRecordObservation& o : record.List(day, day)) {
        times += (times.empty() ? "" : ", ") + RecordTimeText(o.Hour, o.Minute, o.Second);
        if (!timeText ||
            (o.Hour == time.Hour && o.Minute == time.Minute && (!seconds || o.Second == time.Second)))
            chosen.push_back(std::move(o));
    }
    if (chosen.empty())
        throw std::runtime_error("the record holds no observation on " + *dateText +
                                 (timeText ? " at " + *timeText : std::string()) +
                                 (times.empty() ? std::string() : " (that day: " + times + ")"));
    if (chosen.size() > 1)
        throw UsageError("the record holds several observations on " + *dateText + " (" + times +
                         "): choose one with --time");
    return chosen.front();
}

std::string MatchJson(const TRecordObservation& observation, const TSrsSummary& summary,
                      const TRegionsAtValid& regions, TRotationLaw law, double within,
                      const TRegionMatching& matching) {
    std::string groups, unmatchedGroups, unmatchedRegions;
    for (std::size_t i = 0; i < observation.Groups.size(); ++i) {
        const TRecordGroup& group = observation.Groups[i];
        const std::optional<std::size_t> region = matching.RegionOfGroup[i];
        std::string object =
            JsonObject({{"label", JsonText(group.Label)},
                        {"hemisphere", std::string(1, group.Hemisphere), true},
                        {"lat", group.Latitude ? JsonNumber(*group.Latitude) : "null"},
                        {"long", group.Longitude ? JsonNumber(*group.Longitude) : "null"},
                        {"region", region ? std::to_string(regions.Regions[*region].Number) : "null"},
                        {"distance", region ? JsonNumber(matching.DistanceOfGroup[i]) : "null"}});
        object.pop_back();
        groups += (groups.empty() ? "\n  " : ",\n  ") + object;
        if (!region) unmatchedGroups += (unmatchedGroups.empty() ? "" : ", ") + JsonText(group.Label);
    }
    for (const std::size_t region : matching.UnmatchedRegions)
        unmatchedRegions +=
            (unmatchedRegions.empty() ? "" : ", ") + std::to_string(regions.Regions[region].Number);
    return JsonObject(
        {{"observation", std::to_string(observation.Id)},
         {"date", RecordDateText(observation.Year, observation.Month, observation.Day), true},
         {"time", RecordTimeText(observation.Hour, observation.Minute, observation.Second), true},
         {"valid", InstantText(summary.Valid), true},
         {"law", std::string(RotationLawInfo(law).Name), true},
         {"within", JsonNumber(within)},
         {"groups", "[" + groups + (groups.empty() ? "]" : "\n]")},
         {"unmatched_groups", "[" + unmatchedGroups + "]"},
         {"unmatched_regions", "[" + unmatchedRegions + "]"}});
}

}  // namespace

int RunCountMatch(std::span<const std::string_view> args) {
    const TArguments arguments(args, {"--record", "--date", "--time", "--law", "--within", "--format"});
    if (arguments.HelpRequested()) {
        std::fputs(Usage().c_str(), stdout);
        return 0;
    }
    const std::vector<std::string>& words = arguments.Positional();
    if (words.size() != 1) throw UsageError("count match takes one SRS file; see --help");
    if (const auto format = arguments.Value("--format"); format && *format != "json")
        throw UsageError("invalid value for --format: " + QuotedText(*format) + " (count match writes json)");
    const TRotationLaw law = LawOption(arguments);
    const double within = arguments.Value("--within")
                              ? ParseNumber("--within", *arguments.Value("--within"), 0, 90)
                              : kDefaultMatchDistance;
    const std::string recordPath = RequiredRecord(arguments);

    const TSummaryInput input = ReadSummary("count match", words[0]);
    const TSrsSummary& summary = input.Summary;
    TObservingRecord record(recordPath);
    const TRecordObservation observation = ChosenObservation(record, arguments);

    std::vector<std::optional<TSolarPlace>> places;
    for (const TRecordGroup& group : observation.Groups)
        places.push_back(group.Latitude && group.Longitude
                             ? std::optional(TSolarPlace{*group.Latitude, *group.Longitude})
                             : std::nullopt);
    TObservation atValid, atInstant;
    MoveToInstant(atValid, summary.Valid);
    MoveToInstant(atInstant, {observation.Year, observation.Month, observation.Day, observation.Hour,
                              observation.Minute, observation.Second});
    const TRegionsAtValid regions = RegionsAtValidTime(summary, atValid);
    const TRegionMatching matching = MatchGroupsToRegions(places, regions, atInstant, law, within);

    const std::string text = MatchJson(observation, summary, regions, law, within, matching);
    const int written = WriteStandardOutput(text);
    return written != 0 ? written : input.RegionLost ? 1 : 0;
}

}  // namespace tavro::cli
