// SPDX-License-Identifier: GPL-3.0-or-later
// "Start Observation...": the Observation panel opens beside the main window;
// its groups are drawn over the disk picture while it is open, and spots
// logged from either window join them.
#include "render/disk/disk_painter.hpp"
#include "render/disk/group_marks.hpp"
#include "ui/main_window/observation_panel.hpp"
#include "ui/main_window/tavro_form.hpp"
#include "ui/widgets/window_setup.hpp"

namespace tavro {

void TTavroForm::StartObservation1Click() {
    if (!ObservationPanel) {
        ObservationPanel = new TObservationPanel(this, Session);
        ObservationPanel->GroupsChanged = [this] { RedrawDisk(); };
        ObservationPanel->ReadRegions = [this] { return RegionSummary ? &*RegionSummary : nullptr; };
        ObservationPanel->WindowObservation = [this] { return Observation; };
        ObservationPanel->RegionsChanged();
        connect(ObservationPanel, &QDialog::finished, this, [this] { RedrawDisk(); });
        PlaceBeside(ObservationPanel, this);
    }
    ObservationPanel->show();
    ObservationPanel->raise();
    ObservationPanel->activateWindow();
    RedrawDisk();
}

void TTavroForm::ShowObservationSpots() {
    if (ObservationPanel) ObservationPanel->LogChanged();
}

void TTavroForm::DrawObservationGroups() {
    if (ObservationPanel && ObservationPanel->isVisible())
        DrawGroupMarks(Observation, ObservationPanel->Marks(), Picture, DiskFont());
}

}  // namespace tavro
