// SPDX-License-Identifier: GPL-3.0-or-later
#include "logbook/log_file.hpp"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

#include "astro/calendar.hpp"
#include "astro/decimal_text.hpp"
#include "fileio/locked_append.hpp"
#include "logbook/log_columns.hpp"
#include "observation/spot_area.hpp"
#include "window_model/formatting.hpp"

namespace tavro {

namespace {

// Pads chosen by the magnitude of the rounded value, so that columns line up:
// PadSignedToN and PadUnsignedToN give the spaces that bring the whole-number
// part of a value (its minus sign included) to N characters; the spot latitude,
// spot longitude and area pads are those of their own columns.
const char* PadSignedTo3(double v) { return v >= 10 ? " " : (v >= 0 ? "  " : (v > -10 ? " " : "")); }

const char* PadSignedTo4(double v) {
    if (v >= 100) return " ";
    if (v >= 10) return "  ";
    if (v >= 0) return "   ";
    if (v > -10) return "  ";
    if (v > -100) return " ";
    return "";
}

const char* PadUnsignedTo3(double v) { return v >= 100 ? "" : (v >= 10 ? " " : "  "); }

const char* PadUnsignedTo4(double v) { return v >= 1000 ? "" : (v >= 100 ? " " : (v >= 10 ? "  " : "   ")); }

const char* SpotLatPad(double v) { return v >= 10 ? "  " : (v >= 0 ? "   " : (v > -10 ? "  " : " ")); }

const char* SpotLongPad(double v) { return v >= 100 ? " " : (v >= 10 ? "  " : "   "); }

const char* AreaPad(double n) {
    if (n < 10 || !std::isfinite(n)) return "     ";
    if (n < 100) return "    ";
    if (n < 1000) return "   ";
    if (n < 10000) return "  ";
    if (n < 100000) return " ";
    return "";
}

class TLogLine {
public:
    // The fields are put together in a buffer on the stack and go onto `text`
    // when it fills and at the end: a batch reduction writes millions of lines.
    TLogLine(std::string& text, char separator) : Text(text), Separator(separator) {}
    TLogLine(const TLogLine&) = delete;
    TLogLine& operator=(const TLogLine&) = delete;
    ~TLogLine() { Flush(); }

    void Add(const std::string& field) { Add("", field); }
    void Add(const char* pad, const std::string& field) {
        Flush();
        Text += pad;
        Text += field;
        Text += ' ';
    }
    // A value rounded to its column's decimals, with the pad its rule gives.
    void AddNumber(TLogField column, double value, const char* (*pad)(double)) {
        const int k = LogColumn(column).Decimals;
        char* const field = Room();
        // The number is written after the longest pad, then moved up to its own pad.
        double v = 0.0;
        const std::size_t digits = RoundedFixedText(value, k, Separator, field + kPadRoom, v);
        if (digits == 0) {
            Add(pad(v), FixedText(v, k, Separator));
            return;
        }
        std::size_t length = CopyPad(pad(v), field);
        if (length < kPadRoom) std::memmove(field + length, field + kPadRoom, kShortFixedTextRoom);
        length += digits;
        field[length++] = ' ';
        used_ += length;
    }
    // A whole number in plain decimal, as IntText writes it.
    void AddInt(const char* pad, long long n) {
        char* const field = Room();
        std::size_t length = CopyPad(pad, field);
        length =
            static_cast<std::size_t>(std::to_chars(field + length, field + kFieldRoom - 1, n).ptr - field);
        field[length++] = ' ';
        used_ += length;
    }
    void AddInt(long long n) { AddInt("", n); }
    // A number of 0 to 99 in two places, a space before a single digit.
    void AddTwoDigits(int n) {
        if (n < 0 || n > 99) {
            AddInt(n < 10 ? " " : "", n);
            return;
        }
        char* const field = Room();
        field[0] = n < 10 ? ' ' : static_cast<char>('0' + n / 10);
        field[1] = static_cast<char>('0' + n % 10);
        field[2] = ' ';
        used_ += 3;
    }

private:
    // The longest pad of a number (AreaPad's).
    static constexpr std::size_t kPadRoom = 5;
    // The most a field of AddNumber, AddInt or AddTwoDigits takes.
    static constexpr std::size_t kFieldRoom = kPadRoom + kShortFixedTextRoom + 1;

    static std::size_t CopyPad(const char* pad, char* field) {
        std::size_t length = 0;
        while (pad[length] != '\0') {
            field[length] = pad[length];
            ++length;
        }
        return length;
    }

    // Where the next field goes, with kFieldRoom characters of room.
    char* Room() {
        if (used_ + kFieldRoom > sizeof buffer_) Flush();
        return buffer_ + used_;
    }

    void Flush() {
        Text.append(buffer_, used_);
        used_ = 0;
    }

