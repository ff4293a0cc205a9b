// SPDX-License-Identifier: GPL-3.0-or-later
// tavro-cli precise: the precise solar ephemeris at one UT instant.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "astro/decimal_text.hpp"
#include "cli/arguments.hpp"
#include "cli/commands.hpp"
#include "cli/instants_reader.hpp"
#include "cli/ordered_batch.hpp"
#include "cli/output.hpp"
#include "ephemeris/leap_second.hpp"
#include "ephemeris/precise_sun.hpp"
#include "ephemeris/yearly_data_file.hpp"

namespace tavro::cli {

namespace {

constexpr const char* kUsage =
    "usage: tavro-cli precise --date YYYY-MM-DD [--time HH:MM:SS] [--format text|json]\n"
    "       tavro-cli precise --instants FILE\n"
    "\n"
    "The Sun's apparent right ascension and declination (true equator and equinox of\n"
    "date), distance, rotation elements B0, L0 and P, apparent diameter and Carrington\n"
    "rotation at an instant, from the precise ephemeris.\n"
    "\n"
    "  --date      the day, years 1900 to 2100 (required without --instants)\n"
    "  --time      the time of day, UT (default: 12:00:00)\n"
    "  --format    text or json (default: text)\n"
    "  --instants  a file ('-': standard input) of instants, one per line as\n"
    "              YYYY-MM-DDTHH:MM:SS, optionally ending in Z (23:59:60 on the days\n"
    "              that end in a leap second); writes CSV, one row per instant as it\n"
    "              is read, the instant first. A line that is not an instant of 1900\n"
    "              to 2100, or is longer than 65536 bytes, stops the run with exit\n"
    "              status 2.\n";

// The diameter as whole arcminutes and the arcseconds beyond them.
struct TDiameter {
    int Minutes;
    double Seconds;
};

TDiameter SplitDiameter(double arcsec) {
    const int minutes = static_cast<int>(std::floor(arcsec / 60));
    return {minutes, arcsec - 60.0 * minutes};
}

// Refuses an instant outside the years the ephemeris covers.
void CheckCoveredYear(const TInstant& instant, std::string_view asGiven) {
    const int year = instant.Year;
    if (year < kFirstDataFileYear || year > kLastDataFileYear)
        throw UsageError("the precise ephemeris covers the years " + std::to_string(kFirstDataFileYear) +
                         " to " + std::to_string(kLastDataFileYear) + ", not " + std::string(asGiven));
}

// The precise Sun from the built-in table of the slowly varying quantities.
TPreciseSun PreciseSunAt(const TInstant& instant) {
    return TabulatedPreciseSun(instant.Year, instant.Month, instant.Day, instant.Hour, instant.Minute,
                               instant.Second);
}

TOutputFields Fields(const TPreciseSun& sun) {
    const TDiameter diameter = SplitDiameter(sun.DiameterArcsec);
    TOutputFields fields = SunElementFields(
        {sun.RA, sun.Dec, sun.B0, sun.L0, sun.P, diameter.Minutes, diameter.Seconds, sun.CR});
    fields.push_back({"r_au", JsonNumber(sun.R)});
    return fields;
}

std::string PlainText(const TInstant& instant, const TPreciseSun& sun) {
    const TDiameter diameter = SplitDiameter(sun.DiameterArcsec);
    return "Instant  " + ReadableInstantText(instant) + "\n" + "RA       " + NearestFixedText(sun.RA, 6) +
           " h\n" + "Dec      " + NearestFixedText(sun.Dec, 6) + " deg\n" + "B0       " +
           NearestFixedText(sun.B0, 4) + " deg\n" + "L0       " + NearestFixedText(sun.L0, 4) + " deg\n" +
           "P        " + NearestFixedText(sun.P, 4) + " deg\n" + "Diameter " +
           std::to_string(diameter.Minutes) + "' " + NearestFixedText(diameter.Seconds, 2) + "\"\n" +
           "CR       " + std::to_string(sun.CR) + "\n" + "R        " + NearestFixedText(sun.R, 8) + " au\n";
}

int RunOneInstant(const TArguments& arguments) {
    const auto dateText = arguments.Value("--date");
    if (!dateText) throw UsageError("missing option --date (expected --date YYYY-MM-DD)");
    const TCliDate date = ParseDate(*dateText);
    const TInstant instant = InstantAt(date, ParseTime(arguments.Value("--time").value_or("12:00:00")));
    const std::string format = arguments.Value("--format").value_or("text");
    if (format != "text" && format != "json")
        throw UsageError("invalid value for --format: '" + format + "' (expected text or json)");

    CheckCoveredYear(instant, *dateText);
    const TPreciseSun sun = PreciseSunAt(instant);
    const std::string output = format == "json" ? JsonObject(Fields(sun)) : PlainText(instant, sun);
    return WriteStandardOutput(output);
}

// Instants read together and, once worked out, their rows.
struct TInstantChunk {
    std::vector<TInstant> Instants;
    std::string Text;
    bool Empty() const { return Instants.empty(); }
};

// The ephemeris needs no state of a thread's own.
struct TNoState {};

// Instants are held in chunks of this many at most (eight chunks in all):
// each costs the ephemeris a fair amount of work, so those held are worked
// out by two threads.
constexpr std::size_t kChunkInstants = 125;

// Every instant of the file, one CSV row each. Rows are written as soon as the
// input has nothing more waiting, or as the chunks are worked out; a bad line
// stops the run after the rows of the lines before it.
int RunInstantsFile(const std::string& path) {
    bool headerWritten = false;
    TOrderedBatch<TInstantChunk, TNoState> batch(
        [](TNoState&, TInstantChunk& chunk) {
            for (const TInstant& instant : chunk.Instants)
                chunk.Text += CsvRow(InstantRowFields(instant, Fields(PreciseSunAt(instant))));
        },
        [&headerWritten](TInstantChunk& chunk) {
            if (!headerWritten && !chunk.Text.empty()) {
                // The keys, the same for every instant.
                std::fputs(CsvHeader(InstantRowFields({}, Fields({}))).c_str(), stdout);
                headerWritten = true;
            }
            std::fputs(chunk.Text.c_str(), stdout);
            chunk.Instants.clear();
            chunk.Text.clear();
        });
    try {
        ForEachInstant(
            path,
            [&](const TInstant& instant) {
                CheckCoveredYear(instant, InstantText(instant));
                TInstantChunk& chunk = batch.Filling();
                chunk.Instants.push_back(instant);
                if (chunk.Instants.size() == kChunkInstants) batch.Pass();
            },
            [&] {
                // Caught up with the input: the rows go out before the reading waits.
                batch.WriteHeld();
                std::fflush(stdout);
            },
            EndsInLeapSecond);
    } catch (...) {
        batch.WriteHeld();
        throw;
    }
    return FinishStandardOutput();
}

}  // namespace

int RunPreciseCommand(std::span<const std::string_view> args) {
    const TArguments arguments(args, {"--date", "--time", "--format", "--instants"});
    if (arguments.HelpRequested()) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    arguments.RejectPositional();
    const auto instants = arguments.Value("--instants");
    if (!instants) return RunOneInstant(arguments);
    if (arguments.Has("--date") || arguments.Has("--time") || arguments.Has("--format"))
        throw UsageError(
            "--instants takes no --date, --time or --format: it writes CSV for the file's instants");
    return RunInstantsFile(*instants);
}

}  // namespace tavro::cli
