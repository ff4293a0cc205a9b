// SPDX-License-Identifier: GPL-3.0-or-later
// Drives the real main window offscreen: the first run, the date and time
// editors' carried wraps, the settings kept from one run to the next, the
// precision commands, the exception display and the Help menu.
#include <functional>
#include <memory>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimeEdit>
#include <QTimer>
#include <QtTest>

#include "observation/solar_readouts.hpp"
#include "ui/help_window.hpp"
#include "ui/tavro_about.hpp"
#include "ui/tavro_form.hpp"
#include "ui/tavro_intro.hpp"

#include "modal_watcher.hpp"

using namespace tavro;
using tavro::test_support::TModalWatcher;

namespace {

QStringList SettingsLines() {
    QFile file("tavrosettings_v32.dat");
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromLatin1(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

QDateTime ShownInstant(const TTavroForm& form) {
    return QDateTime(form.DatePicker->date(), form.TimePicker->time());
}

QDateTime ObservationInstant(const TTavroForm& form) {
    const TInstant i = form.Observation.Instant();
    return QDateTime(QDate(i.Year, i.Month, i.Day), QTime(i.Hour, i.Minute, i.Second));
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        Folder = std::make_unique<QTemporaryDir>();
        QVERIFY(Folder->isValid());
        QVERIFY(QDir::setCurrent(Folder->path()));
    }

    void firstRunShowsWelcomeThenStartValues() {
        TModalWatcher watcher;
        TTavroForm form;
        QCOMPARE(watcher.Seen, QList<QString>{"tavro::TIntroForm"});
        QVERIFY(!watcher.MainWindowShownFirst);

        QCOMPARE(form.windowTitle(), QString("Tavro"));
        QCOMPARE(form.centralWidget()->size(), QSize(706, 414));
        QCOMPARE(form.DatePicker->date(), QDate::currentDate());
        QCOMPARE(form.TimePicker->time(), QTime(12, 0, 0));
        QCOMPARE(ObservationInstant(form), ShownInstant(form));
        QCOMPARE(form.Observation.TableYear, QDate::currentDate().year());
        QCOMPARE(form.ObserverLatBox->text(), QString("51.5"));
        QCOMPARE(form.ObserverLongBox->text(), QString("0.5"));
        QVERIFY(form.N150mm->isChecked());
        QCOMPARE(form.DiamBox->text(), QLocale::system().toString(150.0, 'f', 1));
        QCOMPARE(form.DiskDiamLabel->text(), QString("mm"));
        QCOMPARE(form.Observation.DiskDiameter, 150.0);
        QVERIFY(form.N1sqmm->isChecked() && !form.N125sqin->isChecked());
        QCOMPARE(form.SizeLabel->text(), QString::fromUtf8("1 mm\u00b2"));
        QVERIFY(form.DiskOrientation1->isChecked());
        QVERIFY(!form.DiskOrientation2->isChecked() && !form.DiskOrientation3->isChecked());
        QVERIFY(form.DateLong->isChecked() && !form.DateShort->isChecked());
        QCOMPARE(form.DatePicker->geometry(), QRect(29, 24, 140, 24));
        QVERIFY(form.CentralMeridian1->isChecked() && form.Equator1->isChecked());
        QVERIFY(!form.LatLines1->isChecked() && !form.LongLines1->isChecked());
        QVERIFY(!form.AddtoLogfile1->isEnabled());
        QVERIFY(form.PrecisionRA3->isChecked() && form.PrecisionDec3->isChecked());
        QVERIFY(form.PrecisionAltAzi2->isChecked() && form.PrecisionBLP2->isChecked());
        QVERIFY(form.LogFileMessageBox1->isChecked());
        QCOMPARE(form.PrecisionAltAzi1->text(), QString::fromUtf8("  \u00b0"));
        QCOMPARE(form.PrecisionLL2->text(), QString::fromUtf8("0.1\u00b0"));
        QCOMPARE(form.PrecisionRA1->text(), QString("  min"));
        // The observer boxes' handlers filled the solar position readouts.
        const TSolarPositionTexts texts = SolarPositionTexts(form.Observation);
        QCOMPARE(form.RALabel->text(), QString::fromStdString(texts.RA->Text));
        QCOMPARE(form.AziLabel->text(), QString::fromStdString(texts.Azi.Text));
        QVERIFY(form.PALabel->isHidden());
    }

    void steppingAFieldPastItsEndCarries_data() {
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<bool>("onDate");
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("steps");
        QTest::addColumn<QDateTime>("expected");
        const auto at = [](int y, int mo, int d, int h, int mi, int s) {
            return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
        };
        const int day = QDateTimeEdit::DaySection, month = QDateTimeEdit::MonthSection;
        const int hour = QDateTimeEdit::HourSection, second = QDateTimeEdit::SecondSection;
        QTest::newRow("day up from 31 January")
            << at(2005, 1, 31, 12, 0, 0) << true << day << 1 << at(2005, 2, 1, 12, 0, 0);
        QTest::newRow("day down from 1 March 2004")
            << at(2004, 3, 1, 12, 0, 0) << true << day << -1 << at(2004, 2, 29, 12, 0, 0);
        QTest::newRow("day down from 1 March 2005")
            << at(2005, 3, 1, 12, 0, 0) << true << day << -1 << at(2005, 2, 28, 12, 0, 0);
        QTest::newRow("day up to 29 February 2004 is no wrap")
            << at(2004, 2, 28, 12, 0, 0) << true << day << 1 << at(2004, 2, 29, 12, 0, 0);
        QTest::newRow("month up from December 2004")
            << at(2004, 12, 15, 8, 0, 0) << true << month << 1 << at(2005, 1, 15, 8, 0, 0);
        QTest::newRow("month down from January 2005")
            << at(2005, 1, 15, 8, 0, 0) << true << month << -1 << at(2004, 12, 15, 8, 0, 0);
        QTest::newRow("day up from 31 December 2014")
            << at(2014, 12, 31, 12, 0, 0) << true << day << 1 << at(2015, 1, 1, 12, 0, 0);
        QTest::newRow("second up at 10:59:59")
            << at(2005, 6, 14, 10, 59, 59) << false << second << 1 << at(2005, 6, 14, 11, 0, 0);
        QTest::newRow("second up at 23:59:59 on 31 December 2014")
            << at(2014, 12, 31, 23, 59, 59) << false << second << 1 << at(2015, 1, 1, 0, 0, 0);
        QTest::newRow("hour down at 00:00:00 on 1 March 2005")
            << at(2005, 3, 1, 0, 0, 0) << false << hour << -1 << at(2005, 2, 28, 23, 0, 0);
    }

    void steppingAFieldPastItsEndCarries() {
        QFETCH(QDateTime, start);
        QFETCH(bool, onDate);
        QFETCH(int, section);
        QFETCH(int, steps);
        QFETCH(QDateTime, expected);
        TModalWatcher watcher;
        TTavroForm form;
        const QDate s = start.date();
        const QTime t = start.time();
        form.ShowInstant({s.year(), s.month(), s.day(), t.hour(), t.minute(), t.second()});

        QDateTimeEdit* editor = onDate ? static_cast<QDateTimeEdit*>(form.DatePicker)
                                       : static_cast<QDateTimeEdit*>(form.TimePicker);
        editor->setCurrentSection(static_cast<QDateTimeEdit::Section>(section));
        editor->stepBy(steps);

        QCOMPARE(ObservationInstant(form), expected);
        QCOMPARE(ShownInstant(form), expected);
        QCOMPARE(form.Observation.TableYear, expected.date().year());
    }

    void closingWritesSettingsThatTheNextStartReads() {
        {
            TModalWatcher watcher([](QWidget* modal) {
                if (auto* intro = qobject_cast<TIntroForm*>(modal))
                    intro->IntroCheckBox->setChecked(true);
            });
            TTavroForm form;
            form.PrecisionRA1->trigger();
            form.DateShort->trigger();
            form.DiskOrientation3->trigger();
            form.N6in->trigger();
            form.ObserverLatBox->setText("45.25");
            form.IncreaseTimeWindow1->trigger();
            form.LatLines1->trigger();
            form.CarrRed->trigger();
            form.LogFileMessageBox1->trigger();
            form.show();
            form.Exit->trigger();
            QVERIFY(!form.isVisible());
        }
        const QStringList lines = SettingsLines();
        QCOMPARE(lines.size(), 25);
        QCOMPARE(lines[0], QString("true"));
        QCOMPARE(lines[3], QString("inch"));
        QCOMPARE(lines[4], QString("6"));
        QCOMPARE(lines[5], QString("short"));
        QCOMPARE(lines[6], QString("54 75 174 84 264 19"));
        QCOMPARE(lines[9], QString("45.25 0.5"));
        QCOMPARE(lines[12], QString("true"));
        QCOMPARE(lines[14], QString("false red false"));
        QCOMPARE(lines[16], QString("3"));
        QCOMPARE(lines[17], QString("1"));
        QCOMPARE(lines[24], QString("1"));

        TModalWatcher watcher;
        TTavroForm form;
        QVERIFY(watcher.Seen.isEmpty());  // the Welcome window was ticked away
        QVERIFY(form.PrecisionRA1->isChecked() && !form.PrecisionRA3->isChecked());
        QVERIFY(form.DateShort->isChecked() && !form.DateLong->isChecked());
        QCOMPARE(form.DatePicker->geometry(), QRect(54, 24, 75, 24));
        QCOMPARE(form.TimePicker->geometry(), QRect(174, 24, 84, 24));
        QVERIFY(form.DiskOrientation3->isChecked() && !form.DiskOrientation1->isChecked());
        QVERIFY(!form.PALabel->isHidden());
        QVERIFY(form.N6in->isChecked());
        QCOMPARE(form.DiskDiamLabel->text(), QString("in"));
        QCOMPARE(form.Observation.DiskDiameter, 6 * 25.4);
        QCOMPARE(form.ObserverLatBox->text(), QString("45.25"));
        QVERIFY(form.LatLines1->isChecked() && form.Equator1->isChecked());
        QVERIFY(form.CarrRed->isChecked() && !form.CarrBlack->isChecked());
        QVERIFY(!form.LogFileMessageBox1->isChecked());
        QVERIFY(!form.AddtoLogfile1->isEnabled());
    }

    void precisionCommandsRewriteTheReadouts() {
        TModalWatcher watcher;
        TTavroForm form;
        const QString before = form.RALabel->text();

        form.PrecisionRA1->trigger();
        const TSolarPositionTexts position = SolarPositionTexts(form.Observation);
        QCOMPARE(form.RALabel->text(), QString::fromStdString(position.RA->Text));
        QVERIFY(form.RALabel->text() != before);
        QCOMPARE(form.RALabel->x(), *position.RA->Left);
        QVERIFY(form.PrecisionRA1->isChecked() && !form.PrecisionRA3->isChecked());

        form.PrecisionBLP1->trigger();
        form.PrecisionDia1->trigger();
        const TSolarParameterTexts parameters = SolarParameterTexts(form.Observation);
        QCOMPARE(form.B0Label->text(), QString::fromStdString(parameters.B0.Text));
        QCOMPARE(form.B0Label->x(), *parameters.B0.Left);
        QCOMPARE(form.DiamLabel->text(), QString::fromStdString(parameters.Diameter));
        QVERIFY(form.PrecisionBLP1->isChecked() && !form.PrecisionBLP2->isChecked());

        // Alt-azimuth orientation brings the parallactic-angle column and its menu caption.
        form.DiskOrientation3->trigger();
        QVERIFY(!form.PALabel->isHidden() && !form.PACaption->isHidden());
        QCOMPARE(form.AltAzi1->title(), QString("Alt, Azi && Par Angle"));
    }

    void anExceptionInAHandlerIsShownAndTheProgramGoesOn() {
        const QString foreign = QLocale::system().decimalPoint() == "." ? "1,5" : "1.5";
        QString message;
        TModalWatcher watcher([&message](QWidget* modal) {
            if (auto* box = qobject_cast<QMessageBox*>(modal))
                message = box->text();
        });
        TTavroForm form;
        form.ObserverLatBox->setText(foreign);
        QVERIFY(message.contains(foreign));
        QCOMPARE(form.Observation.ObserverLat, 51.5);
        form.ObserverLatBox->setText("40");
        QCOMPARE(form.Observation.ObserverLat, 40.0);
    }

    void editBoxesKeepTheirRanges() {
        TModalWatcher watcher;
        TTavroForm form;
        form.ObserverLatBox->setText("90.5");
        QCOMPARE(form.Observation.ObserverLat, 51.5);
        form.ObserverLongBox->setText("200");
        QCOMPARE(form.Observation.ObserverLong, -160.0);
        form.SizeBox->setText("-1");
        QCOMPARE(form.Observation.SpotSquares, 0.0);

        // A diameter in inches too large to hold in millimetres is ignored, so the
        // disk, the log and the settings never see an infinite size.
        form.Otherin->trigger();
        form.DiamBox->setText("2");
        QCOMPARE(form.Observation.DiskDiameter, 2 * 25.4);
        form.DiamBox->setText("1" + QString(307, '0'));
        QCOMPARE(form.Observation.DiskDiameter, 2 * 25.4);
    }

    void helpMenuOpensAboutAndTheManual() {
        QStringList aboutTexts;
        bool aboutLabelsFit = true;
        TModalWatcher watcher([&](QWidget* window) {
            auto* about = qobject_cast<TAboutForm*>(window);
            if (!about)
                return;
            const QList<QLabel*> labels = about->AboutPanel1->findChildren<QLabel*>();
            for (QLabel* label : labels) {
                aboutTexts << label->text();
                aboutLabelsFit &= about->AboutPanel1->contentsRect().contains(label->geometry());
                for (QLabel* other : labels)
                    aboutLabelsFit &= other == label || !other->geometry().intersects(label->geometry());
            }
        });
        TTavroForm form;
        form.About->trigger();
        QCOMPARE(watcher.Seen.last(), QString("tavro::TAboutForm"));
        // The version and the licence are shown, every line whole and apart from the others.
        QVERIFY(aboutTexts.contains("Version 3.2"));
        QVERIFY(aboutTexts.contains("Licence: GPL-3.0-or-later"));
        QVERIFY(aboutLabelsFit);
        form.Welcome1->trigger();
        QCOMPARE(watcher.Seen.last(), QString("tavro::TIntroForm"));

        form.Contents1->trigger();
        QVERIFY(form.HelpWindow && form.HelpWindow->isVisible());
        QVERIFY(form.HelpWindow->Browser->toPlainText().contains("tavro-cli datafile"));
    }

private:
    std::unique_ptr<QTemporaryDir> Folder;
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
