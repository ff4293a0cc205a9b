// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main function of a benchmark program that paints text: a GUI application
// on the offscreen platform (unless one is named), so no display is needed, and
// a working folder of its own.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QtGlobal>

#include "bench/bench_setup.hpp"

namespace tavro::bench {

inline int RunGuiBenchmarks(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    int qtArgc = 1;
    QGuiApplication application(qtArgc, argv);
    const TBenchFolder folder;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace tavro::bench
