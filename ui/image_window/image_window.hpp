// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFutureWatcher>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "image/image_measure.hpp"
#include "image/image_orientation.hpp"
#include "image/limb_fit.hpp"
#include "image/spot_outline.hpp"
#include "observation/observation.hpp"
#include "render/image_file/image_file.hpp"
#include "session/session.hpp"
#include "ui/image_window/image_overlay.hpp"

class QAction;
class QActionGroup;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QDoubleSpinBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSlider;

namespace tavro {

class TFindSpotsPanel;
class TImageView;
class TTavroForm;
struct TSpotSearchInput;

// What a left click on the picture does.
enum class TImageTool { MeasureSpot, LimbPoint, OrientationLine, OutlineSpot, GrowSpot };

// How the picture's orientation is stated.
enum class TOrientationSource { NorthUp, DriftLine, NorthSouthLine, FitsRotation };

// Where the picture's instant came from.
enum class TInstantOrigin { MainWindow, File, Observer };

// A picture file read on a worker thread, with what the window shows of it.
struct TImageReading {
    std::shared_ptr<const TImageFile> file;  // empty when the file was not read
    std::vector<QImage> levels;              // TImageView::ImageLevels of its display
    TImageKind kind = TImageKind::BrightDisk;
    std::string error;
};

// The image window: the observer's own photo or scan with the fitted limb and
// the heliographic grid laid over it, and spots measured on it. Every number it
// shows comes from the measuring core (image/) and the observation core. The
// picture keeps an instant of its own (the main window's when it was opened,
// the file's time once its zone is confirmed, or one the observer sets here);
// the observer, the disk diameter and the card's orientation are the main
// window's, taken whenever the window comes to the front. "Add to Logfile"
// adds the spot, reduced for the picture's instant, to the main window's log.
//
// The controls are public so that tests can drive the window as a user does.
class TImageWindow : public QMainWindow {
    Q_OBJECT

public:
    // `session` is the main window's, which the window's commands go to.
    TImageWindow(TTavroForm* main, TSession& session);
    ~TImageWindow() override;

    // Reads the picture at `path` on a worker thread, showing that it reads
    // and offering Cancel meanwhile; then shows it and starts the automatic
    // limb fit. A file that cannot be read is reported in a message box, and
    // the window keeps what it showed before or, with nothing to show, closes.
    void OpenFile(const QString& path);
    void CancelReading();
    bool Reading() const;

    // The picture.
    TImageView* View = nullptr;
    QLabel* StatusText = nullptr;  // what the last action did
    QLabel* FitStatus = nullptr;   // the limb's centre, radius and residual
    QLabel* ScaleText = nullptr;
    QProgressBar* ReadingBar = nullptr;  // busy while a file is read
    QPushButton* CancelReadingButton = nullptr;
    QAction *ZoomInItem = nullptr, *ZoomOutItem = nullptr, *ActualSizeItem = nullptr, *FitItem = nullptr,
            *AddToLogItem = nullptr;
    // What a click does.
    QActionGroup* Tools = nullptr;
    QAction *MeasureTool = nullptr, *LimbPointTool = nullptr, *LineTool = nullptr, *OutlineTool = nullptr,
            *GrowTool = nullptr;
    // The limb.
    QComboBox* KindBox = nullptr;  // photo (bright disk) or scan (drawn circle)
    QPushButton *AutoFitButton = nullptr, *PointsFitButton = nullptr, *ClearPointsButton = nullptr;
    QLabel* LimbText = nullptr;
    // The orientation.
    QComboBox* OrientationBox = nullptr;  // in the order of TOrientationSource
    QCheckBox* MirroredBox = nullptr;
    QComboBox* CardOrientationBox = nullptr;  // the main window's disk orientation
    QComboBox* GridSpacingBox = nullptr;
    QCheckBox* ShowGridBox = nullptr;
    QSlider* GridStrengthSlider = nullptr;  // the grid's opacity in percent
    QLabel* OrientationText = nullptr;
    // The time.
    QLabel* FileTimeText = nullptr;
    QComboBox* ClockZoneBox = nullptr;
    QPushButton* UseFileTimeButton = nullptr;
    QDateTimeEdit* InstantEdit = nullptr;  // the picture's instant, UT
    QLabel* InstantText = nullptr;
    // The spot.
    QLabel *XText = nullptr, *YText = nullptr, *LatText = nullptr, *LongText = nullptr,
           *RotationText = nullptr, *DistanceText = nullptr, *AreaText = nullptr, *SquaresText = nullptr;
    QDoubleSpinBox* ThresholdBox = nullptr;
    QCheckBox* SnapBox = nullptr;  // Measure Spot snaps to the dark centre near the click
    QPushButton *CloseOutlineButton = nullptr, *ClearOutlineButton = nullptr, *AddToLogButton = nullptr;
    // The spots found on the photo, to accept and log.
    TFindSpotsPanel* FindSpotsPanel = nullptr;

