// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/log_input.hpp"

#include <charconv>
#include <cstdio>
#include <iostream>
#include <stdexcept>

namespace tavro::cli {

const std::set<std::string> kLogFilterOptions = {"--from", "--to", "--rotations", "--lat-min", "--lat-max"};
const std::set<std::string> kLogFilterFlags = {"--both-hemispheres"};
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

int RotationNumber(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < 1)
        throw UsageError("invalid value for --rotations: '" + std::string(text) + "'");
    return value;
}

}  // namespace

TLogFilter ReadLogFilter(const TArguments& arguments) {
    TLogFilter filter;
    if (const auto from = arguments.Value("--from")) filter.FirstDay = DayOption(*from);
    if (const auto to = arguments.Value("--to")) filter.LastDay = DayOption(*to);
    if (const auto rotations = arguments.Value("--rotations")) {
        const std::string_view text = *rotations;
        const std::size_t dash = text.find('-');
        filter.FirstRotation = RotationNumber(text.substr(0, dash));
        filter.LastRotation =
            dash == std::string_view::npos ? *filter.FirstRotation : RotationNumber(text.substr(dash + 1));
        if (*filter.LastRotation < *filter.FirstRotation)
            throw UsageError("invalid value for --rotations: '" + *rotations +
                             "' (the first rotation comes first)");
    }
    if (const auto low = arguments.Value("--lat-min"))
        filter.LowLatitude = ParseNumber("--lat-min", *low, -90, 90);
    if (const auto high = arguments.Value("--lat-max"))
        filter.HighLatitude = ParseNumber("--lat-max", *high, -90, 90);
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
            ReadLog(std::cin, "standard input", contents);
            if (std::cin.bad()) throw std::runtime_error("reading standard input failed");
        } else if (!ReadLogFile(path, contents, error)) {
            if (contents.Sources.empty() || contents.Sources.back() != path) throw UsageError(error);
            throw std::runtime_error(error);
        }
        for (std::size_t i = firstProblem; i < contents.Problems.size(); ++i) {
            const TLogProblem& problem = contents.Problems[i];
            std::fprintf(stderr, "tavro-cli %.*s: %s: line %lld: %s\n", int(command.size()), command.data(),
                         contents.Sources[problem.Source].c_str(), problem.LineNumber,
                         problem.Reason.c_str());
        }
    }
    return contents;
}

std::vector<const TLogEntry*> SelectedEntries(const TLogContents& contents, const TLogFilter& filter) {
    std::vector<const TLogEntry*> selected;
    selected.reserve(contents.Entries.size());
    for (const TLogEntry& entry : contents.Entries)
        if (filter.Matches(entry)) selected.push_back(&entry);
    return selected;
}

}  // namespace tavro::cli
