#pragma once
// What the book windows' benchmarks share: the bid and ask grids drawn side by side, a Level II
// book over its two grids as the window lays them out, and the figures of a second of feed.
#include <QImage>
#include <QPainter>
#include <QRect>
#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>

#include "controls/GridCtrl.h"
#include "windows/leveltwo/L2Book.h"

// The bid grid on the left and the ask grid beside it, each sideWidth wide.
inline void PaintSideBySide(QPainter& painter, CGridCtrl& bid, CGridCtrl& ask, int sideWidth, int height)
{
    bid.PaintCells(painter, QRect(0, 0, sideWidth, height));
    painter.save();
    painter.translate(sideWidth, 0);
    ask.PaintCells(painter, QRect(0, 0, sideWidth, height));
    painter.restore();
}

// A Level II book over its grids, one a side, sideWidth wide each: one header row and `lines`
// lines, light text on dark, the columns' widths and what each shows; image holds both.
struct L2SideGrids {
    CGridCtrl bid, ask;
    CL2Book book;
    QImage image;

    template <size_t N>
    L2SideGrids(int sideWidth, const int (&widths)[N], const std::array<int, L2ColKinds>& columns, int lines)
    {
        const int rowHeight = bid.GetDefaultRowHeight();
        image = QImage(QSize(2 * sideWidth, rowHeight * (lines + 1)), QImage::Format_ARGB32_Premultiplied);
        for (bool side : {false, true}) {
            CGridCtrl& g = side ? ask : bid;
            g.SetViewSize(QSize(sideWidth, image.height()));
            g.SetColumnCount(int(N));
            g.SetRowCount(1);
            g.SetFixedRowCount(1);
            g.SetDefaultColours(RGB(230, 230, 230), RGB(24, 24, 24));
            for (int c = 0; c < int(N); ++c)
                g.SetColumnWidth(c, widths[c]);
            book.AttachGrid(side, &g);
            book.SetColumns(side, columns);
            book.AppendGridRows(side, lines);
        }
    }
    // The book refreshed into its grids, and both painted.
    void Paint(QPainter& painter)
    {
        book.RefreshBook();
        PaintSideBySide(painter, bid, ask, image.width() / 2, image.height());
    }
};

// The display pass of a Level II window laid out as Grids lays it: the book refreshed into both
// grids and both painted.
template <class Grids> void RefreshAndRepaintBench(benchmark::State& state)
{
    Grids g;
    QPainter painter(&g.image);
    for (auto _ : state) {
        g.Paint(painter);
        benchmark::ClobberMemory();
    }
}

// The figures of `seconds` seconds of a feed of `rate` updates a second: the updates processed,
// the microseconds each costs (the counter perUpdate) and the repaints a second.
inline void SetSecondsOfFeedCounters(benchmark::State& state, long long seconds, int rate, const char* perUpdate,
                                     long long repaints)
{
    state.SetItemsProcessed(seconds * rate);
    state.counters[perUpdate] = benchmark::Counter(
        double(seconds * rate), benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
    state.counters["repaints_per_s"] = double(repaints) / double(std::max(1LL, seconds));
}
