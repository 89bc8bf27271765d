// The trading monitor's rows with 100,000 orders and 100,000 executions (the records stand in
// for the data cache's): one order update applied to its row and filtered, the cells a repaint
// of one row asks, sorts of all rows by several columns, and the bytes each row costs besides
// its record (the row and its map entry, counted by operator new here).
#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <memory>
#include <random>
#include <vector>

#include "protocol/accounts/AcctMsgs.h"
#include "windows/monitor/TmColumns.h"
#include "windows/monitor/TmFilter.h"
#include "windows/monitor/TmRows.h"
#include "windows/monitor/TmSort.h"
#include "HeapCount.h"
#include "TmBenchRecords.h"
#include "CoreMain.h"

namespace {
constexpr int kTmBenchRows = 100000;
constexpr int kTmBenchAccounts = 50;

struct TmBenchWorld {
    std::vector<std::unique_ptr<CAcctItem>> accounts;
    std::vector<COrderUpdateItem> orders;
    std::vector<CTradeUpdateItem> trades;
    std::unique_ptr<CTmRowStore> store;
    CTmFilter filter;
    std::vector<CTmOrderRow*> orderList;
    std::vector<CTmTradeRow*> tradeList;
    long long rowBytes = 0;

    TmBenchWorld() : orders(kTmBenchRows), trades(kTmBenchRows)
    {
        static const char* syms[] = {"IBM", "MSFT", "AAPL", "ORCL", "INTC", "CSCO", "AMD", "QCOM"};
        std::mt19937 rnd(7);
        for (int a = 0; a < kTmBenchAccounts; ++a) {
            auto acct = std::make_unique<CAcctItem>();
            acct->m_Acct = QStringLiteral("ACCT%1").arg(a);
            acct->m_GroupId = QStringLiteral("G%1").arg(a % 5);
            acct->m_BoGroupId = QStringLiteral("BG%1").arg(a % 3);
            acct->m_BoAcct = QStringLiteral("BO%1").arg(a);
            accounts.push_back(std::move(acct));
        }
        for (int i = 0; i < kTmBenchRows; ++i) {
            COrderUpdateItem& o = orders[size_t(i)];
            o.m_RecordId = i + 1;
            o.m_Acct = accounts[size_t(i % kTmBenchAccounts)]->m_Acct;
            o.m_Sym = QString::fromLatin1(syms[rnd() % 8]);
            o.m_Side = "BSTE"[rnd() % 4];
            o.m_Qty = 100 * int(1 + rnd() % 50);
            o.m_LvsQty = o.m_Qty / 2;
            o.m_LmtPrice = 10 + (rnd() % 10000) / 100.0;
            o.m_Status = int(rnd() % 17);
            o.m_Dest = QStringLiteral("NSDQ");
            o.m_OrderTime = QStringLiteral("20261218%1").arg(93000 + int(rnd() % 60000), 6, 10, QLatin1Char('0'));
            FillHalfAtLimit(o, trades[size_t(i)]);
        }
        // The rows' own memory: everything allocated while the rows are made.
        const long long before = HeapBytes();
        store = std::make_unique<CTmRowStore>([this](QStringView a) -> const CAcctItem* {
            const int n = a.mid(4).toInt();
            return n >= 0 && n < kTmBenchAccounts ? accounts[size_t(n)].get() : nullptr;
        });
        store->OrderRows.rows.reserve(kTmBenchRows);
        store->TradeRows.rows.reserve(kTmBenchRows);
        orderList.reserve(kTmBenchRows);
        tradeList.reserve(kTmBenchRows);
        for (int i = 0; i < kTmBenchRows; ++i) {
            orderList.push_back(store->ApplyOrder(&orders[size_t(i)]));
            tradeList.push_back(store->ApplyTrade(&trades[size_t(i)]));
        }
        rowBytes = HeapBytes() - before;

        auto accts = std::make_unique<CFilterItem>();
        accts->Kind = CFilterItem::KindValueSet;
        for (int a = 0; a < 40; ++a) accts->AddValue(accounts[size_t(a)]->m_Acct);
        filter.AddCondition(15, std::move(accts));
        auto qty = std::make_unique<CFilterItem>();
        qty->Kind = CFilterItem::KindNumber;
        qty->Operator = CFilterItem::OpGreaterOrEqual;
        qty->Number = 200;
        filter.AddCondition(6, std::move(qty));
    }
};

TmBenchWorld& TmWorld()
{
    static TmBenchWorld world;
    return world;
}

// One order update: the record changes, its row is found and updated, and the filter decides.
void BM_MonitorOrderUpdateApplyAndFilter(benchmark::State& state)
{
    TmBenchWorld& w = TmWorld();
    std::mt19937 rnd(11);
    for (auto _ : state) {
        COrderUpdateItem& o = w.orders[rnd() % kTmBenchRows];
        o.m_LvsQty = o.m_LvsQty > 0 ? o.m_LvsQty - 100 : o.m_Qty;
        o.m_CumExecQty = o.m_Qty - o.m_LvsQty;
        CTmOrderRow* row = w.store->ApplyOrder(&o);
        benchmark::DoNotOptimize(w.filter.MatchOrderRow(*row));
    }
    state.counters["bytes/row"] = double(w.rowBytes) / double(2 * kTmBenchRows);
}
BENCHMARK(BM_MonitorOrderUpdateApplyAndFilter);

// The cell texts a repaint of the updated row asks: the default order columns.
void BM_MonitorOrderRowCells(benchmark::State& state)
{
    TmBenchWorld& w = TmWorld();
    CTmColumnLayout layout;
    layout.Build(TmTabAllOrders, {}, 14);
    const CTmCellContext context;
    std::mt19937 rnd(13);
    for (auto _ : state) {
        const CTmOrderRow& row = *w.orderList[rnd() % kTmBenchRows];
        for (const auto& column : layout.Columns())
            benchmark::DoNotOptimize(TmCells::OrderCellText(row, column.id, context));
    }
}
BENCHMARK(BM_MonitorOrderRowCells);

// All the rows sorted by sort (the orders' or the trades') on the column state.range(0), each time the
// other way round.
template <class Row>
void SortBothWays(benchmark::State& state, std::vector<Row*>& rows,
                  void (*sort)(std::vector<Row*>&, int, bool, const CTmCellContext&))
{
    const int column = int(state.range(0));
    bool ascending = true;
    const CTmCellContext context;
    for (auto _ : state) {
        sort(rows, column, ascending, context);
        ascending = !ascending;
    }
    state.SetLabel(TmColumns::Find(column)->title);
}

void BM_MonitorSortOrders(benchmark::State& state)
{
    SortBothWays(state, TmWorld().orderList, TmSort::SortOrderRows);
}
BENCHMARK(BM_MonitorSortOrders)->Arg(1)->Arg(8)->Arg(9)->Arg(17)->Arg(5)->Unit(benchmark::kMillisecond);

void BM_MonitorSortTrades(benchmark::State& state)
{
    SortBothWays(state, TmWorld().tradeList, TmSort::SortTradeRows);
}
BENCHMARK(BM_MonitorSortTrades)->Arg(50)->Arg(54)->Arg(103)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunCoreBenchmarks(argc, argv);
}
