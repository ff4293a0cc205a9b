// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QMainWindow>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <array>
#include <cstddef>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <vector>

#include "logbook/log_removal.hpp"
#include "observation/observation.hpp"
#include "observation/rotation_laws.hpp"
#include "observation/rotation_tracking.hpp"
#include "regions/regions_in_view.hpp"
#include "session/session.hpp"
#include "ui/main_window/instant_editor.hpp"
#include "window_model/date_time_entry.hpp"
#include "window_model/diameter_choice.hpp"
#include "window_model/edit_box_entry.hpp"
#include "window_model/settings_file.hpp"

class QAction;
class QCloseEvent;
class QFileDialog;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QStatusBar;
class QStyle;

namespace tavro {

class TDiskPicture;
class THelpWindow;
class TObservationPanel;

// What a log command asks the user for: a file for a new log, which may not
// exist yet, or an existing log to add to.
struct TLogFileRequest {
    QString Title;
    bool MustExist = false;
};

// Asks the user for a log file; returns the chosen path, or nothing when the
// user cancels.
using TLogFileChooser = std::function<std::optional<QString>(const TLogFileRequest&)>;

// The main window. It holds one observation and the controls that show it;
// every value it shows comes from the observation core. A handler reads its
// control, calls the core and writes the results back into controls.
//
// Every control and menu item carries its member's name as object name; tests
// find them with findChild and drive the real window the way a user does.
class TTavroForm : public QMainWindow {
    Q_OBJECT

public:
    explicit TTavroForm(QWidget* parent = nullptr);
    ~TTavroForm() override;

    // The session the windows share, which owns the observation; the window
    // shows what each of its commands changed.
    TSession Session;
    TObservation& Observation = Session.EditObservation();

    // How the log commands ask for a file; shows OpenDialog unless replaced.
    TLogFileChooser ChooseLogFile;

    // "Open Log Workbench...": the logs it asks for (a file dialog unless
    // replaced) open in a workbench window of their own.
    std::function<QStringList()> ChooseWorkbenchLogs;
    // "Open Image...": the picture it asks for (a file dialog unless replaced)
    // opens in an image window of its own beside this one.
    std::function<QString()> ChooseImageFile;
    // "Open Region Summary...": the summary it asks for (a file dialog unless replaced).
    std::function<QString()> ChooseRegionSummaryFile;

    // Start-up and closing.
    void FormCreate();
    void FormClose();
    void ExitClick();

    // Writes the data file of the year shown from the precise ephemeris, after
    // a question when one is there already, and shows its values.
    void WriteDataFile1Click();
    // The bar under the window that offers that command the first time in a
    // run a year is shown whose values come from the program's own computation,
    // and its "Not Now".
    void DismissDataFileOffer();

    // Shows an instant in the date and time editors without running their
    // handlers, and takes it into the observation.
    void ShowInstant(const TInstant& instant);
    // Takes an instant as if it had been typed: shown, then everything that
    // depends on it recalculated.
    void EnterInstant(const TInstant& instant);

    // Date and time entry and the recalculation chain. A typed date or time is
    // taken as typed; a step of either editor moves the whole instant.
    void DatePickerChange();
    void TimePickerChange();
    void InstantStepped(TInstantField field, int steps);
    void RecalculationChain(const TInstant& previous);
    void ShowRecalculated(const TInstant& previous);
    void DateShortClick();
    void DateLongClick();
    void IncreaseDateWindow1Click();
    void DecreaseDateWindow1Click();
    void IncreaseTimeWindow1Click();
    void DecreaseTimeWindow1Click();

    // Readouts and their precision commands.
    void ShowSolarPosition();
    void ShowSolarParameters();
    void ShowSpotPosition();
    void ShowSpotArea();
    void PrecisionRA1Click();
    void PrecisionRA2Click();
    void PrecisionRA3Click();
    void PrecisionDec1Click();
    void PrecisionDec2Click();
    void PrecisionDec3Click();
    void PrecisionAltAzi1Click();
    void PrecisionAltAzi2Click();
    void PrecisionAltAzi3Click();
    void PrecisionBLP1Click();
    void PrecisionBLP2Click();
    void PrecisionDia1Click();
    void PrecisionDia2Click();
    void PrecisionLL1Click();
    void PrecisionLL2Click();
    void PrecisionArea1Click();
    void PrecisionArea2Click();

