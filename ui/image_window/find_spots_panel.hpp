// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFutureWatcher>
#include <QGroupBox>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "image/image_orientation.hpp"
#include "image/limb_fit.hpp"
#include "image/spot_finder.hpp"
#include "observation/observation.hpp"
#include "render/image_file/image_file.hpp"

class QDoubleSpinBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTimer;

namespace tavro {

// What a search for spots needs: the picture (shared, so a search on the
// worker keeps it while the window moves on), its limb, the observation at
// the picture's instant and the picture's orientation.
struct TSpotSearchInput {
    std::shared_ptr<const TImageFile> picture;
    TLimbCircle limb;
    TObservation sky;
    TImageOrientation orientation;
};

// The image window's Find Spots panel: the spots the finder sees on the photo,
// searched on a worker thread with a busy bar and Cancel, listed with their
// position, umbrae and areas for the observer to accept or reject one by one,
// the day's groups and count proposed for the accepted ones, and the accepted
// spots logged one line each, never one twice. Once searched, a change of the
// thresholds or of what the spots are measured with (limb, orientation,
// instant, disk) searches again after a short pause; the observer's choices
// stay with the spots found again.
//
// The controls are public so that tests can drive the panel as a user does.
class TFindSpotsPanel : public QGroupBox {
    Q_OBJECT

public:
    // `input` gives what a search needs now, or nothing with the reason in
    // `missing`; `log` adds measurements to the log, one line each, and
    // returns how many of the first were written.
    using TInputSource = std::function<std::optional<TSpotSearchInput>(QString& missing)>;
    using TLogWriter = std::function<int(std::span<const TObservation>)>;
    TFindSpotsPanel(TInputSource input, TLogWriter log);
    ~TFindSpotsPanel() override;

    QPushButton *FindButton = nullptr, *CancelButton = nullptr, *LogButton = nullptr;
    QProgressBar* SearchBar = nullptr;  // busy while the worker searches
    QDoubleSpinBox *PenumbraBox = nullptr, *UmbraBox = nullptr;
    QSpinBox* LeastSizeBox = nullptr;
    // One row a spot: its number (ticked when accepted), group, latitude,
    // Carrington longitude, umbrae, area and umbral area.
    QTableWidget* SpotTable = nullptr;
    QLabel* CountText = nullptr;  // the proposed g, s and R of the accepted spots
    QLabel* NoteText = nullptr;   // what the last search found, or why none ran

    void Search();
    void CancelSearch();
    // What the spots are measured with has changed: a search made before is
    // made again after a short pause.
    void InputsChanged();
    // A new picture: the spots of the last one and their choices are dropped.
    void Forget();
    void LogAccepted();

    // True while a search runs or waits for the pause after a change.
    bool Searching() const;
    // True when the list shows the spots of the present thresholds and inputs.
    bool UpToDate() const { return Current; }
    const std::vector<TFoundSpot>& Spots() const { return Found; }
    const std::vector<bool>& AcceptedSpots() const { return Accepted; }
    bool IsLogged(int spot) const { return Logged.at(spot); }
    int SelectedSpot() const { return Selected; }

signals:
    // The spots, their choices or the one selected changed: the picture is drawn again.
    void SpotsChanged();
    // A spot was chosen in the list: the picture shows it.
    void SpotChosen(TPixelPoint centre);
    // A line for the window's status bar.
    void Said(const QString& text);

private:
    void BuildControls();
    TSpotFinderSettings Settings() const;
    void TakeSearch(const TSpotSearch& search);
    void ShowBusy(bool busy);
    void ShowList();
    void ShowCount();
    void AcceptChanged(int row);
    void Tell(const QString& text);

    // What the spots found and their measurements depend on: the picture, its
    // limb and orientation, the thresholds, and the observation's disk, card
    // and ephemeris at the picture's instant. The observer and the instant
    // itself go into the log lines alone.
    struct TSearchKey {
        const TImageFile* Picture;
        double CentreX, CentreY, Radius;
        double ReferenceAngle;
        TDiskOrientation Reference;
        bool Mirrored;
        double Penumbra, Umbra;
        int LeastPixels;
        double DiskDiameter, GridSquareArea;
        TDiskOrientation CardOrientation;
        int Flip, Mirror;
        double B0, L0, P, PA;
        int DiamMin;
        double DiamSec;
        int CR;
        bool operator==(const TSearchKey&) const = default;
    };
    static TSearchKey KeyOf(const TSpotSearchInput& input, const TSpotFinderSettings& settings);

    TInputSource Input;
    TLogWriter Log;
    QFutureWatcher<TSpotSearch>* Watcher = nullptr;
    int Generation = 0;
    QTimer* Pause = nullptr;
    bool Asked = false;      // a search was asked for: later changes search again
    bool Awaited = false;    // the worker's search is waited for
    bool Current = false;    // the list is that of the present inputs
    TObservation SearchSky;  // the observation of the search running
    TObservation FoundSky;   // that of the spots listed
    std::optional<TSearchKey> SearchingFor, FoundFor;
    std::vector<TFoundSpot> Found;
    std::vector<bool> Accepted;
    std::vector<bool> Logged;
    int Selected = -1;
};

}  // namespace tavro
