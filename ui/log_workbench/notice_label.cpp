// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/log_workbench/notice_label.hpp"

#include <QLabel>

namespace tavro {

QLabel* NewNoticeLabel() {
    auto* label = new QLabel;
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setStyleSheet("QLabel { background: #fff3cd; color: #5c4400; padding: 4px; }");
    label->hide();
    return label;
}

}  // namespace tavro
