#pragma once
// The median and 99th percentile of per-call times (ns) as a benchmark's counters, in microseconds.
#include <QtGlobal>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

inline void SetPercentileCounters(benchmark::State& state, std::vector<qint64>& ns)
{
    std::sort(ns.begin(), ns.end());
    auto pct = [&](double p) { return ns.empty() ? -1.0 : double(ns[size_t(p * double(ns.size() - 1))]) / 1e3; };
    state.counters["p50_us"] = pct(0.50);
    state.counters["p99_us"] = pct(0.99);
}
