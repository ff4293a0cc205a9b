// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli_args.hpp"

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "astro/calendar.hpp"
#include "cli/line_reader.hpp"
#include "fileio/replace_file.hpp"

namespace tavro::cli {

TArguments::TArguments(std::span<const std::string_view> args, const std::set<std::string>& valueOptions,
                       const std::set<std::string>& flags) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string word(args[i]);
        if (word == "--help" || word == "-h") {
            help_ = true;
        } else if (valueOptions.count(word)) {
            if (i + 1 >= args.size()) throw UsageError("option " + word + " needs a value");
            if (!values_.emplace(word, std::string(args[++i])).second)
                throw UsageError("option " + word + " is given twice");
        } else if (flags.count(word)) {
            if (!flags_.insert(word).second) throw UsageError("option " + word + " is given twice");
        } else if (word.size() > 1 && word[0] == '-') {
            throw UsageError("unknown option: " + QuotedText(word));
        } else {
            positional_.push_back(word);
        }
    }
}

bool TArguments::Has(const std::string& option) const {
    return flags_.count(option) || values_.count(option);
}

void TArguments::RejectPositional() const {
    if (!positional_.empty()) throw UsageError("unexpected argument: " + QuotedText(positional_.front()));
}

std::optional<std::string> TArguments::Value(const std::string& option) const {
    auto it = values_.find(option);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

namespace {

// Reads exactly `digits` decimal digits at `pos`.
bool ReadDigits(std::string_view text, std::size_t pos, std::size_t digits, int& value) {
    if (pos + digits > text.size()) return false;
    const char* first = text.data() + pos;
    const char* last = first + digits;
    for (const char* p = first; p != last; ++p)
        if (*p < '0' || *p > '9') return false;
    return std::from_chars(first, last, value).ec == std::errc();
}

}  // namespace

TCliDate ParseDate(std::string_view text) {
    TCliDate date{};
    const bool shaped = text.size() == 10 && text[4] == '-' && text[7] == '-' &&
                        ReadDigits(text, 0, 4, date.Year) && ReadDigits(text, 5, 2, date.Month) &&
                        ReadDigits(text, 8, 2, date.Day);
    if (!shaped || date.Year < kFirstCliYear || date.Month < 1 || date.Month > 12 || date.Day < 1 ||
        date.Day > DaysInMonth(date.Year, date.Month))
        throw UsageError("invalid date: " + QuotedText(text) + " (expected YYYY-MM-DD, years " +
                         std::to_string(kFirstCliYear) + " to 9999)");
    return date;
}

TCliTime ParseTime(std::string_view text) {
    TCliTime time{};
    bool shaped = (text.size() == 5 || text.size() == 8) && text[2] == ':' &&
                  ReadDigits(text, 0, 2, time.Hour) && ReadDigits(text, 3, 2, time.Minute);
    if (shaped && text.size() == 8) shaped = text[5] == ':' && ReadDigits(text, 6, 2, time.Second);
    if (!shaped || time.Hour > 23 || time.Minute > 59 || time.Second > 59)
        throw UsageError("invalid time: " + QuotedText(text) + " (expected HH:MM:SS)");
    return time;
}

namespace {

// A finite number written whole in `text`, without a leading "+".
std::optional<double> FiniteNumber(std::string_view text) {
    double value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    auto [end, ec] = std::from_chars(first, last, value);
    if (text.empty() || ec != std::errc() || end != last || !std::isfinite(value)) return std::nullopt;
    return value;
}

[[noreturn]] void ThrowInvalidValue(std::string_view option, std::string_view text) {
    throw UsageError("invalid value for " + std::string(option) + ": " + QuotedText(text));
}

}  // namespace

double ParseNumber(std::string_view option, std::string_view text, double low, double high) {
    const std::optional<double> value = FiniteNumber(text);
    if (!value || *value < low || *value > high) ThrowInvalidValue(option, text);
    return *value;
}

double ParseAccepted(std::string_view option, std::string_view text, TEditBoxRule rule) {
    const std::optional<double> value = FiniteNumber(text);
    const std::optional<double> accepted = value ? rule(*value) : std::nullopt;
    if (!accepted) ThrowInvalidValue(option, text);
    return *accepted;
}

TCliDate TodayUtc() {
    const auto days = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
    const std::chrono::year_month_day ymd{days};
    return {int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day()))};
}

