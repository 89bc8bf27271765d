// The baskets family's row work: the top pane's periodic recompute of 50 baskets of 500 rows, a
// trade summary row folding one more execution (its commission recomputed), and a rebuild of the
// rows of 5,000 positions with 50,000 executions.
#include <benchmark/benchmark.h>

#include <map>
#include <vector>

#include "core/trading/BasketFile.h"
#include "core/trading/TsSummaryRow.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"

namespace {

std::vector<CTemplate> Baskets(int baskets, int rows)
{
    std::vector<CTemplate> out(static_cast<size_t>(baskets));
    for (int b = 0; b < baskets; ++b) {
        out[size_t(b)].Name = QStringLiteral("Basket%1").arg(b);
        for (int r = 0; r < rows; ++r) {
            auto item = std::make_unique<CTemplateItem>();
            item->Symbol = QStringLiteral("S%1").arg(r);
            item->Quantity = r % 7 == 0 ? QStringLiteral("<Default>") : QString::number(100 + r);
            out[size_t(b)].Items.push_back(std::move(item));
        }
    }
    return out;
}

void BM_BasketTopRecompute50x500(benchmark::State& state)
{
    std::vector<CTemplate> baskets = Baskets(50, 500);
    BasketFile::CRecalcInputs in;
    in.paneMult = "1.00";
    in.paneDelta = "100";
    in.paneQty = "200";
    in.quote = [](const QString& sym) { return BasketFile::CQuoteFigures{sym.size() < 4, 25.0, 24.99, 25.01}; };
    for (auto _ : state) {
        for (size_t i = 0; i < baskets.size(); ++i) {
            in.selected = i == 0;
            BasketFile::RecalcBasket(baskets[i], in);
        }
        benchmark::DoNotOptimize(baskets[0].ValueLast);
    }
}
BENCHMARK(BM_BasketTopRecompute50x500)->Unit(benchmark::kMillisecond);

struct Cache {
    std::map<qint32, CTradeUpdateItem> trades;
    CAcctItem acct;
    CTsCommSource source;
    Cache()
    {
        acct.m_Unit = 'C';
        acct.m_Rate = 0.005;
        acct.m_Min = 1;
        source.findTrade = [this](qint32 id) -> const CTradeUpdateItem* {
            auto it = trades.find(id);
            return it == trades.end() ? nullptr : &it->second;
        };
        source.findAccount = [this](QStringView) -> const CAcctItem* { return &acct; };
    }
    void Add(qint32 id, qint32 order)
    {
        CTradeUpdateItem& t = trades[id];
        t.m_RecordId = id;
        t.m_OrderRecordId = order;
        t.m_Acct = "ACC1";
        t.m_Qty = 100;
        t.m_ExecPrice = 25;
    }
};

// A row of ten executions of four orders takes one more and recomputes its commission.
void BM_TradeSummaryFoldOneExecution(benchmark::State& state)
{
    Cache cache;
    for (qint32 id = 1; id <= 11; ++id)
        cache.Add(id, id % 4);
    CTsSummaryRow base;
    base.Side = "B";
    for (qint32 id = 1; id <= 10; ++id)
        base.AddExecution(id, id % 4);
    for (auto _ : state) {
        state.PauseTiming();
        CTsSummaryRow row(base);
        state.ResumeTiming();
        row.AddExecution(11, 3);
        row.RecalcCommission(cache.source);
        benchmark::DoNotOptimize(row.NetAmt);
    }
}
BENCHMARK(BM_TradeSummaryFoldOneExecution);

// 5,000 positions give 10,000 rows (a buy and a sale each); 50,000 executions fold into them.
void BM_TradeSummaryRebuild5000Positions50000Executions(benchmark::State& state)
{
    Cache cache;
    for (qint32 id = 1; id <= 50000; ++id)
        cache.Add(id, id / 3);
    for (auto _ : state) {
        std::map<QString, CTsSummaryRow> rows;
        for (int p = 0; p < 5000; ++p) {
            const QString sym = QStringLiteral("S%1").arg(p);
            for (const QStringView side : {TsSummary::BuyGroup, TsSummary::SellGroup}) {
                CTsSummaryRow& row = rows[TsSummary::GroupKey("ACC1", sym, side, u'E')];
                row.Side = side.toString();
                row.Acct = "ACC1";
                row.Sym = sym;
                row.SetSideFigures(1000, 25000, 1, 1, 22.10);
                row.TtlCost = 25000;
            }
        }
        for (qint32 id = 1; id <= 50000; ++id) {
            const QString sym = QStringLiteral("S%1").arg(id % 5000);
            rows[TsSummary::GroupKey("ACC1", sym, id % 2 ? TsSummary::BuyGroup : TsSummary::SellGroup, u'E')]
                .AddExecution(id, id / 3);
        }
        for (auto& [key, row] : rows)
            row.RecalcCommission(cache.source);
        benchmark::DoNotOptimize(rows.size());
    }
}
BENCHMARK(BM_TradeSummaryRebuild5000Positions50000Executions)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
