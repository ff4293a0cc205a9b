// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/arguments.hpp"
#include "observation/observation.hpp"

namespace tavro::cli {

// The observer of --lat and --long, with the window's start values for those not
// given; a longitude above 180 counts as its value minus 360.
TObservation ObserverFor(const TArguments& arguments);

}  // namespace tavro::cli
