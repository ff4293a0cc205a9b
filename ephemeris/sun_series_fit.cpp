// SPDX-License-Identifier: GPL-3.0-or-later
// Fitting the built-in Chebyshev table to the full model: used by its
// generator and by the test that keeps the committed table in step.
#include <erfa.h>

#include <algorithm>
#include <cmath>

#include "ephemeris/sun_series_table.hpp"

namespace tavro {

namespace {

constexpr double kMjdZero = 2400000.5;  // the modified Julian date's zero as a Julian date
constexpr int kMostTerms = std::max({kEarthTerms, kSunVelocityTerms, kNutationTerms});

// Fits `count` coefficients of each of `components` quantities on a segment,
// from the model at the Chebyshev nodes, into `coefficients` (component after
// component, in whole units). `model` writes the quantities at an MJD.
template <typename TModel>
void FitSeries(int segment, int components, int count, TModel model, double* coefficients) {
    double sums[3][kMostTerms]{};
    for (int node = 0; node < count; ++node) {
        const double angle = M_PI * (node + 0.5) / count;
        const double mjd = SeriesSegmentStart(segment) + 0.5 * kSeriesSegmentDays * (1 + std::cos(angle));
        double values[3];
        model(mjd, values);
        for (int c = 0; c < components; ++c)
            for (int k = 0; k < count; ++k) sums[c][k] += values[c] * std::cos(k * angle);
    }
    for (int c = 0; c < components; ++c)
        for (int k = 0; k < count; ++k)
            // (+ 0.0 turns a rounded -0 into 0.)
            coefficients[c * count + k] =
                std::nearbyint(sums[c][k] * (k == 0 ? 1.0 : 2.0) / count / kSeriesUnit) + 0.0;
}

}  // namespace

TSeriesSegment FitSeriesSegment(int segment) {
    TSeriesSegment coefficients{};
    FitSeries(
        segment, 3, kEarthTerms,
        [](double mjd, double* values) {
            double heliocentric[2][3], barycentric[2][3];
            eraEpv00(kMjdZero, mjd, heliocentric, barycentric);
            for (int i = 0; i < 3; ++i) values[i] = heliocentric[0][i];
        },
        coefficients.data());
    FitSeries(
        segment, 3, kSunVelocityTerms,
        [](double mjd, double* values) {
            double heliocentric[2][3], barycentric[2][3];
            eraEpv00(kMjdZero, mjd, heliocentric, barycentric);
            for (int i = 0; i < 3; ++i) values[i] = barycentric[1][i] - heliocentric[1][i];
        },
        coefficients.data() + kSeriesSunVelocityOffset);
    FitSeries(
        segment, 2, kNutationTerms,
        [](double mjd, double* values) { eraNut06a(kMjdZero, mjd, &values[0], &values[1]); },
        coefficients.data() + kSeriesNutationOffset);
    return coefficients;
}

}  // namespace tavro
