#pragma once

// The main of the benchmarks that build widgets: an application on the offscreen platform (unless
// one is chosen), then the benchmarks asked for on the command line.

#include <benchmark/benchmark.h>

#include <QtWidgets/QApplication>

inline int runWidgetBenchmarks(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
