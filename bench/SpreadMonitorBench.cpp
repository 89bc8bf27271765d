// The spread monitor with 5,000 spreads of four option legs over 500 options: the list loaded from
// its "SpreadList" text (rows, leg grids, binding to the cache's records), and a quarter-second's
// 2,000 leg quote updates marked and the marked spreads' leg cells and implied prices recomputed
// on the tick.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QScrollBar>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

#include "core/cache/BaseCache.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/SharedObjects.h"
#include "platform/Resources.h"
#include "platformgui/Wnd.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "windows/options/spreadmonitor/LegInfo.h"
#include "windows/options/spreadmonitor/OcSpreadView.h"
#include "windows/options/spreadmonitor/SpreadList.h"
#include "OffscreenMain.h"

namespace {
// Bench() is one fixture shared by the four benchmarks, so its loaded list, its marks and the
// raised bids carry over from one to the next. The benchmarks after the load compare the view's
// count with this number and load the list again only if it differs.
constexpr int kSmSpreads = 5000;
constexpr int kSmLegs = 4;
constexpr int kSmOptions = 500;
constexpr int kSmUpdatesPerTick = 2000;

// Even i gives a call and odd i the put at the same strike: 0 is C50, 1 is P50, 499 is P299. The
// fixture, the legs and the updates must build symbols here, or they would not match.
QString SmSymbol(int i)
{
    return QStringLiteral("XYZ 300118%1%2").arg(i % 2 ? u'P' : u'C').arg(50 + i / 2);
}

struct SmBench {
    CWnd host;
    COcSpreadView* view = nullptr;
    QString list;
    // The quote records go into the cache before any list is loaded, because loading binds the
    // legs to them.
    SmBench()
    {
        for (int i = 0; i < kSmOptions; ++i) {
            auto q = std::make_unique<CQuoteInfo>();
            q->m_Instrument = 'O';
            q->m_Symbol = SmSymbol(i);
            q->m_Underlying = QStringLiteral("XYZ");
            q->m_Maturity = QStringLiteral("20300118");
            q->m_PutCall = i % 2 ? 'P' : 'C';
            q->m_StrikePrice = 50 + i / 2;
            q->m_BidPrice = 1.00 + i * 0.01;
            q->m_AskPrice = q->m_BidPrice + 0.05;
            q->m_Aux4 = 100;
            // The key is taken before the call: std::move(q) in the same argument list could empty
            // q before its symbol was read.
            const QString key = CBaseCache::QualifySymbol(q->m_Symbol, 'O');
            GlobalCache().AddQuoteInfo(key, std::move(q));
        }
        std::vector<COcSpreadRecord> records;
        for (int s = 0; s < kSmSpreads; ++s) {
            COcSpreadRecord r;
            r.spread.m_nSpreadType = 40936;
            r.spread.m_strName = QStringLiteral("S%1").arg(s);
            r.spread.m_strUnder = QStringLiteral("XYZ");
            r.spread.m_nQty = 1;
            r.spread.m_strPrice = QStringLiteral("(Ask)");
            r.spread.m_strTif = QStringLiteral("DAY");
            for (int k = 0; k < kSmLegs; ++k) {
                CLegInfo leg;
                leg.m_chLegSide = k % 2 ? u'S' : u'B';
                leg.m_chOpenClose = u'O';
                leg.m_nRatio = 1;
                // Spread 0 gets options 0, 13, 26 and 39 (C50, P56, C63, P69) and spread 1 starts
                // at 7. As 7 and 500 share no factor, the 5,000 spreads use each option in exactly
                // 40 legs, never twice in one spread.
                leg.m_strLegSymbol = CBaseCache::QualifySymbol(SmSymbol((s * 7 + k * 13) % kSmOptions), 'O');
                r.legs.push_back(leg);
            }
            records.push_back(std::move(r));
        }
        // Written once here, so the load benchmark times reading the text and not producing it.
        list = SpreadList::WriteSettingsText(records);
        host.CreateEx(0, {}, WS_VISIBLE, QRect(0, 0, 1920, 1000), nullptr, 0);
        view = new COcSpreadView;
        view->CreatePane(&host, 1);
        view->MoveWindow(0, 0, 1920, 1000);
        // Set before the first load; quote requests passed to this callback are dropped.
        view->m_sendQuoteRequest = [](CQuoteRqstMsg&) {};
    }
};

SmBench& Bench()
{
    // Built on the first call, from inside a running benchmark, because its widgets need the
    // application object to exist.
    static SmBench bench;
    return bench;
}

void BM_SpreadMonitorLoad5000(benchmark::State& state)
{
    SmBench& b = Bench();
    for (auto _ : state) {
        b.view->LoadSpreadSettings(b.list);
        // Inside the timed loop, so that work the load leaves in the event queue counts as part of
        // it.
        QApplication::processEvents();
    }
    state.counters["spreads"] = b.view->SpreadCount();
}
BENCHMARK(BM_SpreadMonitorLoad5000)->Unit(benchmark::kMillisecond)->Iterations(3);

// One tick: 2,000 updates spread over the 500 options, then the refresh of the spreads they marked.
void BM_SpreadMonitorQuoteTick(benchmark::State& state)
{
    SmBench& b = Bench();
    if (b.view->SpreadCount() != kSmSpreads) b.view->LoadSpreadSettings(b.list);
    std::vector<QString> symbols;
    // Parallel to symbols and looked up before the loop, so the timing holds no cache searches.
    // The records stay owned elsewhere.
    std::vector<CQuoteInfo*> quotes;
    for (int i = 0; i < kSmOptions; ++i) {
        symbols.push_back(SmSymbol(i));
        quotes.push_back(GlobalCache().FindQuoteInfoByKey(CBaseCache::QualifySymbol(symbols.back(), 'O')));
    }
    int n = 0;
    for (auto _ : state) {
        for (int u = 0; u < kSmUpdatesPerTick; ++u, ++n) {
            // 37 and 500 share no factor, so any 500 updates in a row hit each option once (0, 37,
            // 74 and on). A tick's 2,000 hit each four times, raising its bid by 0.04.
            const int i = (n * 37) % kSmOptions;
            quotes[size_t(i)]->m_BidPrice += 0.01;
            b.view->OnLegQuoteUpdate(symbols[size_t(i)]);
        }
        b.view->RefreshDirtySpreads();
    }
}
BENCHMARK(BM_SpreadMonitorQuoteTick)->Unit(benchmark::kMillisecond);

// The marks alone: 2,000 updates found in the map from leg symbols to spreads.
void BM_SpreadMonitorMarkUpdates(benchmark::State& state)
{
    SmBench& b = Bench();
    if (b.view->SpreadCount() != kSmSpreads) b.view->LoadSpreadSettings(b.list);
    std::vector<QString> symbols;
    for (int i = 0; i < kSmOptions; ++i)
        symbols.push_back(SmSymbol(i));
    int n = 0;
    for (auto _ : state)
        for (int u = 0; u < kSmUpdatesPerTick; ++u, ++n)
            b.view->OnLegQuoteUpdate(symbols[size_t((n * 37) % kSmOptions)]);
    // Outside the timed loop: it works off the marks the updates left, so they do not fall to the
    // next benchmark.
    b.view->RefreshDirtySpreads();
}
BENCHMARK(BM_SpreadMonitorMarkUpdates)->Unit(benchmark::kMicrosecond);

// One scroll step of the loaded list (three rows down, back to the top at the end): the leg grids
// placed and the rows in sight painted.
void BM_SpreadMonitorScrollStep(benchmark::State& state)
{
    SmBench& b = Bench();
    if (b.view->SpreadCount() != kSmSpreads) b.view->LoadSpreadSettings(b.list);
    // Lets pending layout finish before the scroll bar's maximum is read.
    QApplication::processEvents();
    QWidget* viewport = b.view->Grid().GetViewport();
    auto* area = viewport ? qobject_cast<QAbstractScrollArea*>(viewport->parentWidget()) : nullptr;
    if (!area) {
        state.SkipWithError("no scroll area");
        return;
    }
    QScrollBar* bar = area->verticalScrollBar();
    const int step = 3 * b.view->Grid().GetDefaultRowHeight();
    bar->setValue(bar->maximum() / 2);
    for (auto _ : state) {
        // Goes to the top when the next step would reach the end: with a maximum of 1000 and a
        // step of 60, 930 moves to 990, which then moves to 0.
        bar->setValue(bar->value() + step >= bar->maximum() ? 0 : bar->value() + step);
        // repaint() paints at once; update() would only queue a paint, and no event loop runs here
        // to deliver it.
        viewport->repaint();
    }
    state.counters["rows"] = b.view->Grid().GetRowCount();
}
BENCHMARK(BM_SpreadMonitorScrollStep)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunOffscreenBenchmarks(argc, argv,
                                  [] { LoadResourceLibrary(QStringLiteral(ORVIX_BINARY_DIR "/OrvixRes_ENG")); });
}
