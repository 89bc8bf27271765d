// The Book of Brokers on orvix-sim (the application logged in, the window open on a ".BR" stock):
// a second of 2,000 trades absorbed into 300 brokers' rows, and the window's 1 s repaint of those
// 300 rows (the rows' texts and the list's paint, offscreen).
#include <QAbstractScrollArea>
#include <QApplication>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <vector>

#include "BenchSimApp.h"
#include "OffscreenMain.h"
#include "app/frames/BaseFrame.h"
#include "core/global/Global.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "windows/alerts/AlertsFamily.h"
#include "windows/alerts/BobFrame.h"
#include "windows/alerts/BobView.h"

namespace {

// Broker codes run from 0 to 299, so with 2,000 trades each code comes up six or seven times on
// each side.
constexpr int kBrokers = 300;
constexpr int kTradesASecond = 2000;

// Steps of 7 share no factor with 300, so the ask side also reaches every code. The two codes of a
// trade differ by 6i + 3 modulo 300, which is odd and so never zero: trade 0 has bid 0 and ask 3,
// trade 299 has bid 299 and ask 296.
std::vector<CQuoteMsg> Trades(const QString& symbol)
{
    std::vector<CQuoteMsg> out(kTradesASecond);
    for (int i = 0; i < kTradesASecond; ++i) {
        CQuoteMsg& m = out[size_t(i)];
        m.m_Symbol = symbol;
        m.m_ValidFlags[0] = QuoteValid::Last;
        m.m_LastPrice = 20.0 + (i % 50) * 0.01;
        m.m_LastSize = 100 * (1 + i % 9);
        m.m_BidBrokerCode = QString::number(i % kBrokers);
        m.m_AskBrokerCode = QString::number((i * 7 + 3) % kBrokers);
    }
    return out;
}

// The frame pointer is borrowed and stays null until Start finds the window; sim closes the
// application when the desk goes, so rows and views taken from it must not outlive the desk.
struct BobDesk {
    CBenchSimApp sim;
    CBOBFrame* frame = nullptr;
    const QString symbol = QStringLiteral("PETR4.BR");
    // Returns null on success, else the text for SkipIfFailed. The login comes first because the
    // window is opened through the global state it sets up.
    const char* Start()
    {
        if (const char* failed = sim.Start({"--quote-rate", "0"}, [](CBaseApp& app) { RegisterAlertsFamily(app); }))
            return failed;
        Global().OpenBookOfBrokers();
        // The window is found by its type among all frames; if several match, the last one is
        // kept.
        for (CBaseFrame* f : Global().m_allFrames)
            if (auto* b = dynamic_cast<CBOBFrame*>(f)) frame = b;
        if (!frame) return "the window did not open";
        frame->View()->SetSymbol(symbol);
        QApplication::processEvents();
        return nullptr;
    }
};

void BM_BobSecondOfTrades(benchmark::State& state)
{
    BobDesk desk;
    if (SkipIfFailed(state, desk.Start())) return;
    CBobRows& rows = desk.frame->View()->Rows();
    // Built before the loop so that formatting the broker codes is not timed.
    const std::vector<CQuoteMsg> trades = Trades(desk.symbol);
    // The rows are not cleared between iterations, so later passes add to brokers the first pass
    // already brought in.
    for (auto _ : state)
        for (const CQuoteMsg& t : trades)
            rows.AddTrade(t, desk.symbol, QString(), &CBobRows::CacheBrokerName);
    state.counters["rows"] = rows.Count();
    state.SetItemsProcessed(state.iterations() * kTradesASecond);
}
BENCHMARK(BM_BobSecondOfTrades)->Unit(benchmark::kMillisecond);

void BM_BobRepaint300Rows(benchmark::State& state)
{
    BobDesk desk;
    if (SkipIfFailed(state, desk.Start())) return;
    CBOBView& view = *desk.frame->View();
    // Filled once, untimed, so that the loop measures only the repaint.
    for (const CQuoteMsg& t : Trades(desk.symbol))
        view.Rows().AddTrade(t, desk.symbol, QString(), &CBobRows::CacheBrokerName);
    // The size is set and its pending events handled before timing, which keeps layout work out of
    // the first iteration.
    desk.frame->MoveWindow(0, 0, 1000, 1000, true);
    QApplication::processEvents();
    QWidget* list = view.Grid().GetWidget();
    // A scroll area draws its contents on its viewport, so that is the widget to repaint.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(list)) list = area->viewport();
    if (!list) {
        state.SkipWithError("no list widget");
        return;
    }
    for (auto _ : state) {
        view.Repaint();
        // Unlike update(), repaint() paints before it returns, so the cost falls inside the
        // iteration.
        list->repaint();
    }
    state.counters["rows"] = view.Rows().Count();
}
BENCHMARK(BM_BobRepaint300Rows)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunOffscreenBenchmarks(argc, argv);
}
