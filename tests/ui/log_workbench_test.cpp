// SPDX-License-Identifier: GPL-3.0-or-later
// Drives the log workbench offscreen: opened from the main window's File menu
// on logs written by the program (both decimal separators, one damaged line),
// its table filtered and sorted, a spot's lines selected for the rotation fit,
// and every picture exported in each format with its data.
#include "ui/log_workbench.hpp"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "form_controls.hpp"
#include "fresh_working_folder.hpp"
#include "modal_watcher.hpp"
#include "tests/log_fixture.hpp"
#include "ui/log_table_model.hpp"
#include "ui/plots/log_plot_view.hpp"
#include "ui/tavro_form.hpp"

using namespace tavro;
using namespace tavro::test_support;

namespace {

void WriteFile(const QString& path, const std::string& text) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.data(), static_cast<qint64>(text.size()));
}

QByteArray Head(const QString& path, int bytes) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(bytes) : QByteArray();
}

TLogWorkbench* OpenWorkbench() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* workbench = qobject_cast<TLogWorkbench*>(widget)) return workbench;
    return nullptr;
}

}  // namespace

class LogWorkbenchTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QVERIFY(Folder.Enter()); }

    void opensFiltersSortsFitsAndExports() {
        long long pointLines = 0, commaLines = 0;
        const QString pointLog = Folder.FilePath("point.txt"), commaLog = Folder.FilePath("comma.txt");
        WriteFile(pointLog,
                  test_support::SyntheticLogText({.Spots = 30, .Seed = 3}, &pointLines) + "2005 damaged\r\n");
        WriteFile(commaLog, test_support::SyntheticLogText(
                                {.Spots = 20, .Seed = 4, .Separator = ',', .Header = false}, &commaLines));

        TModalWatcher watcher;
        TTavroForm form;
        form.ChooseWorkbenchLogs = [&] { return QStringList{pointLog, commaLog}; };
        Action(form, "OpenLogWorkbench1")->trigger();
        TLogWorkbench* bench = OpenWorkbench();
        QVERIFY(bench);
        bench->resize(1100, 800);
        bench->show();
        QVERIFY(QTest::qWaitForWindowExposed(bench));

        // Every line read, the damaged one listed with its number.
        QCOMPARE(bench->Model->rowCount(), int(pointLines + commaLines));
        QVERIFY2(bench->SkippedLines->toPlainText().contains(
                     QString("point.txt: line %1: expected 28 fields, found 2").arg(pointLines + 2)),
                 qPrintable(bench->SkippedLines->toPlainText()));
        QCOMPARE(int(bench->Butterfly->Entries().size()), bench->Model->rowCount());

        // A latitude band in both hemispheres: the table and the pictures keep the same lines.
        bench->LowLatitude->setValue(10);
        bench->HighLatitude->setValue(20);
        bench->BothHemispheres->setChecked(true);
        bench->LatitudeFilter->setChecked(true);
        int inBand = 0;
        for (const TLogEntry& e : bench->Model->Contents().Entries)
            inBand += std::fabs(e.SpotLat) >= 10 && std::fabs(e.SpotLat) <= 20;
        QVERIFY(inBand > 0);
        QCOMPARE(bench->Proxy->rowCount(), inBand);
        QCOMPARE(int(bench->Area->Entries().size()), inBand);
        bench->LatitudeFilter->setChecked(false);

        // One rotation.
        const int rotation = bench->Model->Entry(0).SpotCR;
        bench->FirstRotation->setValue(rotation);
        bench->LastRotation->setValue(rotation);
        bench->RotationFilter->setChecked(true);
        for (int row = 0; row < bench->Proxy->rowCount(); ++row)
            QCOMPARE(bench->Proxy->index(row, 3).data(Qt::UserRole).toInt(), rotation);
        QVERIFY(bench->Carrington->Entries().size() < bench->Model->Contents().Entries.size());
        bench->RotationFilter->setChecked(false);

        // Sorted by latitude (column 1), numerically.
        bench->Table->sortByColumn(1, Qt::AscendingOrder);
        for (int row = 1; row < bench->Proxy->rowCount(); ++row)
            QVERIFY(bench->Proxy->index(row - 1, 1).data(Qt::UserRole).toDouble() <=
                    bench->Proxy->index(row, 1).data(Qt::UserRole).toDouble());

        // The first three lines of the point log: every spot of it lives three days or more.
        bench->Table->clearSelection();
        int spotLines = 0;
        for (int row = 0; row < bench->Proxy->rowCount(); ++row) {
            const TLogEntry& e =
                bench->Model->Entry(bench->Proxy->mapToSource(bench->Proxy->index(row, 0)).row());
            if (e.Source != 0 || e.LineNumber > 4) continue;
            bench->Table->selectionModel()->select(bench->Proxy->index(row, 0),
                                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
            ++spotLines;
        }
        QCOMPARE(spotLines, 3);
        QVERIFY(bench->Tracks->Track().has_value());
        QCOMPARE(int(bench->Tracks->Track()->Entries.size()), spotLines);
        QVERIFY(bench->Tracks->Track()->Fit.has_value());
        QVERIFY2(bench->Tracks->FitText().contains("synodic"), qPrintable(bench->Tracks->FitText()));

        // The pictures follow the window's size.
        bench->Tabs->setCurrentWidget(bench->Butterfly);
        const int narrow = bench->Butterfly->width();
        bench->resize(1400, 800);
        QTRY_VERIFY(bench->Butterfly->width() > narrow + 200);

        // Every picture in every format, and its data.
        const struct {
            const char* suffix;
            QByteArray start;
        } formats[] = {{"pdf", "%PDF"}, {"svg", "<?xml"}, {"png", "\x89PNG"}};
        for (TLogPlotView* plot : {bench->Butterfly, bench->Carrington, bench->Tracks, bench->Area}) {
            bench->Tabs->setCurrentWidget(plot);
            QVERIFY(bench->ExportPictureItem->isEnabled());
            const QString base = Folder.FilePath(LogPlotName(plot->Kind()));
            for (const auto& format : formats) {
                bench->ChooseSaveFile = [&](const QString&, const QString&) {
                    return base + "." + format.suffix;
                };
                QVERIFY(bench->ExportPictureClick());
                QVERIFY2(Head(base + "." + format.suffix, 5).startsWith(format.start), format.suffix);
            }
            bench->ChooseSaveFile = [&](const QString&, const QString&) { return base + ".csv"; };
            QVERIFY(bench->ExportDataClick());
            const QByteArray csv = Head(base + ".csv", 1 << 20);
            QCOMPARE(csv.count('\n'), qsizetype(plot->Entries().size() + 1));
        }
        bench->Tabs->setCurrentWidget(bench->Table);
        QVERIFY(!bench->ExportPictureItem->isEnabled());

        // A name of another kind, or a folder, is refused with a message and nothing written.
        bench->Tabs->setCurrentWidget(bench->Area);
        for (const QString& bad : {Folder.FilePath("area.txt"), Folder.FilePath("folder.png")}) {
            QDir().mkpath(Folder.FilePath("folder.png"));
            bench->ChooseSaveFile = [&](const QString&, const QString&) { return bad; };
            QVERIFY(!bench->ExportPictureClick());
        }
        QVERIFY(!QFile::exists(Folder.FilePath("area.txt")));
        QVERIFY(watcher.MessageTexts.size() >= 2);
        QVERIFY(watcher.MessageTexts.last().contains("not a regular file"));
        bench->close();
        QTRY_VERIFY(OpenWorkbench() == nullptr);
    }

private:
    TFreshWorkingFolder Folder;
};

QTEST_MAIN(LogWorkbenchTest)
#include "log_workbench_test.moc"
