// SPDX-License-Identifier: GPL-3.0-or-later
// tavro-cli precise: the precise solar ephemeris at one UT instant.
#include <cmath>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "cli/cli_args.hpp"
#include "cli/commands.hpp"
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
void CheckCoveredYear(const TCliInstant& instant, std::string_view asGiven) {
    const int year = instant.Date.Year;
    if (year < kFirstDataFileYear || year > kLastDataFileYear)
        throw UsageError("the precise ephemeris covers the years " + std::to_string(kFirstDataFileYear) +
                         " to " + std::to_string(kLastDataFileYear) + ", not " + std::string(asGiven));
}

// The precise Sun from the built-in table of the slowly varying quantities.
TPreciseSun PreciseSunAt(const TCliInstant& instant) {
    return TabulatedPreciseSun(instant.Date.Year, instant.Date.Month, instant.Date.Day, instant.Time.Hour,
                               instant.Time.Minute, instant.Time.Second);
}

TOutputFields Fields(const TPreciseSun& sun) {
    const TDiameter diameter = SplitDiameter(sun.DiameterArcsec);
    return {{"ra_h", JsonNumber(sun.RA)},
            {"dec_deg", JsonNumber(sun.Dec)},
            {"b0_deg", JsonNumber(sun.B0)},
            {"l0_deg", JsonNumber(sun.L0)},
            {"p_deg", JsonNumber(sun.P)},
            {"diam_min", std::to_string(diameter.Minutes)},
            {"diam_sec", JsonNumber(diameter.Seconds)},
            {"cr", std::to_string(sun.CR)},
            {"r_au", JsonNumber(sun.R)}};
}

std::string PlainText(const TCliInstant& instant, const TPreciseSun& sun) {
    const TDiameter diameter = SplitDiameter(sun.DiameterArcsec);
    return "Instant  " + ReadableInstantText(instant) + "\n" + "RA       " + FixedDecimals(sun.RA, 6) +
           " h\n" + "Dec      " + FixedDecimals(sun.Dec, 6) + " deg\n" + "B0       " +
           FixedDecimals(sun.B0, 4) + " deg\n" + "L0       " + FixedDecimals(sun.L0, 4) + " deg\n" +
           "P        " + FixedDecimals(sun.P, 4) + " deg\n" + "Diameter " + std::to_string(diameter.Minutes) +
           "' " + FixedDecimals(diameter.Seconds, 2) + "\"\n" + "CR       " + std::to_string(sun.CR) + "\n" +
           "R        " + FixedDecimals(sun.R, 8) + " au\n";
}

int RunOneInstant(const TArguments& arguments) {
    const auto dateText = arguments.Value("--date");
    if (!dateText) throw UsageError("missing option --date (expected --date YYYY-MM-DD)");
    const TCliDate date = ParseDate(*dateText);
    const TCliInstant instant{date, ParseTime(arguments.Value("--time").value_or("12:00:00"))};
    const std::string format = arguments.Value("--format").value_or("text");
    if (format != "text" && format != "json")
        throw UsageError("invalid value for --format: '" + format + "' (expected text or json)");

    CheckCoveredYear(instant, *dateText);
    const TPreciseSun sun = PreciseSunAt(instant);
    const std::string output = format == "json" ? JsonObject(Fields(sun)) : PlainText(instant, sun);
    return WriteStandardOutput(output);
}

// Instants read but not yet answered. Each costs the ephemeris a fair amount of
// work, so those held are worked out by two threads, each taking half, and
// their rows written in input order. At most kMaxHeld are held, so memory stays
// bounded whatever the number of instants.
class TInstantBatch {
public:
    void Add(const TCliInstant& instant) {
        instants_.push_back(instant);
        if (instants_.size() == kMaxHeld) WriteRows();
    }

    // Works out the instants held and writes their rows.
    void WriteRows() {
        suns_.resize(instants_.size());
        const std::size_t half = instants_.size() / 2;
        if (half > 0) {
            std::thread second([this, half] { Compute(half, instants_.size()); });
            Compute(0, half);
            second.join();
        } else {
            Compute(0, instants_.size());
        }
        for (std::size_t i = 0; i < instants_.size(); ++i) {
            TOutputFields fields = Fields(suns_[i]);
            fields.insert(fields.begin(), TOutputField{"instant", InstantText(instants_[i]), true});
            if (first_) std::fputs(CsvHeader(fields).c_str(), stdout);
            first_ = false;
            std::fputs(CsvRow(fields).c_str(), stdout);
        }
        instants_.clear();
    }

private:
    static constexpr std::size_t kMaxHeld = 1000;

    void Compute(std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) suns_[i] = PreciseSunAt(instants_[i]);
    }

    std::vector<TCliInstant> instants_;
    std::vector<TPreciseSun> suns_;
    bool first_ = true;
};

// Every instant of the file, one CSV row each. Rows are written as soon as the
// input has nothing more waiting, or after every kMaxHeld instants; a bad line
// stops the run after the rows of the lines before it.
int RunInstantsFile(const std::string& path) {
    TInstantBatch batch;
    try {
        ForEachInstant(
            path,
            [&](const TCliInstant& instant) {
                CheckCoveredYear(instant, InstantText(instant));
                batch.Add(instant);
            },
            [&] {
                // Caught up with the input: the rows go out before the reading waits.
                batch.WriteRows();
                std::fflush(stdout);
            },
            EndsInLeapSecond);
    } catch (...) {
        batch.WriteRows();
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
