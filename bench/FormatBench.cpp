// The number and symbol helpers that every grid cell calls.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "core/global/Global.h"
#include "platform/Resources.h"
#include "CoreMain.h"

namespace {

// Built on the first call and shared by all the benchmarks, so a setting one of them changes stays
// for those that run later. BM_SymbolConversion ends with m_homeMarket at "TO", for example, and
// BM_SymbolMarket clears it before it starts.
CGlobal& G()
{
    static CGlobal g;
    return g;
}

// The loops pick an entry with "& 7", which wraps correctly only for eight entries: i = 9 gives
// entry 1. A longer or shorter list needs another index.
const double kPrices[] = {12.345, 401.25, 0.0042, 1234567.5, -3.5, 99.99, 17.125, 250000};

void BM_FormatPrice(benchmark::State& state)
{
    CGlobal& g = G();
    g.m_numberSettings.minPrecision = state.range(0) != 0;
    g.m_numberSettings.parentheses = true;
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(g.FormatPrice(kPrices[i++ & 7], 2));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatPrice)->Arg(0)->Arg(1);

void BM_FormatNumberGrouped(benchmark::State& state)
{
    CGlobal& g = G();
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(g.FormatNumber(kPrices[i++ & 7], 0, 4, true));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatNumberGrouped);

void BM_FormatQuantity(benchmark::State& state)
{
    CGlobal& g = G();
    const quint32 q[] = {100, 2500, 999999, 1234567, 42, 700000, 15000000, 1};
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(g.FormatQuantity(q[i++ & 7]));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatQuantity);

// Display to server form and back, with and without a home market.
void BM_SymbolConversion(benchmark::State& state)
{
    CGlobal& g = G();
    g.m_homeMarket = state.range(0) ? QStringLiteral("TO") : QString();
    const QString symbols[] = {QStringLiteral("IBM"),    QStringLiteral("ABC.TO"), QStringLiteral("BRK.B"),
                               QStringLiteral("ESZ0"),   QStringLiteral("VOD.LN"), QStringLiteral("MSFT"),
                               QStringLiteral("RY.US"),  QStringLiteral("AAPL")};
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(g.ToServerSymbol(symbols[i & 7]));
        // Only this call advances i, so both conversions get the same listed symbol, "ABC.TO" at i
        // = 1; this one does not take the result of the one before. The item count is therefore
        // twice the iterations.
        benchmark::DoNotOptimize(g.ToDisplaySymbol(symbols[i++ & 7]));
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_SymbolConversion)->Arg(0)->Arg(1);

void BM_SymbolMarket(benchmark::State& state)
{
    CGlobal& g = G();
    g.m_homeMarket.clear();
    // Assigns the whole word: bit 14 is set and the other bits are cleared. It stays so in the
    // shared object.
    g.m_stationCfg.m_features[2] = 1u << 14;
    const QString symbols[] = {QStringLiteral("IBM"),   QStringLiteral("ABC.TO"), QStringLiteral("7203.JP"),
                               QStringLiteral("0005.HK"), QStringLiteral("VOD.LN"), QStringLiteral("MSFT"),
                               QStringLiteral("PETR4.BR"), QStringLiteral("AAPL")};
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(g.GetSymbolMarket(symbols[i++ & 7]));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SymbolMarket);

} // namespace

int main(int argc, char** argv)
{
    // The macro is joined to the path as a literal at compile time, so the build has to define it
    // as a quoted string.
    return RunCoreBenchmarks(argc, argv,
                             [] { LoadResourceLibrary(QStringLiteral(ORVIX_BINARY_DIR "/OrvixRes_ENG")); });
}
