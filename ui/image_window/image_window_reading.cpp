// SPDX-License-Identifier: GPL-3.0-or-later
// The image window's reading of a picture file. A large frame takes seconds to
// decode and to reduce into the view's ladder of copies, so both run on a
// worker thread while the window goes on answering, shows that it reads and
// offers Cancel.
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardItemModel>

#include "ui/image_window/find_spots_panel.hpp"
#include "ui/image_window/image_view.hpp"
#include "ui/image_window/image_window.hpp"
#include "ui/widgets/background_work.hpp"
#include "ui/widgets/readout_label.hpp"

namespace tavro {

namespace {

TImageReading ReadPicture(const std::string& path) {
    auto file = std::make_shared<TImageFile>();
    TImageReading reading;
    if (!ReadImageFile(path, *file, reading.error)) return reading;
    reading.levels = TImageView::ImageLevels(file->display);
    reading.kind = GuessImageKind(file->pixels);
    reading.file = std::move(file);
    return reading;
}

}  // namespace

void TImageWindow::OpenFile(const QString& path) {
    ++ReadGeneration;
    ReadWatcher->setProperty("generation", ReadGeneration);
    ReadWatcher->setProperty("name", QFileInfo(path).fileName());
    ReadWatcher->setFuture(
        RunInBackground([file = QFile::encodeName(path).toStdString()] { return ReadPicture(file); }));
    StatusText->setText("Reading " + QFileInfo(path).fileName() + "...");
    ShowReading(true);
}

bool TImageWindow::Reading() const { return !ReadingBar->isHidden(); }

// The reading goes on to its end on the worker, and its result is dropped.
void TImageWindow::CancelReading() {
    if (!Reading()) return;
    ++ReadGeneration;
    ShowReading(false);
    if (!Picture) {
        close();
        return;
    }
    StatusText->setText("Reading cancelled: the picture shown before stays.");
}

void TImageWindow::ShowReading(bool reading) {
    ReadingBar->setVisible(reading);
    CancelReadingButton->setVisible(reading);
}

void TImageWindow::TakeReading(const TImageReading& reading) {
    ShowReading(false);
    if (!reading.file) {
        StatusText->clear();
        // The message holds the file's name and what its decoder said: plain text.
        QMessageBox box(QMessageBox::Warning, "Open Image",
                        "The image was not opened: " + FromCore(reading.error) + ".", QMessageBox::Ok, this);
        box.setTextFormat(Qt::PlainText);
        box.exec();
        if (!Picture) close();
        return;
    }
    Picture = reading.file;
    View->SetLevels(reading.levels);
    KindBox->setCurrentIndex(KindBox->findData(static_cast<int>(reading.kind)));
    setWindowTitle("Tavro Image - " + ReadWatcher->property("name").toString());
    Fit.reset();
    LimbPoints.clear();
    LinePoints.clear();
    ClearOutline();
    SpotPoint.reset();
    Measured.reset();
    FindSpotsPanel->Forget();
    if (auto* sources = qobject_cast<QStandardItemModel*>(OrientationBox->model()))
        sources->item(static_cast<int>(TOrientationSource::FitsRotation))
            ->setEnabled(Picture->fitsAxes.has_value());
    OrientationChosen();
    ShowFileTime();
    ShowSpot();
    StartAutomaticFit();
}

}  // namespace tavro
