// One account aggregate recalculated over 1,000 positions (equities and options, margin
// account, monitors on), as the order checks do before each order.
#include <benchmark/benchmark.h>

#include "core/cache/BaseCache.h"
#include "core/cache/ItemInfo.h"
#include "core/global/Global.h"
#include "core/trading/PositionItemEx.h"
#include "protocol/accounts/AcctMsgs.h"

namespace {

void ItemBenchFill(CGlobal& g, int positions)
{
    CBaseCache& cache = g.GetCache();
    auto acct = std::make_unique<CAcctItem>();
    acct->m_Acct = QStringLiteral("ACCT1");
    acct->m_Flags = 0x4000 | 0x40000 | 0x800000;
    acct->m_NetLiq = 1e7;
    acct->m_MaxLoss = 1e9;
    // std::move is only a cast here; the pointer is emptied by the assignment itself, after the
    // key has been read through it.
    cache.m_accounts[acct->m_Acct] = std::move(acct);
    cache.Lists().m_positionListComplete = true;
    for (int i = 0; i < positions; ++i) {
        // Every fifth position is an option on the equity just before it: i = 4 gives S4.O with
        // underlying S3, whose quote the previous pass has already added.
        const bool option = i % 5 == 4;
        const QString sym = option ? QStringLiteral("S%1.O").arg(i) : QStringLiteral("S%1").arg(i);
        auto q = std::make_unique<CQuoteInfo>();
        q->m_Symbol = sym;
        q->m_LastPrice = 10 + i % 190;
        q->m_BidPrice = q->m_LastPrice - 0.01;
        q->m_AskPrice = q->m_LastPrice + 0.01;
        q->m_ClosePrice = q->m_LastPrice - 0.5;
        q->m_HighPrice = q->m_LastPrice + 1;
        q->m_LowPrice = q->m_LastPrice - 1;
        if (option) {
            q->m_Instrument = 'O';
            q->m_Underlying = QStringLiteral("S%1").arg(i - 1);
        }
        cache.AddQuoteInfo(sym, std::move(q));
        CPositionItem item;
        item.m_Acct = QStringLiteral("ACCT1");
        item.m_Sym = sym;
        item.m_Instrument = option ? 'O' : 'E';
        // Cycles through -93, 7 and 107, so shorts and longs are mixed and no opening position is
        // zero.
        item.m_OpeningPosition = (i % 3 - 1) * 100 + 7;
        item.m_SharesBot = i % 4 * 10;
        item.m_DollarsBot = item.m_SharesBot * 10.0;
        // The cost has the opposite sign to the position: 107 long gives -1016.5, 93 short gives
        // 883.5.
        item.m_PositionCost = -item.m_OpeningPosition * 9.5;
        item.m_MarginReq = 100;
        bool deleted = false;
        cache.StorePosition(std::make_shared<CPositionItemEx>(item), nullptr, deleted);
    }
}

void BM_ItemInfoRecalculate(benchmark::State& state)
{
    CGlobal g;
    const int positions = int(state.range(0));
    ItemBenchFill(g, positions);
    CBaseCache& cache = g.GetCache();
    // at() throws if filling the cache has not created the account's total.
    CItemInfo* aggregate = cache.m_accountTotals.at(QStringLiteral("ACCT1")).get();
    // A total holding fewer or more positions would time a different load; after SkipWithError the
    // loop below runs no passes.
    if (int(aggregate->m_positions.size()) != positions) state.SkipWithError("positions");
    // Reached through the class, not this aggregate, so the setting outlives the benchmark
    // function.
    CItemInfo::Pricing().m_riskMonitors = true;
    for (auto _ : state) {
        aggregate->Recalculate(1, 0, 0);
        benchmark::DoNotOptimize(aggregate->m_BpRemaining);
    }
    state.counters["recalculations/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ItemInfoRecalculate)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
