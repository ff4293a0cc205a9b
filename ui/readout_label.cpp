// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/readout_label.hpp"

#include <QLabel>
#include <QLocale>

namespace tavro {

char WindowDecimalSeparator() {
    const QString point = QLocale::system().decimalPoint();
    if (point.size() == 1 && point.at(0).unicode() < 128)
        return static_cast<char>(point.at(0).unicode());
    return '.';
}

QString FromCore(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

void SetLabelText(QLabel* label, const QString& text) {
    label->setText(text);
    label->adjustSize();
}

void ShowReadout(QLabel* label, const TLabelText& readout) {
    SetLabelText(label, FromCore(readout.Text));
    if (readout.Left)
        SetLeft(label, *readout.Left);
}

void SetLeft(QWidget* widget, int left) { widget->move(left, widget->y()); }

}  // namespace tavro
