// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/arguments.hpp"
#include "observation/observation.hpp"

namespace tavro::cli {

// The card's disk as the options give it, onto `obs`: --disk MM or --disk-in
// IN (the window's diameter rules), --orientation equatorial|altazimuth|rotation,
// --flip and --mirror; the window's start values for those not given.
void ApplyDiskOptions(const TArguments& arguments, TObservation& obs);

}  // namespace tavro::cli
