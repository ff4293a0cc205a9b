// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tavro {

// A greyscale picture in plain memory, as the limb fit and the measuring read
// it: rows from top to bottom, each from left to right, one 16-bit brightness
// per pixel. Readers scale 8-bit samples by 257, reduce colour to its
// luminance and stretch FITS data between its smallest and largest finite
// value, so every source arrives on the same 0-65535 scale.
struct TPixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint16_t> brightness;

    std::uint16_t At(int x, int y) const {
        return brightness[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                          static_cast<std::size_t>(x)];
    }
};

}  // namespace tavro
