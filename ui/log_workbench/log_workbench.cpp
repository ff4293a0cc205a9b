// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/log_workbench/log_workbench.hpp"

#include <QCheckBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "render/plots/compare_plot_view.hpp"
#include "render/plots/log_plot_view.hpp"
#include "ui/log_workbench/log_table_model.hpp"
#include "ui/log_workbench/log_workbench_comparison.hpp"
#include "ui/log_workbench/log_workbench_reports.hpp"
#include "ui/log_workbench/notice_label.hpp"

namespace tavro {

TLogWorkbench::TLogWorkbench(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle("Tavro Log Workbench");
    setAttribute(Qt::WA_DeleteOnClose);
    resize(1000, 720);

    QMenu* file = menuBar()->addMenu("&File");
    OpenLogsItem = file->addAction("&Open Logs...");
    ExportPictureItem = file->addAction("Export &Picture...");
    ExportDataItem = file->addAction("Export &Data...");
    file->addSeparator();
    QAction* close = file->addAction("&Close");
    QMenu* edit = menuBar()->addMenu("&Edit");
    RemoveLineItem = edit->addAction("&Remove Line from Its Log");
    RemoveLineItem->setShortcut(QKeySequence::Delete);
    UndoRemoveItem = edit->addAction("&Undo Remove");
    UndoRemoveItem->setShortcut(QKeySequence::Undo);
    connect(RemoveLineItem, &QAction::triggered, this, &TLogWorkbench::RemoveLineClick);
    connect(UndoRemoveItem, &QAction::triggered, this, &TLogWorkbench::UndoRemoveClick);
    connect(OpenLogsItem, &QAction::triggered, this, [this] {
        const QStringList paths = QFileDialog::getOpenFileNames(this, "Open Tavro Logfiles", QString(),
                                                                "Text files (*.txt);;All files (*)");
        if (!paths.isEmpty()) OpenLogs(paths);
    });
    connect(ExportPictureItem, &QAction::triggered, this, &TLogWorkbench::ExportPictureClick);
    connect(ExportDataItem, &QAction::triggered, this, &TLogWorkbench::ExportDataClick);
    connect(close, &QAction::triggered, this, &QWidget::close);
    ChooseSaveFile = [this](const QString& title, const QString& filter) {
        return QFileDialog::getSaveFileName(this, title, QString(), filter);
    };

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    auto* filters = new QWidget(central);
    BuildFilters(filters);
    layout->addWidget(filters);
    Notice = NewNoticeLabel();
    layout->addWidget(Notice);

    Model = new TLogTableModel(this);
    Proxy = new TLogFilterProxy(this);
    Proxy->setSourceModel(Model);
    Table = new QTableView;
    Table->setModel(Proxy);
    Table->setSortingEnabled(true);
    Table->sortByColumn(0, Qt::AscendingOrder);
    Table->setSelectionBehavior(QAbstractItemView::SelectRows);
    Table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Table->verticalHeader()->setDefaultSectionSize(Table->fontMetrics().height() + 6);
    Table->verticalHeader()->hide();
    Table->setToolTip("Select the lines of one spot to see its track and rotation fit");

    Butterfly = new TLogPlotView(TLogPlot::Butterfly);
    Carrington = new TLogPlotView(TLogPlot::Carrington);
    Tracks = new TLogPlotView(TLogPlot::Tracks);
    Area = new TLogPlotView(TLogPlot::Area);
    SkippedLines = new QPlainTextEdit;
    SkippedLines->setReadOnly(true);

    Tabs = new QTabWidget;
    Tabs->addTab(Table, "Lines");
    Tabs->addTab(Butterfly, "Butterfly diagram");
    Tabs->addTab(Carrington, "Carrington map");
    Tabs->addTab(BuildTracksTab(), "Tracks");
    Tabs->addTab(Area, "Area");
    Tabs->addTab(SkippedLines, "Skipped lines");
    Comparison = new TComparisonTab;
    Tabs->addTab(Comparison, "Comparison");
    Reports = new TReportsTab;
    Tabs->addTab(Reports, "Reports");
    layout->addWidget(Tabs, 1);
    setCentralWidget(central);

    Summary = new QLabel;
    statusBar()->addWidget(Summary, 1);
    BuildReading();

    connect(Table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TLogWorkbench::ShowSelectionAsTrack);
    connect(Tabs, &QTabWidget::currentChanged, this, &TLogWorkbench::UpdateExportItems);
    connect(Comparison, &TComparisonTab::ComparisonShown, this, &TLogWorkbench::UpdateExportItems);
    // The filters choose log lines: the comparison and the reports, of the record, take none of them.
    connect(Tabs, &QTabWidget::currentChanged, filters, [this, filters] {
        filters->setEnabled(Tabs->currentWidget() != Comparison && Tabs->currentWidget() != Reports);
    });
    connect(LongitudeWindow, &QCheckBox::toggled, this, &TLogWorkbench::ShowSelectionAsTrack);
    for (QDoubleSpinBox* box : {FromLongitude, ToLongitude})
        connect(box, &QDoubleSpinBox::valueChanged, this, &TLogWorkbench::ShowSelectionAsTrack);
    UpdateExportItems();
    UpdateRemoveItems();
}

QWidget* TLogWorkbench::BuildTracksTab() {
    auto* tab = new QWidget;
    auto* column = new QVBoxLayout(tab);
    column->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    LongitudeWindow = new QCheckBox("The lines shown at Carrington longitudes");
    LongitudeWindow->setToolTip(
        "Picks one spot by its longitude instead of the lines selected in the table;\n"
        "a window whose first longitude is the larger crosses 0");
    FromLongitude = new QDoubleSpinBox;
    ToLongitude = new QDoubleSpinBox;
    for (QDoubleSpinBox* box : {FromLongitude, ToLongitude}) {
        box->setRange(0, 360);
        box->setDecimals(1);
        box->setSuffix(QString(QChar(0x00B0)));
    }
    ToLongitude->setValue(10);
    row->addWidget(LongitudeWindow);
    row->addWidget(FromLongitude);
    row->addWidget(new QLabel("to"));
    row->addWidget(ToLongitude);
    row->addStretch(1);
    column->addLayout(row);
    column->addWidget(Tracks, 1);
    return tab;
}

void TLogWorkbench::BuildFilters(QWidget* panel) {
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);

