// SPDX-License-Identifier: GPL-3.0-or-later
// tavro-cli reduce: batch reduction of sunspot measurements, one CSV row at a
// time, through the same observation code as the window.
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "cli/cli_args.hpp"
#include "cli/commands.hpp"
#include "cli/line_reader.hpp"
#include "fileio/number_token.hpp"
#include "fileio/replace_file.hpp"
#include "observation/edit_box_rules.hpp"
#include "observation/log_file.hpp"
#include "observation/measurement_reduction.hpp"
#include "observation/observation.hpp"
#include "observation/spot_area.hpp"
#include "observation/year_table_cache.hpp"

namespace tavro::cli {

namespace {

constexpr const char* kHelp =
    "usage: tavro-cli reduce [--input FILE|-] [--output FILE] [--format log|csv] [--header]\n"
    "                        [--squares N] [--disk MM] [--orientation equatorial|altazimuth|rotation]\n"
    "                        [--flip] [--mirror] [--grid mm|in25] [--lat DEG] [--long DEG]\n"
    "\n"
    "Reduces sunspot measurements read as CSV (default: standard input) and writes one\n"
    "result per row (default: standard output), exactly as the window would reduce them.\n"
    "\n"
    "Input: a header row naming the columns, then one measurement per row. Columns:\n"
    "  date         YYYY-MM-DD, years 1601 to 9999 (required)\n"
    "  time         HH:MM:SS, UT (required)\n"
    "  x_mm, y_mm   spot position from the disk centre, mm, x right, y up (required)\n"
    "  squares      grid squares covered, 0 or more\n"
    "  disk_mm      diameter of the projected disk, mm, more than 0\n"
    "  orientation  equatorial, altazimuth or rotation\n"
    "  flip, mirror true, false, 1 or 0\n"
    "  grid         mm (1 mm squares) or in25 (1/25 inch squares)\n"
    "  lat, long    observer latitude (-90 to 90) and longitude (-180 to 360, east positive)\n"
    "The optional columns may be left out or left empty; their value then comes from the\n"
    "option of the same name. Fields are separated by commas, without quotes; blank lines\n"
    "are skipped. A UTF-8 byte order mark may open the input; no line may be longer than\n"
    "65536 bytes.\n"
    "\n"
    "Options (defaults in brackets):\n"
    "  --input FILE     CSV to read, '-' for standard input [-]\n"
    "  --output FILE    file to write, '-' for standard output [-]; not the input file.\n"
    "                   The results go to a temporary file beside it, renamed over FILE\n"
    "                   once the whole input is read and written: until then, and after\n"
    "                   a failed or interrupted run, FILE keeps its old contents\n"
    "  --format log     lines of the observation log, ending in CR LF [default]\n"
    "  --format csv     CSV, lines ending in LF: the input columns, then b0_deg, l0_deg, p_deg,\n"
    "                   pa_deg, diam_arcsec, cr, rho_deg, lat_deg, long_deg, spot_cr,\n"
    "                   area_msh and off_disk (0 or 1); the spot's values are empty when its\n"
    "                   position is off the disk; numbers in full double precision\n"
    "  --header         write the log's header line first (--format log only)\n"
    "  --squares N      grid squares [0]\n"
    "  --disk MM        disk diameter in mm [150]\n"
    "  --orientation O  disk orientation [equatorial]\n"
    "  --flip           y measured downward\n"
    "  --mirror         x measured leftward\n"
    "  --grid G         grid [mm]\n"
    "  --lat DEG        observer latitude [51.5]\n"
    "  --long DEG       observer longitude [0.5]\n"
    "\n"
    "The ephemeris comes from tavrodataYYYY.txt in the current folder when present, else\n"
    "from the built-in tables, else from the program's own computation, as in the window.\n"
    "\n"
    "A row that cannot be used (a bad field, a wrong number of fields, or, in the log format,\n"
    "a position off the disk, which the log cannot hold) is reported on standard error with\n"
    "its line number and skipped; every other row is written.\n"
    "A line longer than 65536 bytes, or a failed read, stops the run after the rows before it\n"
    "(on standard output; an --output file then keeps its old contents).\n"
    "Exit status: 0 all rows written; 1 some rows skipped, the input could not be read to\n"
    "its end or the output could not be written; 2 bad options, a bad header row or an\n"
    "input or output that cannot be opened (nothing written).\n";

// A row that cannot be used: the message names the column and the problem.
struct TRowError {
    std::string Message;
};

enum class TColumn { Date, Time, X, Y, Squares, Disk, Orientation, Flip, Mirror, Grid, Lat, Long };

struct TColumnInfo {
    std::string_view Name;
    TColumn Column;
    bool Required;
};

constexpr std::array<TColumnInfo, 12> kColumns{{
    {"date", TColumn::Date, true},
    {"time", TColumn::Time, true},
    {"x_mm", TColumn::X, true},
    {"y_mm", TColumn::Y, true},
    {"squares", TColumn::Squares, false},
    {"disk_mm", TColumn::Disk, false},
    {"orientation", TColumn::Orientation, false},
    {"flip", TColumn::Flip, false},
    {"mirror", TColumn::Mirror, false},
    {"grid", TColumn::Grid, false},
    {"lat", TColumn::Lat, false},
    {"long", TColumn::Long, false},
}};

// What a numeric input accepts, by the rule of the window's edit box for it
// (the value to store, or nothing), and how to say it.
struct TRange {
    TEditBoxRule Accept;
    const char* Text;
};

std::optional<double> AnyNumber(double value) { return value; }
std::optional<double> DiskInMillimetres(double value) { return AcceptedDiskDiameter(value, false, 1.0); }

constexpr TRange kAnyNumber{AnyNumber, "a number"};
constexpr TRange kSquaresRange{AcceptedSpotSquares, "0 or more"};
constexpr TRange kDiskRange{DiskInMillimetres, "more than 0"};
constexpr TRange kLatitudeRange{AcceptedObserverLat, "from -90 to 90"};
constexpr TRange kLongitudeRange{AcceptedObserverLong, "from -180 to 360"};

// What every row starts from: the options, or the window's start values.
struct TRowDefaults {
    double Squares = 0.0;
    double DiskDiameter = TObservation{}.DiskDiameter;
    TDiskOrientation Orientation = TDiskOrientation::Equatorial;
    bool Flip = false;
    bool Mirror = false;
    bool GridIsMillimetre = true;
    double ObserverLat = TObservation{}.ObserverLat;
    double ObserverLong = TObservation{}.ObserverLong;
};

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

void SplitFields(std::string_view line, std::vector<std::string_view>& fields) {
    fields.clear();
    for (;;) {
        const auto comma = line.find(',');
        fields.push_back(Trim(line.substr(0, comma)));
        if (comma == std::string_view::npos) return;
        line.remove_prefix(comma + 1);
    }
}

// Each parser gives no value for text it does not accept; the caller says where.
std::optional<double> ReadNumber(std::string_view text, const TRange& range) {
    double value = 0.0;
    if (!ParseNumberToken(text, value) || !std::isfinite(value)) return std::nullopt;
    return range.Accept(value);
}

std::optional<bool> ReadSwitch(std::string_view text) {
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    return std::nullopt;
}

std::optional<TDiskOrientation> ReadOrientation(std::string_view text) {
    if (text == "equatorial") return TDiskOrientation::Equatorial;
    if (text == "altazimuth") return TDiskOrientation::AltAzimuth;
    if (text == "rotation") return TDiskOrientation::RotationAxis;
    return std::nullopt;
}

std::optional<bool> ReadGridIsMillimetre(std::string_view text) {
    if (text == "mm") return true;
    if (text == "in25") return false;
    return std::nullopt;
}

template <typename T>
T RequireOption(const TArguments& arguments, const std::string& option, std::optional<T> value) {
    if (!value) throw UsageError("invalid value for " + option + ": " + QuotedText(*arguments.Value(option)));
    return *value;
}

TRowDefaults ReadDefaults(const TArguments& arguments) {
    TRowDefaults defaults;
    auto number = [&](const std::string& option, const TRange& range, double& target) {
        if (auto text = arguments.Value(option))
            target = RequireOption(arguments, option, ReadNumber(*text, range));
    };
    number("--squares", kSquaresRange, defaults.Squares);
    number("--disk", kDiskRange, defaults.DiskDiameter);
    number("--lat", kLatitudeRange, defaults.ObserverLat);
    number("--long", kLongitudeRange, defaults.ObserverLong);
    if (auto text = arguments.Value("--orientation"))
        defaults.Orientation = RequireOption(arguments, "--orientation", ReadOrientation(*text));
    if (auto text = arguments.Value("--grid"))
        defaults.GridIsMillimetre = RequireOption(arguments, "--grid", ReadGridIsMillimetre(*text));
    defaults.Flip = arguments.Has("--flip");
    defaults.Mirror = arguments.Has("--mirror");
    return defaults;
}

// The header row: which column each field holds.
std::vector<TColumn> ReadHeader(const std::vector<std::string_view>& names, long long lineNumber) {
    const std::string where = "line " + std::to_string(lineNumber) + ": ";
    std::vector<TColumn> columns;
    std::array<bool, kColumns.size()> seen{};
    for (std::string_view name : names) {
        std::size_t i = 0;
        while (i < kColumns.size() && kColumns[i].Name != name) ++i;
        if (i == kColumns.size()) throw UsageError(where + "unknown column " + QuotedText(name));
        if (seen[i]) throw UsageError(where + "column " + QuotedText(name) + " appears twice");
        seen[i] = true;
        columns.push_back(kColumns[i].Column);
    }
    for (std::size_t i = 0; i < kColumns.size(); ++i)
        if (kColumns[i].Required && !seen[i])
            throw UsageError(where + "the required column " + QuotedText(kColumns[i].Name) + " is missing");
    return columns;
}

const TColumnInfo& InfoOf(TColumn column) {
    for (const TColumnInfo& info : kColumns)
        if (info.Column == column) return info;
    return kColumns.front();
}

std::string ColumnName(TColumn column) { return std::string(InfoOf(column).Name); }

template <typename T>
T RequireField(TColumn column, std::string_view text, std::optional<T> value, const char* expected) {
    if (!value)
        throw TRowError{"column " + ColumnName(column) + ": " + QuotedText(text) + " is not " + expected};
    return *value;
}

double NumberField(TColumn column, std::string_view text, const TRange& range) {
    return RequireField(column, text, ReadNumber(text, range), range.Text);
}

// Sets up `obs` for one row: the defaults, then each field of the row over them.
void ApplyRow(const std::vector<TColumn>& columns, const std::vector<std::string_view>& fields,
              const TRowDefaults& defaults, TObservation& obs) {
    obs.SpotSquares = defaults.Squares;
    obs.DiskDiameter = defaults.DiskDiameter;
    obs.Orientation = defaults.Orientation;
    obs.FlipSign = defaults.Flip ? -1 : 1;
    obs.MirrorSign = defaults.Mirror ? -1 : 1;
    bool gridIsMillimetre = defaults.GridIsMillimetre;
    obs.ObserverLat = defaults.ObserverLat;
    obs.ObserverLong = defaults.ObserverLong;

    for (std::size_t i = 0; i < columns.size(); ++i) {
        const TColumn column = columns[i];
        const std::string_view text = fields[i];
        if (text.empty()) {
            if (InfoOf(column).Required) throw TRowError{"column " + ColumnName(column) + " is empty"};
            continue;
        }
        switch (column) {
            case TColumn::Date: {
                TCliDate date{};
                try {
                    date = ParseDate(text);
                } catch (const UsageError& error) {
                    throw TRowError{"column date: " + std::string(error.what())};
                }
                obs.ObsYear = date.Year;
                obs.ObsMonth = date.Month;
                obs.ObsDay = date.Day;
                break;
            }
            case TColumn::Time: {
                TCliTime time{};
                try {
                    time = ParseTime(text);
                } catch (const UsageError& error) {
                    throw TRowError{"column time: " + std::string(error.what())};
                }
                obs.ObsHour = time.Hour;
                obs.ObsMinute = time.Minute;
                obs.ObsSecond = time.Second;
                break;
            }
            case TColumn::X:
                obs.SpotX = NumberField(column, text, kAnyNumber);
                break;
            case TColumn::Y:
                obs.SpotY = NumberField(column, text, kAnyNumber);
                break;
            case TColumn::Squares:
                obs.SpotSquares = NumberField(column, text, kSquaresRange);
                break;
            case TColumn::Disk:
                obs.DiskDiameter = NumberField(column, text, kDiskRange);
                break;
            case TColumn::Lat:
                obs.ObserverLat = NumberField(column, text, kLatitudeRange);
                break;
            case TColumn::Long:
                obs.ObserverLong = NumberField(column, text, kLongitudeRange);
                break;
            case TColumn::Orientation:
                obs.Orientation =
                    RequireField(column, text, ReadOrientation(text), "equatorial, altazimuth or rotation");
                break;
            case TColumn::Flip:
                obs.FlipSign = RequireField(column, text, ReadSwitch(text), "true, false, 1 or 0") ? -1 : 1;
                break;
            case TColumn::Mirror:
                obs.MirrorSign = RequireField(column, text, ReadSwitch(text), "true, false, 1 or 0") ? -1 : 1;
                break;
            case TColumn::Grid:
                gridIsMillimetre = RequireField(column, text, ReadGridIsMillimetre(text), "mm or in25");
                break;
        }
    }
    SelectGrid(obs, gridIsMillimetre);
}

constexpr const char* kCsvResultColumns =
    "b0_deg,l0_deg,p_deg,pa_deg,diam_arcsec,cr,rho_deg,lat_deg,long_deg,spot_cr,area_msh,off_disk";

// Appends "," and the number as JsonNumber writes it (shortest form, "null"
// when not finite), without a temporary string.
void AppendNumberField(std::string& line, double value) {
    line += ',';
    if (!std::isfinite(value)) {
        line += "null";
        return;
    }
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec == std::errc()) line.append(buffer, static_cast<std::size_t>(end - buffer));
}

void AppendIntField(std::string& line, int value) {
    char buffer[16];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    line += ',';
    line.append(buffer, static_cast<std::size_t>(end - buffer));
}

void AppendCsvResults(const TObservation& obs, std::string& line) {
    const bool offDisk = obs.SpotRho == kNoValue;
    for (double value : {obs.SunB0, obs.SunL0, obs.SunP, obs.SunPA, obs.SunDiamMin * 60.0 + obs.SunDiamSec})
        AppendNumberField(line, value);
    AppendIntField(line, obs.SunCR);
    if (offDisk) {
        line += ",,,,,,1";
        return;
    }
    for (double value : {obs.SpotRho, obs.SpotLat, obs.SpotLong}) AppendNumberField(line, value);
    AppendIntField(line, obs.SpotCR);
    AppendNumberField(line, obs.SpotArea);
    line += ",0";
}

// The fields joined by commas, onto `line`.
void AppendJoinedFields(const std::vector<std::string_view>& fields, std::string& line) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i) line += ',';
        line += fields[i];
    }
}

