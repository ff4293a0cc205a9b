// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFutureWatcher>
#include <QMainWindow>
#include <QStringList>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "logbook/log_reader.hpp"
#include "logbook/log_removal.hpp"

class QAction;
class QFileSystemWatcher;
class QProgressBar;
class QPushButton;
class QTimer;
class QCheckBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QPlainTextEdit;
class QSpinBox;
class QTabWidget;
class QTableView;

namespace tavro {

class TComparisonTab;
class TReportsTab;
class TLogFilterProxy;
class TLogPlotView;
class TLogTableModel;

// The log workbench: the lines of one or more observation logs as a sortable,
// filterable table, and their pictures (butterfly diagram, Carrington map,
// tracks with a rotation fit, area against time), each exported as PDF, SVG or
// PNG and as CSV; and a tab comparing the observer's numbers in the observing
// record with the international sunspot number, exported alike, and one
// previewing and saving the monthly reports to the observing networks. Lines that could not be read are
// listed with their reason. The logs are read on a worker thread, with their progress shown and a Cancel
// button, and read again when they change on disk. A line chosen in the table can be taken out of its log,
// and put back.
//
// The controls are public so that tests can drive the window as a user does.
class TLogWorkbench : public QMainWindow {
    Q_OBJECT

public:
    explicit TLogWorkbench(QWidget* parent = nullptr);
    // Stops a reading under way and waits for the worker, which ends within
    // one block of the file.
    ~TLogWorkbench() override;

    // Starts reading the logs (replacing those shown) on a worker thread; their
    // lines are shown when all are read (LogsShown). Logs that cannot be
    // opened are listed beside the skipped lines.
    void OpenLogs(const QStringList& paths);
    // Whether logs are being read.
    bool IsReading() const;

    // The picture on the current tab, or none on the table's tab.
    TLogPlotView* CurrentPlot() const;

    // How the export commands ask for a file name; a save dialog unless replaced.
    std::function<QString(const QString& title, const QString& filter)> ChooseSaveFile;

    TLogTableModel* Model = nullptr;
    TLogFilterProxy* Proxy = nullptr;
    QTableView* Table = nullptr;
    QCheckBox* DateFilter = nullptr;
    QDateEdit *FirstDate = nullptr, *LastDate = nullptr;
    QCheckBox* RotationFilter = nullptr;
    QSpinBox *FirstRotation = nullptr, *LastRotation = nullptr;
    QCheckBox* LatitudeFilter = nullptr;
    QDoubleSpinBox *LowLatitude = nullptr, *HighLatitude = nullptr;
    QCheckBox* BothHemispheres = nullptr;
    QTabWidget* Tabs = nullptr;
    TLogPlotView *Butterfly = nullptr, *Carrington = nullptr, *Tracks = nullptr, *Area = nullptr;
    QCheckBox* LongitudeWindow = nullptr;  // on the tracks' tab: its lines, not the selection
    QDoubleSpinBox *FromLongitude = nullptr, *ToLongitude = nullptr;
    QPlainTextEdit* SkippedLines = nullptr;
    TComparisonTab* Comparison = nullptr;
    TReportsTab* Reports = nullptr;
    QLabel* Notice = nullptr;  // one message for the logs of which nothing could be read
    QLabel* Summary = nullptr;
    QProgressBar* ReadProgress = nullptr;
    QPushButton* CancelReading = nullptr;
    QAction *OpenLogsItem = nullptr, *ExportPictureItem = nullptr, *ExportDataItem = nullptr;
    QAction *RemoveLineItem = nullptr, *UndoRemoveItem = nullptr;

    // The export commands on the current picture; false with nothing written
    // when cancelled or when the file cannot be written (then a message says why).
    bool ExportPictureClick();
    bool ExportDataClick();
    // Takes the one line selected out of its log (kept in the side file beside
    // it) and reads the logs again; false with a message when it cannot.
    bool RemoveLineClick();
    // Puts the line last removed back at its place.
    bool UndoRemoveClick();

signals:
    // The lines of a reading are shown.
    void LogsShown();

private:
    // What a worker read: the logs' contents, the logs it could not read, and
    // whether it was stopped before the end.
    struct TReading {
        TLogContents Contents;
        QStringList Unreadable;
        bool Stopped = false;
    };
    static TReading ReadLogs(const QStringList& paths, std::shared_ptr<std::atomic<bool>> stop,
                             std::shared_ptr<std::atomic<std::uint64_t>> bytesRead);

    void BuildFilters(QWidget* panel);
    QWidget* BuildTracksTab();
    void BuildReading();
    // Reads paths_ on the worker; `fresh`: logs newly opened, so the filters
    // start out around their lines (else they stay as the user set them).
    void StartReading(bool fresh);
    void FinishReading();
    // Stops the reading under way, the lines shown before staying (Cancel).
    void StopReading();
    void ShowReading(TReading reading, bool fresh);
    void ApplyFilter();
    void ShowSelectionAsTrack();
    void ShowSkippedLines(const QStringList& unreadable);
    void UpdateExportItems();
    // The picture of the current tab as the export commands write it: its
    // title and its writers; no title on a tab without a picture. Nothing
    // says why a picture is not there yet (nothing compared).
    struct TCurrentExport {
        QString Title, Nothing;
        std::function<bool(const QString&, QString&)> Picture, Data;
    };
    TCurrentExport CurrentExport() const;
    void UpdateRemoveItems();

    int skipped_ = 0;  // lines and logs that could not be read
    QStringList paths_;
    QFutureWatcher<TReading>* reading_ = nullptr;
    std::shared_ptr<std::atomic<bool>> stop_;
    std::shared_ptr<std::atomic<std::uint64_t>> bytesRead_;
    qint64 totalBytes_ = 0;
    bool readingFresh_ = false;
    bool readingUnderway_ = false;   // from the start of a reading until its lines are shown
    std::optional<bool> readAgain_;  // asked for while a reading ran: read again, fresh or not
    QTimer* progressTimer_ = nullptr;
    QTimer* reloadTimer_ = nullptr;  // gathers the changes of a log into one reading
    QFileSystemWatcher* watcher_ = nullptr;
    std::optional<std::pair<std::string, TLogLine>> removed_;  // the log and its line removed last
};

}  // namespace tavro
