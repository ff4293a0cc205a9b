// SPDX-License-Identifier: GPL-3.0-or-later
#include "logbook/log_reader.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "astro/calendar.hpp"
#include "astro/solar.hpp"
#include "fileio/regular_file_input.hpp"
#include "fileio/replace_file.hpp"
#include "logbook/log_columns.hpp"
#include "window_model/date_time_entry.hpp"

namespace tavro {

namespace {

constexpr std::size_t kFieldCount = kLogFieldCount;

// No spot is larger than the hemisphere it lies on: a million millionths.
constexpr long long kLargestArea = 1000000;
// How far a line's rotation numbers may stand from the mean rotation of its
// date: the Sun's (from a year table) and the spot's (one before or after it).
constexpr int kRotationSlack = 2;

using TFields = std::array<std::string_view, kFieldCount>;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Splits a line at runs of spaces and tabs into at most kFieldCount fields;
// returns how many fields the line has (counting on past kFieldCount).
std::size_t SplitFields(std::string_view line, TFields& fields) {
    std::size_t count = 0;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i])) ++i;
        if (i == line.size()) break;
        const std::size_t start = i;
        while (i < line.size() && !IsBlank(line[i])) ++i;
        if (count < kFieldCount) fields[count] = line.substr(start, i - start);
        ++count;
    }
    return count;
}

// A bad field: the reason the line is skipped.
struct TBadField {
    std::string Reason;
};

// The text of a field as a reason quotes it: a long field is cut short, and
// control bytes (an escape, a bell, a NUL) are shown as \xNN, so a reason
// printed on a terminal is text and nothing else.
std::string Quoted(std::string_view text) {
    constexpr std::size_t kShown = 24;
    if (text.size() > kShown) return "\"" + PrintableText(text.substr(0, kShown)) + "...\"";
    return "\"" + PrintableText(text) + "\"";
}

// A range limit as the reasons write it: the bounds used are whole numbers.
std::string NumberText(double value) { return std::to_string(static_cast<long long>(value)); }

bool AllDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// Reads the fields of one line by their column rules.
class TFieldReader {
public:
    TFieldReader(const TFields& fields, char separator) : fields_(fields), separator_(separator) {}

    // A whole number: an optional minus sign and digits, within [low, high].
    long long Whole(TLogField field, long long low, long long high) const {
        std::string_view text = fields_[Index(field)];
        const std::string_view digits = text.substr(!text.empty() && text[0] == '-' ? 1 : 0);
        long long value = 0;
        if (!AllDigits(digits) ||
            std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc())
            Fail(field, Quoted(text) + " is not a whole number");
        if (value < low || value > high)
            Fail(field, Quoted(text) + " is outside " + std::to_string(low) + " to " + std::to_string(high));
        return value;
    }

    // A decimal number: an optional minus sign, digits, and optionally the
    // line's decimal separator and more digits; within [low, high].
    double Decimal(TLogField field, double low = -std::numeric_limits<double>::max(),
                   double high = std::numeric_limits<double>::max()) const {
        const std::string_view text = fields_[Index(field)];
        const std::size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
        const std::size_t point = text.find(separator_);
        const std::string_view whole =
            text.substr(sign, point == std::string_view::npos ? text.npos : point - sign);
        const bool wellFormed =
            AllDigits(whole) && (point == std::string_view::npos || AllDigits(text.substr(point + 1)));
        if (!wellFormed) {
            const char other = separator_ == '.' ? ',' : '.';
            if (text.find(other) != std::string_view::npos)
                Fail(field, Quoted(text) + " has the decimal separator '" + other + "', the Date column '" +
                                separator_ + "'");
            Fail(field, Quoted(text) + " is not a number");
        }
        std::string standard(text);
        if (point != std::string_view::npos) standard[point] = '.';
        double value = 0.0;
        const auto result = std::from_chars(standard.data(), standard.data() + standard.size(), value,
                                            std::chars_format::fixed);
        if (result.ec != std::errc() || !std::isfinite(value)) Fail(field, Quoted(text) + " is out of range");
        if (value < low || value > high)
            Fail(field, Quoted(text) + " is outside " + NumberText(low) + " to " + NumberText(high));
        return value;
    }

