// SPDX-License-Identifier: GPL-3.0-or-later
// tavro-cli count add: one observation's count stored in the observing record.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>

#include "cli/count_commands.hpp"
#include "cli/count_log_groups.hpp"
#include "cli/count_output.hpp"
#include "cli/join_options.hpp"
#include "count/group_classes.hpp"
#include "count/seeing_scales.hpp"
#include "record/observing_record.hpp"

namespace tavro::cli {

namespace {

constexpr const char* kUsage =
    "usage: tavro-cli count add [--record FILE] --date YYYY-MM-DD --time HH:MM[:SS]\n"
    "                           [--observer CODE] [--seeing N --scale NAME] [--transparency N]\n"
    "                           [--instrument TEXT] [--aperture MM] [--method NAME]\n"
    "                           [--notes TEXT] [--picture FILE]\n"
    "                           (--from-log LOG [--from HH:MM --to HH:MM]\n"
    "                                           [--join-long DEG --join-lat DEG]\n"
    "                            | --groups \"N:g,s;S:g,s\")\n"
    "                           [--class LABEL=ZURICH/MCINTOSH]... [--penumbrae LABEL=P,S]...\n"
    "                           [--noaa LABEL=NUMBER]...\n"
    "\n"
    "Stores an observation in the observing record and writes it back as count list\n"
    "--format json does. Its groups are either proposed from the log lines of the date\n"
    "(as count suggest proposes them, with their spots and lines) or given per\n"
    "hemisphere, each hemisphere's groups and spots, labelled 1, 2, ... north first.\n"
    "\n"
    "  --record FILE      the observing record, created when missing [tavro-record.sqlite]\n"
    "  --observer CODE    the observer's code\n"
    "  --seeing N         the seeing, on the scale --scale names; AAVSO (E G F P), SPA (1-4),\n"
    "                     INTER-SOL (1-5) and Kwasan (1-5) take only their values\n"
    "  --method NAME      projection, photo or visual [projection with --from-log, else visual]\n"
    "  --class L=Z/M      group L's Zurich class (A B C D E F G H J) and McIntosh class\n"
    "                     (one of the 60 of McIntosh's scheme, as Dso); either may be left\n"
    "                     out (1=D, 1=/Dso); give it once a group\n"
    "  --penumbrae L=P,S  group L's penumbrae P and spots outside a penumbra S, for\n"
    "                     Pettis' index SN = 10p + s; give it once a group\n"
    "  --noaa L=NUMBER    group L's NOAA region number; once a group\n"
    "Choosing the log lines (with --from-log):\n";

constexpr const char* kExitHelp =
    "\n"
    "Exit status: 0 stored; 1 the record could not be opened or written, or log lines\n"
    "were skipped (nothing stored); 2 bad options, a class that is not valid or a group\n"
    "that does not exist (nothing stored).\n";

std::set<std::string> AddOptions() {
    return {"--record",       "--date",       "--time",     "--observer", "--seeing",    "--scale",
            "--transparency", "--instrument", "--aperture", "--method",   "--notes",     "--picture",
            "--from-log",     "--groups",     "--from",     "--to",       "--join-long", "--join-lat"};
}

// The words without the options given once a group (--class, --penumbrae, --noaa),
// whose values go to `repeated` by option (TArguments takes an option once).
std::vector<std::string_view> TakeRepeated(std::span<const std::string_view> args,
                                           std::map<std::string, std::vector<std::string>>& repeated) {
    std::vector<std::string_view> rest;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--") optionsEnded = true;
        if (!optionsEnded && (args[i] == "--class" || args[i] == "--penumbrae" || args[i] == "--noaa")) {
            if (i + 1 >= args.size()) throw UsageError("option " + std::string(args[i]) + " needs a value");
            repeated[std::string(args[i])].emplace_back(args[i + 1]);
            ++i;
        } else {
            rest.push_back(args[i]);
        }
    }
    return rest;
}

// The group an option's "LABEL=..." names, once each; `value` gets what
// follows the '='.
TRecordGroup& NamedGroup(const std::string& option, const std::string& text, const char* expected,
                         std::set<std::string>& named, TRecordObservation& observation, std::string& value) {
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos || equals == 0)
        throw UsageError("invalid value for " + option + ": " + QuotedText(text) + " (expected " + expected +
                         ")");
    const std::string label = text.substr(0, equals);
    value = text.substr(equals + 1);
    auto group = std::find_if(observation.Groups.begin(), observation.Groups.end(),
                              [&](const TRecordGroup& g) { return g.Label == label; });
    if (group == observation.Groups.end())
        throw UsageError(option + " " + QuotedText(text) + ": the observation has no group " +
                         QuotedText(label));
    if (!named.insert(label).second)
        throw UsageError(option + " is given twice for group " + QuotedText(label));
    return *group;
}

