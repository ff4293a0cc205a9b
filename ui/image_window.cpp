// SPDX-License-Identifier: GPL-3.0-or-later
// The image window's frame: its picture, menu and status line, and opening a file.
#include "ui/image_window.hpp"

#include <QAction>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>

#include "ui/image_view.hpp"
#include "ui/tavro_form.hpp"

namespace tavro {

TImageWindow::TImageWindow(TTavroForm* main) : QMainWindow(main, Qt::Window), Main(main) {
    setWindowTitle("Tavro Image");
    setAttribute(Qt::WA_DeleteOnClose);
    resize(1000, 760);

    View = new TImageView(this);
    setCentralWidget(View);
    StatusText = new QLabel(this);
    ScaleText = new QLabel(this);
    statusBar()->addWidget(StatusText, 1);
    statusBar()->addPermanentWidget(ScaleText);
    connect(View, &TImageView::ScaleChanged, this, &TImageWindow::ShowScale);

    BuildMenu();
}

TImageWindow::~TImageWindow() = default;

void TImageWindow::BuildMenu() {
    QMenu* file = menuBar()->addMenu("&File");
    QAction* open = file->addAction("&Open Image...");
    file->addSeparator();
    QAction* close = file->addAction("&Close");
    connect(open, &QAction::triggered, this, [this] {
        if (Main)
            Main->OpenImage1Click();
    });
    connect(close, &QAction::triggered, this, &QWidget::close);

    QMenu* view = menuBar()->addMenu("&View");
    ZoomInItem = view->addAction("Zoom &In");
    ZoomInItem->setShortcut(QKeySequence::ZoomIn);
    ZoomOutItem = view->addAction("Zoom &Out");
    ZoomOutItem->setShortcut(QKeySequence::ZoomOut);
    ActualSizeItem = view->addAction("&Actual Size (1:1)");
    ActualSizeItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_1));
    FitItem = view->addAction("&Fit in Window");
    FitItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    const auto centre = [this] { return QPointF(View->width() / 2.0, View->height() / 2.0); };
    connect(ZoomInItem, &QAction::triggered, this, [=, this] { View->ZoomBy(1.25, centre()); });
    connect(ZoomOutItem, &QAction::triggered, this, [=, this] { View->ZoomBy(0.8, centre()); });
    connect(ActualSizeItem, &QAction::triggered, View, &TImageView::ShowActualSize);
    connect(FitItem, &QAction::triggered, View, &TImageView::ShowWhole);
}

void TImageWindow::ShowScale(double scale) {
    ScaleText->setText(QString("%1%").arg(scale * 100.0, 0, 'f', scale < 0.1 ? 1 : 0));
}

bool TImageWindow::OpenFile(const QString& path) {
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull()) {
        QMessageBox::warning(this, "Open Image",
                             "The image was not opened: " + path + ": " + reader.errorString() + ".");
        return false;
    }
    View->SetImage(image);
    setWindowTitle("Tavro Image - " + QFileInfo(path).fileName());
    return true;
}

}  // namespace tavro
