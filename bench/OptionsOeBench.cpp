// The Options Order Entry window's book path: one option quoted at 15 exchanges and the indication,
// 1,000 level 2 quotes a second taken the way the window takes them (the exchange's shown name,
// both sides of the book); the 125 ms tick's work (both grids filled with their level colours and
// their columns measured and fitted); the repaints a second the tick lets through; the heap
// allocations per quote after warm-up; one repaint of both grids' 50 lines; and an option list of
// 5,000 series into the form's expiration and strike lists.
#include <QApplication>
#include <QDate>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include "BookBench.h"
#include "HeapCount.h"
#include "OffscreenMain.h"
#include <random>
#include <vector>

#include "controls/GridCtrl.h"
#include "platform/Resources.h"
#include "platformgui/ComboBox.h"
#include "platformgui/Wnd.h"
#include "protocol/marketdata/QuoteItem.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "windows/options/orderentry/OptionsOeBook.h"
#include "windows/options/orderentry/OptionsOeCells.h"
#include "windows/options/orderentry/OptionsOeOrder.h"

namespace {
constexpr int kOoeRate = 1000; // level 2 quotes a second
constexpr int kOoeTickMs = 125;
constexpr int kOoeLines = 50;
constexpr char kOoeLetters[] = "ABCEHIJMNQSTWXZ";

// A second's stream: each quote one exchange's (or the indication's) bid and ask, near 2.50.
std::vector<QuoteMsgFields> OoeStream()
{
    std::mt19937 rng(141);
    std::vector<QuoteMsgFields> stream(kOoeRate);
    for (QuoteMsgFields& q : stream) {
        const unsigned slot = rng() % 16;
        q.m_Symbol = QStringLiteral("XYZ 270115C100");
        if (slot < 15) {
            q.m_BidExch = q.m_AskExch = kOoeLetters[slot];
        } else {
            q.m_MarketMakerId = QStringLiteral("IND");
        }
        const int ticks = int(rng() % 8);
        q.m_BidPrice = 2.45 - 0.05 * ticks;
        q.m_AskPrice = 2.55 + 0.05 * int(rng() % 8);
        q.m_BidSize = int(1 + rng() % 50) * 10;
        q.m_AskSize = int(1 + rng() % 50) * 10;
        q.m_QuoteCondition = rng() % 50 == 0 ? 13 : 0;
        q.m_ValidFlags[0] = QuoteValid::Bid | QuoteValid::Ask;
        q.m_UpdateTime = QStringLiteral("093000");
    }
    return stream;
}

struct OoeWindow {
    COptionsOeBook book;
    COptionsOeCellLook look;
    CGridCtrl grids[2];
    std::array<std::array<int, 7>, 2> index{};
    QImage image;
    OoeWindow()
    {
        look.owner = &book;
        book.ApplyTheme(LevelThemes::Soft, LevelThemes::BuiltInRow(1), LevelThemes::BuiltInRows());
        const int rowHeight = grids[0].GetDefaultRowHeight();
        image = QImage(QSize(520, rowHeight * (kOoeLines + 1)), QImage::Format_ARGB32_Premultiplied);
        for (int g = 0; g < 2; ++g) {
            grids[g].SetViewSize(QSize(260, image.height()));
            OptionsOeGrids::SetUpColumns(grids[g], false, index[size_t(g)]);
            OptionsOeGrids::AddLines(grids[g], book, g, index[size_t(g)], &look, kOoeLines);
        }
    }
    void Take(const QuoteMsgFields& q) { book.ApplyStreamedQuote(q, false); }
    // The tick: both grids filled, their columns measured and fitted.
    void Tick()
    {
        book.Fill(COptionsOeBook::BidGrid);
        book.Fill(COptionsOeBook::AskGrid);
        const std::array<int, 7> widths =
            OptionsOeColumnFit::Measure(book, QFontMetrics(grids[0].GetFont()), false, false);
        for (int g = 0; g < 2; ++g) {
            const auto& ix = index[size_t(g)];
            int sum = 0;
            for (int type : {0, 1, 2}) {
                grids[g].SetColumnWidth(ix[size_t(type)], widths[size_t(type)]);
                sum += widths[size_t(type)];
            }
            grids[g].SetColumnWidth(ix[2], std::max(0, widths[2] + 260 - sum));
        }
    }
    void Paint(QPainter& painter) { PaintSideBySide(painter, grids[0], grids[1], 260, image.height()); }
};

// One second of quotes: the cost per quote, the repaints the tick lets through and the allocations
// per quote (the tick and the repaint apart).
void BM_OoeOneSecondOfQuotes(benchmark::State& state)
{
    OoeWindow w;
    const auto stream = OoeStream();
    for (int pass = 0; pass < 3; ++pass)
        for (const auto& q : stream)
            w.Take(q); // warm-up: every exchange's rows made, the pool filled
    w.Tick();
    QPainter painter(&w.image);
    long long repaints = 0, seconds = 0, allocations = 0;
    const int perTick = kOoeRate * kOoeTickMs / 1000;
    for (auto _ : state) {
        const long long before = HeapAllocations();
        long long apart = 0;
        for (int i = 0; i < kOoeRate; ++i) {
            w.Take(stream[size_t(i)]);
            if ((i + 1) % perTick == 0) {
                state.PauseTiming();
                const long long start = HeapAllocations();
                w.Tick();
                w.Paint(painter);
                ++repaints;
                apart += HeapAllocations() - start;
                state.ResumeTiming();
            }
        }
        allocations += HeapAllocations() - before - apart;
        ++seconds;
    }
    SetSecondsOfFeedCounters(state, seconds, kOoeRate, "us_per_quote", repaints);
    state.counters["allocs_per_quote"] = double(allocations) / double(std::max(1LL, seconds * kOoeRate));
}
// A set count: the untimed ticks and repaints of each second cost twenty times its timed quotes.
BENCHMARK(BM_OoeOneSecondOfQuotes)->Iterations(300)->Unit(benchmark::kMillisecond);

// The tick after 125 ms of quotes: fill and column fitting.
void BM_OoeTick(benchmark::State& state)
{
    OoeWindow w;
    const auto stream = OoeStream();
    for (const auto& q : stream)
        w.Take(q);
    const int perTick = kOoeRate * kOoeTickMs / 1000;
    size_t at = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < perTick; ++i)
            w.Take(stream[at++ % stream.size()]);
        state.ResumeTiming();
        w.Tick();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_OoeTick)->Unit(benchmark::kMicrosecond);