// Large output blocks: a line is some 180 bytes and a run may have millions.
constexpr std::size_t kOutputBufferBytes = std::size_t{1} << 20;

// Where the results go: standard output or the output file's temporary, checked
// on every write and at the end. The stream is not closed here.
class TOutput {
public:
    // `buffer` (kOutputBufferBytes) must outlive the stream's use: without a
    // buffer of its own, the C library keeps its small one whatever size is asked.
    TOutput(std::FILE* file, char* buffer) : file_(file) {
        std::setvbuf(file_, buffer, _IOFBF, kOutputBufferBytes);
    }
    TOutput(const TOutput&) = delete;
    TOutput& operator=(const TOutput&) = delete;

    void Write(const std::string& text) {
        if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) failed_ = true;
    }
    // Hands what is buffered on, for a reader waiting for the answers.
    void Flush() {
        if (std::fflush(file_) != 0) failed_ = true;
    }
    // Flushes; false when any write failed.
    bool Finish() { return !failed_ && std::fflush(file_) == 0 && !std::ferror(file_); }

private:
    std::FILE* file_;
    bool failed_ = false;
};

void ReportRow(long long lineNumber, const std::string& problem) {
    std::fprintf(stderr, "tavro-cli reduce: line %lld: %s\n", lineNumber, problem.c_str());
}

