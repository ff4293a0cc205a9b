// SPDX-License-Identifier: GPL-3.0-or-later
#include "ephemeris/delta_t.hpp"

#include <erfa.h>

#include <array>
#include <span>

namespace tavro {

namespace {

constexpr double kTerrestrialMinusAtomicSeconds = 32.184;

// Modified Julian dates (0h UTC) where the models change.
constexpr double kUtcStartMjd = 36934;         // 1960-01-01
constexpr double kPredictionStartMjd = 61406;  // 2027-01-01
constexpr double kJ2000Mjd = 51544.5;
constexpr double kDaysPerJulianYear = 365.25;

// TAI - UTC from a UTC date on: Offset + (MJD - DriftOrigin) * DriftRate
// seconds (the rate is zero from 1972 on). The published table of the
// International Earth Rotation and Reference Systems Service (Bulletin C and
// its history of UTC since 1961).
struct TUtcOffset {
    int Year, Month;
    double Offset, DriftOrigin, DriftRate;
};

constexpr std::array<TUtcOffset, 42> kUtcOffsets{{
    {1960, 1, 1.4178180, 37300, 0.0012960},
    {1961, 1, 1.4228180, 37300, 0.0012960},
    {1961, 8, 1.3728180, 37300, 0.0012960},
    {1962, 1, 1.8458580, 37665, 0.0011232},
    {1963, 11, 1.9458580, 37665, 0.0011232},
    {1964, 1, 3.2401300, 38761, 0.0012960},
    {1964, 4, 3.3401300, 38761, 0.0012960},
    {1964, 9, 3.4401300, 38761, 0.0012960},
    {1965, 1, 3.5401300, 38761, 0.0012960},
    {1965, 3, 3.6401300, 38761, 0.0012960},
    {1965, 7, 3.7401300, 38761, 0.0012960},
    {1965, 9, 3.8401300, 38761, 0.0012960},
    {1966, 1, 4.3131700, 39126, 0.0025920},
    {1968, 2, 4.2131700, 39126, 0.0025920},
    {1972, 1, 10, 0, 0},
    {1972, 7, 11, 0, 0},
    {1973, 1, 12, 0, 0},
    {1974, 1, 13, 0, 0},
    {1975, 1, 14, 0, 0},
    {1976, 1, 15, 0, 0},
    {1977, 1, 16, 0, 0},
    {1978, 1, 17, 0, 0},
    {1979, 1, 18, 0, 0},
    {1980, 1, 19, 0, 0},
    {1981, 7, 20, 0, 0},
    {1982, 7, 21, 0, 0},
    {1983, 7, 22, 0, 0},
    {1985, 7, 23, 0, 0},
    {1988, 1, 24, 0, 0},
    {1990, 1, 25, 0, 0},
    {1991, 1, 26, 0, 0},
    {1992, 7, 27, 0, 0},
    {1993, 7, 28, 0, 0},
    {1994, 7, 29, 0, 0},
    {1996, 1, 30, 0, 0},
    {1997, 7, 31, 0, 0},
    {1999, 1, 32, 0, 0},
    {2006, 1, 33, 0, 0},
    {2009, 1, 34, 0, 0},
    {2012, 7, 35, 0, 0},
    {2015, 7, 36, 0, 0},
    {2017, 1, 37, 0, 0},
}};

double UtcOffsetSeconds(const TUtcOffset& entry, double mjd) {
    return entry.Offset + (mjd - entry.DriftOrigin) * entry.DriftRate;
}

// After the table: TT - UTC has stayed at 69.184 s since 2017-01-01, so the
// prediction starts there with a rate of zero and bends upward with the
// long-term parabola's curvature, 2 x 32 s per century squared.
constexpr double kPredictionStartSeconds = 37 + kTerrestrialMinusAtomicSeconds;
constexpr double kTidalCurvature = 2 * 32.0 / (100.0 * 100.0);  // s per year squared

double PredictedSeconds(double mjd) {
    const double years = (mjd - kPredictionStartMjd) / kDaysPerJulianYear;
    return kPredictionStartSeconds + 0.5 * kTidalCurvature * years * years;
}

// One piece of the Espenak-Meeus polynomials: from `From` to `To` (decimal
// years), in powers of t = (year - `Origin`) / `Scale`.
struct TDeltaTPiece {
    double From, To, Origin, Scale;
    std::array<double, 8> Coefficients;
};

constexpr std::array<TDeltaTPiece, 9> kPieces{{
    {-500, 500, 0, 100, {10583.6, -1014.41, 33.78311, -5.952053, -0.1798452, 0.022174192, 0.0090316521, 0}},
    {500, 1600, 1000, 100, {1574.2, -556.01, 71.23472, 0.319781, -0.8503463, -0.005050998, 0.0083572073, 0}},
    {1600, 1700, 1600, 1, {120, -0.9808, -0.01532, 1.0 / 7129, 0, 0, 0, 0}},
    {1700, 1800, 1700, 1, {8.83, 0.1603, -0.0059285, 0.00013336, -1.0 / 1174000, 0, 0, 0}},
    {1800,
     1860,
     1800,
     1,
     {13.72, -0.332447, 0.0068612, 0.0041116, -0.00037436, 0.0000121272, -0.0000001699, 0.000000000875}},
    {1860, 1900, 1860, 1, {7.62, 0.5737, -0.251754, 0.01680668, -0.0004473624, 1.0 / 233174, 0, 0}},
    {1900, 1920, 1900, 1, {-2.79, 1.494119, -0.0598939, 0.0061966, -0.000197, 0, 0, 0}},
    {1920, 1941, 1920, 1, {21.20, 0.84493, -0.076100, 0.0020936, 0, 0, 0, 0}},
    {1941, 1961, 1950, 1, {29.07, 0.407, -1.0 / 233, 1.0 / 2547, 0, 0, 0, 0}},
}};

// The published pieces disagree by up to a few tenths of a second where they
// meet; each joint is bridged over this many years either side of it.
constexpr double kJointHalfWidthYears = 0.5;

double Polynomial(std::span<const double> coefficients, double t) {
    double sum = 0;
    for (auto it = coefficients.rbegin(); it != coefficients.rend(); ++it) sum = sum * t + *it;
    return sum;
}

double PieceValue(const TDeltaTPiece& piece, double year) {
    return Polynomial(piece.Coefficients, (year - piece.Origin) / piece.Scale);
}

// Before -500: the long-term parabola of Morrison and Stephenson.
double LongTermParabola(double year) {
    const double u = (year - 1820) / 100;
    return -20 + 32 * u * u;
}

// 0 at x = 0, 1 at x = 1, with zero slope at both ends.
double SmoothStep(double x) { return x * x * (3 - 2 * x); }

double Blend(double before, double after, double x) { return before + (after - before) * SmoothStep(x); }

// Delta T from the polynomials at a decimal year before 1961, every joint
// bridged smoothly.
double HistoricalSeconds(double year) {
    auto valueOf = [year](int index) {
        return index < 0 ? LongTermParabola(year) : PieceValue(kPieces[index], year);
    };
    int index = -1;
    while (index + 1 < static_cast<int>(kPieces.size()) &&
           year >= kPieces[index + 1].From - kJointHalfWidthYears)
        ++index;
    if (index < 0) return LongTermParabola(year);
    const double joint = kPieces[index].From;
    if (year < joint + kJointHalfWidthYears)
        return Blend(valueOf(index - 1), valueOf(index),
                     (year - joint + kJointHalfWidthYears) / (2 * kJointHalfWidthYears));
    return valueOf(index);
}

double DecimalYear(double mjd) { return 2000 + (mjd - kJ2000Mjd) / kDaysPerJulianYear; }

// The offset in force on a date: the last entry starting on or before it.
const TUtcOffset& OffsetInForce(int year, int month) {
    const TUtcOffset* inForce = &kUtcOffsets.front();
    for (const TUtcOffset& entry : kUtcOffsets) {
        if (entry.Year > year || (entry.Year == year && entry.Month > month)) break;
        inForce = &entry;
    }
    return *inForce;
}

}  // namespace

double AtomicMinusUtcSeconds(int year, int month, int day, double dayFraction) {
    double mjdZero = 0;
    double mjdDay = 0;
    eraCal2jd(year, month, day, &mjdZero, &mjdDay);
    return UtcOffsetSeconds(OffsetInForce(year, month), mjdDay + dayFraction);
}

double TerrestrialMinusUniversalSeconds(int year, int month, int day, double dayFraction) {
    double mjdZero = 0;
    double mjdDay = 0;
    eraCal2jd(year, month, day, &mjdZero, &mjdDay);
    const double mjd = mjdDay + dayFraction;
    if (mjdDay >= kPredictionStartMjd) return PredictedSeconds(mjd);
    if (mjdDay >= kUtcStartMjd)
        return UtcOffsetSeconds(OffsetInForce(year, month), mjd) + kTerrestrialMinusAtomicSeconds;

    // Through 1959 the polynomial is bridged into the UTC of 1960 (they differ
    // by about 0.02 s).
    const double historical = HistoricalSeconds(DecimalYear(mjd));
    const double bridgeStart = kUtcStartMjd - kDaysPerJulianYear;
    if (mjd <= bridgeStart) return historical;
    const double utc = UtcOffsetSeconds(kUtcOffsets.front(), mjd) + kTerrestrialMinusAtomicSeconds;
    return Blend(historical, utc, (mjd - bridgeStart) / kDaysPerJulianYear);
}

}  // namespace tavro