    DateFilter = new QCheckBox("Dates");
    FirstDate = new QDateEdit;
    LastDate = new QDateEdit;
    for (QDateEdit* edit : {FirstDate, LastDate}) {
        edit->setDisplayFormat("yyyy-MM-dd");
        edit->setCalendarPopup(true);
        edit->setDateRange(QDate(1, 1, 1), QDate(9999, 12, 31));
    }
    RotationFilter = new QCheckBox("Rotations");
    FirstRotation = new QSpinBox;
    LastRotation = new QSpinBox;
    for (QSpinBox* box : {FirstRotation, LastRotation}) box->setRange(1, 99999);
    LatitudeFilter = new QCheckBox("Latitudes");
    LowLatitude = new QDoubleSpinBox;
    HighLatitude = new QDoubleSpinBox;
    for (QDoubleSpinBox* box : {LowLatitude, HighLatitude}) {
        box->setRange(-90, 90);
        box->setDecimals(1);
        box->setSuffix(QString(QChar(0x00B0)));
    }
    LowLatitude->setValue(-90);
    HighLatitude->setValue(90);
    BothHemispheres = new QCheckBox("N and S");
    BothHemispheres->setToolTip("The latitude band applies to north and south alike");

    auto add = [row](QWidget* first, QWidget* second, QWidget* third) {
        row->addWidget(first);
        row->addWidget(second);
        row->addWidget(new QLabel("to"));
        row->addWidget(third);
        row->addSpacing(12);
    };
    add(DateFilter, FirstDate, LastDate);
    add(RotationFilter, FirstRotation, LastRotation);
    add(LatitudeFilter, LowLatitude, HighLatitude);
    row->addWidget(BothHemispheres);
    row->addStretch(1);

    for (QCheckBox* box : {DateFilter, RotationFilter, LatitudeFilter, BothHemispheres})
        connect(box, &QCheckBox::toggled, this, &TLogWorkbench::ApplyFilter);
    for (QDateEdit* edit : {FirstDate, LastDate})
        connect(edit, &QDateEdit::dateChanged, this, &TLogWorkbench::ApplyFilter);
    for (QSpinBox* box : {FirstRotation, LastRotation})
        connect(box, &QSpinBox::valueChanged, this, &TLogWorkbench::ApplyFilter);
    for (QDoubleSpinBox* box : {LowLatitude, HighLatitude})
        connect(box, &QDoubleSpinBox::valueChanged, this, &TLogWorkbench::ApplyFilter);
}

