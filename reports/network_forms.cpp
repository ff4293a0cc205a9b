// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/network_forms.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <functional>

#include "astro/decimal_text.hpp"
#include "fileio/csv_field.hpp"

namespace tavro {

namespace {

constexpr const char* kMonthNames[] = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                                       "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};

std::string MonthText(const TMonthReport& report) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d", report.Year, report.Month);
    return text;
}

std::string TimeText(int hour, int minute, const char* format) {
    char text[16];
    std::snprintf(text, sizeof text, format, hour, minute);
    return text;
}

// The mean of a column over the rows, with two decimals.
std::string Mean(const std::vector<TReportRow>& rows, const std::function<int(const TReportRow&)>& column) {
    if (rows.empty()) return {};
    double sum = 0.0;
    for (const TReportRow& row : rows) sum += column(row);
    return FixedText(RoundHalfUp(sum / static_cast<double>(rows.size()), 2), 2);
}

std::string Joined(std::initializer_list<std::string> fields, char separator) {
    std::string line;
    for (const std::string& field : fields) line += (line.empty() ? "" : std::string(1, separator)) + field;
    return line + "\n";
}

std::string AavsoText(const TMonthReport& report) {
    std::string text = "Solar data from: " + report.Observer + "\n";
    text += "For the month of: " + std::string(kMonthNames[report.Month - 1]) + " " +
            std::to_string(report.Year) + "\n\nDay see UT g s W ng sg ns ss Obs.\n";
    for (const TReportRow& r : report.Rows)
        text += Joined({std::to_string(r.Day), r.Seeing, TimeText(r.Hour, r.Minute, "%02d%02d"),
                        std::to_string(r.G), std::to_string(r.S), std::to_string(r.W),
                        std::to_string(r.NorthGroups), std::to_string(r.SouthGroups),
                        std::to_string(r.NorthSpots), std::to_string(r.SouthSpots), r.Observer},
                       ' ');
    return text;
}

std::string BaaText(const TMonthReport& report) {
    std::string text =
        Joined({"BAA Solar Section white light", CsvField(report.Observer), MonthText(report)}, ',');
    text += "Day,Time,gn,gs,g,fn,fs,f,R\n";
    const auto& rows = report.Rows;
    for (const TReportRow& r : rows)
        text += Joined(
            {std::to_string(r.Day), TimeText(r.Hour, r.Minute, "%02d:%02d"), std::to_string(r.NorthGroups),
             std::to_string(r.SouthGroups), std::to_string(r.G), std::to_string(r.NorthSpots),
             std::to_string(r.SouthSpots), std::to_string(r.S), std::to_string(r.W)},
            ',');
    text += Joined({"MDF", "", Mean(rows, [](const TReportRow& r) { return r.NorthGroups; }),
                    Mean(rows, [](const TReportRow& r) { return r.SouthGroups; }),
                    Mean(rows, [](const TReportRow& r) { return r.G; }), "", "", "",
                    Mean(rows, [](const TReportRow& r) { return r.W; })},
                   ',');
    return text;
}

std::string SpaText(const TMonthReport& report) {
    std::string text =
        Joined({"SPA Solar Section active region report", CsvField(report.Observer), MonthText(report)}, ',');
    text += "Day,UT,Seeing,Transparency,AR North,AR South,AR Total,Spots,R\n";
    const auto& rows = report.Rows;
    for (const TReportRow& r : rows)
        text += Joined({std::to_string(r.Day), TimeText(r.Hour, r.Minute, "%02d:%02d"), r.Seeing,
                        r.Transparency, std::to_string(r.NorthGroups), std::to_string(r.SouthGroups),
                        std::to_string(r.G), std::to_string(r.S), std::to_string(r.W)},
                       ',');
    text += Joined({"Averages", "", "", "", Mean(rows, [](const TReportRow& r) { return r.NorthGroups; }),
                    Mean(rows, [](const TReportRow& r) { return r.SouthGroups; }),
                    Mean(rows, [](const TReportRow& r) { return r.G; }),
                    Mean(rows, [](const TReportRow& r) { return r.S; }),
                    Mean(rows, [](const TReportRow& r) { return r.W; })},
                   ',');
    text += "Days observed," + std::to_string(rows.size()) + "\n";
    return text;
}

std::string OptionalText(const std::optional<std::string>& text) {
    return text ? CsvField(*text) : std::string();
}

std::string GroupsText(const TRecordObservation& o) {
    std::string text;
    for (const TRecordGroup& g : o.Groups) {
        if (!text.empty()) text += "; ";
        text += g.Label + " " + g.Hemisphere + " " + g.Zurich.value_or("-") + " " + g.McIntosh.value_or("-") +
                " " + (g.Spots ? std::to_string(*g.Spots) : std::string("-"));
    }
    return text;
}

std::string PlainCsvText(const TMonthReport& report) {
    std::string text =
        "date,time,observer,instrument,aperture_mm,seeing,seeing_scale,transparency,method,g,s,r,ng,sg,ns,ss,"
        "beck,pettis,groups,notes,picture,reported\n";
    for (std::size_t i = 0; i < report.Observations.size(); ++i) {
        const TRecordObservation& o = report.Observations[i];
        const TDayCount c = CountOfObservation(o);
        char date[40];
        std::snprintf(date, sizeof date, "%04d-%02d-%02d,%02d:%02d:%02d", o.Year, o.Month, o.Day, o.Hour,
                      o.Minute, o.Second);
        const auto optionalInt = [](const std::optional<int>& v) {
            return v ? std::to_string(*v) : std::string();
        };
        text += Joined({date,
                        CsvField(o.Observer),
                        CsvField(o.Instrument),
                        o.ApertureMm ? NearestFixedText(*o.ApertureMm, 1) : std::string(),
                        OptionalText(o.Seeing),
                        OptionalText(o.SeeingScale),
                        OptionalText(o.Transparency),
                        CsvField(o.Method),
                        std::to_string(c.G),
                        std::to_string(c.S),
                        std::to_string(c.R()),
                        std::to_string(c.NorthGroups),
                        std::to_string(c.SouthGroups),
                        std::to_string(c.NorthSpots),
                        std::to_string(c.SouthSpots),
                        optionalInt(c.Beck),
                        optionalInt(c.Pettis),
                        CsvField(GroupsText(o)),
                        CsvField(o.Notes),
                        CsvField(o.Picture),
                        report.Reported[i] ? "1" : "0"},
                       ',');
    }
    return text;
}

}  // namespace

std::string NetworkReportText(const TMonthReport& report, TNetwork network) {
    switch (network) {
        case TNetwork::Aavso:
            return AavsoText(report);
        case TNetwork::Baa:
            return BaaText(report);
        case TNetwork::Spa:
            return SpaText(report);
        case TNetwork::Csv:
            break;
    }
    return PlainCsvText(report);
}

std::string_view ReportFileEnding(TNetwork network) { return network == TNetwork::Aavso ? ".txt" : ".csv"; }

bool HasReportFileEnding(std::string_view path, TNetwork network) {
    const std::string_view ending = ReportFileEnding(network);
    if (path.size() <= ending.size()) return false;
    return std::equal(ending.begin(), ending.end(), path.end() - static_cast<std::ptrdiff_t>(ending.size()),
                      [](char e, char c) { return e == std::tolower(static_cast<unsigned char>(c)); });
}

}  // namespace tavro