// How the rows are read and written: the columns of the header, the defaults of
// the options and the output format.
struct TRowFormat {
    std::vector<TColumn> Columns;
    TRowDefaults Defaults;
    bool Csv = false;
};

// Rows read but not yet written. A row's result depends only on the row and the
// options, so the rows held are reduced by two threads, each taking half with its
// own observation and year tables, and their results written in input order. At
// most kMaxHeld rows are held, so memory stays flat however long the input.
class TRowBatch {
public:
    TRowBatch(const TRowFormat& format, TOutput& output) : format_(format), output_(output) {}

    void Add(std::string_view line, long long lineNumber) {
        if (count_ == lines_.size()) {
            lines_.emplace_back();
            lineNumbers_.emplace_back();
        }
        lines_[count_] = line;
        lineNumbers_[count_] = lineNumber;
        if (++count_ == kMaxHeld) WriteRows();
    }

    // Reduces the rows held and writes their results and problems.
    void WriteRows() {
        const std::size_t half = count_ / 2;
        if (half > 0) {
            std::exception_ptr failure;
            std::thread second([this, half, &failure] {
                try {
                    Reduce(workers_[1], half, count_);
                } catch (...) {
                    failure = std::current_exception();
                }
            });
            Reduce(workers_[0], 0, half);
            second.join();
            if (failure) std::rethrow_exception(failure);
        } else {
            Reduce(workers_[0], 0, count_);
        }
        for (TWorker& worker : workers_) {
            output_.Write(worker.Out);
            for (const auto& [lineNumber, problem] : worker.Problems) ReportRow(lineNumber, problem);
            skipped_ += static_cast<long long>(worker.Problems.size());
            worker.Out.clear();
            worker.Problems.clear();
        }
        count_ = 0;
    }

