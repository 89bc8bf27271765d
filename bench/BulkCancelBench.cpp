// Bulk cancel selection: the orders of one symbol and side picked from 10,000 open
// orders (500 symbols, 4 accounts, every side), as the order windows' cancel commands
// and the order checks ask for them.
#include <benchmark/benchmark.h>

#include "core/cache/BaseCache.h"
#include "core/global/Global.h"
#include "protocol/orders/OrderUpdateMsgs.h"

namespace {

constexpr int kOrders = 10000;
constexpr int kSymbols = 500;

void Fill(CBaseCache& cache)
{
    static const char kSides[] = {'B', 'S', 'T', 'C', 'P', 'E'};
    for (int i = 1; i <= kOrders; ++i) {
        COrderUpdateMsg u;
        u.m_RecordId = i;
        u.m_Sym = QStringLiteral("SYM%1").arg(i % kSymbols);
        u.m_Acct = QStringLiteral("ACCT%1").arg(i % 4);
        u.m_Station = QStringLiteral("TRADER1");
        u.m_Side = kSides[i % 6];
        u.m_PriceType = 5;
        u.m_LmtPrice = 10 + (i % 100) * 0.01;
        u.m_Qty = 100;
        u.m_LvsQty = 100;
        u.m_OrderFlags2 = i % 97 == 0 ? 0x10 : 0; // a few held
        u.m_Action = 'C';
        cache.UpdateOrder(u, 'E');
    }
}

// A global's cache holding the open orders, and the collector its selections fill.
struct FilledCache {
    CGlobal g;
    CBaseCache& cache = g.GetCache();
    std::vector<COrderUpdateItem*> picked;

    FilledCache() { Fill(cache); }
    // One selection of the equity orders (side: a CancelSide) into picked, as a cancel command asks it.
    void Select(const QString& symbol, int side, const QString& acct)
    {
        picked.clear();
        cache.CancelOrders(symbol, side, acct, 'E', nullptr, &picked);
        benchmark::DoNotOptimize(picked.data());
    }
};

// One selection: the buys of a symbol (any account) into a collector.
void BM_SelectSymbolSide(benchmark::State& state)
{
    FilledCache f;
    f.picked.reserve(64);
    int n = 0;
    size_t total = 0;
    for (auto _ : state) {
        f.Select(QStringLiteral("SYM%1").arg(n++ % kSymbols), CBaseCache::CxlBuys, QString());
        total += f.picked.size();
    }
    state.counters["picked"] = double(total) / double(state.iterations());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SelectSymbolSide);

// Every sell of one account across all symbols.
void BM_SelectAccountSells(benchmark::State& state)
{
    FilledCache f;
    f.picked.reserve(4096);
    for (auto _ : state)
        f.Select(QString(), CBaseCache::CxlSellsShorts, QStringLiteral("ACCT1"));
    state.counters["picked"] = double(f.picked.size());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SelectAccountSells);

// A selection right after an order update (a new price of one order): the index
// follows the one changed order.
void BM_SelectAfterUpdate(benchmark::State& state)
{
    FilledCache f;
    int n = 0;
    for (auto _ : state) {
        const int id = 1 + n++ % kOrders;
        const COrderUpdateItem* order = f.cache.FindOpenOrder(id);
        if (order) {
            COrderUpdateMsg u;
            static_cast<COrderUpdateFields&>(u) = *order;
            u.m_LmtPrice += 0.01;
            u.m_Action = 'C';
            f.cache.UpdateOrder(u, 'E');
        }
        f.Select(QStringLiteral("SYM%1").arg(id % kSymbols), CBaseCache::CxlBuys, QString());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SelectAfterUpdate);

} // namespace

BENCHMARK_MAIN();
