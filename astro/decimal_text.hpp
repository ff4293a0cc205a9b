// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>

namespace tavro {

// Rounding to a number of decimals and the fixed-decimal text of a number, in
// the C conventions whatever the process locale. The readouts, the log, the
// daily records, their data files and the built-in tables all round and write
// their numbers here.

// The most decimals RoundHalfUp and FixedText keep; larger counts act as this.
inline constexpr int kMaxDecimals = 15;

// Rounds x to k decimals with ties upward, for negative values too:
// floor(x * 10^k + 0.5) / 10^k, the result being the double nearest that
// decimal value. A value that rounds to zero is +0. k is 0 to kMaxDecimals
// (clamped). A value too large to have digits at that place (|x| * 10^k at
// least 2^52), an infinity or NaN is returned unchanged.
double RoundHalfUp(double x, int k);

// The decimal text of x with exactly k decimals (0 to kMaxDecimals, clamped), at
// least one integer digit and a leading minus sign for negative values, never
// for a text of zero ("0.00" for -0.001). For a value already rounded with
// RoundHalfUp(x, k) the text shows exactly that decimal value; any other value
// is rounded to nearest from its exact binary value. `separator` replaces the
// decimal point.
std::string FixedText(double x, int k, char separator = '.');

// The room RoundedFixedText needs at `out`.
inline constexpr std::size_t kShortFixedTextRoom = 24;

// Rounds x with RoundHalfUp(x, k), leaving the result in `rounded`, and writes
// FixedText(rounded, k, separator) at `out` (which has kShortFixedTextRoom
// characters of room; those after the text are left undefined) and returns its
// length, when the rounded value is below 2^50 units of its last decimal;
// otherwise writes nothing and returns 0, and the caller takes FixedText. For
// the log's lines, written by the million.
std::size_t RoundedFixedText(double x, int k, char separator, char* out, double& rounded);

// The text std::to_chars writes in fixed notation with `decimals` digits after
// the point: x rounded to nearest from its exact binary value (a tie of the
// binary value itself, such as 0.125 at two decimals, to the even digit), and a
// negative value that rounds to zero keeps its sign ("-0.00" for -0.001, and
// for -0.0). NaN and the infinities give "nan", "-nan", "inf" and "-inf". This
// is also what printf's "%.*f" writes in the C locale.
std::string NearestFixedText(double x, int decimals);

// The shortest decimal text that reads back as x, in the C conventions (what
// std::to_chars writes without a format: "0.1", "150", "1e+300", "-inf", "nan").
std::string RoundTripText(double x);
void AppendRoundTripText(std::string& out, double x);

}  // namespace tavro
