// SPDX-License-Identifier: GPL-3.0-or-later
#include <QImage>

#include "ephemeris/delta_t.hpp"
#include "fileio/replace_file.hpp"
#include "ui/window.hpp"
