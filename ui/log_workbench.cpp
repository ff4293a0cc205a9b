// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/log_workbench.hpp"

#include <QCheckBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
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

#include "ui/log_table_model.hpp"
#include "ui/plots/log_plot_view.hpp"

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
    Tabs->addTab(Tracks, "Tracks");
    Tabs->addTab(Area, "Area");
    Tabs->addTab(SkippedLines, "Skipped lines");
    layout->addWidget(Tabs, 1);
    setCentralWidget(central);

    Summary = new QLabel;
    statusBar()->addWidget(Summary, 1);

    connect(Table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TLogWorkbench::ShowSelectionAsTrack);
    connect(Tabs, &QTabWidget::currentChanged, this, &TLogWorkbench::UpdateExportItems);
    UpdateExportItems();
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

void TLogWorkbench::OpenLogs(const QStringList& paths) {
    TLogContents contents;
    QStringList unreadable;
    for (const QString& path : paths) {
        std::string error;
        if (!ReadLogFile(QFile::encodeName(path).toStdString(), contents, error))
            unreadable << QString::fromStdString(error);
    }
    Table->clearSelection();
    Model->SetContents(std::move(contents));
    const TLogContents& read = Model->Contents();
    // The filter starts out around what was read.
    if (!read.Entries.empty()) {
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
    setWindowTitle(paths.size() == 1 ? "Tavro Log Workbench - " + QFileInfo(paths.front()).fileName()
                                     : QString("Tavro Log Workbench - %1 logs").arg(paths.size()));
    ShowSkippedLines(unreadable);
    skipped_ = static_cast<int>(read.Problems.size()) + static_cast<int>(unreadable.size());
    ApplyFilter();
    Table->resizeColumnToContents(0);
}

void TLogWorkbench::ShowSkippedLines(const QStringList& unreadable) {
    QStringList text = unreadable;
    const TLogContents& read = Model->Contents();
    for (const TLogProblem& problem : read.Problems)
        text << QString("%1: line %2: %3")
                    .arg(QString::fromStdString(read.Sources[problem.Source]))
                    .arg(problem.LineNumber)
                    .arg(QString::fromStdString(problem.Reason));
    SkippedLines->setPlainText(text.join('\n'));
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

void TLogWorkbench::ShowSelectionAsTrack() {
    std::vector<const TLogEntry*> selected;
    for (const QModelIndex& index : Table->selectionModel()->selectedRows())
        selected.push_back(&Model->Entry(Proxy->mapToSource(index).row()));
    Tracks->ShowEntries(std::move(selected));
}

TLogPlotView* TLogWorkbench::CurrentPlot() const {
    return qobject_cast<TLogPlotView*>(Tabs->currentWidget());
}

void TLogWorkbench::UpdateExportItems() {
    const bool plot = CurrentPlot() != nullptr;
    ExportPictureItem->setEnabled(plot);
    ExportDataItem->setEnabled(plot);
}

bool TLogWorkbench::ExportPictureClick() {
    TLogPlotView* plot = CurrentPlot();
    if (!plot) return false;
    const QString path =
        ChooseSaveFile("Export " + LogPlotTitle(plot->Kind()), "PDF (*.pdf);;SVG (*.svg);;PNG (*.png)");
    if (path.isEmpty()) return false;
    QString error;
    if (plot->ExportPicture(path, error)) return true;
    QMessageBox::warning(this, "Export Picture", error);
    return false;
}

bool TLogWorkbench::ExportDataClick() {
    TLogPlotView* plot = CurrentPlot();
    if (!plot) return false;
    const QString path = ChooseSaveFile("Export the data of " + LogPlotTitle(plot->Kind()), "CSV (*.csv)");
    if (path.isEmpty()) return false;
    QString error;
    if (plot->ExportData(path, error)) return true;
    QMessageBox::warning(this, "Export Data", error);
    return false;
}

}  // namespace tavro
