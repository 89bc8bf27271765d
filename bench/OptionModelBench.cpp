// The option model's operations: one valuation each, the implied-volatility searches over a
// spread of strikes, and the trees at the step counts a trader sets.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/trading/OptionModel.h"

namespace {

using M = COptionModel;

void BM_BlackScholesValueAndGreeks(benchmark::State& state)
{
    double k = 90;
    for (auto _ : state) {
        benchmark::DoNotOptimize(M::BlackScholesCall(100, k, 0.05, 0.25, 0.5));
        benchmark::DoNotOptimize(M::BlackScholesCallGreeks(100, k, 0.05, 0.25, 0.5));
        k = k >= 110 ? 90 : k + 1;
    }
}
BENCHMARK(BM_BlackScholesValueAndGreeks);

void BM_NewtonImpliedVolatility(benchmark::State& state)
{
    // Prices of strikes 80 to 120 at volatilities 0.1 to 0.9: the median case of a chain.
    std::vector<std::pair<double, double>> cases;
    for (int k = 80; k <= 120; k += 5)
        for (double v = 0.1; v < 1.0; v += 0.2)
            cases.emplace_back(k, M::BlackScholesCall(100, k, 0.05, v, 0.5));
    size_t i = 0;
    for (auto _ : state) {
        const auto& [k, price] = cases[i];
        benchmark::DoNotOptimize(M::ImpliedVolCallNewton(100, k, 0.05, 0.5, price));
        i = (i + 1) % cases.size();
    }
}
BENCHMARK(BM_NewtonImpliedVolatility);

void BM_CrrValue(benchmark::State& state)
{
    const int steps = int(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(M::BinomialPut(100, 100, 0.05, 0.25, 0.5, steps));
}
BENCHMARK(BM_CrrValue)->Arg(30)->Arg(100)->Arg(1000);

void BM_CrrGreeks(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(M::BinomialPutGreeks(100, 100, 0.05, 0.25, 0.5, 30));
}
BENCHMARK(BM_CrrGreeks);

void BM_BinomialImpliedVolatility(benchmark::State& state)
{
    const double price = M::BinomialPut(100, 95, 0.05, 0.3, 0.5, 30);
    for (auto _ : state)
        benchmark::DoNotOptimize(M::ImpliedVolPutBinomial(price, 100, 95, 0.05, 0.5, 30, {}, {}));
}
BENCHMARK(BM_BinomialImpliedVolatility);

void BM_DividendPutFourDividends(benchmark::State& state)
{
    // The dearest valuation: a put whose sub-trees nest at four dividends, at the step cap.
    const std::vector<double> times{0.1, 0.3, 0.5, 0.7}, amounts{0.5, 0.5, 0.5, 0.5};
    const int steps = int(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(M::DividendTreePut(100, 100, 0.05, 0.3, 1, steps, times, amounts));
}
BENCHMARK(BM_DividendPutFourDividends)->Arg(30)->Arg(1000);

} // namespace

BENCHMARK_MAIN();
