// The futures ladder's model with 2,000 price rows: 10,000 market-by-price level updates a second
// (per-update cost), the 250 ms tick's rebuild of the level rows and its repaint of the visible
// rows (at most 4 a second), and a re-centre on a last trade that moved.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <random>
#include <vector>

#include "controls/GridCtrl.h"
#include "platform/Resources.h"
#include "platformgui/FrameWnd.h"
#include "protocol/marketdata/QuoteItem.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "windows/futures/DomeCells.h"
#include "windows/futures/DomeLadder.h"
#include "windows/futures/DomeSettings.h"
#include "windows/futures/DomeView.h"
#include "OffscreenMain.h"

namespace {
constexpr int kLadderRows = 2000;
constexpr int kLadderRate = 10000; // level updates a second
constexpr int kLadderTickMs = 250;
constexpr int kLadderLevels = 20;  // a side
constexpr int kLadderVisible = 40;

struct LadderUpdate {
    bool bid;
    int level;
    bool present;
    double price;
    int size;
};

std::vector<LadderUpdate> LadderStream()
{
    std::mt19937 rng(1701);
    std::vector<LadderUpdate> stream;
    stream.reserve(kLadderRate);
    for (int i = 0; i < kLadderRate; ++i) {
        const bool bid = rng() % 2 == 0;
        const int level = int(rng() % kLadderLevels);
        const double price = bid ? 4999.75 - level * 0.25 : 5000.25 + level * 0.25;
        stream.push_back({bid, level, rng() % 50 != 0, price, int(1 + rng() % 200)});
    }
    return stream;
}

struct LadderWindow {
    CQuoteItem quote;
    CDomeLadder ladder;
    CDomeSettings settings;
    CGridCtrl grid;
    QImage image{QSize(320, 22 * kLadderVisible), QImage::Format_ARGB32_Premultiplied};