    std::string Orientation(TLogField field) const {
        const std::string_view text = fields_[Index(field)];
        if (text != "NE" && text != "NW" && text != "SE" && text != "SW")
            Fail(field, Quoted(text) + " is not NE, NW, SE or SW");
        return std::string(text);
    }

    [[noreturn]] static void Fail(TLogField field, const std::string& problem) {
        throw TBadField{"field " + std::to_string(Index(field) + 1) + " (" +
                        std::string(LogColumn(field).Name) + "): " + problem};
    }

private:
    const TFields& fields_;
    char separator_;
};

// Hands out the lines of a stream one at a time, holding at most
// kMaxLogLineBytes + 1 bytes of a line however long it is.
class TBoundedLineReader {
public:
    TBoundedLineReader(std::istream& in, const TLogReadProgress& progress)
        : in_(in), progress_(progress), buffer_(kChunkBytes) {}

    // The next line without its LF (a CR before it stays); false at the end.
    // `tooLong` tells that the line had more bytes than were kept.
    bool Next(std::string& line, bool& tooLong) {
        line.clear();
        tooLong = false;
        bool any = false;
        for (;;) {
            if (next_ == end_) {
                in_.read(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
                next_ = 0;
                end_ = static_cast<std::size_t>(in_.gcount());
                if (end_ == 0) return any;
                bytesRead_ += end_;
                // Stopped: the line begun is dropped, and so is the rest.
                if (progress_ && !progress_(bytesRead_)) {
                    end_ = 0;
                    in_.setstate(std::ios::eofbit);
                    return false;
                }
            }
            any = true;
            const char* start = buffer_.data() + next_;
            const auto* newline = static_cast<const char*>(std::memchr(start, '\n', end_ - next_));
            const std::size_t length = newline ? static_cast<std::size_t>(newline - start) : end_ - next_;
            const std::size_t room = kMaxLogLineBytes + 1 - line.size();
            if (length > room) tooLong = true;
            line.append(start, length < room ? length : room);
            next_ += length;
            if (newline) {
                ++next_;
                return true;
            }
        }
    }

private:
    static constexpr std::size_t kChunkBytes = 1 << 16;
    std::istream& in_;
    const TLogReadProgress& progress_;
    std::vector<char> buffer_;
    std::size_t next_ = 0, end_ = 0;
    std::uint64_t bytesRead_ = 0;
};

// The mean Carrington rotation of a Julian date, as the program numbers its days.
int MeanRotation(double julianDay) {
    return static_cast<int>(std::floor((julianDay - kRotation1690StartJD) / kCarringtonSynodicPeriod)) +
           kRotation1690;
}

// A rotation number of `field`, which must be the one of the line's date within the slack.
int Rotation(const TFieldReader& read, TLogField field, int mean) {
    const long long value =
        read.Whole(field, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    if (value < mean - kRotationSlack || value > mean + kRotationSlack)
        TFieldReader::Fail(field, std::to_string(value) + " is not a rotation of the line's date (" +
                                      std::to_string(mean - kRotationSlack) + " to " +
                                      std::to_string(mean + kRotationSlack) + ")");
    return static_cast<int>(value);
}

// What a line is: read, a log line with a bad field, or not shaped as one at all.
enum class TLineKind { Read, BadField, NotALogLine };

TLineKind ParseLine(std::string_view line, TLogEntry& entry, std::string& reason) {
    TFields fields;
    const std::size_t count = SplitFields(line, fields);
    if (count != kFieldCount) {
        reason = "expected " + std::to_string(kFieldCount) + " fields, found " + std::to_string(count);
        return TLineKind::NotALogLine;
    }
    // The Date column always has decimals: it tells the line's separator.
    const std::string_view date = fields[Index(TLogField::Date)];
    const bool comma = date.find(',') != std::string_view::npos;
    const bool point = date.find('.') != std::string_view::npos;
    if (comma == point) {
        reason = "field 7 (Date): " + Quoted(date) + " is not a decimal year";
        return TLineKind::BadField;
    }
    const TFieldReader read(fields, comma ? ',' : '.');
    try {
        TLogEntry e;
        e.Year = static_cast<int>(read.Whole(TLogField::Year, kFirstInstant.Year, kLastInstant.Year));
        e.Month = static_cast<int>(read.Whole(TLogField::Month, 1, 12));
        e.Day = static_cast<int>(read.Whole(TLogField::Day, 1, DaysInMonth(e.Year, e.Month)));
        e.Hour = static_cast<int>(read.Whole(TLogField::Hour, 0, 23));
        e.Minute = static_cast<int>(read.Whole(TLogField::Minute, 0, 59));
        e.Second = static_cast<int>(read.Whole(TLogField::Second, 0, 59));
        e.DecimalYear = read.Decimal(TLogField::Date);
        e.SunRA = read.Decimal(TLogField::SunRA);
        e.SunDec = read.Decimal(TLogField::SunDec);
        e.SunAlt = read.Decimal(TLogField::SunAlt);
        e.SunAzi = read.Decimal(TLogField::SunAzi);
        e.SunPA = read.Decimal(TLogField::SunPA);
        e.SunB0 = read.Decimal(TLogField::SunB0);
        e.SunL0 = read.Decimal(TLogField::SunL0);
        e.SunP = read.Decimal(TLogField::SunP);
        e.SunDiameter = read.Decimal(TLogField::SunDiameter);
        e.JulianDay = JulianDate(e.Year, e.Month, e.Day, e.Hour, e.Minute, static_cast<double>(e.Second));
        const int rotation = MeanRotation(e.JulianDay);
        e.SunCR = Rotation(read, TLogField::SunCR, rotation);
        e.Orientation = read.Orientation(TLogField::Orientation);
        e.DiskDiameter = read.Decimal(TLogField::DiskDiameter);
        if (!(e.DiskDiameter > 0))
            TFieldReader::Fail(TLogField::DiskDiameter, Quoted(fields[Index(TLogField::DiskDiameter)]) +
                                                            " is no disk: it must be more than 0");
        e.SpotX = read.Decimal(TLogField::SpotX);
        e.SpotY = read.Decimal(TLogField::SpotY);
        e.SpotSize = read.Decimal(TLogField::SpotSize);
        if (read.Decimal(TLogField::SpotLat) == -999.0)
            TFieldReader::Fail(TLogField::SpotLat, "-999 marks a measurement without a spot position");
        e.SpotLat = read.Decimal(TLogField::SpotLat, -90.0, 90.0);
        e.SpotLong = read.Decimal(TLogField::SpotLong, 0.0, 360.0);
        e.SpotArea = read.Whole(TLogField::SpotArea, 0, kLargestArea);
        e.SpotCR = Rotation(read, TLogField::SpotCR, rotation);
        e.ObserverLat = read.Decimal(TLogField::ObserverLat);
        e.ObserverLong = read.Decimal(TLogField::ObserverLong);
        e.Source = entry.Source;
        e.LineNumber = entry.LineNumber;
        entry = std::move(e);
    } catch (const TBadField& bad) {
        reason = bad.Reason;
        return TLineKind::BadField;
    }
    return TLineKind::Read;
}

// Why a log that gave no line is not a log at all, from what its lines held.
struct TTextSigns {
    bool Shaped = false;  // a line with the 28 fields, or the header
    bool Nul = false;     // NUL bytes, as in UTF-16 text
    bool LoneCr = false;  // a CR inside a line: lines ending in CR alone
};

// Problems held for the lines before the first one shaped as a log line. A
// text that is no log at all gives one problem in the end, so the rest of
// such lines are only counted, and memory stays flat however long the text.
constexpr std::size_t kMaxProblemsBeforeTheLog = 10000;

std::string NotALogReason(const TTextSigns& signs) {
    if (signs.Nul) return "not a log: it holds NUL bytes, as UTF-16 text does; a log is plain text (UTF-8)";
    if (signs.LoneCr) return "not a log: its lines end in CR alone; a log's lines end in LF or CR LF";
    return "not a log: no line has the " + std::to_string(kFieldCount) + " fields of a log line";
}

}  // namespace

bool IsLogHeaderLine(std::string_view line) {
    TFields fields;
    if (SplitFields(line, fields) != kFieldCount) return false;
    for (std::size_t i = 0; i < kFieldCount; ++i)
        if (fields[i] != kLogColumns[i].Name) return false;
    return true;
}

bool ParseLogLine(std::string_view line, TLogEntry& entry, std::string& reason) {
    return ParseLine(line, entry, reason) == TLineKind::Read;
}

void ReadLog(std::istream& in, const std::string& name, TLogContents& contents,
             const TLogReadProgress& progress) {
    const std::size_t source = contents.Sources.size();
    contents.Sources.push_back(name);
    const std::size_t firstEntry = contents.Entries.size(), firstProblem = contents.Problems.size();
    TBoundedLineReader reader(in, progress);
    std::string line, reason;
    bool tooLong = false;
    long long lineNumber = 0;
    TLogEntry entry;
    TTextSigns signs;
    struct {
        long long Lines = 0, First = 0, Last = 0;
    } uncounted;
    while (reader.Next(line, tooLong)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A CR left inside a line ended a line in a log saved with CR alone;
        // NUL bytes stand between the characters of UTF-16 text (whose byte
        // order mark is FF FE or FE FF).
        const bool loneCr = line.find('\r') != std::string::npos;
        const bool nul = line.find('\0') != std::string::npos ||
                         (lineNumber == 1 && (line.starts_with("\xFF\xFE") || line.starts_with("\xFE\xFF")));
        signs.LoneCr = signs.LoneCr || loneCr;
        signs.Nul = signs.Nul || nul;
        if (tooLong || line.size() > kMaxLogLineBytes) {
            contents.Problems.push_back(
                {source, lineNumber,
                 "line longer than " + std::to_string(kMaxLogLineBytes) + " bytes" +
                     (loneCr ? "; it holds CRs: lines must end in LF or CR LF" : "")});
            continue;
        }
        std::string_view text = line;
        if (lineNumber == 1 && text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
        if (text.find_first_not_of(" \t") == std::string_view::npos) continue;
        if (IsLogHeaderLine(text)) {
            signs.Shaped = true;
            continue;
        }
        entry.Source = source;
        entry.LineNumber = lineNumber;
        const TLineKind kind = ParseLine(text, entry, reason);
        // UTF-16 text may split into 28 fields; its NULs still tell what it is.
        signs.Shaped = signs.Shaped || (kind != TLineKind::NotALogLine && !nul && !loneCr);
        if (kind == TLineKind::Read) {
            contents.Entries.push_back(entry);
            continue;
        }
        if (!signs.Shaped && contents.Entries.size() == firstEntry &&
            contents.Problems.size() - firstProblem >= kMaxProblemsBeforeTheLog) {
            if (uncounted.Lines++ == 0) uncounted.First = lineNumber;
            uncounted.Last = lineNumber;
            continue;
        }
        if (nul) reason = "the line holds NUL bytes (a log is plain text, not UTF-16): " + reason;
        else if (loneCr)
            reason = "the line holds a CR: lines must end in LF or CR LF, not CR alone: " + reason;
        contents.Problems.push_back({source, lineNumber, reason});
    }
    // A file none of whose lines is shaped as a log line (a data file, UTF-16
    // text, a log whose lines end in CR alone) is one problem, not one a line.
    if (contents.Entries.size() == firstEntry && contents.Problems.size() > firstProblem && !signs.Shaped) {
        const long long first = contents.Problems[firstProblem].LineNumber;
        contents.Problems.resize(firstProblem);
        contents.Problems.push_back({source, first, NotALogReason(signs)});
    } else if (uncounted.Lines > 0) {
        // The lines only counted are one problem of their own, after those held.
        const auto at =
            contents.Problems.begin() + static_cast<std::ptrdiff_t>(firstProblem + kMaxProblemsBeforeTheLog);
        contents.Problems.insert(at,
                                 {source, uncounted.First,
                                  "this line and " + std::to_string(uncounted.Lines - 1) + " more to line " +
                                      std::to_string(uncounted.Last) + " could not be read either"});
    }
}

bool ReadLogFile(const std::string& path, TLogContents& contents, std::string& error,
                 const TLogReadProgress& progress) {
    // Only a regular file: a folder cannot be read, and a device or a FIFO
    // could keep the reader waiting for ever.
    TRegularFileInput file(path);
    if (!file.IsOpen()) {
        error = file.Error();
        return false;
    }
    std::istream in(&file);
    ReadLog(in, path, contents, progress);
    error = file.Error();
    return error.empty();
}

}  // namespace tavro
