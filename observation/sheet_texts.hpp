// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "observation/observation.hpp"
#include "observation/observing_sheet.hpp"
#include "observation/sheet_validity.hpp"

namespace tavro {

// The texts printed on an observing sheet, from the same readout formatting the
// window's labels use.
struct TSheetTexts {
    std::string Title;                     // date and time UT
    std::vector<std::string> HeaderLines;  // place, orientation, elements, validity, scale
    std::string OverlayCaption;            // one line for the overlay
};

TSheetTexts SheetTexts(const TObservation& obs, const TSheetValidity& validity,
                       const TSheetGridOptions& grid);

// "Equatorial", "AltAzimuth" or "Rotation Axis", then ", flipped" and ", mirrored" as set.
std::string OrientationText(const TObservation& obs);

// The span of the validity window: ends to the whole minute inside the window,
// the date written where it differs from the instant's.
std::string ValidityText(const TInstant& instant, const TSheetValidity& validity);

}  // namespace tavro
