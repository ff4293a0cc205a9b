// SPDX-License-Identifier: GPL-3.0-or-later
// Drives the image window's Find Spots panel offscreen on a photo drawn with
// known spots (the generator of tests/image): the spots found at their true
// latitude and longitude, one rejected, the accepted ones logged once each at
// their places, the thresholds changed with the observer's choices kept, a
// search cancelled, and a search refused with a message without a limb or on
// a scan of a card.
//
// With TAVRO_IMAGE_SHOTS naming a folder, the window with the outlines is
// also saved there as PNG.
#include <QAction>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <memory>

#include "form_controls.hpp"
#include "modal_watcher.hpp"
#include "observation/spot_reduction.hpp"
#include "tests/image/synthetic/synthetic_image.hpp"
#include "tests/render/image_file/writing/image_writing.hpp"
#include "tests/ui/sun_scene.hpp"
#include "ui/image_window/find_spots_panel.hpp"
#include "ui/image_window/image_view.hpp"
#include "ui/image_window/image_window.hpp"
#include "ui/main_window/tavro_form.hpp"

using namespace tavro;
using namespace tavro::test_support;

namespace {

constexpr TInstant kPhotoTaken{2024, 5, 1, 10, 30, 0};
// The log line's latitude and longitude fields, counted from 0.
constexpr int kLineLat = 22, kLineLong = 23;

double LongitudeApart(double a, double b) { return std::fabs(std::remainder(a - b, 360.0)); }

// A spot drawn on the photo: its centre, and the umbrae inside its penumbra
// (their centres' longitudes from its own).
struct TDrawnSpot {
    double latitude, longitude;
    std::vector<double> umbrae;
};

// Three spots, each over 10 degrees of longitude from the others: by the
// day's-count rule (10 degrees of longitude, 5 of latitude) three groups,
// with s = 1 + 1 + 2 umbrae, so g = 3, s = 4 and R = 10g + s = 34.
std::vector<TDrawnSpot> DrawnSpots(const TObservation& obs) {
    return {{15.0, obs.SunL0 + 20.0, {0.0}},
            {-22.0, obs.SunL0 - 35.0, {0.0}},
            {8.0, obs.SunL0 - 5.0, {-1.5, 1.5}}};
}

// A photo laid out as the main window's ephemeris has the Sun at kPhotoTaken,
// north up: each spot a penumbra of 3 degrees' radius at 75% of the
// photosphere with umbrae of 1 degree darkening it to 30%.
synthetic::TScene PhotoWithSpots(const TObservation& obs) {
    synthetic::TScene scene = test_support::SunSceneOf(obs, 1200, 1000, 601.3, 497.8, 420.0);
    scene.noise = 0.01;
    for (const TDrawnSpot& spot : DrawnSpots(obs)) {
        scene.spots.push_back({spot.latitude, spot.longitude, 3.0, 0.75});
        for (const double offset : spot.umbrae)
            scene.spots.push_back({spot.latitude, spot.longitude + offset, 1.0, 0.4});
    }
    return scene;
}

// The drawn spot within 0.1 degree of a found position, or -1.
int TrueSpotAt(const TObservation& obs, double lat, double lon) {
    const std::vector<TDrawnSpot> spots = DrawnSpots(obs);
    for (std::size_t i = 0; i < spots.size(); ++i)
        if (std::fabs(spots[i].latitude - lat) <= 0.1 && LongitudeApart(spots[i].longitude, lon) <= 0.1)
            return static_cast<int>(i);
    return -1;
}

QList<QByteArray> LogLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll().trimmed().split('\n');
}

// The panel is scrolled into view first.
void SaveShot(TImageWindow* window, const QString& name) {
    const QString folder = qEnvironmentVariable("TAVRO_IMAGE_SHOTS");
    if (folder.isEmpty()) return;
    window->findChild<QScrollArea*>()->ensureWidgetVisible(window->FindSpotsPanel);
    QTest::qWait(100);
    window->grab().save(QDir(folder).filePath(name));
}

// Pixels of the picture in the found spots' penumbra colour.
int PenumbraPixels(TImageWindow* window) {
    const QImage shot = window->View->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            if (c.red() > 230 && std::abs(c.green() - 150) < 30 && c.blue() < 40) ++count;
        }
    return count;
}

