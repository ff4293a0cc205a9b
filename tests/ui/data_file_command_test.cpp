// SPDX-License-Identifier: GPL-3.0-or-later
// Drives File > Write Data File for This Year in the real main window
// offscreen: the file is written beside the settings, the year table and the
// readouts change to it, and a file already there is replaced only when the
// user says so.
#include <QAction>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QtTest>
#include <memory>

#include "ephemeris/precise_sun.hpp"
#include "file_contents.hpp"
#include "form_controls.hpp"
#include "fresh_working_folder.hpp"
#include "modal_watcher.hpp"
#include "ui/main_window/tavro_form.hpp"
#include "window_model/solar_readouts.hpp"

using namespace tavro;
using namespace tavro::test_support;

namespace {

// Answers every question box with `button`; other windows get the watcher's default.
TModalWatcher AnsweringQuestions(QMessageBox::StandardButton button, int& questions) {
    return TModalWatcher([button, &questions](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box || !box->button(QMessageBox::No)) return;
        ++questions;
        box->button(button)->click();
    });
}

}  // namespace

class DataFileCommandTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QVERIFY(Folder.Enter()); }

    // A year outside the built-in tables: before the command the readouts are
    // the program's own computation, afterwards the precise ephemeris's daily
    // record (at 0h UT the readouts are the day's record itself).
    void writesTheFileAndShowsItsValues() {
        int questions = 0;
        TModalWatcher watcher = AnsweringQuestions(QMessageBox::Yes, questions);
        TTavroForm form;
        Picker(form, "TimePicker")->setTime(QTime(0, 0, 0));
        Picker(form, "DatePicker")->setDate(QDate(2035, 3, 10));
        QCOMPARE(form.Observation.TableSource, TTableSource::Computed);
        QVERIFY(GroupBox(form, "GroupBox2")->toolTip().contains("computed"));
        QCOMPARE(Label(form, "SourceLabel")->text(), QString("Source: own computation"));

        const TPreciseSun precise = PreciseSun(2035, 3, 10, 0, 0, 0);
        // The program's own computation is off by some hundredths of a degree here.
        QVERIFY(std::abs(form.Observation.SunL0 - precise.L0) > 0.001);

        Action(form, "WriteDataFile1")->trigger();
        QCOMPARE(questions, 0);
        QVERIFY(QFile::exists("tavrodata2035.txt"));
        QCOMPARE(form.Observation.TableSource, TTableSource::DataFile);
        QVERIFY(GroupBox(form, "GroupBox2")->toolTip().contains("data file"));
        QVERIFY(GroupBox(form, "GroupBox2")->toolTip().contains("tavrodata2035.txt"));
        QCOMPARE(Label(form, "SourceLabel")->text(), QString("Source: data file tavrodata2035.txt"));
        // The records keep four decimals of B0, L0 and P.
        QVERIFY(std::abs(form.Observation.SunB0 - precise.B0) <= 0.00005);
        QVERIFY(std::abs(form.Observation.SunL0 - precise.L0) <= 0.00005);
        QVERIFY(std::abs(form.Observation.SunP - precise.P) <= 0.00005);
        QVERIFY(std::abs(form.Observation.SunRA - precise.RA) <= 0.0000005);
        QCOMPARE(form.Observation.SunCR, precise.CR);
        const TSolarParameterTexts shown = SolarParameterTexts(form.Observation);
        QCOMPARE(Label(form, "L0Label")->text(), QString::fromStdString(shown.L0.Text));
        QCOMPARE(Label(form, "B0Label")->text(), QString::fromStdString(shown.B0.Text));

        // A built-in year says so.
        Picker(form, "DatePicker")->setDate(QDate(2004, 3, 10));
        QVERIFY(GroupBox(form, "GroupBox2")->toolTip().contains("built-in"));
        QCOMPARE(Label(form, "SourceLabel")->text(), QString("Source: built-in table"));
    }

    // The bar offers the command the first time a year is shown whose values
    // come from the program's own computation, once a year in a run; it asks
    // nothing and stops nothing: the dates change on as it stands there.
    void offersTheDataFileOnceForAYearWithoutOne() {
        TModalWatcher watcher;
        TTavroForm form;
        auto* offer = form.findChild<QWidget*>("DataFileOffer");
        auto* offerText = form.findChild<QLabel*>("DataFileOfferText");
        QVERIFY(offer && offerText);
        auto offered = [&](int year) {
            return offer->isVisibleTo(&form) && offerText->text().contains(QString::number(year));
        };
        const int clientHeight = form.centralWidget()->height();

        Picker(form, "DatePicker")->setDate(QDate(2036, 6, 1));
        QVERIFY(offered(2036));
        QCOMPARE(form.centralWidget()->height(), clientHeight);
        QVERIFY(form.height() > clientHeight + offer->height() - 1);
        // Shown, the bar holds its whole text and both buttons.
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(offerText->width() >= offerText->sizeHint().width());
        for (const char* name : {"DataFileOfferWrite", "DataFileOfferDismiss"}) {
            const QWidget* button = Control<QPushButton>(form, name);
            const QRect inWindow(button->mapTo(&form, QPoint(0, 0)), button->size());
            QVERIFY2(form.rect().contains(inWindow), name);
        }
        Picker(form, "DatePicker")->setDate(QDate(2036, 6, 2));
        QVERIFY(offered(2036));
        Control<QPushButton>(form, "DataFileOfferDismiss")->click();
        QVERIFY(!offer->isVisibleTo(&form));
        Picker(form, "DatePicker")->setDate(QDate(2036, 6, 3));
        QVERIFY(!offer->isVisibleTo(&form));

        // A built-in year and a year with a data file need none.
        Picker(form, "DatePicker")->setDate(QDate(2004, 3, 10));
        QVERIFY(!offer->isVisibleTo(&form));

        Picker(form, "DatePicker")->setDate(QDate(2037, 1, 5));
        QVERIFY(offered(2037));
        // Another year moves the bar on to it; back to one offered before, none.
        Picker(form, "DatePicker")->setDate(QDate(2038, 1, 5));
        QVERIFY(offered(2038));
        Picker(form, "DatePicker")->setDate(QDate(2037, 1, 6));
        QVERIFY(!offer->isVisibleTo(&form));

        Picker(form, "DatePicker")->setDate(QDate(2039, 2, 1));
        QVERIFY(offered(2039));
        Control<QPushButton>(form, "DataFileOfferWrite")->click();
        QVERIFY(QFile::exists("tavrodata2039.txt"));
        QCOMPARE(form.Observation.TableSource, TTableSource::DataFile);
        QCOMPARE(Label(form, "SourceLabel")->text(), QString("Source: data file tavrodata2039.txt"));
        QVERIFY(!offer->isVisibleTo(&form));
        QCOMPARE(form.height(), clientHeight + form.menuBar()->sizeHint().height());
        QVERIFY(watcher.MessageTexts.isEmpty());
    }

    void replacesAFileThereOnlyWhenTheUserSaysSo() {
        QFile stale("tavrodata2030.txt");
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.write("not a data file\n");
        stale.close();

        int questions = 0;
        {
            TModalWatcher watcher = AnsweringQuestions(QMessageBox::No, questions);
            TTavroForm form;
            Picker(form, "DatePicker")->setDate(QDate(2030, 5, 1));
            Action(form, "WriteDataFile1")->trigger();
            QCOMPARE(questions, 1);
            QCOMPARE(Contents("tavrodata2030.txt"), QByteArray("not a data file\n"));
            QCOMPARE(form.Observation.TableSource, TTableSource::Computed);
        }
        {
            TModalWatcher watcher = AnsweringQuestions(QMessageBox::Yes, questions);
            TTavroForm form;
            Picker(form, "DatePicker")->setDate(QDate(2030, 5, 1));
            Action(form, "WriteDataFile1")->trigger();
            QCOMPARE(questions, 2);
            QVERIFY(Contents("tavrodata2030.txt").startsWith("Tavro solar ephemeris 2030"));
            QCOMPARE(form.Observation.TableSource, TTableSource::DataFile);
        }
    }

private:
    TFreshWorkingFolder Folder;
};

QTEST_MAIN(DataFileCommandTest)
#include "data_file_command_test.moc"