void TLogWorkbench::ShowReading(TReading reading, bool fresh) {
    Table->clearSelection();
    // The lines come in time order: in that order the table shows them unsorted,
    // which spares sorting a large log on the window's thread.
    if (Proxy->sortColumn() == 0 && Proxy->sortOrder() == Qt::AscendingOrder) Proxy->sort(-1);
    Model->SetContents(std::move(reading.Contents));
    const TLogContents& read = Model->Contents();
    // The filter starts out around what was read.
    if (fresh && !read.Entries.empty()) {
        auto [first, last] = std::minmax_element(
            read.Entries.begin(), read.Entries.end(),
            [](const TLogEntry& a, const TLogEntry& b) { return a.JulianDay < b.JulianDay; });
        const QSignalBlocker blockFirst(FirstDate), blockLast(LastDate);
        FirstDate->setDate(QDate(first->Year, first->Month, first->Day));
        LastDate->setDate(QDate(last->Year, last->Month, last->Day));
        auto [low, high] =
            std::minmax_element(read.Entries.begin(), read.Entries.end(),
                                [](const TLogEntry& a, const TLogEntry& b) { return a.SpotCR < b.SpotCR; });
        const QSignalBlocker blockLow(FirstRotation), blockHigh(LastRotation);
        FirstRotation->setValue(low->SpotCR);
        LastRotation->setValue(high->SpotCR);
    }
    setWindowTitle(paths_.size() == 1 ? "Tavro Log Workbench - " + QFileInfo(paths_.front()).fileName()
                                      : QString("Tavro Log Workbench - %1 logs").arg(paths_.size()));
    ShowSkippedLines(reading.Unreadable);
    skipped_ = static_cast<int>(read.Problems.size()) + static_cast<int>(reading.Unreadable.size());
    ApplyFilter();
    if (fresh) Table->resizeColumnToContents(0);
    emit LogsShown();
}

// Every skipped line goes to its tab; a log of which no line could be read
// gets one message above the table, with the reader's first reason, however
// many of its lines were skipped (a file of another kind opened as a log).
void TLogWorkbench::ShowSkippedLines(const QStringList& unreadable) {
    QStringList text = unreadable, notice = unreadable;
    const TLogContents& read = Model->Contents();
    std::vector<std::size_t> lines(read.Sources.size(), 0), skipped(read.Sources.size(), 0);
    std::vector<const TLogProblem*> firstProblem(read.Sources.size(), nullptr);
    for (const TLogEntry& entry : read.Entries) ++lines[entry.Source];
    for (const TLogProblem& problem : read.Problems) {
        text << QString("%1: line %2: %3")
                    .arg(QString::fromStdString(read.Sources[problem.Source]))
                    .arg(problem.LineNumber)
                    .arg(QString::fromStdString(problem.Reason));
        if (skipped[problem.Source]++ == 0) firstProblem[problem.Source] = &problem;
    }
    for (std::size_t source = 0; source < read.Sources.size(); ++source) {
        if (lines[source] > 0 || !firstProblem[source]) continue;
        const TLogProblem& first = *firstProblem[source];
        const QString more = skipped[source] == 1
                                 ? QString()
                                 : QString(" (%1 lines skipped, see Skipped lines)").arg(skipped[source]);
        notice << QString("%1: no log line could be read%2. Line %3: %4")
                      .arg(QFileInfo(QString::fromStdString(read.Sources[source])).fileName(), more)
                      .arg(first.LineNumber)
                      .arg(QString::fromStdString(first.Reason));
    }
    SkippedLines->setPlainText(text.join('\n'));
    Notice->setText(notice.join('\n'));
    Notice->setVisible(!notice.isEmpty());
}

