// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "observation/observation.hpp"

namespace tavro::fuzz {

// Makes every text the user sees from `obs` (the solar position and parameter
// readouts, the spot readouts, the area readout and the log line) and aborts
// with the text when one of them shows "nan" or "inf". Also aborts when the
// settings text written for `obs` does not read back complete and unchanged.
void RequireSoundTexts(const TObservation& obs);

}  // namespace tavro::fuzz
