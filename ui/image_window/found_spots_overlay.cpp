// SPDX-License-Identifier: GPL-3.0-or-later
// The found spots' outlines over the picture.
#include "ui/image_window/found_spots_overlay.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>

namespace tavro {

namespace {

const QColor kPenumbraColour(255, 150, 0);
const QColor kUmbraColour(255, 70, 220);
const QColor kRejectedColour(170, 170, 170);

QPolygonF Polygon(const std::vector<TPixelPoint>& outline) {
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(outline.size()));
    for (const TPixelPoint& corner : outline) polygon << QPointF(corner.x, corner.y);
    return polygon;
}

QPen Cosmetic(const QColor& colour, double width, Qt::PenStyle style) {
    QPen pen(colour, width, style);
    pen.setCosmetic(true);
    return pen;
}

}  // namespace

void PaintFoundSpots(QPainter& painter, const std::vector<TFoundSpot>& spots,
                     const std::vector<bool>& accepted, int selected) {
    painter.save();
    painter.setBrush(Qt::NoBrush);
    QFont font = painter.font();
    font.setPixelSize(12);
    font.setBold(true);
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    for (std::size_t i = 0; i < spots.size(); ++i) {
        const TFoundSpot& spot = spots[i];
        const bool taken = i < accepted.size() && accepted[i];
        const double width = static_cast<int>(i) == selected ? 3.0 : 1.5;
        const Qt::PenStyle style = taken ? Qt::SolidLine : Qt::DashLine;
        const QPolygonF outline = Polygon(spot.outline);
        painter.setPen(Cosmetic(taken ? kPenumbraColour : kRejectedColour, width, style));
        painter.drawPolygon(outline);
        painter.setPen(Cosmetic(taken ? kUmbraColour : kRejectedColour, width, style));
        for (const std::vector<TPixelPoint>& umbra : spot.umbraOutlines) painter.drawPolygon(Polygon(umbra));

        // The number stands unscaled a few screen pixels right of the outline's top right.
        const QRectF box = outline.boundingRect();
        const QPointF at = painter.transform().map(box.topRight());
        painter.save();
        painter.resetTransform();
        painter.setPen(taken ? kPenumbraColour : kRejectedColour);
        painter.drawText(at + QPointF(3.0, metrics.ascent() / 2.0), QString::number(i + 1));
        painter.restore();
    }
    painter.restore();
}

}  // namespace tavro