void TLogWorkbench::ApplyFilter() {
    TLogFilter filter;
    if (DateFilter->isChecked()) {
        const QDate first = FirstDate->date(), last = LastDate->date();
        filter.FirstDay = TLogDay{first.year(), first.month(), first.day()};
        filter.LastDay = TLogDay{last.year(), last.month(), last.day()};
    }
    if (RotationFilter->isChecked()) {
        filter.FirstRotation = FirstRotation->value();
        filter.LastRotation = LastRotation->value();
    }
    if (LatitudeFilter->isChecked()) {
        filter.LowLatitude = LowLatitude->value();
        filter.HighLatitude = HighLatitude->value();
        filter.BothHemispheres = BothHemispheres->isChecked();
    }
    Proxy->SetFilter(filter);

    std::vector<const TLogEntry*> shown;
    shown.reserve(static_cast<std::size_t>(Proxy->rowCount()));
    for (int row = 0; row < Proxy->rowCount(); ++row)
        shown.push_back(&Model->Entry(Proxy->mapToSource(Proxy->index(row, 0)).row()));
    for (TLogPlotView* view : {Butterfly, Carrington, Area}) view->ShowEntries(shown);
    ShowSelectionAsTrack();
    QString summary = QString("%1 of %2 lines shown").arg(shown.size()).arg(Model->rowCount());
    if (skipped_ > 0)
        summary += skipped_ == 1 ? QString(", 1 line or log skipped (see Skipped lines)")
                                 : QString(", %1 lines or logs skipped (see Skipped lines)").arg(skipped_);
    Summary->setText(summary);
}

// The tracks show the lines selected in the table, or with the longitude
// window the lines shown that lie in it.
void TLogWorkbench::ShowSelectionAsTrack() {
    std::vector<const TLogEntry*> chosen;
    if (LongitudeWindow->isChecked()) {
        TLogFilter window;
        window.LongitudeWindow = {{FromLongitude->value(), ToLongitude->value()}};
        for (int row = 0; row < Proxy->rowCount(); ++row) {
            const TLogEntry& entry = Model->Entry(Proxy->mapToSource(Proxy->index(row, 0)).row());
            if (window.Matches(entry)) chosen.push_back(&entry);
        }
    } else {
        for (const QModelIndex& index : Table->selectionModel()->selectedRows())
            chosen.push_back(&Model->Entry(Proxy->mapToSource(index).row()));
    }
    Tracks->ShowEntries(std::move(chosen));
    UpdateRemoveItems();
}

TLogPlotView* TLogWorkbench::CurrentPlot() const {
    QWidget* tab = Tabs->currentWidget();
    if (auto* plot = qobject_cast<TLogPlotView*>(tab)) return plot;
    return tab ? tab->findChild<TLogPlotView*>() : nullptr;
}

TLogWorkbench::TCurrentExport TLogWorkbench::CurrentExport() const {
    if (Tabs->currentWidget() == Comparison) {
        TComparePlotView* plot = Comparison->Plot;
        return {"the comparison with the international number",
                plot->HasComparison() ? QString()
                                      : QString("Nothing has been compared yet: press Compare first."),
                [plot](const QString& path, QString& error) {
                    return plot->ExportPicture(path, error, plot->width(), plot->height());
                },
                [plot](const QString& path, QString& error) { return plot->ExportData(path, error); }};
    }
    TLogPlotView* plot = CurrentPlot();
    if (!plot) return {};
    return {LogPlotTitle(plot->Kind()), QString(),
            [plot](const QString& path, QString& error) { return plot->ExportPicture(path, error); },
            [plot](const QString& path, QString& error) { return plot->ExportData(path, error); }};
}

void TLogWorkbench::UpdateExportItems() {
    const TCurrentExport current = CurrentExport();
    const bool plot = !current.Title.isEmpty() && current.Nothing.isEmpty();
    ExportPictureItem->setEnabled(plot);
    ExportDataItem->setEnabled(plot);
}

bool TLogWorkbench::ExportPictureClick() {
    const TCurrentExport current = CurrentExport();
    if (current.Title.isEmpty()) return false;
    if (!current.Nothing.isEmpty()) {
        QMessageBox::warning(this, "Export Picture", current.Nothing);
        return false;
    }
    const QString path = ChooseSaveFile("Export " + current.Title, "PDF (*.pdf);;SVG (*.svg);;PNG (*.png)");
    if (path.isEmpty()) return false;
    QString error;
    if (current.Picture(path, error)) return true;
    QMessageBox::warning(this, "Export Picture", error);
    return false;
}

bool TLogWorkbench::ExportDataClick() {
    const TCurrentExport current = CurrentExport();
    if (current.Title.isEmpty()) return false;
    if (!current.Nothing.isEmpty()) {
        QMessageBox::warning(this, "Export Data", current.Nothing);
        return false;
    }
    const QString path = ChooseSaveFile("Export the data of " + current.Title, "CSV (*.csv)");
    if (path.isEmpty()) return false;
    QString error;
    if (current.Data(path, error)) return true;
    QMessageBox::warning(this, "Export Data", error);
    return false;
}

}  // namespace tavro