    // Sunspot and observer entry, the diameter and grid commands.
    void XCoordBoxChange();
    void YCoordBoxChange();
    void SizeBoxChange();
    void ObserverLatBoxChange();
    void ObserverLongBoxChange();
    void DiamBoxChange();
    // Preset `preset` of kDiameterPresets, or "Other" of a unit with the size
    // in the diameter box.
    void DiameterPresetClick(std::size_t preset);
    void OthermmClick();
    void OtherinClick();
    void N1sqmmClick();
    void N125sqinClick();

    // Disk orientation: the check marks and the readouts that follow them.
    void DiskOrientation1Click();
    void DiskOrientation2Click();
    void DiskOrientation3Click();

    // What the disk picture shows.
    void FlipMenuClick();
    void MirrorMenuClick();
    void CentralMeridian1Click();
    void Equator1Click();
    void LatLines1Click();
    void LongLines1Click();
    void RotationCarringtonClick();
    void RotationDifferentialClick();
    void CarrBlackClick();
    void CarrRedClick();
    void CarrGreenClick();
    void CarrBlueClick();
    void CarrWhiteClick();
    void CarrLabelClick();
    void DiffBlackClick();
    void DiffRedClick();
    void DiffGreenClick();
    void DiffBlueClick();
    void DiffWhiteClick();
    void DiffLabelClick();
    void LogFileMessageBox1Click();
    // The law differential tracking and the regions rotate by.
    void RotationLawClick(TRotationLaw law);

    // A Solar Region Summary read and its regions shown; the switch that shows
    // and hides them. The regions shown, or none when hidden or not read.
    void OpenRegionSummary1Click();
    void ShowRegions1Click();
    const TRegionsAtValid* ShownRegions() const;

    // Repaints the disk picture from the observation.
    void RedrawDisk();

    // A mouse press on the disk picture at `pixel`: a left click on the disk
    // enters its position, a Ctrl+left click adds the measurement to the log.
    void ImageMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pixel);

    // A spot's position in mm rounded to hundredths, as a click on the disk
    // picture gives it: entered at once and shown in the x and y boxes.
    void EnterSpotPosition(double x, double y);

    // The observation log.
    void NewLogfile1Click();
    void OpenLogfile1Click();
    void AddtoLogfile1Click();
    // Takes the last line this window added out of its log (kept in the side
    // file beside it), and puts it back.
    void RemoveLastLine1Click();
    void PutBackLine1Click();
    void OpenLogWorkbench1Click();
    void OpenImage1Click();

    // "Print Observing Sheet...": the true-scale sheet for the window's observation.
    void PrintSheet1Click();

    // "Start &Observation...": the Observation panel beside this window, whose
    // groups are drawn over the disk picture while it is open.
    void StartObservation1Click();

