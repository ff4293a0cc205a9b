// SPDX-License-Identifier: GPL-3.0-or-later
// Runs `tavro-cli reduce` over generated measurements and reports rows per
// second and the peak memory of the run, for a small and a large input so that
// a memory use growing with the input shows.
//
//   tavro_bench_reduce [ROWS [JSON_FILE]]    (default 1000000 rows)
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

// Measurements in date order, about five minutes apart from 2012 on, so the
// rows pass through built-in and computed years and every 31 December; the
// spots lie on a 150 mm disk. A fixed pseudo-random sequence keeps runs alike.
void WriteMeasurements(const fs::path& path, long rows) {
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
        const int length = std::snprintf(line, sizeof line, "%04d-%02d-%02d,%02ld:%02ld:%02ld,%.2f,%.2f,%d\n",
                                         year, month, day, secondOfDay / 3600, secondOfDay / 60 % 60,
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

// Runs tavro-cli reduce on `input`, writing the log lines to `output`.
TRunResult RunReduce(const fs::path& input, const fs::path& output) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execl(TAVRO_CLI_PATH, TAVRO_CLI_PATH, "reduce", "--input", input.c_str(), "--output", output.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child) return {false, 0, 0, 0};
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return {WIFEXITED(status) && WEXITSTATUS(status) == 0, seconds, Seconds(usage.ru_utime) + Seconds(usage.ru_stime),
            usage.ru_maxrss};
}

}  // namespace

int main(int argc, char** argv) {
    const long rows = argc > 1 ? std::atol(argv[1]) : 1000000;
    const char* jsonPath = argc > 2 ? argv[2] : nullptr;
    if (rows < 10) {
        std::fprintf(stderr, "usage: tavro_bench_reduce [ROWS [JSON_FILE]] (ROWS at least 10)\n");
        return 2;
    }
    const fs::path folder = fs::temp_directory_path() / ("tavro-bench-reduce-" + std::to_string(getpid()));
    fs::create_directories(folder);
    // The run's working folder holds no data file: the tables are built-in or computed.
    fs::current_path(folder);

    WriteMeasurements(folder / "small.csv", rows / 10);
    WriteMeasurements(folder / "large.csv", rows);
    const TRunResult small = RunReduce(folder / "small.csv", folder / "small.log");
    const TRunResult large = RunReduce(folder / "large.csv", folder / "large.log");
    std::error_code ignored;
    fs::current_path(fs::temp_directory_path(), ignored);
    fs::remove_all(folder, ignored);
    if (!small.Ok || !large.Ok) {
        std::fprintf(stderr, "tavro-cli reduce failed\n");
        return 1;
    }

    const double rate = rows / large.Seconds;
    std::printf("tavro-cli reduce: %ld rows in %.3f s = %.0f rows/s (CPU %.3f s); peak RSS %ld kB (%ld rows: %ld kB)\n",
                rows, large.Seconds, rate, large.CpuSeconds, large.PeakKilobytes, rows / 10, small.PeakKilobytes);
    if (jsonPath) {
        std::ofstream json(jsonPath);
        json << "{\"rows\": " << rows << ", \"seconds\": " << large.Seconds << ", \"cpu_seconds\": " << large.CpuSeconds
             << ", \"rows_per_second\": " << rate
             << ", \"peak_rss_kb\": " << large.PeakKilobytes << ", \"small_rows\": " << rows / 10
             << ", \"small_peak_rss_kb\": " << small.PeakKilobytes << "}\n";
    }
    return 0;
}
