// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/log_workbench/log_workbench_reports.hpp"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <exception>
#include <map>

#include "fileio/replace_file.hpp"
#include "record/observing_record.hpp"
#include "reports/network_forms.hpp"
#include "ui/log_workbench/notice_label.hpp"

namespace tavro {

namespace {

std::string FileName(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace

TReportsTab::TReportsTab(QWidget* parent) : QWidget(parent) {
    ChooseOpenFile = [this](const QString& title, const QString& filter) {
        return QFileDialog::getOpenFileName(this, title, QString(), filter);
    };
    ChooseSaveFile = [this](const QString& title, const QString& filter) {
        return QFileDialog::getSaveFileName(this, title, QString(), filter);
    };
    auto* column = new QVBoxLayout(this);
    auto* files = new QHBoxLayout;
    RecordFile = new QLineEdit;
    RecordFile->setPlaceholderText("the observer's record");
    auto* browse = new QPushButton("Browse...");
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString path =
            ChooseOpenFile("Observing record", "Observing records (*.sqlite);;All files (*)");
        if (!path.isEmpty()) RecordFile->setText(path);
    });
    files->addWidget(new QLabel("Observing record:"));
    files->addWidget(RecordFile, 1);
    files->addWidget(browse);
    column->addLayout(files);

    auto* choices = new QHBoxLayout;
    Month = new QDateEdit(QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1));
    Month->setDisplayFormat("yyyy-MM");
    Month->setDateRange(QDate(1601, 1, 1), QDate(9999, 12, 31));
    Network = new QComboBox;
    Network->addItem("AAVSO", static_cast<int>(TNetwork::Aavso));
    Network->addItem("BAA", static_cast<int>(TNetwork::Baa));
    Network->addItem("SPA", static_cast<int>(TNetwork::Spa));
    Network->addItem("Plain CSV", static_cast<int>(TNetwork::Csv));
    Observer = new QLineEdit;
    Observer->setPlaceholderText("code, if several");
    Observer->setToolTip("The observer's code, needed when the month holds several observers");
    Preview = new QPushButton("&Preview");
    Save = new QPushButton("&Save...");
    Save->setEnabled(false);
    choices->addWidget(new QLabel("Month:"));
    choices->addWidget(Month);
    choices->addWidget(new QLabel("Network:"));
    choices->addWidget(Network);
    choices->addWidget(new QLabel("Observer:"));
    choices->addWidget(Observer);
    choices->addWidget(Preview);
    choices->addWidget(Save);
    choices->addStretch(1);
    column->addLayout(choices);

    Message = NewNoticeLabel();
    column->addWidget(Message);
    Choices = new QListWidget;
    Choices->setToolTip(
        "The observation reported for each day that holds several: check another to report it");
    Choices->setMaximumHeight(100);
    Choices->hide();
    column->addWidget(Choices);
    Text = new QPlainTextEdit;
    Text->setReadOnly(true);
    Text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    Text->setLineWrapMode(QPlainTextEdit::NoWrap);
    column->addWidget(Text, 1);

    connect(Preview, &QPushButton::clicked, this, &TReportsTab::PreviewClick);
    connect(Save, &QPushButton::clicked, this, &TReportsTab::SaveClick);
    connect(Choices, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* item) { ChoiceChanged(Choices->row(item)); });
    // A preview no longer matching the choices is not saved; another month's
    // observations are chosen afresh.
    const auto stale = [this] { Save->setEnabled(false); };
    const auto otherMonth = [this] {
        Save->setEnabled(false);
        marks_.clear();
    };
    connect(RecordFile, &QLineEdit::textChanged, this, otherMonth);
    connect(Observer, &QLineEdit::textChanged, this, otherMonth);
    connect(Month, &QDateEdit::dateChanged, this, otherMonth);
    connect(Network, &QComboBox::currentIndexChanged, this, stale);
}

void TReportsTab::ShowProblem(const QString& problem) {
    text_.clear();
    Text->clear();
    Save->setEnabled(false);
    Message->setText(problem);
    Message->setVisible(!problem.isEmpty());
}