    LadderWindow()
    {
        quote.m_LastPrice = 5000.00;
        quote.m_LastSize = 3;
        quote.m_LastTick = 'U';
        ladder.SetSymbol(QStringLiteral("ESZ6"));
        ladder.SetScale(2, 0.25);
        ladder.SetQuote(&quote);
        ladder.RebuildLadder(kLadderRows - 1);
        grid.SetViewSize(image.size());
        DomeLadderGrid::SetUpColumns(grid, ladder, settings);
        for (const LadderUpdate& u : LadderStream())
            ladder.SetLevel(u.bid, u.level, true, u.price, u.size);
        Tick();
    }
    // What the frame's tick does when the book changed: totals and rows of the levels, the grid
    // mirroring the rows, and a repaint of what is visible.
    void Tick()
    {
        ladder.RebuildLevelRows();
        DomeLadderGrid::Sync(grid, ladder, settings);
    }
    void Paint(QPainter& painter) { grid.PaintCells(painter, image.rect()); }
};

void BM_LadderLevelUpdate(benchmark::State& state)
{
    LadderWindow w;
    const auto stream = LadderStream();
    size_t i = 0;
    for (auto _ : state) {
        const LadderUpdate& u = stream[i];
        w.ladder.SetLevel(u.bid, u.level, u.present, u.price, u.size);
        i = (i + 1) % stream.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LadderLevelUpdate);

// One second of the stream with the ticks it lets through (a tick's rebuild and repaint timed too).
void BM_LadderOneSecond(benchmark::State& state)
{
    LadderWindow w;
    const auto stream = LadderStream();
    QPainter painter(&w.image);
    const int perTick = kLadderRate * kLadderTickMs / 1000;
    for (auto _ : state) {
        for (int i = 0; i < kLadderRate; ++i) {
            const LadderUpdate& u = stream[size_t(i)];
            w.ladder.SetLevel(u.bid, u.level, u.present, u.price, u.size);
            if ((i + 1) % perTick == 0) {
                w.Tick();
                w.Paint(painter);
            }
        }
    }
    state.counters["repaints_per_s"] = double(1000 / kLadderTickMs);
}
BENCHMARK(BM_LadderOneSecond)->Unit(benchmark::kMillisecond);

void BM_LadderTickRebuildAndRepaint(benchmark::State& state)
{
    LadderWindow w;
    w.grid.EnsureVisible(w.ladder.FindPriceRow(500000), 1);
    QPainter painter(&w.image);
    for (auto _ : state) {
        w.Tick();
        w.Paint(painter);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_LadderTickRebuildAndRepaint)->Unit(benchmark::kMicrosecond);

// The last trade moves by 30 ticks and back: sort, centre, rows added where the window needs them.
void BM_LadderRecenter(benchmark::State& state)
{
    LadderWindow w;
    bool up = false;
    for (auto _ : state) {
        w.quote.m_LastPrice = up ? 5007.50 : 5000.00;
        up = !up;
        w.ladder.EnsureLastPriceRow();
        benchmark::DoNotOptimize(w.ladder.Recenter(kLadderVisible));
    }
    state.counters["rows"] = w.ladder.DataRowCount();
}
BENCHMARK(BM_LadderRecenter)->Unit(benchmark::kMicrosecond);
// The window itself: the ladder's form view at the window's size (366 x 540) on 2,000 rows (made
// once; it lives until the program ends), with the book of the stream; null, and the benchmark
// skipped, when it could not be made.
CDomeView* LadderBenchView(benchmark::State& state, CQuoteItem& quote)
{
    static CDomeView* view = [] () -> CDomeView* {
        if (!LoadResourceLibrary(QStringLiteral(ORVIX_BINARY_DIR "/OrvixRes_ENG"))) return nullptr;
        auto* host = new CFrameWnd;
        host->Create(QString(), WS_OVERLAPPEDWINDOW, QRect(0, 0, 366, 540));
        auto* v = new CDomeView;
        if (!v->Create(host)) return nullptr;
        v->OnInitialUpdate();
        host->ShowWindow(SW_SHOW);
        v->GetWidget()->resize(366, 500);
        v->LayoutControls();
        return v;
    }();
    if (!view) {
        state.SkipWithError("the view was not created");
        return nullptr;
    }
    quote.m_LastPrice = 5000.00;
    quote.m_LastSize = 3;
    CDomeLadder& ladder = view->Ladder();
    ladder.SetSymbol(QStringLiteral("ESZ6"));
    ladder.SetScale(2, 0.25);
    ladder.SetQuote(&quote);
    ladder.ClearLevels();
    ladder.RebuildLadder(kLadderRows - 1);
    for (const LadderUpdate& u : LadderStream()) ladder.SetLevel(u.bid, u.level, true, u.price, u.size);
    view->Redraw();
    view->Grid()->EnsureVisible(ladder.FindPriceRow(500000), 1);
    return view;
}

// One tick's worth of updates (2,500), then the tick's redraw as the frame runs it (rows for the
// orders, sort, level rows, the grid in step) with the grid's viewport painted at once.
void BM_LadderWindowTickRepaint(benchmark::State& state)
{
    CQuoteItem quote;
    CDomeView* view = LadderBenchView(state, quote);
    if (!view) return;
    CDomeLadder& ladder = view->Ladder();
    const auto stream = LadderStream();
    QWidget* viewport = view->Grid()->GetViewport();
    const int perTick = kLadderRate * kLadderTickMs / 1000;
    size_t next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < perTick; ++i) {
            const LadderUpdate& u = stream[next];
            ladder.SetLevel(u.bid, u.level, u.present, u.price, u.size);
            next = (next + 1) % stream.size();
        }
        state.ResumeTiming();
        view->Redraw();
        viewport->repaint();
    }
    state.counters["rows"] = ladder.DataRowCount();
    state.counters["visible_rows"] = view->VisibleRows();
    ladder.SetQuote(nullptr);
}
// A set count: each iteration's untimed 2,500 updates cost forty times its timed redraw, and the
// library's own count ran the program for a minute.
BENCHMARK(BM_LadderWindowTickRepaint)->Iterations(5000)->Unit(benchmark::kMicrosecond);

// One streamed level snapshot of ten levels a side taken by the window (no repaint: the tick does it).
void BM_LadderWindowSnapshot(benchmark::State& state)
{
    CQuoteItem quote;
    CDomeView* view = LadderBenchView(state, quote);
    if (!view) return;
    CQuoteRplyMsg snapshot;
    snapshot.m_Level = 2;
    for (int level = 0; level < 10; ++level) {
        CQuoteItem& item = snapshot.AddItem();
        item.m_Symbol = QStringLiteral("ESZ6");
        item.m_BidPrice = 4999.75 - level * 0.25;
        item.m_AskPrice = 5000.25 + level * 0.25;
        item.m_BidSize = 10 + level;
        item.m_AskSize = 20 + level;
        item.m_ValidFlags[0] = QuoteValid::Bid | QuoteValid::Ask;
    }
    for (auto _ : state) view->TakeQuoteReply(snapshot, true);
    state.SetItemsProcessed(state.iterations());
    view->Ladder().SetQuote(nullptr);
}
BENCHMARK(BM_LadderWindowSnapshot)->Unit(benchmark::kMicrosecond);

// One streamed level change (a level-2 quote naming its level) taken by the window, cycling over
// ten levels (no repaint: the tick does it).
void BM_LadderWindowLevelChange(benchmark::State& state)
{
    CQuoteItem quote;
    CDomeView* view = LadderBenchView(state, quote);
    if (!view) return;
    CQuoteMsg change;
    change.m_Symbol = QStringLiteral("ESZ6");
    change.m_Exch = '2';
    change.m_Level = 2;
    change.m_ValidFlags[0] = QuoteValid::Bid | QuoteValid::Ask;
    int n = 0;
    for (auto _ : state) {
        const int level = n++ % 10;
        change.m_Aux1 = level;
        change.m_BidPrice = 4999.75 - level * 0.25;
        change.m_AskPrice = 5000.25 + level * 0.25;
        change.m_BidSize = 10 + n % 50;
        change.m_AskSize = 20 + n % 50;
        view->TakeQuote(change);
    }
    state.SetItemsProcessed(state.iterations());
    view->Ladder().SetQuote(nullptr);
}
BENCHMARK(BM_LadderWindowLevelChange)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return RunOffscreenBenchmarks(argc, argv);
}
