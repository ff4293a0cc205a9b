// SPDX-License-Identifier: GPL-3.0-or-later
// The sunspot and observer edit boxes, the disk-diameter commands and the grid
// commands: each accepted entry stores its member and runs what depends on it.
#include <QAction>
#include <QLabel>
#include <QLineEdit>

#include "observation/edit_box_rules.hpp"
#include "observation/interpolation.hpp"
#include "observation/rotation_tracking.hpp"
#include "observation/spot_area.hpp"
#include "observation/spot_reduction.hpp"
#include "ui/locale_numbers.hpp"
#include "ui/menu_checks.hpp"
#include "ui/readout_label.hpp"
#include "ui/tavro_form.hpp"

namespace tavro {

TTrackingChecks TTavroForm::TrackingChecks() const {
    return {RotationCarrington->isChecked(), RotationDifferential->isChecked()};
}

// The spot was entered again: reduce and show it with the tracks suspended, so
// the picture shows the spot itself and the next recalculation starts from it.
void TTavroForm::ReenterSpot() {
    const TTrackingChecks checks = TrackingChecks();
    SuspendTracking(Observation, checks);
    ReduceSpotPosition(Observation);
    ShowSpotPosition();
    RedrawDisk();
    ShowSpotArea();
    ResumeTracking(Observation, checks);
}

void TTavroForm::ShowSpotArea() {
    const TAreaReadout readout = UpdateSpotArea(Observation);
    SetLabelText(AreaLabel, FromCore(readout.Text));
    AreaLabel->setStyleSheet(readout.Red ? "color: red" : "color: black");
    if (readout.Left)
        SetLeft(AreaLabel, *readout.Left);
}

void TTavroForm::XCoordBoxChange() {
    if (const auto value = EnteredNumber(XCoordBox->text())) {
        Observation.SpotX = *value;
        ReenterSpot();
    }
}

void TTavroForm::YCoordBoxChange() {
    if (const auto value = EnteredNumber(YCoordBox->text())) {
        Observation.SpotY = *value;
        ReenterSpot();
    }
}

void TTavroForm::SizeBoxChange() {
    const auto entry = EnteredNumber(SizeBox->text());
    if (const auto value = entry ? AcceptedSpotSquares(*entry) : std::nullopt) {
        Observation.SpotSquares = *value;
        ShowSpotArea();
    }
}

void TTavroForm::ObserverLatBoxChange() {
    const auto entry = EnteredNumber(ObserverLatBox->text());
    if (const auto value = entry ? AcceptedObserverLat(*entry) : std::nullopt) {
        Observation.ObserverLat = *value;
        InterpolateEphemeris(Observation);
        ShowSolarPosition();
    }
}

void TTavroForm::ObserverLongBoxChange() {
    const auto entry = EnteredNumber(ObserverLongBox->text());
    if (const auto value = entry ? AcceptedObserverLong(*entry) : std::nullopt) {
        Observation.ObserverLong = *value;
        InterpolateEphemeris(Observation);
        ShowSolarPosition();
    }
}

void TTavroForm::DiamBoxChange() {
    const auto entry = EnteredNumber(DiamBox->text());
    const bool inches = DiskDiamLabel->text() == "in";
    if (const auto value = entry ? AcceptedDiskDiameter(*entry, inches, Observation.MmPerInch) : std::nullopt) {
        Observation.DiskDiameter = *value;
        DiameterFollowUp();
    }
}

// After a new diameter each checked track is re-entered from x and y, then the
// spot is reduced and shown with the tracks on again.
void TTavroForm::DiameterFollowUp() {
    const TTrackingChecks checks = TrackingChecks();
    if (checks.Carrington) {
        Observation.CarringtonOn = false;
        Observation.CarrRefSet = false;
        XCoordBoxChange();
        YCoordBoxChange();
    }
    if (checks.Differential) {
        Observation.DifferentialOn = false;
        XCoordBoxChange();
        YCoordBoxChange();
    }
    ReduceSpotPosition(Observation);
    ShowSpotPosition();
    RedrawDisk();
    ShowSpotArea();
    ResumeTracking(Observation, checks);
}

void TTavroForm::SetDiameterUnit(bool inches) {
    Observation.DiameterInInches = inches;
    SetLabelText(DiskDiamLabel, inches ? "in" : "mm");
}

void TTavroForm::SetDiameterPreset(QAction* item, bool inches, double size) {
    SetDiameterUnit(inches);
    Observation.DiskDiameter = inches ? size * Observation.MmPerInch : size;
    DiamBox->setText(OneDecimalText(size));
    DiamBox->setReadOnly(true);
    CheckOnly(item, {N100mm, N125mm, N150mm, Othermm, N4in, N5in, N6in, Otherin});
    DiameterFollowUp();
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
