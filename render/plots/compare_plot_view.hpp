// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <qcustomplot.h>

#include "international/comparison.hpp"
#include "render/plots/plot_export.hpp"

namespace tavro {

// The observer against the international sunspot number, drawn with
// QCustomPlot on a time axis: the daily numbers of the days both have as
// points, the monthly means over those days and the 13-month smoothed means
// as lines, the hemispheres' monthly means when the comparison has them, the
// personal factor k in the subtitle. Written as PDF, SVG or PNG and its
// series as CSV (ComparisonDataCsv).
class TComparePlotView : public QCustomPlot {
    Q_OBJECT

public:
    explicit TComparePlotView(QWidget* parent = nullptr);

    void ShowComparison(const TComparison& comparison);
    // Whether the comparison shown has a day both observed: until then there
    // is nothing to draw or write.
    bool HasComparison() const { return compared_; }

    // As TLogPlotView's: the picture by the ending of `path`, `width` by `height`.
    bool ExportPicture(const QString& path, QString& error, int width, int height);
    bool ExportData(const QString& path, QString& error);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    TPlotFrame frame_;
    std::string data_;
    bool compared_ = false;
};

}  // namespace tavro
