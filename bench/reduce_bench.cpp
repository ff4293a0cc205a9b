// SPDX-License-Identifier: GPL-3.0-or-later
// Runs `tavro-cli reduce` over generated measurements and reports rows per
// second and the peak memory of the run, for a small and a large input so that
// a memory use growing with the input shows. Then the large input's size again
// in other shapes, each against the first: rows all dated 31 December, rows
// whose years are shuffled over 600 years, and the first input read from
// standard input (redirected from the file, and through a pipe).
//
//   tavro_bench_reduce [ROWS [JSON_FILE [TAVRO_CLI]]]
//
// (default 1000000 rows; TAVRO_CLI, the program to run, defaults to the one
// built beside, and lets another build be measured on the same inputs)
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

const char* cliPath = TAVRO_CLI_PATH;

// How the dates of the generated rows run.
enum class TDates {
    InOrder,        // date order, as below
    LastDayOfYear,  // the year of the date order, always 31 December
    ShuffledYears,  // the month and day of the date order in a random year of 1700 to 2299
};

// Measurements in date order, about five minutes apart from 2012 on, so the
// rows pass through built-in and computed years and every 31 December; the
// spots lie on a 150 mm disk. A fixed pseudo-random sequence keeps runs alike.
void WriteMeasurements(const fs::path& path, long rows, TDates dates = TDates::InOrder) {
    std::ofstream out(path, std::ios::binary);
    out << "date,time,x_mm,y_mm,squares\n";
    static constexpr int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int year = 2012, month = 1, day = 1;
    long secondOfDay = 0;
    unsigned long random = 12345;
    char line[96];
    for (long i = 0; i < rows; ++i) {
        random = random * 6364136223846793005UL + 1442695040888963407UL;
        // Within 50 mm of the centre on both axes: inside the 75 mm radius.
        const double x = static_cast<double>((random >> 33) % 10001) / 100.0 - 50.0;
        const double y = static_cast<double>((random >> 13) % 10001) / 100.0 - 50.0;
        const int squares = static_cast<int>((random >> 50) % 40);
        int rowYear = year, rowMonth = month, rowDay = day;
        if (dates == TDates::LastDayOfYear) {
            rowMonth = 12;
            rowDay = 31;
        } else if (dates == TDates::ShuffledYears) {
            rowYear = 1700 + static_cast<int>((random >> 20) % 600);
            if (rowMonth == 2 && rowDay == 29) rowDay = 28;
        }
        const int length = std::snprintf(line, sizeof line, "%04d-%02d-%02d,%02ld:%02ld:%02ld,%.2f,%.2f,%d\n",
                                         rowYear, rowMonth, rowDay, secondOfDay / 3600, secondOfDay / 60 % 60,
                                         secondOfDay % 60, x, y, squares);
        out.write(line, length);
        secondOfDay += 317;
        if (secondOfDay >= 86400) {
            secondOfDay -= 86400;
            const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
            if (++day > kMonthDays[month - 1] + (month == 2 && leap ? 1 : 0)) {
                day = 1;
                if (++month > 12) {
                    month = 1;
                    ++year;
                }
            }
        }
    }
}

struct TRunResult {
    bool Ok;
    double Seconds;
    double CpuSeconds;  // user and system time of all its threads
    long PeakKilobytes;
};

double Seconds(const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6; }

// How tavro-cli gets its input.
enum class TInput { Named, StandardInputFile, StandardInputPipe };

// Runs tavro-cli reduce on `input`, writing the log lines to `output`. Through a
// pipe, a shell runs `cat` into it; its time and memory count with the run's.
TRunResult RunReduce(const fs::path& input, const fs::path& output, TInput how = TInput::Named) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        if (how == TInput::Named) {
            execl(cliPath, cliPath, "reduce", "--input", input.c_str(), "--output", output.c_str(),
                  static_cast<char*>(nullptr));
        } else if (how == TInput::StandardInputFile) {
            const int file = open(input.c_str(), O_RDONLY);
            if (file < 0 || dup2(file, STDIN_FILENO) < 0) _exit(127);
            execl(cliPath, cliPath, "reduce", "--output", output.c_str(), static_cast<char*>(nullptr));
        } else {
            const std::string command = "cat '" + input.string() + "' | '" + std::string(cliPath) +
                                        "' reduce --output '" + output.string() + "'";
            execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        }
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child) return {false, 0, 0, 0};
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return {WIFEXITED(status) && WEXITSTATUS(status) == 0, seconds,
            Seconds(usage.ru_utime) + Seconds(usage.ru_stime), usage.ru_maxrss};
}

}  // namespace

