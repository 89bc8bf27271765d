// The Level II window's book path: 20,000 book entries a second as the server sends them (book
// update messages) taken the way the window takes them (maker code, entry record, level price,
// the book) into a book of 500 lines a side; the repaints a second that the 125 ms tick lets
// through; and one repaint of 50 visible lines of both grids after a refresh, and of one grid alone,
// unchanged and after a tick of the stream.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <random>
#include <vector>

#include "protocol/marketdata/BookMsgs.h"
#include "windows/leveltwo/L2Book.h"
#include "windows/leveltwo/LevelTwoFrame.h"
#include "BookBench.h"
#include "OffscreenMain.h"

namespace {
constexpr int kL2wDepth = 500;
constexpr int kL2wRate = 20000;  // entries a second
constexpr int kL2wTickMs = 125;
constexpr int kL2wVisible = 50;

// A second's stream of book update messages over 500 levels a side.
std::vector<std::unique_ptr<CBookUpdateMsg>> L2wStream()
{
    std::mt19937 rng(102);
    std::vector<std::unique_ptr<CBookUpdateMsg>> stream;
    stream.reserve(kL2wRate);
    for (int i = 0; i < kL2wRate; ++i) {
        auto m = std::make_unique<CBookUpdateMsg>();
        const int slot = int(rng() % unsigned(2 * kL2wDepth));
        const bool ask = slot >= kL2wDepth;
        const int level = slot % kL2wDepth;
        m->m_Sym = QStringLiteral("IBM");
        m->m_Origin = i % 3 ? QStringLiteral("ARB") : QStringLiteral("ATB");
        m->m_Side = ask ? 'S' : 'B';
        m->m_Price = ask ? 100.01 + level * 0.01 : 100.0 - level * 0.01;
        m->m_Qty = int(1 + rng() % 40) * 100;
        m->m_Action = rng() % 100 < 5 ? 'D' : 'A';
        m->m_Time = QStringLiteral("093000");
        stream.push_back(std::move(m));
    }
    return stream;
}

// What the frame does with one book update message before the book takes it.
struct L2wTaker {
    CL2Book& book;
    CL2BookMsg entry;
    void Take(const CBookUpdateMsg& m)
    {
        if (m.m_Sym != book.Symbol()) return;
        entry.SetFromBookItem(m, true);
        entry.m_strMaker = CLevelTwoFrame::MapBookCode(entry.m_strMaker);
        entry.m_nLevelPrice = entry.m_nPrice;
        book.ApplyBookEntry(m.m_Side == 'S', entry, false);
    }
};

struct L2wWindow : L2SideGrids {
    static constexpr int kWidths[] = {0, 52, 9, 60, 44, 60, 0};

    L2wWindow() : L2SideGrids(260, kWidths, {0, 1, 2, 3, 4, 5, 6}, kL2wVisible)
    {
        book.SetSymbol(QStringLiteral("IBM"));
        L2wTaker taker{book, {}};
        for (int level = 0; level < kL2wDepth; ++level)
            for (bool side : {false, true}) {
                CBookUpdateMsg m;
                m.m_Sym = QStringLiteral("IBM");
                m.m_Origin = QStringLiteral("ARB");
                m.m_Side = side ? 'S' : 'B';
                m.m_Price = side ? 100.01 + level * 0.01 : 100.0 - level * 0.01;
                m.m_Qty = 100 * (1 + level % 7);
                m.m_Action = 'A';
                m.m_Time = QStringLiteral("092959");
                taker.Take(m);
            }
    }
};

// One second of the stream: per-update cost on the interface thread, and the repaints that the
// 125 ms tick makes (a repaint only on a tick after a change).
void BM_L2wOneSecondOfBook(benchmark::State& state)
{
    L2wWindow w;
    bool changed = false;
    w.book.onChanged = [&changed] { changed = true; };
    const auto stream = L2wStream();
    L2wTaker taker{w.book, {}};
    for (const auto& m : stream)
        taker.Take(*m); // warm-up
    QPainter painter(&w.image);
    long long repaints = 0, seconds = 0;
    for (auto _ : state) {
        const int perTick = kL2wRate * kL2wTickMs / 1000;
        for (int i = 0; i < kL2wRate; ++i) {
            taker.Take(*stream[size_t(i)]);
            if ((i + 1) % perTick == 0 && changed) {
                state.PauseTiming();
                changed = false;
                w.Paint(painter);
                ++repaints;
                state.ResumeTiming();
            }
        }
        ++seconds;
    }
    SetSecondsOfFeedCounters(state, seconds, kL2wRate, "us_per_update", repaints);
}
BENCHMARK(BM_L2wOneSecondOfBook)->Unit(benchmark::kMillisecond);

BENCHMARK_TEMPLATE(RefreshAndRepaintBench, L2wWindow)->Name("BM_L2wRepaint50Lines")->Unit(benchmark::kMillisecond);

// The bid grid's repaint as its own viewport paints it (untransformed, so it may copy the pictures
// of cells that look as before): the book refreshed, then 50 lines of one side.
void BM_L2wRepaintOneGrid(benchmark::State& state)
{
    L2wWindow w;
    QPainter painter(&w.image);
    const QRect side(0, 0, w.image.width() / 2, w.image.height());
    for (auto _ : state) {
        w.book.RefreshBook();
        w.bid.PaintCells(painter, side);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_L2wRepaintOneGrid)->Unit(benchmark::kMillisecond);

// The same repaint after a tick's worth of the stream (2,500 entries, most shown lines changed).
void BM_L2wRepaintOneGridAfterTick(benchmark::State& state)
{
    L2wWindow w;
    const auto stream = L2wStream();
    L2wTaker taker{w.book, {}};
    QPainter painter(&w.image);
    const QRect side(0, 0, w.image.width() / 2, w.image.height());
    const int perTick = kL2wRate * kL2wTickMs / 1000;
    size_t next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < perTick; ++i, next = (next + 1) % stream.size())
            taker.Take(*stream[next]);
        state.ResumeTiming();
        w.book.RefreshBook();
        w.bid.PaintCells(painter, side);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_L2wRepaintOneGridAfterTick)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    return RunOffscreenBenchmarks(argc, argv);
}
