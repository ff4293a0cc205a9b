// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/decimal_text.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

namespace tavro {

namespace {

// 10^k for k from 0 to kMaxDecimals; each is exact as a double.
constexpr std::array<double, kMaxDecimals + 1> kPowersOfTen = [] {
    std::array<double, kMaxDecimals + 1> powers{};
    double p = 1.0;
    for (double& power : powers) {
        power = p;
        p *= 10.0;
    }
    return powers;
}();

int ClampedDecimals(int k) { return k < 0 ? 0 : (k > kMaxDecimals ? kMaxDecimals : k); }

double PowerOfTen(int k) { return kPowersOfTen[static_cast<std::size_t>(k)]; }

// True for the text of a number all of whose digits are 0 ("-0.00"); false
// for any other number and for "-inf" and "-nan", which have no digits.
bool IsZeroText(std::string_view text) {
    bool hasDigit = false;
    for (char c : text) {
        if (c >= '1' && c <= '9') return false;
        if (c == '0') hasDigit = true;
    }
    return hasDigit;
}

// Below this many units of the last decimal, the double nearest N / 10^k lies
// within a quarter unit of it, so its exact decimal value rounded to k decimals
// is N itself.
constexpr double kExactUnitsLimit = 1125899906842624.0;  // 2^50

// The text of N / 10^k when x is the double nearest that quotient (as RoundHalfUp
// makes it): the digits of the whole number N with the point set in, which is
// what the general conversion gives for such an x. False for any other x.
bool WriteScaledInteger(double x, int decimals, char separator, std::string& text) {
    const double scale = PowerOfTen(decimals);
    const double scaled = x * scale;
    if (!(std::fabs(scaled) < kExactUnitsLimit)) return false;
    // The nearest whole number of units; the check below makes sure of it.
    const long long n = static_cast<long long>(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
    if (static_cast<double>(n) / scale != x) return false;
    // Written from the last decimal backwards: k decimals, the point, then the
    // integer digits (at least one), then the sign (zero never takes one).
    char buffer[48];
    char* const end = buffer + sizeof buffer;
    char* first = end;
    unsigned long long digits = static_cast<unsigned long long>(n < 0 ? -n : n);
    for (int i = 0; i < decimals; ++i) {
        *--first = static_cast<char>('0' + digits % 10);
        digits /= 10;
    }
    if (decimals > 0) *--first = separator;
    do {
        *--first = static_cast<char>('0' + digits % 10);
        digits /= 10;
    } while (digits != 0);
    if (n < 0) *--first = '-';
    text.assign(first, end);
    return true;
}

}  // namespace

double RoundHalfUp(double x, int k) {
    // Dividing by the exact power of ten gives the double nearest the decimal
    // value, so later comparisons such as v >= 10 behave as on paper.
    const double scale = PowerOfTen(ClampedDecimals(k));
    const double scaled = x * scale;
    // From 2^52 on, every double is a whole number at this scale already, and
    // scaling a huge value could overflow to infinity: such a value stays as it is.
    if (std::fabs(scaled) >= 4503599627370496.0) return x;
    const double rounded = std::floor(scaled + 0.5) / scale;
    return rounded == 0.0 ? 0.0 : rounded;
}

std::string FixedText(double x, int k, char separator) {
    const int decimals = ClampedDecimals(k);
    std::string text;
    if (WriteScaledInteger(x, decimals, separator, text)) return text;
    text = NearestFixedText(x, decimals);
    if (text.size() > 1 && text.front() == '-' && IsZeroText(text)) text.erase(0, 1);
    if (separator != '.') {
        for (char& c : text) {
            if (c == '.') c = separator;
        }
    }
    return text;
}

std::string NearestFixedText(double x, int decimals) {
    // Short texts, the usual case, fit the buffer on the stack; the largest
    // double needs 309 integer digits, a sign and a point beside its decimals.
    std::array<char, 64> buffer;
    const auto [end, ec] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), x, std::chars_format::fixed, decimals);
    if (ec == std::errc{}) return std::string(buffer.data(), end);
    std::string text(std::size_t(320 + (decimals > 0 ? decimals : 0)), '\0');
    const auto [longEnd, longError] =
        std::to_chars(text.data(), text.data() + text.size(), x, std::chars_format::fixed, decimals);
    text.resize(longError == std::errc{} ? std::size_t(longEnd - text.data()) : 0);
    return text;
}

}  // namespace tavro
