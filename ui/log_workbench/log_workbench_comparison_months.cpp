// SPDX-License-Identifier: GPL-3.0-or-later
// The comparison tab's table of months: the observer's and the international
// means over the days observed, the international mean over all of the
// month's days, the 13-month smoothed means, the hemispheres, and NOAA's
// monthly values when its indices were read.
#include <QHeaderView>
#include <QTableWidget>
#include <map>

#include "international/comparison_data.hpp"
#include "ui/log_workbench/log_workbench_comparison.hpp"

namespace tavro {

namespace {

QString Number(const QLocale& locale, const std::optional<double>& value) {
    return value ? locale.toString(*value, 'f', 1) : QString::fromUtf8("\u2013");
}

}  // namespace

void TComparisonTab::ShowMonths(const TComparisonReading& reading) {
    const TComparison& c = reading.Comparison;
    using TValue = std::optional<double> (*)(const TComparedMonth&);
    struct TColumn {
        const char* Title;
        TValue Value;
    };
    std::vector<TColumn> columns = {
        {"Observer", [](const TComparedMonth& m) { return std::optional(m.Observer); }},
        {"International", [](const TComparedMonth& m) { return std::optional(m.International); }},
        {"International, all days", [](const TComparedMonth& m) { return m.InternationalAllDays; }},
        {"Observer, smoothed", [](const TComparedMonth& m) { return m.ObserverSmoothed; }},
        {"International, smoothed", [](const TComparedMonth& m) { return m.InternationalSmoothed; }},
        {"Observer N", [](const TComparedMonth& m) { return std::optional(m.ObserverNorth); }},
        {"Observer S", [](const TComparedMonth& m) { return std::optional(m.ObserverSouth); }},
    };
    if (HasHemispheres(c)) {
        columns.push_back({"International N", [](const TComparedMonth& m) { return m.InternationalNorth; }});
        columns.push_back({"International S", [](const TComparedMonth& m) { return m.InternationalSouth; }});
    }
    // NOAA's months by their number, to join the months compared.
    std::map<int, const TNoaaMonth*> noaa;
    if (reading.Noaa)
        for (const TNoaaMonth& month : reading.Noaa->Months) noaa[month.Year * 12 + month.Month] = &month;

    QStringList titles = {"Month", "Days"};
    for (const TColumn& column : columns) titles << column.Title;
    if (reading.Noaa)
        titles << "NOAA SSN"
               << "NOAA smoothed";
    Months->clear();
    Months->setColumnCount(static_cast<int>(titles.size()));
    Months->setHorizontalHeaderLabels(titles);
    Months->setRowCount(static_cast<int>(c.Months.size()));
    const QLocale locale;
    for (int row = 0; row < Months->rowCount(); ++row) {
        const TComparedMonth& m = c.Months[static_cast<std::size_t>(row)];
        QStringList cells = {QString("%1-%2").arg(m.Year, 4, 10, QChar('0')).arg(m.Month, 2, 10, QChar('0')),
                             QString::number(m.Days)};
        for (const TColumn& column : columns) cells << Number(locale, column.Value(m));
        if (reading.Noaa) {
            const auto found = noaa.find(m.Year * 12 + m.Month);
            const TNoaaMonth* month = found == noaa.end() ? nullptr : found->second;
            cells << Number(locale, month ? month->Ssn : std::nullopt)
                  << Number(locale, month ? month->SmoothedSsn : std::nullopt);
        }
        for (int column = 0; column < cells.size(); ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            if (column > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            Months->setItem(row, column, item);
        }
    }
    Months->resizeColumnsToContents();
}

}  // namespace tavro
