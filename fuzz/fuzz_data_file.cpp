// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the yearly data file reader. A file it takes must fill the whole year
// with values in range, and the readouts interpolated from it must be numbers.
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>

#include "astro/calendar.hpp"
#include "failure.hpp"
#include "observation/data_file.hpp"
#include "observation/interpolation.hpp"
#include "readout_check.hpp"

namespace {

using namespace tavro;

[[noreturn]] void Fail(const char* what, int slot) { fuzz::Fail(what, "slot " + std::to_string(slot)); }

bool InRange(double value, double low, double high) { return value >= low && value <= high; }

void RequireSoundTable(const TYearTable& table, int year, int dayCount) {
    if (dayCount != (IsLeapYear(year) ? 366 : 365)) Fail("wrong day count", dayCount);
    for (int slot = 0; slot < dayCount; ++slot) {
        const TDayEphemeris record = table[slot];
        const double ra = record.RA, dec = record.Dec, b0 = record.B0, l0 = record.L0, p = record.P;
        const double diamSec = record.DiamSec;
        if (record.Year != year) Fail("record of another year", slot);
        if (!InRange(ra, 0, 24) || !InRange(dec, -90, 90) || !InRange(b0, -90, 90) || !InRange(l0, 0, 360) ||
            !InRange(p, -180, 180) || !InRange(diamSec, 0, 60))
            Fail("value out of range", slot);
    }
}

// Interpolates at an instant inside the year (never 31 December, which would
// build the next year's table) and checks every readout.
void RequireSoundReadouts(const TYearTable& table, int year, int dayCount, const std::string& bytes) {
    static TObservation obs;
    obs.TableYear = year;
    obs.YearTable = table;
    obs.DayCount = dayCount;
    const std::size_t seed = std::hash<std::string>{}(bytes);
    const TDayEphemeris day = table[seed % (dayCount - 1)];
    obs.ObsYear = day.Year;
    obs.ObsMonth = day.Month;
    obs.ObsDay = day.Day;
    obs.ObsHour = int(seed / 7 % 24);
    obs.ObsMinute = int(seed / 11 % 60);
    obs.ObsSecond = int(seed / 13 % 60);
    InterpolateEphemeris(obs);
    fuzz::RequireSoundTexts(obs);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // The seeds hold a common year and a leap year.
    for (const int year : {2023, 2024}) {
        std::istringstream in(bytes);
        TYearTable table{};
        int dayCount = 0;
        if (!ReadDataStream(in, year, table, dayCount)) {
            if (dayCount != 0) Fail("a refused file changed the day count", dayCount);
            continue;
        }
        RequireSoundTable(table, year, dayCount);
        RequireSoundReadouts(table, year, dayCount, bytes);
    }
    return 0;
}
