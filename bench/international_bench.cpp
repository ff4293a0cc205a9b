// SPDX-License-Identifier: GPL-3.0-or-later
// The comparison with the international number: 75 years of SILSO's daily
// total file (some 27,400 rows) read from a file and compared with an
// observer's 18,000 days (two of three): k with its bootstrap, k year by year, the months
// and their smoothed means; and the same drawn as the comparison's picture.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "astro/calendar.hpp"
#include "bench/bench_setup.hpp"
#include "international/comparison.hpp"
#include "render/plots/compare_plot_view.hpp"

namespace tavro::bench {
namespace {

constexpr const char* kSilsoName = "SN_d_tot_V2.0.csv";

// 1949 to 2023 day by day in SILSO's layout, a cycle of 11 years with a
// missing day now and then; and an observer who saw two days of three, at
// 0.7 of the number.
std::vector<TObserverDay> WriteInputs() {
    std::ofstream out(kSilsoName, std::ios::binary);
    std::vector<TObserverDay> observer;
    char line[96];
    long long n = 0;
    for (int year = 1949; year <= 2023; ++year)
        for (int month = 1; month <= 12; ++month)
            for (int day = 1; day <= DaysInMonth(year, month); ++day, ++n) {
                const double phase = 2.0 * M_PI * static_cast<double>(n) / (11.0 * 365.25);
                const int number =
                    n % 97 == 5 ? -1 : static_cast<int>(90.0 + 80.0 * std::sin(phase) + n % 13);
                std::snprintf(line, sizeof line, "%d;%02d;%02d;%.3f;%4d;%5.1f;%4d;1\n", year, month, day,
                              year + (month - 0.5) / 12.0, number, number < 0 ? -1.0 : 7.5, 30);
                out << line;
                if (n % 3 != 0 && number >= 0) {
                    const double r = std::round(0.7 * number);
                    observer.push_back({year, month, day, r, std::floor(r / 2), std::ceil(r / 2)});
                }
            }
    return observer;
}

void BM_ReadAndCompare_75YearsDaily(benchmark::State& state) {
    const std::vector<TObserverDay> observer = WriteInputs();
    std::size_t rows = 0, days = 0;
    for (auto _ : state) {
        const TInternationalDays international = ReadSilsoDailyFile(kSilsoName, TSilsoFile::DailyTotal);
        const TComparison comparison = CompareWithInternational(observer, international.Days);
        benchmark::DoNotOptimize(comparison.K);
        rows = international.Days.size() + static_cast<std::size_t>(international.MissingDays);
        days = comparison.Days.size();
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["paired_days"] = static_cast<double>(days);
}
BENCHMARK(BM_ReadAndCompare_75YearsDaily)->Unit(benchmark::kMillisecond);

// Read, compared and drawn: the picture the workbench's comparison tab and
// tavro-cli plot compare show, a whole 1000 x 700 picture painted.
void BM_ReadCompareAndPlot_75YearsDaily(benchmark::State& state) {
    const std::vector<TObserverDay> observer = WriteInputs();
    TComparePlotView view;
    view.resize(1000, 700);
    std::size_t rows = 0;
    for (auto _ : state) {
        const TInternationalDays international = ReadSilsoDailyFile(kSilsoName, TSilsoFile::DailyTotal);
        view.ShowComparison(CompareWithInternational(observer, international.Days));
        const QPixmap picture = view.toPixmap(1000, 700);
        benchmark::DoNotOptimize(picture.cacheKey());
        rows = international.Days.size() + static_cast<std::size_t>(international.MissingDays);
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_ReadCompareAndPlot_75YearsDaily)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavro::bench

int main(int argc, char** argv) {
    // The picture is a widget: it needs an application, but no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    const tavro::bench::TBenchFolder folder;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
