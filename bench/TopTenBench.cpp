// The Top Ten window's re-rank of one streamed ranking of 20 symbols: rows moved to their new
// places, symbols entering and leaving named, the changed places marked for the next repaint.
#include <QStringList>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <random>
#include <vector>

#include "windows/quotes/TopTenRows.h"

namespace {

// Rankings of a market of 30 symbols, each the first 20 of a shuffled order.
std::vector<QStringList> TopTenBenchRankings(int count, bool sameSymbols)
{
    QStringList market;
    for (int i = 0; i < (sameSymbols ? 20 : 30); ++i)
        market << QStringLiteral("SYM%1").arg(i);
    std::mt19937 rng(7);
    std::vector<QStringList> out;
    for (int i = 0; i < count; ++i) {
        QStringList order = market;
        std::shuffle(order.begin(), order.end(), rng);
        out.push_back(order.mid(0, 20));
    }
    return out;
}

void TopTenReRank(benchmark::State& state)
{
    const std::vector<QStringList> rankings = TopTenBenchRankings(64, state.range(0) != 0);
    CTopTenRows rows;
    QStringList added, dropped;
    rows.TakeReply(rankings[0], added);
    size_t i = 1;
    for (auto _ : state) {
        rows.TakeRanking(rankings[i++ % rankings.size()], dropped, added);
        benchmark::DoNotOptimize(rows.TakeDirty());
    }
}
BENCHMARK(TopTenReRank)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
