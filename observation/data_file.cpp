// SPDX-License-Identifier: GPL-3.0-or-later
#include "observation/data_file.hpp"

#include <array>

#include "astro/calendar.hpp"
#include "astro/day_record_text.hpp"
#include "fileio/number_token.hpp"
#include "fileio/regular_file_input.hpp"
#include "fileio/token_reader.hpp"

namespace tavro {

namespace {

// Header words are shorter than 132 characters; a record token is a short
// number or month name, so anything longer than kRecordTokenLimit is junk.
constexpr std::size_t kHeaderWordLimit = 131;
constexpr std::size_t kRecordTokenLimit = 64;
constexpr int kHeaderWords = kDataFileTitleWords + int(kDayRecordFieldCount);
constexpr int kRotationLimit = 1000000;

using TRecordTokens = std::array<std::string, kDayRecordFieldCount>;

const std::string& Token(const TRecordTokens& tokens, TDayRecordField field) {
    return tokens[static_cast<std::size_t>(field)];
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
    TRecordTokens tokens;
    for (std::string& token : tokens)
        if (!reader.Next(kRecordTokenLimit, token)) return false;

    int year = 0, month = 0, day = 0, diamMin = 0, rotation = 0;
    double ra = 0, dec = 0, b0 = 0, l0 = 0, p = 0, diamSec = 0;
    using enum TDayRecordField;
    const bool parsed =
        ParseNumberToken(Token(tokens, Year), year) && MonthFromToken(Token(tokens, Month), month) &&
        ParseNumberToken(Token(tokens, Day), day) && ParseNumberToken(Token(tokens, RA), ra) &&
        ParseNumberToken(Token(tokens, Dec), dec) && ParseNumberToken(Token(tokens, B0), b0) &&
        ParseNumberToken(Token(tokens, L0), l0) && ParseNumberToken(Token(tokens, P), p) &&
        ParseNumberToken(Token(tokens, DiamMin), diamMin) &&
        ParseNumberToken(Token(tokens, DiamSec), diamSec) && ParseNumberToken(Token(tokens, CR), rotation);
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
