// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/disk/group_marks.hpp"

#include <QPainter>
#include <QRect>
#include <array>

#include "observation/rotation_tracking.hpp"
#include "window_model/picture_geometry.hpp"

namespace tavro {

namespace {

// A spot's ring and the frame's margin around the rings, in pixels.
constexpr int kRingRadius = 4;
constexpr int kFrameMargin = 3;

}  // namespace

QColor GroupMarkColour(std::size_t index) {
    static constexpr std::array<QRgb, 8> kColours = {qRgb(200, 0, 0),   qRgb(0, 0, 210),  qRgb(0, 120, 0),
                                                     qRgb(170, 0, 170), qRgb(120, 60, 0), qRgb(0, 110, 130),
                                                     qRgb(90, 0, 160),  qRgb(40, 40, 40)};
    return QColor(kColours[index % kColours.size()]);
}

void DrawGroupMarks(const TObservation& obs, const std::vector<TGroupMark>& marks, QImage& picture,
                    const QFont& font) {
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(font);
    painter.setBrush(Qt::NoBrush);
    for (std::size_t i = 0; i < marks.size(); ++i) {
        painter.setPen(QPen(GroupMarkColour(i), 1));
        QRect frame;
        for (const TSurfacePlace& spot : marks[i].Spots) {
            const TMarkerPlacement place = PlaceMarker(obs, spot.Latitude, spot.Longitude);
            if (place.FarSide) continue;
            const TPixel pixel = MillimetreToPixel(place.X, place.Y, obs.DiskDiameter, picture.width());
            const QRect ring(pixel.X - kRingRadius, pixel.Y - kRingRadius, 2 * kRingRadius, 2 * kRingRadius);
            painter.drawEllipse(ring);
            frame = frame.united(ring);
        }
        if (frame.isNull()) continue;
        frame.adjust(-kFrameMargin, -kFrameMargin, kFrameMargin, kFrameMargin);
        painter.drawRect(frame);
        painter.drawText(frame.right() + 2, frame.top() + painter.fontMetrics().ascent() - 2, marks[i].Label);
    }
}

}  // namespace tavro
