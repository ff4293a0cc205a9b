// SPDX-License-Identifier: GPL-3.0-or-later
// The sunspot and observer edit boxes, the disk-diameter commands and the grid
// commands: each entry goes to the core, and the window shows what it changed.
#include <QAction>
#include <QLabel>
#include <QLineEdit>

#include "observation/edit_box_entry.hpp"
#include "observation/rotation_tracking.hpp"
#include "observation/spot_area.hpp"
#include "ui/locale_numbers.hpp"
#include "ui/menu_checks.hpp"
#include "ui/readout_label.hpp"
#include "ui/tavro_form.hpp"

namespace tavro {

TTrackingChecks TTavroForm::TrackingChecks() const {
    return {RotationCarrington->isChecked(), RotationDifferential->isChecked()};
}

void TTavroForm::ShowSpotArea() {
    const TAreaReadout readout = UpdateSpotArea(Observation);
    SetLabelText(AreaLabel, FromCore(readout.Text));
    AreaLabel->setStyleSheet(readout.Red ? "color: red" : "color: black");
    if (readout.Left) SetLeft(AreaLabel, *readout.Left);
}

// A number typed in a box is applied by the core.
void TTavroForm::EnterNumber(TEditBox box, const QLineEdit* edit) {
    if (const auto value = EnteredNumber(edit->text())) ShowEntry(ApplyEntry(Observation, box, *value));
}

// Shows what an entry changed, then turns on again the tracks it suspended.
void TTavroForm::ShowEntry(const TEntryRefresh& refresh) {
    if (refresh.SolarPosition) ShowSolarPosition();
    if (refresh.Spot) {
        ShowSpotPosition();
        RedrawDisk();
    }
    if (refresh.Area) ShowSpotArea();
    ResumeTracking(Observation, refresh.Suspended);
}

void TTavroForm::XCoordBoxChange() { EnterNumber(TEditBox::SpotX, XCoordBox); }
void TTavroForm::YCoordBoxChange() { EnterNumber(TEditBox::SpotY, YCoordBox); }
void TTavroForm::SizeBoxChange() { EnterNumber(TEditBox::SpotSquares, SizeBox); }
void TTavroForm::ObserverLatBoxChange() { EnterNumber(TEditBox::ObserverLat, ObserverLatBox); }
void TTavroForm::ObserverLongBoxChange() { EnterNumber(TEditBox::ObserverLong, ObserverLongBox); }
void TTavroForm::DiamBoxChange() { EnterNumber(TEditBox::DiskDiameter, DiamBox); }

void TTavroForm::SetDiameterUnit(bool inches) {
    Observation.DiameterInInches = inches;
    SetLabelText(DiskDiamLabel, inches ? "in" : "mm");
}

void TTavroForm::SetDiameterPreset(QAction* item, bool inches, double size) {
    SetDiameterUnit(inches);
    DiamBox->setText(OneDecimalText(size));
    DiamBox->setReadOnly(true);
    CheckOnly(item, {N100mm, N125mm, N150mm, Othermm, N4in, N5in, N6in, Otherin});
    ShowEntry(ApplyEntry(Observation, TEditBox::DiskDiameter, size));
}

void TTavroForm::SetDiameterOther(QAction* item, bool inches) {
    SetDiameterUnit(inches);
    DiamBox->setReadOnly(false);
    CheckOnly(item, {N100mm, N125mm, N150mm, Othermm, N4in, N5in, N6in, Otherin});
    DiamBoxChange();
}

void TTavroForm::N100mmClick() { SetDiameterPreset(N100mm, false, 100); }
void TTavroForm::N125mmClick() { SetDiameterPreset(N125mm, false, 125); }
void TTavroForm::N150mmClick() { SetDiameterPreset(N150mm, false, 150); }
void TTavroForm::OthermmClick() { SetDiameterOther(Othermm, false); }
void TTavroForm::N4inClick() { SetDiameterPreset(N4in, true, 4); }
void TTavroForm::N5inClick() { SetDiameterPreset(N5in, true, 5); }
void TTavroForm::N6inClick() { SetDiameterPreset(N6in, true, 6); }
void TTavroForm::OtherinClick() { SetDiameterOther(Otherin, true); }

void TTavroForm::SelectGridCommand(bool millimetre) {
    const QString two = FromCore(std::string(kSuperscriptTwo));
    SetLabelText(SizeLabel, millimetre ? "1 mm" + two : "1/25" + two + " in" + two);
    CheckOnly(millimetre ? N1sqmm : N125sqin, {N1sqmm, N125sqin});
    SelectGrid(Observation, millimetre);
    ShowSpotArea();
}

void TTavroForm::N1sqmmClick() { SelectGridCommand(true); }
void TTavroForm::N125sqinClick() { SelectGridCommand(false); }

}  // namespace tavro
