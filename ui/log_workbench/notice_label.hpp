// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QLabel;

namespace tavro {

// A hidden label for a message above a tab's contents (why something could
// not be read or done), wrapped, selectable for copying, on a pale yellow.
QLabel* NewNoticeLabel();

}  // namespace tavro
