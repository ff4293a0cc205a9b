// SPDX-License-Identifier: GPL-3.0-or-later
// The found spots' outlines over the picture.
#include "ui/image_window/found_spots_overlay.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>
#include <utility>

namespace tavro {

namespace {

const QColor kPenumbraColour(255, 150, 0);
const QColor kUmbraColour(255, 70, 220);
// A rejected spot: white dashes over a dark line, seen on the photosphere and in an umbra alike.
const QColor kRejectedColour(255, 255, 255);
const QColor kRejectedBase(40, 40, 40);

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
        const QPolygonF outline = Polygon(spot.outline);
        std::vector<QPolygonF> umbrae;
        for (const std::vector<TPixelPoint>& umbra : spot.umbraOutlines) umbrae.push_back(Polygon(umbra));
        if (taken) {
            painter.setPen(Cosmetic(kPenumbraColour, width, Qt::SolidLine));
            painter.drawPolygon(outline);
            painter.setPen(Cosmetic(kUmbraColour, width, Qt::SolidLine));
            for (const QPolygonF& umbra : umbrae) painter.drawPolygon(umbra);
        } else {
            for (const auto& [colour, style] :
                 {std::pair(kRejectedBase, Qt::SolidLine), std::pair(kRejectedColour, Qt::DashLine)}) {
                painter.setPen(Cosmetic(colour, width, style));
                painter.drawPolygon(outline);
                for (const QPolygonF& umbra : umbrae) painter.drawPolygon(umbra);
            }
        }

        // The number stands unscaled a few screen pixels right of the outline's top right.
        const QRectF box = outline.boundingRect();
        const QPointF at = painter.transform().map(box.topRight());
        painter.save();
        painter.resetTransform();
        painter.setPen(taken ? kPenumbraColour : kRejectedBase);
        painter.drawText(at + QPointF(3.0, metrics.ascent() / 2.0), QString::number(i + 1));
        painter.restore();
    }
    painter.restore();
}

}  // namespace tavro
