// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <span>

#include "regions/regions_in_view.hpp"
#include "render/disk/disk_painter.hpp"

namespace tavro {

// The colour of the professionals' regions, apart from the tracking markers'
// colours, the sky and the disk.
inline constexpr QRgb kRegionRgb = qRgb(200, 0, 200);

// Draws the regions over a disk picture that RedrawDisk has painted for a disk
// of `diskDiameter` mm: a region with spots as a dot seven pixels across, a
// plage as a ring, each with its number beside it.
void DrawRegionMarks(QImage& picture, double diskDiameter, std::span<const TRegionInView> regions,
                     const QFont& font = DiskFont());

}  // namespace tavro
