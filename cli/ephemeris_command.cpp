// tavro-cli ephemeris: the solar values the window shows for an instant and a
// place, from the same year-table sources, with the source that served.
#include <charconv>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "cli/cli_args.hpp"
#include "cli/commands.hpp"
#include "observation/interpolation.hpp"
#include "observation/observation.hpp"
#include "observation/year_table.hpp"

namespace tavro::cli {

namespace {

constexpr const char* kUsage =
    "usage: tavro-cli ephemeris [--date YYYY-MM-DD] [--time HH:MM:SS] [--lat DEG] [--long DEG]\n"
    "                           [--format text|json|csv]\n"
    "\n"
    "The Sun's position and rotation elements for an instant (UT) and a place, as the\n"
    "program's window shows them: interpolated from a yearly data file tavrodataYYYY.txt in\n"
    "the working folder, else the built-in tables (1990-2014), else the program's own\n"
    "computation. The output names the source that served.\n"
    "\n"
    "  --date    observation date, UT (default: today)\n"
    "  --time    observation time, UT (default: 12:00:00)\n"
    "  --lat     observer latitude, degrees north, -90 to 90 (default: 51.5)\n"
    "  --long    observer longitude, degrees east, -180 to 360; above 180 counts as\n"
    "            the value minus 360 (default: 0.5)\n"
    "  --format  text, json or csv (default: text)\n";

const char* SourceName(TTableSource source) {
    switch (source) {
        case TTableSource::DataFile: return "data file";
        case TTableSource::BuiltIn: return "built-in";
        case TTableSource::Computed: return "computed";
    }
    return "";
}

// The observation state the window would hold for the given options.
TObservation ObservationFor(const TArguments& arguments, TTableSource& source) {
    TObservation obs;
    const auto date = arguments.Value("--date");
    const TCliDate day = date ? ParseDate(*date) : TodayUtc();
    const auto time = arguments.Value("--time");
    const TCliTime clock = time ? ParseTime(*time) : TCliTime{12, 0, 0};
    if (const auto lat = arguments.Value("--lat")) obs.ObserverLat = ParseNumber("--lat", *lat, -90, 90);
    if (const auto lon = arguments.Value("--long")) {
        const double longitude = ParseNumber("--long", *lon, -180, 360);
        obs.ObserverLong = longitude > 180 ? longitude - 360 : longitude;
    }
    obs.ObsYear = day.Year;
    obs.ObsMonth = day.Month;
    obs.ObsDay = day.Day;
    obs.ObsHour = clock.Hour;
    obs.ObsMinute = clock.Minute;
    obs.ObsSecond = clock.Second;
    source = SetTableYear(obs, obs.ObsYear);
    InterpolateEphemeris(obs);
    return obs;
}

// The output fields in order: key, value as written in JSON and CSV.
std::vector<std::pair<std::string, std::string>> Fields(const TObservation& obs, TTableSource source) {
    return {{"ra_h", JsonNumber(obs.SunRA)},         {"dec_deg", JsonNumber(obs.SunDec)},
            {"b0_deg", JsonNumber(obs.SunB0)},       {"l0_deg", JsonNumber(obs.SunL0)},
            {"p_deg", JsonNumber(obs.SunP)},         {"diam_min", std::to_string(obs.SunDiamMin)},
            {"diam_sec", JsonNumber(obs.SunDiamSec)}, {"cr", std::to_string(obs.SunCR)},
            {"alt_deg", JsonNumber(obs.SunAlt)},     {"azi_deg", JsonNumber(obs.SunAzi)},
            {"pa_deg", JsonNumber(obs.SunPA)},       {"source", SourceName(source)}};
}

std::string JsonText(const TObservation& obs, TTableSource source) {
    std::string text = "{";
    for (const auto& [key, value] : Fields(obs, source)) {
        if (text.size() > 1) text += ", ";
        const bool quoted = key == "source";
        text += "\"" + key + "\": " + (quoted ? "\"" + value + "\"" : value);
    }
    return text + "}\n";
}

std::string CsvText(const TObservation& obs, TTableSource source) {
    std::string header, row;
    for (const auto& [key, value] : Fields(obs, source)) {
        if (!header.empty()) {
            header += ",";
            row += ",";
        }
        header += key;
        row += value;
    }
    return header + "\n" + row + "\n";
}

// A value with a fixed number of decimals, with a point whatever the locale.
std::string Fixed(double value, int decimals) {
    char buffer[64];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return std::string(buffer, error == std::errc() ? end : buffer);
}

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// One labelled line of the text output, the values lined up in a column.
std::string Line(const std::string& label, const std::string& value) {
    constexpr std::size_t kLabelWidth = 21;
    return label + ":" + std::string(kLabelWidth - label.size(), ' ') + value + "\n";
}

std::string PlainText(const TObservation& obs, TTableSource source) {
    const std::string instant = std::to_string(obs.ObsYear) + "-" + TwoDigits(obs.ObsMonth) + "-" +
                                TwoDigits(obs.ObsDay) + " " + TwoDigits(obs.ObsHour) + ":" +
                                TwoDigits(obs.ObsMinute) + ":" + TwoDigits(obs.ObsSecond) + " UT";
    const std::string observer = "latitude " + JsonNumber(obs.ObserverLat) + " deg, longitude " +
                                 JsonNumber(obs.ObserverLong) + " deg";
    const std::string diameter =
        std::to_string(obs.SunDiamMin) + "' " + Fixed(obs.SunDiamSec, 2) + "\"";
    return Line("Instant", instant) + Line("Observer", observer) +
           Line("Right ascension", Fixed(obs.SunRA, 6) + " h") +
           Line("Declination", Fixed(obs.SunDec, 6) + " deg") +
           Line("B0", Fixed(obs.SunB0, 4) + " deg") + Line("L0", Fixed(obs.SunL0, 4) + " deg") +
           Line("P", Fixed(obs.SunP, 4) + " deg") + Line("Diameter", diameter) +
           Line("Carrington rotation", std::to_string(obs.SunCR)) +
           Line("Altitude", Fixed(obs.SunAlt, 4) + " deg") +
           Line("Azimuth", Fixed(obs.SunAzi, 4) + " deg") +
           Line("Parallactic angle", Fixed(obs.SunPA, 4) + " deg") +
           Line("Source", SourceName(source));
}

}  // namespace

int RunEphemerisCommand(std::span<const std::string_view> args) {
    const TArguments arguments(args, {"--date", "--time", "--lat", "--long", "--format"});
    if (arguments.HelpRequested()) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (!arguments.Positional().empty())
        throw UsageError("unexpected argument: " + arguments.Positional().front());
    const std::string format = arguments.Value("--format").value_or("text");
    if (format != "text" && format != "json" && format != "csv")
        throw UsageError("invalid value for --format: '" + format + "' (expected text, json or csv)");

    TTableSource source = TTableSource::Computed;
    const TObservation obs = ObservationFor(arguments, source);
    const std::string output = format == "json"  ? JsonText(obs, source)
                               : format == "csv" ? CsvText(obs, source)
                                                 : PlainText(obs, source);
    std::fputs(output.c_str(), stdout);
    return 0;
}

}  // namespace tavro::cli
