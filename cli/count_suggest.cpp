// SPDX-License-Identifier: GPL-3.0-or-later
// tavro-cli count suggest: the groups proposed for one observation's log lines.
#include <cstdio>

#include "cli/count_commands.hpp"
#include "cli/count_log_groups.hpp"
#include "cli/count_output.hpp"
#include "cli/join_options.hpp"
#include "cli/log_input.hpp"

namespace tavro::cli {

namespace {

constexpr const char* kUsage =
    "usage: tavro-cli count suggest LOG... --date YYYY-MM-DD [--from HH:MM --to HH:MM]\n"
    "                               [--join-long DEG --join-lat DEG] [--classes] [--format json]\n"
    "\n"
    "Groups the spots of one observation's log lines ('-' reads standard input) and\n"
    "writes the day's count and the groups as one JSON object: g, s, r = 10g + s, ng, sg,\n"
    "ns, ss, and for each group (labelled 1, 2, ..., northern groups first, each\n"
    "hemisphere's by Carrington longitude) its hemisphere (that of its mean latitude),\n"
    "mean latitude and longitude, its extent in longitude, its spots and the line numbers\n"
    "of its spots (with several logs, \"logs\" names each line's log). Every line is one\n"
    "spot: choose the minutes of one observation when a day's log holds several.\n"
    "\n";

constexpr const char* kExitHelp =
    "  --classes          each group's suggested class too: the Zurich class and McIntosh's\n"
    "                     first letter from its spots and extent, and why (the log knows no\n"
    "                     penumbrae: the reason says what was assumed)\n"
    "  --format json      the only format [json]\n"
    "\n"
    "The groups are a proposal: look at them on the disk before you report them.\n"
    "Exit status: 0 written; 1 some lines of the logs skipped (reported on standard\n"
    "error; the count is of the lines read); 2 bad options or a log that cannot be opened.\n";

}  // namespace

int RunCountSuggest(std::span<const std::string_view> args) {
    std::set<std::string> options = ObservationLineOptions();
    options.insert("--format");
    const TArguments arguments(args, options, {"--classes"});
    if (arguments.HelpRequested()) {
        std::printf("%s%s%s%s", kUsage, kObservationLineHelp, kJoinRuleHelp, kExitHelp);
        return 0;
    }
    if (const auto format = arguments.Value("--format"); format && *format != "json")
        throw UsageError("invalid value for --format: " + QuotedText(*format) +
                         " (count suggest writes json)");
    const TLogGroups found = ReadLogGroups("count suggest", arguments, arguments.Positional());

    TOutputFields fields = CountFields(CountProposedGroups(found.Groups), false);
    fields.push_back({"groups", ProposedGroupsJson(found, arguments.Has("--classes"))});
    if (const int status = WriteStandardOutput(JsonObject(fields)); status != 0) return status;
    if (!found.Contents.Problems.empty()) {
        const std::size_t skipped = found.Contents.Problems.size();
        std::fprintf(stderr, "tavro-cli count suggest: %zu line%s skipped\n", skipped,
                     skipped == 1 ? "" : "s");
        return 1;
    }
    return 0;
}

}  // namespace tavro::cli
