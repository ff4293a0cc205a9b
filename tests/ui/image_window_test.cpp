// SPDX-License-Identifier: GPL-3.0-or-later
// Drives the image window offscreen on pictures drawn with known truth (the
// generator of tests/image: a sphere turned by B0, L0 and P, written out with
// Qt's writers): opened from the main window's File menu, the limb fitted on a
// worker thread, the file's camera time taken only once its zone is chosen, a
// click on a drawn spot measured to its true latitude and longitude, the spot
// added to the log through the main window, a spot's area outlined and grown,
// a FITS picture oriented by its header, and files that are no picture refused
// with a message.
//
// With TAVRO_IMAGE_SHOTS naming a folder, the window is also saved there as PNG
// at the steps a user would look at.
#include "ui/image_window/image_window.hpp"

#include <fitsio.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QPolygonF>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest>
#include <cmath>
#include <memory>
#include <vector>

#include "form_controls.hpp"
#include "modal_watcher.hpp"
#include "observation/spot_reduction.hpp"
#include "tests/image/synthetic/synthetic_image.hpp"
#include "tests/render/image_file/writing/image_writing.hpp"
#include "tests/ui/sun_scene.hpp"
#include "ui/image_window/image_view.hpp"
#include "ui/main_window/tavro_form.hpp"

using namespace tavro;
using namespace tavro::test_support;
using tavro::test_support::TModalWatcher;

namespace {

// The instant the pictures are taken at, UT, and the camera's clock two hours ahead.
constexpr TInstant kTaken{2024, 5, 1, 10, 30, 0};
const char* const kCameraClock = "2024:05:01 12:30:00";

// The image window opened last.
TImageWindow* ImageWindow(TTavroForm& form) {
    const QList<TImageWindow*> windows = form.findChildren<TImageWindow*>();
    return windows.isEmpty() ? nullptr : windows.last();
}

// A scene laid out as the main window's ephemeris says the Sun stood at
// kTaken, seen with celestial north up and unmirrored, as a photograph is.
synthetic::TScene SceneAt(const TObservation& obs, bool card) {
    synthetic::TScene scene = test_support::SunSceneOf(obs, 1600, 1200, 830.4, 590.7, 500.0);
    scene.card = card;
    scene.noise = 0.02;
    scene.spots = {{15.0, obs.SunL0 + 20.0, 1.0, 0.3}, {-22.0, obs.SunL0 - 35.0, 3.0, 0.25}};
    return scene;
}

// Fields of a log line, counted from 0: the spot's x and y, its squares in
// mm^2, latitude, longitude and area.
constexpr int kXField = 19, kYField = 20, kSizeField = 21, kLatField = 22, kLongField = 23, kAreaField = 24;

double AngleDifference(double a, double b) { return std::remainder(a - b, 360.0); }

// Opens the picture from the main window's File menu and waits for the limb
// fit; nothing when no window opened or no limb was found.
TImageWindow* OpenAndFit(TTavroForm& form, const QString& path) {
    form.ChooseImageFile = [path] { return path; };
    Action(form, "OpenImage1")->trigger();
    TImageWindow* window = ImageWindow(form);
    if (!window || !QTest::qWaitFor([window] { return window->Limb().has_value(); }, 30000)) return nullptr;
    return window;
}

// A main window at kTaken with the picture at `path` opened from it and its
// limb fitted; `Window` is empty when that failed.
struct TOpenedPicture {
    explicit TOpenedPicture(const QString& path) {
        Form.EnterInstant(kTaken);
        Window = OpenAndFit(Form, path);
    }
    TModalWatcher Watcher;
    TTavroForm Form;
    TImageWindow* Window = nullptr;
};

void SaveShot(QWidget* window, const QString& name) {
    const QString folder = qEnvironmentVariable("TAVRO_IMAGE_SHOTS");
    if (folder.isEmpty()) return;
    // The status bar lays out its labels' new texts from the event loop.
    QTest::qWait(100);
    window->grab().save(QDir(folder).filePath(name));
}

// Clicks an image point with the real mouse, zoomed in so that the click's
// whole screen pixel is an eighth of an image pixel.
void ClickAt(TImageWindow* window, TPixelPoint point, bool doubleClick = false) {
    TImageView* view = window->View;
    if (view->Scale() != 8.0) view->SetScale(8.0, QPointF(view->width() / 2.0, view->height() / 2.0));
    const QPointF onScreen = view->ToScreen(QPointF(point.x, point.y));
    if (!view->rect().contains(onScreen.toPoint())) view->CentreOn(QPointF(point.x, point.y));
    const QPoint at = view->ToScreen(QPointF(point.x, point.y)).toPoint();
    if (doubleClick) QTest::mouseDClick(view, Qt::LeftButton, {}, at);
    else QTest::mouseClick(view, Qt::LeftButton, {}, at);
}

// Grows the drawn spot from a click on its centre: true when an area was measured.
bool GrowDrawnSpot(TImageWindow* window, const synthetic::TScene& scene, const synthetic::TSpot& spot) {
    TPixelPoint centre;
    if (!synthetic::PixelOfSurfacePoint(scene, spot.latitude, spot.longitude, centre)) return false;
    window->GrowTool->trigger();
    ClickAt(window, centre);
    return window->Area().has_value();
}

// Clicks the drawn spot: true when the window measures it within 0.1 degree of
// its true latitude and longitude, else false with what it found in `found`.
bool MeasuresDrawnSpot(TImageWindow* window, const synthetic::TScene& scene, const synthetic::TSpot& spot,
                       QString& found) {
    TPixelPoint pixel;
    if (!synthetic::PixelOfSurfacePoint(scene, spot.latitude, spot.longitude, pixel)) {
        found = "the spot is not on the picture";
        return false;
    }
    ClickAt(window, pixel);
    if (!window->Spot()) {
        found = "no spot measured";
        return false;
    }
    found = QString("latitude %1, longitude %2").arg(window->Spot()->spotLat).arg(window->Spot()->spotLong);
    return std::fabs(window->Spot()->spotLat - spot.latitude) <= 0.1 &&
           std::fabs(AngleDifference(window->Spot()->spotLong, spot.longitude)) <= 0.1;
}

}  // namespace

class ImageWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        Folder = std::make_unique<QTemporaryDir>();
        QVERIFY(Folder->isValid());
        QVERIFY(QDir::setCurrent(Folder->path()));
    }

    // The ephemeris the scenes are drawn for: the main window's own at kTaken.
    void initTestCase() {
        QTemporaryDir scratch;
        QVERIFY(QDir::setCurrent(scratch.path()));
        TModalWatcher watcher;
        TTavroForm form;
        form.EnterInstant(kTaken);
        Taken = form.Observation;
    }

    void photoIsFittedTimedAndMeasured() {
        const QString path = Folder->filePath("photo.jpg");
        const synthetic::TScene scene = SceneAt(Taken, false);
        test_support::WriteQtImage(test_support::GreyImage16(synthetic::Draw(scene)), path.toStdString(),
                                   "jpeg", 80);
        test_support::WriteExifDate(path.toStdString(), kCameraClock);

        TModalWatcher watcher;
        TTavroForm form;
        form.EnterInstant({2024, 1, 1, 12, 0, 0});
        form.ChooseImageFile = [&] { return path; };
        Action(form, "OpenImage1")->trigger();
        TImageWindow* window = ImageWindow(form);
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QVERIFY(window->isWindow());
        // The fit runs on a worker: opening returned before its result came.
        QVERIFY(!window->Limb());
        QTRY_VERIFY_WITH_TIMEOUT(window->Limb().has_value(), 30000);
        QCOMPARE(window->KindBox->currentData().toInt(), static_cast<int>(TImageKind::BrightDisk));
        QVERIFY(std::fabs(window->Limb()->circle.centreX - scene.centreX) < 0.25);
        QVERIFY(std::fabs(window->Limb()->circle.centreY - scene.centreY) < 0.25);
        QVERIFY(std::fabs(window->Limb()->circle.radius - scene.radius) < 0.25);
        QVERIFY(window->FitStatus->text().contains("residual"));

        // The camera's time waits for its zone, then becomes the picture's
        // instant; the main window keeps its own.
        QVERIFY(window->FileTimeText->text().contains("2024-05-01 12:30:00"));
        QVERIFY(!window->UseFileTimeButton->isEnabled());
        QCOMPARE(window->PictureObservation().Instant(), (TInstant{2024, 1, 1, 12, 0, 0}));
        window->ClockZoneBox->setCurrentText("+02:00");
        QVERIFY(window->UseFileTimeButton->isEnabled());
        window->UseFileTimeButton->click();
        QCOMPARE(window->PictureObservation().Instant(), kTaken);
        QCOMPARE(window->InstantEdit->dateTime(), QDateTime(QDate(2024, 5, 1), QTime(10, 30, 0), Qt::UTC));
        QCOMPARE(form.Observation.Instant(), (TInstant{2024, 1, 1, 12, 0, 0}));
        SaveShot(window, "photo_fitted_grid.png");

        // A click on the first spot gives its latitude and longitude.
        const synthetic::TSpot& spot = scene.spots[0];
        QString found;
        QVERIFY2(MeasuresDrawnSpot(window, scene, spot, found), qPrintable(found));
        QCOMPARE(window->RotationText->text().toInt(), window->Spot()->spotCR);

        // Add to Logfile adds the spot at the picture's instant to the main window's log.
        const QString log = NewLog(form);
        const int linesBefore = LineCount(log);
        window->AddToLogButton->click();
        QCOMPARE(LineCount(log), linesBefore + 1);
        const QList<QByteArray> fields = LastLine(log).simplified().split(' ');
        QCOMPARE(fields.mid(0, 6), QList<QByteArray>({"2024", "5", "1", "10", "30", "0"}));
        QVERIFY(std::fabs(fields[kXField].toDouble() - window->Spot()->card.x) <= 0.005);
        QVERIFY(std::fabs(fields[kYField].toDouble() - window->Spot()->card.y) <= 0.005);
        QVERIFY(std::fabs(fields[kLatField].toDouble() - spot.latitude) <= 0.1);
        QVERIFY(std::fabs(AngleDifference(fields[kLongField].toDouble(), spot.longitude)) <= 0.1);
    }

    void cardIsFittedAsAScan() {
        const synthetic::TScene scene = SceneAt(Taken, true);
        const QString path = WritePng(scene, "card.png");

        TModalWatcher watcher;
        TTavroForm form;
        form.EnterInstant(kTaken);
        TImageWindow* window = OpenAndFit(form, path);
        QVERIFY(window);
        QCOMPARE(window->KindBox->currentData().toInt(), static_cast<int>(TImageKind::DrawnCircle));
        QVERIFY(std::fabs(window->Limb()->circle.centreX - scene.centreX) < 0.25);
        QVERIFY(std::fabs(window->Limb()->circle.radius - scene.radius) < 0.25);
        // No time in the file: the main window's instant is used.
        QVERIFY(!window->UseFileTimeButton->isEnabled());
        window->GridSpacingBox->setCurrentIndex(0);
        window->View->update();
        SaveShot(window, "card_grid.png");

        // Three clicked limb points give a circle through them.
        window->LimbPointTool->trigger();
        for (const double angle : {20.0, 140.0, 250.0})
            ClickAt(window, synthetic::PointFromCentre(scene, angle, scene.radius));
        window->FitItem->trigger();
        QVERIFY(window->PointsFitButton->isEnabled());
        window->PointsFitButton->click();
        QVERIFY(std::fabs(window->Limb()->circle.radius - scene.radius) < 1.5);

        // Dragging the rim outward by 20 pixels makes the circle that much larger.
        const TLimbCircle before = window->Limb()->circle;
        TImageView* view = window->View;
        view->SetScale(4.0, QPointF(0, 0));
        view->CentreOn(QPointF(before.centreX + before.radius, before.centreY));
        const QPoint rim = view->ToScreen(QPointF(before.centreX + before.radius, before.centreY)).toPoint();
        const QPoint out =
            view->ToScreen(QPointF(before.centreX + before.radius + 20.0, before.centreY)).toPoint();
        QTest::mousePress(view, Qt::LeftButton, {}, rim);
        QTest::mouseMove(view, (rim + out) / 2);
        QTest::mouseMove(view, out);
        QTest::mouseRelease(view, Qt::LeftButton, {}, out);
        QVERIFY(std::fabs(window->Limb()->circle.radius - (before.radius + 20.0)) < 0.5);
        QCOMPARE(window->Limb()->circle.centreX, before.centreX);
        QVERIFY(window->LimbText->text().contains("adjusted by hand"));
    }

    // Outlined corner by corner and grown from a click, the second spot's area
    // comes within 3% of its true area.
    void spotAreaIsOutlinedAndGrown() {
        const synthetic::TScene scene = SceneAt(Taken, false);
        const QString path = WritePng(scene, "photo.png");
        const synthetic::TSpot& spot = scene.spots[1];
        const double truth = synthetic::SpotMillionths(spot);

        TModalWatcher watcher;
        TTavroForm form;
        form.EnterInstant(kTaken);
        TImageWindow* window = OpenAndFit(form, path);
        QVERIFY(window);

        window->OutlineTool->trigger();
        const std::vector<TPixelPoint> corners = synthetic::SpotOutline(scene, spot, 48);
        for (const TPixelPoint& corner : corners) ClickAt(window, corner);
        ClickAt(window, corners.front(), true);
        QVERIFY(window->Area().has_value());
        QVERIFY2(std::fabs(window->Area()->millionths / truth - 1.0) < 0.03,
                 qPrintable(QString("%1 against %2").arg(window->Area()->millionths).arg(truth)));
        QVERIFY(window->AreaText->text().contains("millionths"));
        QVERIFY(window->SquaresText->text().contains("1 mm"));
        // The spot is measured at the outline's centroid.
        QVERIFY(std::fabs(window->Spot()->spotLat - spot.latitude) < 0.2);
        window->FitItem->trigger();
        window->View->SetScale(3.0, window->View->ToScreen(QPointF(corners.front().x, corners.front().y)));
        SaveShot(window, "spot_outlined.png");

        QVERIFY(GrowDrawnSpot(window, scene, spot));
        QVERIFY2(std::fabs(window->Area()->millionths / truth - 1.0) < 0.03,
                 qPrintable(QString("%1 against %2").arg(window->Area()->millionths).arg(truth)));

        // While the orientation waits for its line there is no spot; once it
        // is stated again the region is measured again.
        const double grown = window->Area()->millionths;
        window->OrientationBox->setFocus();
        QTest::keyClick(window->OrientationBox, Qt::Key_Down);
        QCOMPARE(window->OrientationBox->currentIndex(), static_cast<int>(TOrientationSource::DriftLine));
        QVERIFY(!window->Spot() && !window->Area());
        QTest::keyClick(window->OrientationBox, Qt::Key_Up);
        QVERIFY(window->Spot() && window->Area());
        QCOMPARE(window->Area()->millionths, grown);
    }

    void filesThatAreNoPictureBringAMessage_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("text") << QByteArray("this is no picture\n");
        QImage blank(400, 300, QImage::Format_Grayscale8);
        blank.fill(128);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        blank.save(&buffer, "PNG");
        QTest::newRow("blank frame") << png;
        QImage noisy(400, 300, QImage::Format_Grayscale8);
        for (int y = 0; y < noisy.height(); ++y)
            for (int x = 0; x < noisy.width(); ++x) noisy.setPixel(x, y, qRgb((x * 37 + y * 91) % 256, 0, 0));
        QByteArray noise;
        QBuffer noiseBuffer(&noise);
        noiseBuffer.open(QIODevice::WriteOnly);
        noisy.save(&noiseBuffer, "PNG");
        QTest::newRow("truncated") << noise.left(noise.size() / 2);
        QTest::newRow("empty") << QByteArray();
    }

    void filesThatAreNoPictureBringAMessage() {
        QFETCH(QByteArray, content);
        const QString path = Folder->filePath("bad.png");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();

        TModalWatcher watcher;
        TTavroForm form;
        form.ChooseImageFile = [&] { return path; };
        Action(form, "OpenImage1")->trigger();
        // The window that was to show it closes once the message is answered.
        QTRY_VERIFY_WITH_TIMEOUT(!ImageWindow(form), 10000);
        QVERIFY(!watcher.MessageTexts.isEmpty());
        QVERIFY(watcher.MessageTexts.last().startsWith("The image was not opened"));
    }

    // A FITS picture in right ascension and declination, east to the left
    // (CDELT1 < 0): its y axis stands CROTA2 = -30 degrees from north, so north
    // is drawn 30 degrees clockwise from up. The header's orientation places a
    // clicked spot where it was drawn, and leaves the mirror box to the header.
    void fitsSkyAxesGiveTheOrientation() {
        synthetic::TScene scene = SceneAt(Taken, false);
        scene.northAngle = 30.0;
        const TPixelImage pixels = synthetic::Draw(scene);
        const std::vector<double> values = test_support::FitsValues(pixels);
        const QString path = Folder->filePath("sky.fits");
        test_support::WriteFits(
            path.toStdString(), pixels.width, pixels.height, 1, USHORT_IMG, values,
            {{"DATE-OBS", "2024-05-01T10:30:00"}, {"CTYPE1", "RA---TAN"}, {"CTYPE2", "DEC--TAN"}},
            {{"CDELT1", -1.0}, {"CDELT2", 1.0}, {"CROTA2", -30.0}});

        TModalWatcher watcher;
        TTavroForm form;
        form.EnterInstant(kTaken);
        TImageWindow* window = OpenAndFit(form, path);
        QVERIFY(window);
        window->OrientationBox->setFocus();
        QTest::keyClick(window->OrientationBox, Qt::Key_End);
        QCOMPARE(window->OrientationBox->currentIndex(), static_cast<int>(TOrientationSource::FitsRotation));
        QVERIFY(!window->MirroredBox->isEnabled());
        SaveShot(window, "fits_sky_axes.png");

        for (const synthetic::TSpot& spot : scene.spots) {
            QString found;
            QVERIFY2(MeasuresDrawnSpot(window, scene, spot, found), qPrintable(found));
        }
    }

    // Text from inside the file (a DATE-OBS holding markup) is shown as
    // written, never rendered.
    void fileTextIsShownAsPlainText() {
        const QString path = Folder->filePath("marked.fits");
        std::vector<double> ramp(40 * 30);
        for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<double>(i % 40);
        WriteFits(path.toStdString(), 40, 30, 1, SHORT_IMG, ramp, {{"DATE-OBS", "<b>2024</b>"}});

        TModalWatcher watcher;
        TTavroForm form;
        form.ChooseImageFile = [&] { return path; };
        Action(form, "OpenImage1")->trigger();
        TImageWindow* window = ImageWindow(form);
        QVERIFY(window);
        QTRY_VERIFY_WITH_TIMEOUT(window->File(), 30000);
        QVERIFY(window->FileTimeText->text().contains("DATE-OBS '<b>2024</b>' is not a date"));
        QCOMPARE(window->FileTimeText->textFormat(), Qt::PlainText);
        QCOMPARE(window->StatusText->textFormat(), Qt::PlainText);
        QTRY_VERIFY_WITH_TIMEOUT(window->AutoFitButton->isEnabled(), 30000);
    }

    // A picture with no disk on it opens, and says that no limb was found.
    void pictureWithoutADiskSaysSo() {
        QImage noisy(600, 400, QImage::Format_Grayscale8);
        QRandomGenerator random(7);
        for (int y = 0; y < noisy.height(); ++y)
            for (int x = 0; x < noisy.width(); ++x)
                noisy.setPixel(x, y, qRgb(static_cast<int>(random.bounded(256)), 0, 0));
        const QString path = Folder->filePath("noise.png");
        QVERIFY(noisy.save(path));

        TModalWatcher watcher;
        TTavroForm form;
        form.ChooseImageFile = [&] { return path; };
        Action(form, "OpenImage1")->trigger();
        TImageWindow* window = ImageWindow(form);
        QVERIFY(window);
        QTRY_VERIFY_WITH_TIMEOUT(window->File() && window->AutoFitButton->isEnabled(), 30000);
        QVERIFY(!window->Limb());
        QVERIFY(window->StatusText->text().startsWith("No limb found"));
        // A click then measures nothing and says why.
        ClickAt(window, {300.0, 200.0});
        QVERIFY(!window->Spot());
        QVERIFY(window->StatusText->text().contains("limb"));
    }

    // After a measurement that fails, whatever was measured before is gone:
    // the panel shows no spot, and Add to Logfile says so and writes nothing.
    void failedMeasurementLeavesNoSpot_data() {
        QTest::addColumn<int>("tool");
        QTest::addColumn<QPolygonF>("clicks");
        const QPointF centre(830.4, 590.7);  // the disk's centre: bright, no spot there
        QTest::newRow("grown on the sky") << int(TImageTool::GrowSpot) << QPolygonF({QPointF(40, 40)});
        QTest::newRow("grown on bright disk") << int(TImageTool::GrowSpot) << QPolygonF({centre});
        QTest::newRow("outlined beyond the limb")
            << int(TImageTool::OutlineSpot)
            << QPolygonF({QPointF(20, 20), QPointF(100, 20), QPointF(60, 90)});
        QTest::newRow("snapped on bright disk") << int(TImageTool::MeasureSpot) << QPolygonF({centre});
    }

    void failedMeasurementLeavesNoSpot() {
        QFETCH(int, tool);
        QFETCH(QPolygonF, clicks);
        const synthetic::TScene scene = SceneAt(Taken, false);
        const QString path = WritePng(scene, "photo.png");
        TOpenedPicture opened(path);
        TImageWindow* window = opened.Window;
        QVERIFY(window);
        const QString log = NewLog(opened.Form);

        // A spot grown and added first.
        QVERIFY(GrowDrawnSpot(window, scene, scene.spots[1]));
        window->AddToLogButton->click();
        const int lines = LineCount(log);
        const int messages = opened.Watcher.MessageTexts.size();

        window->SnapBox->setChecked(true);
        const QList<QAction*> tools = {window->MeasureTool, window->LimbPointTool, window->LineTool,
                                       window->OutlineTool, window->GrowTool};
        tools[tool]->trigger();
        for (const QPointF& at : clicks) ClickAt(window, {at.x(), at.y()});
        if (tool == int(TImageTool::OutlineSpot)) window->CloseOutlineButton->click();

        QVERIFY(!window->Spot());
        QVERIFY(!window->Area());
        for (QLabel* readout : {window->XText, window->LatText, window->AreaText})
            QCOMPARE(readout->text(), QString("-"));
        window->AddToLogButton->click();
        QCOMPARE(LineCount(log), lines);
        QCOMPARE(window->StatusText->text(), QString("Click a spot on the disk first."));
        QCOMPARE(opened.Watcher.MessageTexts.size(), messages);
    }

    // A scan measured for 10:45 and a photo for its file's 12:30 keep their
    // instants and results while the main window's time moves to 11:00; the
    // scan's own instant set back to 10:30 moves its spot's longitude by the
    // rotation of the central meridian in 15 minutes: 360 degrees in one
    // synodic Carrington rotation of 27.2753 days (Astronomical Almanac),
    // 0.13749 degrees.
    void eachPictureKeepsItsOwnInstant() {
        const QString scanPath = WritePng(SceneAt(Taken, true), "card.png");
        const QString photoPath = Folder->filePath("photo.jpg");
        test_support::WriteQtImage(test_support::GreyImage16(synthetic::Draw(SceneAt(Taken, false))),
                                   photoPath.toStdString(), "jpeg", 80);
        test_support::WriteExifDate(photoPath.toStdString(), kCameraClock);

        TModalWatcher watcher;
        TTavroForm form;
        form.EnterInstant({2024, 5, 1, 10, 45, 0});
        TImageWindow* scan = OpenAndFit(form, scanPath);
        QVERIFY(scan);
        ClickAt(scan, {700.0, 500.0});
        QVERIFY(scan->Spot() && scan->Spot()->onDisk);
        const TImageSpot at1045 = *scan->Spot();

        TImageWindow* photo = OpenAndFit(form, photoPath);
        QVERIFY(photo && photo != scan);
        photo->ClockZoneBox->setCurrentText("UT");
        photo->UseFileTimeButton->click();
        QCOMPARE(photo->PictureObservation().Instant(), (TInstant{2024, 5, 1, 12, 30, 0}));
        QCOMPARE(photo->InstantSource(), TInstantOrigin::File);
        QCOMPARE(form.Observation.Instant(), (TInstant{2024, 5, 1, 10, 45, 0}));

        form.EnterInstant({2024, 5, 1, 11, 0, 0});
        for (TImageWindow* window : {scan, photo}) {
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window));
        }
        QCOMPARE(scan->PictureObservation().Instant(), (TInstant{2024, 5, 1, 10, 45, 0}));
        QCOMPARE(scan->Spot()->spotLong, at1045.spotLong);
        QCOMPARE(scan->Spot()->spotLat, at1045.spotLat);
        QCOMPARE(photo->PictureObservation().Instant(), (TInstant{2024, 5, 1, 12, 30, 0}));

        scan->InstantEdit->setDateTime(QDateTime(QDate(2024, 5, 1), QTime(10, 30, 0), Qt::UTC));
        QCOMPARE(scan->InstantSource(), TInstantOrigin::Observer);
        QVERIFY2(std::fabs(AngleDifference(scan->Spot()->spotLong, at1045.spotLong) - 0.13749) < 0.005,
                 qPrintable(QString::number(scan->Spot()->spotLong - at1045.spotLong, 'f', 5)));

        // The line logged holds the scan's instant, not the main window's.
        const QString log = NewLog(form);
        scan->AddToLogButton->click();
        const QList<QByteArray> fields = LastLine(log).simplified().split(' ');
        QCOMPARE(fields.mid(0, 6), QList<QByteArray>({"2024", "5", "1", "10", "30", "0"}));
    }

    // The log takes the squares and the area the panel shows, not a count
    // rounded to tenths: a small spot on a 60 mm disk covers under one square,
    // where a tenth of a square is several millionths.
    void logTakesTheAreaAsMeasured() {
        const synthetic::TScene scene = SceneAt(Taken, false);
        const QString path = WritePng(scene, "photo.png");
        TModalWatcher watcher;
        TTavroForm form;
        form.EnterInstant(kTaken);
        Action(form, "Othermm")->trigger();
        EditBox(form, "DiamBox")->setText("60");
        QCOMPARE(form.Observation.DiskDiameter, 60.0);
        TImageWindow* window = OpenAndFit(form, path);
        QVERIFY(window);
        const QString log = NewLog(form);

        QVERIFY(GrowDrawnSpot(window, scene, scene.spots[0]));
        QVERIFY(window->Area()->gridSquares < 1.0);
        window->AddToLogButton->click();
        const QList<QByteArray> fields = LastLine(log).simplified().split(' ');
        QCOMPARE(fields[kSizeField], QByteArray::number(window->Area()->gridSquares, 'f', 3));
        const QString squares = window->SquaresText->text();
        const QString shownArea = squares.section(": ", 1).section(' ', 0, 0);
        QCOMPARE(QString::fromLatin1(fields[kAreaField]), shownArea);
    }

    // Exit ends the program: the image, workbench and help windows close with
    // the main window, and the image window is gone, so it adds nothing more.
    void exitClosesEveryWindow() {
        const QString path = WritePng(SceneAt(Taken, false), "photo.png");
        TModalWatcher watcher;
        TTavroForm form;
        form.show();
        const QString log = NewLog(form);
        QPointer<TImageWindow> image = OpenAndFit(form, path);
        QVERIFY(image);
        form.ChooseWorkbenchLogs = [log] { return QStringList{log}; };
        Action(form, "OpenLogWorkbench1")->trigger();
        Action(form, "Contents1")->trigger();
        QList<QPointer<QWidget>> windows;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible()) windows << top;
        QVERIFY2(windows.size() >= 4, "the main, image, workbench and help windows");

        Action(form, "Exit")->trigger();
        QTRY_VERIFY(!image);
        for (const QPointer<QWidget>& window : windows)
            QVERIFY2(!window || !window->isVisible(), window ? window->metaObject()->className() : "");
    }

    void gridCanBeHiddenOrFaded() {
        const QString path = WritePng(SceneAt(Taken, false), "photo.png");
        TOpenedPicture opened(path);
        TImageWindow* window = opened.Window;
        QVERIFY(window);
        window->View->ShowWhole();
        // Pixels of the grid's full colour (40, 220, 255) and of any tint of it
        // over the grey picture.
        const auto gridPixels = [window](bool full) {
            const QImage shot = window->View->grab().toImage().convertToFormat(QImage::Format_RGB32);
            int count = 0;
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x) {
                    const QColor c = shot.pixelColor(x, y);
                    if (full ? c.red() < 80 && c.green() > 190 && c.blue() > 230
                             : c.blue() - c.red() > 40 && c.green() - c.red() > 30)
                        ++count;
                }
            return count;
        };
        QVERIFY(gridPixels(true) > 500);
        window->GridStrengthSlider->setValue(30);
        QCOMPARE(gridPixels(true), 0);
        QVERIFY(gridPixels(false) > 500);
        window->ShowGridBox->setChecked(false);
        QCOMPARE(gridPixels(false), 0);
        QVERIFY(!window->GridStrengthSlider->isEnabled());
    }

    // The wheel zooms about the pointer: the picture point under it stays
    // there, whether the picture is smaller than the view or grows past it.
    void zoomKeepsThePointUnderThePointer_data() {
        QTest::addColumn<double>("scale");
        QTest::addColumn<QPointF>("pointer");  // as a share of the picture shown
        QTest::addColumn<int>("steps");
        QTest::newRow("small, upper left, in") << 0.2 << QPointF(0.2, 0.25) << 3;
        QTest::newRow("small, lower right, in") << 0.2 << QPointF(0.9, 0.8) << 3;
        QTest::newRow("small, past the view") << 0.3 << QPointF(0.7, 0.3) << 6;
        QTest::newRow("small, out") << 0.3 << QPointF(0.6, 0.6) << -2;
    }

    void zoomKeepsThePointUnderThePointer() {
        QFETCH(double, scale);
        QFETCH(QPointF, pointer);
        QFETCH(int, steps);
        TOpenedPicture opened(WritePng(SceneAt(Taken, false), "photo.png"));
        TImageWindow* window = opened.Window;
        QVERIFY(window);
        TImageView* view = window->View;
        view->SetScale(scale, QPointF(view->width() / 2.0, view->height() / 2.0));
        const QSizeF picture = QSizeF(view->Image().size()) * scale;
        QVERIFY(picture.width() < view->width() && picture.height() < view->height());
        const QPointF corner = view->ToScreen(QPointF(0, 0));
        const QPointF at = corner + QPointF(pointer.x() * picture.width(), pointer.y() * picture.height());
        const QPointF under = view->ToImage(at);
        for (int i = 0; i < std::abs(steps); ++i) {
            QWheelEvent wheel(at, view->mapToGlobal(at), QPoint(), QPoint(0, steps > 0 ? 120 : -120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(view, &wheel);
            const QPointF now = view->ToImage(at);
            QVERIFY2(QLineF(now, under).length() < 0.5 / view->Scale(),
                     qPrintable(QString("step %1: %2, %3 against %4, %5")
                                    .arg(i + 1)
                                    .arg(now.x())
                                    .arg(now.y())
                                    .arg(under.x())
                                    .arg(under.y())));
        }
    }

    // A point off the disk is measured and said to be so, the whole text
    // within the panel's width; so are the other readouts.
    void readoutsShowWholeInThePanel() {
        const synthetic::TScene scene = SceneAt(Taken, false);
        const QString path = WritePng(scene, "photo.png");
        TOpenedPicture opened(path);
        TImageWindow* window = opened.Window;
        QVERIFY(window);
        auto* panel = window->findChild<QScrollArea*>();
        QVERIFY(panel);
        const auto showsWhole = [panel](QLabel* readout) {
            // The layout gives a wrapped label its new height from the event loop.
            return QTest::qWaitFor([&] {
                const QRect box = readout->contentsRect();
                const QRect needed =
                    readout->fontMetrics().boundingRect(box, Qt::TextWordWrap, readout->text());
                const QPoint right = readout->mapTo(panel->viewport(), box.topRight());
                return needed.width() <= box.width() && needed.height() <= box.height() &&
                       right.x() < panel->viewport()->width();
            });
        };
        window->OutlineTool->trigger();
        for (const TPixelPoint& corner : synthetic::SpotOutline(scene, scene.spots[1], 24))
            ClickAt(window, corner);
        window->CloseOutlineButton->click();
        QVERIFY(window->Area());
        QVERIFY2(showsWhole(window->AreaText), qPrintable(window->AreaText->text()));
        QVERIFY2(showsWhole(window->SquaresText), qPrintable(window->SquaresText->text()));
        window->MeasureTool->trigger();
        ClickAt(window, {1400.0, 1100.0});
        QVERIFY(window->Spot() && !window->Spot()->onDisk);
        QVERIFY(window->DistanceText->text().endsWith("(off the disk)"));
        QVERIFY2(showsWhole(window->DistanceText), qPrintable(window->DistanceText->text()));
    }

    // With snapping on, a click beside a drawn spot measures the spot's centre.
    void measureSpotSnapsToTheDarkCentre() {
        const synthetic::TScene scene = SceneAt(Taken, false);
        const QString path = WritePng(scene, "photo.png");
        TOpenedPicture opened(path);
        TImageWindow* window = opened.Window;
        QVERIFY(window);
        window->SnapBox->setChecked(true);
        const synthetic::TSpot& spot = scene.spots[0];
        TPixelPoint centre;
        QVERIFY(synthetic::PixelOfSurfacePoint(scene, spot.latitude, spot.longitude, centre));
        ClickAt(window, {centre.x + 5.0, centre.y - 4.0});
        QVERIFY(window->Spot());
        QVERIFY2(std::fabs(window->Spot()->spotLat - spot.latitude) <= 0.1 &&
                     std::fabs(AngleDifference(window->Spot()->spotLong, spot.longitude)) <= 0.1,
                 qPrintable(QString("latitude %1, longitude %2")
                                .arg(window->Spot()->spotLat)
                                .arg(window->Spot()->spotLong)));
    }

    // A large JPEG (24 megapixels) is read while the window answers: a timer
    // that asks every 10 ms is not kept waiting 100 ms from the window's first
    // showing until the picture is shown. A busy machine may hold any program
    // back that long now and then, so one of three readings must show it; a
    // reading on the window's own thread holds it back for seconds every time.
    // Cancel closes the window that was to show the picture.
    void largePictureIsReadWhileTheWindowAnswers() {
        const QString path = Folder->filePath("large.jpg");
        QImage large(6000, 4000, QImage::Format_Grayscale8);
        for (int y = 0; y < large.height(); ++y) {
            uchar* row = large.scanLine(y);
            for (int x = 0; x < large.width(); ++x) {
                const bool disk = std::hypot(x - 3000.0, y - 2000.0) < 1800.0;
                row[x] = static_cast<uchar>((disk ? 180 : 20) + (x * 7 + y * 13) % 31);
            }
        }
        QVERIFY(large.save(path, "JPEG", 90));

        TModalWatcher watcher;
        TTavroForm form;
        form.ChooseImageFile = [&] { return path; };
        Action(form, "OpenImage1")->trigger();
        QPointer<TImageWindow> window = ImageWindow(form);
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(window->Reading());
        QVERIFY(window->ReadingBar->isVisible());
        QVERIFY(window->CancelReadingButton->isVisible());
        // A timer of the window's thread keeps firing while the picture is
        // read: the reading does not hold the window's events. Were it read on
        // the window's thread, the timer could fire once at most before the
        // picture arrived, however long the reading took.
        int ticks = 0;
        QTimer timer;
        timer.setInterval(10);
        connect(&timer, &QTimer::timeout, [&] { ++ticks; });
        timer.start();
        QTRY_VERIFY_WITH_TIMEOUT(window->File(), 60000);
        const int ticksWhileReading = ticks;
        timer.stop();
        QVERIFY(!window->ReadingBar->isVisible());
        QCOMPARE(window->File()->pixels.width, 6000);
        QVERIFY2(ticksWhileReading >= 5,
                 qPrintable(QString("%1 timer events while reading").arg(ticksWhileReading)));
        window->close();
        QTRY_VERIFY(!window);

        Action(form, "OpenImage1")->trigger();
        QPointer<TImageWindow> cancelled = ImageWindow(form);
        QVERIFY(cancelled);
        QVERIFY(cancelled->Reading());
        cancelled->CancelReadingButton->click();
        QTRY_VERIFY(!cancelled);
    }

private:
    QString NewLog(TTavroForm& form) {
        const QString log = Folder->filePath("log.txt");
        form.ChooseLogFile = [log](const TLogFileRequest&) { return std::optional<QString>(log); };
        form.NewLogfile1Click();
        return log;
    }

    QString WritePng(const synthetic::TScene& scene, const QString& name) {
        const QString path = Folder->filePath(name);
        test_support::WriteQtImage(test_support::GreyImage16(synthetic::Draw(scene)), path.toStdString(),
                                   "png");
        return path;
    }

    static int LineCount(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll().count('\n') : -1;
    }

    static QByteArray LastLine(const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return {};
        const QList<QByteArray> lines = file.readAll().trimmed().split('\n');
        return lines.last();
    }

    std::unique_ptr<QTemporaryDir> Folder;
    TObservation Taken;
};

QTEST_MAIN(ImageWindowTest)
#include "image_window_test.moc"
