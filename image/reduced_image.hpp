// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "image/pixel_image.hpp"

namespace tavro {

// A small copy of a picture for the first look at it: each cell stands for a
// block of `factor` x `factor` pixels (fewer at the right and bottom edges)
// and holds their mean, or their smallest value, which keeps a thin dark line
// as dark as it is. Cell (i, j) covers pixels [i f, (i+1) f) x [j f, (j+1) f).
struct TReducedImage {
    int width = 0;
    int height = 0;
    int factor = 1;
    std::vector<float> values;

    float At(int i, int j) const { return values[static_cast<std::size_t>(j) * width + i]; }
};

enum class TBlockValue { Mean, Darkest };

// Reduces the picture so that its longer side has at most `longestSide` cells.
// Reads every pixel once, row by row.
TReducedImage ReduceImage(const TPixelImage& image, int longestSide, TBlockValue value);

// The value below which the share `fraction` (0 to 1) of the cells lies.
float Percentile(const TReducedImage& reduced, double fraction);

// The threshold that best splits the cells into a dark and a bright class
// (the one that maximises the variance between the classes).
float SplittingThreshold(const TReducedImage& reduced);

}  // namespace tavro
