// SPDX-License-Identifier: GPL-3.0-or-later
// The disk picture: repainted from the observation by the disk painter and
// shown in the picture frame; a click on it enters the sunspot or logs it.
#include <QLineEdit>
#include <QSignalBlocker>

#include "render/disk/disk_painter.hpp"
#include "ui/main_window/disk_picture.hpp"
#include "ui/main_window/tavro_form.hpp"
#include "ui/widgets/locale_numbers.hpp"
#include "window_model/picture_geometry.hpp"

namespace tavro {

void TTavroForm::RedrawDisk() {
    tavro::RedrawDisk(Observation, Picture);
    DrawObservationGroups();
    DrawRegionsOnDisk();
    Image->SetPicture(Picture);
}

// A plain left click on the disk enters its position, to the hundredth of a
// millimetre, x and y at once. Ctrl+left click logs the values shown and leaves the position alone.
// Shift, other buttons and plain clicks beside the disk do nothing; Alt is ignored.
void TTavroForm::ImageMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pixel) {
    if (button != Qt::LeftButton || modifiers.testFlag(Qt::ShiftModifier)) return;
    if (modifiers.testFlag(Qt::ControlModifier)) {
        AddtoLogfile1Click();
        return;
    }
    const TClickPosition click =
        PixelToMillimetre(pixel.x(), pixel.y(), Observation.DiskDiameter, Picture.width(), Picture.height());
    if (click.OnDisk) EnterSpotPosition(click.X, click.Y);
}

// The boxes show the position without running their handlers: the spot is
// entered once, with x and y together.
void TTavroForm::EnterSpotPosition(double x, double y) {
    x = RoundToHundredth(x);
    y = RoundToHundredth(y);
    {
        const QSignalBlocker blockX(XCoordBox), blockY(YCoordBox);
        XCoordBox->setText(LocaleShortestText(x));
        YCoordBox->setText(LocaleShortestText(y));
    }
    Session.EnterSpot(x, y);
}

}  // namespace tavro
