// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop program: the application object, the main window and the
// message loop. An exception while the window is being set up is shown in a
// message box and the program ends with status 1; handlers show their own
// exceptions and the program goes on.
#include <exception>

#include <QApplication>
#include <QMessageBox>

#include "tavro_version.hpp"
#include "ui/tavro_form.hpp"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationDisplayName(QString("Tavro v") + tavro::kShortVersion);
    QApplication::setApplicationVersion(tavro::kVersion);
    QApplication::setDesktopFileName("tavro");
    try {
        tavro::TTavroForm form;
        form.show();
        return QApplication::exec();
    } catch (const std::exception& error) {
        QMessageBox::critical(nullptr, QApplication::applicationDisplayName(),
                              QString::fromUtf8(error.what()));
    }
    return 1;
}
