#pragma once
// The main of a benchmark program that opens widgets: on the offscreen platform unless the
// environment names one.
#include <QApplication>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>
#include <vector>

// What tears down the fixtures made by OffscreenFixture, in the order they were made.
inline std::vector<std::function<void()>>& OffscreenTeardowns()
{
    static std::vector<std::function<void()>> teardowns;
    return teardowns;
}

// The benchmarks' shared fixture of widgets, made at its first use and torn down once the
// benchmarks have run, before the QApplication (a function-static one would outlive it and
// crash at exit).
template <class Fixture>
Fixture& OffscreenFixture()
{
    static std::unique_ptr<Fixture> fixture;
    if (!fixture) {
        fixture = std::make_unique<Fixture>();
        OffscreenTeardowns().push_back([] { fixture.reset(); });
    }
    return *fixture;
}

// setUp (resources, readers) runs once the QApplication is made, before the benchmarks.
inline int RunOffscreenBenchmarks(int argc, char** argv, const std::function<void()>& setUp = {})
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (setUp) setUp();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    auto& teardowns = OffscreenTeardowns();
    while (!teardowns.empty()) {
        teardowns.back()();
        teardowns.pop_back();
    }
    return 0;
}
