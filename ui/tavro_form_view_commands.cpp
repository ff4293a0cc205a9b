// SPDX-License-Identifier: GPL-3.0-or-later
// The commands that choose what the disk picture shows: flip and mirror, the
// line switches, the rotation tracks with their colours and labels, and the
// switch of the log confirmation.
#include <QAction>

#include "observation/rotation_tracking.hpp"
#include "observation/spot_reduction.hpp"
#include "ui/menu_checks.hpp"
#include "ui/tavro_form.hpp"

namespace tavro {

// Flip and mirror change how the entered x and y are read: the spot is reduced
// again with the tracks suspended, so the picture shows the spot itself.
void TTavroForm::TurnPicture(int& sign) {
    sign = sign == 1 ? -1 : 1;
    const TTrackingChecks checks = TrackingChecks();
    SuspendTracking(Observation, checks);
    ReduceSpotPosition(Observation);
    ShowSpotPosition();
    RedrawDisk();
    ResumeTracking(Observation, checks);
}

void TTavroForm::FlipMenuClick() { TurnPicture(Observation.FlipSign); }
void TTavroForm::MirrorMenuClick() { TurnPicture(Observation.MirrorSign); }

void TTavroForm::ToggleLines(QAction* item, bool& shown) {
    item->setChecked(!item->isChecked());
    shown = item->isChecked();
    RedrawDisk();
}

void TTavroForm::CentralMeridian1Click() { ToggleLines(CentralMeridian1, Observation.ShowCentralMeridian); }
void TTavroForm::Equator1Click() { ToggleLines(Equator1, Observation.ShowEquator); }
void TTavroForm::LatLines1Click() { ToggleLines(LatLines1, Observation.ShowLatLines); }
void TTavroForm::LongLines1Click() { ToggleLines(LongLines1, Observation.ShowLongLines); }

// The rotation switches change only their state; the markers follow at the
// next recalculation.
void TTavroForm::RotationCarringtonClick() {
    RotationCarrington->setChecked(!RotationCarrington->isChecked());
    Observation.CarringtonOn = RotationCarrington->isChecked();
    if (!Observation.CarringtonOn) Observation.CarrRefSet = false;
}

void TTavroForm::RotationDifferentialClick() {
    RotationDifferential->setChecked(!RotationDifferential->isChecked());
    Observation.DifferentialOn = RotationDifferential->isChecked();
}

// A colour or label command recalculates at the same instant, which places the
// markers again without drift and redraws.
void TTavroForm::ChooseCarrColour(QAction* item, TColour colour) {
    CheckOnly(item, {CarrBlack, CarrRed, CarrGreen, CarrBlue, CarrWhite});
    Observation.CarrColour = colour;
    DatePickerChange();
}

void TTavroForm::ChooseDiffColour(QAction* item, TColour colour) {
    CheckOnly(item, {DiffBlack, DiffRed, DiffGreen, DiffBlue, DiffWhite});
    Observation.DiffColour = colour;
    DatePickerChange();
}

void TTavroForm::CarrBlackClick() { ChooseCarrColour(CarrBlack, kBlack); }
void TTavroForm::CarrRedClick() { ChooseCarrColour(CarrRed, kRed); }
void TTavroForm::CarrGreenClick() { ChooseCarrColour(CarrGreen, kGreen); }
void TTavroForm::CarrBlueClick() { ChooseCarrColour(CarrBlue, kBlue); }
void TTavroForm::CarrWhiteClick() { ChooseCarrColour(CarrWhite, kWhite); }
void TTavroForm::DiffBlackClick() { ChooseDiffColour(DiffBlack, kBlack); }
void TTavroForm::DiffRedClick() { ChooseDiffColour(DiffRed, kRed); }
void TTavroForm::DiffGreenClick() { ChooseDiffColour(DiffGreen, kGreen); }
void TTavroForm::DiffBlueClick() { ChooseDiffColour(DiffBlue, kBlue); }
void TTavroForm::DiffWhiteClick() { ChooseDiffColour(DiffWhite, kWhite); }

void TTavroForm::CarrLabelClick() {
    CarrLabel->setChecked(!CarrLabel->isChecked());
    Observation.CarrLabelOn = CarrLabel->isChecked();
    DatePickerChange();
}

void TTavroForm::DiffLabelClick() {
    DiffLabel->setChecked(!DiffLabel->isChecked());
    Observation.DiffLabelOn = DiffLabel->isChecked();
    DatePickerChange();
}

// The mark shows exactly when each added log line is confirmed.
void TTavroForm::LogFileMessageBox1Click() {
    Observation.LogMessageOff = Observation.LogMessageOff != 0 ? 0 : 1;
    LogFileMessageBox1->setChecked(Observation.LogMessageOff == 0);
}

}  // namespace tavro
