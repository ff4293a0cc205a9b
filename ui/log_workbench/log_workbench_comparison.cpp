// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/log_workbench/log_workbench_comparison.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <utility>

#include "render/plots/compare_plot_view.hpp"
#include "ui/log_workbench/notice_label.hpp"
#include "ui/widgets/background_work.hpp"

namespace tavro {

namespace {

TRecordDay DayOf(const QDate& date) { return {date.year(), date.month(), date.day()}; }

}  // namespace

TComparisonTab::TComparisonTab(QWidget* parent) : QWidget(parent) {
    ChooseOpenFile = [this](const QString& title, const QString& filter) {
        return QFileDialog::getOpenFileName(this, title, QString(), filter);
    };
    auto* column = new QVBoxLayout(this);
    column->addWidget(BuildFiles());
    column->addWidget(BuildChoices());
    Message = NewNoticeLabel();
    column->addWidget(Message);
    StrayLines = new QPlainTextEdit;
    StrayLines->setReadOnly(true);
    StrayLines->setMaximumHeight(StrayLines->fontMetrics().height() * 5);
    StrayLines->setToolTip("The lines of the international files that were not taken");
    StrayLines->hide();
    column->addWidget(StrayLines);
    column->addWidget(BuildResults(), 1);

    reading_ = new QFutureWatcher<TComparisonReading>(this);
    connect(reading_, &QFutureWatcher<TComparisonReading>::finished, this, &TComparisonTab::FinishReading);
}

TComparisonTab::~TComparisonTab() {
    if (underway_) reading_->waitForFinished();
}

QWidget* TComparisonTab::BuildFiles() {
    auto* panel = new QWidget;
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    const struct {
        QLineEdit** Edit;
        const char* Label;
        const char* Placeholder;
        const char* Filter;
    } files[] = {
        {&RecordFile, "Observing record:", "the observer's record (needed)",
         "Observing records (*.sqlite);;All files (*)"},
        {&SilsoFile, "SILSO daily total:", "SN_d_tot_V2.0.csv (needed)", "CSV files (*.csv);;All files (*)"},
        {&HemisphericFile, "SILSO hemispheric:", "SN_d_hem_V2.0.csv (optional)",
         "CSV files (*.csv);;All files (*)"},
        {&NoaaFile, "NOAA monthly indices:", "observed-solar-cycle-indices.json (optional)",
         "JSON files (*.json);;All files (*)"},
    };
    int row = 0;
    for (const auto& file : files) {
        auto* edit = new QLineEdit;
        edit->setPlaceholderText(file.Placeholder);
        auto* browse = new QPushButton("Browse...");
        const QString title = QString(file.Label).chopped(1), filter = file.Filter;
        connect(browse, &QPushButton::clicked, this, [this, edit, title, filter] {
            const QString path = ChooseOpenFile(title, filter);
            if (!path.isEmpty()) edit->setText(path);
        });
        grid->addWidget(new QLabel(file.Label), row, 0);
        grid->addWidget(edit, row, 1);
        grid->addWidget(browse, row, 2);
        *file.Edit = edit;
        ++row;
    }
    return panel;
}

QWidget* TComparisonTab::BuildChoices() {
    auto* panel = new QWidget;
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    Observer = new QComboBox;
    Observer->addItem("the record's observer", QString());
    Observer->setToolTip("The observer compared, to choose when the record holds several");
    DateSpan = new QCheckBox("Days");
    FirstDate = new QDateEdit;
    LastDate = new QDateEdit;
    for (QDateEdit* edit : {FirstDate, LastDate}) {
        edit->setDisplayFormat("yyyy-MM-dd");
        edit->setCalendarPopup(true);
        edit->setDateRange(QDate(1601, 1, 1), QDate(9999, 12, 31));
    }
    FirstDate->setDate(QDate(2000, 1, 1));
    LastDate->setDate(QDate::currentDate());
    Compare = new QPushButton("&Compare");
    ReadProgress = new QProgressBar;
    ReadProgress->setRange(0, 0);  // the readers tell no progress: a busy bar
    ReadProgress->setMaximumWidth(160);
    ReadProgress->setFormat("Reading");
    ReadProgress->hide();
    CancelReading = new QPushButton("Cancel");
    CancelReading->setToolTip("Stop reading; what is shown stays");
    CancelReading->hide();

    row->addWidget(new QLabel("Observer:"));
    row->addWidget(Observer);
    row->addSpacing(12);
    row->addWidget(DateSpan);
    row->addWidget(FirstDate);
    row->addWidget(new QLabel("to"));
    row->addWidget(LastDate);
    row->addSpacing(12);
    row->addWidget(Compare);
    row->addWidget(ReadProgress);
    row->addWidget(CancelReading);
    row->addStretch(1);

    connect(Compare, &QPushButton::clicked, this, &TComparisonTab::CompareClick);
    connect(CancelReading, &QPushButton::clicked, this, [this] {
        cancelled_ = true;
        ReadProgress->hide();
        CancelReading->hide();
        Compare->setEnabled(true);
    });
    // Another observer chosen: compared at once, as the files are already named.
    connect(Observer, &QComboBox::activated, this, &TComparisonTab::CompareClick);
    return panel;
}

QWidget* TComparisonTab::BuildResults() {
    auto* splitter = new QSplitter(Qt::Horizontal);
    Plot = new TComparePlotView;
    Plot->setMinimumSize(400, 300);
    splitter->addWidget(Plot);

    auto* side = new QWidget;
    side->setMinimumWidth(380);
    auto* column = new QVBoxLayout(side);
    column->setContentsMargins(0, 0, 0, 0);
    KText = new QLabel("Choose the files and press Compare.");
    KText->setWordWrap(true);
    KText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(KText);
    Years = new QTableWidget(0, 4);
    Years->setHorizontalHeaderLabels({"Year", "k", QString::fromUtf8("\u00B1 (95%)"), "Days"});
    Months = new QTableWidget;
    for (QTableWidget* table : {Years, Months}) {
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table->verticalHeader()->hide();
        table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    }
    Years->setMaximumHeight(Years->fontMetrics().height() * 9);
    Years->setToolTip("k year by year, for its trend");
    column->addWidget(new QLabel("k by year:"));
    column->addWidget(Years);
    column->addWidget(new QLabel("Months (means over the days observed):"));
    column->addWidget(Months, 1);
    splitter->addWidget(side);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    return splitter;
}

bool TComparisonTab::IsReading() const { return underway_; }

void TComparisonTab::CompareClick() {
    if (underway_) {
        again_ = cancelled_;
        return;
    }
    TComparisonRequest request;
    request.Record = RecordFile->text().trimmed();
    request.Silso = SilsoFile->text().trimmed();
    request.Hemispheric = HemisphericFile->text().trimmed();
    request.Noaa = NoaaFile->text().trimmed();
    request.Observer = Observer->currentData().toString();
    if (DateSpan->isChecked()) {
        request.First = DayOf(FirstDate->date());
        request.Last = DayOf(LastDate->date());
    }
    cancelled_ = false;
    underway_ = true;
    Compare->setEnabled(false);
    ReadProgress->show();
    CancelReading->show();
    reading_->setFuture(RunInBackground([request] { return ReadComparisonFiles(request); }));
}

void TComparisonTab::FinishReading() {
    const TComparisonReading reading = reading_->future().takeResult();
    underway_ = false;
    if (cancelled_) {
        if (std::exchange(again_, false)) CompareClick();
        return;
    }
    ReadProgress->hide();
    CancelReading->hide();
    Compare->setEnabled(true);
    ShowReading(reading);
    emit ComparisonShown();
}

void TComparisonTab::ShowReading(const TComparisonReading& reading) {
    ShowObservers(reading.Observers);
    StrayLines->setPlainText(reading.Stray.join('\n'));
    StrayLines->setVisible(!reading.Stray.isEmpty());
    QString message = reading.Error;
    if (!reading.Stray.isEmpty())
        message += QString(message.isEmpty() ? "" : "\n") +
                   (reading.Stray.size() == 1
                        ? QString("A line of the international files was not taken (listed below).")
                        : QString("%1 lines of the international files were not taken (listed below).")
                              .arg(reading.Stray.size()));
    Message->setText(message);
    Message->setVisible(!message.isEmpty());
    if (!reading.Error.isEmpty()) return;  // what was shown before stays

    const TComparison& c = reading.Comparison;
    Plot->ShowComparison(c);
    Plot->replot();
    const QLocale locale;
    if (c.Days.empty()) {
        KText->setText(
            QString("None of the observer's %1 days has an international number.").arg(reading.ObserverDays));
    } else if (!c.K) {
        KText->setText(
            QString("%1 days both observed; no spot seen on any of them: no k.").arg(c.Days.size()));
    } else {
        QString k = "k = " + locale.toString(c.K->K, 'f', 3);
        if (c.K->KError) k += QString::fromUtf8(" \u00B1 ") + locale.toString(*c.K->KError, 'f', 3);
        KText->setText(
            QString::fromUtf8("%1 over %2 both observed (of the observer's %3); "
                              "international = k \u00D7 observer")
                .arg(k, c.Days.size() == 1 ? QString("1 day") : QString("%1 days").arg(c.Days.size()))
                .arg(reading.ObserverDays));
    }
    Years->setRowCount(static_cast<int>(c.Years.size()));
    for (int row = 0; row < Years->rowCount(); ++row) {
        const TYearK& year = c.Years[static_cast<std::size_t>(row)];
        const QString cells[] = {
            QString::number(year.Year), locale.toString(year.Fit.K, 'f', 3),
            year.Fit.KError ? locale.toString(*year.Fit.KError, 'f', 3) : QString::fromUtf8("\u2013"),
            QString::number(year.Fit.Days)};
        for (int column = 0; column < 4; ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            Years->setItem(row, column, item);
        }
    }
    Years->resizeColumnsToContents();
    ShowMonths(reading);
}

// The observers the record holds, the one chosen kept.
void TComparisonTab::ShowObservers(const QStringList& observers) {
    const QString chosen = Observer->currentData().toString();
    while (Observer->count() > 1) Observer->removeItem(1);
    for (const QString& name : observers) Observer->addItem(name, name);
    // A name the record no longer holds stays chosen: its comparison is the one shown.
    if (!chosen.isEmpty() && Observer->findData(chosen) < 0) Observer->addItem(chosen, chosen);
    Observer->setCurrentIndex(Observer->findData(chosen));
}

}  // namespace tavro