    // Help menu.
    void Welcome1Click();
    void AboutClick();
    void Contents1Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // "Date & Time"
    QGroupBox* GroupBox1 = nullptr;
    TInstantEditor* DatePicker = nullptr;
    TInstantEditor* TimePicker = nullptr;
    QLabel* UTCaption = nullptr;
    // "Solar Position"
    QGroupBox* GroupBox6 = nullptr;
    QLabel *RACaption = nullptr, *DecCaption = nullptr, *AltCaption = nullptr, *AziCaption = nullptr,
           *PACaption = nullptr;
    QLabel *RALabel = nullptr, *DecLabel = nullptr, *AltLabel = nullptr, *AziLabel = nullptr,
           *PALabel = nullptr;
    // "Solar Parameters"
    QGroupBox* GroupBox2 = nullptr;
    QLabel *B0Caption = nullptr, *L0Caption = nullptr, *PCaption = nullptr, *DiamCaption = nullptr,
           *CRCaption = nullptr;
    QLabel *B0Label = nullptr, *L0Label = nullptr, *PLabel = nullptr, *DiamLabel = nullptr,
           *CRLabel = nullptr;
    // Where the year table comes from, on the group's frame line.
    QLabel* SourceLabel = nullptr;
    // The data-file offer: a bar below the client area, shown only while it offers.
    QStatusBar* DataFileOffer = nullptr;
    QLabel* DataFileOfferText = nullptr;
    QPushButton *DataFileOfferWrite = nullptr, *DataFileOfferDismiss = nullptr;
    // The years offered in this run, each offered once, and the year on the bar.
    std::set<int> OfferedYears;
    int DataFileOfferYear = 0;
    // "Sunspot Disk Location & Size"
    QGroupBox* GroupBox4 = nullptr;
    QLabel *XCoordLabel = nullptr, *YCoordLabel = nullptr, *SizeCaption = nullptr, *SizeLabel = nullptr;
    QLineEdit *XCoordBox = nullptr, *YCoordBox = nullptr, *SizeBox = nullptr;
    // "Sunspot Heliographic Latitude/Longitude, Area & Rotation"
    QGroupBox* GroupBox5 = nullptr;
    QLabel *LatCaption = nullptr, *LongCaption = nullptr, *AreaCaption = nullptr, *SunspotCRCaption = nullptr;
    QLabel *LatLabel = nullptr, *LongLabel = nullptr, *AreaLabel = nullptr, *SunspotCRLabel = nullptr;
    // "Observer Latitude/Longitude & Disk Diameter"
    QGroupBox* GroupBox7 = nullptr;
    QLabel *ObsLatLabel = nullptr, *ObsLongLabel = nullptr, *DiskDiam2Label = nullptr,
           *DiskDiamLabel = nullptr;
    QLineEdit *ObserverLatBox = nullptr, *ObserverLongBox = nullptr, *DiamBox = nullptr;
    // The frame of the disk picture and the picture itself.
    QGroupBox* GroupBox3 = nullptr;
    TDiskPicture* Image = nullptr;
    QImage Picture;
    QFrame* TopPanel = nullptr;
    QFileDialog* OpenDialog = nullptr;

    // Main menu.
    QMenu *File1 = nullptr, *Orientaton1 = nullptr, *Diameter1 = nullptr, *LatLongLines1 = nullptr,
          *Rotation1 = nullptr, *CarrSetColour = nullptr, *DiffSetColour = nullptr, *DateTime1 = nullptr,
          *RightAscension1 = nullptr, *Declination1 = nullptr, *AltAzi1 = nullptr, *BoLoP1 = nullptr,
          *Diameter2 = nullptr, *LatLong1 = nullptr, *Area1 = nullptr, *SunspotSize1 = nullptr,
          *Help1 = nullptr, *Observation1 = nullptr;
    QAction *NewLogfile1 = nullptr, *OpenLogfile1 = nullptr, *AddtoLogfile1 = nullptr, *Exit = nullptr;
    QAction *RemoveLastLine1 = nullptr, *PutBackLine1 = nullptr;
    QAction* OpenLogWorkbench1 = nullptr;
    QAction* OpenImage1 = nullptr;
    QAction *OpenRegionSummary1 = nullptr, *ShowRegions1 = nullptr;
    QAction* PrintSheet1 = nullptr;
    QAction* WriteDataFile1 = nullptr;
    QAction *FlipMenu = nullptr, *MirrorMenu = nullptr, *DiskOrientation1 = nullptr,
            *DiskOrientation3 = nullptr, *DiskOrientation2 = nullptr;
    // The Diameter menu's presets in the order of kDiameterPresets (object names
    // N100mm ... N6in), and its "Other" items.
    std::array<QAction*, std::size(kDiameterPresets)> DiameterPresetItems{};
    QAction *Othermm = nullptr, *Otherin = nullptr;
    QAction *CentralMeridian1 = nullptr, *Equator1 = nullptr, *LatLines1 = nullptr, *LongLines1 = nullptr;
    QAction *RotationCarrington = nullptr, *CarrBlack = nullptr, *CarrRed = nullptr, *CarrGreen = nullptr,
            *CarrBlue = nullptr, *CarrWhite = nullptr, *CarrLabel = nullptr;
    QAction *RotationDifferential = nullptr, *DiffBlack = nullptr, *DiffRed = nullptr, *DiffGreen = nullptr,
            *DiffBlue = nullptr, *DiffWhite = nullptr, *DiffLabel = nullptr;
    QAction *DateShort = nullptr, *DateLong = nullptr, *IncreaseDateWindow1 = nullptr,
            *DecreaseDateWindow1 = nullptr, *IncreaseTimeWindow1 = nullptr, *DecreaseTimeWindow1 = nullptr;
    QAction *PrecisionRA1 = nullptr, *PrecisionRA2 = nullptr, *PrecisionRA3 = nullptr;
    QAction *PrecisionDec1 = nullptr, *PrecisionDec2 = nullptr, *PrecisionDec3 = nullptr;
    QAction *PrecisionAltAzi1 = nullptr, *PrecisionAltAzi2 = nullptr, *PrecisionAltAzi3 = nullptr;
    QAction *PrecisionBLP1 = nullptr, *PrecisionBLP2 = nullptr;
    QAction *PrecisionDia1 = nullptr, *PrecisionDia2 = nullptr;
    QAction *PrecisionLL1 = nullptr, *PrecisionLL2 = nullptr;
    QAction *PrecisionArea1 = nullptr, *PrecisionArea2 = nullptr;
    QAction* LogFileMessageBox1 = nullptr;
    // The Rotation menu's laws, in the order of RotationLaws().
    std::vector<QAction*> RotationLawItems;
    // The summary read last, and whether its regions are shown.
    std::optional<TRegionsAtValid> RegionSummary;
    bool RegionsShown = false;
    QAction *N1sqmm = nullptr, *N125sqin = nullptr;
    QAction *Contents1 = nullptr, *Welcome1 = nullptr, *About = nullptr;
    QAction* StartObservation1 = nullptr;
    TObservationPanel* ObservationPanel = nullptr;