    std::string& Text;
    char Separator;
    // A log line's fields take some 190 characters.
    char buffer_[256];
    std::size_t used_ = 0;
};

const char* NoPad(double) { return ""; }

const char* RightAscensionPad(double v) { return v < 10 ? " " : ""; }

const char* B0Pad(double v) { return v >= 0 ? " " : ""; }

// The Julian date of the start of a year; a batch of log lines mostly stays
// within one year, so the last one asked for is kept (per thread).
double StartOfYear(int year) {
    thread_local int keptYear = 0;
    thread_local double keptStart = JulianDate(0, 1, 1, 0, 0, 0.0);
    if (year != keptYear) {
        keptYear = year;
        keptStart = JulianDate(year, 1, 1, 0, 0, 0.0);
    }
    return keptStart;
}

double DecimalYear(const TObservation& obs) {
    const double j1 = JulianDate(obs.ObsYear, obs.ObsMonth, obs.ObsDay, obs.ObsHour, obs.ObsMinute,
                                 static_cast<double>(obs.ObsSecond));
    const double j0 = StartOfYear(obs.ObsYear);
    const double f = IsLeapYear(obs.ObsYear) ? 1.0 / 366.0 : 1.0 / 365.0;
    return obs.ObsYear + (j1 - j0) * f;
}

const char* DiskOrientationCode(int flipSign, int mirrorSign) {
    if (flipSign == 1) return mirrorSign == 1 ? "NE" : "NW";
    return flipSign == -1 && mirrorSign == 1 ? "SE" : "SW";
}

// What goes before a new line so that it starts a line of its own: nothing
// after a line end, LF after a CR left alone, else CR LF.
std::string_view LineEndBefore(char last) { return last == '\n' ? "" : (last == '\r' ? "\n" : "\r\n"); }

}  // namespace

std::optional<std::string> LogLineRefusal(const TObservation& obs) {
    if (!std::isfinite(obs.SpotArea)) return "the sunspot area is too large to be written";
    return std::nullopt;
}

std::optional<std::string> LogFileRefusal(const std::string& path) { return InPlaceFileRefusal(path); }

std::string LogHeaderLine() {
    std::string header;
    for (const TLogColumn& column : kLogColumns) {
        header.append(column.HeaderWidth - column.Name.size(), ' ');
        header += column.Name;
    }
    return header;
}

std::string FormatLogLine(const TObservation& obs, char separator) {
    std::string text;
    text.reserve(200);
    AppendLogLine(obs, text, separator);
    return text;
}

void AppendLogLine(const TObservation& obs, std::string& text, char separator) {
    TLogLine line(text, separator);
    line.AddInt(obs.ObsYear);
    line.AddTwoDigits(obs.ObsMonth);
    line.AddTwoDigits(obs.ObsDay);
    line.AddTwoDigits(obs.ObsHour);
    line.AddTwoDigits(obs.ObsMinute);
    line.AddTwoDigits(obs.ObsSecond);
    line.AddNumber(TLogField::Date, DecimalYear(obs), NoPad);
    line.AddNumber(TLogField::SunRA, obs.SunRA, RightAscensionPad);
    line.AddNumber(TLogField::SunDec, obs.SunDec, PadSignedTo3);
    line.AddNumber(TLogField::SunAlt, obs.SunAlt, PadSignedTo3);
    line.AddNumber(TLogField::SunAzi, obs.SunAzi, PadUnsignedTo3);
    line.AddNumber(TLogField::SunPA, obs.SunPA, PadSignedTo3);
    line.AddNumber(TLogField::SunB0, obs.SunB0, B0Pad);
    line.AddNumber(TLogField::SunL0, obs.SunL0, PadUnsignedTo3);
    line.AddNumber(TLogField::SunP, obs.SunP, PadSignedTo3);
    line.AddNumber(TLogField::SunDiameter, obs.SunDiamMin + obs.SunDiamSec / 60.0, NoPad);
    line.AddInt(obs.SunCR);
    line.Add(DiskOrientationCode(obs.FlipSign, obs.MirrorSign));
    line.AddNumber(TLogField::DiskDiameter, obs.DiskDiameter, PadUnsignedTo4);
    line.AddNumber(TLogField::SpotX, obs.SpotX, PadSignedTo4);
    line.AddNumber(TLogField::SpotY, obs.SpotY, PadSignedTo4);
    line.AddNumber(TLogField::SpotSize, obs.SpotSquares * obs.GridSquareArea, PadUnsignedTo4);
    line.AddNumber(TLogField::SpotLat, obs.SpotLat, SpotLatPad);
    line.AddNumber(TLogField::SpotLong, obs.SpotLong, SpotLongPad);
    // The true whole number, however large; an area beyond the range of numbers
    // has no digits and shows "-" as the area readout does (the window refuses
    // such a line, see LogLineRefusal).
    const double area = std::floor(obs.SpotArea + 0.5);
    if (std::fabs(area) < 1e15) line.AddInt(AreaPad(area), static_cast<long long>(area));
    else line.Add(AreaPad(area), std::isfinite(area) ? WholeNumberText(area) : "-");
    line.AddInt(obs.SpotCR);
    line.AddNumber(TLogField::ObserverLat, obs.ObserverLat, PadSignedTo3);
    line.AddNumber(TLogField::ObserverLong, obs.ObserverLong, PadSignedTo4);
}

bool WriteLogHeader(const std::string& path, std::string& error) {
    return OverwriteFile(path, LogHeaderLine() + "\r\n", error);
}

bool AppendLogLine(const std::string& path, const std::string& line, std::string& error) {
    // Each window holds the log's lock while it adds its line, so that the end
    // it looks at and the part it may take back are its own.
    return AppendUnderLock(path, LineEndBefore, line + "\r\n", error);
}

}  // namespace tavro
