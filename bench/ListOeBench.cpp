// The List order entry window with 500 rows, offscreen, opened as the program opens it: a quote
// update taken (a row marked for the next tick), one second of 2,000 quotes a second with its four
// 250 ms ticks (the rows redrawn at most once a tick: the repaints a second are counted), and
// Send All of 500 rows: the pass that builds and checks every row and hands the first throttle's
// worth to the order road, which is the longest the window is busy at once; the rest go on the
// timer, one second's worth a pass.
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>

#include "BenchDesk.h"
#include "OffscreenMain.h"

#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "app/shell/AppWindowHost.h"
#include "app/shell/BaseApp.h"
#include "core/cache/BaseCache.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/Global.h"
#include "core/orders/OrderChecker.h"
#include "platform/Resources.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "windows/orderentry/LoeFrame.h"
#include "windows/orderentry/LoeView.h"
#include "windows/orderentry/OrderEntryFamily.h"

namespace {

constexpr int kLoeRows = 500;
constexpr int kLoeQuotesPerSecond = 2000;

struct LoeDesk : CBenchDesk {
    CLoeFrame* frame = nullptr;
    QStringList symbols;

    LoeDesk()
    {
        CGlobal& g = Global();
        g.m_cmdInfo.m_bListOe = true;
        settings.m_PriceDef = true;
        settings.m_BuyPrice = settings.m_BuyPricePre = QStringLiteral("(Ask)");
        settings.m_PriceAsNum = true;
        settings.m_QtyToOpen = 100;
        RegisterOrderEntryFamily(app);
        auto account = std::make_unique<CAcctItem>();
        account->m_Acct = QStringLiteral("ACC1");
        g.GetCache().m_accounts[account->m_Acct] = std::move(account);
        for (int i = 0; i < kLoeRows; ++i) {
            const QString sym = QStringLiteral("S%1").arg(i);
            symbols << sym;
            AddQuote(sym, 10 + i * 0.01);
        }
        frame = dynamic_cast<CLoeFrame*>(g.OpenLoeWindow(-1, -1, QStringLiteral("BUY"), symbols));
        CLoeView* view = frame->View();
        view->SetKeep(true);
        for (int r = 1; r <= view->RowCount(); ++r) {
            CLoePriceCell* cell = view->PriceCell(r);
            cell->m_entitledLast = cell->m_entitledBidAsk = true;
            cell->m_account = QStringLiteral("ACC1");
            cell->m_dest = QStringLiteral("NSDQ");
        }
        view->RebuildSymbolMaps();
        QApplication::processEvents();
    }
    ~LoeDesk()
    {
        frame->CloseWithoutSaving();
        QApplication::processEvents();
    }
};

LoeDesk& TheLoeDesk()
{
    return OffscreenFixture<LoeDesk>();
}

// One streaming quote for a row's symbol: the row marked for the next tick.
void BM_ListOeQuoteUpdate(benchmark::State& state)
{
    LoeDesk& d = TheLoeDesk();
    CLoeView* view = d.frame->View();
    CQuoteMsg msg;
    int i = 0;
    for (auto _ : state) {
        msg.m_Symbol = d.symbols[i++ % kLoeRows];
        view->OnQuoteUpdate(msg);
    }
    view->RefreshDirtyRows();
}
BENCHMARK(BM_ListOeQuoteUpdate);

// One second at 2,000 quotes a second: four ticks, each after a quarter second's quotes, each
// redrawing the marked rows once and painting.
void BM_ListOeSecondOfQuotes(benchmark::State& state)
{
    LoeDesk& d = TheLoeDesk();
    CLoeView* view = d.frame->View();
    CQuoteMsg msg;
    int i = 0;
    double worstTickMs = 0;
    view->TakeRowRepaints();
    for (auto _ : state) {
        for (int tick = 0; tick < 4; ++tick) {
            for (int q = 0; q < kLoeQuotesPerSecond / 4; ++q) {
                msg.m_Symbol = d.symbols[i++ % kLoeRows];
                view->OnQuoteUpdate(msg);
            }
            QElapsedTimer t;
            t.start();
            view->RefreshDirtyRows();
            QApplication::processEvents();
            worstTickMs = std::max(worstTickMs, t.nsecsElapsed() / 1e6);
        }
    }
    state.counters["repaints_per_s"] = double(view->TakeRowRepaints()) / double(state.iterations());
    state.counters["worst_tick_ms"] = worstTickMs;
}
BENCHMARK(BM_ListOeSecondOfQuotes)->Unit(benchmark::kMillisecond);

// Send All of 500 rows: the window's longest busy stretch (every row built and checked, the first
// second's orders through the order road). The rest follow on the timer, a second's worth a pass.
void BM_ListOeSendAllFirstPass(benchmark::State& state)
{
    LoeDesk& d = TheLoeDesk();
    CLoeView* view = d.frame->View();
    double worstPassMs = 0;
    for (auto _ : state) {
        view->SendAllOrders();
        state.PauseTiming();
        state.counters["queued_after_first_pass"] = double(view->PendingCount());
        // The queued rest is one pass per second; a pass is timed without waiting for its second.
        while (view->IsSending()) {
            QElapsedTimer t;
            t.start();
            view->SendPending();
            worstPassMs = std::max(worstPassMs, t.nsecsElapsed() / 1e6);
            if (view->IsSending()) QThread::msleep(1000);
        }
        state.ResumeTiming();
    }
    state.counters["worst_later_pass_ms"] = worstPassMs;
    state.counters["seconds_by_throttle"] = double((kLoeRows + COrderChecker::MaxActionsPerSecond - 1) /
                                                   COrderChecker::MaxActionsPerSecond);
}
BENCHMARK(BM_ListOeSendAllFirstPass)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return RunOffscreenBenchmarks(argc, argv);
}