void BM_OoeRepaint50Lines(benchmark::State& state)
{
    OoeWindow w;
    for (const auto& q : OoeStream())
        w.Take(q);
    w.Tick();
    QPainter painter(&w.image);
    for (auto _ : state) {
        w.Paint(painter);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_OoeRepaint50Lines)->Unit(benchmark::kMillisecond);

// 5,000 series (25 expiries of 100 strikes, calls and puts) as the option list reply leaves them:
// the expiration list filled, the first expiry chosen and its strike list filled.
void BM_OoeContractLists5000(benchmark::State& state)
{
    // The expiration texts take their month names from the language bundle.
    static const bool english = LoadResourceLibrary(QStringLiteral(ORVIX_BINARY_DIR "/OrvixRes_ENG"));
    if (!english) {
        state.SkipWithError("no English resources");
        return;
    }
    std::vector<CQuoteItem> chain;
    std::mt19937 rng(7);
    for (int e = 0; e < 25; ++e)
        for (int k = 0; k < 100; ++k)
            for (char pc : {'C', 'P'}) {
                CQuoteItem item;
                item.m_Maturity = QStringLiteral("2027%1%2")
                                      .arg(1 + e / 2, 2, 10, QLatin1Char('0'))
                                      .arg(e % 2 ? 15 : 1, 2, 10, QLatin1Char('0'));
                item.m_StrikePrice = 50 + k * 2.5;
                item.m_PutCall = pc;
                chain.push_back(item);
            }
    std::shuffle(chain.begin(), chain.end(), rng);
    CWnd host;
    host.Create(QStringLiteral("bench"), WS_OVERLAPPEDWINDOW, QRect(0, 0, 300, 120), nullptr, 0);
    CComboBox expiries, strikes;
    expiries.Create(QString(), WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, QRect(0, 0, 100, 200), &host, 1);
    strikes.Create(QString(), WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, QRect(0, 30, 100, 200), &host, 2);
    for (auto _ : state) {
        expiries.ResetContent();
        for (const QString& m : OptionsOeContracts::Expirations(chain, QDate(2027, 1, 1)))
            expiries.AddString(m);
        expiries.SetCurSel(0);
        strikes.ResetContent();
        for (const QString& k : OptionsOeContracts::Strikes(chain, expiries.GetWindowText()))
            strikes.AddString(k);
        benchmark::DoNotOptimize(strikes.GetCount());
    }
    if (expiries.GetCount() != 25 || strikes.GetCount() != 100) state.SkipWithError("wrong lists");
}
BENCHMARK(BM_OoeContractLists5000)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    return RunOffscreenBenchmarks(argc, argv);
}