    // The help window, once "&Contents" has opened it.
    THelpWindow* HelpWindow = nullptr;

    QStyle* PickerStyle = nullptr;

    void BuildControls();
    void BuildDataFileOffer();
    // The source label and hint, and the data-file offer for the year shown.
    void ShowTableSource();
    void ShowDataFileOffer(bool shown);
    void BuildMainMenu();
    void AddRotationLawItems(QMenu* menu);
    // The regions over the disk picture just painted; the image windows
    // repainted and the Observation panel's groups matched again.
    void DrawRegionsOnDisk();
    void ShowRegionsElsewhere();
    void ConnectControls();

    // Runs a handler; an exception escaping it is shown in a message box and
    // the program goes on.
    void RunHandler(void (TTavroForm::*handler)());
    void RunHandler(const std::function<void()>& handler);
    // Connects a menu item: the handler sees the check mark as it was before
    // the click, and sets the marks itself.
    void OnClick(QAction* item, void (TTavroForm::*handler)());
    void OnClick(QAction* item, const std::function<void()>& handler);

    // The precision commands of one readout: member, check marks, readout.
    void ChooseRAPrecision(int precision);
    void ChooseDecPrecision(int precision);
    void ChooseAltAziPrecision(int precision);
    void ChooseBLPPrecision(int precision);
    void ChooseDiaPrecision(int precision);
    void ChooseLLPrecision(int precision);
    void ChooseAreaPrecision(int precision);

    // Steps shared by the handlers.
    void TakeInstant(const TInstant& previous);
    void ApplyPickerLayout(const TPickerLayout& layout);
    void ShowDateFormat();
    using WidthCommand = TWidthCommandResult (*)(const TPickerLayout&, const TWidthItems&);
    void ApplyWidthCommand(WidthCommand command);
    void EnterNumber(TEditBox box, const QLineEdit* edit);
    // Shows what a command of the session changed.
    void ShowChange(const TSessionChange& change);
    // The Observation panel's share of a log change and of the picture.
    void ShowObservationSpots();
    void DrawObservationGroups();
    void SetDiameterUnit(bool inches);
    void CheckDiameterItem(QAction* item);
    void SetDiameterOther(QAction* item, bool inches);
    void SelectGridCommand(bool millimetre);
    void ToggleLines(QAction* item, bool& shown);
    void ChooseCarrColour(QAction* item, TColour colour);
    void ChooseDiffColour(QAction* item, TColour colour);
    void SyncOrientationChecks();
    void SelectSavedDiameter(const TSettingsReadResult& saved);
    std::optional<QString> ShowLogFileDialog(const TLogFileRequest& request);
    void ChooseLog(const QString& path);
};

}  // namespace tavro
