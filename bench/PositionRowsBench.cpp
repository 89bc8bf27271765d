// Position summary rows: 5,000 positions in two accounts under a filter of three conditions.
// One position update: its row re-tested by the filter and the totals brought up to date (the
// model part of a position tick; the row's repaint is the window's). A rebuild of the totals
// and a refill test of every row for comparison.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/cache/ItemInfo.h"
#include "windows/positions/PosFilter.h"
#include "windows/positions/PosTotals.h"
#include "windows/positions/PositionRow.h"

namespace {

class PosBenchHost : public CPosFilterHost {
public:
    QString HeaderText(int) override { return {}; }
    void SetHeaderText(int, const QString&) override {}
    void SetHeaderFiltered(int, bool) override {}
    void SetTitleText(const QString&) override {}
    QString TraderName() override { return {}; }
    void RefillList() override {}
    void ShowUnableToOpen(const QString&) override {}
    Answer AskSave(const QString&, bool) override { return Answer::No; }
    QString ChooseSavePath(const QString&) override { return {}; }
    QString ChooseOpenPath(const QString&) override { return {}; }
    bool EditCondition(Dialog, PosColumns::Mode, int, const QString&, CFilterItem&) override { return false; }
};

struct PosBenchBook {
    static constexpr int Rows = 5000;

    PosBenchBook() : filter(host)
    {
        accounts[0] = std::make_unique<CItemInfo>(nullptr, nullptr, QStringLiteral("ACC1"));
        accounts[1] = std::make_unique<CItemInfo>(nullptr, nullptr, QStringLiteral("ACC2"));
        accounts[0]->m_AccountValue = 5e6;
        accounts[1]->m_AccountValue = 2e6;
        for (int i = 0; i < Rows; ++i) {
            auto p = std::make_unique<CPositionItemEx>();
            p->m_Sym = QStringLiteral("SYM%1").arg(i);
            p->m_Acct = i % 2 ? QStringLiteral("ACC2") : QStringLiteral("ACC1");
            p->m_position = (i % 7 - 3) * 100;
            p->m_SharesBot = 300 + i % 50;
            p->m_SharesSld = 200 + i % 30;
            p->m_DollarsBot = p->m_SharesBot * 20.0;
            p->m_DollarsSld = p->m_SharesSld * 21.0;
            p->m_Real = i * 0.5;
            p->m_Unreal = (i % 11) - 5.0;
            p->m_CostValue = p->m_position * 20.0;
            p->m_PositionCost = -p->m_CostValue;
            auto row = std::make_unique<CPositionRow>();
            row->m_position = p.get();
            row->m_aggregate = accounts[i % 2].get();
            row->m_listIndex = i;
            all.push_back(row.get());
            records.push_back(std::move(p));
            rows.push_back(std::move(row));
        }
        CFilterItem acct;
        acct.Kind = CFilterItem::KindValueSet;
        acct.AddValue(QStringLiteral("ACC1"));
        acct.AddValue(QStringLiteral("ACC2"));
        filter.SetCondition(PosColumns::Acct, acct);
        CFilterItem sym;
        sym.Text = QStringLiteral("SYM*");
        filter.SetCondition(PosColumns::Sym, sym);
        CFilterItem real;
        real.Kind = CFilterItem::KindNumber;
        real.Operator = CFilterItem::OpGreaterOrEqual;
        real.Number = -1;
        filter.SetCondition(PosColumns::Real, real);
        totals.Rebuild(all, rules);
    }

    PosBenchHost host;
    CPsFilter filter;
    CPosTotals totals;
    CPosTotals::Rules rules;
    std::unique_ptr<CItemInfo> accounts[2];
    std::vector<std::unique_ptr<CPositionItemEx>> records;
    std::vector<std::unique_ptr<CPositionRow>> rows;
    std::vector<CPositionRow*> all;
};

void BM_PositionUpdateFilteredAndTotalled(benchmark::State& state)
{
    PosBenchBook book;
    int i = 0;
    for (auto _ : state) {
        CPositionRow& row = *book.all[i];
        CPositionItemEx& p = *row.m_position;
        p.m_SharesBot += 100;
        p.m_position += 100;
        p.m_Real += 1.25;
        p.m_CostValue = p.m_position * 20.0;
        const bool shown = book.filter.Accepts(row);
        row.m_listIndex = shown ? i : -1;
        book.totals.Update(row, book.rules);
        benchmark::DoNotOptimize(book.totals.Total().m_CostWeight);
        i = (i + 7919) % PosBenchBook::Rows;
    }
}
BENCHMARK(BM_PositionUpdateFilteredAndTotalled);

void BM_TotalsRebuild(benchmark::State& state)
{
    PosBenchBook book;
    for (auto _ : state) {
        book.totals.Rebuild(book.all, book.rules);
        benchmark::DoNotOptimize(book.totals.Total().m_Real);
    }
}
BENCHMARK(BM_TotalsRebuild)->Unit(benchmark::kMicrosecond);

void BM_FilterEveryRow(benchmark::State& state)
{
    PosBenchBook book;
    for (auto _ : state) {
        int shown = 0;
        for (CPositionRow* row : book.all)
            shown += book.filter.Accepts(*row);
        benchmark::DoNotOptimize(shown);
    }
}
BENCHMARK(BM_FilterEveryRow)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
