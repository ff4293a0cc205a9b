// SPDX-License-Identifier: GPL-3.0-or-later
// Drives the Observation panel through the real main window offscreen: spots
// logged at known places grouped and counted, drawn over the disk picture,
// edited and classed, saved to the observing record and found there again,
// and a record that cannot be used named in the panel, not a crash.
//
// The spots lie near the central meridian at the window's instant, so all are
// in view: two northern groups 12 degrees of longitude apart (each of two
// spots 2 degrees apart) and a lone southern spot. By the 10 and 5 degree rule,
// worked by hand: g 3 (ng 2, sg 1), s 5 (ns 4, ss 1), R = 10 * 3 + 5 = 35.
#include "ui/main_window/observation_panel.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QtTest>
#include <memory>

#include "count/group_classes.hpp"
#include "form_controls.hpp"
#include "fresh_working_folder.hpp"
#include "logbook/log_file.hpp"
#include "modal_watcher.hpp"
#include "record/observing_record.hpp"
#include "render/disk/disk_painter.hpp"
#include "render/disk/group_marks.hpp"
#include "ui/main_window/tavro_form.hpp"

using namespace tavro;
using namespace tavro::test_support;

namespace {

// Offsets from the central meridian's longitude, and latitudes, in degrees.
struct TOffsetSpot {
    double Latitude, FromCentre;
};
constexpr TOffsetSpot kWestGroup[] = {{15, -8}, {15, -6}};
constexpr TOffsetSpot kEastGroup[] = {{15, 6}, {15, 8}};
constexpr TOffsetSpot kSouthSpot = {-10, 20};

// Logs a spot at a latitude and Carrington longitude through the session, as
// the image window does.
void LogSpotAt(TTavroForm& form, double latitude, double longitude) {
    TObservation measurement = form.Observation;
    measurement.SpotLat = latitude;
    measurement.SpotLong = longitude;
    measurement.SpotArea = 30;
    measurement.SpotCR = measurement.SunCR;
    const TLogAddResult added = form.Session.AddToLog(measurement, '.');
    QCOMPARE(added.Status, TLogAddStatus::Added);
}

void LogSpot(TTavroForm& form, const TOffsetSpot& spot) {
    LogSpotAt(form, spot.Latitude, std::fmod(form.Observation.SunL0 + spot.FromCentre + 360.0, 360.0));
}

void ChooseNewLog(TTavroForm& form) {
    QFile log("spots.txt");
    QVERIFY(log.open(QIODevice::WriteOnly));
    log.write(QByteArray::fromStdString(LogHeaderLine()) + "\r\n");
    log.close();
    form.Session.ChooseLog("spots.txt");
}

TObservationPanel* StartObservation(TTavroForm& form) {
    Action(form, "StartObservation1")->trigger();
    return Control<TObservationPanel>(form, "ObservationPanel");
}

QString Count(const TObservationPanel& panel, const char* name) { return Label(panel, name)->text(); }

QTableWidget* Table(const TObservationPanel& panel, const char* name) {
    return Control<QTableWidget>(panel, name);
}

// How many pixels of the picture have the colour.
int PixelsOf(const QImage& picture, const QColor& colour) {
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            count += (picture.pixel(x, y) | 0xFF000000u) == colour.rgb();
    return count;
}

// A picker of the groups or spots table; the tables' columns: group label 0,
// Zurich 6, McIntosh 7; a spot's group 5.
template <class T>
T* CellPicker(const TObservationPanel& panel, const char* table, int row, int column) {
    auto* widget = qobject_cast<T*>(Table(panel, table)->cellWidget(row, column));
    if (!widget) qFatal("no picker in %s at %d, %d", table, row, column);
    return widget;
}

void ChooseZurich(const TObservationPanel& panel, int group, const QString& code) {
    auto* box = CellPicker<QComboBox>(panel, "GroupsTable", group, 6);
    box->setCurrentText(code);
    emit box->textActivated(code);
}

void EnterMcIntosh(const TObservationPanel& panel, int group, const QString& code) {
    auto* box = CellPicker<QLineEdit>(panel, "GroupsTable", group, 7);
    box->setText(code);
    emit box->editingFinished();
}

// A panel with the day's five spots, two logged before it opened and three
// after, as clicks in either window log them.
TObservationPanel* PanelWithFiveSpots(TTavroForm& form) {
    ChooseNewLog(form);
    for (const TOffsetSpot& spot : kWestGroup) LogSpot(form, spot);
    TObservationPanel* panel = StartObservation(form);
    for (const TOffsetSpot& spot : kEastGroup) LogSpot(form, spot);
    LogSpot(form, kSouthSpot);
    return panel;
}

}  // namespace

class ObservationPanelTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QVERIFY(Folder.Enter()); }

    void loggedSpotsAreGroupedCountedAndDrawn() {
        TModalWatcher watcher;
        TTavroForm form;
        TObservationPanel* panel = PanelWithFiveSpots(form);
        QCOMPARE(Table(*panel, "GroupsTable")->rowCount(), 3);
        QCOMPARE(Count(*panel, "CountG"), QString("3"));
        QCOMPARE(Count(*panel, "CountS"), QString("5"));
        QCOMPARE(Count(*panel, "CountR"), QString("35"));
        QCOMPARE(Count(*panel, "CountNG"), QString("2"));
        QCOMPARE(Count(*panel, "CountSG"), QString("1"));
        QCOMPARE(Count(*panel, "CountNS"), QString("4"));
        QCOMPARE(Count(*panel, "CountSS"), QString("1"));

        // Each group in its own colour over the picture; gone with the panel.
        const QImage picture = DiskPicture(form)->Picture();
        for (std::size_t group = 0; group < 3; ++group)
            QVERIFY2(PixelsOf(picture, GroupMarkColour(group)) > 20, qPrintable(QString::number(group)));
        panel->close();
        QImage plain;
        RedrawDisk(form.Observation, plain);
        QCOMPARE(DiskPicture(form)->Picture(), plain);
    }

    void groupsAreMergedSplitAndRenamed() {
        TModalWatcher watcher;
        TTavroForm form;
        TObservationPanel* panel = PanelWithFiveSpots(form);
        QTableWidget* groups = Table(*panel, "GroupsTable");

        groups->selectRow(0);
        groups->selectionModel()->select(groups->model()->index(1, 0),
                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
        Control<QPushButton>(*panel, "MergeButton")->click();
        QCOMPARE(groups->rowCount(), 2);
        QCOMPARE(Count(*panel, "CountR"), QString("25"));

        // The last spot of the merged group split off again into a new group.
        auto* spotGroup = CellPicker<QComboBox>(*panel, "SpotsTable", 3, 5);
        spotGroup->setCurrentIndex(spotGroup->count() - 1);
        emit spotGroup->activated(spotGroup->count() - 1);
        QCOMPARE(groups->rowCount(), 3);
        QCOMPARE(Count(*panel, "CountR"), QString("35"));

        groups->item(0, 0)->setText("AR 1");
        QCOMPARE(groups->item(0, 0)->text(), QString("AR 1"));
        groups->item(1, 0)->setText("AR 1");
        QVERIFY(Label(*panel, "StatusLabel")->text().contains("another group is labelled AR 1"));
        QVERIFY(groups->item(1, 0)->text() != "AR 1");
    }

    void classesAreCheckedWithTheReasonShown() {
        TModalWatcher watcher;
        TTavroForm form;
        TObservationPanel* panel = PanelWithFiveSpots(form);
        ChooseZurich(*panel, 0, "B");
        EnterMcIntosh(*panel, 0, "Bxo");
        QVERIFY(Label(*panel, "StatusLabel")->text().isEmpty());
        const QString help = Label(*panel, "ClassHelp")->text();
        QVERIFY2(help.contains("bipolar without penumbrae") && help.contains("open:"), qPrintable(help));

        // Bso: a class B group has no penumbra. Refused with the classes' own
        // reason, and the picker goes back to the class stored.
        EnterMcIntosh(*panel, 0, "Bso");
        QCOMPARE(Label(*panel, "StatusLabel")->text(),
                 "Class refused: " + QString::fromStdString(*McIntoshRefusal("Bso")));
        QCOMPARE(CellPicker<QLineEdit>(*panel, "GroupsTable", 0, 7)->text(), QString("Bxo"));

        // Beck's number once every group has its class: B and C groups of two
        // spots, an A spot; weights 4, 8 and 4 (Beck's table): 8 + 16 + 4.
        QCOMPARE(Count(*panel, "CountBeck"), QString::fromUtf8("\u2013"));
        ChooseZurich(*panel, 1, "C");
        // The lone spot: a unipolar group without penumbra suggests A.
        Table(*panel, "GroupsTable")->setCurrentCell(2, 0);
        Control<QPushButton>(*panel, "UseSuggestionButton")->click();
        QCOMPARE(CellPicker<QComboBox>(*panel, "GroupsTable", 2, 6)->currentText(), QString("A"));
        QCOMPARE(Count(*panel, "CountBeck"), QString("28"));
    }

    void closingWithAClassBeingTypedKeepsItAndEndsCleanly() {
        TModalWatcher watcher;
        auto form = std::make_unique<TTavroForm>();
        form->show();
        TObservationPanel* panel = PanelWithFiveSpots(*form);
        panel->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(panel));
        QLineEdit* picker = CellPicker<QLineEdit>(*panel, "GroupsTable", 2, 7);
        picker->setFocus();
        QTest::keyClicks(picker, "Axx");
        // The focus leaving the picker takes the code; the panel going with
        // the window moves the focus once more, after its groups are gone.
        CellPicker<QLineEdit>(*panel, "GroupsTable", 0, 7)->setFocus();
        Table(*panel, "GroupsTable")->setCurrentCell(2, 0);
        const QString help = Label(*panel, "ClassHelp")->text();
        QVERIFY2(help.contains("McIntosh A: unipolar without penumbra"), qPrintable(help));
        QLineEdit* second = CellPicker<QLineEdit>(*panel, "GroupsTable", 0, 7);
        second->setFocus();
        QTest::keyClicks(second, "Bxi");
        QVERIFY(second->hasFocus());
        form.reset();
    }

    void savedObservationIsFoundInTheRecord() {
        TModalWatcher watcher;
        TTavroForm form;
        TObservationPanel* panel = PanelWithFiveSpots(form);
        EditBox(*panel, "ObserverBox")->setText("XYZ");
        EditBox(*panel, "InstrumentBox")->setText("refractor");
        EditBox(*panel, "ApertureBox")->setText("80");
        EditBox(*panel, "SeeingBox")->setText("2");
        Control<QComboBox>(*panel, "SeeingScaleBox")->setCurrentText("SPA");
        ChooseZurich(*panel, 0, "B");
        EnterMcIntosh(*panel, 0, "Bxo");
        Control<QPushButton>(*panel, "SaveButton")->click();
        QVERIFY2(Label(*panel, "StatusLabel")->text().startsWith("Saved as observation 1"),
                 qPrintable(Label(*panel, "StatusLabel")->text()));

        TObservingRecord record(kDefaultRecordFileName);
        const std::vector<TRecordObservation> stored = record.List();
        QCOMPARE(stored.size(), std::size_t{1});
        QCOMPARE(stored[0].Observer, std::string("XYZ"));
        QCOMPARE(stored[0].SeeingScale, std::optional<std::string>("SPA"));
        QCOMPARE(stored[0].ApertureMm, std::optional<double>(80.0));
        QCOMPARE(CountOfObservation(stored[0]).R(), 35);
        QCOMPARE(stored[0].Groups[0].McIntosh, std::optional<std::string>("Bxo"));

        // A seeing off its scale is refused before the record is touched.
        EditBox(*panel, "SeeingBox")->setText("7");
        Control<QPushButton>(*panel, "SaveButton")->click();
        QVERIFY(Label(*panel, "StatusLabel")->text().contains("SPA"));
        QCOMPARE(TObservingRecord(kDefaultRecordFileName).List().size(), std::size_t{1});
    }

    // Pettis' SN = 10p + s worked by hand: the two-spot groups with 1 and 2
    // penumbrae and 1 and 0 spots outside them, the lone spot with none and
    // itself outside: p = 3, s = 2, SN = 32.
    void pettisFollowsEachGroupsPenumbraeAndIsSaved() {
        TModalWatcher watcher;
        TTavroForm form;
        TObservationPanel* panel = PanelWithFiveSpots(form);
        QTableWidget* groups = Table(*panel, "GroupsTable");
        const auto enter = [groups](int group, const QString& penumbrae, const QString& outside) {
            groups->item(group, 8)->setText(penumbrae);
            groups->item(group, 9)->setText(outside);
        };
        QCOMPARE(Count(*panel, "CountPettis"), QString::fromUtf8("\u2013"));
        QVERIFY2(Count(*panel, "PettisMissing").endsWith("of groups 1, 2, 3."),
                 qPrintable(Count(*panel, "PettisMissing")));
        enter(0, "1", "1");
        enter(1, "2", "0");
        QVERIFY2(Count(*panel, "PettisMissing").endsWith("of group 3."),
                 qPrintable(Count(*panel, "PettisMissing")));

        // Refused with the reason, the cell back to what is stored: a word, a
        // count below 0, two spots outside in a group of one.
        for (const QString& outside : QStringList{"x", "-1", "2"}) {
            enter(2, "0", outside);
            QVERIFY2(Label(*panel, "StatusLabel")->text().startsWith("Penumbrae refused: "),
                     qPrintable(outside));
            QCOMPARE(groups->item(2, 9)->text(), QString());
        }
        enter(2, "0", "1");
        QCOMPARE(Count(*panel, "CountPettis"), QString("32"));
        QCOMPARE(Count(*panel, "PettisMissing"), QString());

        Control<QPushButton>(*panel, "SaveButton")->click();
        const std::vector<TRecordObservation> stored = TObservingRecord(kDefaultRecordFileName).List();
        QCOMPARE(stored.size(), std::size_t{1});
        QCOMPARE(stored[0].Groups[1].Penumbrae, std::optional<int>(2));
        QCOMPARE(stored[0].Groups[2].SpotsOutsidePenumbrae, std::optional<int>(1));
        QCOMPARE(CountOfObservation(stored[0]).Pettis, std::optional<int>(32));
    }

    void mcintoshBeingTypedSurvivesASpotLogged() {
        TModalWatcher watcher;
        TTavroForm form;
        form.show();
        TObservationPanel* panel = PanelWithFiveSpots(form);
        panel->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(panel));
        QLineEdit* picker = CellPicker<QLineEdit>(*panel, "GroupsTable", 2, 7);
        picker->setFocus();
        QTest::keyClicks(picker, "Ax");
        // 20 degrees east of the lone spot: a group of its own.
        LogSpot(form, {-10, 40});
        QCOMPARE(Table(*panel, "GroupsTable")->rowCount(), 4);
        picker = CellPicker<QLineEdit>(*panel, "GroupsTable", 2, 7);
        QCOMPARE(picker->text(), QString("Ax"));
        QVERIFY(picker->hasFocus());
        QTest::keyClicks(picker, "x");
        emit picker->editingFinished();
        const QString help = Label(*panel, "ClassHelp")->text();
        QVERIFY2(help.contains("McIntosh A: unipolar without penumbra"), qPrintable(help));
    }

    void visualCountIsEnteredPerHemisphere() {
        TModalWatcher watcher;
        TTavroForm form;
        TObservationPanel* panel = StartObservation(form);
        Control<QComboBox>(*panel, "MethodBox")->setCurrentText("visual");
        Control<QSpinBox>(*panel, "NorthGroupsBox")->setValue(2);
        Control<QSpinBox>(*panel, "NorthSpotsBox")->setValue(7);
        Control<QSpinBox>(*panel, "SouthGroupsBox")->setValue(1);
        Control<QSpinBox>(*panel, "SouthSpotsBox")->setValue(3);
        QCOMPARE(Count(*panel, "CountR"), QString("40"));  // 10 * 3 + 10
        Control<QPushButton>(*panel, "SaveButton")->click();
        const std::vector<TRecordObservation> stored = TObservingRecord(kDefaultRecordFileName).List();
        QCOMPARE(stored.size(), std::size_t{1});
        QCOMPARE(stored[0].Method, std::string("visual"));
        QCOMPARE(CountOfObservation(stored[0]).NorthSpots, 7);
    }

    // NOAA's summary issued 2015-03-06, valid 2015-03-05 24:00 UT, numbers
    // 12293 at N05 and 12295 at S08, both at Carrington longitude (Lo) 342. At
    // the valid time a spot logged at 12293's place takes its number; one at
    // N20 on the central meridian (W53 less 53 degrees), far from both, takes
    // none, and 12295 is left without a group.
    void groupsTakeTheNumbersOfTheSummaryRead() {
        constexpr int kNoaaColumn = 10;
        TModalWatcher watcher;
        TTavroForm form;
        form.EnterInstant({2015, 3, 6, 0, 0, 0});
        ChooseNewLog(form);
        LogSpotAt(form, 5.0, 342.0);
        LogSpot(form, {20.0, 0.0});
        TObservationPanel* panel = StartObservation(form);
        QTableWidget* groups = Table(*panel, "GroupsTable");
        QCOMPARE(groups->rowCount(), 2);
        // No summary read: the column is empty and there is no line.
        for (int row = 0; row < 2; ++row) QCOMPARE(groups->item(row, kNoaaColumn)->text(), QString());
        QVERIFY(Label(*panel, "UnmatchedLine")->isHidden());

        form.ChooseRegionSummaryFile = [] {
            return QStringLiteral(TAVRO_TEST_DATA_DIR "/srs/20150306SRS.txt");
        };
        Action(form, "OpenRegionSummary1")->trigger();
        const int matched = groups->item(0, kNoaaColumn)->text().isEmpty() ? 1 : 0;
        QCOMPARE(groups->item(matched, kNoaaColumn)->text(), QString("12293"));
        QCOMPARE(groups->item(1 - matched, kNoaaColumn)->text(), QString());
        const QString lone = groups->item(1 - matched, 0)->text();
        QCOMPARE(Label(*panel, "UnmatchedLine")->text(),
                 "Regions without a group: 12295; groups without a region: " + lone);

        Control<QPushButton>(*panel, "SaveButton")->click();
        const std::vector<TRecordObservation> stored = TObservingRecord(kDefaultRecordFileName).List();
        QCOMPARE(stored.size(), std::size_t{1});
        QCOMPARE(stored[0].Groups.size(), std::size_t{2});
        for (const TRecordGroup& group : stored[0].Groups)
            QCOMPARE(group.Noaa,
                     QString::fromStdString(group.Label) == lone ? std::nullopt : std::optional(12293));
    }

    void unusableRecordIsNamedAndNothingIsLost_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("foreign file") << "foreign";
        QTest::newRow("damaged record") << "damaged";
        QTest::newRow("read-only folder") << "read-only";
        QTest::newRow("a file where its folder should be") << "under a file";
    }

    void unusableRecordIsNamedAndNothingIsLost() {
        QFETCH(QString, kind);
        TModalWatcher watcher;
        TTavroForm form;
        TObservationPanel* panel = PanelWithFiveSpots(form);
        QString path = "unusable.sqlite";
        if (kind == "foreign") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("observer,date\nXYZ,2024-05-10\n");
        } else if (kind == "damaged") {
            { TObservingRecord record(path.toStdString()); }
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            file.seek(100);
            file.write(QByteArray(3000, '\x5a'));
        } else if (kind == "under a file") {
            QFile file("notes.txt");
            QVERIFY(file.open(QIODevice::WriteOnly));
            path = "notes.txt/tavro-record.sqlite";
        } else {
            if (geteuid() == 0) QSKIP("the superuser writes into read-only folders");
            QVERIFY(QDir().mkdir("locked"));
            QVERIFY(chmod("locked", 0555) == 0);
            path = "locked/tavro-record.sqlite";
        }
        QFile before(path);
        const QByteArray bytes = before.open(QIODevice::ReadOnly) ? before.readAll() : QByteArray();
        before.close();

        EditBox(*panel, "RecordFileBox")->setText(path);
        Control<QPushButton>(*panel, "SaveButton")->click();
        const QString message = Label(*panel, "StatusLabel")->text();
        QVERIFY2(message.startsWith("Not saved: ") && message.contains(QFileInfo(path).fileName()),
                 qPrintable(message));
        QFile after(path);
        QCOMPARE(after.open(QIODevice::ReadOnly) ? after.readAll() : QByteArray(), bytes);
        chmod("locked", 0755);

        // Everything entered is still there: saved to another record.
        EditBox(*panel, "RecordFileBox")->setText("good.sqlite");
        Control<QPushButton>(*panel, "SaveButton")->click();
        QCOMPARE(CountOfObservation(TObservingRecord("good.sqlite").List().at(0)).R(), 35);
    }

private:
    TFreshWorkingFolder Folder;
};

QTEST_MAIN(ObservationPanelTest)
#include "observation_panel_test.moc"
