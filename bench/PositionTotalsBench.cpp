// The account totals rebuilt over 10,000 positions in 500 accounts (20 symbols each out
// of 2,000 quoted symbols; every symbol's executions name its currency).
#include <benchmark/benchmark.h>

#include "core/cache/BaseCache.h"
#include "core/cache/ItemInfo.h"
#include "core/cache/PositionItemEx.h"
#include "core/global/Global.h"
#include "protocol/accounts/AcctMsgs.h"

namespace {

// Fill loads a cache with quotes, symbol currencies, accounts and positions, and
// BM_RebuildAccountTotals then times repeated rebuilds over that unchanged book. Loading stays
// outside the timed loop.
void Fill(CGlobal& g, int accounts, int perAccount, int symbols)
{
    CBaseCache& cache = g.GetCache();
    for (int s = 0; s < symbols; ++s) {
        const QString sym = QStringLiteral("S%1").arg(s);
        auto q = std::make_unique<CQuoteInfo>();
        q->m_Symbol = sym;
        q->m_LastPrice = 10 + s % 190;
        q->m_Underlying = sym;
        cache.AddQuoteInfo(sym, std::move(q));
        cache.m_symbolCurrencies[sym] = QStringLiteral("USD");
    }
    for (int a = 0; a < accounts; ++a) {
        auto acct = std::make_unique<CAcctItem>();
        acct->m_Acct = QStringLiteral("ACCT%1").arg(a);
        // Copied out first, because the next line moves the account item into the cache.
        const QString name = acct->m_Acct;
        cache.m_accounts[name] = std::move(acct);
        for (int i = 0; i < perAccount; ++i) {
            CPositionItem item;
            item.m_Acct = name;
            // Steps of 97 keep an account's 20 symbols distinct for both sizes run. Account 3,
            // position 2 gives 21 + 194 = 215: S215 of 2,000 symbols, S15 of 200.
            item.m_Sym = QStringLiteral("S%1").arg((a * 7 + i * 97) % symbols);
            // Short, flat and long in turn, shifted by the account number: account 5 opens at -95,
            // 5 and 105.
            item.m_OpeningPosition = (i % 3 - 1) * 100 + a;
            item.m_SharesBot = i * 10;
            auto p = std::make_shared<CPositionItemEx>(item);
            p->RecalcTotals();
            bool deleted = false;
            cache.StorePosition(std::move(p), nullptr, deleted);
        }
    }
}

void BM_RebuildAccountTotals(benchmark::State& state)
{
    CGlobal g;
    const int accounts = int(state.range(0));
    // Four symbols per account against 20 positions each means a symbol is held by five accounts
    // on average at either size.
    Fill(g, accounts, 20, accounts * 4);
    CBaseCache& cache = g.GetCache();
    // A position lost or merged while loading would shrink the work measured, so a wrong count
    // stops the run before timing starts.
    if (cache.CountPositions() != accounts * 20) state.SkipWithError("positions");
    for (auto _ : state) {
        cache.RebuildAccountTotals();
        benchmark::DoNotOptimize(cache.m_cacheTotal);
    }
    state.counters["positions"] = cache.CountPositions();
    state.counters["rebuilds/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
// 10,000 positions in 500 accounts; and a tenth of it, which the caches hold whole.
BENCHMARK(BM_RebuildAccountTotals)->Arg(500)->Arg(50)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