int main(int argc, char** argv) {
    const long rows = argc > 1 ? std::atol(argv[1]) : 1000000;
    const char* jsonPath = argc > 2 && argv[2][0] != '\0' ? argv[2] : nullptr;
    if (argc > 3) cliPath = argv[3];
    if (rows < 10) {
        std::fprintf(stderr, "usage: tavro_bench_reduce [ROWS [JSON_FILE [TAVRO_CLI]]] (ROWS at least 10)\n");
        return 2;
    }
    const fs::path folder = fs::temp_directory_path() / ("tavro-bench-reduce-" + std::to_string(getpid()));
    fs::create_directories(folder);
    // The run's working folder holds no data file: the tables are built-in or computed.
    fs::current_path(folder);

    WriteMeasurements(folder / "small.csv", rows / 10);
    WriteMeasurements(folder / "large.csv", rows);
    WriteMeasurements(folder / "last-days.csv", rows, TDates::LastDayOfYear);
    WriteMeasurements(folder / "shuffled.csv", rows, TDates::ShuffledYears);
    const TRunResult small = RunReduce(folder / "small.csv", folder / "small.log");
    const TRunResult large = RunReduce(folder / "large.csv", folder / "large.log");
    struct TScenario {
        const char* Name;
        TRunResult Result;
    };
    const TScenario scenarios[] = {
        {"31 December only", RunReduce(folder / "last-days.csv", folder / "other.log")},
        {"years shuffled over 600", RunReduce(folder / "shuffled.csv", folder / "other.log")},
        {"standard input, a file",
         RunReduce(folder / "large.csv", folder / "other.log", TInput::StandardInputFile)},
        {"standard input, a pipe",
         RunReduce(folder / "large.csv", folder / "other.log", TInput::StandardInputPipe)},
    };
    std::error_code ignored;
    fs::current_path(fs::temp_directory_path(), ignored);
    fs::remove_all(folder, ignored);
    bool ok = small.Ok && large.Ok;
    for (const TScenario& scenario : scenarios) ok = ok && scenario.Result.Ok;
    if (!ok) {
        std::fprintf(stderr, "tavro-cli reduce failed\n");
        return 1;
    }

    const double rate = rows / large.Seconds;
    std::printf(
        "tavro-cli reduce: %ld rows in %.3f s = %.0f rows/s (CPU %.3f s); "
        "peak RSS %ld kB (%ld rows: %ld kB)\n",
        rows, large.Seconds, rate, large.CpuSeconds, large.PeakKilobytes, rows / 10, small.PeakKilobytes);
    for (const TScenario& scenario : scenarios)
        std::printf("  %-26s %.3f s (CPU %.3f s) = %.2f x the dates in order; peak RSS %ld kB\n",
                    scenario.Name, scenario.Result.Seconds, scenario.Result.CpuSeconds,
                    scenario.Result.Seconds / large.Seconds, scenario.Result.PeakKilobytes);
    if (jsonPath) {
        std::ofstream json(jsonPath);
        json << "{\"rows\": " << rows << ", \"seconds\": " << large.Seconds
             << ", \"cpu_seconds\": " << large.CpuSeconds << ", \"rows_per_second\": " << rate
             << ", \"peak_rss_kb\": " << large.PeakKilobytes << ", \"small_rows\": " << rows / 10
             << ", \"small_peak_rss_kb\": " << small.PeakKilobytes << ", \"scenarios\": [";
        for (const TScenario& scenario : scenarios)
            json << (&scenario == scenarios ? "" : ", ") << "{\"name\": \"" << scenario.Name
                 << "\", \"seconds\": " << scenario.Result.Seconds
                 << ", \"cpu_seconds\": " << scenario.Result.CpuSeconds
                 << ", \"peak_rss_kb\": " << scenario.Result.PeakKilobytes << "}";
        json << "]}\n";
    }
    return 0;
}
