// SPDX-License-Identifier: GPL-3.0-or-later
// Drives the workbench's comparison tab offscreen: a small observing record
// and SILSO files compared (k, k by year, the months, the picture's series and
// its export), files that cannot be compared each giving a plain message, and
// a record of two observers asking which one.
#include "ui/log_workbench/log_workbench_comparison.hpp"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

#include "file_contents.hpp"
#include "fresh_working_folder.hpp"
#include "modal_watcher.hpp"
#include "record/observing_record.hpp"
#include "render/plots/compare_plot_view.hpp"
#include "tests/reports/report_month_fixture.hpp"
#include "ui/log_workbench/log_workbench.hpp"

using namespace tavro;
using namespace tavro::test_support;

namespace {

void WriteFile(const QString& path, const QByteArray& text) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// The month of the reports' tests (HUZR, March 2024): R = 43 on the 1st,
// 12 and 39 on the 5th (mean 25.5), 0 on the 17th.
void WriteRecord(const QString& path) {
    TObservingRecord record(QFile::encodeName(path).toStdString());
    for (const TRecordObservation& o : ReportMonth()) record.Add(o);
}

// SILSO's numbers on the 1st, 2nd and 5th, none on the 17th.
const QByteArray kSilso =
    "2024;03;01;2024.168;  80; 7.0;  30;0\n"
    "2024;03;02;2024.171;  60; 7.0;  30;0\n"
    "2024;03;05;2024.179;  51; 7.0;  30;0\n"
    "2024;03;17;2024.212;  -1;-1.0;   0;0\n";

// The cell of `table` under the header `title` in `row`.
QString Cell(const QTableWidget* table, int row, const QString& title) {
    for (int column = 0; column < table->columnCount(); ++column)
        if (table->horizontalHeaderItem(column)->text() == title)
            return table->item(row, column) ? table->item(row, column)->text() : QString();
    return "no column " + title;
}

// Presses Compare and waits for the comparison to be shown.
bool Compare(TComparisonTab* tab) {
    QSignalSpy shown(tab, &TComparisonTab::ComparisonShown);
    tab->Compare->click();
    return shown.wait(10000);
}

}  // namespace

class LogWorkbenchComparisonTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        QVERIFY(Folder.Enter());
        QLocale::setDefault(QLocale::c());
    }

    // Worked by hand from the days above: the 1st (43 against 80) and the 5th
    // (25.5 against 51) pair, k = 131 / 68.5 = 1.9124, two days giving no
    // uncertainty; March: observer (43 + 25.5) / 2 = 34.25, international
    // (80 + 51) / 2 = 65.5, all of its days (80 + 60 + 51) / 3 = 63.67;
    // observer south (14 + 13) / 2 = 13.5; the hemispheric file's north
    // (50 + 20) / 2 = 35 and south (30 + 31) / 2 = 30.5.
    void comparesTheRecordWithTheInternationalNumber() {
        WriteRecord(Folder.FilePath("record.sqlite"));
        WriteFile(Folder.FilePath("SN_d_tot_V2.0.csv"), kSilso);
        WriteFile(Folder.FilePath("SN_d_hem_V2.0.csv"),
                  "2024;03;01;2024.168;  80;  50;  30;  8.0;  6.0;  5.0;  30;  30;  30;1\n"
                  "2024;03;05;2024.179;  51;  20;  31;  8.0;  6.0;  5.0;  30;  30;  30;1\n");
        TLogWorkbench bench;
        bench.Tabs->setCurrentWidget(bench.Comparison);
        bench.show();
        TComparisonTab* tab = bench.Comparison;
        tab->RecordFile->setText(Folder.FilePath("record.sqlite"));
        tab->SilsoFile->setText(Folder.FilePath("SN_d_tot_V2.0.csv"));
        tab->HemisphericFile->setText(Folder.FilePath("SN_d_hem_V2.0.csv"));
        QVERIFY(Compare(tab));

        QVERIFY2(tab->Message->isHidden(), qPrintable(tab->Message->text()));
        QVERIFY2(tab->KText->text().startsWith("k = 1.912 over 2 days both observed (of the observer's 3)"),
                 qPrintable(tab->KText->text()));
        QCOMPARE(tab->Years->rowCount(), 1);
        QCOMPARE(Cell(tab->Years, 0, "Year"), QString("2024"));
        QCOMPARE(Cell(tab->Years, 0, "k"), QString("1.912"));
        QCOMPARE(Cell(tab->Years, 0, "Days"), QString("2"));
        QCOMPARE(tab->Months->rowCount(), 1);
        const struct {
            const char* Column;
            double Value;
        } months[] = {{"Observer", 34.25},  {"International", 65.5},   {"International, all days", 63.67},
                      {"Observer S", 13.5}, {"International N", 35.0}, {"International S", 30.5}};
        QCOMPARE(Cell(tab->Months, 0, "Month"), QString("2024-03"));
        QCOMPARE(Cell(tab->Months, 0, "Days"), QString("2"));
        for (const auto& month : months) {
            const QString text = Cell(tab->Months, 0, month.Column);
            QVERIFY2(std::abs(text.toDouble() - month.Value) <= 0.05,
                     qPrintable(month.Column + (": " + text)));
        }
        // No month has thirteen around it: no smoothed mean.
        QCOMPARE(Cell(tab->Months, 0, "Observer, smoothed"), QString::fromUtf8("\u2013"));

        // The picture: both days of each, a monthly mean of each, the hemispheres.
        QMap<QString, int> points;
        for (int i = 0; i < tab->Plot->graphCount(); ++i)
            points[tab->Plot->graph(i)->name()] = tab->Plot->graph(i)->data()->size();
        QCOMPARE(points.value("Observer, daily R"), 2);
        QCOMPARE(points.value("International, same days"), 2);
        QCOMPARE(points.value("Observer, monthly mean"), 1);
        QCOMPARE(points.value("International, monthly mean (same days)"), 1);
        QCOMPARE(points.value("International, north"), 1);
        // ... and drawn on the screen: the international points and lines
        // (blue) inside the axes, where nothing is blue before.
        const QImage screen = tab->Plot->grab().toImage();
        const QRect axes = tab->Plot->axisRect()->rect();
        int blue = 0;
        for (int y = axes.top(); y <= axes.bottom(); ++y)
            for (int x = axes.left(); x <= axes.right(); ++x) {
                const QColor pixel = screen.pixelColor(x, y);
                if (pixel.blue() > pixel.red() + 60) ++blue;
            }
        QVERIFY2(blue > 20, qPrintable(QString::number(blue)));

        // Exported from the workbench's File menu as the other pictures are.
        QVERIFY(bench.ExportPictureItem->isEnabled());
        bench.ChooseSaveFile = [&](const QString&, const QString& filter) {
            return Folder.FilePath(filter.startsWith("CSV") ? "compare.csv" : "compare.png");
        };
        QVERIFY(bench.ExportPictureClick());
        QVERIFY(Contents(Folder.FilePath("compare.png")).startsWith("\x89PNG"));
        QVERIFY(bench.ExportDataClick());
        const QByteArray csv = Contents(Folder.FilePath("compare.csv"));
        QVERIFY2(csv.startsWith("series,date,value\nobserver_daily,2024-03-01,43\n"), csv.constData());
        QVERIFY2(csv.contains("\ninternational_north,2024-03,35\n"), csv.constData());
    }

    // Before anything is compared the picture is empty: the File menu's
    // exports are off, and asked for anyway they say why and write nothing.
    void nothingComparedExportsNothing() {
        TLogWorkbench bench;
        bench.Tabs->setCurrentWidget(bench.Comparison);
        QVERIFY(!bench.ExportPictureItem->isEnabled());
        QVERIFY(!bench.ExportDataItem->isEnabled());
        int asked = 0;
        bench.ChooseSaveFile = [&](const QString&, const QString& filter) {
            ++asked;
            return Folder.FilePath(filter.startsWith("CSV") ? "compare.csv" : "compare.png");
        };
        TModalWatcher watcher;
        QVERIFY(!bench.ExportPictureClick());
        QVERIFY(!bench.ExportDataClick());
        QCOMPARE(asked, 0);
        QCOMPARE(watcher.MessageTexts.size(), 2);
        for (const QString& text : watcher.MessageTexts)
            QVERIFY2(text.contains("Nothing has been compared yet"), qPrintable(text));
        QVERIFY(!QFile::exists(Folder.FilePath("compare.png")));
        QVERIFY(!QFile::exists(Folder.FilePath("compare.csv")));
    }

    // Each input that cannot be compared gives its reason above the results,
    // and what was shown before stays.
    void filesThatCannotBeComparedSayWhy() {
        WriteRecord(Folder.FilePath("record.sqlite"));
        WriteFile(Folder.FilePath("SN_d_tot_V2.0.csv"), kSilso);
        QDir().mkpath(Folder.FilePath("folder.csv"));
        WriteFile(Folder.FilePath("indices.json"), "this is no JSON");
        TComparisonTab tab;
        tab.RecordFile->setText(Folder.FilePath("record.sqlite"));
        tab.SilsoFile->setText(Folder.FilePath("SN_d_tot_V2.0.csv"));
        QVERIFY(Compare(&tab));
        const QString shown = tab.KText->text();
        QVERIFY(shown.startsWith("k = 1.912"));

        const struct {
            const char* Record;
            const char* Silso;
            const char* Noaa;
            const char* Says;
        } cases[] = {
            {"record.sqlite", "folder.csv", "", "folder.csv"},
            {"record.sqlite", "missing.csv", "", "missing.csv"},
            {"record.sqlite", "", "", "Choose SILSO's daily total file"},
            {"record.sqlite", "SN_d_tot_V2.0.csv", "indices.json", "line 1"},
            {"SN_d_tot_V2.0.csv", "SN_d_tot_V2.0.csv", "", "SN_d_tot_V2.0.csv"},
            {"none.sqlite", "SN_d_tot_V2.0.csv", "", "does not exist"},
        };
        for (const auto& c : cases) {
            tab.RecordFile->setText(Folder.FilePath(c.Record));
            tab.SilsoFile->setText(*c.Silso ? Folder.FilePath(c.Silso) : QString());
            tab.NoaaFile->setText(*c.Noaa ? Folder.FilePath(c.Noaa) : QString());
            QVERIFY(Compare(&tab));
            QVERIFY2(!tab.Message->isHidden(), c.Says);
            QVERIFY2(tab.Message->text().contains(c.Says),
                     qPrintable(c.Says + (" in " + tab.Message->text())));
            QCOMPARE(tab.KText->text(), shown);
        }
        // Comparing never creates a record.
        QVERIFY(!QFile::exists(Folder.FilePath("none.sqlite")));
        QCOMPARE(Contents(Folder.FilePath("SN_d_tot_V2.0.csv")), kSilso);

        // Lines SILSO's layout does not hold are listed with their numbers;
        // the rest is compared.
        WriteFile(Folder.FilePath("stray.csv"), kSilso + "2024;02;30;2024.160;  70; 7.0;  30;0\nnot a day\n");
        tab.RecordFile->setText(Folder.FilePath("record.sqlite"));
        tab.SilsoFile->setText(Folder.FilePath("stray.csv"));
        tab.NoaaFile->clear();
        QVERIFY(Compare(&tab));
        QVERIFY(tab.Message->text().contains("2 lines of the international files were not taken"));
        const QStringList stray = tab.StrayLines->toPlainText().split('\n');
        QCOMPARE(stray.size(), 2);
        QVERIFY2(stray[0].startsWith("stray.csv line 5: "), qPrintable(stray[0]));
        QVERIFY2(stray[1].startsWith("stray.csv line 6: "), qPrintable(stray[1]));
        QVERIFY(tab.KText->text().startsWith("k = 1.912"));
    }

    // Cancel leaves what was shown; Compare pressed while the cancelled
    // reading still runs compares once it has ended.
    void cancelKeepsWhatIsShown() {
        WriteRecord(Folder.FilePath("record.sqlite"));
        WriteFile(Folder.FilePath("SN_d_tot_V2.0.csv"), kSilso);
        WriteFile(Folder.FilePath("other.csv"), "2024;03;01;2024.168;  43; 7.0;  30;0\n");
        TComparisonTab tab;
        tab.RecordFile->setText(Folder.FilePath("record.sqlite"));
        tab.SilsoFile->setText(Folder.FilePath("SN_d_tot_V2.0.csv"));
        QVERIFY(Compare(&tab));
        const QString shown = tab.KText->text();

        QSignalSpy shownAgain(&tab, &TComparisonTab::ComparisonShown);
        tab.SilsoFile->setText(Folder.FilePath("other.csv"));
        tab.Compare->click();
        QVERIFY(tab.IsReading());
        tab.CancelReading->click();
        QTRY_VERIFY(!tab.IsReading());
        QCOMPARE(shownAgain.count(), 0);
        QCOMPARE(tab.KText->text(), shown);

        // The 1st alone, 43 against 43: k = 1.
        tab.Compare->click();
        tab.CancelReading->click();
        tab.Compare->click();
        QVERIFY(shownAgain.wait(10000));
        QVERIFY2(tab.KText->text().startsWith("k = 1.000 over 1 day both observed"),
                 qPrintable(tab.KText->text()));
    }

    // A record of two observers is compared only once one is chosen; the
    // choice lists them.
    void aRecordOfTwoObserversAsksWhichOne() {
        WriteRecord(Folder.FilePath("record.sqlite"));
        {
            TObservingRecord record(QFile::encodeName(Folder.FilePath("record.sqlite")).toStdString());
            TRecordObservation other = SketchedObservation(2, 10, 0, nullptr, nullptr, {{'S', 3}});
            other.Observer = "OTHR";
            record.Add(other);
        }
        WriteFile(Folder.FilePath("SN_d_tot_V2.0.csv"), kSilso);
        TComparisonTab tab;
        tab.RecordFile->setText(Folder.FilePath("record.sqlite"));
        tab.SilsoFile->setText(Folder.FilePath("SN_d_tot_V2.0.csv"));
        QVERIFY(Compare(&tab));
        QVERIFY2(tab.Message->text().contains("observations by HUZR, OTHR: choose the observer"),
                 qPrintable(tab.Message->text()));
        QCOMPARE(tab.Months->rowCount(), 0);
        QCOMPARE(tab.Observer->count(), 3);

        // OTHR's one day, the 2nd: R = 13 against 60.
        QSignalSpy shown(&tab, &TComparisonTab::ComparisonShown);
        tab.Observer->setCurrentIndex(tab.Observer->findData("OTHR"));
        emit tab.Observer->activated(tab.Observer->currentIndex());
        QVERIFY(shown.wait(10000));
        QVERIFY(tab.Message->isHidden());
        QCOMPARE(tab.Observer->currentData().toString(), QString("OTHR"));
        QCOMPARE(Cell(tab.Months, 0, "Observer"), QString("13.0"));
        QCOMPARE(Cell(tab.Months, 0, "International"), QString("60.0"));

        // The span of days leaves HUZR's 17th out: two days remain.
        tab.Observer->setCurrentIndex(tab.Observer->findData("HUZR"));
        tab.DateSpan->setChecked(true);
        tab.FirstDate->setDate(QDate(2024, 3, 1));
        tab.LastDate->setDate(QDate(2024, 3, 10));
        QVERIFY(Compare(&tab));
        QVERIFY2(tab.KText->text().contains("(of the observer's 2)"), qPrintable(tab.KText->text()));
    }

private:
    TFreshWorkingFolder Folder;
};

QTEST_MAIN(LogWorkbenchComparisonTest)
#include "log_workbench_comparison_test.moc"
