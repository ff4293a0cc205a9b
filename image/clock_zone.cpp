// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/clock_zone.hpp"

#include <cstdlib>

#include "astro/calendar.hpp"

namespace tavro {

namespace {

// Two decimal digits, nothing else.
std::optional<int> TwoDigits(std::string_view text) {
    if (text.size() != 2 || text[0] < '0' || text[0] > '9' || text[1] < '0' || text[1] > '9')
        return std::nullopt;
    return (text[0] - '0') * 10 + (text[1] - '0');
}

// Days from 1 March of year 0 in the proleptic Gregorian calendar, and back:
// counting from March puts the leap day at the end of the counted year.
long DayNumber(int year, int month, int day) {
    const int y = month <= 2 ? year - 1 : year;
    const int era = y / 400;
    const int yearOfEra = y - era * 400;
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return long{era} * 146097 + dayOfEra;
}

void CalendarDate(long dayNumber, int& year, int& month, int& day) {
    const long era = dayNumber / 146097;
    const long dayOfEra = dayNumber - era * 146097;
    const long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long monthFromMarch = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

}  // namespace

std::optional<TClockZone> ParseClockZone(std::string_view text) {
    if (text == "UT" || text == "UTC" || text == "Z") return TClockZone{0};
    if (text.size() != 6 || (text[0] != '+' && text[0] != '-') || text[3] != ':') return std::nullopt;
    const auto hours = TwoDigits(text.substr(1, 2));
    const auto minutes = TwoDigits(text.substr(4, 2));
    if (!hours || !minutes || *minutes >= 60) return std::nullopt;
    const int offset = *hours * 60 + *minutes;
    if (offset > kMaxClockZoneMinutes) return std::nullopt;
    return TClockZone{text[0] == '-' ? -offset : offset};
}

std::string ClockZoneText(TClockZone zone) {
    if (zone.offsetMinutes == 0) return "UT";
    const int offset = std::abs(zone.offsetMinutes);
    std::string text(1, zone.offsetMinutes < 0 ? '-' : '+');
    for (int value : {offset / 60, offset % 60}) {
        text += static_cast<char>('0' + value / 10);
        text += static_cast<char>('0' + value % 10);
        text += ':';
    }
    text.pop_back();
    return text;
}

bool IsCalendarInstant(const TImageTimestamp& stamp) {
    if (stamp.year < 1601 || stamp.year > 9999 || stamp.month < 1 || stamp.month > 12) return false;
    if (stamp.day < 1 || stamp.day > DaysInMonth(stamp.year, stamp.month)) return false;
    if (stamp.hour < 0 || stamp.hour > 23 || stamp.minute < 0 || stamp.minute > 59) return false;
    return stamp.second >= 0.0 && stamp.second < 61.0;
}

TImageTimestamp UniversalTimeOf(const TImageTimestamp& stamp, TClockZone zone) {
    TImageTimestamp ut = stamp;
    ut.isUniversalTime = true;
    long minutes = DayNumber(stamp.year, stamp.month, stamp.day) * 1440L + stamp.hour * 60L + stamp.minute -
                   zone.offsetMinutes;
    const long dayNumber = minutes / 1440;
    minutes -= dayNumber * 1440;
    CalendarDate(dayNumber, ut.year, ut.month, ut.day);
    ut.hour = static_cast<int>(minutes / 60);
    ut.minute = static_cast<int>(minutes % 60);
    return ut;
}

}  // namespace tavro
