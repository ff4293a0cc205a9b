// SPDX-License-Identifier: GPL-3.0-or-later
#include "ephemeris/delta_t.hpp"

#include <erfa.h>

#include <array>
#include <span>

namespace tavro {

namespace {

constexpr double kTerrestrialMinusAtomicSeconds = 32.184;
constexpr int kFirstLeapSecondYear = 1960;

// One piece of the polynomial: valid from `From` to before `To` (decimal years),
// in powers of t = (year - `Origin`) / `Scale`.
struct TDeltaTPiece {
    double From, To, Origin, Scale;
    std::array<double, 8> Coefficients;
};

constexpr std::array<TDeltaTPiece, 12> kPieces{{
    {-500, 500, 0, 100,
     {10583.6, -1014.41, 33.78311, -5.952053, -0.1798452, 0.022174192, 0.0090316521, 0}},
    {500, 1600, 1000, 100,
     {1574.2, -556.01, 71.23472, 0.319781, -0.8503463, -0.005050998, 0.0083572073, 0}},
    {1600, 1700, 1600, 1, {120, -0.9808, -0.01532, 1.0 / 7129, 0, 0, 0, 0}},
    {1700, 1800, 1700, 1, {8.83, 0.1603, -0.0059285, 0.00013336, -1.0 / 1174000, 0, 0, 0}},
    {1800, 1860, 1800, 1,
     {13.72, -0.332447, 0.0068612, 0.0041116, -0.00037436, 0.0000121272, -0.0000001699,
      0.000000000875}},
    {1860, 1900, 1860, 1,
     {7.62, 0.5737, -0.251754, 0.01680668, -0.0004473624, 1.0 / 233174, 0, 0}},
    {1900, 1920, 1900, 1, {-2.79, 1.494119, -0.0598939, 0.0061966, -0.000197, 0, 0, 0}},
    {1920, 1941, 1920, 1, {21.20, 0.84493, -0.076100, 0.0020936, 0, 0, 0, 0}},
    {1941, 1961, 1950, 1, {29.07, 0.407, -1.0 / 233, 1.0 / 2547, 0, 0, 0, 0}},
    {1961, 1986, 1975, 1, {45.45, 1.067, -1.0 / 260, -1.0 / 718, 0, 0, 0, 0}},
    {1986, 2005, 2000, 1,
     {63.86, 0.3345, -0.060374, 0.0017275, 0.000651814, 0.00002373599, 0, 0}},
    {2005, 2050, 2000, 1, {62.92, 0.32217, 0.005589, 0, 0, 0, 0, 0}},
}};

double Polynomial(std::span<const double> coefficients, double t) {
    double sum = 0;
    for (auto it = coefficients.rbegin(); it != coefficients.rend(); ++it) sum = sum * t + *it;
    return sum;
}

}  // namespace

double PolynomialDeltaTSeconds(double decimalYear) {
    for (const TDeltaTPiece& piece : kPieces) {
        if (decimalYear >= piece.From && decimalYear < piece.To) {
            return Polynomial(piece.Coefficients, (decimalYear - piece.Origin) / piece.Scale);
        }
    }
    // The long-term parabola, joined to the 2005-2050 piece by a linear term
    // up to 2150.
    const double u = (decimalYear - 1820) / 100;
    const double parabola = -20 + 32 * u * u;
    if (decimalYear >= 2050 && decimalYear < 2150) return parabola - 0.5628 * (2150 - decimalYear);
    return parabola;
}

double TerrestrialMinusUniversalSeconds(int year, int month, int day, double dayFraction) {
    if (year >= kFirstLeapSecondYear) {
        double atomicMinusUniversal = 0;
        if (eraDat(year, month, day, dayFraction, &atomicMinusUniversal) == 0) {
            return atomicMinusUniversal + kTerrestrialMinusAtomicSeconds;
        }
    }
    return PolynomialDeltaTSeconds(year + (month - 0.5) / 12);
}

}  // namespace tavro
