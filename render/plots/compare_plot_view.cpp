// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/plots/compare_plot_view.hpp"

#include <QResizeEvent>
#include <algorithm>

#include "astro/calendar.hpp"
#include "international/comparison_data.hpp"

namespace tavro {

namespace {

const QColor kObserverColour(200, 60, 20);
const QColor kInternationalColour(30, 90, 200);

double DayKey(int year, int month, int day) {
    return PlotAxisSeconds(JulianDate(year, month, day, 0, 0, 0.0));
}
// A month is drawn at its middle.
double MonthKey(int year, int month) { return PlotAxisSeconds(JulianDate(year, month, 15, 12, 0, 0.0)); }

QColor Faded(QColor colour) {
    colour.setAlpha(110);
    return colour;
}

// A graph of `name` in `pen`, its points drawn with `scatter` (none for a line alone).
QCPGraph* AddSeries(QCustomPlot& plot, const QString& name, const QPen& pen, QCPScatterStyle scatter,
                    const QVector<double>& keys, const QVector<double>& values) {
    QCPGraph* graph = plot.addGraph();
    graph->setName(name);
    graph->setPen(pen);
    graph->setScatterStyle(scatter);
    graph->setData(keys, values, true);
    return graph;
}

// The months' values one of them gives, at the months' middles.
template <typename Value>
void MonthSeries(const TComparison& c, Value value, QVector<double>& keys, QVector<double>& values) {
    for (const TComparedMonth& m : c.Months)
        if (const std::optional<double> v = value(m)) {
            keys.push_back(MonthKey(m.Year, m.Month));
            values.push_back(*v);
        }
}

}  // namespace

TComparePlotView::TComparePlotView(QWidget* parent) : QCustomPlot(parent) {
    frame_ = AddPlotFrame(*this, "Observer and international sunspot number");
    ShowComparison({});
}

void TComparePlotView::ShowComparison(const TComparison& c) {
    clearPlottables();
    data_ = ComparisonDataCsv(c);
    compared_ = !c.Days.empty();
    QVector<double> days, observer, international;
    double highest = 50.0;
    for (const TPairedDay& d : c.Days) {
        days.push_back(DayKey(d.Year, d.Month, d.Day));
        observer.push_back(d.Observer);
        international.push_back(d.International);
        highest = std::max({highest, d.Observer, d.International});
    }
    AddSeries(*this, "Observer, daily R", Qt::NoPen,
              QCPScatterStyle(QCPScatterStyle::ssDisc, Faded(kObserverColour), Faded(kObserverColour), 4),
              days, observer);
    AddSeries(
        *this, "International, same days", Qt::NoPen,
        QCPScatterStyle(QCPScatterStyle::ssDisc, Faded(kInternationalColour), Faded(kInternationalColour), 4),
        days, international);

    const struct {
        const char* Name;
        QColor Colour;
        double Width;
        Qt::PenStyle Style;
        QCPScatterStyle::ScatterShape Shape;
        std::optional<double> (*Value)(const TComparedMonth&);
        bool Hemisphere;
    } monthly[] = {
        {"Observer, monthly mean", kObserverColour, 1.5, Qt::SolidLine, QCPScatterStyle::ssCircle,
         [](const TComparedMonth& m) { return std::optional(m.Observer); }, false},
        {"International, monthly mean (same days)", kInternationalColour, 1.5, Qt::SolidLine,
         QCPScatterStyle::ssCircle, [](const TComparedMonth& m) { return std::optional(m.International); },
         false},
        {"Observer, 13-month smoothed", kObserverColour, 3.5, Qt::SolidLine, QCPScatterStyle::ssNone,
         [](const TComparedMonth& m) { return m.ObserverSmoothed; }, false},
        {"International, 13-month smoothed", kInternationalColour, 3.5, Qt::SolidLine,
         QCPScatterStyle::ssNone, [](const TComparedMonth& m) { return m.InternationalSmoothed; }, false},
        {"Observer, north", kObserverColour, 1.0, Qt::DashLine, QCPScatterStyle::ssTriangle,
         [](const TComparedMonth& m) { return std::optional(m.ObserverNorth); }, true},
        {"Observer, south", kObserverColour, 1.0, Qt::DotLine, QCPScatterStyle::ssTriangleInverted,
         [](const TComparedMonth& m) { return std::optional(m.ObserverSouth); }, true},
        {"International, north", kInternationalColour, 1.0, Qt::DashLine, QCPScatterStyle::ssTriangle,
         [](const TComparedMonth& m) { return m.InternationalNorth; }, true},
        {"International, south", kInternationalColour, 1.0, Qt::DotLine, QCPScatterStyle::ssTriangleInverted,
         [](const TComparedMonth& m) { return m.InternationalSouth; }, true},
    };
    const bool hemispheres = HasHemispheres(c);
    for (const auto& series : monthly) {
        if (series.Hemisphere && !hemispheres) continue;
        QVector<double> keys, values;
        MonthSeries(c, series.Value, keys, values);
        AddSeries(*this, series.Name, QPen(series.Colour, series.Width, series.Style),
                  QCPScatterStyle(series.Shape, series.Colour, 6), keys, values);
    }

    if (!c.Days.empty()) {
        const TPairedDay& first = c.Days.front();
        const TPairedDay& last = c.Days.back();
        SetPlotTimeAxis(xAxis, JulianDate(first.Year, first.Month, first.Day, 0, 0, 0.0),
                        JulianDate(last.Year, last.Month, last.Day, 0, 0, 0.0));
    }
    yAxis->setRange(0, highest * 1.05);
    yAxis->setLabel("Sunspot number");
    legend->setVisible(true);
    QString subtitle = QString("%1 days both observed").arg(c.Days.size());
    if (c.K) {
        subtitle += QString(": k = %1").arg(c.K->K, 0, 'f', 3);
        if (c.K->KError) subtitle += QString::fromUtf8(" \u00B1 %1").arg(*c.K->KError, 0, 'f', 3);
        subtitle += QString::fromUtf8(" (international = k \u00D7 observer)");
    }
    frame_.Subtitle->setText(subtitle);
    WrapPlotLegend(*this, frame_, width());
}

void TComparePlotView::resizeEvent(QResizeEvent* event) {
    WrapPlotLegend(*this, frame_, event->size().width());
    QCustomPlot::resizeEvent(event);
}

bool TComparePlotView::ExportPicture(const QString& path, QString& error, int width, int height) {
    return ExportPlotPicture(*this, frame_, path, error, width, height);
}

bool TComparePlotView::ExportData(const QString& path, QString& error) {
    return ExportPlotText(path, data_, error);
}

}  // namespace tavro
