// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/angles.hpp"
#include "ephemeris/delta_t.hpp"
#include "fileio/replace_file.hpp"
