// SPDX-License-Identifier: GPL-3.0-or-later
#include "observation/data_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "observation/interpolation.hpp"
#include "observation/year_table.hpp"
#include "tests/scratch_folder.hpp"

namespace tavro {
namespace {

using test_support::ReadWholeFile;
using test_support::TEmptyWorkingFolder;
using test_support::TScratchFolder;
using test_support::WriteWholeFile;

constexpr const char* kMonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr const char* kHeader =
    "Tavro daily solar ephemeris at 0h UT\nYear Month Day RA Dec B0 L0 P DiamMin DiamSec CR\n";

// `units` / 10^decimals written out exactly, e.g. (-23042250, 6) -> "-23.042250".
std::string Decimal(long long units, int decimals) {
    long long scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    const long long magnitude = units < 0 ? -units : units;
    std::string fraction = std::to_string(magnitude % scale);
    fraction.insert(0, std::size_t(decimals) - fraction.size(), '0');
    return (units < 0 ? "-" : "") + std::to_string(magnitude / scale) + "." + fraction;
}

double DecimalValue(long long units, int decimals) {
    double scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    return double(units) / scale;
}

// Made-up but well-formed values for the day with index `i` of a year, held as
// exact decimal units so that the text and the expected doubles agree exactly.
struct TSampleDay {
    int Year, Month, Day;
    long long RA, Dec, B0, L0, P;  // micro-hours, micro-degrees, then hundredths
    int DiamMin;
    long long DiamSec;  // tenths
    int CR;

    static TSampleDay For(int year, int i) {
        using namespace std::chrono;
        const year_month_day date{sys_days{std::chrono::year{year} / January / 1} + days{i}};
        return {year,
                int(unsigned(date.month())),
                int(unsigned(date.day())),
                (18747267LL + 65700LL * i) % 24000000LL,
                -23042250LL + 127000LL * i,
                -302 + 4 * (i % 180),
                ((33002 - 1318LL * i) % 36000 + 36000) % 36000,
                216 - 7 * i % 2500,
                i < 180 ? 32 : 31,
                i == 100 ? 600 : (i * 7) % 600,
                1824 + i / 27};
    }

    std::string Line() const {
        return std::to_string(Year) + " " + kMonthNames[Month - 1] + " " + std::to_string(Day) + " " +
               Decimal(RA, 6) + " " + Decimal(Dec, 6) + " " + Decimal(B0, 2) + " " + Decimal(L0, 2) + " " +
               Decimal(P, 2) + " " + std::to_string(DiamMin) + " " + Decimal(DiamSec, 1) + " " +
               std::to_string(CR);
    }