// The groups proposed from the log, with their spots and lines.
void GroupsFromLog(const TArguments& arguments, const std::string& log, TRecordObservation& observation) {
    const TLogGroups found = ReadLogGroups("count add", arguments, {log});
    if (!found.Contents.Problems.empty())
        throw std::runtime_error(
            "lines of the log were skipped: nothing stored, as the count could lack "
            "their spots");
    if (found.Day.Lines.empty())
        throw UsageError("no line of " + *arguments.Value("--date") + " in the chosen minutes of the log; " +
                         "for a day without spots give --groups N:0,0");
    for (const TSpotGroup& spotGroup : found.Groups) {
        std::vector<TRecordSpot> places;
        for (const std::size_t index : spotGroup.Spots) {
            const TLogEntry& entry = *found.Day.Lines[index];
            places.push_back(
                {entry.SpotLat, entry.SpotLong, entry.SpotArea, found.Contents.Sources[0], entry.LineNumber});
        }
        TRecordGroup group =
            RecordGroupOfSpots(spotGroup, std::to_string(spotGroup.Label), std::move(places));
        (group.Hemisphere == 'N' ? observation.NorthSpots : observation.SouthSpots) += *group.Spots;
        observation.Groups.push_back(std::move(group));
    }
}

// The groups given per hemisphere, labelled 1, 2, ... north first.
void GroupsFromCounts(const std::string& text, TRecordObservation& observation) {
    std::string error;
    const auto counts = ParseHemisphereCounts(text, error);
    if (!counts) throw UsageError("invalid value for --groups: " + QuotedText(text) + " (" + error + ")");
    TakeHemisphereCounts(*counts, observation);
}

// Each "LABEL=ZURICH/MCINTOSH" set on its group, checked.
void ApplyClasses(const std::vector<std::string>& classes, TRecordObservation& observation) {
    std::set<std::string> named;
    for (const std::string& text : classes) {
        std::string value;
        TRecordGroup& group = NamedGroup("--class", text, "LABEL=ZURICH/MCINTOSH", named, observation, value);
        const std::size_t slash = value.find('/');
        const std::string zurich = value.substr(0, slash);
        const std::string mcintosh = slash == std::string::npos ? "" : value.substr(slash + 1);
        if (zurich.empty() && mcintosh.empty())
            throw UsageError("--class " + QuotedText(text) + " names no class");
        if (!zurich.empty()) {
            if (const auto refusal = ZurichRefusal(zurich))
                throw UsageError("--class " + group.Label + ": " + *refusal);
            group.Zurich = zurich;
        }
        if (!mcintosh.empty()) {
            if (const auto refusal = McIntoshRefusal(mcintosh))
                throw UsageError("--class " + group.Label + ": " + *refusal);
            group.McIntosh = mcintosh;
        }
    }
}

// A count of 0 to 99999, the whole text.
std::optional<int> WholeCount(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < 0 || value > 99999)
        return std::nullopt;
    return value;
}

// Each "LABEL=P,S" (the group's penumbrae and its spots outside a penumbra,
// for Pettis' index) set on its group.
void ApplyPenumbrae(const std::vector<std::string>& penumbrae, TRecordObservation& observation) {
    std::set<std::string> named;
    for (const std::string& text : penumbrae) {
        std::string value;
        TRecordGroup& group = NamedGroup("--penumbrae", text, "LABEL=P,S", named, observation, value);
        const std::size_t comma = value.find(',');
        const auto count = WholeCount(value.substr(0, comma));
        const auto outside = comma == std::string::npos ? std::nullopt : WholeCount(value.substr(comma + 1));
        if (!count || !outside)
            throw UsageError("invalid value for --penumbrae: " + QuotedText(text) +
                             " (expected LABEL=P,S: the group's penumbrae and its spots outside them)");
        group.Penumbrae = count;
        group.SpotsOutsidePenumbrae = outside;
    }
}

