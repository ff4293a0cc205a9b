// SPDX-License-Identifier: GPL-3.0-or-later
// The image window's limb: the kind of picture, the automatic fit on a worker
// thread so the window stays responsive, the fit through clicked limb points,
// and dragging the circle's centre or rim to adjust it.
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineF>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>
#include <cmath>

#include "ui/image_window/find_spots_panel.hpp"
#include "ui/image_window/image_view.hpp"
#include "ui/image_window/image_window.hpp"
#include "ui/widgets/background_work.hpp"

namespace tavro {

namespace {

// A press this close to the circle's rim or centre mark (screen pixels) drags it.
constexpr double kGrabDistance = 8.0;

QString Number(double value, int decimals) { return QString::number(value, 'f', decimals); }

}  // namespace

QWidget* TImageWindow::BuildLimbGroup() {
    auto* group = new QGroupBox("Limb");
    auto* layout = new QVBoxLayout(group);
    KindBox = new QComboBox;
    KindBox->addItem("Photo: bright disk on a dark sky", static_cast<int>(TImageKind::BrightDisk));
    KindBox->addItem("Scan: circle drawn on a card", static_cast<int>(TImageKind::DrawnCircle));
    layout->addWidget(KindBox);
    AutoFitButton = new QPushButton("Fit &Automatically");
    PointsFitButton = new QPushButton("Fit Through &Points");
    ClearPointsButton = new QPushButton("Clear Points");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(AutoFitButton);
    buttons->addWidget(PointsFitButton);
    buttons->addWidget(ClearPointsButton);
    layout->addLayout(buttons);
    LimbText = NoteLabel(3);
    layout->addWidget(LimbText);
    PointsFitButton->setEnabled(false);
    ClearPointsButton->setEnabled(false);
    PointsFitButton->setToolTip("Click three or more points on the limb with the Limb Points tool first");

    connect(KindBox, &QComboBox::activated, this, [this] { StartAutomaticFit(); });
    connect(AutoFitButton, &QPushButton::clicked, this, &TImageWindow::StartAutomaticFit);
    connect(PointsFitButton, &QPushButton::clicked, this, &TImageWindow::FitThroughPoints);
    connect(ClearPointsButton, &QPushButton::clicked, this, &TImageWindow::ClearLimbPoints);
    return group;
}

// The fit runs on a worker thread on a shared copy of the pixels, so closing
// the window or opening another picture meanwhile leaves it nothing to lose.
void TImageWindow::StartAutomaticFit() {
    if (!Picture) return;
    const auto kind = static_cast<TImageKind>(KindBox->currentData().toInt());
    const std::shared_ptr<const TImageFile> picture = Picture;
    ++FitGeneration;
    FitWatcher->setProperty("generation", FitGeneration);
    FitWatcher->setFuture(RunInBackground([picture, kind] { return FitLimb(picture->pixels, kind); }));
    AutoFitButton->setEnabled(false);
    LimbOrigin = TLimbOrigin::Automatic;
    StatusText->setText("Fitting the limb...");
    LimbText->setText("Fitting the limb...");
}

void TImageWindow::TakeFit(const TLimbFit& fit) {
    AutoFitButton->setEnabled(true);
    if (!fit.found) {
        StatusText->setText("No limb found: " + QString::fromStdString(fit.failure));
        LimbText->setText("No limb found: " + QString::fromStdString(fit.failure) +
                          " Click points on the limb with the Limb Points tool and fit through them.");
        return;
    }
    Fit = fit;
    StatusText->setText("The limb is fitted.");
    FitFollowUp();
}

void TImageWindow::FitThroughPoints() {
    const auto kind = static_cast<TImageKind>(KindBox->currentData().toInt());
    const TLimbFit fit = FitLimbThroughPoints(LimbPoints, kind);
    if (!fit.found) {
        StatusText->setText("No circle through the points: " + QString::fromStdString(fit.failure));
        return;
    }
    // An automatic fit still running would replace this one when it ends.
    ++FitGeneration;
    AutoFitButton->setEnabled(true);
    LimbOrigin = TLimbOrigin::Points;
    Fit = fit;
    FitFollowUp();
}

void TImageWindow::ClearLimbPoints() {
    LimbPoints.clear();
    PointsFitButton->setEnabled(false);
    ClearPointsButton->setEnabled(false);
    View->update();
}

// The clicked spot and its outline measured again, for a new limb, orientation
// or instant, and the picture drawn with them.
void TImageWindow::MeasureAgain() {
    if (SpotPoint) MeasureAt(*SpotPoint);
    if (OutlineClosed || Region) MeasureOutline();
    FindSpotsPanel->InputsChanged();
    View->update();
}

// A new limb moves the grid and every measured position.
void TImageWindow::FitFollowUp() {
    ShowLimb();
    MeasureAgain();
}

void TImageWindow::ShowLimb() {
    if (!Fit) {
        LimbText->setText(Picture ? "No limb yet." : "Open an image.");
        FitStatus->setText("No limb");
        return;
    }
    const TLimbCircle& c = Fit->circle;
    QString text = QString("Centre %1, %2 px, radius %3 px")
                       .arg(Number(c.centreX, 2), Number(c.centreY, 2), Number(c.radius, 2));
    if (LimbOrigin == TLimbOrigin::Hand) text += "; adjusted by hand";
    else
        text += QString("; residual %1 px (%2 %3 used, %4 set aside)")
                    .arg(Number(Fit->residual, 3))
                    .arg(Fit->pointsUsed)
                    .arg(LimbOrigin == TLimbOrigin::Automatic ? "edge points" : "clicked points")
                    .arg(Fit->pointsRejected);
    LimbText->setText(text + ".");
    FitStatus->setText(LimbOrigin == TLimbOrigin::Hand
                           ? QString("Limb %1, %2 px, r %3 px, by hand")
                                 .arg(Number(c.centreX, 2), Number(c.centreY, 2), Number(c.radius, 2))
                           : QString("Limb %1, %2 px, r %3 px, residual %4 px")
                                 .arg(Number(c.centreX, 2), Number(c.centreY, 2), Number(c.radius, 2),
                                      Number(Fit->residual, 3)));
}

// In the Limb Points tool a drag from the rim changes the radius and one from
// the centre mark moves the centre; a click there still marks a limb point.
bool TImageWindow::StartCircleDrag(QPointF at) {
    if (!Fit || !LimbPointTool->isChecked()) return false;
    const TLimbCircle& c = Fit->circle;
    const double fromCentre = QLineF(at, QPointF(c.centreX, c.centreY)).length();
    const double grab = kGrabDistance / View->Scale();
    if (fromCentre <= grab) Dragging = TCircleDrag::Centre;
    else if (std::fabs(fromCentre - c.radius) <= grab) Dragging = TCircleDrag::Rim;
    else return false;
    DragStart = at;
    CircleAtDragStart = c;
    return true;
}

void TImageWindow::DragCircle(QPointF at) {
    if (!Fit || Dragging == TCircleDrag::None) return;
    TLimbCircle& c = Fit->circle;
    if (Dragging == TCircleDrag::Centre) {
        c.centreX = CircleAtDragStart.centreX + (at.x() - DragStart.x());
        c.centreY = CircleAtDragStart.centreY + (at.y() - DragStart.y());
    } else {
        c.radius = std::max(1.0, QLineF(at, QPointF(c.centreX, c.centreY)).length());
    }
    ++FitGeneration;
    LimbOrigin = TLimbOrigin::Hand;
    ShowLimb();
    View->update();
}

void TImageWindow::EndCircleDrag() {
    if (LimbOrigin == TLimbOrigin::Hand && Fit) FitFollowUp();
    Dragging = TCircleDrag::None;
}

}  // namespace tavro