    long long Skipped() const { return skipped_; }

private:
    static constexpr std::size_t kMaxHeld = 4096;

    struct TWorker {
        TObservation Obs;
        TYearTableCache Tables;
        std::vector<std::string_view> Fields;
        std::string Out;
        std::vector<std::pair<long long, std::string>> Problems;
    };

    // The results of the rows from `first` to before `last` onto the worker's text.
    void Reduce(TWorker& worker, std::size_t first, std::size_t last) {
        for (std::size_t i = first; i < last; ++i) {
            try {
                ReduceLine(worker, lines_[i]);
            } catch (const TRowError& error) {
                worker.Problems.emplace_back(lineNumbers_[i], error.Message);
            }
        }
    }

    void ReduceLine(TWorker& worker, const std::string& line) {
        std::vector<std::string_view>& fields = worker.Fields;
        TObservation& obs = worker.Obs;
        SplitFields(line, fields);
        if (fields.size() != format_.Columns.size())
            throw TRowError{"expected " + std::to_string(format_.Columns.size()) + " fields, found " +
                            std::to_string(fields.size())};
        ApplyRow(format_.Columns, fields, format_.Defaults, obs);
        ReduceMeasurement(obs, worker.Tables);
        if (format_.Csv) {
            AppendJoinedFields(fields, worker.Out);
            AppendCsvResults(obs, worker.Out);
            worker.Out += '\n';
        } else {
            if (obs.SpotRho == kNoValue) throw TRowError{"position off the disk: the log cannot hold it"};
            worker.Out += FormatLogLine(obs);
            worker.Out += "\r\n";
        }
    }

