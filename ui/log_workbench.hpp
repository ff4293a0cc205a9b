// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>
#include <QStringList>
#include <functional>

class QAction;
class QCheckBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QPlainTextEdit;
class QSpinBox;
class QTabWidget;
class QTableView;

namespace tavro {

class TLogFilterProxy;
class TLogPlotView;
class TLogTableModel;

// The log workbench: the lines of one or more observation logs as a sortable,
// filterable table, and their pictures (butterfly diagram, Carrington map,
// tracks with a rotation fit, area against time), each exported as PDF, SVG or
// PNG and as CSV. Lines that could not be read are listed with their reason.
//
// The controls are public so that tests can drive the window as a user does.
class TLogWorkbench : public QMainWindow {
    Q_OBJECT

public:
    explicit TLogWorkbench(QWidget* parent = nullptr);

    // Reads the logs (replacing those shown) and shows their lines. Logs that
    // cannot be opened are listed beside the skipped lines.
    void OpenLogs(const QStringList& paths);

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
    QPlainTextEdit* SkippedLines = nullptr;
    QLabel* Summary = nullptr;
    QAction *OpenLogsItem = nullptr, *ExportPictureItem = nullptr, *ExportDataItem = nullptr;

    // The export commands on the current picture; false with nothing written
    // when cancelled or when the file cannot be written (then a message says why).
    bool ExportPictureClick();
    bool ExportDataClick();

private:
    void BuildFilters(QWidget* panel);
    void ApplyFilter();
    void ShowSelectionAsTrack();
    void ShowSkippedLines(const QStringList& unreadable);
    void UpdateExportItems();

    int skipped_ = 0;  // lines and logs that could not be read
};

}  // namespace tavro
