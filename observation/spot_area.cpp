// SPDX-License-Identifier: GPL-3.0-or-later
#include "observation/spot_area.hpp"

#include <charconv>
#include <cmath>

#include "astro/angles.hpp"

namespace tavro {

namespace {

// The label stands at this left edge until an area of four digits or more re-centres it.
constexpr int kAreaLabelLeft = 204;
constexpr double kRedFromRho = 60.0;

}  // namespace

// Within the range where every whole double is exact as a 64-bit integer, that
// integer's digits are the text; -0 keeps its sign through the general conversion.
std::string WholeNumberText(double n) {
    constexpr double kExactIntegerLimit = 9007199254740992.0;  // 2^53
    if (std::fabs(n) < kExactIntegerLimit && !(n == 0 && std::signbit(n)))
        return std::to_string(static_cast<long long>(n));
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, n, std::chars_format::fixed, 0);
    return std::string(buffer, result.ptr);
}

void SelectGrid(TObservation& obs, bool millimetre) {
    obs.GridIsMillimetre = millimetre;
    obs.GridSquareArea = millimetre ? 1.0 : 0.0016 * obs.MmPerInch * obs.MmPerInch;
}

TAreaReadout AreaReadout(double area, double rho, int precision) {
    if (rho == kNoValue) return {"     -", false, std::nullopt};
    // An area beyond the range of numbers (a huge count of squares on a tiny
    // disk) has no digits to show.
    if (!std::isfinite(area)) return {"     -", rho >= kRedFromRho, std::nullopt};
    // Kept as a double: the count of squares is not bounded, so neither is n.
    const double n = precision == 1 ? std::floor(0.1 * area + 0.5) * 10.0 : std::floor(area + 0.5);
    const std::string digits = WholeNumberText(n);
    TAreaReadout readout{"", rho >= kRedFromRho, std::nullopt};
    if (n < 10) readout.Text = "    " + digits;
    else if (n < 100) readout.Text = "  " + digits;
    else if (n < 1000) readout.Text = " " + digits;
    else {
        readout.Text = digits;
        readout.Left = kAreaLabelLeft - static_cast<int>(readout.Text.size()) / 2;
    }
    return readout;
}

TAreaReadout UpdateSpotArea(TObservation& obs) {
    const double measured =
        obs.SpotSquares * obs.GridSquareArea * 2.0 * 1000000.0 / (kPi * obs.DiskDiameter * obs.DiskDiameter);
    // No squares is no area, also on a disk so small that its area rounds to 0
    // (the quotient would then be NaN).
    const bool none = obs.SpotRho == kNoValue || obs.SpotSquares == 0.0;
    obs.SpotArea = none ? 0.0 : measured / std::cos(Radians(obs.SpotRho));
    return AreaReadout(obs.SpotArea, obs.SpotRho, obs.AreaPrecision);
}

}  // namespace tavro
