// SPDX-License-Identifier: GPL-3.0-or-later
#include <erfa.h>

#include "astro/angles.hpp"
