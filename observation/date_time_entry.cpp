#include "observation/date_time_entry.hpp"

#include "astro/calendar.hpp"

namespace tavro {

namespace {

int MonthLength(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 31;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

int YearLength(int year) { return IsLeapYear(year) ? 366 : 365; }

// Days since 1 March of year 0 in the proleptic Gregorian calendar, and back.
long long DayNumber(int year, int month, int day) {
    const long long y = month <= 2 ? static_cast<long long>(year) - 1 : year;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yearOfEra = y - era * 400;
    const long long monthFromMarch = month > 2 ? month - 3 : month + 9;
    const long long dayOfYear = (153 * monthFromMarch + 2) / 5 + day - 1;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra;
}

void DateOfDayNumber(long long n, int& year, int& month, int& day) {
    const long long era = (n >= 0 ? n : n - 146096) / 146097;
    const long long dayOfEra = n - era * 146097;
    const long long yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long monthFromMarch = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

constexpr int kSecondsPerDay = 86400;

int Gap(const TPickerLayout& l) { return l.TimePickerLeft - (l.DatePickerLeft + l.DatePickerWidth); }

bool IsBlocked(const TPickerLayout& l) {
    return l.DatePickerLeft < 10 || l.UTCaptionLeft + l.UTCaptionWidth > kPickerRightLimit;
}

// When the date editor has no room left to move and the gap is nearly used up,
// neither editor can widen further.
void DisableIncreaseWhenCramped(const TPickerLayout& l, TWidthItems& items) {
    if (l.DatePickerLeft - 6 < 10 && Gap(l) < 10) {
        items.IncreaseDate = false;
        items.IncreaseTime = false;
    }
}

// Both narrowing commands first move the pair apart when the gap is small
// compared with the room on the left, then shift everything back by 6.
void RecentreBeforeNarrowing(TPickerLayout& l) {
    if (Gap(l) < l.DatePickerLeft - 10) {
        l.DatePickerLeft -= 6;
        l.TimePickerLeft += 6;
        l.UTCaptionLeft += 6;
    }
}

}  // namespace

void AddDays(int& year, int& month, int& day, int days) {
    DateOfDayNumber(DayNumber(year, month, day) + days, year, month, day);
}

TInstant CorrectDateEntry(const TInstant& previous, int year, int month, int day) {
    TInstant now = previous;
    now.Year = year;
    now.Month = month;
    now.Day = day;
    const int oldMonthLength = MonthLength(previous.Year, previous.Month);
    const int oldYearLength = YearLength(previous.Year);

    // The tests use the date as the editor showed it; the steps add up.
    int step = 0;
    const bool forwardDay = previous.Day == oldMonthLength && day == 1;
    const bool forwardMonth = !forwardDay && previous.Month == 12 && month == 1;
    const bool backwardDay = previous.Day == 1 && day == oldMonthLength;
    const bool backwardMonth =
        !forwardDay && !forwardMonth && !backwardDay && previous.Month == 1 && month == 12;
    if (forwardDay) step += oldMonthLength;
    if (forwardMonth) step += oldYearLength;
    if (backwardDay) step -= oldMonthLength;
    if (backwardMonth) step -= oldYearLength;
    if (step != 0) AddDays(now.Year, now.Month, now.Day, step);
    return now;
}

TInstant CorrectTimeEntry(const TInstant& previous, int hour, int minute, int second) {
    TInstant now = previous;
    int shift = 0;
    if (previous.Second == 59 && second == 0) shift += 60;
    if (previous.Minute == 59 && minute == 0) shift += 3600;
    if (previous.Second == 0 && second == 59) shift -= 60;
    if (previous.Minute == 0 && minute == 59) shift -= 3600;
    // The shift stays within the day, as the time editor shows only a time of day.
    int t = ((hour * 3600 + minute * 60 + second + shift) % kSecondsPerDay + kSecondsPerDay) %
            kSecondsPerDay;
    now.Hour = t / 3600;
    now.Minute = t / 60 % 60;
    now.Second = t % 60;

    if (previous.Hour == 23 && now.Hour == 0) {
        AddDays(now.Year, now.Month, now.Day, 1);
    } else if (previous.Hour == 0 && now.Hour == 23) {
        AddDays(now.Year, now.Month, now.Day, -1);
    }
    return now;
}

bool IsPickerLayoutInGroup(const TPickerLayout& l) {
    // Each value on its own first, so that the sums below cannot overflow.
    for (const int value : {l.DatePickerLeft, l.DatePickerWidth, l.TimePickerLeft, l.TimePickerWidth,
                            l.UTCaptionLeft, l.UTCaptionWidth}) {
        if (value < 0 || value > kPickerGroupRight) return false;
    }
    return l.DatePickerWidth > 0 && l.TimePickerWidth > 0 && l.UTCaptionWidth > 0 && Gap(l) >= 0 &&
           l.TimePickerLeft + l.TimePickerWidth <= l.UTCaptionLeft &&
           l.UTCaptionLeft + l.UTCaptionWidth <= kPickerGroupRight;
}

TWidthCommandResult IncreaseDateWindow(const TPickerLayout& layout, const TWidthItems& items) {
    TWidthCommandResult r{layout, items};
    TPickerLayout& l = r.Layout;
    r.Items.DecreaseDate = true;
    if (IsBlocked(l)) {
        if (Gap(l) > 10) l.DatePickerWidth += 6;
        if (Gap(l) - 12 < 10) {
            r.Items.IncreaseDate = false;
            r.Items.IncreaseTime = false;
        }
    } else {
        l.DatePickerLeft -= 6;
        l.DatePickerWidth += 12;
        l.TimePickerLeft += 6;
        l.UTCaptionLeft += 6;
        DisableIncreaseWhenCramped(l, r.Items);
    }
    return r;
}

TWidthCommandResult DecreaseDateWindow(const TPickerLayout& layout, const TWidthItems& items) {
    TWidthCommandResult r{layout, items};
    TPickerLayout& l = r.Layout;
    r.Items.IncreaseDate = true;
    r.Items.IncreaseTime = true;
    RecentreBeforeNarrowing(l);
    l.DatePickerLeft += 6;
    l.DatePickerWidth -= 12;
    l.TimePickerLeft -= 6;
    l.UTCaptionLeft -= 6;
    if (l.DatePickerWidth - 12 < 10) r.Items.DecreaseDate = false;
    return r;
}

TWidthCommandResult IncreaseTimeWindow(const TPickerLayout& layout, const TWidthItems& items) {
    TWidthCommandResult r{layout, items};
    TPickerLayout& l = r.Layout;
    r.Items.DecreaseTime = true;
    if (IsBlocked(l)) {
        if (Gap(l) > 10) {
            l.TimePickerLeft -= 6;
            l.TimePickerWidth += 6;
        }
        if (Gap(l) - 6 < 10) {
            r.Items.IncreaseDate = false;
            r.Items.IncreaseTime = false;
        }
    } else {
        l.DatePickerLeft -= 6;
        l.TimePickerLeft -= 6;
        l.TimePickerWidth += 12;
        l.UTCaptionLeft += 6;
        DisableIncreaseWhenCramped(l, r.Items);
    }
    return r;
}

TWidthCommandResult DecreaseTimeWindow(const TPickerLayout& layout, const TWidthItems& items) {
    TWidthCommandResult r{layout, items};
    TPickerLayout& l = r.Layout;
    r.Items.IncreaseDate = true;
    r.Items.IncreaseTime = true;
    RecentreBeforeNarrowing(l);
    l.DatePickerLeft += 6;
    l.TimePickerLeft += 6;
    l.TimePickerWidth -= 12;
    l.UTCaptionLeft -= 6;
    if (l.TimePickerWidth - 12 < 10) r.Items.DecreaseTime = false;
    return r;
}

}  // namespace tavro
