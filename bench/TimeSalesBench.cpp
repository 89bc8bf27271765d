// Time and Sales: prints taken by the print model (filters, tick, quote records, the row's texts)
// per second, and one second of a 2,000-print stream with the grid attached: the prints, then the
// 8 redisplays of the 125 ms ticks, each copying the 150 rows into the grid and painting it.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cstdlib>

#include "controls/GridCtrl.h"
#include "windows/quotes/TsPrints.h"
#include "OffscreenMain.h"

namespace {

// Must divide evenly by the ticks: 2000 / 8 is 250 prints a tick, and a remainder would be lost in
// the integer division.
constexpr int kTsPrintsPerSecond = 2000;
constexpr int kTsTicksPerSecond = 8;
const QSize kTsView(360, 2400);

// Print 40 trades 600 at 180.03 on N, with bid 180.02 and ask 180.04. The cycles of 37 prices, 7
// sizes and 5 markets share no factor, so a combination returns only after 1,295 prints.
CTsPrint TsBenchPrint(int i)
{
    CTsPrint p;
    p.symbol = QStringLiteral("IBM");
    p.flags = CTsPrint::HasTrade | CTsPrint::HasBid | CTsPrint::HasAsk;
    p.last = 180.0 + (i % 37) * 0.01;
    p.lastSize = 100 * (1 + i % 7);
    p.lastMkt = "NPQZK"[i % 5];
    p.bidMkt = p.askMkt = p.lastMkt;
    p.bid = p.last - 0.01;
    p.ask = p.last + 0.01;
    p.bidSize = p.askSize = 300;
    p.bbo = 'X';
    p.rawTime = QStringLiteral("093000");
    return p;
}

void BM_TsHandlePrint(benchmark::State& state)
{
    CTsPrintModel model;
    model.m_settings.market = 1;
    model.SetSymbol(QStringLiteral("IBM"));
    int i = 0;
    // Building the print is inside the timed loop, so its cost is part of the figure.
    for (auto _ : state)
        benchmark::DoNotOptimize(model.HandlePrint(TsBenchPrint(i++)));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TsHandlePrint);

void BM_TsOneSecondWithGrid(benchmark::State& state)
{
    CTsPrintModel model;
    model.m_settings.market = 1;
    model.SetSymbol(QStringLiteral("IBM"));
    CGridCtrl grid;
    grid.SetViewSize(kTsView);
    grid.SetColumnCount(4);
    // Row 0 is the fixed heading, so the model's row r is shown in grid row 1 + r.
    grid.SetRowCount(1 + CTsPrintModel::RowLimit);
    grid.SetFixedRowCount(1);
    // The text shown in each grid column, left to right; the same kind picks the cell's colour.
    const int kinds[4] = {TsKind::Time, TsKind::Price, TsKind::LastSz, TsKind::Mkt};
    QImage image(kTsView, QImage::Format_ARGB32_Premultiplied);
    int i = 0;
    qint64 repaints = 0;
    // One iteration handles a second's worth of data without waiting between ticks, so its time is
    // the share of a real second used up.
    for (auto _ : state) {
        for (int tick = 0; tick < kTsTicksPerSecond; ++tick) {
            for (int n = 0; n < kTsPrintsPerSecond / kTsTicksPerSecond; ++n)
                model.HandlePrint(TsBenchPrint(i++));
            // A tick with nothing new skips both the copy and the paint, and is not counted as a
            // repaint.
            if (!model.TakeChanged()) continue;
            for (int r = 0; r < model.RowCount(); ++r) {
                const CTsPrint& row = model.Row(r);
                for (int c = 0; c < 4; ++c) {
                    grid.SetItemText(1 + r, c, row.text[size_t(kinds[c])]);
                    grid.SetItemFgColour(1 + r, c, model.TextColour(row, kinds[c]));
                }
            }
            QPainter painter(&image);
            grid.PaintCells(painter, QRect(QPoint(0, 0), kTsView));
            ++repaints;
        }
    }
    // The mean per iteration: 8 if every tick repainted, less if some were skipped.
    state.counters["repaints_per_second_of_data"] = double(repaints) / double(state.iterations());
    // Prints handled per second of running time: an iteration of 10 ms would give 200,000.
    state.counters["prints_per_second"] =
        benchmark::Counter(double(state.iterations()) * kTsPrintsPerSecond, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TsOneSecondWithGrid)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunOffscreenBenchmarks(argc, argv);
}
