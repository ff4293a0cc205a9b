// SPDX-License-Identifier: GPL-3.0-or-later
// tavro-cli sun: the program's own solar computation for a day at 0h UT, as the
// computed year table holds it (rotation number aligned with the L0 wrap).
#include <cstdio>
#include <stdexcept>
#include <string>

#include "astro/computed_year.hpp"
#include "astro/day_ephemeris.hpp"
#include "cli/arguments.hpp"
#include "cli/commands.hpp"
#include "cli/output.hpp"

namespace tavro::cli {

namespace {

constexpr const char* kUsage =
    "usage: tavro-cli sun --date YYYY-MM-DD [--format text|json]\n"
    "\n"
    "The Sun's right ascension, declination, rotation elements B0, L0 and P, apparent\n"
    "diameter and Carrington rotation at 0h UT of a day, from the program's own\n"
    "low-precision computation (not the built-in tables or a data file).\n"
    "\n"
    "  --date    the day, years 1601 to 9999, Gregorian calendar (required)\n"
    "  --format  text or json (default: text)\n";

// The day's record from the computed table of its year.
TDayEphemeris ComputedDay(const TCliDate& date) {
    TYearTable table{};
    int dayCount = 0;
    ComputeYearTable(date.Year, table, dayCount);
    for (int i = 0; i < dayCount; ++i)
        if (table[i].Month == date.Month && table[i].Day == date.Day) return table[i];
    throw std::logic_error("the computed year has no record for the date");
}

std::string JsonText(const TDayEphemeris& day) {
    return JsonObject({{"ra_h", JsonNumber(day.RA)},
                       {"dec_deg", JsonNumber(day.Dec)},
                       {"b0_deg", JsonNumber(day.B0)},
                       {"l0_deg", JsonNumber(day.L0)},
                       {"p_deg", JsonNumber(day.P)},
                       {"diam_min", std::to_string(day.DiamMin)},
                       {"diam_sec", JsonNumber(day.DiamSec)},
                       {"cr", std::to_string(day.CR)}});
}

std::string PlainText(const TDayEphemeris& day) {
    const std::string date = ReadableInstantText({{day.Year, day.Month, day.Day}, {0, 0, 0}});
    return "Date     " + date + "\n" + "RA       " + FixedDecimals(day.RA, 6) + " h\n" + "Dec      " +
           FixedDecimals(day.Dec, 6) + " deg\n" + "B0       " + FixedDecimals(day.B0, 6) + " deg\n" +
           "L0       " + FixedDecimals(day.L0, 6) + " deg\n" + "P        " + FixedDecimals(day.P, 6) +
           " deg\n" + "Diameter " + std::to_string(day.DiamMin) + "' " + FixedDecimals(day.DiamSec, 6) +
           "\"\n" + "CR       " + std::to_string(day.CR) + "\n";
}

}  // namespace

int RunSunCommand(std::span<const std::string_view> args) {
    const TArguments arguments(args, {"--date", "--format"});
    if (arguments.HelpRequested()) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    arguments.RejectPositional();
    const auto dateText = arguments.Value("--date");
    if (!dateText) throw UsageError("missing option --date (expected --date YYYY-MM-DD)");
    const std::string format = arguments.Value("--format").value_or("text");
    if (format != "text" && format != "json")
        throw UsageError("invalid value for --format: '" + format + "' (expected text or json)");

    const TDayEphemeris day = ComputedDay(ParseDate(*dateText));
    const std::string output = format == "json" ? JsonText(day) : PlainText(day);
    return WriteStandardOutput(output);
}

}  // namespace tavro::cli
