// SPDX-License-Identifier: GPL-3.0-or-later
// tavro-cli report: an observer's month from the observing record as the
// AAVSO, BAA or SPA report, or as a plain CSV, checked first.
#include <algorithm>
#include <cstdio>
#include <string>

#include "cli/arguments.hpp"
#include "cli/commands.hpp"
#include "cli/output.hpp"
#include "cli/output_files.hpp"
#include "cli/record_options.hpp"
#include "fileio/replace_file.hpp"
#include "record/observing_record.hpp"
#include "reports/network_forms.hpp"

namespace tavro::cli {

namespace {

constexpr const char* kUsage =
    "usage: tavro-cli report aavso|baa|spa|csv --record FILE --month YYYY-MM [--observer CODE]\n"
    "                        [--use YYYY-MM-DDTHH:MM[,...]] [-o FILE]\n"
    "\n"
    "Writes one observer's month of the observing record as a report to a network:\n"
    "  aavso  the AAVSO Solar Section's monthly report: a row a day with day, seeing\n"
    "         (E G F P), time UT (hhmm), g, s, W, ng, sg, ns, ss and the observer code\n"
    "  baa    the BAA white-light form as CSV: day, time, gn, gs, g, fn, fs, f, R and\n"
    "         the month's mean daily frequencies\n"
    "  spa    the SPA active region form as CSV: day, UT, seeing 1-4, transparency\n"
    "         1-4, regions north, south and total, spots, R and the month's averages\n"
    "  csv    every observation of the month with every field the record keeps\n"
    "The month is checked first as the networks check it: real dates, one observer,\n"
    "hemispheres that add up, W = 10g + s, the seeing on the network's scale\n"
    "(converted where a code lands on a step of it, else refused). One row a day: the\n"
    "observation marked with --use, else the one of the best seeing.\n"
    "\n"
    "  --record FILE     the observing record to read (it must exist)\n"
    "  --month YYYY-MM   the month to report\n"
    "  --observer CODE   the observer reported, needed when the month has several\n"
    "  --use LIST        the observations to report for their days, by date and time\n"
    "                    UT, separated by commas\n"
    "  -o FILE           the report to write (its name ending in .txt for aavso, .csv\n"
    "                    for the others), replaced whole or not at all; '-' is\n"
    "                    standard output [-]\n"
    "\n"
    "Exit status: 0 report written; 1 the record or the output could not be read or\n"
    "written; 2 bad options or a month the checks refuse, each reason on standard\n"
    "error (nothing written).\n";

TNetwork NetworkNamed(const std::string& name) {
    if (name == "aavso") return TNetwork::Aavso;
    if (name == "baa") return TNetwork::Baa;
    if (name == "spa") return TNetwork::Spa;
    if (name == "csv") return TNetwork::Csv;
    throw UsageError("report needs one of aavso, baa, spa and csv, not " + QuotedText(name));
}

// The marks of --use: each a date of the month and a time.
std::vector<TReportMark> Marks(const std::string& list, int year, int month) {
    std::vector<TReportMark> marks;
    std::string_view rest = list;
    while (!rest.empty()) {
        const std::string_view item = rest.substr(0, rest.find(','));
        rest.remove_prefix(std::min(rest.size(), item.size() + 1));
        const auto t = item.find('T');
        if (t == std::string_view::npos)
            throw UsageError("invalid value for --use: " + QuotedText(item) + " (expected YYYY-MM-DDTHH:MM)");
        const TCliDate date = ParseDate(item.substr(0, t));
        const TCliTime time = ParseTime(item.substr(t + 1));
        if (date.Year != year || date.Month != month)
            throw UsageError("--use " + QuotedText(item) + " is not a day of --month");
        marks.push_back({date.Day, time.Hour, time.Minute});
    }
    return marks;
}

}  // namespace

int RunReportCommand(std::span<const std::string_view> args) {
    const TArguments arguments(args, {"--record", "--month", "--observer", "--use", "-o"});
    if (arguments.HelpRequested()) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (arguments.Positional().size() != 1) throw UsageError("report needs one of aavso, baa, spa and csv");
    const TNetwork network = NetworkNamed(arguments.Positional()[0]);
    const std::string recordPath = RequiredRecord(arguments);
    const auto monthText = arguments.Value("--month");
    if (!monthText) throw UsageError("report needs --month YYYY-MM");
    TReportRequest request;
    request.Network = network;
    if (monthText->size() != 7 || (*monthText)[4] != '-')
        throw UsageError("invalid value for --month: " + QuotedText(*monthText) + " (expected YYYY-MM)");
    const TCliDate first = ParseDate(*monthText + "-01");
    request.Year = first.Year;
    request.Month = first.Month;
    request.Observer = arguments.Value("--observer");
    if (const auto use = arguments.Value("--use")) request.Marks = Marks(*use, request.Year, request.Month);

    const std::string output = arguments.Value("-o").value_or("-");
    if (output != "-") {
        RefuseSharedFiles({{"the record", recordPath}}, {{"the report", output}});
        RequireEnding("-o", output, {ReportFileEnding(network)});
    }

    TObservingRecord record(recordPath);
    // Day 99 takes in a date the record holds that is no day of the month.
    const std::vector<TRecordObservation> observations =
        record.List(TRecordDay{request.Year, request.Month, 1}, TRecordDay{request.Year, request.Month, 99});
    const TMonthReport report = MakeMonthReport(observations, request);
    if (!report.Refusals.empty()) {
        for (const std::string& reason : report.Refusals)
            std::fprintf(stderr, "tavro-cli report: %s\n", reason.c_str());
        std::fprintf(stderr, "tavro-cli report: nothing written\n");
        return 2;
    }
    const std::string text = NetworkReportText(report, network);
    if (output == "-") return WriteStandardOutput(text);
    std::string error;
    if (!ReplaceFileWithText(output, text, error)) {
        std::fprintf(stderr, "tavro-cli report: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace tavro::cli
