// SPDX-License-Identifier: GPL-3.0-or-later
#include "ephemeris/yearly_data_file.hpp"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>

#include "ephemeris/precise_day_record.hpp"

namespace tavro {

namespace {

constexpr const char* kMonthTokens[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Fixed-point text with `decimals` digits, independent of the process locale.
std::string Fixed(double value, int decimals) {
    char text[64];
    const auto result =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    return std::string(text, result.ptr);
}

std::string RecordLine(const TDayEphemeris& record) {
    const TRecordPrecision& precision = kDataFilePrecision;
    std::string line = std::to_string(record.Year);
    line += ' ';
    line += kMonthTokens[record.Month - 1];
    for (const std::string& field :
         {std::to_string(record.Day), Fixed(record.RA, precision.PositionDecimals),
          Fixed(record.Dec, precision.PositionDecimals),
          Fixed(record.B0, precision.RotationDecimals),
          Fixed(record.L0, precision.RotationDecimals), Fixed(record.P, precision.RotationDecimals),
          std::to_string(record.DiamMin), Fixed(record.DiamSec, precision.DiamSecDecimals),
          std::to_string(record.CR)}) {
        line += ' ';
        line += field;
    }
    line += '\n';
    return line;
}

// A name beside `path` that no other file has yet.
std::filesystem::path TemporaryPathBeside(const std::filesystem::path& path) {
    std::random_device random;
    std::filesystem::path candidate;
    do {
        candidate = path;
        candidate += ".tmp" + std::to_string(random());
    } while (std::filesystem::exists(candidate));
    return candidate;
}

std::string DataFileText(int year) {
    std::string text = "Tavro solar ephemeris " + std::to_string(year) + " at 0h UT\n";
    text += "Year Month Day RA(h) Dec(deg) B0(deg) L0(deg) P(deg) DiamMin DiamSec CR\n";
    for (const TDayEphemeris& record : PreciseYearRecords(year, kDataFilePrecision)) {
        text += RecordLine(record);
    }
    return text;
}

}  // namespace

bool WriteDataFile(const std::string& path, int year, std::string& error) {
    if (year < kFirstDataFileYear || year > kLastDataFileYear) {
        error = "the year must be from " + std::to_string(kFirstDataFileYear) + " to " +
                std::to_string(kLastDataFileYear) + ", not " + std::to_string(year);
        return false;
    }
    const std::string text = DataFileText(year);
    const std::filesystem::path target(path);
    const std::filesystem::path temporary = TemporaryPathBeside(target);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = "cannot create a file beside " + path;
            return false;
        }
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            error = "cannot write the data for " + path;
            return false;
        }
    }
    std::error_code renameError;
    std::filesystem::rename(temporary, target, renameError);
    if (renameError) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        error = "cannot replace " + path + ": " + renameError.message();
        return false;
    }
    return true;
}

}  // namespace tavro
