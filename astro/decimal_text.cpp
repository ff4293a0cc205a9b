// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/decimal_text.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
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

// "00" to "99": a whole number's digits are written two at a time.
constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (std::size_t i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// Writes the last `count` digits of `digits` so that they end before `end`,
// two at a time, removes them from `digits` and returns the first.
char* WriteLastDigits(char* end, unsigned long long& digits, int count) {
    for (; count >= 2; count -= 2) {
        end -= 2;
        std::memcpy(end, &kDigitPairs[2 * (digits % 100)], 2);
        digits /= 100;
    }
    if (count == 1) {
        *--end = static_cast<char>('0' + digits % 10);
        digits /= 10;
    }
    return end;
}

// Writes the text of N / 10^k (n = N, k = decimals): the digits of the whole
// number with the point set in, at least one integer digit and a minus sign
// before a negative N. It ends before `end`; its first character is returned.
// It takes at most 18 characters when |n| < 2^50: 16 digits, the point and a sign.
char* WriteUnits(long long n, int decimals, char separator, char* end) {
    // Written from the last decimal backwards: k decimals, the point, then the
    // integer digits (at least one), then the sign (zero never takes one).
    unsigned long long digits = static_cast<unsigned long long>(n < 0 ? -n : n);
    char* first = WriteLastDigits(end, digits, decimals);
    if (decimals > 0) *--first = separator;
    while (digits >= 100) first = WriteLastDigits(first, digits, 2);
    first = WriteLastDigits(first, digits, digits >= 10 ? 2 : 1);
    if (n < 0) *--first = '-';
    return first;
}

// The text of N / 10^k when x is the double nearest that quotient (as RoundHalfUp
// makes it), which is what the general conversion gives for such an x, written
// so that it ends before `end`; nullptr for any other x.
char* WriteScaledInteger(double x, int decimals, char separator, char* end) {
    const double scale = PowerOfTen(decimals);
    const double scaled = x * scale;
    if (!(std::fabs(scaled) < kExactUnitsLimit)) return nullptr;
    // The nearest whole number of units; the check below makes sure of it.
    const long long n = static_cast<long long>(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
    if (static_cast<double>(n) / scale != x) return nullptr;
    return WriteUnits(n, decimals, separator, end);
}

// Where a text written backwards ends in a buffer of kScaledBufferSize: a
// copy of kShortFixedTextRoom characters from its first stays within it.
constexpr std::size_t kScaledTextEnd = 24;
constexpr std::size_t kScaledBufferSize = kScaledTextEnd + kShortFixedTextRoom;

// x rounded half up to `decimals` (clamped already), and the whole number of
// units of that decimal, floor(x * 10^k + 0.5), when |x| * 10^k is below 2^52.
struct TRounding {
    double Value;
    double Units;
    bool Scaled;
};

TRounding Round(double x, int decimals) {
    // Dividing by the exact power of ten gives the double nearest the decimal
    // value, so later comparisons such as v >= 10 behave as on paper.
    const double scale = PowerOfTen(decimals);
    const double scaled = x * scale;
    // From 2^52 on, every double is a whole number at this scale already, and
    // scaling a huge value could overflow to infinity: such a value stays as it is.
    if (std::fabs(scaled) >= 4503599627370496.0) return {x, 0.0, false};
    const double units = std::floor(scaled + 0.5);
    const double rounded = units / scale;
    return {rounded == 0.0 ? 0.0 : rounded, units, true};
}

}  // namespace

double RoundHalfUp(double x, int k) { return Round(x, ClampedDecimals(k)).Value; }

std::string FixedText(double x, int k, char separator) {
    const int decimals = ClampedDecimals(k);
    std::array<char, kScaledTextEnd> buffer;
    if (char* first = WriteScaledInteger(x, decimals, separator, buffer.data() + buffer.size()))
        return std::string(first, buffer.data() + buffer.size());
    std::string text = NearestFixedText(x, decimals);
    if (text.size() > 1 && text.front() == '-' && IsZeroText(text)) text.erase(0, 1);
    if (separator != '.') {
        for (char& c : text) {
            if (c == '.') c = separator;
        }
    }
    return text;
}

std::size_t RoundedFixedText(double x, int k, char separator, char* out, double& rounded) {
    const int decimals = ClampedDecimals(k);
    const TRounding rounding = Round(x, decimals);
    rounded = rounding.Value;
    // Below 2^50 units, the rounded value is the double nearest units / 10^k
    // and scales back to those units exactly: its text is theirs.
    if (!rounding.Scaled || !(std::fabs(rounding.Units) < kExactUnitsLimit)) return 0;
    std::array<char, kScaledBufferSize> buffer;
    char* const end = buffer.data() + kScaledTextEnd;
    const char* const first = WriteUnits(static_cast<long long>(rounding.Units), decimals, separator, end);
    // A copy of fixed length, which the compiler makes a few moves.
    std::memcpy(out, first, kShortFixedTextRoom);
    return static_cast<std::size_t>(end - first);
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

std::string RoundTripText(double x) {
    std::string text;
    AppendRoundTripText(text, x);
    return text;
}

void AppendRoundTripText(std::string& out, double x) {
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, x);
    if (ec == std::errc()) out.append(buffer, static_cast<std::size_t>(end - buffer));
}

}  // namespace tavro