// A main window at kPhotoTaken with the photo at `path` opened from its File
// menu and the limb fitted; `Window` is empty when that failed.
struct TOpenedPhoto {
    explicit TOpenedPhoto(const QString& path) {
        Form.EnterInstant(kPhotoTaken);
        Form.ChooseImageFile = [path] { return path; };
        Action(Form, "OpenImage1")->trigger();
        const QList<TImageWindow*> windows = Form.findChildren<TImageWindow*>();
        if (!windows.isEmpty() &&
            QTest::qWaitFor([window = windows.last()] { return window->Limb().has_value(); }, 30000))
            Window = windows.last();
    }
    TModalWatcher Watcher;
    TTavroForm Form;
    TImageWindow* Window = nullptr;
};

}  // namespace

class ImageFindSpotsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QTemporaryDir scratch;
        QVERIFY(QDir::setCurrent(scratch.path()));
        TModalWatcher watcher;
        TTavroForm form;
        form.EnterInstant(kPhotoTaken);
        Sky = form.Observation;
    }

    void init() {
        Folder = std::make_unique<QTemporaryDir>();
        QVERIFY(Folder->isValid());
        QVERIFY(QDir::setCurrent(Folder->path()));
    }

    void foundSpotsAreCheckedAndTheAcceptedLoggedOnce() {
        const synthetic::TScene scene = PhotoWithSpots(Sky);
        TOpenedPhoto opened(Write(scene, "photo.png"));
        TImageWindow* window = opened.Window;
        QVERIFY(window);
        TFindSpotsPanel* panel = window->FindSpotsPanel;
        window->View->ShowWhole();
        QCOMPARE(PenumbraPixels(window), 0);

        panel->FindButton->click();
        QVERIFY(panel->Searching());
        QVERIFY(panel->SearchBar->isVisibleTo(window));
        QTRY_VERIFY_WITH_TIMEOUT(!panel->Searching(), 30000);
        QCOMPARE(panel->Spots().size(), std::size_t(3));
        QCOMPARE(panel->SpotTable->rowCount(), 3);
        std::vector<int> truth;
        for (const TFoundSpot& spot : panel->Spots()) {
            truth.push_back(TrueSpotAt(Sky, spot.position.spotLat, spot.position.spotLong));
            QVERIFY2(truth.back() >= 0,
                     qPrintable(
                         QString("found at %1, %2").arg(spot.position.spotLat).arg(spot.position.spotLong)));
            QCOMPARE(spot.umbrae, static_cast<int>(DrawnSpots(Sky)[truth.back()].umbrae.size()));
        }
        QVERIFY2(panel->CountText->text().contains("g = 3, s = 4, R = 34"),
                 qPrintable(panel->CountText->text()));
        QVERIFY(PenumbraPixels(window) > 100);
        SaveShot(window, "spots_found.png");
        // Choosing a spot in the list brings it into view.
        window->View->SetScale(4.0, QPointF(0.0, 0.0));
        const TPixelPoint first = panel->Spots()[0].centroid;
        panel->SpotTable->setCurrentCell(0, 2);
        QVERIFY(window->View->rect().contains(window->View->ToScreen(QPointF(first.x, first.y)).toPoint()));
        SaveShot(window, "spot_chosen.png");

        // The spot with two umbrae is rejected: two groups of one spot remain.
        const int rejected = static_cast<int>(std::find(truth.begin(), truth.end(), 2) - truth.begin());
        QVERIFY(rejected < 3);
        panel->SpotTable->item(rejected, 0)->setCheckState(Qt::Unchecked);
        QVERIFY(!panel->AcceptedSpots()[rejected]);
        QVERIFY2(panel->CountText->text().contains("g = 2, s = 2, R = 22"),
                 qPrintable(panel->CountText->text()));
        panel->SpotTable->setCurrentCell(rejected, 2);
        SaveShot(window, "spot_rejected.png");
        std::vector<int> accepted;
        for (int row = 0; row < 3; ++row)
            if (row != rejected) accepted.push_back(truth[row]);

        // Without a log nothing is written nor marked logged: a log is offered.
        panel->LogButton->click();
        QVERIFY(!opened.Watcher.MessageTexts.isEmpty());
        QVERIFY(opened.Watcher.MessageTexts.last().contains("logfile is not open"));
        for (int row = 0; row < 3; ++row) QVERIFY(!panel->IsLogged(row));

        const QString log = NewLog(opened.Form);
        const int before = LogLines(log).size();
        panel->LogButton->click();
        QList<QByteArray> lines = LogLines(log);
        QCOMPARE(lines.size(), before + 2);
        std::vector<int> logged;
        for (const QByteArray& line : lines.mid(before)) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            QCOMPARE(fields.mid(0, 6), QList<QByteArray>({"2024", "5", "1", "10", "30", "0"}));
            logged.push_back(TrueSpotAt(Sky, fields[kLineLat].toDouble(), fields[kLineLong].toDouble()));
        }
        QCOMPARE(logged, accepted);
        for (int row = 0; row < 3; ++row) QCOMPARE(panel->IsLogged(row), row != rejected);

        // Pressed again, nothing is logged twice.
        panel->LogButton->click();
        QCOMPARE(LogLines(log).size(), before + 2);
        QCOMPARE(window->StatusText->text(), QString("Every accepted spot is logged already."));

        // The orientation chosen again (as the window does when it comes to
        // the front, taking the main window's card) changes nothing the spots
        // depend on: the list stands, with no new search.
        window->OrientationChosen();
        QVERIFY(panel->UpToDate() && !panel->Searching());

        // A threshold changed searches again after a pause; the spots found
        // again keep their choices, so still nothing more is logged.
        panel->UmbraBox->setValue(0.5);
        QVERIFY(!panel->UpToDate());
        QVERIFY(!panel->LogButton->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(panel->UpToDate(), 30000);
        QCOMPARE(panel->Spots().size(), std::size_t(3));
        for (int row = 0; row < 3; ++row) QCOMPARE(panel->AcceptedSpots()[row], row != rejected);
        panel->LogButton->click();
        QCOMPARE(LogLines(log).size(), before + 2);

        // Accepting the rejected one logs it alone.
        panel->SpotTable->item(rejected, 0)->setCheckState(Qt::Checked);
        panel->LogButton->click();
        lines = LogLines(log);
        QCOMPARE(lines.size(), before + 3);
        const QList<QByteArray> fields = lines.last().simplified().split(' ');
        QCOMPARE(TrueSpotAt(Sky, fields[kLineLat].toDouble(), fields[kLineLong].toDouble()), 2);

        // An hour later on the picture's clock the spots are measured again:
        // the same places on the disk lie 0.55 degree further back in
        // Carrington longitude (360 degrees in the synodic 27.2753 days).
        std::vector<double> longitudes;
        for (const TFoundSpot& spot : panel->Spots()) longitudes.push_back(spot.position.spotLong);
        window->InstantEdit->setDateTime(QDateTime(QDate(2024, 5, 1), QTime(11, 30, 0), Qt::UTC));
        QVERIFY(!panel->UpToDate());
        QTRY_VERIFY_WITH_TIMEOUT(panel->UpToDate(), 30000);
        QCOMPARE(panel->Spots().size(), longitudes.size());
        for (std::size_t i = 0; i < longitudes.size(); ++i) {
            const double moved = std::remainder(panel->Spots()[i].position.spotLong - longitudes[i], 360.0);
            QVERIFY2(std::fabs(moved + 0.55) < 0.02, qPrintable(QString("moved %1").arg(moved)));
        }
    }

    // Cancel drops the search: no spots come, and the window goes on working.
    void cancelledSearchLeavesTheWindowUsable() {
        const synthetic::TScene scene = PhotoWithSpots(Sky);
        TOpenedPhoto opened(Write(scene, "photo.png"));
        TImageWindow* window = opened.Window;
        QVERIFY(window);
        TFindSpotsPanel* panel = window->FindSpotsPanel;

        panel->FindButton->click();
        QVERIFY(panel->CancelButton->isVisibleTo(window));
        panel->CancelButton->click();
        QVERIFY(!panel->Searching());
        QVERIFY(panel->FindButton->isEnabled());
        QVERIFY(!panel->CancelButton->isVisibleTo(window));
        QTest::qWait(1500);
        QVERIFY(panel->Spots().empty());
        QVERIFY(panel->NoteText->text().contains("cancelled"));
        // With the search cancelled a threshold changed starts none.
        panel->PenumbraBox->setValue(0.85);
        QVERIFY(!panel->Searching());

        window->MeasureTool->trigger();
        TPixelPoint centre;
        QVERIFY(
            synthetic::PixelOfSurfacePoint(scene, scene.spots[0].latitude, scene.spots[0].longitude, centre));
        window->PictureClicked(centre);
        QVERIFY(window->Spot() && window->Spot()->onDisk);

        panel->FindButton->click();
        QTRY_VERIFY_WITH_TIMEOUT(!panel->Searching(), 30000);
        QCOMPARE(panel->Spots().size(), std::size_t(3));

        // An umbra threshold above the penumbra's is refused with the reason;
        // the list stays, no longer to be logged.
        panel->UmbraBox->setValue(0.9);
        QTRY_VERIFY_WITH_TIMEOUT(!panel->Searching(), 30000);
        QVERIFY2(panel->NoteText->text().contains("umbra threshold"), qPrintable(panel->NoteText->text()));
        QCOMPARE(panel->Spots().size(), std::size_t(3));
        QVERIFY(!panel->UpToDate());
        QVERIFY(!panel->LogButton->isEnabled());
    }

    // Without a limb, or on a scan of a card, Find Spots says why and searches nothing.
    void searchNeedsALimbOnAPhoto_data() {
        QTest::addColumn<bool>("card");
        QTest::addColumn<QString>("message");
        QTest::newRow("no disk") << false << "Fit the limb first.";
        QTest::newRow("card") << true
                              << "Spots are found on a photo of the bright disk, not on a scan of a card.";
    }

    void searchNeedsALimbOnAPhoto() {
        QFETCH(bool, card);
        QFETCH(QString, message);
        QString path;
        if (card) {
            synthetic::TScene scene = PhotoWithSpots(Sky);
            scene.card = true;
            path = Write(scene, "card.png");
        } else {
            QImage noisy(600, 400, QImage::Format_Grayscale8);
            QRandomGenerator random(11);
            for (int y = 0; y < noisy.height(); ++y)
                for (int x = 0; x < noisy.width(); ++x)
                    noisy.setPixel(x, y, qRgb(static_cast<int>(random.bounded(256)), 0, 0));
            path = Folder->filePath("noise.png");
            QVERIFY(noisy.save(path));
        }
        TModalWatcher watcher;
        TTavroForm form;
        form.EnterInstant(kPhotoTaken);
        form.ChooseImageFile = [path] { return path; };
        Action(form, "OpenImage1")->trigger();
        const QList<TImageWindow*> windows = form.findChildren<TImageWindow*>();
        QVERIFY(!windows.isEmpty());
        TImageWindow* window = windows.last();
        QTRY_VERIFY_WITH_TIMEOUT(window->File() && window->AutoFitButton->isEnabled(), 30000);
        QCOMPARE(window->Limb().has_value(), card);

        TFindSpotsPanel* panel = window->FindSpotsPanel;
        panel->FindButton->click();
        QVERIFY(!panel->Searching());
        QCOMPARE(panel->NoteText->text(), message);
        QCOMPARE(window->StatusText->text(), message);
        QVERIFY(panel->Spots().empty());
        QVERIFY(!panel->LogButton->isEnabled());
    }

private:
    QString Write(const synthetic::TScene& scene, const QString& name) {
        const QString path = Folder->filePath(name);
        WriteQtImage(GreyImage16(synthetic::Draw(scene)), path.toStdString(), "png");
        return path;
    }

    QString NewLog(TTavroForm& form) {
        const QString log = Folder->filePath("log.txt");
        form.ChooseLogFile = [log](const TLogFileRequest&) { return std::optional<QString>(log); };
        form.NewLogfile1Click();
        return log;
    }

    std::unique_ptr<QTemporaryDir> Folder;
    TObservation Sky;
};

QTEST_MAIN(ImageFindSpotsTest)
#include "image_find_spots_test.moc"
