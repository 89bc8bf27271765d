// The Exchange Alerts rows without widgets: a streamed alert added to a full list of 10,000 rows
// (the oldest reused), and the window's 2 s pass over it: the filters into the 1,000 lines, the
// sort of the 10,000 rows and the New York totals over 5,000 cached records; and the Imbalance
// Monitor's 2 s refresh of 5,000 records (the sort by a column and the gauges' totals).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/cache/MdxInfo.h"
#include "protocol/marketinfo/AlertMsgs.h"
#include "windows/alerts/ImbMonRows.h"
#include "windows/alerts/MdxRows.h"

namespace {
// The message depends on i alone, so runs are repeatable. As 3000 divides by 2 and 3, a symbol
// keeps its exchange and status bits whenever it returns: i = 1 and i = 3001 both give S1, "N" and
// 1. Their times differ, "093001" and "096001".
std::unique_ptr<CAlert2Msg> Alert(int i)
{
    auto msg = std::make_unique<CAlert2Msg>();
    CAlert2Msg& m = *msg;
    m.m_Symbol = QStringLiteral("S%1").arg(i % 3000);
    m.m_Exch = i % 3 ? QStringLiteral("N") : QStringLiteral("A");
    m.m_QuoteService = 127;
    m.m_StatusBits = i % 2 ? 1 : (2 << 2);
    m.m_AlertTime = QStringLiteral("%1").arg(93000 + i % 6000, 6, 10, QLatin1Char('0'));
    m.m_BuyVolume = 100 * (i % 97);
    m.m_SellVolume = 100 * (i % 89);
    return msg;
}

// Adds exactly as many alerts as the list can hold, so that the next one finds it full. Each
// message lives only until the end of its AddAlert statement.
void Fill(CMdxRows& rows)
{
    for (int i = 0; i < CMdxRows::MaxRows; ++i)
        rows.AddAlert(*Alert(i), false, false, false, false);
}

void BM_AlertAdded(benchmark::State& state)
{
    CMdxRows rows;
    Fill(rows);
    std::vector<std::unique_ptr<CAlert2Msg>> alerts;
    // Built ahead so that the timed loop holds no message construction. The step of 7 makes
    // neighbours differ in symbol: S0, S7, S14, and S3 at i = 429 (3003 % 3000).
    for (int i = 0; i < 5000; ++i)
        alerts.push_back(Alert(i * 7));
    size_t n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(rows.AddAlert(*alerts[n % alerts.size()], false, false, false, false));
        ++n;
    }
    state.counters["rows"] = rows.RowCount();
}
BENCHMARK(BM_AlertAdded)->Unit(benchmark::kMicrosecond);

void BM_TwoSecondPass(benchmark::State& state)
{
    CMdxRows rows;
    Fill(rows);
    std::vector<std::unique_ptr<CMdxInfo>> owned;
    std::vector<const CMdxInfo*> records;
    for (int i = 0; i < 5000; ++i) {
        auto r = std::make_unique<CMdxInfo>();
        r->UpdateFromAlert(*Alert(i));
        // The plain pointer has to be taken before the move, which leaves r null. It stays valid
        // while owned grows, because the vector moves the unique_ptrs and not the records.
        records.push_back(r.get());
        owned.push_back(std::move(r));
    }
    const auto entitled = [](int) { return true; };
    int column = 0;
    for (auto _ : state) {
        rows.MapRowsToItems();
        rows.SortRows(column, column % 2 == 0);
        benchmark::DoNotOptimize(rows.ImbalanceTotals(records, entitled));
        // Another column each pass, so a sort starts from the order a different column left and
        // not from its own result.
        column = (column + 1) % CMdxRows::ColumnCount;
    }
    state.counters["shown"] = double(rows.Shown().size());
}
BENCHMARK(BM_TwoSecondPass)->Unit(benchmark::kMillisecond);

void BM_ImbalanceRefresh(benchmark::State& state)
{
    std::vector<std::unique_ptr<CMdxInfo>> owned;
    std::vector<const CMdxInfo*> records;
    for (int i = 0; i < 5000; ++i) {
        auto r = std::make_unique<CMdxInfo>();
        r->UpdateFromAlert(*Alert(i));
        // Replaces the alert's symbol, which would repeat after 3,000, so that the 5,000 records
        // are S0 to S4999 without duplicates.
        r->Symbol = QStringLiteral("S%1").arg(i);
        records.push_back(r.get());
        owned.push_back(std::move(r));
    }
    const auto entitled = [](int) { return true; };
    CImbMonRows rows;
    rows.m_multiSym = true;
    // Read as prefixes, each pattern fits 1,111 of the symbols (S1, S10 to S19, S100 to S199,
    // S1000 to S1999), 3,333 of 5,000 in all.
    rows.m_symbols = {QStringLiteral("S1*"), QStringLiteral("S2*"), QStringLiteral("S3*")};
    rows.RebuildRows(records, entitled, true);
    int column = 0;
    for (auto _ : state) {
        rows.SortRows(column, column % 2 == 0);
        // A static call over the full record list, so the symbol filter set on rows above has no
        // part in its cost.
        benchmark::DoNotOptimize(CImbMonRows::Totals(records, entitled));
        column = (column + 1) % CImbMonRows::ColumnCount;
    }
    state.counters["rows"] = rows.RowCount();
    state.counters["shown"] = rows.VisibleCount();
}
BENCHMARK(BM_ImbalanceRefresh)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