std::string JsonNumber(double value) {
    if (!std::isfinite(value)) return "null";
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, ec == std::errc() ? end : buffer);
}

TCliInstant ParseInstant(std::string_view text, TLeapSecondDays leapSecondDays) {
    const bool utc = !text.empty() && text.back() == 'Z';
    const std::string_view body = utc ? text.substr(0, text.size() - 1) : text;
    if (body.size() != 19 || body[10] != 'T')
        throw UsageError("invalid instant: " + QuotedText(text) +
                         " (expected YYYY-MM-DDTHH:MM:SS, optionally ending in Z)");
    const TCliDate date = ParseDate(body.substr(0, 10));
    const std::string_view time = body.substr(11);
    if (leapSecondDays && time == "23:59:60") {
        if (!leapSecondDays(date.Year, date.Month, date.Day))
            throw UsageError("invalid instant: " + QuotedText(text) + " (no leap second ends that day)");
        return {date, {23, 59, 60}};
    }
    return {date, ParseTime(time)};
}

namespace {

std::string FormattedInstant(const char* format, const TCliInstant& instant) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, format, instant.Date.Year, instant.Date.Month, instant.Date.Day,
                  instant.Time.Hour, instant.Time.Minute, instant.Time.Second);
    return buffer;
}

}  // namespace

std::string InstantText(const TCliInstant& instant) {
    return FormattedInstant("%04d-%02d-%02dT%02d:%02d:%02dZ", instant);
}

std::string ReadableInstantText(const TCliInstant& instant) {
    return FormattedInstant("%d-%02d-%02d %02d:%02d:%02d UT", instant);
}

namespace {

std::string_view TrimmedLine(std::string_view line) {
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

void ForEachInstant(const std::string& path, const std::function<void(const TCliInstant&)>& each,
                    const std::function<void()>& caughtUp, TLeapSecondDays leapSecondDays) {
    TLineReader input(path, "instants file");
    const auto where = [&input] {
        return "line " + std::to_string(input.LineNumber()) + " of " + input.Source() + ": ";
    };
    std::string_view line;
    for (;;) {
        try {
            if (!input.Next(line)) break;
        } catch (const TLineTooLong& error) {
            throw UsageError("line " + std::to_string(error.LineNumber) + " of " + input.Source() +
                             " is longer than " + std::to_string(TLineReader::kMaxLineBytes) + " bytes");
        }
        const std::string_view text = TrimmedLine(line);
        if (!text.empty()) {
            try {
                each(ParseInstant(text, leapSecondDays));
            } catch (const UsageError& error) {
                throw UsageError(where() + error.what());
            }
        }
        if (caughtUp && !input.LineWaiting()) caughtUp();
    }
    if (caughtUp) caughtUp();
}

std::string QuotedText(std::string_view text) {
    std::string quoted = "'";
    quoted += PrintableName(std::filesystem::path(text));
    quoted += '\'';
    return quoted;
}

namespace {

int ReportOutputFailure(int reason) {
    std::fprintf(stderr, "tavro-cli: writing the output failed: %s\n",
                 reason != 0 ? std::strerror(reason) : "input/output error");
    return 1;
}

}  // namespace

int FinishStandardOutput() {
    errno = 0;
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
    return ReportOutputFailure(errno);
}

int WriteStandardOutput(std::string_view text) {
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) return ReportOutputFailure(errno);
    return FinishStandardOutput();
}

std::string FixedDecimals(double value, int decimals) {
    char buffer[64];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return std::string(buffer, error == std::errc() ? end : buffer);
}

std::string JsonObject(const TOutputFields& fields) {
    std::string text = "{";
    for (const TOutputField& field : fields) {
        if (text.size() > 1) text += ", ";
        text += "\"" + field.Key + "\": " + (field.Word ? "\"" + field.Value + "\"" : field.Value);
    }
    return text + "}\n";
}

namespace {

std::string JoinedLine(const TOutputFields& fields, std::string TOutputField::*part) {
    std::string line;
    for (const TOutputField& field : fields) {
        if (!line.empty()) line += ',';
        line += field.*part;
    }
    return line + "\n";
}

}  // namespace

std::string CsvHeader(const TOutputFields& fields) { return JoinedLine(fields, &TOutputField::Key); }

std::string CsvRow(const TOutputFields& fields) { return JoinedLine(fields, &TOutputField::Value); }

}  // namespace tavro::cli
