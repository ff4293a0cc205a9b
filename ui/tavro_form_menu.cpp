// SPDX-License-Identifier: GPL-3.0-or-later
// The main menu: every item with its caption ("&" marks the access key, "&&"
// shows "&"), its separators and check marks, connected to its handler.
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "ui/tavro_form.hpp"

namespace tavro {

namespace {

// An item that can carry a check mark; no item carries one until start-up sets it.
QAction* AddCheckItem(QMenu* menu, const QString& caption) {
    QAction* item = menu->addAction(caption);
    item->setCheckable(true);
    return item;
}

}  // namespace

void TTavroForm::BuildMainMenu() {
    QMenuBar* bar = menuBar();

    File1 = bar->addMenu("&File");
    NewLogfile1 = File1->addAction("&New Logfile...");
    OpenLogfile1 = File1->addAction("&Open Logfile...");
    AddtoLogfile1 = File1->addAction("&Add to Logfile");
    OpenLogWorkbench1 = File1->addAction("Open Log Wor&kbench...");
    OpenImage1 = File1->addAction("Open &Image...");
    PrintSheet1 = File1->addAction("&Print Observing Sheet...");
    File1->addSeparator();
    WriteDataFile1 = File1->addAction("&Write Data File for This Year");
    File1->addSeparator();
    Exit = File1->addAction("E&xit");

    Orientaton1 = bar->addMenu("Disk &Orientaton");
    FlipMenu = Orientaton1->addAction("&Flip");
    MirrorMenu = Orientaton1->addAction("&Mirror");
    Orientaton1->addSeparator();
    DiskOrientation1 = AddCheckItem(Orientaton1, "&Equatorial");
    DiskOrientation3 = AddCheckItem(Orientaton1, "&AltAzimuth");
    DiskOrientation2 = AddCheckItem(Orientaton1, "&Rotation Axis");

    Diameter1 = bar->addMenu("Disk &Diameter");
    N100mm = AddCheckItem(Diameter1, "100 mm");
    N125mm = AddCheckItem(Diameter1, "125 mm");
    N150mm = AddCheckItem(Diameter1, "150 mm");
    Othermm = AddCheckItem(Diameter1, "Other (mm)");
    Diameter1->addSeparator();
    N4in = AddCheckItem(Diameter1, "4 in");
    N5in = AddCheckItem(Diameter1, "5 in");
    N6in = AddCheckItem(Diameter1, "6 in");
    Otherin = AddCheckItem(Diameter1, "Other (in)");

    LatLongLines1 = bar->addMenu("&Lat/Long Lines");
    CentralMeridian1 = AddCheckItem(LatLongLines1, "&Central Meridian");
    Equator1 = AddCheckItem(LatLongLines1, "&Equator");
    LatLongLines1->addSeparator();
    LatLines1 = AddCheckItem(LatLongLines1, "L&atitude Lines");
    LongLines1 = AddCheckItem(LatLongLines1, "L&ongitude Lines");

    Rotation1 = bar->addMenu("&Rotation");
    RotationCarrington = AddCheckItem(Rotation1, "&Carrington");
    CarrSetColour = Rotation1->addMenu("   Colour");
    CarrBlack = AddCheckItem(CarrSetColour, "Black");
    CarrRed = AddCheckItem(CarrSetColour, "Red");
    CarrGreen = AddCheckItem(CarrSetColour, "Green");
    CarrBlue = AddCheckItem(CarrSetColour, "Blue");
    CarrWhite = AddCheckItem(CarrSetColour, "White");
    CarrLabel = AddCheckItem(Rotation1, "   Label");
    Rotation1->addSeparator();
    RotationDifferential = AddCheckItem(Rotation1, "&Differential");
    DiffSetColour = Rotation1->addMenu("   Colour");
    DiffBlack = AddCheckItem(DiffSetColour, "Black");
    DiffRed = AddCheckItem(DiffSetColour, "Red");
    DiffGreen = AddCheckItem(DiffSetColour, "Green");
    DiffBlue = AddCheckItem(DiffSetColour, "Blue");
    DiffWhite = AddCheckItem(DiffSetColour, "White");
    DiffLabel = AddCheckItem(Rotation1, "   Label");

    DateTime1 = bar->addMenu("D&isplay");
    DateShort = AddCheckItem(DateTime1, "&Short Date Format");
    DateLong = AddCheckItem(DateTime1, "&Long Date Format");
    DateTime1->addSeparator();
    IncreaseDateWindow1 = DateTime1->addAction("&Increase Date Window");
    DecreaseDateWindow1 = DateTime1->addAction("&Decrease Date Window");
    DateTime1->addSeparator();
    IncreaseTimeWindow1 = DateTime1->addAction("I&ncrease Time Window");
    DecreaseTimeWindow1 = DateTime1->addAction("D&ecrease Time Window");
    DateTime1->addSeparator();
    RightAscension1 = DateTime1->addMenu("Right Ascension");
    PrecisionRA1 = AddCheckItem(RightAscension1, "  min");
    PrecisionRA2 = AddCheckItem(RightAscension1, "0.1min");
    PrecisionRA3 = AddCheckItem(RightAscension1, "  sec");
    Declination1 = DateTime1->addMenu("Declination");
    PrecisionDec1 = AddCheckItem(Declination1, "  '");
    PrecisionDec2 = AddCheckItem(Declination1, "0.1'");
    PrecisionDec3 = AddCheckItem(Declination1, " \"");
    AltAzi1 = DateTime1->addMenu("Alt && Azi");
    PrecisionAltAzi1 = AddCheckItem(AltAzi1, "deg");
    PrecisionAltAzi2 = AddCheckItem(AltAzi1, "0.1deg");
    PrecisionAltAzi3 = AddCheckItem(AltAzi1, "0.01deg");
    BoLoP1 = DateTime1->addMenu("Bo, Lo && P");
    PrecisionBLP1 = AddCheckItem(BoLoP1, "0.1deg");
    PrecisionBLP2 = AddCheckItem(BoLoP1, "0.01deg");
    Diameter2 = DateTime1->addMenu("Diameter");
    PrecisionDia1 = AddCheckItem(Diameter2, "  \"");
    PrecisionDia2 = AddCheckItem(Diameter2, "0.1\"");
    LatLong1 = DateTime1->addMenu("Lat && Long");
    PrecisionLL1 = AddCheckItem(LatLong1, "deg");
    PrecisionLL2 = AddCheckItem(LatLong1, "0.1deg");
    Area1 = DateTime1->addMenu("Area");
    PrecisionArea1 = AddCheckItem(Area1, "10");
    PrecisionArea2 = AddCheckItem(Area1, " 1");
    DateTime1->addSeparator();
    LogFileMessageBox1 = AddCheckItem(DateTime1, "Logfile Message Box");

    SunspotSize1 = bar->addMenu("Sunspot &Grid Size");
    N1sqmm = AddCheckItem(SunspotSize1, "1 by 1 mm");
    SunspotSize1->addSeparator();
    N125sqin = AddCheckItem(SunspotSize1, "1/25 by 1/25 in");

    Help1 = bar->addMenu("&Help");
    Contents1 = Help1->addAction("&Contents");
    Help1->addSeparator();
    Welcome1 = Help1->addAction("&Welcome...");
    About = Help1->addAction("&About...");

    OnClick(NewLogfile1, &TTavroForm::NewLogfile1Click);
    OnClick(OpenLogfile1, &TTavroForm::OpenLogfile1Click);
    OnClick(AddtoLogfile1, &TTavroForm::AddtoLogfile1Click);
    OnClick(OpenLogWorkbench1, &TTavroForm::OpenLogWorkbench1Click);
    OnClick(OpenImage1, &TTavroForm::OpenImage1Click);
    OnClick(PrintSheet1, &TTavroForm::PrintSheet1Click);
    OnClick(Exit, &TTavroForm::ExitClick);
    OnClick(WriteDataFile1, &TTavroForm::WriteDataFile1Click);
    OnClick(FlipMenu, &TTavroForm::FlipMenuClick);
    OnClick(MirrorMenu, &TTavroForm::MirrorMenuClick);
    OnClick(DiskOrientation1, &TTavroForm::DiskOrientation1Click);
    OnClick(DiskOrientation3, &TTavroForm::DiskOrientation3Click);
    OnClick(DiskOrientation2, &TTavroForm::DiskOrientation2Click);
    OnClick(N100mm, &TTavroForm::N100mmClick);
    OnClick(N125mm, &TTavroForm::N125mmClick);
    OnClick(N150mm, &TTavroForm::N150mmClick);
    OnClick(Othermm, &TTavroForm::OthermmClick);
    OnClick(N4in, &TTavroForm::N4inClick);
    OnClick(N5in, &TTavroForm::N5inClick);
    OnClick(N6in, &TTavroForm::N6inClick);
    OnClick(Otherin, &TTavroForm::OtherinClick);
    OnClick(CentralMeridian1, &TTavroForm::CentralMeridian1Click);
    OnClick(Equator1, &TTavroForm::Equator1Click);
    OnClick(LatLines1, &TTavroForm::LatLines1Click);
    OnClick(LongLines1, &TTavroForm::LongLines1Click);
    OnClick(RotationCarrington, &TTavroForm::RotationCarringtonClick);
    OnClick(CarrBlack, &TTavroForm::CarrBlackClick);
    OnClick(CarrRed, &TTavroForm::CarrRedClick);
    OnClick(CarrGreen, &TTavroForm::CarrGreenClick);
    OnClick(CarrBlue, &TTavroForm::CarrBlueClick);
    OnClick(CarrWhite, &TTavroForm::CarrWhiteClick);
    OnClick(CarrLabel, &TTavroForm::CarrLabelClick);
    OnClick(RotationDifferential, &TTavroForm::RotationDifferentialClick);
    OnClick(DiffBlack, &TTavroForm::DiffBlackClick);
    OnClick(DiffRed, &TTavroForm::DiffRedClick);
    OnClick(DiffGreen, &TTavroForm::DiffGreenClick);
    OnClick(DiffBlue, &TTavroForm::DiffBlueClick);
    OnClick(DiffWhite, &TTavroForm::DiffWhiteClick);
    OnClick(DiffLabel, &TTavroForm::DiffLabelClick);
    OnClick(DateShort, &TTavroForm::DateShortClick);
    OnClick(DateLong, &TTavroForm::DateLongClick);
    OnClick(IncreaseDateWindow1, &TTavroForm::IncreaseDateWindow1Click);
    OnClick(DecreaseDateWindow1, &TTavroForm::DecreaseDateWindow1Click);
    OnClick(IncreaseTimeWindow1, &TTavroForm::IncreaseTimeWindow1Click);
    OnClick(DecreaseTimeWindow1, &TTavroForm::DecreaseTimeWindow1Click);
    OnClick(PrecisionRA1, &TTavroForm::PrecisionRA1Click);
    OnClick(PrecisionRA2, &TTavroForm::PrecisionRA2Click);
    OnClick(PrecisionRA3, &TTavroForm::PrecisionRA3Click);
    OnClick(PrecisionDec1, &TTavroForm::PrecisionDec1Click);
    OnClick(PrecisionDec2, &TTavroForm::PrecisionDec2Click);
    OnClick(PrecisionDec3, &TTavroForm::PrecisionDec3Click);
    OnClick(PrecisionAltAzi1, &TTavroForm::PrecisionAltAzi1Click);
    OnClick(PrecisionAltAzi2, &TTavroForm::PrecisionAltAzi2Click);
    OnClick(PrecisionAltAzi3, &TTavroForm::PrecisionAltAzi3Click);
    OnClick(PrecisionBLP1, &TTavroForm::PrecisionBLP1Click);
    OnClick(PrecisionBLP2, &TTavroForm::PrecisionBLP2Click);
    OnClick(PrecisionDia1, &TTavroForm::PrecisionDia1Click);
    OnClick(PrecisionDia2, &TTavroForm::PrecisionDia2Click);
    OnClick(PrecisionLL1, &TTavroForm::PrecisionLL1Click);
    OnClick(PrecisionLL2, &TTavroForm::PrecisionLL2Click);
    OnClick(PrecisionArea1, &TTavroForm::PrecisionArea1Click);
    OnClick(PrecisionArea2, &TTavroForm::PrecisionArea2Click);
    OnClick(LogFileMessageBox1, &TTavroForm::LogFileMessageBox1Click);
    OnClick(N1sqmm, &TTavroForm::N1sqmmClick);
    OnClick(N125sqin, &TTavroForm::N125sqinClick);
    OnClick(Contents1, &TTavroForm::Contents1Click);
    OnClick(Welcome1, &TTavroForm::Welcome1Click);
    OnClick(About, &TTavroForm::AboutClick);
}

// Start-up replaces the designed "deg" captions of the degree precision items.
void TTavroForm::SetDegreeCaptions() {
    const QString degree = QString::fromUtf8("\u00b0");
    PrecisionAltAzi1->setText("  " + degree);
    PrecisionAltAzi2->setText(" 0.1" + degree);
    PrecisionAltAzi3->setText("0.01" + degree);
    PrecisionBLP1->setText(" 0.1" + degree);
    PrecisionBLP2->setText("0.01" + degree);
    PrecisionLL1->setText(" 1" + degree);
    PrecisionLL2->setText("0.1" + degree);
}

}  // namespace tavro
