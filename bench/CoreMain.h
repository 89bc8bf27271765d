#pragma once
// The main of a benchmark program without widgets: a QCoreApplication for its event loop,
// setUp (resources, readers) run once before the benchmarks.
#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <functional>

inline int RunCoreBenchmarks(int argc, char** argv, const std::function<void()>& setUp = {})
{
    QCoreApplication app(argc, argv);
    if (setUp) setUp();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
