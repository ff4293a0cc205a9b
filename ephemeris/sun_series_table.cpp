// SPDX-License-Identifier: GPL-3.0-or-later
#include "ephemeris/sun_series_table.hpp"

#include <cmath>

namespace tavro {

namespace {

// The value of a Chebyshev series at x (-1 to 1) and its derivative by x.
struct TSeriesValue {
    double Value, Derivative;
};

TSeriesValue Evaluate(const double* coefficients, int count, double x) {
    // T(k) and its derivative by the recurrences T(k+1) = 2x T(k) - T(k-1),
    // T'(k+1) = 2 T(k) + 2x T'(k) - T'(k-1).
    double t0 = 1, t1 = x, d0 = 0, d1 = 1;
    TSeriesValue sum{coefficients[0] + coefficients[1] * x, coefficients[1]};
    for (int k = 2; k < count; ++k) {
        const double t2 = 2 * x * t1 - t0;
        const double d2 = 2 * t1 + 2 * x * d1 - d0;
        sum.Value += coefficients[k] * t2;
        sum.Derivative += coefficients[k] * d2;
        t0 = t1, t1 = t2, d0 = d1, d1 = d2;
    }
    return {sum.Value * kSeriesUnit, sum.Derivative * kSeriesUnit};
}

// The segment holding an MJD and the MJD's place in it (-1 to 1); none
// outside the table.
struct TSegmentPlace {
    const double* Coefficients;
    double X;
};

std::optional<TSegmentPlace> PlaceOf(double mjd) {
    const double segment = std::floor((mjd - kSeriesFirstMjd) / kSeriesSegmentDays);
    if (!(segment >= 0 && segment < kSeriesSegments)) return std::nullopt;
    const int index = static_cast<int>(segment);
    return TSegmentPlace{kSeriesCoefficients + index * kSeriesSegmentLength,
                         2 * (mjd - SeriesSegmentStart(index)) / kSeriesSegmentDays - 1};
}

}  // namespace

std::optional<TEarthFromSun> TabulatedEarthFromSun(double tdbMjd) {
    const auto place = PlaceOf(tdbMjd);
    if (!place) return std::nullopt;
    TEarthFromSun earth{};
    // d/dt = d/dx * 2 / segment length.
    const double perDay = 2 / kSeriesSegmentDays;
    for (int i = 0; i < 3; ++i) {
        const TSeriesValue position = Evaluate(place->Coefficients + i * kEarthTerms, kEarthTerms, place->X);
        earth.Position.V[i] = position.Value;
        earth.Velocity.V[i] = position.Derivative * perDay;
        earth.SunVelocity.V[i] =
            Evaluate(place->Coefficients + kSeriesSunVelocityOffset + i * kSunVelocityTerms,
                     kSunVelocityTerms, place->X)
                .Value;
    }
    return earth;
}

std::optional<std::array<double, 2>> TabulatedNutation(double ttMjd) {
    const auto place = PlaceOf(ttMjd);
    if (!place) return std::nullopt;
    const double* nutation = place->Coefficients + kSeriesNutationOffset;
    return std::array<double, 2>{Evaluate(nutation, kNutationTerms, place->X).Value,
                                 Evaluate(nutation + kNutationTerms, kNutationTerms, place->X).Value};
}

}  // namespace tavro
