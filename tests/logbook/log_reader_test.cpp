// SPDX-License-Identifier: GPL-3.0-or-later
#include "logbook/log_reader.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>

#include "astro/calendar.hpp"
#include "logbook/log_file.hpp"

namespace tavro {
namespace {

// A log line with every column at its width and sign: 15 June 2005, 10:30:00 UT.
const std::string kExampleLine =
    "2005  6 15 10 30  0 2005.45325342  5.60912  23.31567  56.20 146.38 -33.50  1.04 123.45  "
    "-7.01 31.494 2030 NE  150.000   12.50  -23.75    5.000  -12.3  234.6    123 2030  51.500   "
    "-0.125 ";

TLogContents ReadText(const std::string& text, const std::string& name = "log") {
    std::istringstream in(text);
    TLogContents contents;
    ReadLog(in, name, contents);
    return contents;
}

// An observation with every logged value drawn at random over its usual range.
TObservation RandomObservation(std::mt19937& random) {
    auto uniform = [&random](double low, double high) {
        return std::uniform_real_distribution<>(low, high)(random);
    };
    auto whole = [&random](int low, int high) { return std::uniform_int_distribution<>(low, high)(random); };
    TObservation obs;
    obs.ObsYear = whole(1900, 2100);
    obs.ObsMonth = whole(1, 12);
    obs.ObsDay = whole(1, 28);
    obs.ObsHour = whole(0, 23);
    obs.ObsMinute = whole(0, 59);
    obs.ObsSecond = whole(0, 59);
    obs.SunRA = uniform(0, 24);
    obs.SunDec = uniform(-23.5, 23.5);
    obs.SunAlt = uniform(-90, 90);
    obs.SunAzi = uniform(0, 360);
    obs.SunPA = uniform(-180, 180);
    obs.SunB0 = uniform(-7.3, 7.3);
    obs.SunL0 = uniform(0, 360);
    obs.SunP = uniform(-26.4, 26.4);
    obs.SunDiamMin = whole(31, 32);
    obs.SunDiamSec = uniform(0, 59);
    // Carrington rotation C begins at JDE 2398140.2270 + 27.2752316 C (Meeus,
    // Astronomical Algorithms, 2nd ed., ch. 29); the spot's may be one off.
    const double julianDay = JulianDate(obs.ObsYear, obs.ObsMonth, obs.ObsDay, 12, 0, 0.0);
    obs.SunCR = static_cast<int>(std::floor((julianDay - 2398140.2270) / 27.2752316));
    obs.FlipSign = whole(0, 1) ? 1 : -1;
    obs.MirrorSign = whole(0, 1) ? 1 : -1;
    obs.DiskDiameter = uniform(50, 300);
    obs.SpotX = uniform(-150, 150);
    obs.SpotY = uniform(-150, 150);
    obs.SpotSquares = whole(0, 50);
    obs.GridSquareArea = whole(0, 1) ? 1.0 : 1.032256;
    obs.SpotLat = uniform(-89, 89);
    obs.SpotLong = uniform(0, 359.9);
    obs.SpotArea = uniform(0, 5000);
    obs.SpotCR = obs.SunCR + whole(-1, 1);
    obs.ObserverLat = uniform(-90, 90);
    obs.ObserverLong = uniform(-180, 360);
    return obs;
}

// The decimal year worked out by days of the year, not by Julian dates.
double DecimalYearByDays(const TObservation& o) {
    const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (o.ObsYear % 4 == 0 && o.ObsYear % 100 != 0) || o.ObsYear % 400 == 0;
    double day = o.ObsDay - 1 + (o.ObsHour * 3600 + o.ObsMinute * 60 + o.ObsSecond) / 86400.0;
    for (int m = 1; m < o.ObsMonth; ++m) day += days[m - 1] + (m == 2 && leap ? 1 : 0);
    return o.ObsYear + day / (leap ? 366 : 365);
}

// Each field read back lies within half a unit of its column's last decimal
// of the value written.
void ExpectFieldsOf(const TObservation& o, const TLogEntry& e) {
    auto near = [](double read, double written, int decimals, const char* name) {
        EXPECT_LE(std::fabs(read - written), 0.5 * std::pow(10.0, -decimals) * (1 + 1e-9)) << name;
    };
    EXPECT_EQ(e.Year, o.ObsYear);
    EXPECT_EQ(e.Month, o.ObsMonth);
    EXPECT_EQ(e.Day, o.ObsDay);
    EXPECT_EQ(e.Hour, o.ObsHour);
    EXPECT_EQ(e.Minute, o.ObsMinute);
    EXPECT_EQ(e.Second, o.ObsSecond);
    near(e.DecimalYear, DecimalYearByDays(o), 8, "Date");
    near(e.SunRA, o.SunRA, 5, "RA");
    near(e.SunDec, o.SunDec, 5, "Dec");
    near(e.SunAlt, o.SunAlt, 2, "Alt");
    near(e.SunAzi, o.SunAzi, 2, "Azi");
    near(e.SunPA, o.SunPA, 2, "PA");
    near(e.SunB0, o.SunB0, 2, "B0");
    near(e.SunL0, o.SunL0, 2, "L0");
    near(e.SunP, o.SunP, 2, "P");
    near(e.SunDiameter, o.SunDiamMin + o.SunDiamSec / 60, 3, "SDiam");
    EXPECT_EQ(e.SunCR, o.SunCR);
    const char* orientation =
        o.FlipSign == 1 ? (o.MirrorSign == 1 ? "NE" : "NW") : (o.MirrorSign == 1 ? "SE" : "SW");
    EXPECT_EQ(e.Orientation, orientation);
    near(e.DiskDiameter, o.DiskDiameter, 3, "DDiam");
    near(e.SpotX, o.SpotX, 2, "X");
    near(e.SpotY, o.SpotY, 2, "Y");
    near(e.SpotSize, o.SpotSquares * o.GridSquareArea, 3, "Size");
    near(e.SpotLat, o.SpotLat, 1, "SLat");
    near(e.SpotLong, o.SpotLong, 1, "SLon");
    near(static_cast<double>(e.SpotArea), o.SpotArea, 0, "Area");
    EXPECT_EQ(e.SpotCR, o.SpotCR);
    near(e.ObserverLat, o.ObserverLat, 3, "OLat");
    near(e.ObserverLong, o.ObserverLong, 3, "OLong");
}

TEST(LogReader, ReadsBackEveryWrittenLineInBothSeparators) {
    std::mt19937 random(20261214);
    for (const char separator : {'.', ','}) {
        std::vector<TObservation> written;
        std::string text = LogHeaderLine() + "\r\n";
        for (int i = 0; i < 2000; ++i) {
            written.push_back(RandomObservation(random));
            text += FormatLogLine(written.back(), separator) + "\r\n";
        }
        const TLogContents contents = ReadText(text);
        ASSERT_TRUE(contents.Problems.empty()) << contents.Problems.front().Reason;
        ASSERT_EQ(contents.Entries.size(), written.size());
        for (std::size_t i = 0; i < written.size(); ++i) {
            SCOPED_TRACE("separator " + std::string(1, separator) + ", line " + std::to_string(i + 2));
            ExpectFieldsOf(written[i], contents.Entries[i]);
            EXPECT_EQ(contents.Entries[i].LineNumber, static_cast<long long>(i + 2));
        }
    }
}

TEST(LogReader, WorkedExampleLineWithAndWithoutHeaderLfOrCrLf) {
    for (const std::string& text : {kExampleLine + "\n", LogHeaderLine() + "\r\n" + kExampleLine + "\r\n",
                                    "\xEF\xBB\xBF" + kExampleLine, "\n\n" + kExampleLine + "\r\n\r\n"}) {
        const TLogContents contents = ReadText(text);
        ASSERT_TRUE(contents.Problems.empty()) << contents.Problems.front().Reason;
        ASSERT_EQ(contents.Entries.size(), 1u);
        const TLogEntry& e = contents.Entries[0];
        EXPECT_EQ(e.SpotCR, 2030);
        EXPECT_DOUBLE_EQ(e.SpotLat, -12.3);
        EXPECT_DOUBLE_EQ(e.SpotLong, 234.6);
        EXPECT_EQ(e.SpotArea, 123);
        EXPECT_DOUBLE_EQ(e.ObserverLong, -0.125);
        // 2005-06-15 10:30 UT: JD 2453536.9375 (Meeus' algorithm, worked by hand).
        EXPECT_DOUBLE_EQ(e.JulianDay, 2453536.9375);
    }
}

std::string Replaced(std::string line, const std::string& from, const std::string& to) {
    return line.replace(line.find(from), from.size(), to);
}

TEST(LogReader, DamagedLinesAreReportedWithTheirNumberAndSkipped) {
    const std::string comma = FormatLogLine(
        [] {
            TObservation obs;
            obs.ObsYear = 2005, obs.ObsMonth = 6, obs.ObsDay = 15;
            obs.SpotLat = 10, obs.SpotLong = 20;
            return obs;
        }(),
        ',');
    struct Case {
        std::string line;
        const char* reason;
    };
    const Case cases[] = {
        {kExampleLine.substr(0, kExampleLine.rfind("51.500")), "expected 28 fields, found 26"},
        {kExampleLine + " 7", "expected 28 fields, found 29"},
        {Replaced(kExampleLine, "2005  6 15", "2005 13 15"), "field 2 (MM): \"13\" is outside 1 to 12"},
        {Replaced(kExampleLine, "2005  6 15", "2005  2 29"), "field 3 (DD): \"29\" is outside 1 to 28"},
        {Replaced(kExampleLine, "10 30  0", "24 30  0"), "field 4 (HH)"},
        {Replaced(kExampleLine, "2005.45325342", "2005"), "field 7 (Date): \"2005\" is not a decimal year"},
        {Replaced(kExampleLine, "23.31567", "23.3x567"), "field 9 (Dec): \"23.3x567\" is not a number"},
        {Replaced(kExampleLine, "-33.50", "nan"), "field 12 (PA): \"nan\" is not a number"},
        {Replaced(kExampleLine, "-7.01", "-7.01e3"), "field 15 (P)"},
        {Replaced(kExampleLine, " NE ", " NN "), "field 18 (DO): \"NN\" is not NE, NW, SE or SW"},
        {Replaced(kExampleLine, "-12.3", "-92.5"), "field 23 (SLat): \"-92.5\" is outside -90 to 90"},
        {Replaced(kExampleLine, "-12.3", "-999.0"),
         "field 23 (SLat): -999 marks a measurement without a spot"},
        {Replaced(kExampleLine, "234.6", "360.5"), "field 24 (SLon)"},
        {Replaced(kExampleLine, "   123 ", " 123.0 "), "field 25 (Area): \"123.0\" is not a whole number"},
        {Replaced(kExampleLine, "2030  51", "99999999999  51"), "field 26 (SCR)"},
        // Values no log can hold: 15 June 2005 is in rotation 2031 (Meeus' JDE
        // 2398140.2270 + 27.2752316 C gives 2031.03).
        {Replaced(kExampleLine, "2005  6 15", "1600  6 15"),
         "field 1 (YYYY): \"1600\" is outside 1601 to 9999"},
        {Replaced(kExampleLine, " 150.000 ", " 0.000 "), "field 19 (DDiam): \"0.000\" is no disk"},
        {Replaced(kExampleLine, " 150.000 ", " -150.000 "), "field 19 (DDiam)"},
        {Replaced(kExampleLine, "   123 ", " 9223372036854775807 "),
         "field 25 (Area): \"9223372036854775807\" is outside 0 to 1000000"},
        {Replaced(kExampleLine, " 2030 NE", " -5 NE"),
         "field 17 (CR): -5 is not a rotation of the line's date (2029 to 2033)"},
        {Replaced(kExampleLine, "123 2030", "123 2034"), "field 26 (SCR): 2034 is not a rotation"},
        // Control bytes are shown, not passed on; a CR inside a line is named.
        {Replaced(kExampleLine, " NE ", " \x1b[2J\x07 "), "field 18 (DO): \"\\x1b[2J\\x07\" is not NE"},
        {Replaced(kExampleLine, "  51.500", "\r51.500"),
         "the line holds a CR: lines must end in LF or CR LF, not CR alone: expected 28 fields, found 27"},
        {Replaced(comma, "0,000 ", "0.000 "), "has the decimal separator '.', the Date column ','"},
        {std::string(70000, 'x'), "line longer than 65536 bytes"},
        {"\x01\xff garbage", "expected 28 fields, found 2"},
    };
    std::string text = LogHeaderLine() + "\r\n";
    for (const Case& c : cases) text += c.line + "\r\n" + kExampleLine + "\n";
    const TLogContents contents = ReadText(text);
    ASSERT_EQ(contents.Problems.size(), std::size(cases));
    EXPECT_EQ(contents.Entries.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(contents.Problems[i].LineNumber, static_cast<long long>(2 + 2 * i)) << cases[i].reason;
        EXPECT_NE(contents.Problems[i].Reason.find(cases[i].reason), std::string::npos)
            << "line " << 2 + 2 * i << ": " << contents.Problems[i].Reason;
        EXPECT_EQ(contents.Entries[i].LineNumber, static_cast<long long>(3 + 2 * i));
    }
}

TEST(LogReader, AVeryLongLastLineWithoutLineEndIsReported) {
    const TLogContents contents = ReadText(kExampleLine + "\n" + std::string(5 << 20, '7'));
    ASSERT_EQ(contents.Problems.size(), 1u);
    EXPECT_EQ(contents.Problems[0].LineNumber, 2);
    EXPECT_EQ(contents.Entries.size(), 1u);
}

// A long text of other lines is held as one problem, whether or not a log
// line follows it, so reading it takes no memory line by line; the log lines
// after it are all read.
TEST(LogReader, ManyLinesBeforeTheFirstLogLineAreCountedNotHeld) {
    std::string garbage;
    for (int i = 0; i < 25000; ++i) garbage += "not a log line " + std::to_string(i) + "\n";
    const TLogContents notALog = ReadText(garbage);
    ASSERT_EQ(notALog.Problems.size(), 1u);
    EXPECT_EQ(notALog.Problems[0].LineNumber, 1);
    EXPECT_NE(notALog.Problems[0].Reason.find("not a log"), std::string::npos);

    const TLogContents contents = ReadText(garbage + kExampleLine + "\nbad\n" + kExampleLine + "\n");
    ASSERT_EQ(contents.Entries.size(), 2u);
    EXPECT_EQ(contents.Entries[0].LineNumber, 25001);
    EXPECT_EQ(contents.Entries[1].LineNumber, 25003);
    ASSERT_EQ(contents.Problems.size(), 10002u);
    EXPECT_EQ(contents.Problems[9999].LineNumber, 10000);
    EXPECT_EQ(contents.Problems[10000].LineNumber, 10001);
    EXPECT_NE(contents.Problems[10000].Reason.find("14999 more to line 25000"), std::string::npos)
        << contents.Problems[10000].Reason;
    EXPECT_EQ(contents.Problems[10001].LineNumber, 25002);
}

TEST(LogReader, SeveralLogsKeepTheirNamesAndLineNumbers) {
    TLogContents contents;
    std::istringstream first(kExampleLine + "\nbad\n"), second(LogHeaderLine() + "\n" + kExampleLine + "\n");
    ReadLog(first, "first.txt", contents);
    ReadLog(second, "second.txt", contents);
    ASSERT_EQ(contents.Sources, (std::vector<std::string>{"first.txt", "second.txt"}));
    ASSERT_EQ(contents.Entries.size(), 2u);
    EXPECT_EQ(contents.Entries[1].Source, 1u);
    EXPECT_EQ(contents.Entries[1].LineNumber, 2);
    ASSERT_EQ(contents.Problems.size(), 1u);
    EXPECT_EQ(contents.Problems[0].Source, 0u);
    EXPECT_EQ(contents.Problems[0].LineNumber, 2);
}

TEST(LogReader, FilesThatCannotBeReadSayWhy) {
    TLogContents contents;
    std::string error;
    EXPECT_FALSE(ReadLogFile("no such log.txt", contents, error));
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
    EXPECT_FALSE(ReadLogFile(".", contents, error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
}

}  // namespace
}  // namespace tavro
