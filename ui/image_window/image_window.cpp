// SPDX-License-Identifier: GPL-3.0-or-later
// The image window's frame: its picture, menu, tool bar, side panel and status
// line, opening a file, and handing clicks on the picture to the chosen tool.
#include "ui/image_window/image_window.hpp"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "ui/image_window/image_regions.hpp"
#include "ui/image_window/image_view.hpp"
#include "ui/main_window/tavro_form.hpp"

namespace tavro {

TImageWindow::TImageWindow(TTavroForm* main, TSession& session)
    : QMainWindow(main, Qt::Window), Main(main), Session(session) {
    setWindowTitle("Tavro Image");
    setAttribute(Qt::WA_DeleteOnClose);
    resize(1240, 860);

    View = new TImageView;
    auto* central = new QWidget(this);
    auto* layout = new QHBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(View, 1);
    auto* scroll = new QScrollArea;
    scroll->setWidget(BuildPanel());
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFixedWidth(400);
    layout->addWidget(scroll);
    setCentralWidget(central);

    StatusText = new QLabel(this);
    StatusText->setTextFormat(Qt::PlainText);
    FitStatus = new QLabel(this);
    ScaleText = new QLabel(this);
    ReadingBar = new QProgressBar(this);
    ReadingBar->setRange(0, 0);
    ReadingBar->setMaximumWidth(160);
    CancelReadingButton = new QPushButton("Cancel", this);
    statusBar()->addWidget(StatusText, 1);
    statusBar()->addPermanentWidget(ReadingBar);
    statusBar()->addPermanentWidget(CancelReadingButton);
    statusBar()->addPermanentWidget(FitStatus);
    statusBar()->addPermanentWidget(ScaleText);
    BuildMenu();

    connect(View, &TImageView::ScaleChanged, this, &TImageWindow::ShowScale);
    connect(View, &TImageView::Clicked, this, [this](QPointF at, Qt::KeyboardModifiers) {
        PictureClicked({at.x(), at.y()});
    });
    connect(View, &TImageView::DoubleClicked, this, [this](QPointF at) {
        PictureDoubleClicked({at.x(), at.y()});
    });
    View->PaintOverlay = [this](QPainter& painter) { PaintOverlay(painter); };
    View->DragHandler = [this](QPointF at) { return StartCircleDrag(at); };
    View->DragMoved = [this](QPointF at) { DragCircle(at); };
    View->DragEnded = [this](QPointF) { EndCircleDrag(); };

    ReadWatcher = new QFutureWatcher<TImageReading>(this);
    connect(ReadWatcher, &QFutureWatcher<TImageReading>::finished, this, [this, watcher = ReadWatcher] {
        // A reading cancelled, or overtaken by another, is dropped.
        if (watcher->property("generation").toInt() == ReadGeneration) TakeReading(watcher->result());
    });
    connect(CancelReadingButton, &QPushButton::clicked, this, &TImageWindow::CancelReading);
    ShowReading(false);

    FitWatcher = new QFutureWatcher<TLimbFit>(this);
    connect(FitWatcher, &QFutureWatcher<TLimbFit>::finished, this, [this, watcher = FitWatcher] {
        // A fit of an earlier picture, or one overtaken by another, is dropped.
        if (watcher->property("generation").toInt() == FitGeneration) TakeFit(watcher->result());
    });

    if (Main) PictureInstant = Session.Observation().Instant();
    MoveSkyToInstant();
    SyncCardOrientation();
    OrientationChosen();
    ShowFileTime();
    ShowInstant();
    ShowLimb();
}

// A fit or a reading still running finishes on the worker with its own data;
// its result is dropped with the watcher.
TImageWindow::~TImageWindow() = default;

void TImageWindow::BuildMenu() {
    QMenu* file = menuBar()->addMenu("&File");
    QAction* open = file->addAction("&Open Image...");
    AddToLogItem = file->addAction("&Add to Logfile");
    file->addSeparator();
    QAction* close = file->addAction("&Close");
    connect(open, &QAction::triggered, this, [this] {
        if (Main) Main->OpenImage1Click();
    });
    connect(AddToLogItem, &QAction::triggered, this, &TImageWindow::AddToLogfile);
    connect(close, &QAction::triggered, this, &QWidget::close);

    QMenu* view = menuBar()->addMenu("&View");
    ZoomInItem = view->addAction("Zoom &In");
    ZoomInItem->setShortcut(QKeySequence::ZoomIn);
    ZoomOutItem = view->addAction("Zoom &Out");
    ZoomOutItem->setShortcut(QKeySequence::ZoomOut);
    ActualSizeItem = view->addAction("&Actual Size (1:1)");
    ActualSizeItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_1));
    FitItem = view->addAction("&Fit in Window");
    FitItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    const auto centre = [this] { return QPointF(View->width() / 2.0, View->height() / 2.0); };
    connect(ZoomInItem, &QAction::triggered, this, [=, this] { View->ZoomBy(1.25, centre()); });
    connect(ZoomOutItem, &QAction::triggered, this, [=, this] { View->ZoomBy(0.8, centre()); });
    connect(ActualSizeItem, &QAction::triggered, View, &TImageView::ShowActualSize);
    connect(FitItem, &QAction::triggered, View, &TImageView::ShowWhole);

    QMenu* tools = menuBar()->addMenu("&Click");
    QToolBar* bar = addToolBar("Click");
    bar->setMovable(false);
    Tools = new QActionGroup(this);
    const auto tool = [&](const QString& caption, const QString& tip) {
        QAction* item = Tools->addAction(caption);
        item->setCheckable(true);
        item->setToolTip(tip);
        tools->addAction(item);
        bar->addAction(item);
        return item;
    };
    MeasureTool = tool("&Measure Spot", "A click measures the spot under it");
    LimbPointTool = tool("&Limb Points", "Clicks mark points on the limb for a fit through them");
    LineTool = tool("Orientation &Line", "Two clicks along the drift or the card's north-south line");
    OutlineTool =
        tool("&Outline Spot", "Clicks mark the corners of the spot's outline; a double click closes it");
    GrowTool = tool("&Grow Spot", "A click grows the spot's region from there by the threshold");
    MeasureTool->setChecked(true);
    bar->addSeparator();
    bar->addAction(FitItem);
    bar->addAction(ActualSizeItem);
}

