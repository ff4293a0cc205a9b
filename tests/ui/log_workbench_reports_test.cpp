// SPDX-License-Identifier: GPL-3.0-or-later
// Drives the workbench's Reports tab offscreen: a month of the observing
// record previewed and saved as the hand-written expected report, a month the
// networks' checks refuse giving its reasons and no Save, and a Save that
// would overwrite the record refused.
#include "ui/log_workbench/log_workbench_reports.hpp"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include "file_contents.hpp"
#include "fresh_working_folder.hpp"
#include "modal_watcher.hpp"
#include "record/observing_record.hpp"
#include "tests/reports/report_month_fixture.hpp"
#include "ui/log_workbench/log_workbench.hpp"

using namespace tavro;
using namespace tavro::test_support;

class LogWorkbenchReportsTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QVERIFY(Folder.Enter()); }

    void previewsAndSavesTheMonthsReport() {
        const QString record = Folder.FilePath("record.sqlite");
        {
            TObservingRecord opened(QFile::encodeName(record).toStdString());
            for (const TRecordObservation& o : ReportMonth()) opened.Add(o);
        }
        TLogWorkbench bench;
        TReportsTab* tab = bench.Reports;
        bench.Tabs->setCurrentWidget(tab);
        tab->RecordFile->setText(record);
        tab->Month->setDate(QDate(2024, 3, 1));
        tab->Network->setCurrentIndex(tab->Network->findText("SPA"));
        tab->Preview->click();
        QVERIFY2(tab->Message->isHidden(), qPrintable(tab->Message->text()));
        // The hand-written expected SPA form of the month.
        const QByteArray expected =
            Contents(QString(QT_TESTCASE_SOURCEDIR) + "/../data/reports/march-2024.spa.csv");
        QVERIFY(!expected.isEmpty());
        QCOMPARE(tab->Text->toPlainText().toUtf8(), expected);
        QVERIFY(tab->Save->isEnabled());
        QString asked;
        tab->ChooseSaveFile = [&](const QString&, const QString& filter) {
            asked = filter;
            return Folder.FilePath("march.csv");
        };
        QVERIFY(tab->SaveClick());
        QCOMPARE(asked, QString("CSV files (*.csv)"));
        QCOMPARE(Contents(Folder.FilePath("march.csv")), expected);

        // Over the record itself: refused with a message, the record intact.
        const QByteArray before = Contents(record);
        tab->ChooseSaveFile = [&](const QString&, const QString&) { return record; };
        TModalWatcher watcher;
        QVERIFY(!tab->SaveClick());
        QCOMPARE(watcher.MessageTexts.size(), 1);
        QVERIFY2(watcher.MessageTexts[0].contains("is the observing record"),
                 qPrintable(watcher.MessageTexts[0]));
        QCOMPARE(Contents(record), before);

        // A choice changed after the preview: nothing to save until previewed again.
        tab->Network->setCurrentIndex(tab->Network->findText("AAVSO"));
        QVERIFY(!tab->Save->isEnabled());
    }

    // The report's file is named with the ending tavro-cli report requires
    // of it (its usage: .txt for the AAVSO, .csv for the others), the case
    // aside; any other name is refused with the reason and nothing written.
    void saveTakesTheNetworksEnding_data() {
        QTest::addColumn<QString>("network");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("saved");
        const struct {
            const char *Name, *Network, *File;
            bool Saved;
        } rows[] = {{"AAVSO as text", "AAVSO", "march.txt", true},
                    {"AAVSO, ending in capitals", "AAVSO", "MARCH.TXT", true},
                    {"AAVSO as CSV", "AAVSO", "march.csv", false},
                    {"BAA as text", "BAA", "march.txt", false},
                    {"SPA without ending", "SPA", "march", false},
                    {"plain CSV", "Plain CSV", "march.Csv", true}};
        for (const auto& row : rows)
            QTest::newRow(row.Name) << QString(row.Network) << QString(row.File) << row.Saved;
    }
    void saveTakesTheNetworksEnding() {
        QFETCH(QString, network);
        QFETCH(QString, file);
        QFETCH(bool, saved);
        TReportsTab tab;
        PreviewMarch(tab, network);
        QVERIFY(tab.Save->isEnabled());
        tab.ChooseSaveFile = [&](const QString&, const QString&) { return Folder.FilePath(file); };
        TModalWatcher watcher;
        QCOMPARE(tab.SaveClick(), saved);
        QCOMPARE(QFile::exists(Folder.FilePath(file)), saved);
        if (saved) return;
        QCOMPARE(watcher.MessageTexts.size(), 1);
        QVERIFY2(watcher.MessageTexts[0].contains("must end in"), qPrintable(watcher.MessageTexts[0]));
    }

    // The 5th holds two observations: 13:40 (seeing 1) is reported unless the
    // observer checks 08:05 (seeing 2, one group of two spots: g = 1, s = 2,
    // R = 12, worked by hand), as tavro-cli report's --use does.
    void theObserverChoosesTheDaysObservation() {
        TReportsTab tab;
        PreviewMarch(tab, "SPA");
        QCOMPARE(tab.Choices->count(), 2);
        QVERIFY(tab.Choices->item(0)->text().startsWith("2024-03-05 08:05 UT"));
        QCOMPARE(tab.Choices->item(0)->checkState(), Qt::Unchecked);
        QCOMPARE(tab.Choices->item(1)->checkState(), Qt::Checked);
        QVERIFY(tab.Text->toPlainText().contains("\n5,13:40,1,3,1,2,3,9,39\n"));

        tab.Choices->item(0)->setCheckState(Qt::Checked);
        QVERIFY2(tab.Message->isHidden(), qPrintable(tab.Message->text()));
        QVERIFY2(tab.Text->toPlainText().contains("\n5,08:05,2,,1,0,1,2,12\n"),
                 qPrintable(tab.Text->toPlainText()));
        QVERIFY(!tab.Text->toPlainText().contains("13:40"));
        QCOMPARE(tab.Choices->item(0)->checkState(), Qt::Checked);
        QCOMPARE(tab.Choices->item(1)->checkState(), Qt::Unchecked);
        tab.ChooseSaveFile = [&](const QString&, const QString&) { return Folder.FilePath("march.csv"); };
        QVERIFY(tab.SaveClick());
        QVERIFY(Contents(Folder.FilePath("march.csv")).contains("\n5,08:05,2,,1,0,1,2,12\n"));

        // Unchecked again: the best seeing once more.
        tab.Choices->item(0)->setCheckState(Qt::Unchecked);
        QVERIFY(tab.Text->toPlainText().contains("\n5,13:40,1,3,1,2,3,9,39\n"));
    }

    // An observation whose seeing is off the SPA's scale: the month is
    // refused with the reason, nothing previewed and nothing to save.
    void aRefusedMonthGivesItsReasons() {
        const QString record = Folder.FilePath("record.sqlite");
        {
            TObservingRecord opened(QFile::encodeName(record).toStdString());
            for (const TRecordObservation& o : ReportMonth()) opened.Add(o);
            opened.Add(SketchedObservation(9, 10, 0, "9", "SPA", {{'N', 2}}));
        }
        TReportsTab tab;
        tab.RecordFile->setText(record);
        tab.Month->setDate(QDate(2024, 3, 1));
        tab.Network->setCurrentIndex(tab.Network->findText("AAVSO"));
        tab.Preview->click();
        QVERIFY(!tab.Message->isHidden());
        QVERIFY2(tab.Message->text().contains("2024-03-09 10:00: the seeing '9' is not on the SPA scale"),
                 qPrintable(tab.Message->text()));
        QVERIFY(tab.Text->toPlainText().isEmpty());
        QVERIFY(!tab.Save->isEnabled());

        // A record that is not there is named, and not created.
        tab.RecordFile->setText(Folder.FilePath("none.sqlite"));
        tab.Preview->click();
        QVERIFY(tab.Message->text().contains("does not exist"));
        QVERIFY(!QFile::exists(Folder.FilePath("none.sqlite")));
    }

private:
    // The month of the reports' tests in a fresh record, previewed for `network`.
    void PreviewMarch(TReportsTab& tab, const QString& network) {
        const QString record = Folder.FilePath("record.sqlite");
        {
            TObservingRecord opened(QFile::encodeName(record).toStdString());
            for (const TRecordObservation& o : ReportMonth()) opened.Add(o);
        }
        tab.RecordFile->setText(record);
        tab.Month->setDate(QDate(2024, 3, 1));
        tab.Network->setCurrentIndex(tab.Network->findText(network));
        tab.Preview->click();
    }

    TFreshWorkingFolder Folder;
};

QTEST_MAIN(LogWorkbenchReportsTest)
#include "log_workbench_reports_test.moc"
