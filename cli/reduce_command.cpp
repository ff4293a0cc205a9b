// SPDX-License-Identifier: GPL-3.0-or-later
// tavro-cli reduce: batch reduction of sunspot measurements, one CSV row at a
// time, through the same observation code as the window.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/arguments.hpp"
#include "cli/commands.hpp"
#include "cli/line_reader.hpp"
#include "cli/ordered_batch.hpp"
#include "cli/output_files.hpp"
#include "cli/reduce_rows.hpp"
#include "fileio/replace_file.hpp"
#include "observation/measurement_reduction.hpp"
#include "observation/observation.hpp"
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
    "                   position is off the disk, its area when beyond the range of numbers;\n"
    "                   numbers in full double precision; FILE must end in .csv\n"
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
    "a position off the disk or an area too large to be written, which the log cannot hold)\n"
    "is reported on standard error with its line number and skipped; every other row is\n"
    "written.\n"
    "A line longer than 65536 bytes, or a failed read, stops the run after the rows before it\n"
    "(on standard output; an --output file then keeps its old contents).\n"
    "Exit status: 0 all rows written; 1 some rows skipped, the input could not be read to\n"
    "its end or the output could not be written; 2 bad options, a bad header row or an\n"
    "input or output that cannot be opened (nothing written).\n";

// Where the results go: standard output or the output file's temporary. The
// blocks are written straight to the descriptor, each a chunk of results
// already put together, so they are not copied into a stream's buffer first;
// every write is checked. The stream is not closed here.
class TOutput {
public:
    explicit TOutput(std::FILE* file) : failed_(std::fflush(file) != 0), fd_(fileno(file)) {}
    TOutput(const TOutput&) = delete;
    TOutput& operator=(const TOutput&) = delete;

    void Write(std::string_view text) {
        while (!failed_ && !text.empty()) {
            const ssize_t count = write(fd_, text.data(), text.size());
            if (count > 0) text.remove_prefix(static_cast<std::size_t>(count));
            else if (count == 0 || errno != EINTR) failed_ = true;
        }
    }
    // False when any write failed.
    bool Finish() const { return !failed_; }

private:
    bool failed_;
    int fd_;
};

void ReportRow(long long lineNumber, const std::string& problem) {
    std::fprintf(stderr, "tavro-cli reduce: line %lld: %s\n", lineNumber, problem.c_str());
}

// A row read and not yet written: where its text lies in its chunk's text,
// and its line number for the problems.
struct TRow {
    std::size_t Offset, Length;
    long long LineNumber;
};

// Rows read together, one after another in one text (not a string each), and
// their results: the output's lines and the problems with their line numbers.
struct TRowChunk {
    std::string Text;
    std::vector<TRow> Rows;
    std::string Out;
    std::vector<std::pair<long long, std::string>> Problems;
    bool Empty() const { return Rows.empty(); }
};

// What each of the two threads reduces with.
struct TRowState {
    TObservation Obs;
    TYearTableCache Tables;
    std::vector<std::string_view> Fields;
};

// A chunk ends at this many rows or about this many bytes of text; with the
// batch's eight chunks, memory stays flat whatever the input.
constexpr std::size_t kChunkRows = 512;
constexpr std::size_t kChunkBytes = std::size_t{128} << 10;

// The rows read are reduced by two threads and their results written in
// input order, the problems on standard error as they come.
class TRowBatch {
public:
    TRowBatch(const TRowFormat& format, TOutput& output)
        : batch_([&format](TRowState& state, TRowChunk& chunk) { Reduce(format, state, chunk); },
                 [this, &output](TRowChunk& chunk) { Write(output, chunk); }) {}

    void Add(std::string_view line, long long lineNumber) {
        TRowChunk& chunk = batch_.Filling();
        chunk.Rows.push_back({chunk.Text.size(), line.size(), lineNumber});
        chunk.Text += line;
        if (chunk.Rows.size() == kChunkRows || chunk.Text.size() >= kChunkBytes) batch_.Pass();
    }
    // Reduces the rows held and writes their results and problems.
    void WriteRows() { batch_.WriteHeld(); }
    long long Skipped() const { return skipped_; }

private:
    static void Reduce(const TRowFormat& format, TRowState& state, TRowChunk& chunk) {
        const std::string_view text = chunk.Text;
        for (const TRow& row : chunk.Rows) {
            try {
                ReadRow(format, text.substr(row.Offset, row.Length), state.Fields, state.Obs);
                ReduceMeasurement(state.Obs, state.Tables);
                AppendResultRow(format, state.Fields, state.Obs, chunk.Out);
            } catch (const TRowError& error) {
                chunk.Problems.emplace_back(row.LineNumber, error.Message);
            }
        }
    }

    void Write(TOutput& output, TRowChunk& chunk) {
        output.Write(chunk.Out);
        for (const auto& [lineNumber, problem] : chunk.Problems) ReportRow(lineNumber, problem);
        skipped_ += static_cast<long long>(chunk.Problems.size());
        chunk.Text.clear();
        chunk.Rows.clear();
        chunk.Out.clear();
        chunk.Problems.clear();
    }

    TOrderedBatch<TRowChunk, TRowState> batch_;
    long long skipped_ = 0;
};

// How writing the results went.
struct TRunOutcome {
    std::string Stopped;   // why the reading stopped before the end of the input
    bool Written = false;  // every write reached the stream
    long long Skipped = 0;
};

// Writes the header of the output and the results of every row after the
// input's header row onto `file`.
TRunOutcome WriteResults(TLineReader& input, const TRowFormat& rowFormat, const std::string& outputHeader,
                         std::FILE* file) {
    TOutput output(file);
    output.Write(outputHeader);
    TRowBatch batch(rowFormat, output);
    TRunOutcome outcome;
    try {
        std::string_view line;
        while (input.Next(line)) {
            if (!TrimmedText(line).empty()) batch.Add(line, input.LineNumber());
            // Rows are answered as soon as no further input is waiting.
            if (!input.LineWaiting()) batch.WriteRows();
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
    const TRowDefaults defaults = ReadRowDefaults(arguments);

    const std::string inputPath = arguments.Value("--input").value_or("-");
    // "-" names standard output, as it names standard input for --input.
    const std::string outputName = arguments.Value("--output").value_or("-");
    if (outputName != "-") {
        RefuseSharedFiles({{"the input file", inputPath}}, {{"the output file", outputName}});
        if (csv) RequireEnding("--output", outputName, {".csv"});
    }
    const std::optional<std::string> outputPath =
        outputName == "-" ? std::nullopt : std::optional<std::string>(outputName);
    TLineReader input(inputPath, "input file");

    std::string headerLine;
    std::vector<std::string_view> headerNames;
    const TRowFormat rowFormat{ReadHeaderRow(input, headerLine, headerNames), defaults, csv};
    const std::string outputHeader = OutputHeader(rowFormat, headerNames, arguments.Has("--header"));

    TRunOutcome outcome;
    if (!outputPath) {
        outcome = WriteResults(input, rowFormat, outputHeader, stdout);
    } else {
        // The results go to a temporary that replaces the output file only once
        // the whole input is read and written: until then, and after a failed
        // or killed run, the file keeps its old contents.
        bool started = false;
        std::string error;
        const bool replaced = ReplaceFileAtomically(
            *outputPath,
            [&](std::FILE* file) {
                started = true;
                outcome = WriteResults(input, rowFormat, outputHeader, file);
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
