// SPDX-License-Identifier: GPL-3.0-or-later
#include <dlfcn.h>
#include <erfa.h>
#include <erfaextra.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ephemeris/yearly_data_file.hpp"

namespace {
// The last year the moved table below is vouched for (0: as installed).
int gVouchedUntilYear = 0;
}  // namespace

// Stands in for the installed library's eraDat: a library released in another
// year vouches for its table up to another year (status 0 instead of 1).
extern "C" int eraDat(int iy, int im, int id, double fd, double* deltat) {
    using TEraDat = int (*)(int, int, int, double, double*);
    static const auto installed = reinterpret_cast<TEraDat>(dlsym(RTLD_NEXT, "eraDat"));
    const int status = installed(iy, im, id, fd, deltat);
    return status == 1 && iy >= 1960 && iy <= gVouchedUntilYear ? 0 : status;
}

namespace tavro {
namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The first line where two texts differ, both versions.
std::string FirstDifferingLine(const std::string& a, const std::string& b) {
    std::size_t start = 0;
    while (start < a.size() && start < b.size()) {
        const std::size_t end = a.find('\n', start);
        if (a.compare(start, end - start, b, start, end - start) != 0 || b.find('\n', start) != end)
            return a.substr(start, end - start) + " | " + b.substr(start, b.find('\n', start) - start);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return a.size() == b.size() ? "" : "different lengths";
}

// ERFA's leap-second table as installed, with entries dropped from its end
// or added to it, and vouched for up to 2040. ERFA keeps using the entries
// given, so they live as long as this object, which puts the installed table
// back when it goes.
class MovedLeapSecondTable {
public:
    MovedLeapSecondTable() {
        eraLEAPSECOND* table = nullptr;
        const int count = eraGetLeapSeconds(&table);
        entries_.assign(table, table + count);
    }
    ~MovedLeapSecondTable() {
        eraSetLeapSeconds(nullptr, 0);
        gVouchedUntilYear = 0;
    }

    void EndBefore(int year) {
        while (!entries_.empty() && entries_.back().iyear >= year) entries_.pop_back();
        eraSetLeapSeconds(entries_.data(), static_cast<int>(entries_.size()));
        gVouchedUntilYear = 2040;
    }
    void AddLeapSecond(int year, int month) {
        entries_.push_back({year, month, entries_.back().delat + 1});
        eraSetLeapSeconds(entries_.data(), static_cast<int>(entries_.size()));
        gVouchedUntilYear = 2040;
    }

private:
    std::vector<eraLEAPSECOND> entries_;
};

// A data file for a year past the installed library's table is the same byte
// for byte whatever that table says: here ERFA's table is made to end in 2009,
// and then to run on with leap seconds in 2030 and 2035, each vouched for up
// to 2040 as by a library of another year.
TEST(DataFileReproducible, DoesNotDependOnTheInstalledLeapSecondTable) {
    const fs::path folder = fs::temp_directory_path() / ("tavro-reproducible-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    std::string error;
    ASSERT_TRUE(WriteDataFile((folder / "installed.txt").string(), 2035, error)) << error;
    {
        MovedLeapSecondTable moved;
        moved.EndBefore(2010);
        double atomicMinusUtc = 0;
        ASSERT_EQ(eraDat(2035, 1, 1, 0, &atomicMinusUtc), 0);
        ASSERT_EQ(atomicMinusUtc, 34);  // the table really ends in 2009 now
        ASSERT_TRUE(WriteDataFile((folder / "shorter.txt").string(), 2035, error)) << error;
    }
    {
        MovedLeapSecondTable moved;
        moved.AddLeapSecond(2030, 1);
        moved.AddLeapSecond(2035, 7);
        double atomicMinusUtc = 0;
        ASSERT_EQ(eraDat(2035, 8, 1, 0, &atomicMinusUtc), 0);
        ASSERT_EQ(atomicMinusUtc, 39);
        ASSERT_TRUE(WriteDataFile((folder / "longer.txt").string(), 2035, error)) << error;
    }

    const std::string expected = Contents(folder / "installed.txt");
    EXPECT_GT(expected.size(), 365u * 40);
    for (const char* name : {"shorter.txt", "longer.txt"}) {
        const std::string written = Contents(folder / name);
        EXPECT_TRUE(written == expected) << name << ": " << FirstDifferingLine(expected, written);
    }
    fs::remove_all(folder);
}

}  // namespace
}  // namespace tavro