    const TRowFormat& format_;
    TOutput& output_;
    std::vector<std::string> lines_;
    std::vector<long long> lineNumbers_;
    std::size_t count_ = 0;
    TWorker workers_[2];
    long long skipped_ = 0;
};

// The header row: the first line that is not blank. Its names are views into
// `headerLine`, which keeps them.
std::vector<TColumn> ReadHeaderRow(TLineReader& input, std::string& headerLine,
                                   std::vector<std::string_view>& names) {
    std::string_view line;
    while (input.Next(line)) {
        if (Trim(line).empty()) continue;
        headerLine = line;
        SplitFields(headerLine, names);
        return ReadHeader(names, input.LineNumber());
    }
    throw UsageError("the input has no header row");
}

// How writing the results went.
struct TRunOutcome {
    std::string Stopped;   // why the reading stopped before the end of the input
    bool Written = false;  // every write reached the stream
    long long Skipped = 0;
};

// Writes the header of the output and the results of every row after the
// input's header row onto `file`.
TRunOutcome WriteResults(TLineReader& input, const TRowFormat& rowFormat, const std::string& outputHeader,
                         std::FILE* file, char* buffer) {
    TOutput output(file, buffer);
    output.Write(outputHeader);
    TRowBatch batch(rowFormat, output);
    TRunOutcome outcome;
    try {
        std::string_view line;
        while (input.Next(line)) {
            if (!Trim(line).empty()) batch.Add(line, input.LineNumber());
            // Rows are answered as soon as no further input is waiting.
            if (!input.LineWaiting()) {
                batch.WriteRows();
                output.Flush();
            }
        }
    } catch (const std::runtime_error& error) {
        outcome.Stopped = error.what();
    }
    batch.WriteRows();
    outcome.Written = output.Finish();
    outcome.Skipped = batch.Skipped();
    return outcome;
}

}  // namespace

