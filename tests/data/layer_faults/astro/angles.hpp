// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>
#include <QString>
#include "observation/observation.hpp"
