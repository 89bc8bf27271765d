// The Level II book: book entries applied to a book of about 500 lines a side (changes of size,
// deletes and adds of levels, as a busy symbol streams them), with the heap allocations per
// entry after warm-up (operator new is counted here); and the display pass with a repaint of 50
// visible grid lines of both sides.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <new>
#include <random>
#include <vector>

#include "windows/leveltwo/L2Book.h"
#include "BookBench.h"
#include "HeapCount.h"
#include "OffscreenMain.h"

namespace {
constexpr int kL2BenchDepth = 500;
constexpr int kL2BenchUpdates = 20000;
constexpr int kL2BenchVisible = 50;
constexpr qint32 kL2BenchTick = 100; // one cent at four decimals
constexpr qint32 kL2BenchMid = 1000000;

struct L2BenchUpdate {
    bool ask;
    CL2BookMsg entry;
};

// A stream over 500 price levels a side: most entries change a level's size, some delete a
// level and some add one back.
std::vector<L2BenchUpdate> L2BenchStream(const QString& maker)
{
    std::mt19937 rng(27);
    std::vector<char> live(2 * kL2BenchDepth, 1);
    const QString times[] = {QStringLiteral("093000"), QStringLiteral("093001"), QStringLiteral("093002")};
    std::vector<L2BenchUpdate> stream;
    stream.reserve(kL2BenchUpdates);
    for (int i = 0; i < kL2BenchUpdates; ++i) {
        const int slot = int(rng() % unsigned(2 * kL2BenchDepth));
        const bool ask = slot >= kL2BenchDepth;
        const int level = slot % kL2BenchDepth;
        L2BenchUpdate u{ask, {}};
        CL2BookMsg& e = u.entry;
        e.m_strMaker = maker;
        e.m_nDecimals = 4;
        e.m_nPosition = -1;
        e.m_nPrice = e.m_nLevelPrice = ask ? kL2BenchMid + (level + 1) * kL2BenchTick : kL2BenchMid - level * kL2BenchTick;
        e.m_nSize = int(1 + rng() % 40) * 100;
        e.m_strTime = times[i % 3];
        if (live[size_t(slot)] && rng() % 100 < 10) {
            e.m_chAction = 'D';
            live[size_t(slot)] = 0;
        } else {
            e.m_chAction = live[size_t(slot)] ? 'C' : 'A';
            live[size_t(slot)] = 1;
        }
        stream.push_back(std::move(u));
    }
    return stream;
}

void L2BenchFill(CL2Book& book, const QString& maker)
{
    for (int level = 0; level < kL2BenchDepth; ++level)
        for (bool ask : {false, true}) {
            CL2BookMsg e;
            e.m_chAction = 'A';
            e.m_strMaker = maker;
            e.m_nDecimals = 4;
            e.m_nPosition = -1;
            e.m_nPrice = e.m_nLevelPrice = ask ? kL2BenchMid + (level + 1) * kL2BenchTick : kL2BenchMid - level * kL2BenchTick;
            e.m_nSize = 100 * (1 + level % 7);
            e.m_strTime = QStringLiteral("092959");
            book.ApplyBookEntry(ask, e, false);
        }
}

void BM_L2BookEntryUpdates(benchmark::State& state)
{
    const QString maker = QStringLiteral("NSDQ");
    CL2Book book;
    book.MutableSettings().roundBidAskPrice = state.range(0) != 0;
    L2BenchFill(book, maker);
    const std::vector<L2BenchUpdate> stream = L2BenchStream(maker);
    // Warm-up: the pool and the key nodes the stream needs.
    for (int pass = 0; pass < 2; ++pass)
        for (const L2BenchUpdate& u : stream)
            book.ApplyBookEntry(u.ask, u.entry, false);
    long long allocs = 0, applied = 0;
    for (auto _ : state) {
        const long long before = HeapAllocations();
        for (const L2BenchUpdate& u : stream)
            book.ApplyBookEntry(u.ask, u.entry, false);
        allocs += HeapAllocations() - before;
        applied += kL2BenchUpdates;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(applied);
    state.counters["allocs_per_update"] = double(allocs) / double(std::max(1LL, applied));
    state.counters["bids"] = double(book.Bids().size());
    state.counters["asks"] = double(book.Asks().size());
}
BENCHMARK(BM_L2BookEntryUpdates)->Arg(0)->Arg(1)->ArgName("grouped")->Unit(benchmark::kMillisecond);

// Six columns of 80 a side, the book filled with one maker's levels.
struct L2BenchGrids : L2SideGrids {
    static constexpr int kWidths[] = {80, 80, 80, 80, 80, 80};

    L2BenchGrids() : L2SideGrids(480, kWidths, {-1, 0, 5, 1, 2, 3, 4}, kL2BenchVisible)
    {
        L2BenchFill(book, QStringLiteral("NSDQ"));
    }
};

BENCHMARK_TEMPLATE(RefreshAndRepaintBench, L2BenchGrids)
    ->Name("BM_L2BookRefreshAndRepaint50")
    ->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    return RunOffscreenBenchmarks(argc, argv);
}
