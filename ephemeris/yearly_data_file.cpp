// SPDX-License-Identifier: GPL-3.0-or-later
#include "ephemeris/yearly_data_file.hpp"

#include "astro/day_record_text.hpp"
#include "ephemeris/precise_day_record.hpp"
#include "fileio/replace_file.hpp"

namespace tavro {

std::string DataFileText(int year) {
    std::string text = DataFileHeader(year);
    for (const TDayEphemeris& record : PreciseYearRecords(year, kDataFilePrecision)) {
        text += DataFileRecordLine(record);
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
