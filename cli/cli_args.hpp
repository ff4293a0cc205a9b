// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "observation/edit_box_rules.hpp"

namespace tavro::cli {

// A usage error: its message is printed on one line and the tool exits with 2.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The words of one command: "--name value" options, "--flag" switches and
// positional words. Unknown options, missing values and an option given twice
// are usage errors.
class TArguments {
public:
    TArguments(std::span<const std::string_view> args, const std::set<std::string>& valueOptions,
               const std::set<std::string>& flags = {});

    bool HelpRequested() const { return help_; }
    bool Has(const std::string& option) const;
    std::optional<std::string> Value(const std::string& option) const;
    const std::vector<std::string>& Positional() const { return positional_; }
    // For commands that take only options: a usage error naming the first positional word.
    void RejectPositional() const;

private:
    std::map<std::string, std::string> values_;
    std::set<std::string> flags_;
    std::vector<std::string> positional_;
    bool help_ = false;
};

struct TCliDate {
    int Year, Month, Day;
};
struct TCliTime {
    int Hour, Minute, Second;
};

// The first year the commands take, as the window's date editor: the year
// tables and Julian dates agree only in the Gregorian calendar, which every
// country used by then (the days 5 to 14 October 1582 never were).
inline constexpr int kFirstCliYear = 1601;

// "YYYY-MM-DD", years 1601 to 9999, a real calendar day. Throws UsageError naming the text.
TCliDate ParseDate(std::string_view text);
// "HH:MM:SS" (or "HH:MM"), 00:00:00 to 23:59:59. Throws UsageError naming the text.
TCliTime ParseTime(std::string_view text);
// A whole decimal number within [low, high]. Throws UsageError naming the option.
double ParseNumber(std::string_view option, std::string_view text, double low, double high);
// A whole decimal number as `rule` (one of the edit boxes' rules) accepts and
// stores it. Throws UsageError naming the option.
double ParseAccepted(std::string_view option, std::string_view text, TEditBoxRule rule);
// Today's date from the system clock, in UT.
TCliDate TodayUtc();

struct TCliInstant {
    TCliDate Date;
    TCliTime Time;
};

// Whether a UTC day ends in a leap second; nullptr where no instant may be 23:59:60.
using TLeapSecondDays = bool (*)(int year, int month, int day);

// "YYYY-MM-DDTHH:MM:SS", optionally ending in "Z" (the instant is UT either way).
// 23:59:60 only on a day that `leapSecondDays` says ends in a leap second.
// Throws UsageError naming the text.
TCliInstant ParseInstant(std::string_view text, TLeapSecondDays leapSecondDays = nullptr);
// The instant as "YYYY-MM-DDTHH:MM:SSZ".
std::string InstantText(const TCliInstant& instant);
// The instant as "YYYY-MM-DD HH:MM:SS UT", for text output.
std::string ReadableInstantText(const TCliInstant& instant);

// Reads one instant per line from the file at `path` ("-": standard input) and
// hands each to `each` as soon as it is read, so any number of instants takes
// little memory. Blank lines are skipped; a UTF-8 byte order mark may open the
// file. A line that is not an instant (leap seconds as ParseInstant takes
// them), a line longer than 64 KiB, or one that `each` refuses with a
// UsageError stops the reading with a UsageError naming the line number.
// `caughtUp`, when given, is called whenever the lines read so far are all
// handed over and no further input is waiting (so a caller that holds instants
// back can answer those it holds before the reading waits), and at the end.
void ForEachInstant(const std::string& path, const std::function<void(const TCliInstant&)>& each,
                    const std::function<void()>& caughtUp = {}, TLeapSecondDays leapSecondDays = nullptr);

// The text in single quotes, each byte below 0x20 (a NUL, a line break) shown
// as \xNN, so a message quoting outside input is printed whole on one line.
std::string QuotedText(std::string_view text);

// Flushes standard output: 0 when everything written reached it, else 1 after
// a one-line message with the system's reason.
int FinishStandardOutput();
// Writes `text` whole to standard output and finishes it as above.
int WriteStandardOutput(std::string_view text);

// A double in its shortest form that reads back to the same value ("nan" never occurs
// for the values we print; non-finite values are printed as null in JSON).
std::string JsonNumber(double value);
// A value with `decimals` decimals, with a point whatever the locale.
std::string FixedDecimals(double value, int decimals);

// One value of a command's output: its key and its text as written in JSON and
// CSV. A word (not a number) is quoted in JSON.
struct TOutputField {
    std::string Key;
    std::string Value;
    bool Word = false;
};
using TOutputFields = std::vector<TOutputField>;

// {"key": value, ...} and a newline.
std::string JsonObject(const TOutputFields& fields);
// The keys, then the values, each joined by commas and ended by a newline.
std::string CsvHeader(const TOutputFields& fields);
std::string CsvRow(const TOutputFields& fields);

}  // namespace tavro::cli
