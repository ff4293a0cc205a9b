// SPDX-License-Identifier: GPL-3.0-or-later
#include "ephemeris/yearly_data_file.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "astro/calendar.hpp"
#include "ephemeris/precise_day_record.hpp"
#include "observation/data_file.hpp"
#include "tests/scratch_folder.hpp"

namespace tavro {
namespace {

namespace fs = std::filesystem;

// An empty folder of its own for each test, removed afterwards.
class YearlyDataFile : public testing::Test {
protected:
    std::string File(const std::string& name) const { return folder_.File(name); }
    int FilesInFolder() const {
        return static_cast<int>(
            std::distance(fs::directory_iterator(folder_.Path()), fs::directory_iterator()));
    }

    const test_support::TScratchFolder folder_;
};

int WordCount(const std::string& line) {
    std::istringstream words(line);
    int count = 0;
    for (std::string word; words >> word;) ++count;
    return count;
}

TEST_F(YearlyDataFile, IsReadBackWithTheSameValues) {
    for (int year : {1900, 2000, 2026, 2100}) {
        SCOPED_TRACE(year);
        const std::string path = File("tavrodata" + std::to_string(year) + ".txt");
        std::string error;
        ASSERT_TRUE(WriteDataFile(path, year, error)) << error;

        TYearTable table{};
        int dayCount = 0;
        ASSERT_TRUE(ReadDataFile(path, year, table, dayCount));
        ASSERT_EQ(dayCount, IsLeapYear(year) ? 366 : 365);
        const std::vector<TDayEphemeris> expected = PreciseYearRecords(year, kDataFilePrecision);
        for (int i = 0; i < dayCount; ++i) {
            const TDayEphemeris read = table[i];
            const TDayEphemeris written = expected[i];
            ASSERT_EQ(read.Year, written.Year);
            ASSERT_EQ(read.Month, written.Month);
            ASSERT_EQ(read.Day, written.Day);
            // Fields of the packed record are passed by value: the macros bind references.
            EXPECT_NEAR(double(read.RA), double(written.RA), 1e-9);
            EXPECT_NEAR(double(read.Dec), double(written.Dec), 1e-9);
            EXPECT_NEAR(double(read.B0), double(written.B0), 1e-9);
            EXPECT_NEAR(double(read.L0), double(written.L0), 1e-9);
            EXPECT_NEAR(double(read.P), double(written.P), 1e-9);
            EXPECT_EQ(read.DiamMin, written.DiamMin);
            EXPECT_NEAR(double(read.DiamSec), double(written.DiamSec), 1e-9);
            EXPECT_EQ(read.CR, written.CR);
            if (i > 0) {
                const TDayEphemeris before = table[i - 1];
                EXPECT_EQ(read.CR, before.CR + (read.L0 > before.L0 ? 1 : 0)) << "day " << i + 1;
            }
        }
    }
}

TEST_F(YearlyDataFile, HasATitleLineAndColumnHeadings) {
    const std::string path = File("tavrodata2024.txt");
    std::string error;
    ASSERT_TRUE(WriteDataFile(path, 2024, error)) << error;
    std::ifstream in(path);
    std::string title, headings, first;
    std::getline(in, title);
    std::getline(in, headings);
    std::getline(in, first);
    EXPECT_EQ(WordCount(title), 7) << title;
    EXPECT_EQ(WordCount(headings), 11) << headings;
    EXPECT_EQ(first.rfind("2024 Jan 1 ", 0), 0u) << first;
    EXPECT_EQ(WordCount(first), 11) << first;
}

TEST_F(YearlyDataFile, ReplacesAnOldFileAndLeavesNoTemporaryFile) {
    const std::string path = File("tavrodata2030.txt");
    std::ofstream(path) << std::string(100000, 'x');
    std::string error;
    ASSERT_TRUE(WriteDataFile(path, 2030, error)) << error;
    TYearTable table{};
    int dayCount = 0;
    EXPECT_TRUE(ReadDataFile(path, 2030, table, dayCount));
    EXPECT_EQ(FilesInFolder(), 1);
}

TEST_F(YearlyDataFile, RefusesBadYearsAndUnwritablePlaces) {
    struct Case {
        std::string Path;
        int Year;
    };
    const Case cases[] = {
        {File("tavrodata1899.txt"), 1899},
        {File("tavrodata2101.txt"), 2101},
        {File("no-such-folder/tavrodata2000.txt"), 2000},
        {folder_.Path().string(), 2000},  // a folder stands where the file should go
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(WriteDataFile(c.Path, c.Year, error)) << c.Path;
        EXPECT_FALSE(error.empty()) << c.Path;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
    EXPECT_EQ(FilesInFolder(), 0);
}

}  // namespace
}  // namespace tavro
