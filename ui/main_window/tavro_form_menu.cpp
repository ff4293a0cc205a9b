// SPDX-License-Identifier: GPL-3.0-or-later
// The main menu, built from one table: every menu and item with its name, its
// caption ("&" marks the access key, "&&" shows "&"), whether it carries a check
// mark, and its command; separators and the ends of menus in their places.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <vector>

#include "ui/main_window/tavro_form.hpp"

namespace tavro {

namespace {

// Menus and items carry their member's name as object name, so that tests
// find them with findChild.
enum class TMenuRowKind { Menu, End, Item, Check, Separator, DiameterPresets, RotationLaws };

struct TMenuRow {
    TMenuRowKind Kind = TMenuRowKind::End;
    const char* Name = "";
    QString Caption;
    QMenu* TTavroForm::*MenuMember = nullptr;
    QAction* TTavroForm::*ItemMember = nullptr;
    void (TTavroForm::*Command)() = nullptr;
    // For DiameterPresets: the presets of inches, else of millimetres.
    bool Inches = false;
};

TMenuRow Row(TMenuRowKind kind) {
    TMenuRow row;
    row.Kind = kind;
    return row;
}

// A menu whose rows follow up to its End.
TMenuRow Menu(const char* name, QMenu* TTavroForm::*member, const QString& caption) {
    TMenuRow row = Row(TMenuRowKind::Menu);
    row.Name = name;
    row.Caption = caption;
    row.MenuMember = member;
    return row;
}
TMenuRow End() { return Row(TMenuRowKind::End); }
TMenuRow Separator() { return Row(TMenuRowKind::Separator); }
TMenuRow Item(const char* name, QAction* TTavroForm::*member, const QString& caption,
              void (TTavroForm::*command)(), TMenuRowKind kind = TMenuRowKind::Item) {
    TMenuRow row = Row(kind);
    row.Name = name;
    row.Caption = caption;
    row.ItemMember = member;
    row.Command = command;
    return row;
}
// An item that can carry a check mark; no item carries one until start-up sets it.
TMenuRow Check(const char* name, QAction* TTavroForm::*member, const QString& caption,
               void (TTavroForm::*command)()) {
    return Item(name, member, caption, command, TMenuRowKind::Check);
}
// The Diameter menu's presets of one unit (kDiameterPresets), each checkable,
// named and captioned by its size ("N150mm", "150 mm").
TMenuRow Presets(bool inches) {
    TMenuRow row = Row(TMenuRowKind::DiameterPresets);
    row.Inches = inches;
    return row;
}

}  // namespace

void TTavroForm::BuildMainMenu() {
    const QString degree = QString::fromUtf8("\u00b0");
    const TMenuRow rows[] = {
        Menu("File1", &TTavroForm::File1, "&File"),
        Item("NewLogfile1", &TTavroForm::NewLogfile1, "&New Logfile...", &TTavroForm::NewLogfile1Click),
        Item("OpenLogfile1", &TTavroForm::OpenLogfile1, "&Open Logfile...", &TTavroForm::OpenLogfile1Click),
        Item("AddtoLogfile1", &TTavroForm::AddtoLogfile1, "&Add to Logfile", &TTavroForm::AddtoLogfile1Click),
        Item("RemoveLastLine1", &TTavroForm::RemoveLastLine1, "&Remove Last Logged Line",
             &TTavroForm::RemoveLastLine1Click),
        Item("PutBackLine1", &TTavroForm::PutBackLine1, "P&ut Back Removed Line",
             &TTavroForm::PutBackLine1Click),
        Item("OpenLogWorkbench1", &TTavroForm::OpenLogWorkbench1, "Open Log Wor&kbench...",
             &TTavroForm::OpenLogWorkbench1Click),
        Item("OpenImage1", &TTavroForm::OpenImage1, "Open &Image...", &TTavroForm::OpenImage1Click),
        Item("OpenRegionSummary1", &TTavroForm::OpenRegionSummary1, "Open Region &Summary...",
             &TTavroForm::OpenRegionSummary1Click),
        Item("PrintSheet1", &TTavroForm::PrintSheet1, "&Print Observing Sheet...",
             &TTavroForm::PrintSheet1Click),
        Separator(),
        Item("WriteDataFile1", &TTavroForm::WriteDataFile1, "&Write Data File for This Year",
             &TTavroForm::WriteDataFile1Click),
        Separator(),
        Item("Exit", &TTavroForm::Exit, "E&xit", &TTavroForm::ExitClick),
        End(),
        Menu("Orientaton1", &TTavroForm::Orientaton1, "Disk &Orientaton"),
        Item("FlipMenu", &TTavroForm::FlipMenu, "&Flip", &TTavroForm::FlipMenuClick),
        Item("MirrorMenu", &TTavroForm::MirrorMenu, "&Mirror", &TTavroForm::MirrorMenuClick),
        Separator(),
        Check("DiskOrientation1", &TTavroForm::DiskOrientation1, "&Equatorial",
              &TTavroForm::DiskOrientation1Click),
        Check("DiskOrientation3", &TTavroForm::DiskOrientation3, "&AltAzimuth",
              &TTavroForm::DiskOrientation3Click),
        Check("DiskOrientation2", &TTavroForm::DiskOrientation2, "&Rotation Axis",
              &TTavroForm::DiskOrientation2Click),
        End(),
        Menu("Diameter1", &TTavroForm::Diameter1, "Disk &Diameter"),
        Presets(false),
        Check("Othermm", &TTavroForm::Othermm, "Other (mm)", &TTavroForm::OthermmClick),
        Separator(),
        Presets(true),
        Check("Otherin", &TTavroForm::Otherin, "Other (in)", &TTavroForm::OtherinClick),
        End(),
        Menu("LatLongLines1", &TTavroForm::LatLongLines1, "&Lat/Long Lines"),
        Check("CentralMeridian1", &TTavroForm::CentralMeridian1, "&Central Meridian",
              &TTavroForm::CentralMeridian1Click),
        Check("Equator1", &TTavroForm::Equator1, "&Equator", &TTavroForm::Equator1Click),
        Separator(),
        Check("LatLines1", &TTavroForm::LatLines1, "L&atitude Lines", &TTavroForm::LatLines1Click),
        Check("LongLines1", &TTavroForm::LongLines1, "L&ongitude Lines", &TTavroForm::LongLines1Click),
        End(),
        Menu("Rotation1", &TTavroForm::Rotation1, "&Rotation"),
        Check("RotationCarrington", &TTavroForm::RotationCarrington, "&Carrington",
              &TTavroForm::RotationCarringtonClick),
        Menu("CarrSetColour", &TTavroForm::CarrSetColour, "   Colour"),
        Check("CarrBlack", &TTavroForm::CarrBlack, "Black", &TTavroForm::CarrBlackClick),
        Check("CarrRed", &TTavroForm::CarrRed, "Red", &TTavroForm::CarrRedClick),
        Check("CarrGreen", &TTavroForm::CarrGreen, "Green", &TTavroForm::CarrGreenClick),
        Check("CarrBlue", &TTavroForm::CarrBlue, "Blue", &TTavroForm::CarrBlueClick),
        Check("CarrWhite", &TTavroForm::CarrWhite, "White", &TTavroForm::CarrWhiteClick),
        End(),
        Check("CarrLabel", &TTavroForm::CarrLabel, "   Label", &TTavroForm::CarrLabelClick),
        Separator(),
        Check("RotationDifferential", &TTavroForm::RotationDifferential, "&Differential",
              &TTavroForm::RotationDifferentialClick),
        Menu("DiffSetColour", &TTavroForm::DiffSetColour, "   Colour"),
        Check("DiffBlack", &TTavroForm::DiffBlack, "Black", &TTavroForm::DiffBlackClick),
        Check("DiffRed", &TTavroForm::DiffRed, "Red", &TTavroForm::DiffRedClick),
        Check("DiffGreen", &TTavroForm::DiffGreen, "Green", &TTavroForm::DiffGreenClick),
        Check("DiffBlue", &TTavroForm::DiffBlue, "Blue", &TTavroForm::DiffBlueClick),
        Check("DiffWhite", &TTavroForm::DiffWhite, "White", &TTavroForm::DiffWhiteClick),
        End(),
        Check("DiffLabel", &TTavroForm::DiffLabel, "   Label", &TTavroForm::DiffLabelClick),
        Separator(),
        Row(TMenuRowKind::RotationLaws),
        End(),
        Menu("DateTime1", &TTavroForm::DateTime1, "D&isplay"),
        Check("DateShort", &TTavroForm::DateShort, "&Short Date Format", &TTavroForm::DateShortClick),
        Check("DateLong", &TTavroForm::DateLong, "&Long Date Format", &TTavroForm::DateLongClick),
        Separator(),
        Item("IncreaseDateWindow1", &TTavroForm::IncreaseDateWindow1, "&Increase Date Window",
             &TTavroForm::IncreaseDateWindow1Click),
        Item("DecreaseDateWindow1", &TTavroForm::DecreaseDateWindow1, "&Decrease Date Window",
             &TTavroForm::DecreaseDateWindow1Click),
        Separator(),
        Item("IncreaseTimeWindow1", &TTavroForm::IncreaseTimeWindow1, "I&ncrease Time Window",
             &TTavroForm::IncreaseTimeWindow1Click),
        Item("DecreaseTimeWindow1", &TTavroForm::DecreaseTimeWindow1, "D&ecrease Time Window",
             &TTavroForm::DecreaseTimeWindow1Click),
        Separator(),
        Menu("RightAscension1", &TTavroForm::RightAscension1, "Right Ascension"),
        Check("PrecisionRA1", &TTavroForm::PrecisionRA1, "  min", &TTavroForm::PrecisionRA1Click),
        Check("PrecisionRA2", &TTavroForm::PrecisionRA2, "0.1min", &TTavroForm::PrecisionRA2Click),
        Check("PrecisionRA3", &TTavroForm::PrecisionRA3, "  sec", &TTavroForm::PrecisionRA3Click),
        End(),
        Menu("Declination1", &TTavroForm::Declination1, "Declination"),
        Check("PrecisionDec1", &TTavroForm::PrecisionDec1, "  '", &TTavroForm::PrecisionDec1Click),
        Check("PrecisionDec2", &TTavroForm::PrecisionDec2, "0.1'", &TTavroForm::PrecisionDec2Click),
        Check("PrecisionDec3", &TTavroForm::PrecisionDec3, " \"", &TTavroForm::PrecisionDec3Click),
        End(),
        Menu("AltAzi1", &TTavroForm::AltAzi1, "Alt && Azi"),
        Check("PrecisionAltAzi1", &TTavroForm::PrecisionAltAzi1, "  " + degree,
              &TTavroForm::PrecisionAltAzi1Click),
        Check("PrecisionAltAzi2", &TTavroForm::PrecisionAltAzi2, " 0.1" + degree,
              &TTavroForm::PrecisionAltAzi2Click),
        Check("PrecisionAltAzi3", &TTavroForm::PrecisionAltAzi3, "0.01" + degree,
              &TTavroForm::PrecisionAltAzi3Click),
        End(),
        Menu("BoLoP1", &TTavroForm::BoLoP1, "Bo, Lo && P"),
        Check("PrecisionBLP1", &TTavroForm::PrecisionBLP1, " 0.1" + degree, &TTavroForm::PrecisionBLP1Click),
        Check("PrecisionBLP2", &TTavroForm::PrecisionBLP2, "0.01" + degree, &TTavroForm::PrecisionBLP2Click),
        End(),
        Menu("Diameter2", &TTavroForm::Diameter2, "Diameter"),
        Check("PrecisionDia1", &TTavroForm::PrecisionDia1, "  \"", &TTavroForm::PrecisionDia1Click),
        Check("PrecisionDia2", &TTavroForm::PrecisionDia2, "0.1\"", &TTavroForm::PrecisionDia2Click),
        End(),
        Menu("LatLong1", &TTavroForm::LatLong1, "Lat && Long"),
        Check("PrecisionLL1", &TTavroForm::PrecisionLL1, " 1" + degree, &TTavroForm::PrecisionLL1Click),
        Check("PrecisionLL2", &TTavroForm::PrecisionLL2, "0.1" + degree, &TTavroForm::PrecisionLL2Click),
        End(),
        Menu("Area1", &TTavroForm::Area1, "Area"),
        Check("PrecisionArea1", &TTavroForm::PrecisionArea1, "10", &TTavroForm::PrecisionArea1Click),
        Check("PrecisionArea2", &TTavroForm::PrecisionArea2, " 1", &TTavroForm::PrecisionArea2Click),
        End(),
        Separator(),
        Check("LogFileMessageBox1", &TTavroForm::LogFileMessageBox1, "Logfile Message Box",
              &TTavroForm::LogFileMessageBox1Click),
        Separator(),
        Check("ShowRegions1", &TTavroForm::ShowRegions1, "NOAA &Regions", &TTavroForm::ShowRegions1Click),
        End(),
        Menu("SunspotSize1", &TTavroForm::SunspotSize1, "Sunspot &Grid Size"),
        Check("N1sqmm", &TTavroForm::N1sqmm, "1 by 1 mm", &TTavroForm::N1sqmmClick),
        Separator(),
        Check("N125sqin", &TTavroForm::N125sqin, "1/25 by 1/25 in", &TTavroForm::N125sqinClick),
        End(),
        Menu("Observation1", &TTavroForm::Observation1, "&Observation"),
        Item("StartObservation1", &TTavroForm::StartObservation1, "Start &Observation...",
             &TTavroForm::StartObservation1Click),
        End(),
        Menu("Help1", &TTavroForm::Help1, "&Help"),
        Item("Contents1", &TTavroForm::Contents1, "&Contents", &TTavroForm::Contents1Click),
        Separator(),
        Item("Welcome1", &TTavroForm::Welcome1, "&Welcome...", &TTavroForm::Welcome1Click),
        Item("About", &TTavroForm::About, "&About...", &TTavroForm::AboutClick),
        End(),
    };

    // The menus open at this row; a menu opened with none open goes on the bar.
    std::vector<QMenu*> open;
    const auto addItem = [this, &open](const QString& name, const QString& caption, bool checkable) {
        QAction* item = open.back()->addAction(caption);
        item->setObjectName(name);
        item->setCheckable(checkable);
        return item;
    };
    for (const TMenuRow& row : rows) {
        switch (row.Kind) {
            case TMenuRowKind::Menu: {
                QMenu* menu =
                    open.empty() ? menuBar()->addMenu(row.Caption) : open.back()->addMenu(row.Caption);
                menu->setObjectName(row.Name);
                this->*row.MenuMember = menu;
                open.push_back(menu);
                break;
            }
            case TMenuRowKind::End:
                open.pop_back();
                break;
            case TMenuRowKind::Separator:
                open.back()->addSeparator();
                break;
            case TMenuRowKind::Item:
            case TMenuRowKind::Check: {
                QAction* item = addItem(row.Name, row.Caption, row.Kind == TMenuRowKind::Check);
                this->*row.ItemMember = item;
                OnClick(item, row.Command);
                break;
            }
            case TMenuRowKind::DiameterPresets: {
                const QString unit = row.Inches ? "in" : "mm";
                for (std::size_t i = 0; i < std::size(kDiameterPresets); ++i) {
                    if (kDiameterPresets[i].Inches != row.Inches) continue;
                    const QString size = QString::number(kDiameterPresets[i].Size);
                    DiameterPresetItems[i] = addItem("N" + size + unit, size + " " + unit, true);
                    OnClick(DiameterPresetItems[i], [this, i] { DiameterPresetClick(i); });
                }
                break;
            }
            case TMenuRowKind::RotationLaws:
                AddRotationLawItems(open.back());
                break;
        }
    }
}

}  // namespace tavro