    // The current state, for tests and the overlay.
    const TImageFile* File() const { return Picture.get(); }
    const std::optional<TLimbFit>& Limb() const { return Fit; }
    bool Fitting() const;
    const std::optional<TImageOrientation>& Orientation() const { return Oriented; }
    const std::optional<TImageSpot>& Spot() const { return Measured; }
    const std::optional<TSpotArea>& Area() const { return Outlined; }
    // The main window's observation at the picture's instant.
    const TObservation& PictureObservation() const { return Sky; }
    TInstantOrigin InstantSource() const { return InstantOrigin; }

    // The actions a click on the picture leads to, by tool.
    void PictureClicked(TPixelPoint point);
    void PictureDoubleClicked(TPixelPoint point);

    // The limb: the automatic fit on a worker thread, the fit through the
    // clicked limb points, and the result of either.
    void StartAutomaticFit();
    void FitThroughPoints();
    void ClearLimbPoints();

    // The orientation from the chosen source; the line sources wait for two clicks.
    void OrientationChosen();
    void CardOrientationChosen();

    // The file's time in UT for the chosen clock zone becomes the picture's instant.
    void UseFileTime();
    // The picture's instant, set from the file or by the observer.
    void SetPictureInstant(const TInstant& instant, TInstantOrigin origin);

    // The spot: measured at a point, outlined, grown, and added to the log.
    void MeasureAt(TPixelPoint point);
    void MeasureClicked(TPixelPoint point);
    void CloseOutline();
    void ClearOutline();
    void GrowAt(TPixelPoint point);
    void AddToLogfile();

protected:
    void changeEvent(QEvent* event) override;

private:
    // A label for a note of up to `lines` lines, wrapped to the panel's width.
    static QLabel* NoteLabel(int lines);
    void BuildMenu();
    QWidget* BuildPanel();
    QWidget* BuildLimbGroup();
    QWidget* BuildOrientationGroup();
    QWidget* BuildTimeGroup();
    QWidget* BuildInstantEdit();
    QWidget* BuildSpotGroup();
    QWidget* BuildFindSpotsGroup();
    std::optional<TSpotSearchInput> SpotSearchInput(QString& missing) const;
    void PaintFoundSpotsOver(QPainter& painter);
    void ShowScale(double scale);

    void TakeFit(const TLimbFit& fit);
    void FitFollowUp();
    void MeasureAgain();
    void ShowLimb();
    bool StartCircleDrag(QPointF at);
    void DragCircle(QPointF at);
    void EndCircleDrag();

    void TakeLinePoint(TPixelPoint point);
    void ShowOrientation();
    void SyncCardOrientation();

    void ShowFileTime();
    void ShowInstant();
    void TakeReading(const TImageReading& reading);
    void ShowReading(bool reading);

    void ShowSpot();
    // A measurement that failed leaves no spot: `why` is shown instead.
    void DropSpot(const QString& why);
    void ShowArea();
    void AddOutlinePoint(TPixelPoint point);
    void MeasureOutline();

    // The main window's observer, disk and card taken at the picture's
    // instant, and everything they decide shown again.
    void FollowMainWindow();
    void MoveSkyToInstant();
    void PaintOverlay(QPainter& painter);
    // Says what the window needs before it can measure; empty when nothing.
    QString MissingForMeasuring() const;

    // The main window, whose session lives while it does.
    QPointer<TTavroForm> Main;
    TSession& Session;
    std::shared_ptr<const TImageFile> Picture;
    QFutureWatcher<TImageReading>* ReadWatcher = nullptr;
    int ReadGeneration = 0;

    TInstant PictureInstant{};
    TInstantOrigin InstantOrigin = TInstantOrigin::MainWindow;
    TObservation Sky;

    QFutureWatcher<TLimbFit>* FitWatcher = nullptr;
    int FitGeneration = 0;
    std::optional<TLimbFit> Fit;
    enum class TLimbOrigin { Automatic, Points, Hand } LimbOrigin = TLimbOrigin::Automatic;
    std::vector<TPixelPoint> LimbPoints;
    enum class TCircleDrag { None, Centre, Rim } Dragging = TCircleDrag::None;
    QPointF DragStart;
    TLimbCircle CircleAtDragStart;

    std::optional<TImageOrientation> Oriented;
    std::vector<TPixelPoint> LinePoints;

    std::optional<TPixelPoint> SpotPoint;
    std::optional<TImageSpot> Measured;
    std::vector<TPixelPoint> Outline;
    bool OutlineClosed = false;
    std::optional<TSpotRegion> Region;
    std::optional<TPixelPoint> GrowSeed;
    std::optional<TSpotArea> Outlined;

    TImageOverlayCache GridCache;
};

}  // namespace tavro