// Each "LABEL=N", the NOAA region number of a group.
void ApplyNoaaNumbers(const std::vector<std::string>& numbers, TRecordObservation& observation) {
    std::set<std::string> named;
    for (const std::string& text : numbers) {
        std::string value;
        TRecordGroup& group = NamedGroup("--noaa", text, "LABEL=NUMBER", named, observation, value);
        const auto number = WholeCount(value);
        if (!number || *number == 0)
            throw UsageError("invalid value for --noaa: " + QuotedText(text) +
                             " (a region number from 1 to 99999)");
        group.Noaa = number;
    }
}

}  // namespace

int RunCountAdd(std::span<const std::string_view> args) {
    std::map<std::string, std::vector<std::string>> repeated;
    const std::vector<std::string_view> words = TakeRepeated(args, repeated);
    const TArguments arguments(words, AddOptions());
    if (arguments.HelpRequested()) {
        std::printf("%s%s%s%s", kUsage, kObservationLineHelp, kJoinRuleHelp, kExitHelp);
        return 0;
    }
    arguments.RejectPositional();
    const auto date = arguments.Value("--date");
    const auto time = arguments.Value("--time");
    if (!date || !time) throw UsageError("count add needs --date and --time; see --help");
    const auto log = arguments.Value("--from-log");
    const auto counts = arguments.Value("--groups");
    if (log.has_value() == counts.has_value())
        throw UsageError("count add needs either --from-log LOG or --groups \"N:g,s;S:g,s\"");
    if (counts) {
        for (const char* option : {"--from", "--to", "--join-long", "--join-lat"})
            if (arguments.Has(option)) throw UsageError(std::string(option) + " is for --from-log");
    }
    if (arguments.Has("--seeing") != arguments.Has("--scale"))
        throw UsageError("--seeing and --scale go together: a seeing means nothing without its scale");
    if (const auto seeing = arguments.Value("--seeing"))
        if (const auto refusal = SeeingRefusal(*seeing, *arguments.Value("--scale")))
            throw UsageError("invalid value for --seeing: " + QuotedText(*seeing) + " (" + *refusal + ")");

    TRecordObservation observation;
    const TCliDate day = ParseDate(*date);
    const TCliTime clock = ParseTime(*time);
    observation.Year = day.Year;
    observation.Month = day.Month;
    observation.Day = day.Day;
    observation.Hour = clock.Hour;
    observation.Minute = clock.Minute;
    observation.Second = clock.Second;
    observation.Observer = arguments.Value("--observer").value_or("");
    observation.Instrument = arguments.Value("--instrument").value_or("");
    if (const auto aperture = arguments.Value("--aperture"))
        observation.ApertureMm = ParseNumber("--aperture", *aperture, 1, 10000);
    observation.Seeing = arguments.Value("--seeing");
    observation.SeeingScale = arguments.Value("--scale");
    observation.Transparency = arguments.Value("--transparency");
    observation.Method = arguments.Value("--method").value_or(log ? "projection" : "visual");
    observation.Notes = arguments.Value("--notes").value_or("");
    observation.Picture = arguments.Value("--picture").value_or("");

    if (log) GroupsFromLog(arguments, *log, observation);
    else GroupsFromCounts(*counts, observation);
    ApplyClasses(repeated["--class"], observation);
    ApplyPenumbrae(repeated["--penumbrae"], observation);
    ApplyNoaaNumbers(repeated["--noaa"], observation);
    if (const auto refusal = ObservationRefusal(observation)) throw UsageError(*refusal);

    TObservingRecord record(arguments.Value("--record").value_or(kDefaultRecordFileName));
    observation.Id = record.Add(observation);
    return WriteStandardOutput(ObservationJson(observation));
}

}  // namespace tavro::cli
