// The algo window's strategy defaults record: one record's text parsed and formatted, and the 57
// built-in records loaded into the cache, without a saved line and with one saved for each.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/cache/AlgoStrat.h"
#include "core/cache/BaseCache.h"
#include "core/global/Global.h"

namespace {

const QString kAlgoStratLine = QStringLiteral("21=093000~22=160000~23=20~24=5~53=N~54=N~55=Regular~56=BAML~");

void BM_AlgoStratParse(benchmark::State& state)
{
    CAlgoStrat record;
    for (auto _ : state)
        benchmark::DoNotOptimize(record.ParseText(kAlgoStratLine));
}
BENCHMARK(BM_AlgoStratParse);

void BM_AlgoStratFormat(benchmark::State& state)
{
    CAlgoStrat record;
    record.ParseText(kAlgoStratLine);
    for (auto _ : state)
        benchmark::DoNotOptimize(record.FormatText());
}
BENCHMARK(BM_AlgoStratFormat);

// The built-in records (state.range(0): 1 with a saved line for each in "$JuxGlobal.ini").
void BM_AlgoStrategiesLoad(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString old = QDir::currentPath();
    QDir::setCurrent(dir.path());
    CGlobal g;
    CBaseCache& cache = g.GetCache();
    if (state.range(0)) {
        cache.LoadAlgoStrategies();
        QFile ini(QStringLiteral("$JuxGlobal.ini"));
        ini.open(QIODevice::WriteOnly);
        ini.write("[AlgoOE]\r\n");
        for (const auto& [key, record] : cache.m_algoStrategies)
            ini.write((key + u'=' + record->FormatText() + QStringLiteral("\r\n")).toUtf8());
    }
    for (auto _ : state)
        cache.LoadAlgoStrategies();
    state.counters["records"] = double(cache.m_algoStrategies.size());
    QDir::setCurrent(old);
}
BENCHMARK(BM_AlgoStrategiesLoad)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
