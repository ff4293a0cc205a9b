// SPDX-License-Identifier: GPL-3.0-or-later
// The Find Spots panel: thresholds, the search on a worker thread, the list of
// spots to accept or reject, the proposed count and the logging of the
// accepted spots.
#include "ui/image_window/find_spots_panel.hpp"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPolygonF>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "image/found_spot_groups.hpp"
#include "image/image_measure.hpp"
#include "observation/spot_area.hpp"
#include "ui/widgets/background_work.hpp"
#include "ui/widgets/readout_label.hpp"
#include "window_model/spot_readouts.hpp"

namespace tavro {

namespace {

// A change of a threshold searches again once the observer has paused this long.
constexpr int kPauseMilliseconds = 400;
// Tenths of a degree and whole millionths, as the Spot panel shows them.
constexpr int kTenthsOfADegree = 2;
constexpr int kWholeMillionths = 2;

enum TColumn { kNumber, kGroup, kLat, kLong, kUmbrae, kArea, kUmbraArea, kColumns };

QPolygonF Polygon(const std::vector<TPixelPoint>& outline) {
    QPolygonF polygon;
    for (const TPixelPoint& corner : outline) polygon << QPointF(corner.x, corner.y);
    return polygon;
}

// The same spot found again: either's centre lies inside the other's outline.
bool SameSpot(const TFoundSpot& a, const TFoundSpot& b) {
    return Polygon(a.outline).containsPoint(QPointF(b.centroid.x, b.centroid.y), Qt::OddEvenFill) ||
           Polygon(b.outline).containsPoint(QPointF(a.centroid.x, a.centroid.y), Qt::OddEvenFill);
}

QTableWidgetItem* Cell(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

QTableWidgetItem* AreaCell(double millionths, double rho) {
    const TAreaReadout readout = AreaReadout(millionths, rho, kWholeMillionths);
    QTableWidgetItem* item = Cell(FromCore(readout.Text).trimmed());
    if (readout.Red) {
        item->setForeground(Qt::red);
        item->setToolTip("60\u00b0 or more from the disk centre: foreshortening makes the area unreliable");
    }
    return item;
}

}  // namespace

TFindSpotsPanel::TFindSpotsPanel(TInputSource input, TLogWriter log)
    : QGroupBox("Find Spots"), Input(std::move(input)), Log(std::move(log)) {
    BuildControls();
    Watcher = new QFutureWatcher<TSpotSearch>(this);
    connect(Watcher, &QFutureWatcher<TSpotSearch>::finished, this, [this] {
        // A search cancelled, or overtaken by another, is dropped.
        if (Watcher->property("generation").toInt() == Generation) TakeSearch(Watcher->result());
    });
    Pause = new QTimer(this);
    Pause->setSingleShot(true);
    Pause->setInterval(kPauseMilliseconds);
    connect(Pause, &QTimer::timeout, this, &TFindSpotsPanel::Search);
    ShowBusy(false);
    ShowList();
}

// A search still running finishes on the worker with its own copy of the
// picture; its result is dropped with the watcher.
TFindSpotsPanel::~TFindSpotsPanel() = default;

void TFindSpotsPanel::BuildControls() {
    auto* layout = new QVBoxLayout(this);
    auto* thresholds = new QFormLayout;
    const TSpotFinderSettings defaults;
    PenumbraBox = new QDoubleSpinBox;
    UmbraBox = new QDoubleSpinBox;
    for (QDoubleSpinBox* box : {PenumbraBox, UmbraBox}) {
        box->setRange(0.05, 0.99);
        box->setSingleStep(0.05);
        box->setDecimals(2);
    }
    PenumbraBox->setValue(defaults.penumbra);
    UmbraBox->setValue(defaults.umbra);
    PenumbraBox->setToolTip("A pixel darker than this share of the quiet Sun around it belongs to a spot");
    UmbraBox->setToolTip("A pixel darker than this share of the quiet Sun around it belongs to an umbra");
    LeastSizeBox = new QSpinBox;
    LeastSizeBox->setRange(1, 10000);
    LeastSizeBox->setValue(defaults.leastPixels);
    LeastSizeBox->setSuffix(" px");
    LeastSizeBox->setToolTip("A spot, and an umbra in it, covers at least this many pixels");
    thresholds->addRow("Penumbra below:", PenumbraBox);
    thresholds->addRow("Umbra below:", UmbraBox);
    thresholds->addRow("Least size:", LeastSizeBox);
    layout->addLayout(thresholds);

    FindButton = new QPushButton("Find &Spots");
    SearchBar = new QProgressBar;
    SearchBar->setRange(0, 0);
    SearchBar->setMaximumHeight(FindButton->sizeHint().height() / 2);
    CancelButton = new QPushButton("Cancel");
    auto* search = new QHBoxLayout;
    search->addWidget(FindButton);
    search->addWidget(SearchBar, 1);
    search->addWidget(CancelButton);
    layout->addLayout(search);
    NoteText = new QLabel;
    NoteText->setTextFormat(Qt::PlainText);
    NoteText->setWordWrap(true);
    layout->addWidget(NoteText);

    SpotTable = new QTableWidget(0, kColumns);
    SpotTable->setHorizontalHeaderLabels({"Spot", "Group", "Lat", "Long", "Umbrae", "Area", "Umbra"});
    SpotTable->horizontalHeaderItem(kNumber)->setToolTip("Ticked: accepted, to be logged");
    SpotTable->horizontalHeaderItem(kLong)->setToolTip("Carrington longitude");
    SpotTable->horizontalHeaderItem(kArea)->setToolTip(
        "Millionths of the visible hemisphere, each pixel corrected for its foreshortening");
    SpotTable->horizontalHeaderItem(kUmbraArea)->setToolTip("The umbrae's area, millionths");
    SpotTable->verticalHeader()->hide();
    SpotTable->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    SpotTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    SpotTable->setSelectionMode(QAbstractItemView::SingleSelection);
    SpotTable->setMinimumHeight(180);
    layout->addWidget(SpotTable);
    CountText = new QLabel;
    CountText->setTextFormat(Qt::PlainText);
    CountText->setWordWrap(true);
    layout->addWidget(CountText);
    LogButton = new QPushButton("Log Accepted Spots");
    layout->addWidget(LogButton);

    connect(FindButton, &QPushButton::clicked, this, &TFindSpotsPanel::Search);
    connect(CancelButton, &QPushButton::clicked, this, &TFindSpotsPanel::CancelSearch);
    connect(LogButton, &QPushButton::clicked, this, &TFindSpotsPanel::LogAccepted);
    connect(PenumbraBox, &QDoubleSpinBox::valueChanged, this, &TFindSpotsPanel::InputsChanged);
    connect(UmbraBox, &QDoubleSpinBox::valueChanged, this, &TFindSpotsPanel::InputsChanged);
    connect(LeastSizeBox, &QSpinBox::valueChanged, this, &TFindSpotsPanel::InputsChanged);
    connect(SpotTable, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (item->column() == kNumber) AcceptChanged(item->row());
    });
    connect(SpotTable, &QTableWidget::currentCellChanged, this, [this](int row) {
        Selected = row >= 0 && row < static_cast<int>(Found.size()) ? row : -1;
        if (Selected >= 0) emit SpotChosen(Found[Selected].centroid);
        emit SpotsChanged();
    });
}

TFindSpotsPanel::TSearchKey TFindSpotsPanel::KeyOf(const TSpotSearchInput& input,
                                                   const TSpotFinderSettings& settings) {
    const TObservation& sky = input.sky;
    return {input.picture.get(),
            input.limb.centreX,
            input.limb.centreY,
            input.limb.radius,
            input.orientation.referenceAngle,
            input.orientation.reference,
            input.orientation.mirrored,
            settings.penumbra,
            settings.umbra,
            settings.leastPixels,
            sky.DiskDiameter,
            sky.GridSquareArea,
            sky.Orientation,
            sky.FlipSign,
            sky.MirrorSign,
            sky.SunB0,
            sky.SunL0,
            sky.SunP,
            sky.SunPA,
            sky.SunDiamMin,
            sky.SunDiamSec,
            sky.SunCR};
}

TSpotFinderSettings TFindSpotsPanel::Settings() const {
    TSpotFinderSettings settings;
    settings.penumbra = PenumbraBox->value();
    settings.umbra = UmbraBox->value();
    settings.leastPixels = LeastSizeBox->value();
    return settings;
}

bool TFindSpotsPanel::Searching() const { return Awaited || Pause->isActive(); }

void TFindSpotsPanel::Tell(const QString& text) {
    NoteText->setText(text);
    emit Said(text);
}

void TFindSpotsPanel::Search() {
    Pause->stop();
    QString missing;
    const std::optional<TSpotSearchInput> input = Input(missing);
    const TSpotFinderSettings settings = Settings();
    const std::string problem = SpotFinderSettingsProblem(settings);
    if (!input || !problem.empty()) {
        // A search running is of what no longer holds.
        ++Generation;
        Awaited = false;
        ShowBusy(false);
        Current = false;
        ShowList();
        Tell(input ? FromCore(problem) : missing);
        return;
    }
    Asked = true;
    SearchSky = input->sky;
    SearchingFor = KeyOf(*input, settings);
    ++Generation;
    Watcher->setProperty("generation", Generation);
    Watcher->setFuture(RunInBackground([input = *input, settings] {
        return FindSpots(input.picture->pixels, input.limb, input.sky, input.orientation, settings);
    }));
    Awaited = true;
    ShowBusy(true);
    ShowList();
    Tell("Searching for spots...");
}

void TFindSpotsPanel::CancelSearch() {
    if (!Searching()) return;
    Pause->stop();
    ++Generation;
    Awaited = false;
    // Changes from now on wait for Find Spots again.
    Asked = false;
    ShowBusy(false);
    ShowList();
    Tell(Found.empty() ? QString("The search was cancelled.")
                       : QString("The search was cancelled: the list is that of the search before. "
                                 "Press Find Spots to search again."));
}

void TFindSpotsPanel::InputsChanged() {
    if (!Asked) return;
    // Nothing the spots depend on changed (the window came to the front, say):
    // the list stands, logged with the observation as it is now.
    QString missing;
    const std::optional<TSpotSearchInput> input = Input(missing);
    if (Current && !Searching() && input && FoundFor == KeyOf(*input, Settings())) {
        FoundSky = input->sky;
        return;
    }
    Current = false;
    Pause->start();
    ShowBusy(true);
    ShowList();
}

void TFindSpotsPanel::Forget() {
    Pause->stop();
    ++Generation;
    Awaited = false;
    Asked = false;
    Current = false;
    FoundFor.reset();
    Found.clear();
    Accepted.clear();
    Logged.clear();
    Selected = -1;
    ShowBusy(false);
    ShowList();
    NoteText->clear();
    emit SpotsChanged();
}

// The spots found take the choices of the spots they were before: accepted
// unless rejected, and logged once logged.
void TFindSpotsPanel::TakeSearch(const TSpotSearch& search) {
    Awaited = false;
    // A change made while it ran waits for its own search.
    ShowBusy(Pause->isActive());
    if (!search.done) {
        Current = false;
        ShowList();
        Tell("No spots searched: " + FromCore(search.failure));
        return;
    }
    std::vector<bool> accepted(search.spots.size(), true), logged(search.spots.size(), false);
    for (std::size_t i = 0; i < search.spots.size(); ++i)
        for (std::size_t j = 0; j < Found.size(); ++j)
            if (SameSpot(search.spots[i], Found[j])) {
                accepted[i] = Accepted[j];
                logged[i] = Logged[j];
                break;
            }
    Found = search.spots;
    Accepted = std::move(accepted);
    Logged = std::move(logged);
    FoundSky = SearchSky;
    FoundFor = SearchingFor;
    Selected = -1;
    {
        const QSignalBlocker blocker(SpotTable);
        SpotTable->setCurrentItem(nullptr);
    }
    Current = !Pause->isActive();
    ShowList();
    Tell(Found.empty() ? QString("No spots found.") : QString("%1 spot(s) found.").arg(Found.size()));
    emit SpotsChanged();
}

void TFindSpotsPanel::ShowBusy(bool busy) {
    SearchBar->setVisible(busy);
    CancelButton->setVisible(busy);
    FindButton->setEnabled(!busy);
}

void TFindSpotsPanel::ShowList() {
    const QSignalBlocker blocker(SpotTable);
    const TFoundSpotGroups proposal = [this] {
        std::vector<TFoundSpot> taken;
        for (std::size_t i = 0; i < Found.size(); ++i)
            if (Accepted[i]) taken.push_back(Found[i]);
        return GroupFoundSpots(taken);
    }();
    // The group of each accepted spot, by its place among the accepted ones.
    std::vector<int> groupOfTaken(proposal.spotsOfEach.size(), 0);
    for (const TSpotGroup& group : proposal.groups)
        for (const std::size_t index : group.Spots) groupOfTaken[index] = group.Label;

    SpotTable->setRowCount(static_cast<int>(Found.size()));
    std::size_t taken = 0;
    for (std::size_t i = 0; i < Found.size(); ++i) {
        const TFoundSpot& spot = Found[i];
        const int row = static_cast<int>(i);
        auto* number = new QTableWidgetItem(QString::number(i + 1) + (Logged[i] ? ", logged" : ""));
        number->setFlags(Logged[i] ? Qt::ItemIsSelectable
                                   : Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        number->setCheckState(Accepted[i] ? Qt::Checked : Qt::Unchecked);
        if (Logged[i]) number->setToolTip("Logged: it is not logged again");
        SpotTable->setItem(row, kNumber, number);
        SpotTable->setItem(row, kGroup, Cell(Accepted[i] ? QString::number(groupOfTaken[taken++]) : "-"));
        const TSpotPositionTexts texts =
            SpotPositionTexts(spot.position.spotLat, spot.position.spotLong, spot.position.spotCR,
                              kTenthsOfADegree, WindowDecimalSeparator());
        SpotTable->setItem(row, kLat, Cell(FromCore(texts.Lat.Text).trimmed()));
        SpotTable->setItem(row, kLong, Cell(FromCore(texts.Long.Text).trimmed()));
        SpotTable->setItem(row, kUmbrae, Cell(QString::number(spot.umbrae)));
        SpotTable->setItem(row, kArea, AreaCell(spot.area.millionths, spot.position.spotRho));
        SpotTable->setItem(row, kUmbraArea, AreaCell(spot.umbraArea.millionths, spot.position.spotRho));
    }
    SpotTable->setEnabled(Current);
    const TDayCount& count = proposal.count;
    CountText->setText(Found.empty() ? QString()
                                     : QString("Proposed for the accepted spots: g = %1, s = %2, R = %3 "
                                               "(north: g = %4, s = %5; south: g = %6, s = %7)")
                                           .arg(count.G)
                                           .arg(count.S)
                                           .arg(count.R())
                                           .arg(count.NorthGroups)
                                           .arg(count.NorthSpots)
                                           .arg(count.SouthGroups)
                                           .arg(count.SouthSpots));
    LogButton->setEnabled(Current && !Searching());
}

void TFindSpotsPanel::AcceptChanged(int row) {
    if (row < 0 || row >= static_cast<int>(Found.size()) || Logged[row]) return;
    Accepted[row] = SpotTable->item(row, kNumber)->checkState() == Qt::Checked;
    ShowList();
    emit SpotsChanged();
}

// Each accepted spot not logged yet is logged as a clicked spot with its area
// is: at its centre, with its grid squares, for the picture's instant.
void TFindSpotsPanel::LogAccepted() {
    if (!Current || Searching()) {
        emit Said("Wait for the search to finish, or press Find Spots.");
        return;
    }
    std::vector<int> toLog;
    std::vector<TObservation> measurements;
    for (std::size_t i = 0; i < Found.size(); ++i)
        if (Accepted[i] && !Logged[i]) {
            toLog.push_back(static_cast<int>(i));
            measurements.push_back(
                MeasurementOfSpot(FoundSky, Found[i].position.card, Found[i].area.gridSquares));
        }
    if (measurements.empty()) {
        emit Said(Found.empty() ? QString("No spots to log: press Find Spots first.")
                                : QString("Every accepted spot is logged already."));
        return;
    }
    const int written = Log(measurements);
    for (int i = 0; i < written; ++i) Logged[toLog[i]] = true;
    ShowList();
    if (written > 0) emit Said(QString("%1 spot(s) were added to the log.").arg(written));
}

}  // namespace tavro
