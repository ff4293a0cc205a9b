// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QImage>
#include <QString>
#include <vector>

#include "observation/observation.hpp"

namespace tavro {

// A heliographic place: latitude and Carrington longitude in degrees.
struct TSurfacePlace {
    double Latitude = 0.0, Longitude = 0.0;
};

// One group of the day's count as the disk picture shows it: its label, its
// spots and its place in the list of groups, which picks its colour.
struct TGroupMark {
    QString Label;
    std::vector<TSurfacePlace> Spots;
};

// The colour of the group at `index`: dark colours that stand out on the
// yellow disk, next groups apart, taken round again after the last.
QColor GroupMarkColour(std::size_t index);

// Draws the groups over a picture RedrawDisk painted for `obs`: each spot on
// the visible side ringed, the spots of a group framed together and the
// group's label beside the frame, all in the group's colour. Spots behind the
// limb at the picture's instant are left out, and a group with none in view
// is not drawn.
void DrawGroupMarks(const TObservation& obs, const std::vector<TGroupMark>& marks, QImage& picture,
                    const QFont& font);

}  // namespace tavro