void TReportsTab::PreviewClick() {
    const QString record = RecordFile->text().trimmed();
    // Opening a record that is not there would create an empty one.
    if (record.isEmpty() || !QFileInfo::exists(record)) {
        ShowProblem(record.isEmpty() ? "Choose the observing record."
                                     : QString("The observing record %1 does not exist.").arg(record));
        return;
    }
    TReportRequest request;
    request.Network = static_cast<TNetwork>(Network->currentData().toInt());
    request.Year = Month->date().year();
    request.Month = Month->date().month();
    if (!Observer->text().trimmed().isEmpty()) request.Observer = Observer->text().trimmed().toStdString();
    request.Marks = marks_;
    try {
        TObservingRecord opened(FileName(record));
        // Day 99 takes in a date the record holds that is no day of the month.
        const TMonthReport report = MakeMonthReport(opened.List(TRecordDay{request.Year, request.Month, 1},
                                                                TRecordDay{request.Year, request.Month, 99}),
                                                    request);
        ShowChoices(report);
        if (!report.Refusals.empty()) {
            QStringList reasons = {"The month cannot be sent:"};
            for (const std::string& reason : report.Refusals) reasons << QString::fromStdString(reason);
            ShowProblem(reasons.join('\n'));
            return;
        }
        ShowProblem({});
        text_ = NetworkReportText(report, request.Network);
        recordShown_ = record;
        Text->setPlainText(QString::fromStdString(text_));
        Save->setEnabled(true);
    } catch (const std::exception& error) {
        ShowProblem(QString::fromStdString(error.what()));
    }
}

void TReportsTab::ShowChoices(const TMonthReport& report) {
    const QSignalBlocker quiet(Choices);
    Choices->clear();
    // The report names which observations it took unless it stopped before choosing.
    if (report.Reported.size() == report.Observations.size()) {
        std::map<int, int> ofDay;
        for (const TRecordObservation& o : report.Observations) ++ofDay[o.Day];
        for (std::size_t i = 0; i < report.Observations.size(); ++i) {
            const TRecordObservation& o = report.Observations[i];
            if (ofDay[o.Day] < 2) continue;
            auto* item = new QListWidgetItem(
                QString("%1-%2-%3 %4:%5 UT, seeing %6")
                    .arg(o.Year, 4, 10, QChar('0'))
                    .arg(o.Month, 2, 10, QChar('0'))
                    .arg(o.Day, 2, 10, QChar('0'))
                    .arg(o.Hour, 2, 10, QChar('0'))
                    .arg(o.Minute, 2, 10, QChar('0'))
                    .arg(QString::fromStdString(o.Seeing.value_or("none") + " " + o.SeeingScale.value_or(""))
                             .trimmed()),
                Choices);
            item->setData(Qt::UserRole, QList<QVariant>{o.Day, o.Hour, o.Minute});
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            item->setCheckState(report.Reported[i] ? Qt::Checked : Qt::Unchecked);
        }
    }
    Choices->setVisible(Choices->count() > 0);
}

void TReportsTab::ChoiceChanged(int row) {
    const QList<QVariant> chosen = Choices->item(row)->data(Qt::UserRole).toList();
    const TReportMark mark{chosen[0].toInt(), chosen[1].toInt(), chosen[2].toInt()};
    // One observation a day: checking one takes the day's mark over, unchecking
    // it leaves the day to the best seeing.
    std::erase_if(marks_, [&](const TReportMark& m) { return m.Day == mark.Day; });
    if (Choices->item(row)->checkState() == Qt::Checked) marks_.push_back(mark);
    PreviewClick();
}

bool TReportsTab::SaveClick() {
    if (!Save->isEnabled()) return false;
    const TNetwork network = static_cast<TNetwork>(Network->currentData().toInt());
    const QString ending = QString::fromStdString(std::string(ReportFileEnding(network)));
    const QString path = ChooseSaveFile(
        "Save the " + Network->currentText() + " report",
        QString(network == TNetwork::Aavso ? "Text files (*%1)" : "CSV files (*%1)").arg(ending));
    if (path.isEmpty()) return false;
    QString error;
    const QFileInfo target(path), source(recordShown_);
    if (target.exists() && target.canonicalFilePath() == source.canonicalFilePath()) {
        error = QString("%1 is the observing record: the report is not written over it.").arg(path);
    } else if (!HasReportFileEnding(FileName(path), network)) {
        error =
            QString("The file of the %1 report must end in %2: %3").arg(Network->currentText(), ending, path);
    } else {
        std::string reason;
        if (ReplaceFileWithText(FileName(path), text_, reason)) return true;
        error = QString::fromStdString(reason);
    }
    QMessageBox::warning(this, "Save Report", error);
    return false;
}

}  // namespace tavro
