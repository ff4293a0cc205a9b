#include "ui/window_setup.hpp"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace tavro {

QFont WindowFont() {
    QFont font("Liberation Sans");
    font.setPixelSize(13);
    return font;
}

void CentreOnScreen(QWidget* window) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

void CentreOver(QWidget* window, const QWidget* over) {
    QRect frame = window->frameGeometry();
    frame.moveCenter(over->frameGeometry().center());
    window->move(frame.topLeft());
}

}  // namespace tavro
