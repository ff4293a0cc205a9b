// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/log_input.hpp"

#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <istream>
#include <stdexcept>
#include <tuple>

#include "fileio/regular_file_input.hpp"
#include "fileio/replace_file.hpp"

namespace tavro::cli {

std::set<std::string> LogFilterOptions(std::initializer_list<std::string> more) {
    std::set<std::string> options = {"--from", "--to", "--rotations", "--lat-min", "--lat-max"};
    options.insert(more);
    return options;
}

std::set<std::string> LogFilterFlags() { return {"--both-hemispheres"}; }
const char* const kLogFilterHelp =
    "Choosing lines (each bound inclusive):\n"
    "  --from YYYY-MM-DD   lines of this day or later\n"
    "  --to YYYY-MM-DD     lines of this day or earlier\n"
    "  --rotations N[-M]   spots of Carrington rotation N (to M)\n"
    "  --lat-min DEG       spots at this latitude or more (-90 to 90)\n"
    "  --lat-max DEG       spots at this latitude or less (-90 to 90)\n"
    "  --both-hemispheres  the latitude bounds apply to the size of the latitude, north or south\n";

namespace {

TLogDay DayOption(const std::string& text) {
    const TCliDate date = ParseDate(text);
    return {date.Year, date.Month, date.Day};
}

[[noreturn]] void RefuseRotations(const std::string& text, const char* why) {
    throw UsageError("invalid value for --rotations: " + QuotedText(text) + " (" + why + ")");
}

// One rotation number of the option's text `whole`.
int RotationNumber(std::string_view text, const std::string& whole) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < 1)
        RefuseRotations(whole, "expected N or N-M, whole numbers from 1");
    return value;
}

bool Later(const TLogDay& a, const TLogDay& b) {
    return std::tie(a.Year, a.Month, a.Day) > std::tie(b.Year, b.Month, b.Day);
}

}  // namespace

TLogFilter ReadLogFilter(const TArguments& arguments) {
    TLogFilter filter;
    if (const auto from = arguments.Value("--from")) filter.FirstDay = DayOption(*from);
    if (const auto to = arguments.Value("--to")) filter.LastDay = DayOption(*to);
    if (const auto rotations = arguments.Value("--rotations")) {
        const std::string_view text = *rotations;
        const std::size_t dash = text.find('-');
        filter.FirstRotation = RotationNumber(text.substr(0, dash), *rotations);
        filter.LastRotation = dash == std::string_view::npos
                                  ? *filter.FirstRotation
                                  : RotationNumber(text.substr(dash + 1), *rotations);
        if (*filter.LastRotation < *filter.FirstRotation)
            RefuseRotations(*rotations, "the first rotation comes first");
    }
    if (filter.FirstDay && filter.LastDay && Later(*filter.FirstDay, *filter.LastDay))
        throw UsageError("--from " + *arguments.Value("--from") + " is after --to " +
                         *arguments.Value("--to") + ": no line could be chosen");
    if (const auto low = arguments.Value("--lat-min"))
        filter.LowLatitude = ParseNumber("--lat-min", *low, -90, 90);
    if (const auto high = arguments.Value("--lat-max"))
        filter.HighLatitude = ParseNumber("--lat-max", *high, -90, 90);
    if (filter.LowLatitude && filter.HighLatitude && *filter.LowLatitude > *filter.HighLatitude)
        throw UsageError("--lat-min " + *arguments.Value("--lat-min") + " is above --lat-max " +
                         *arguments.Value("--lat-max") + ": no line could be chosen");
    filter.BothHemispheres = arguments.Has("--both-hemispheres");
    return filter;
}

TLogContents ReadLogs(std::string_view command, const std::vector<std::string>& paths) {
    if (paths.empty()) throw UsageError(std::string(command) + " needs at least one LOG; see --help");
    TLogContents contents;
    for (const std::string& path : paths) {
        const std::size_t firstProblem = contents.Problems.size();
        std::string error;
        if (path == "-") {
            TDescriptorInput standardInput(STDIN_FILENO, "standard input");
            std::istream in(&standardInput);
            ReadLog(in, "standard input", contents);
            if (!standardInput.Error().empty()) throw std::runtime_error("reading standard input failed");
        } else if (!ReadLogFile(path, contents, error)) {
            if (contents.Sources.empty() || contents.Sources.back() != path) throw UsageError(error);
            throw std::runtime_error(error);
        }
        for (std::size_t i = firstProblem; i < contents.Problems.size(); ++i) {
            const TLogProblem& problem = contents.Problems[i];
            std::fprintf(stderr, "tavro-cli %.*s: %s: line %lld: %s\n", int(command.size()), command.data(),
                         PrintableName(contents.Sources[problem.Source]).c_str(), problem.LineNumber,
                         problem.Reason.c_str());
        }
    }
    return contents;
}

std::vector<TNamedFile> LogFiles(const std::vector<std::string>& paths) {
    std::vector<TNamedFile> files;
    for (const std::string& path : paths) files.push_back({"the log", path});
    return files;
}

std::vector<const TLogEntry*> SelectedEntries(const TLogContents& contents, const TLogFilter& filter) {
    std::vector<const TLogEntry*> selected;
    selected.reserve(contents.Entries.size());
    for (const TLogEntry& entry : contents.Entries)
        if (filter.Matches(entry)) selected.push_back(&entry);
    return selected;
}

}  // namespace tavro::cli
