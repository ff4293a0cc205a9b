// SPDX-License-Identifier: GPL-3.0-or-later
// The image window's Find Spots panel wired to the window: a search takes the
// picture, its limb, the picture's observation and orientation; the accepted
// spots go to the main window's log as a clicked spot does.
#include <QLabel>

#include "ui/image_window/find_spots_panel.hpp"
#include "ui/image_window/found_spots_overlay.hpp"
#include "ui/image_window/image_view.hpp"
#include "ui/image_window/image_window.hpp"
#include "ui/main_window/log_addition.hpp"
#include "ui/main_window/tavro_form.hpp"

namespace tavro {

QWidget* TImageWindow::BuildFindSpotsGroup() {
    FindSpotsPanel = new TFindSpotsPanel([this](QString& missing) { return SpotSearchInput(missing); },
                                         [this](std::span<const TObservation> measurements) {
                                             return AddAllToLogAndTell(this, Session, measurements, [this] {
                                                 if (Main) Main->NewLogfile1Click();
                                             });
                                         });
    connect(FindSpotsPanel, &TFindSpotsPanel::SpotsChanged, View, qOverload<>(&QWidget::update));
    connect(FindSpotsPanel, &TFindSpotsPanel::SpotChosen, this,
            [this](TPixelPoint centre) { View->CentreOn(QPointF(centre.x, centre.y)); });
    // The status line is made after the panel.
    connect(FindSpotsPanel, &TFindSpotsPanel::Said, this,
            [this](const QString& text) { StatusText->setText(text); });
    return FindSpotsPanel;
}

std::optional<TSpotSearchInput> TImageWindow::SpotSearchInput(QString& missing) const {
    missing = MissingForMeasuring();
    if (!missing.isEmpty()) return std::nullopt;
    if (Fit->kind == TImageKind::DrawnCircle) {
        missing = "Spots are found on a photo of the bright disk, not on a scan of a card.";
        return std::nullopt;
    }
    return TSpotSearchInput{Picture, Fit->circle, Sky, *Oriented};
}

void TImageWindow::PaintFoundSpotsOver(QPainter& painter) {
    PaintFoundSpots(painter, FindSpotsPanel->Spots(), FindSpotsPanel->AcceptedSpots(),
                    FindSpotsPanel->SelectedSpot());
}

}  // namespace tavro
