// The option model's operations: one valuation each, the implied-volatility searches case by case
// (their median and worst), and the trees at the step counts a trader sets; each beside QuantLib's
// same model and steps (BM_Ql...), built once and valued again as the model is.
#include <benchmark/benchmark.h>

#include <vector>

#include "common/QuantLibOracle.h"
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
    state.SetLabel("goal: faster than BM_QlBlackScholesValueAndGreeks");
}
BENCHMARK(BM_BlackScholesValueAndGreeks);

void BM_QlBlackScholesValueAndGreeks(benchmark::State& state)
{
    double k = 90;
    for (auto _ : state) {
        benchmark::DoNotOptimize(QlOracle::BlackScholes(true, 100, k, 0.05, 0.25, 182));
        k = k >= 110 ? 90 : k + 1;
    }
}
BENCHMARK(BM_QlBlackScholesValueAndGreeks);

// Calls of a chain: strikes 80 to 120 at volatilities 0.1 to 0.9 over half a year, then the hard
// ones: far out of the money over a few days, and very high volatilities.
struct IvCase {
    double k, vol;
    int days;
};

const std::vector<IvCase>& IvCases()
{
    static const std::vector<IvCase> cases = [] {
        std::vector<IvCase> c;
        for (int k = 80; k <= 120; k += 5)
            for (double v = 0.1; v < 1.0; v += 0.2)
                c.push_back({double(k), v, 182});
        for (const IvCase& hard : {IvCase{130, 0.3, 5}, IvCase{70, 0.3, 5}, IvCase{150, 0.6, 30}, IvCase{100, 2.5, 365},
                                   IvCase{200, 1.2, 365}})
            c.push_back(hard);
        return c;
    }();
    return cases;
}

// Fifty cases a model: each runs a fiftieth of a second (tens of thousands of solves) rather than
// the library's half, so that the program ends in seconds.
constexpr double kIvCaseSeconds = 0.02;

void BM_NewtonImpliedVolatility(benchmark::State& state)
{
    const IvCase c = IvCases()[size_t(state.range(0))];
    const double t = c.days / 365.0;
    const double price = M::BlackScholesCall(100, c.k, 0.05, c.vol, t);
    for (auto _ : state)
        benchmark::DoNotOptimize(M::ImpliedVolCallNewton(100, c.k, 0.05, t, price));
}
BENCHMARK(BM_NewtonImpliedVolatility)->DenseRange(0, int(IvCases().size()) - 1)->MinTime(kIvCaseSeconds);

void BM_QlImpliedVolatility(benchmark::State& state)
{
    const IvCase c = IvCases()[size_t(state.range(0))];
    const double price = QlOracle::BlackScholes(true, 100, c.k, 0.05, c.vol, c.days).value;
    for (auto _ : state)
        benchmark::DoNotOptimize(QlOracle::ImpliedVolBlack(true, 100, c.k, 0.05, c.days, price));
}
BENCHMARK(BM_QlImpliedVolatility)->DenseRange(0, int(IvCases().size()) - 1)->MinTime(kIvCaseSeconds);

void BM_CrrValue(benchmark::State& state)
{
    const int steps = int(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(M::BinomialPut(100, 100, 0.05, 0.25, 0.5, steps));
}
BENCHMARK(BM_CrrValue)->Arg(30)->Arg(100)->Arg(1000);

void BM_QlCrrValue(benchmark::State& state)
{
    QlOracle::CrrOption put(false, 100, 100, 0.05, 0.25, 182, int(state.range(0)));
    double s = 100;
    for (auto _ : state) {
        s = s == 100 ? 100.01 : 100; // a new underlying price: the engine values again
        put.SetSpot(s);
        benchmark::DoNotOptimize(put.Value());
    }
}
BENCHMARK(BM_QlCrrValue)->Arg(30)->Arg(100);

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

void BM_QlBinomialImpliedVolatility(benchmark::State& state)
{
    QlOracle::CrrOption put(false, 100, 95, 0.05, 0.3, 182, 30);
    const double price = put.Value();
    for (auto _ : state)
        benchmark::DoNotOptimize(put.ImpliedVol(price));
}
BENCHMARK(BM_QlBinomialImpliedVolatility);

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
