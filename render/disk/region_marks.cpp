// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/disk/region_marks.hpp"

#include <QPainter>
#include <QString>

#include "window_model/picture_geometry.hpp"

namespace tavro {

namespace {

constexpr int kMarkRadius = 3;
// The number stands this far right of the mark's centre, or as far left of it
// when it would run off the picture.
constexpr int kNumberGap = kMarkRadius + 2;

}  // namespace

void DrawRegionMarks(QImage& picture, double diskDiameter, std::span<const TRegionInView> regions,
                     const QFont& font) {
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(font);
    const QColor colour(kRegionRgb);
    const QFontMetrics metrics(font);
    for (const TRegionInView& region : regions) {
        const TPixel p = MillimetreToPixel(region.X, region.Y, diskDiameter, picture.width());
        painter.setPen(colour);
        painter.setBrush(region.Spotted ? QBrush(colour) : QBrush(Qt::NoBrush));
        painter.drawEllipse(QPoint(p.X, p.Y), kMarkRadius, kMarkRadius);
        const QString number = QString::number(region.Number);
        const int width = metrics.horizontalAdvance(number);
        const int left =
            p.X + kNumberGap + width < picture.width() ? p.X + kNumberGap : p.X - kNumberGap - width;
        painter.drawText(left, p.Y + metrics.ascent() / 2, number);
    }
}

}  // namespace tavro
