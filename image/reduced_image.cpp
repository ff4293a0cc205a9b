// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/reduced_image.hpp"

#include <algorithm>
#include <limits>

namespace tavro {

TReducedImage ReduceImage(const TPixelImage& image, int longestSide, TBlockValue value) {
    TReducedImage reduced;
    const int longer = std::max(image.width, image.height);
    reduced.factor = std::max(1, (longer + longestSide - 1) / longestSide);
    const int f = reduced.factor;
    reduced.width = (image.width + f - 1) / f;
    reduced.height = (image.height + f - 1) / f;
    reduced.values.assign(static_cast<std::size_t>(reduced.width) * reduced.height, 0.0f);
    // One row of block sums (or minima) at a time, filled from f picture rows.
    std::vector<std::uint32_t> sums(static_cast<std::size_t>(reduced.width));
    std::vector<std::uint16_t> darkest(static_cast<std::size_t>(reduced.width));
    for (int j = 0; j < reduced.height; ++j) {
        const int y0 = j * f, y1 = std::min(image.height, y0 + f);
        std::fill(sums.begin(), sums.end(), 0u);
        std::fill(darkest.begin(), darkest.end(), std::numeric_limits<std::uint16_t>::max());
        for (int y = y0; y < y1; ++y) {
            const std::uint16_t* row = image.brightness.data() + static_cast<std::size_t>(y) * image.width;
            for (int i = 0; i < reduced.width; ++i) {
                const int x0 = i * f, x1 = std::min(image.width, x0 + f);
                if (value == TBlockValue::Mean) {
                    std::uint32_t sum = 0;
                    for (int x = x0; x < x1; ++x) sum += row[x];
                    sums[i] += sum;
                } else {
                    darkest[i] = std::min(darkest[i], *std::min_element(row + x0, row + x1));
                }
            }
        }
        for (int i = 0; i < reduced.width; ++i) {
            const int cells = (std::min(image.width, (i + 1) * f) - i * f) * (y1 - y0);
            reduced.values[static_cast<std::size_t>(j) * reduced.width + i] =
                value == TBlockValue::Mean ? static_cast<float>(sums[i]) / static_cast<float>(cells)
                                           : static_cast<float>(darkest[i]);
        }
    }
    return reduced;
}

float Percentile(const TReducedImage& reduced, double fraction) {
    std::vector<float> values = reduced.values;
    if (values.empty()) return 0.0f;
    const std::size_t index = std::min(values.size() - 1, static_cast<std::size_t>(fraction * values.size()));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(index), values.end());
    return values[index];
}

float SplittingThreshold(const TReducedImage& reduced) {
    constexpr int kBins = 1024;
    const auto [low, high] = std::minmax_element(reduced.values.begin(), reduced.values.end());
    const float lo = *low, span = *high - *low;
    if (!(span > 0.0f)) return lo;
    std::vector<double> count(kBins, 0.0);
    for (float v : reduced.values)
        count[std::min(kBins - 1, static_cast<int>((v - lo) / span * kBins))] += 1.0;
    double total = 0.0, weighted = 0.0;
    for (int b = 0; b < kBins; ++b) {
        total += count[b];
        weighted += b * count[b];
    }
    double below = 0.0, belowWeighted = 0.0, bestScore = -1.0;
    int best = 0;
    for (int b = 0; b < kBins - 1; ++b) {
        below += count[b];
        belowWeighted += b * count[b];
        const double above = total - below;
        if (below == 0.0 || above == 0.0) continue;
        const double meanBelow = belowWeighted / below, meanAbove = (weighted - belowWeighted) / above;
        const double score = below * above * (meanAbove - meanBelow) * (meanAbove - meanBelow);
        if (score > bestScore) {
            bestScore = score;
            best = b;
        }
    }
    return lo + span * (best + 1) / kBins;
}

}  // namespace tavro