    void ExpectStoredIn(const TDayEphemeris& record) const {
        EXPECT_EQ(record.Year, Year);
        EXPECT_EQ(record.Month, Month);
        EXPECT_EQ(record.Day, Day);
        // Fields of the packed record are passed by value: the macros bind references.
        EXPECT_EQ(double(record.RA), DecimalValue(RA, 6));
        EXPECT_EQ(double(record.Dec), DecimalValue(Dec, 6));
        EXPECT_EQ(double(record.B0), DecimalValue(B0, 2));
        EXPECT_EQ(double(record.L0), DecimalValue(L0, 2));
        EXPECT_EQ(double(record.P), DecimalValue(P, 2));
        EXPECT_EQ(record.DiamMin, DiamMin);
        EXPECT_EQ(double(record.DiamSec), DecimalValue(DiamSec, 1));
        EXPECT_EQ(record.CR, CR);
    }
};

int DaysIn(int year) { return std::chrono::year{year}.is_leap() ? 366 : 365; }

std::vector<std::string> RecordLines(int year) {
    std::vector<std::string> lines;
    for (int i = 0; i < DaysIn(year); ++i) lines.push_back(TSampleDay::For(year, i).Line());
    return lines;
}

std::string Join(const std::vector<std::string>& lines, const std::string& lineEnd) {
    std::string text;
    for (const std::string& line : lines) text += line + lineEnd;
    return text;
}

std::string GoodFile(int year) { return kHeader + Join(RecordLines(year), "\n"); }

// Replaces the `index`-th space-separated token of a record line.
std::string WithToken(const std::string& line, int index, const std::string& token) {
    std::istringstream words(line);
    std::vector<std::string> tokens;
    for (std::string word; words >> word;) tokens.push_back(word);
    tokens.at(std::size_t(index)) = token;
    std::string result;
    for (const std::string& word : tokens) result += (result.empty() ? "" : " ") + word;
    return result;
}

// A year file whose record `day` (0-based) has token `index` replaced.
std::string FileWithToken(int year, int day, int index, const std::string& token) {
    std::vector<std::string> lines = RecordLines(year);
    lines[std::size_t(day)] = WithToken(lines[std::size_t(day)], index, token);
    return kHeader + Join(lines, "\n");
}

// A table full of a recognisable pattern, to show that nothing was written.
TYearTable PatternTable() {
    TYearTable table;
    std::memset(table.data(), 0x5A, sizeof(TDayEphemeris) * table.size());
    return table;
}

bool SameBytes(const TYearTable& a, const TYearTable& b) {
    return std::memcmp(a.data(), b.data(), sizeof(TDayEphemeris) * a.size()) == 0;
}

TEST(ReadDataFile, ReadsACompleteYearWhateverTheWhitespace) {
    struct Case {
        const char* What;
        int Year;
        std::string Text;
    };
    const std::string records2000 = Join(RecordLines(2000), "\n");
    std::string oneTokenPerLine = records2000;
    for (char& c : oneTokenPerLine)
        if (c == ' ') c = '\n';
    const Case cases[] = {
        {"leap year, final line break", 2000, GoodFile(2000) + "\n"},
        {"no final line break", 2000, GoodFile(2000)},
        {"CR LF line ends and trailing blank lines", 2000,
         "Tavro daily solar ephemeris at 0h UT\r\nYear Month Day RA Dec B0 L0 P DiamMin DiamSec CR\r\n" +
             Join(RecordLines(2000), "\r\n") + "\r\n\r\n \t\r\n"},
        {"tabs and one token per line", 2000, std::string(kHeader) + oneTokenPerLine},
        {"header words on one line", 2000, "a b c d e f g h i j k l m n o p q r\n" + records2000},
        {"header word of 131 characters", 2000, std::string(131, 'h') + GoodFile(2000).substr(5)},
        {"1900 is not a leap year", 1900, GoodFile(1900)},
        {"2100 is not a leap year", 2100, GoodFile(2100) + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TScratchFolder folder;
        const std::string path = folder.File("tavrodata.txt");
        WriteWholeFile(path, c.Text);
        TYearTable table = PatternTable();
        const TYearTable before = table;
        int dayCount = -1;
        ASSERT_TRUE(ReadDataFile(path, c.Year, table, dayCount));
        ASSERT_EQ(dayCount, DaysIn(c.Year));
        for (int i = 0; i < dayCount; ++i) TSampleDay::For(c.Year, i).ExpectStoredIn(table[i]);
        // The slots after the year keep what they held.
        const std::size_t tail = sizeof(TDayEphemeris) * std::size_t(kYearTableSlots - dayCount);
        EXPECT_EQ(std::memcmp(&table[dayCount], &before[dayCount], tail), 0);
    }
}

TEST(ReadDataFile, AcceptsAPlusSignAndExponents) {
    TScratchFolder folder;
    const std::string path = folder.File("tavrodata.txt");
    std::vector<std::string> lines = RecordLines(2001);
    lines[5] = WithToken(WithToken(lines[5], 5, "+1.5"), 7, "2.5e1");
    WriteWholeFile(path, kHeader + Join(lines, "\n"));
    TYearTable table{};
    int dayCount = 0;
    ASSERT_TRUE(ReadDataFile(path, 2001, table, dayCount));
    const TDayEphemeris record = table[5];
    EXPECT_EQ(double(record.B0), 1.5);
    EXPECT_EQ(double(record.P), 25.0);

    // A UTF-8 byte order mark at the start, as some editors save.
    WriteWholeFile(path, "\xEF\xBB\xBF" + GoodFile(2001));
    EXPECT_TRUE(ReadDataFile(path, 2001, table, dayCount));
}

TEST(ReadDataFile, RejectsAnythingButOneGoodRecordPerDayAndLeavesTheTableAlone) {
    struct Case {
        const char* What;
        std::function<std::string()> Text;
    };
    constexpr int kYear = 2000;
    const auto withLines = [](const std::function<void(std::vector<std::string>&)>& change) {
        return [change] {
            std::vector<std::string> lines = RecordLines(kYear);
            change(lines);
            return kHeader + Join(lines, "\n");
        };
    };
    const auto withToken = [](int day, int index, std::string token) {
        return [=] { return FileWithToken(kYear, day, index, token); };
    };
    const Case cases[] = {
        {"empty file", [] { return std::string(); }},
        {"header only", [] { return std::string(kHeader); }},
        {"header cut short", [] { return std::string("Solar ephemeris at 0h UT\n"); }},
        {"header word of 132 characters", [] { return std::string(132, 'h') + GoodFile(kYear).substr(5); }},
        {"month in capitals", withToken(40, 1, "FEB")},
        {"month name longer than three letters", withToken(40, 1, "Febr")},
        {"month number in place of its name", withToken(40, 1, "2")},
        {"last record cut short",
         withLines([](auto& lines) { lines.back() = lines.back().substr(0, lines.back().rfind(' ')); })},
        {"one record too many", withLines([](auto& lines) { lines.push_back(lines.back()); })},
        {"a stray token after the last record", [] { return GoodFile(kYear) + "\n0\n"; }},
        {"records of another year", [] { return GoodFile(2004); }},
        {"a non-leap year's records", [] { return GoodFile(2001); }},
        {"one record of another year", withToken(200, 0, "2001")},
        {"a missing day", withLines([](auto& lines) { lines.erase(lines.begin() + 100); })},
        {"two days swapped", withLines([](auto& lines) { std::swap(lines[10], lines[11]); })},
        {"a number with trailing letters", withToken(3, 3, "12.5x")},
        {"a decimal comma", withToken(3, 4, "-22,5")},
        {"a word in place of a number", withToken(3, 10, "CR")},
        {"a real number as the day", withToken(3, 2, "4.0")},
        {"not a number", withToken(3, 6, "nan")},
        {"infinite", withToken(3, 7, "inf")},
        {"RA of 24 hours", withToken(3, 3, "24.000000")},
        {"negative RA", withToken(3, 3, "-0.000001")},
        {"declination beyond the pole", withToken(3, 4, "90.5")},
        {"L0 of 360 degrees", withToken(3, 6, "360.00")},
        {"P beyond 180 degrees", withToken(3, 7, "180.01")},
        {"negative diameter minutes", withToken(3, 8, "-1")},
        {"diameter seconds above 60", withToken(3, 9, "60.1")},
        {"rotation number beyond any use", withToken(3, 10, "99999999")},
        {"a token of a megabyte", withToken(3, 3, std::string(1 << 20, '1'))},
        {"a header word of a megabyte", [] { return std::string(1 << 20, 'h') + GoodFile(kYear).substr(5); }},
        {"a NUL byte inside a number", withToken(3, 3,
                                                 std::string("12.5\0"
                                                             "1",
                                                             6))},
        {"a sign after a sign", withToken(3, 4, "+-22.5")},
        {"a byte order mark before a record", withToken(3, 0,
                                                        "\xEF\xBB\xBF"
                                                        "2000")},
        {"binary junk",
         [] {
             std::mt19937 random(20260601);
             std::string junk(1 << 16, '\0');
             for (char& c : junk) c = char(random() & 0xFF);
             return junk;
         }},
        {"binary junk after the header",
         [] {
             std::string junk(kHeader);
             for (int c = 0; c < 4096; ++c) junk.push_back(char(c * 37 & 0xFF));
             return junk;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TScratchFolder folder;
        const std::string path = folder.File("tavrodata2000.txt");
        WriteWholeFile(path, c.Text());
        TYearTable table = PatternTable();
        const TYearTable before = table;
        int dayCount = -7;
        EXPECT_FALSE(ReadDataFile(path, kYear, table, dayCount));
        EXPECT_EQ(dayCount, -7);
        EXPECT_TRUE(SameBytes(table, before));
    }
}

TEST(ReadDataFile, RejectsWhatCannotBeRead) {
    TScratchFolder folder;
    TYearTable table = PatternTable();
    const TYearTable before = table;
    int dayCount = -7;
    EXPECT_FALSE(ReadDataFile(folder.File("missing.txt"), 2000, table, dayCount));
    EXPECT_FALSE(ReadDataFile(folder.Path().string(), 2000, table, dayCount));
    ASSERT_EQ(::mkfifo(folder.File("fifo").c_str(), 0600), 0);
    EXPECT_FALSE(ReadDataFile(folder.File("fifo"), 2000, table, dayCount));
    EXPECT_EQ(dayCount, -7);
    EXPECT_TRUE(SameBytes(table, before));
}

// The data file in the working folder is tried at every build of a table, and
// a rejected one gives way to the next source without a trace.
TEST(BuildYearTable, UsesTheWorkingFoldersDataFileWhenItIsGood) {
    struct Case {
        const char* What;
        int Year;
        std::string Text;
        TTableSource Expected;
    };
    const Case cases[] = {
        {"no file, built-in year", 2000, "", TTableSource::BuiltIn},
        {"good file for a built-in year", 2000, GoodFile(2000), TTableSource::DataFile},
        {"good file for a computed year", 2016, GoodFile(2016) + "\n", TTableSource::DataFile},
        {"rejected file, built-in year", 2000, FileWithToken(2000, 59, 1, "Mar"), TTableSource::BuiltIn},
        {"rejected file, computed year", 2015, GoodFile(2014), TTableSource::Computed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TEmptyWorkingFolder working;
        if (!c.Text.empty()) WriteWholeFile(DataFileNameFor(c.Year), c.Text);
        TObservation obs;
        ASSERT_EQ(SetTableYear(obs, c.Year), c.Expected);
        ASSERT_EQ(obs.DayCount, DaysIn(c.Year));
        const TDayEphemeris last = obs.YearTable[obs.DayCount - 1];
        EXPECT_EQ(last.Month, 12);
        EXPECT_EQ(last.Day, 31);
        if (c.Expected == TTableSource::DataFile)
            for (int i = 0; i < obs.DayCount; ++i)
                TSampleDay::For(c.Year, i).ExpectStoredIn(obs.YearTable[i]);
    }
}

TEST(BuildYearTable, LooksForTheDataFileAgainAtEveryBuild) {
    TEmptyWorkingFolder working;
    TObservation obs;
    EXPECT_EQ(SetTableYear(obs, 2000), TTableSource::BuiltIn);
    WriteWholeFile(DataFileNameFor(2000), GoodFile(2000));
    EXPECT_EQ(BuildYearTable(obs), TTableSource::DataFile);
    TSampleDay::For(2000, 365).ExpectStoredIn(obs.YearTable[365]);
    std::filesystem::remove(DataFileNameFor(2000));
    EXPECT_EQ(BuildYearTable(obs), TTableSource::BuiltIn);
}

// On 31 December the day after comes from the next year's data file when one
// is there: 2029 is computed, 2030 is read from tavrodata2030.txt. At 06:00 UT
// a value is today's plus a quarter of the step to the file's 1 January,
// Dec -23.042250, B0 -3.02 and P 2.16 (TSampleDay::For(2030, 0)).
TEST(ReadDataFile, NextYearsFileServesThe31DecemberLookAhead) {
    TEmptyWorkingFolder working;
    TObservation obs;
    ASSERT_EQ(SetTableYear(obs, 2029), TTableSource::Computed);
    const TDayEphemeris today = obs.YearTable[obs.DayCount - 1];
    ASSERT_EQ(today.Month, 12);
    ASSERT_EQ(today.Day, 31);
    WriteWholeFile(DataFileNameFor(2030), GoodFile(2030));

    obs.ObsYear = 2029;
    obs.ObsMonth = 12;
    obs.ObsDay = 31;
    obs.ObsHour = 6;
    obs.ObsMinute = obs.ObsSecond = 0;
    InterpolateEphemeris(obs);
    EXPECT_EQ(obs.TableYear, 2029);
    EXPECT_DOUBLE_EQ(obs.SunDec, today.Dec + (-23.04225 - today.Dec) * 0.25);
    EXPECT_DOUBLE_EQ(obs.SunB0, today.B0 + (-3.02 - today.B0) * 0.25);
    EXPECT_DOUBLE_EQ(obs.SunP, today.P + (2.16 - today.P) * 0.25);
}

}  // namespace
}  // namespace tavro
