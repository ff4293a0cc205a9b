// SPDX-License-Identifier: GPL-3.0-or-later
#include "observation/log_file.hpp"

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "astro/calendar.hpp"
#include "observation/formatting.hpp"

namespace tavro {

namespace {

// Pads chosen by the magnitude of the rounded value, so that columns line up.
const char* SignedPadS1(double v) { return v >= 10 ? " " : (v >= 0 ? "  " : (v > -10 ? " " : "")); }

const char* SignedPadS2(double v) {
    if (v >= 100) return " ";
    if (v >= 10) return "  ";
    if (v >= 0) return "   ";
    if (v > -10) return "  ";
    if (v > -100) return " ";
    return "";
}

const char* UnsignedPadU1(double v) { return v >= 100 ? "" : (v >= 10 ? " " : "  "); }

const char* UnsignedPadU2(double v) {
    return v >= 1000 ? "" : (v >= 100 ? " " : (v >= 10 ? "  " : "   "));
}

const char* SpotLatPad(double v) { return v >= 10 ? "  " : (v >= 0 ? "   " : (v > -10 ? "  " : " ")); }

const char* SpotLongPad(double v) { return v >= 100 ? " " : (v >= 10 ? "  " : "   "); }

const char* AreaPad(int n) {
    if (n < 10) return "     ";
    if (n < 100) return "    ";
    if (n < 1000) return "   ";
    if (n < 10000) return "  ";
    if (n < 100000) return " ";
    return "";
}

class TLogLine {
public:
    explicit TLogLine(char separator) : Separator(separator) { Text.reserve(kTypicalLength); }

    // The pieces go straight onto the line, without joining them first: a batch
    // reduction writes millions of lines.
    void Add(const std::string& field) { Add("", field); }
    void Add(const char* pad, const std::string& field) {
        Text += pad;
        Text += field;
        Text += ' ';
    }
    // A value rounded to k decimals, with the pad its rule gives.
    void AddNumber(double value, int k, const char* (*pad)(double)) {
        const double v = RoundHalfUp(value, k);
        Add(pad(v), FixedText(v, k, Separator));
    }
    // A whole number in plain decimal, as IntText writes it.
    void AddInt(const char* pad, long long n) {
        char digits[24];
        const auto count = static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, n).ptr - digits);
        Text += pad;
        Text.append(digits, count);
        Text += ' ';
    }
    void AddInt(long long n) { AddInt("", n); }
    void AddTwoDigits(int n) { AddInt(n < 10 ? " " : "", n); }

    std::string Text;

private:
    static constexpr std::size_t kTypicalLength = 200;
    char Separator;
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

std::string SystemReason() {
    const int code = errno;
    return code != 0 ? std::string(std::strerror(code)) : std::string("unknown input/output error");
}

// Writes `text` followed by CR LF to the file opened with `mode`, checking the
// open, the write and the close.
bool WriteLine(const std::string& path, const std::string& text, std::ios::openmode mode,
               std::string& error) {
    errno = 0;
    std::ofstream file(path, mode | std::ios::binary);
    if (!file.is_open()) {
        error = "cannot open " + path + ": " + SystemReason();
        return false;
    }
    file << text << "\r\n";
    file.flush();
    if (!file) {
        error = "cannot write " + path + ": " + SystemReason();
        return false;
    }
    file.close();
    if (!file) {
        error = "cannot close " + path + ": " + SystemReason();
        return false;
    }
    error.clear();
    return true;
}

}  // namespace

std::string LogHeaderLine() {
    return std::string("YYYY MM DD HH MM SS      Date        RA        Dec    ") +
           " Alt    Azi     PA    B0    L0      P   SDiam   CR  DO    DDiam     X       Y      " +
           "Size    SLat   SLon   Area  SCR   OLat    OLong";
}

std::string FormatLogLine(const TObservation& obs, char separator) {
    TLogLine line(separator);
    line.AddInt(obs.ObsYear);
    line.AddTwoDigits(obs.ObsMonth);
    line.AddTwoDigits(obs.ObsDay);
    line.AddTwoDigits(obs.ObsHour);
    line.AddTwoDigits(obs.ObsMinute);
    line.AddTwoDigits(obs.ObsSecond);
    line.AddNumber(DecimalYear(obs), 8, NoPad);
    line.AddNumber(obs.SunRA, 5, RightAscensionPad);
    line.AddNumber(obs.SunDec, 5, SignedPadS1);
    line.AddNumber(obs.SunAlt, 2, SignedPadS1);
    line.AddNumber(obs.SunAzi, 2, UnsignedPadU1);
    line.AddNumber(obs.SunPA, 2, SignedPadS1);
    line.AddNumber(obs.SunB0, 2, B0Pad);
    line.AddNumber(obs.SunL0, 2, UnsignedPadU1);
    line.AddNumber(obs.SunP, 2, SignedPadS1);
    line.AddNumber(obs.SunDiamMin + obs.SunDiamSec / 60.0, 3, NoPad);
    line.AddInt(obs.SunCR);
    line.Add(DiskOrientationCode(obs.FlipSign, obs.MirrorSign));
    line.AddNumber(obs.DiskDiameter, 3, UnsignedPadU2);
    line.AddNumber(obs.SpotX, 2, SignedPadS2);
    line.AddNumber(obs.SpotY, 2, SignedPadS2);
    line.AddNumber(obs.SpotSquares * obs.GridSquareArea, 3, UnsignedPadU2);
    line.AddNumber(obs.SpotLat, 1, SpotLatPad);
    line.AddNumber(obs.SpotLong, 1, SpotLongPad);
    const int area = FloorToInt(obs.SpotArea + 0.5);
    line.AddInt(AreaPad(area), area);
    line.AddInt(obs.SpotCR);
    line.AddNumber(obs.ObserverLat, 3, SignedPadS1);
    line.AddNumber(obs.ObserverLong, 3, SignedPadS2);
    return line.Text;
}

bool WriteLogHeader(const std::string& path, std::string& error) {
    return WriteLine(path, LogHeaderLine(), std::ios::out | std::ios::trunc, error);
}

bool AppendLogLine(const std::string& path, const std::string& line, std::string& error) {
    std::error_code ignored;
    const bool existed = std::filesystem::is_regular_file(path, ignored);
    const std::uintmax_t sizeBefore = existed ? std::filesystem::file_size(path, ignored) : 0;
    if (WriteLine(path, line, std::ios::out | std::ios::app, error)) return true;
    // A line cut short (a full disk) is taken out again, so that the log keeps
    // exactly the lines it had; a log this call created goes again.
    if (std::filesystem::is_regular_file(path, ignored)) {
        if (!existed)
            std::filesystem::remove(path, ignored);
        else if (sizeBefore != static_cast<std::uintmax_t>(-1))
            std::filesystem::resize_file(path, sizeBefore, ignored);
    }
    return false;
}

}  // namespace tavro
