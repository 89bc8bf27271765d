// Position summary rows: 5,000 positions in two accounts under a filter of three conditions.
// One position update: its row re-tested by the filter and the totals brought up to date (the
// model part of a position tick). A rebuild of the totals and a refill test of every row for
// comparison. Then the window's list (offscreen) over 5,000 cached positions and all 90 columns
// with the total row: a position message taken, filtered, totalled and its row repainted, and
// one repaint of the visible rows as a tick brings it.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include "OffscreenMain.h"

#include <memory>
#include <vector>

#include "core/cache/BaseCache.h"
#include "core/cache/ItemInfo.h"
#include "core/global/Global.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/accounts/PositionMsgs.h"
#include "windows/positions/PositionSummaryView.h"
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

// The window's list over the cache's positions: every column shown, the total row filling
// every total column, and the filter of the book above.
struct PosBenchWindow {
    static constexpr int Rows = 5000;

    PosBenchWindow()
    {
        CBaseCache& cache = Global().GetCache();
        for (const char* acct : {"ACC1", "ACC2"}) {
            auto item = std::make_unique<CAcctItem>();
            item->m_Acct = QLatin1String(acct);
            cache.m_accounts[QLatin1String(acct)] = std::move(item);
        }
        for (int i = 0; i < Rows; ++i) {
            CPositionItem p;
            p.m_Acct = i % 2 ? QStringLiteral("ACC2") : QStringLiteral("ACC1");
            p.m_Sym = QStringLiteral("SYM%1").arg(i);
            p.m_OpeningPosition = (i % 7 - 3) * 100;
            p.m_SharesBot = 300 + i % 50;
            p.m_SharesSld = 200 + i % 30;
            p.m_DollarsBot = p.m_SharesBot * 20.0;
            p.m_DollarsSld = p.m_SharesSld * 21.0;
            p.m_Real = i * 0.5;
            auto m = std::make_unique<CPositionMsg>();
            CPositionItemEx::ToMsg(p, *m);
            cache.UpdatePosition(*m);
            messages.push_back(std::move(m));
        }
        host.Create({}, WS_OVERLAPPEDWINDOW, QRect(0, 0, 1600, 800), nullptr, 0);
        view.Create(&host, 1);
        view.MoveWindow(QRect(0, 0, 1600, 800));
        CPosSettings& s = view.Settings();
        for (int c = 0; c < CPosSettings::ColumnCount; ++c) {
            s.widths[size_t(c)] = 60;
            s.totalCols[size_t(c)] = c;
        }
        s.TotalRowPos = 1;
        CFilterItem acct;
        acct.Kind = CFilterItem::KindValueSet;
        acct.AddValue(QStringLiteral("ACC1"));
        acct.AddValue(QStringLiteral("ACC2"));
        view.Filter().SetCondition(PosColumns::Acct, acct);
        CFilterItem real;
        real.Kind = CFilterItem::KindNumber;
        real.Operator = CFilterItem::OpGreaterOrEqual;
        real.Number = -1;
        view.Filter().SetCondition(PosColumns::Real, real);
        view.BuildColumns();
        view.ApplyColours();
        view.ApplyTotalRowPos();
        view.RebuildRows(CPositionSummaryView::ModePositions);
        host.ShowWindow(SW_SHOW);
        QApplication::processEvents();
        image = QImage(1600, 800, QImage::Format_RGB32);
    }
    ~PosBenchWindow()
    {
        Global().GetCache().ClearAccountTotals();
        Global().GetCache().ClearAccounts();
    }

    CWnd host;
    CPositionSummaryView view;
    std::vector<std::unique_ptr<CPositionMsg>> messages;
    QImage image;
};

// One position message a pass, each 7,919 rows on from the last: update(m) gives its position as
// the cache leaves it, the window is told of it and the row, where shown, repainted.
template <class Update> void UpdateAndRepaintRows(benchmark::State& state, PosBenchWindow& w, const Update& update)
{
    QPainter p(&w.image);
    int i = 0;
    for (auto _ : state) {
        CPositionMsg& m = *w.messages[size_t(i)];
        CPositionItemEx* position = update(m);
        w.view.OnPositionUpdate(m, position);
        const CPositionRow* row = w.view.FindRow(CPositionSummaryView::RowKey(m.m_Sym, m.m_Acct, m.m_Instrument));
        if (row && row->m_listIndex >= 0) w.view.PaintRows(p, w.view.GetItemRect(row->m_listIndex));
        i = (i + 7919) % PosBenchWindow::Rows;
    }
}

// The window's part of a position message: the record as the cache leaves it, then the row
// re-tested, the totals brought up to date (every total column's text) and the row repainted.
// The totals bar is painted once per pass of the event loop, whatever the messages of that pass
// (BM_WindowTotalsRepaint).
void BM_WindowPositionUpdateAndRowRepaint(benchmark::State& state)
{
    PosBenchWindow w;
    CBaseCache& cache = Global().GetCache();
    UpdateAndRepaintRows(state, w, [&](const CPositionMsg& m) {
        CPositionItemEx* position = cache.FindPosition(m.m_Acct, m.m_Sym, m.m_Instrument);
        position->m_SharesBot += 100;
        position->m_position += 100;
        position->m_Real += 1.25;
        return position;
    });
}
BENCHMARK(BM_WindowPositionUpdateAndRowRepaint)->Unit(benchmark::kMicrosecond);

// The same with the cache's own update of the message first (its account's recalculation).
void BM_CachePositionUpdateAndWindow(benchmark::State& state)
{
    PosBenchWindow w;
    CBaseCache& cache = Global().GetCache();
    UpdateAndRepaintRows(state, w, [&](CPositionMsg& m) {
        m.m_SharesBot += 100;
        m.m_Real += 1.25;
        return cache.UpdatePosition(m);
    });
}
BENCHMARK(BM_CachePositionUpdateAndWindow)->Unit(benchmark::kMicrosecond);

void BM_WindowRepaint(benchmark::State& state)
{
    PosBenchWindow w;
    QPainter p(&w.image);
    for (auto _ : state)
        w.view.PaintRows(p, w.image.rect());
    state.counters["rows"] = w.view.GetCountPerPage();
    state.counters["width"] = w.view.GetScrollArea() ? w.view.GetScrollArea()->viewport()->width() : 0;
}

void BM_WindowTotalsRepaint(benchmark::State& state)
{
    PosBenchWindow w;
    QPainter p(&w.image);
    for (auto _ : state)
        w.view.PaintTotals(p);
}
BENCHMARK(BM_WindowTotalsRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WindowRepaint)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return RunOffscreenBenchmarks(argc, argv);
}
