// SPDX-License-Identifier: GPL-3.0-or-later
#include "observation/data_file.hpp"

#include <array>
#include <string_view>

#include "astro/calendar.hpp"
#include "fileio/number_token.hpp"
#include "fileio/regular_file_input.hpp"
#include "fileio/token_reader.hpp"

namespace tavro {

namespace {

// Header words are shorter than 132 characters; a record token is a short
// number or month name, so anything longer than kRecordTokenLimit is junk.
constexpr std::size_t kHeaderWordLimit = 131;
constexpr std::size_t kRecordTokenLimit = 64;
constexpr int kHeaderWords = 18;
constexpr int kRecordTokens = 11;
constexpr int kRotationLimit = 1000000;

constexpr std::array<std::string_view, 12> kMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

bool ParseMonth(std::string_view text, int& month) {
    for (std::size_t i = 0; i < kMonthNames.size(); ++i) {
        if (text == kMonthNames[i]) {
            month = int(i) + 1;
            return true;
        }
    }
    return false;
}

// Closed range test that also refuses NaN.
bool InRange(double value, double low, double high) { return value >= low && value <= high; }
bool InHalfOpenRange(double value, double low, double high) { return value >= low && value < high; }

bool SkipHeader(TTokenReader& reader) {
    std::string word;
    for (int i = 0; i < kHeaderWords; ++i)
        if (!reader.Next(kHeaderWordLimit, word)) return false;
    return true;
}

// Reads one record of 11 tokens and checks each value's form and range.
bool ReadRecord(TTokenReader& reader, TDayEphemeris& record) {
    std::array<std::string, kRecordTokens> tokens;
    for (std::string& token : tokens)
        if (!reader.Next(kRecordTokenLimit, token)) return false;

    int year = 0, month = 0, day = 0, diamMin = 0, rotation = 0;
    double ra = 0, dec = 0, b0 = 0, l0 = 0, p = 0, diamSec = 0;
    const bool parsed = ParseNumberToken(tokens[0], year) && ParseMonth(tokens[1], month) &&
                        ParseNumberToken(tokens[2], day) && ParseNumberToken(tokens[3], ra) &&
                        ParseNumberToken(tokens[4], dec) && ParseNumberToken(tokens[5], b0) &&
                        ParseNumberToken(tokens[6], l0) && ParseNumberToken(tokens[7], p) &&
                        ParseNumberToken(tokens[8], diamMin) && ParseNumberToken(tokens[9], diamSec) &&
                        ParseNumberToken(tokens[10], rotation);
    if (!parsed) return false;
    const bool sensible = InHalfOpenRange(ra, 0, 24) && InRange(dec, -90, 90) && InRange(b0, -90, 90) &&
                          InHalfOpenRange(l0, 0, 360) && InRange(p, -180, 180) && diamMin >= 0 &&
                          diamMin < 60 && InRange(diamSec, 0, 60) && rotation >= -kRotationLimit &&
                          rotation <= kRotationLimit;
    if (!sensible) return false;

    record.Year = year;
    record.Month = month;
    record.Day = day;
    record.RA = ra;
    record.Dec = dec;
    record.B0 = b0;
    record.L0 = l0;
    record.P = p;
    record.DiamMin = diamMin;
    record.DiamSec = diamSec;
    record.CR = rotation;
    return true;
}

// Reads every day of `year` in order into `table`; true when the records and
// nothing else follow the header.
bool ReadYear(TTokenReader& reader, int year, TYearTable& table, int& dayCount) {
    if (!SkipHeader(reader)) return false;
    const int days = IsLeapYear(year) ? 366 : 365;
    int month = 1, day = 0;
    for (int slot = 0; slot < days; ++slot) {
        StepDayWalk(year, month, day);
        TDayEphemeris record{};
        if (!ReadRecord(reader, record)) return false;
        if (record.Year != year || record.Month != month || record.Day != day) return false;
        table[slot] = record;
    }
    dayCount = days;
    return reader.AtEnd();
}

}  // namespace

bool ReadDataFile(const std::string& path, int tableYear, TYearTable& table, int& dayCount) {
    // Only a regular file: a folder, a device or a pipe is no data file.
    TRegularFileInput file(path);
    if (!file.IsOpen()) return false;
    std::istream in(&file);
    return ReadDataStream(in, tableYear, table, dayCount);
}

bool ReadDataStream(std::istream& in, int tableYear, TYearTable& table, int& dayCount) {
    if (in.rdbuf() == nullptr) return false;
    SkipByteOrderMark(*in.rdbuf());
    TTokenReader reader(*in.rdbuf());
    TYearTable read = table;
    int readCount = 0;
    try {
        if (!ReadYear(reader, tableYear, read, readCount)) return false;
    } catch (const std::ios_base::failure&) {
        return false;  // the file could not be read to its end
    }
    table = read;
    dayCount = readCount;
    return true;
}

}  // namespace tavro
