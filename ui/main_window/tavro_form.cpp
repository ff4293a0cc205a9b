// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's life: construction, the handler guard, start-up, closing,
// and the Help menu.
#include "ui/main_window/tavro_form.hpp"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <exception>

#include "observation/interpolation.hpp"
#include "observation/spot_reduction.hpp"
#include "observation/year_table.hpp"
#include "ui/dialogs/help_window.hpp"
#include "ui/dialogs/tavro_about.hpp"
#include "ui/dialogs/tavro_intro.hpp"
#include "ui/main_window/disk_picture.hpp"
#include "ui/main_window/instant_editor.hpp"
#include "ui/main_window/menu_checks.hpp"
#include "ui/widgets/application.hpp"
#include "ui/widgets/window_setup.hpp"

namespace tavro {

TTavroForm::TTavroForm(QWidget* parent) : QMainWindow(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle("Tavro");
    setFont(WindowFont());
    Session.SetListener([this](const TSessionChange& change) { ShowChange(change); });

    BuildMainMenu();
    BuildControls();
    ConnectControls();
    // The client area below the menu is fixed at 706 x 414 pixels.
    setFixedSize(706, 414 + menuBar()->sizeHint().height());
    CentreOnScreen(this);

    FormCreate();
}

TTavroForm::~TTavroForm() = default;

void TTavroForm::RunHandler(void (TTavroForm::*handler)()) {
    RunHandler([this, handler] { (this->*handler)(); });
}

void TTavroForm::RunHandler(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        QMessageBox::critical(this, kProgramTitle, QString::fromUtf8(error.what()));
    }
}

void TTavroForm::OnClick(QAction* item, void (TTavroForm::*handler)()) {
    OnClick(item, [this, handler] { (this->*handler)(); });
}

void TTavroForm::OnClick(QAction* item, const std::function<void()>& handler) {
    connect(item, &QAction::triggered, this, [this, item, handler] {
        // A checkable item has already toggled its mark; the handlers set the
        // marks themselves, so undo that first.
        if (item->isCheckable()) item->setChecked(!item->isChecked());
        RunHandler(handler);
    });
}

void TTavroForm::ConnectControls() {
    connect(DatePicker, &TInstantEditor::dateChanged, this,
            [this] { RunHandler(&TTavroForm::DatePickerChange); });
    connect(TimePicker, &TInstantEditor::timeChanged, this,
            [this] { RunHandler(&TTavroForm::TimePickerChange); });
    const auto onStep = [this](TInstantField field, int steps) {
        RunHandler([=, this] { InstantStepped(field, steps); });
    };
    connect(DatePicker, &TInstantEditor::Stepped, this, onStep);
    connect(TimePicker, &TInstantEditor::Stepped, this, onStep);
    const auto onChange = [this](QLineEdit* box, void (TTavroForm::*handler)()) {
        connect(box, &QLineEdit::textChanged, this, [this, handler] { RunHandler(handler); });
    };
    onChange(XCoordBox, &TTavroForm::XCoordBoxChange);
    onChange(YCoordBox, &TTavroForm::YCoordBoxChange);
    onChange(SizeBox, &TTavroForm::SizeBoxChange);
    onChange(ObserverLatBox, &TTavroForm::ObserverLatBoxChange);
    onChange(ObserverLongBox, &TTavroForm::ObserverLongBoxChange);
    onChange(DiamBox, &TTavroForm::DiamBoxChange);
    connect(Image, &TDiskPicture::MouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pixel) {
                RunHandler([=, this] { ImageMouseDown(button, modifiers, pixel); });
            });
}

// Closing the main window ends the program: the image, workbench and help
// windows close with it, so none goes on measuring for a window that is gone.
// Should one of them refuse to close, the program goes on as it was.
void TTavroForm::closeEvent(QCloseEvent* event) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window == this || !window->isVisible()) continue;
        if (!window->close()) {
            event->ignore();
            return;
        }
    }
    FormClose();
    event->accept();
}

void TTavroForm::ExitClick() { close(); }

void TTavroForm::Welcome1Click() {
    TIntroForm intro(Observation.HideWelcome, this);
    intro.exec();
}

void TTavroForm::AboutClick() {
    TAboutForm about(this);
    about.exec();
}

void TTavroForm::Contents1Click() {
    if (!HelpWindow) {
        HelpWindow = new THelpWindow(this);
        HelpWindow->setObjectName("HelpWindow");
        CentreOver(HelpWindow, this);
    }
    HelpWindow->show();
    HelpWindow->raise();
    HelpWindow->activateWindow();
}

void TTavroForm::SyncOrientationChecks() {
    DiskOrientation1->setChecked(Observation.Orientation == TDiskOrientation::Equatorial);
    DiskOrientation2->setChecked(Observation.Orientation == TDiskOrientation::RotationAxis);
    DiskOrientation3->setChecked(Observation.Orientation == TDiskOrientation::AltAzimuth);
}

// The orientation's check marks and the Flip and Mirror captions, which name
// the sky's directions on an equatorial card and the card's sides otherwise.
void TTavroForm::ShowChange(const TSessionChange& change) {
    if (change.Orientation) {
        SyncOrientationChecks();
        const bool equatorial = Observation.Orientation == TDiskOrientation::Equatorial;
        FlipMenu->setText(equatorial ? "&Flip (N - S)" : "&Flip (T - B)");
        MirrorMenu->setText(equatorial ? "&Mirror (E - W)" : "&Mirror (L - R)");
    }
    if (change.SolarPosition) ShowSolarPosition();
    if (change.Spot) {
        ShowSpotPosition();
        RedrawDisk();
    }
    if (change.Area) ShowSpotArea();
    if (change.Log) {
        AddtoLogfile1->setEnabled(Observation.LogfileOpen);
        RemoveLastLine1->setEnabled(Session.CanRemoveLastLine());
        PutBackLine1->setEnabled(Session.CanPutBackLine());
        ShowObservationSpots();
    }
}

void TTavroForm::DiskOrientation1Click() { Session.SetOrientation(TDiskOrientation::Equatorial); }
void TTavroForm::DiskOrientation2Click() { Session.SetOrientation(TDiskOrientation::RotationAxis); }
void TTavroForm::DiskOrientation3Click() { Session.SetOrientation(TDiskOrientation::AltAzimuth); }

}  // namespace tavro
