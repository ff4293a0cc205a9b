// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/image_window/image_regions.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <QString>

#include "image/image_measure.hpp"
#include "render/disk/region_marks.hpp"

namespace tavro {

namespace {

// Screen pixels.
constexpr double kMarkRadius = 5.0;
constexpr double kNumberGap = kMarkRadius + 3.0;

}  // namespace

void PaintRegionsOnPicture(QPainter& painter, std::span<const TRegionInView> regions, const TObservation& obs,
                           const TLimbCircle& limb, const TImageOrientation& orientation, double scale) {
    if (regions.empty() || !(scale > 0.0)) return;
    const QColor colour(kRegionRgb);
    const QTransform toScreen = painter.transform();
    painter.save();
    painter.resetTransform();
    QFont font = painter.font();
    font.setPixelSize(13);
    font.setBold(true);
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    QPen pen(colour, 2.0);
    painter.setPen(pen);
    for (const TRegionInView& region : regions) {
        const TPixelPoint p = PixelOfCardPosition(limb, orientation, obs, {region.X, region.Y});
        const QPointF at = toScreen.map(QPointF(p.x, p.y));
        painter.setBrush(region.Spotted ? QBrush(colour) : QBrush(Qt::NoBrush));
        painter.drawEllipse(at, kMarkRadius, kMarkRadius);
        painter.drawText(QPointF(at.x() + kNumberGap, at.y() + metrics.ascent() / 2.0 - 1.0),
                         QString::number(region.Number));
    }
    painter.restore();
}

}  // namespace tavro
