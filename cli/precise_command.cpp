// tavro-cli precise: the precise solar ephemeris at one UT instant.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "cli/cli_args.hpp"
#include "cli/commands.hpp"
#include "ephemeris/precise_sun.hpp"
#include "ephemeris/yearly_data_file.hpp"

namespace tavro::cli {

namespace {

constexpr const char* kUsage =
    "usage: tavro-cli precise --date YYYY-MM-DD [--time HH:MM:SS] [--format text|json]\n"
    "\n"
    "The Sun's apparent right ascension and declination (true equator and equinox of\n"
    "date), distance, rotation elements B0, L0 and P, apparent diameter and Carrington\n"
    "rotation at an instant, from the precise ephemeris.\n"
    "\n"
    "  --date    the day, years 1900 to 2100 (required)\n"
    "  --time    the time of day, UT (default: 12:00:00)\n"
    "  --format  text or json (default: text)\n";

// The diameter as whole arcminutes and the arcseconds beyond them.
struct TDiameter {
    int Minutes;
    double Seconds;
};

TDiameter SplitDiameter(double arcsec) {
    const int minutes = static_cast<int>(std::floor(arcsec / 60));
    return {minutes, arcsec - 60.0 * minutes};
}

std::string JsonText(const TPreciseSun& sun) {
    const TDiameter diameter = SplitDiameter(sun.DiameterArcsec);
    const std::vector<std::pair<std::string, std::string>> fields = {
        {"ra_h", JsonNumber(sun.RA)},     {"dec_deg", JsonNumber(sun.Dec)},
        {"b0_deg", JsonNumber(sun.B0)},   {"l0_deg", JsonNumber(sun.L0)},
        {"p_deg", JsonNumber(sun.P)},     {"diam_min", std::to_string(diameter.Minutes)},
        {"diam_sec", JsonNumber(diameter.Seconds)}, {"cr", std::to_string(sun.CR)},
        {"r_au", JsonNumber(sun.R)}};
    std::string text = "{";
    for (const auto& [key, value] : fields) {
        if (text.size() > 1) text += ", ";
        text += "\"" + key + "\": " + value;
    }
    return text + "}\n";
}

// A value with `decimals` decimals, with a point whatever the locale.
std::string Fixed(double value, int decimals) {
    char buffer[64];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return std::string(buffer, error == std::errc() ? end : buffer);
}

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

std::string PlainText(const TCliDate& date, const TCliTime& time, const TPreciseSun& sun) {
    const TDiameter diameter = SplitDiameter(sun.DiameterArcsec);
    return "Instant  " + std::to_string(date.Year) + "-" + TwoDigits(date.Month) + "-" +
           TwoDigits(date.Day) + " " + TwoDigits(time.Hour) + ":" + TwoDigits(time.Minute) + ":" +
           TwoDigits(time.Second) + " UT\n" +
           "RA       " + Fixed(sun.RA, 6) + " h\n" +
           "Dec      " + Fixed(sun.Dec, 6) + " deg\n" +
           "B0       " + Fixed(sun.B0, 4) + " deg\n" +
           "L0       " + Fixed(sun.L0, 4) + " deg\n" +
           "P        " + Fixed(sun.P, 4) + " deg\n" +
           "Diameter " + std::to_string(diameter.Minutes) + "' " + Fixed(diameter.Seconds, 2) + "\"\n" +
           "CR       " + std::to_string(sun.CR) + "\n" +
           "R        " + Fixed(sun.R, 8) + " au\n";
}

}  // namespace

int RunPreciseCommand(std::span<const std::string_view> args) {
    const TArguments arguments(args, {"--date", "--time", "--format"});
    if (arguments.HelpRequested()) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (!arguments.Positional().empty())
        throw UsageError("unexpected argument: " + arguments.Positional().front());
    const auto dateText = arguments.Value("--date");
    if (!dateText) throw UsageError("missing option --date (expected --date YYYY-MM-DD)");
    const TCliDate date = ParseDate(*dateText);
    if (date.Year < kFirstDataFileYear || date.Year > kLastDataFileYear)
        throw UsageError("the precise ephemeris covers the years " + std::to_string(kFirstDataFileYear) +
                         " to " + std::to_string(kLastDataFileYear) + ", not " + *dateText);
    const TCliTime time = ParseTime(arguments.Value("--time").value_or("12:00:00"));
    const std::string format = arguments.Value("--format").value_or("text");
    if (format != "text" && format != "json")
        throw UsageError("invalid value for --format: '" + format + "' (expected text or json)");

    const TPreciseSun sun =
        PreciseSun(date.Year, date.Month, date.Day, time.Hour, time.Minute, time.Second);
    const std::string output = format == "json" ? JsonText(sun) : PlainText(date, time, sun);
    std::fputs(output.c_str(), stdout);
    return 0;
}

}  // namespace tavro::cli
