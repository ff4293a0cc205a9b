// SPDX-License-Identifier: GPL-3.0-or-later
// The professionals' regions and the named rotation laws in the real windows,
// offscreen: a Solar Region Summary read from the File menu and its regions
// drawn on the disk picture and over a photo, none behind the limb, and the
// Rotation menu's law moving the differential track.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QtTest>
#include <cmath>
#include <numbers>

#include "astro/instant.hpp"
#include "form_controls.hpp"
#include "fresh_working_folder.hpp"
#include "modal_watcher.hpp"
#include "observation/interpolation.hpp"
#include "observation/rotation_tracking.hpp"
#include "observation/spot_reduction.hpp"
#include "regions/region_rotation.hpp"
#include "render/disk/region_marks.hpp"
#include "tests/image/synthetic/synthetic_image.hpp"
#include "tests/render/image_file/writing/image_writing.hpp"
#include "tests/ui/sun_scene.hpp"
#include "ui/image_window/image_view.hpp"
#include "ui/image_window/image_window.hpp"
#include "ui/main_window/tavro_form.hpp"
#include "window_model/picture_geometry.hpp"

using namespace tavro;
using namespace tavro::test_support;

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

// NOAA's summary issued 2015-03-06, valid 2015-03-05 24:00 UT: 12293 at N05W53
// and 12295 at S08W53 with spots, the plage 12292 at S08W84.
const QString kSummary = QStringLiteral(TAVRO_TEST_DATA_DIR "/srs/20150306SRS.txt");
constexpr TInstant kValid{2015, 3, 6, 0, 0, 0};

QRgb At(const QImage& picture, int x, int y) { return picture.pixel(x, y) | 0xFF000000u; }

// Pixels of the regions' colour on the picture.
int RegionPixels(const QImage& picture) {
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) count += At(picture, x, y) == kRegionRgb;
    return count;
}

QImage Shown(TTavroForm& form) { return DiskPicture(form)->Picture(); }

void OpenSummary(TTavroForm& form, const QString& path) {
    form.ChooseRegionSummaryFile = [path] { return path; };
    Action(form, "OpenRegionSummary1")->trigger();
}

// The card position of a point at `latitude` and `west` degrees from the
// central meridian on a disk of `diameter` mm turned with the rotation axis up,
// by the orthographic projection (Meeus, Astronomical Algorithms, ch. 29
// inverted): west to the left, as the window's picture shows the sky.
QPointF AxisUpPlace(double latitude, double west, double b0, double diameter) {
    const double r = diameter / 2.0;
    return {-r * std::cos(latitude * kDegree) * std::sin(west * kDegree),
            r * (std::sin(latitude * kDegree) * std::cos(b0 * kDegree) -
                 std::cos(latitude * kDegree) * std::sin(b0 * kDegree) * std::cos(west * kDegree))};
}

// A summary of one spotted region, 13654 at N15E20, valid 2024-04-30 24:00 UT,
// in NOAA's layout.
const char* const kOneRegion =
    ":Product: 0501SRS.txt\n"
    ":Issued: 2024 May 01 0030 UTC\n"
    "# Prepared jointly by the U.S. Dept. of Commerce, NOAA,\n"
    "# Space Weather Prediction Center and the U.S. Air Force.\n"
    "#\n"
    "Joint USAF/NOAA Solar Region Summary\n"
    "SRS Number 122 Issued at 0030Z on 01 May 2024\n"
    "Report compiled from data received at SWO on 30 Apr\n"
    "I.  Regions with Sunspots.  Locations Valid at 30/2400Z \n"
    "Nmbr Location  Lo  Area  Z   LL   NN Mag Type\n"
    "3654 N15E20   046  0120 Dao  06   08 Beta\n"
    "IA. H-alpha Plages without Spots.  Locations Valid at 30/2400Z Apr\n"
    "Nmbr  Location  Lo\n"
    "None\n"
    "II. Regions Due to Return 01 May to 03 May\n"
    "Nmbr Lat    Lo\n"
    "None\n";

// The program's own law as the help page gives it: 14.37 - 2.6 sin^2(lat)
// degrees a day sidereal, taken through Carrington's periods (25.38 days
// sidereal, 27.2753 synodic); its drift against the Carrington frame a day.
double OwnDrift(double latitude) {
    const double s = std::sin(latitude * kDegree);
    return (14.37 - 2.6 * s * s) * 25.38 / 27.2753 - 360.0 / 27.2753;
}

}  // namespace

class RegionsWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QVERIFY(Folder.Enter()); }

    // At the valid time the regions stand at their locations: each drawn at
    // the pixel its card place maps to, which the orthographic projection of
    // its location gives, in the orientation chosen after the summary was
    // read; the switch hides and shows them.
    void regionsAreDrawnWhereTheirLocationLies() {
        TModalWatcher watcher;
        TTavroForm form;
        form.EnterInstant(kValid);
        QCOMPARE(RegionPixels(Shown(form)), 0);
        OpenSummary(form, kSummary);
        QVERIFY(watcher.MessageTexts.isEmpty());
        QVERIFY(Action(form, "ShowRegions1")->isChecked());
        Action(form, "DiskOrientation2")->trigger();  // the rotation axis up: the regions follow

        const QImage picture = Shown(form);
        if (const QString folder = qEnvironmentVariable("TAVRO_REGION_SHOTS"); !folder.isEmpty())
            form.grab().save(QDir(folder).filePath("main_window_regions.png"));
        struct TLocation {
            double Latitude, West;
        };
        for (const TLocation& region : {TLocation{5.0, 53.0}, TLocation{-8.0, 53.0}}) {
            const QPointF place = AxisUpPlace(region.Latitude, region.West, form.Observation.SunB0, 150.0);
            const TPixel pixel = MillimetreToPixel(place.x(), place.y(), 150.0);
            QCOMPARE(At(picture, pixel.X, pixel.Y), kRegionRgb);
        }
        // The core's own place of 12293, as tavro-cli regions gives it in x_mm
        // and y_mm, is the dot's centre.
        TSrsRegion n05w53;
        n05w53.Latitude = 5.0;
        n05w53.CentralMeridianDistance = 53.0;
        const TRegionAtInstant now =
            RotateRegion(form.Observation, 5.0, RegionAtValidTime(form.Observation, n05w53),
                         JulianDateUT(kValid), TRotationLaw::Own);
        const TPixel centre = MillimetreToPixel(now.X, now.Y, 150.0);
        for (int dx = -2; dx <= 2; ++dx) QCOMPARE(At(picture, centre.X + dx, centre.Y), kRegionRgb);

        Action(form, "ShowRegions1")->trigger();
        QVERIFY(!Action(form, "ShowRegions1")->isChecked());
        QCOMPARE(RegionPixels(Shown(form)), 0);
        Action(form, "ShowRegions1")->trigger();
        QCOMPARE(Shown(form), picture);
    }

    // Three days after the valid time the regions at W53 and the plage at W84
    // have rotated behind the west limb (B0 is -7.2): none is drawn, neither
    // on the near side nor where it would be seen through the Sun.
    void regionsBehindTheLimbAreNotDrawn() {
        TModalWatcher watcher;
        TTavroForm form;
        form.EnterInstant({2015, 3, 7, 0, 0, 0});
        OpenSummary(form, kSummary);
        QVERIFY(RegionPixels(Shown(form)) > 0);  // a day later all three are still in view
        form.EnterInstant({2015, 3, 9, 0, 0, 0});
        QCOMPARE(RegionPixels(Shown(form)), 0);
        // The rigid Carrington law keeps the Carrington longitude, so the
        // regions go behind the limb at the frame's rate as well.
        Action(form, "RotationLaw_carrington")->trigger();
        QCOMPARE(RegionPixels(Shown(form)), 0);
    }

    // A damaged line is reported with its number and the other regions are
    // shown; a file that is no summary shows nothing and says why.
    void badSummariesAreReported() {
        QFile source(kSummary);
        QVERIFY(source.open(QIODevice::ReadOnly));
        QByteArray text = source.readAll();
        text.replace("2295 S08W53   342", "2295 S08X53   342");  // line 12
        const QString damaged = Folder.FilePath("damaged.txt");
        QFile out(damaged);
        QVERIFY(out.open(QIODevice::WriteOnly) && out.write(text) == text.size());
        out.close();
        const QString notASummary = Folder.FilePath("notes.txt");
        QFile notes(notASummary);
        QVERIFY(notes.open(QIODevice::WriteOnly) && notes.write("seeing 3, transparency good\n") > 0);
        notes.close();

        TModalWatcher watcher;
        TTavroForm form;
        form.EnterInstant(kValid);
        OpenSummary(form, notASummary);
        QCOMPARE(watcher.MessageTexts.size(), 1);
        QVERIFY(!Action(form, "ShowRegions1")->isChecked());
        QCOMPARE(RegionPixels(Shown(form)), 0);

        OpenSummary(form, damaged);
        QTRY_COMPARE(watcher.MessageTexts.size(), 2);
        QVERIFY2(watcher.MessageTexts[1].contains("line 12"), qPrintable(watcher.MessageTexts[1]));
        QVERIFY(RegionPixels(Shown(form)) > 0);
    }

    // Two days of differential tracking at 30 degrees of latitude move the spot
    // in Carrington longitude by the chosen law's drift: its sidereal motion
    // less the Carrington frame's 2 x 360 / 25.38 degrees. The own law is
    // checked from the start and one law at a time.
    void theChosenLawMovesTheDifferentialTrack_data() {
        QTest::addColumn<QString>("law");
        QTest::addColumn<double>("moved");
        const double frame = 2.0 * 360.0 / 25.38;
        QTest::newRow("own") << "own" << 2.0 * OwnDrift(30.0);
        // Howard, Harvey & Forgach 1990: 27.3643 degrees sidereal in 2 days at 30 degrees.
        QTest::newRow("howard") << "howard" << 27.3643 - frame;
        // Newton & Nunn 1951: 14.377 - 2.77 sin^2(lat) degrees a day.
        QTest::newRow("newton-nunn") << "newton-nunn" << 2.0 * (14.377 - 2.77 * 0.25) - frame;
        QTest::newRow("carrington") << "carrington" << 0.0;
    }

    void theChosenLawMovesTheDifferentialTrack() {
        QFETCH(QString, law);
        QFETCH(double, moved);
        TModalWatcher watcher;
        TTavroForm form;
        QVERIFY(Action(form, "RotationLaw_own")->isChecked());
        form.EnterInstant(kValid);
        EditBox(form, "XCoordBox")->setText("20");
        EditBox(form, "YCoordBox")->setText("30");
        Action(form, "RotationDifferential")->trigger();
        form.Observation.SpotLat = 30.0;
        Action(form, "DiffRed")->trigger();
        const QByteArray name = ("RotationLaw_" + law).toLatin1();
        Action(form, name.constData())->trigger();  // the same instant: no drift yet
        for (const char* other : {"RotationLaw_own", "RotationLaw_howard", "RotationLaw_snodgrass",
                                  "RotationLaw_allen", "RotationLaw_carrington", "RotationLaw_newton-nunn"})
            QCOMPARE(Action(form, other)->isChecked(), name == other);
        const double start = form.Observation.SpotLong;

        form.EnterInstant({2015, 3, 8, 0, 0, 0});
        const double longitude = form.Observation.SpotLong;
        QVERIFY2(std::fabs(std::remainder(longitude - start - moved, 360.0)) < 1e-4,
                 qPrintable(QString("moved %1, expected %2").arg(longitude - start).arg(moved)));
        const TMarkerPlacement marker = PlaceMarker(form.Observation, 30.0, start + moved);
        QVERIFY(std::fabs(form.Observation.DiffMarkerX - marker.X) < 1e-3);
        QVERIFY(std::fabs(form.Observation.DiffMarkerY - marker.Y) < 1e-3);
        const TPixel shown = MillimetreToPixel(marker.X, marker.Y, 150.0);
        QCOMPARE(At(Shown(form), shown.X, shown.Y), qRgb(255, 0, 0));
    }

    // Over a photo the region is drawn where the picture shows its surface
    // point: the photo drawn with its true ephemeris (tests/image/synthetic),
    // the point at the region's Carrington longitude from its location and the
    // own law's drift over the ten and a half hours since the valid time.
    void regionsAreDrawnOverThePhoto() {
        QFile summary(Folder.FilePath("20240501SRS.txt"));
        QVERIFY(summary.open(QIODevice::WriteOnly) && summary.write(kOneRegion) > 0);
        summary.close();
        const TInstant taken{2024, 5, 1, 10, 30, 0};

        TModalWatcher watcher;
        TTavroForm form;
        form.EnterInstant({2024, 5, 1, 0, 0, 0});
        const double validL0 = form.Observation.SunL0;
        form.EnterInstant(taken);
        const TObservation& sky = form.Observation;
        const synthetic::TScene scene = test_support::SunSceneOf(sky, 1200, 1000, 610.3, 495.8, 400.0);
        const QString photo = Folder.FilePath("photo.png");
        WriteQtImage(GreyImage16(synthetic::Draw(scene)), photo.toStdString(), "png");

        form.ChooseImageFile = [photo] { return photo; };
        Action(form, "OpenImage1")->trigger();
        const QList<TImageWindow*> windows = form.findChildren<TImageWindow*>();
        QCOMPARE(windows.size(), 1);
        TImageWindow* window = windows.front();
        QTRY_VERIFY_WITH_TIMEOUT(window->Limb().has_value(), 30000);
        window->View->ShowWhole();
        OpenSummary(form, summary.fileName());

        const double longitude = validL0 - 20.0 + OwnDrift(15.0) * 10.5 / 24.0;
        TPixelPoint point;
        QVERIFY(synthetic::PixelOfSurfacePoint(scene, 15.0, longitude, point));
        const QPoint onScreen = window->View->ToScreen(QPointF(point.x, point.y)).toPoint();
        const QImage shot = window->View->grab().toImage();
        const double ratio = shot.width() / double(window->View->width());
        QCOMPARE(At(shot, int(onScreen.x() * ratio), int(onScreen.y() * ratio)), kRegionRgb);
        if (const QString folder = qEnvironmentVariable("TAVRO_REGION_SHOTS"); !folder.isEmpty()) {
            window->grab().save(QDir(folder).filePath("photo_regions.png"));
            DiskPicture(form)->grab().save(QDir(folder).filePath("disk_regions.png"));
        }

        Action(form, "ShowRegions1")->trigger();  // hidden in the image window too
        const QImage hidden = window->View->grab().toImage();
        QVERIFY(At(hidden, int(onScreen.x() * ratio), int(onScreen.y() * ratio)) != kRegionRgb);
    }

private:
    TFreshWorkingFolder Folder;
};

QTEST_MAIN(RegionsWindowTest)
#include "regions_window_test.moc"