int RunReduceCommand(std::span<const std::string_view> args) {
    const TArguments arguments(args,
                               {"--input", "--output", "--format", "--squares", "--disk", "--orientation",
                                "--grid", "--lat", "--long"},
                               {"--header", "--flip", "--mirror"});
    if (arguments.HelpRequested()) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (!arguments.Positional().empty())
        throw UsageError("reduce takes no word " + QuotedText(arguments.Positional().front()) +
                         "; see --help");
    const std::string format = arguments.Value("--format").value_or("log");
    if (format != "log" && format != "csv")
        throw UsageError("invalid value for --format: " + QuotedText(format));
    const bool csv = format == "csv";
    if (csv && arguments.Has("--header"))
        throw UsageError("--header is for --format log: the CSV always begins with its header row");
    const TRowDefaults defaults = ReadDefaults(arguments);

    TLineReader input(arguments.Value("--input").value_or("-"), "input file");
    std::optional<std::string> outputPath = arguments.Value("--output");
    // "-" names standard output, as it names standard input for --input.
    if (outputPath == "-") outputPath.reset();
    if (outputPath && input.IsSameFileAs(*outputPath))
        throw UsageError("the output file " + QuotedText(*outputPath) +
                         " is the input file: writing it would destroy the measurements");

    std::string headerLine;
    std::vector<std::string_view> headerNames;
    const TRowFormat rowFormat{ReadHeaderRow(input, headerLine, headerNames), defaults, csv};
    std::string outputHeader;
    if (csv) {
        AppendJoinedFields(headerNames, outputHeader);
        outputHeader = outputHeader + "," + kCsvResultColumns + "\n";
    } else if (arguments.Has("--header")) {
        outputHeader = LogHeaderLine() + "\r\n";
    }

    TRunOutcome outcome;
    if (!outputPath) {
        // Standard output lives as long as the program, and so must its buffer.
        static const std::unique_ptr<char[]> standardOutputBuffer(new char[kOutputBufferBytes]);
        outcome = WriteResults(input, rowFormat, outputHeader, stdout, standardOutputBuffer.get());
    } else {
        // The results go to a temporary that replaces the output file only once
        // the whole input is read and written: until then, and after a failed
        // or killed run, the file keeps its old contents.
        const auto buffer = std::make_unique<char[]>(kOutputBufferBytes);
        bool started = false;
        std::string error;
        const bool replaced = ReplaceFileAtomically(
            *outputPath,
            [&](std::FILE* file) {
                started = true;
                outcome = WriteResults(input, rowFormat, outputHeader, file, buffer.get());
                return outcome.Written && outcome.Stopped.empty();
            },
            error);
        if (!started) throw UsageError(error);
        if (!outcome.Stopped.empty()) {
            std::fprintf(stderr, "tavro-cli reduce: %s; the output file %s is left as it was\n",
                         outcome.Stopped.c_str(), QuotedText(*outputPath).c_str());
            return 1;
        }
        if (!replaced) {
            std::fprintf(stderr, "tavro-cli reduce: %s\n", error.c_str());
            return 1;
        }
    }
    if (!outcome.Stopped.empty()) {
        std::fprintf(stderr, "tavro-cli reduce: %s\n", outcome.Stopped.c_str());
        return 1;
    }
    if (!outcome.Written) {
        std::fprintf(stderr, "tavro-cli reduce: writing the output failed\n");
        return 1;
    }
    if (outcome.Skipped > 0) {
        std::fprintf(stderr, "tavro-cli reduce: %lld row%s skipped\n", outcome.Skipped,
                     outcome.Skipped == 1 ? "" : "s");
        return 1;
    }
    return 0;
}

}  // namespace tavro::cli
