// A 100-row basket sent end to end: the application logged in to orvix-sim on loopback, the basket
// window opened as the program opens it, "Send" on a market basket, timed until orvix-sim has
// acknowledged all 100 orders (each has its record id), with the longest stretch the event loop went
// unserved meanwhile ("frame_ms"). The road's throttle paces the orders.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

#include "BenchSimApp.h"
#include "LoopWatch.h"
#include "OffscreenMain.h"
#include "common/AppTestUtil.h"
#include "common/TestWait.h"

#include "app/shell/MainFrame.h"
#include "core/cache/BaseCache.h"
#include "core/cache/PropDestItemEx.h"
#include "core/global/Global.h"
#include "platformgui/MessageBox.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "windows/baskets/BasketFrame.h"
#include "windows/baskets/BasketIds.h"
#include "windows/baskets/BasketSentViews.h"
#include "windows/baskets/BasketTopView.h"
#include "windows/baskets/BasketsFamily.h"

using namespace BasketIds;

namespace {

constexpr int kRows = 100;

CBasketFrame* FindBasketFrame()
{
    for (CBaseFrame* f : Global().m_allFrames)
        if (auto* w = dynamic_cast<CBasketFrame*>(f)) return w;
    return nullptr;
}

int AcknowledgedOrders(const CBasketFrame& w, qint32 basket)
{
    int n = 0;
    for (const auto& d : w.m_botList)
        if (const COrderUpdateItem* o = d->Order(); o && o->m_BasketRecordId == basket && o->m_RecordId > 0) ++n;
    return n;
}

void BM_BasketSendToSim(benchmark::State& state)
{
    CGlobal& g = Global();
    g.SetTimerPeriods(500, 300);
    CBenchSimApp sim;
    if (const char* failed = sim.Start({"--quote-rate", "0"}, [](CBaseApp& app) { RegisterBasketsFamily(app); })) {
        state.SkipWithError(failed);
        return;
    }
    const bool ready = WaitFor([&] { return g.GetCache().FindAccount(u"DEMO1") != nullptr; }, 10000) &&
                       WaitFor([&] { return g.GetCache().Lists().m_orderListComplete[0]; }, 10000) &&
                       WaitFor(
                           [&] {
                               for (const auto& route : g.GetCache().m_destProperties)
                                   if (route && route->m_Dest == QLatin1String("NSDQ")) return true;
                               return false;
                           },
                           10000);
    CSettingsStore* s = g.GetSettingsStore();
    if (!ready || !s) {
        state.SkipWithError("the login did not complete");
        return;
    }
    s->m_OrderConfirm = false;
    s->m_BasketRound = QStringLiteral("1");
    QDir().mkpath(QStringLiteral("Baskets"));
    g.OpenBasketWindow();
    CBasketFrame* w = FindBasketFrame();
    if (!w) {
        state.SkipWithError("no basket window");
        return;
    }
    auto definition = std::make_unique<CTemplate>();
    definition->Name = QStringLiteral("Send100");
    QStringList symbols;
    for (int i = 0; i < kRows; ++i) {
        auto item = std::make_unique<CTemplateItem>();
        item->Symbol = QStringLiteral("B%1").arg(i);
        item->Quantity = QStringLiteral("100");
        symbols << item->Symbol;
        definition->Items.push_back(std::move(item));
    }
    CTemplate* basket = definition.get();
    w->Store().Add(std::move(definition));
    w->SubscribeQuotes(QString(), symbols, true);
    w->TopView()->AddSymbolRefs(basket);
    const bool quoted = WaitFor(
        [&] {
            for (const QString& sym : symbols) {
                const CQuoteInfo* q = g.GetCache().FindQuoteInfoByKey(sym);
                if (!q || q->m_AskPrice <= 0) return false;
            }
            return true;
        },
        20000);
    if (!quoted) {
        state.SkipWithError("orvix-sim did not quote every symbol");
        return;
    }
    CBasketTopView& top = *w->TopView();
    top.SelectBasket(basket);
    top.RecalcAll();
    top.SetPaneText(IdcBasketAcct, QStringLiteral("DEMO1"));
    top.SetPaneText(IdcBasketDest, QStringLiteral("NSDQ"));
    top.SetPaneText(IdcBasketSide, QStringLiteral("BUY"));
    top.SetPaneText(IdcBasketTif, QStringLiteral("DAY"));
    top.SetPaneText(IdcBasketPrice, QStringLiteral("MKT"));

    CLoopWatch watch;
    int acknowledged = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        watch.Start();
        top.SendBasket(basket);
        const CBasketMidData* sent = nullptr;
        WaitFor(
            [&] {
                for (const auto& d : w->m_midList)
                    if (d->basket.m_BasketName == basket->Name) sent = d.get();
                acknowledged = sent ? AcknowledgedOrders(*w, sent->basket.m_RecordId) : 0;
                return acknowledged == kRows;
            },
            30000);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        watch.Stop();
    }
    state.counters["acknowledged"] = acknowledged;
    state.counters["frame_ms"] = watch.LongestMs();
    if (acknowledged != kRows) state.SkipWithError("orvix-sim did not acknowledge every order");
}
BENCHMARK(BM_BasketSendToSim)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunOffscreenBenchmarks(argc, argv);
}
