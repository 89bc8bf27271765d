// The grid: a full repaint of a 1920x1080 viewport of a 10,000 x 50 grid, 5,000 single-cell
// updates each repainting just its cell, a sort by one column, and the heap allocations of a
// cell update after warm-up (operator new is counted here).
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <new>
#include <random>

#include "controls/GridCtrl.h"
#include "HeapCount.h"
#include "OffscreenMain.h"

namespace {
constexpr int kGridRows = 10000;
constexpr int kGridCols = 50;
const QSize kGridView(1920, 1080);

struct GridBenchFixture {
    CGridCtrl grid;
    QImage image{kGridView, QImage::Format_ARGB32_Premultiplied};
    std::vector<QString> texts;

    GridBenchFixture()
    {
        grid.SetViewSize(kGridView);
        grid.SetColumnCount(kGridCols);
        grid.SetRowCount(kGridRows + 1);
        grid.SetDefaultColours(RGB(230, 230, 230), RGB(24, 24, 24));
        for (int c = 0; c < kGridCols; ++c)
            grid.SetColumnWidth(c, 80);
        std::mt19937 rng(7);
        for (int i = 0; i < 1000; ++i)
            texts.push_back(QString::number(double(rng() % 1000000) / 100, 'f', 2));
        for (int c = 0; c < kGridCols; ++c)
            grid.SetItemText(0, c, QStringLiteral("Col %1").arg(c));
        for (int r = 1; r <= kGridRows; ++r)
            for (int c = 0; c < kGridCols; ++c)
                grid.SetItemText(r, c, texts[size_t(rng() % texts.size())]);
    }
};

GridBenchFixture& GridFixture()
{
    static GridBenchFixture f;
    return f;
}

void BM_GridFullRepaint(benchmark::State& state)
{
    GridBenchFixture& f = GridFixture();
    QPainter painter(&f.image);
    for (auto _ : state) {
        f.grid.PaintCells(painter, QRect(QPoint(0, 0), kGridView));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_GridFullRepaint)->Unit(benchmark::kMillisecond);

void BM_GridCellUpdates5000(benchmark::State& state)
{
    GridBenchFixture& f = GridFixture();
    QPainter painter(&f.image);
    const int visibleRows = kGridView.height() / f.grid.GetDefaultRowHeight() - 2;
    const int visibleCols = kGridView.width() / 80;
    std::mt19937 rng(11);
    std::vector<std::array<int, 3>> updates(5000);
    for (auto& u : updates)
        u = {1 + int(rng() % unsigned(visibleRows)), int(rng() % unsigned(visibleCols)), int(rng() % f.texts.size())};
    // Warm-up: the glyphs and states the updates use.
    for (const auto& u : updates) {
        f.grid.SetItemText(u[0], u[1], f.texts[size_t(u[2])]);
        f.grid.PaintCell(painter, u[0], u[1]);
    }
    long long allocs = 0;
    long long updatesDone = 0;
    for (auto _ : state) {
        const long long before = HeapAllocations();
        for (const auto& u : updates) {
            f.grid.SetItemText(u[0], u[1], f.texts[size_t(u[2])]);
            f.grid.PaintCell(painter, u[0], u[1]);
        }
        allocs += HeapAllocations() - before;
        updatesDone += static_cast<long long>(updates.size());
        benchmark::ClobberMemory();
    }
    state.counters["allocs_per_update"] = double(allocs) / double(std::max(1LL, updatesDone));
}
BENCHMARK(BM_GridCellUpdates5000)->Unit(benchmark::kMillisecond);

void BM_GridSortByColumn(benchmark::State& state)
{
    GridBenchFixture& f = GridFixture();
    // Each pass sorts by another column, so the rows come in an order unrelated to the sort.
    int col = 0;
    for (auto _ : state) {
        f.grid.SortTextItems(col, true);
        col = (col + 7) % kGridCols;
    }
}
BENCHMARK(BM_GridSortByColumn)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    return RunOffscreenBenchmarks(argc, argv);
}
