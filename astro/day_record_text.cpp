// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/day_record_text.hpp"

#include "astro/decimal_text.hpp"

namespace tavro {

namespace {

std::string& Field(std::array<std::string, kDayRecordFieldCount>& texts, TDayRecordField field) {
    return texts[static_cast<std::size_t>(field)];
}

}  // namespace

bool MonthFromToken(std::string_view token, int& month) {
    for (std::size_t i = 0; i < kMonthTokens.size(); ++i) {
        if (token == kMonthTokens[i]) {
            month = int(i) + 1;
            return true;
        }
    }
    return false;
}

std::array<std::string, kDayRecordFieldCount> DayRecordFieldTexts(const TDayEphemeris& record,
                                                                  const TRecordPrecision& precision) {
    std::array<std::string, kDayRecordFieldCount> texts;
    Field(texts, TDayRecordField::Year) = std::to_string(record.Year);
    Field(texts, TDayRecordField::Month) = std::to_string(record.Month);
    Field(texts, TDayRecordField::Day) = std::to_string(record.Day);
    Field(texts, TDayRecordField::RA) = FixedText(record.RA, precision.PositionDecimals);
    Field(texts, TDayRecordField::Dec) = FixedText(record.Dec, precision.PositionDecimals);
    Field(texts, TDayRecordField::B0) = FixedText(record.B0, precision.RotationDecimals);
    Field(texts, TDayRecordField::L0) = FixedText(record.L0, precision.RotationDecimals);
    Field(texts, TDayRecordField::P) = FixedText(record.P, precision.RotationDecimals);
    Field(texts, TDayRecordField::DiamMin) = std::to_string(record.DiamMin);
    Field(texts, TDayRecordField::DiamSec) = FixedText(record.DiamSec, precision.DiamSecDecimals);
    Field(texts, TDayRecordField::CR) = std::to_string(record.CR);
    return texts;
}

std::string JoinedFieldTexts(const std::array<std::string, kDayRecordFieldCount>& texts,
                             std::string_view separator) {
    std::string line;
    for (const std::string& text : texts) {
        if (!line.empty()) line += separator;
        line += text;
    }
    return line;
}

std::string DataFileHeader(int year) {
    return "Tavro solar ephemeris " + std::to_string(year) + " at 0h UT\n" +
           "Year Month Day RA(h) Dec(deg) B0(deg) L0(deg) P(deg) DiamMin DiamSec CR\n";
}

std::string DataFileRecordLine(const TDayEphemeris& record) {
    std::array<std::string, kDayRecordFieldCount> texts = DayRecordFieldTexts(record, kDataFilePrecision);
    Field(texts, TDayRecordField::Month) = kMonthTokens[std::size_t(record.Month - 1)];
    return JoinedFieldTexts(texts, " ") + "\n";
}

}  // namespace tavro