QWidget* TImageWindow::BuildPanel() {
    auto* panel = new QWidget;
    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(BuildLimbGroup());
    layout->addWidget(BuildOrientationGroup());
    layout->addWidget(BuildTimeGroup());
    layout->addWidget(BuildSpotGroup());
    layout->addWidget(BuildFindSpotsGroup());
    layout->addStretch(1);
    return panel;
}

QLabel* TImageWindow::NoteLabel(int lines) {
    auto* label = new QLabel;
    // The notes show text from inside the file (a FITS DATE-OBS): never markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setMinimumHeight(lines * label->fontMetrics().lineSpacing() + 4);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

void TImageWindow::ShowScale(double scale) {
    ScaleText->setText(QString("%1%").arg(scale * 100.0, 0, 'f', scale < 0.1 ? 1 : 0));
}

bool TImageWindow::Fitting() const { return FitWatcher->isRunning(); }

void TImageWindow::PictureClicked(TPixelPoint point) {
    if (!Picture) return;
    if (LimbPointTool->isChecked()) {
        LimbPoints.push_back(point);
        PointsFitButton->setEnabled(LimbPoints.size() >= 3);
        ClearPointsButton->setEnabled(true);
        StatusText->setText(
            QString("%1 limb point(s): three or more give a fit through them.").arg(LimbPoints.size()));
        View->update();
    } else if (LineTool->isChecked()) {
        TakeLinePoint(point);
    } else if (OutlineTool->isChecked()) {
        AddOutlinePoint(point);
    } else if (GrowTool->isChecked()) {
        GrowAt(point);
    } else {
        // A new spot: the outline of the one before goes.
        MeasureClicked(point);
    }
}

void TImageWindow::PictureDoubleClicked(TPixelPoint) {
    if (OutlineTool->isChecked()) CloseOutline();
}

// The window follows the main window's observer, diameter and card whenever it
// comes to the front, since they may have changed there; the instant stays the picture's.
void TImageWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) FollowMainWindow();
}

void TImageWindow::FollowMainWindow() {
    MoveSkyToInstant();
    SyncCardOrientation();
    ShowInstant();
    ShowOrientation();
    MeasureAgain();
}

QString TImageWindow::MissingForMeasuring() const {
    if (!Main) return "The main window is gone.";
    if (!Picture) return "Open an image first.";
    if (!Fit) return Fitting() ? "The limb is still being fitted." : "Fit the limb first.";
    if (!Oriented) return "State the picture's orientation first.";
    return {};
}

void TImageWindow::PaintOverlay(QPainter& painter) {
    TOverlayItems items;
    if (Fit && Oriented && ShowGridBox->isChecked())
        items.Grid = &GridCache.Grid(Sky, Fit->circle, *Oriented, GridSpacingBox->currentData().toInt());
    items.GridOpacity = GridStrengthSlider->value() / 100.0;
    if (Fit) items.Limb = Fit->circle;
    items.LimbPoints = &LimbPoints;
    items.LinePoints = &LinePoints;
    items.Spot = SpotPoint;
    items.Outline = &Outline;
    items.OutlineClosed = OutlineClosed;
    if (Region) items.Region = &Region->spans;
    PaintImageOverlay(painter, items, View->Scale());
    PaintFoundSpotsOver(painter);
    if (const TRegionsAtValid* regions = Main && Fit && Oriented ? Main->ShownRegions() : nullptr)
        PaintRegionsOnPicture(painter, RegionsInView(*regions, Sky, Session.Observation().RotationLaw), Sky,
                              Fit->circle, *Oriented, View->Scale());
}

}  // namespace tavro
