// The main of a benchmark that needs fonts: Qt's application object on the
// offscreen platform, then Google Benchmark's usual run.
#pragma once

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <cstdlib>

inline int RunQtBenchmarks(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv); // fonts need the application object
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
