// SPDX-License-Identifier: GPL-3.0-or-later
#include "ephemeris/yearly_data_file.hpp"

#include <charconv>

#include "ephemeris/precise_day_record.hpp"
#include "fileio/replace_file.hpp"

namespace tavro {

namespace {

constexpr const char* kMonthTokens[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Fixed-point text with `decimals` digits, independent of the process locale.
std::string Fixed(double value, int decimals) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    return std::string(text, result.ptr);
}

std::string RecordLine(const TDayEphemeris& record) {
    const TRecordPrecision& precision = kDataFilePrecision;
    std::string line = std::to_string(record.Year);
    line += ' ';
    line += kMonthTokens[record.Month - 1];
    for (const std::string& field :
         {std::to_string(record.Day), Fixed(record.RA, precision.PositionDecimals),
          Fixed(record.Dec, precision.PositionDecimals), Fixed(record.B0, precision.RotationDecimals),
          Fixed(record.L0, precision.RotationDecimals), Fixed(record.P, precision.RotationDecimals),
          std::to_string(record.DiamMin), Fixed(record.DiamSec, precision.DiamSecDecimals),
          std::to_string(record.CR)}) {
        line += ' ';
        line += field;
    }
    line += '\n';
    return line;
}

}  // namespace

std::string DataFileText(int year) {
    std::string text = "Tavro solar ephemeris " + std::to_string(year) + " at 0h UT\n";
    text += "Year Month Day RA(h) Dec(deg) B0(deg) L0(deg) P(deg) DiamMin DiamSec CR\n";
    for (const TDayEphemeris& record : PreciseYearRecords(year, kDataFilePrecision)) {
        text += RecordLine(record);
    }
    return text;
}

bool WriteDataFile(const std::string& path, int year, std::string& error) {
    if (year < kFirstDataFileYear || year > kLastDataFileYear) {
        error = "the year must be from " + std::to_string(kFirstDataFileYear) + " to " +
                std::to_string(kLastDataFileYear) + ", not " + std::to_string(year);
        return false;
    }
    return ReplaceFileWithText(path, DataFileText(year), error);
}

}  // namespace tavro
