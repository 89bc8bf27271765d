// The options risk window's cache tick: 1,000 rows (one per account and underlying), every row's
// position marked changed, re-tested, the totals recomputed and the rows in view repainted
// offscreen into an image; and the same tick with no row changed.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

#include "bench/OffscreenMain.h"
#include "core/cache/ItemInfo.h"
#include "windows/positions/OptionsRiskView.h"

namespace {
// Times repeated refreshes and paints of one options risk view that is filled a single time, in
// OrBench's constructor. The view gets raw pointers to the CItemInfo objects in aggregates, so the
// benchmark loop edits those objects directly and then calls Refresh, PaintRows and PaintTotals to
// carry the new values into the image.
constexpr int kOrBenchRows = 1000;

struct OrBench {
    // Declared before the view so that it is destroyed after it: the view's rows point at these
    // objects.
    std::vector<std::unique_ptr<CItemInfo>> aggregates;
    CWnd host;
    COptionsRiskView view;
    QImage image;
    OrBench()
    {
        host.Create({}, WS_OVERLAPPEDWINDOW, QRect(0, 0, 900, 700), nullptr, 0);
        view.Create(&host, 1);
        view.MoveWindow(QRect(0, 0, 900, 700));
        view.Settings().TotalRowPos = 1;
        view.Settings().totalCols.fill(true);
        for (int c = 0; c < OrColumns::Filler; ++c)
            view.Settings().widths[size_t(c)] = 64;
        view.BuildColumns();
        view.ApplyColours();
        view.ApplyTotalsPlace();
        for (int i = 0; i < kOrBenchRows; ++i) {
            auto a = std::make_unique<CItemInfo>(nullptr, nullptr, QStringLiteral("U%1").arg(i),
                                                 QStringLiteral("ACC%1").arg(i % 20));
            a->AddPosition(std::make_shared<CPositionItemEx>());
            // Runs from -700 in row 0 to 798.5 in row 999, turning positive at row 467, so both
            // signs occur.
            a->m_optionTotals[0] = i * 1.5 - 700;
            a->m_realized = i % 7 - 3;
            a->m_unrealized = i * 0.25;
            a->m_netQty = i % 5 - 2;
            view.AddAggregateRow(a->m_key1 + QLatin1Char('-') + a->m_key2, a.get(), true);
            aggregates.push_back(std::move(a));
        }
        view.SetSort(OrColumns::Acct, true);
        host.ShowWindow(SW_SHOW);
        // Handles the events pending from showing the host before the next line reads the row
        // width and the page's row count to size the image.
        QApplication::processEvents();
        image = QImage(view.GetItemRect(0).width(), view.GetCountPerPage() * view.GetRowHeight(), QImage::Format_RGB32);
    }
};

OrBench& TheOrBench()
{
    return OffscreenFixture<OrBench>();
}

// Argument 1: every row's position changed since the last tick; 0: none changed.
void BM_OptionsRiskCacheTick(benchmark::State& state)
{
    OrBench& b = TheOrBench();
    const bool changed = state.range(0) != 0;
    QPainter p(&b.image);
    int n = 0;
    for (auto _ : state) {
        ++n;
        for (auto& a : b.aggregates) {
            // front() relies on the one position the constructor adds to each aggregate.
            a->m_positions.front()->m_changed = changed;
            // Odd passes add a cent and even passes take it off, so values do not drift however
            // long the run: row 4 goes 1.00, 1.01, 1.00. This happens under both arguments.
            a->m_unrealized += (n & 1) ? 0.01 : -0.01;
        }
        b.view.Refresh(true);
        b.view.PaintRows(p, QRect(0, 0, b.image.width(), b.image.height()));
        b.view.PaintTotals(p);
    }
    state.counters["rows"] = b.view.ListedCount();
}
BENCHMARK(BM_OptionsRiskCacheTick)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunOffscreenBenchmarks(argc, argv);
}
