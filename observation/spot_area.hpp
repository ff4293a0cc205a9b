#pragma once

#include <optional>
#include <string>

#include "observation/observation.hpp"

namespace tavro {

// What the area label shows: its text, whether it is red (the spot is 60 degrees
// or more from the disk centre, where foreshortening makes the area unreliable),
// and, for areas of four digits or more, the label's new left edge in pixels.
// Without a left edge the label stays where it last was.
struct TAreaReadout {
    std::string Text;
    bool Red;
    std::optional<int> Left;
    bool operator==(const TAreaReadout&) const = default;
};

// The digits of a whole number `n` of any size, as the area readout and the
// log write it.
std::string WholeNumberText(double n);

// Chooses the grid the spot's squares are counted on: 1 mm squares, or squares
// of 1/25 inch. Sets GridIsMillimetre and GridSquareArea (mm^2).
void SelectGrid(TObservation& obs, bool millimetre);

// The readout of an area in millionths of the hemisphere for a spot at `rho`
// degrees from the disk centre (kNoValue: off the disk), rounded to the nearest
// 10 (precision 1) or the nearest 1 (any other precision).
TAreaReadout AreaReadout(double area, double rho, int precision);

// Turns SpotSquares on the grid into SpotArea, the spot's area in millionths of
// the visible hemisphere corrected for foreshortening (0 off the disk), and
// returns its readout at AreaPrecision. Reads SpotRho, so the spot is reduced first.
TAreaReadout UpdateSpotArea(TObservation& obs);

}  // namespace tavro
