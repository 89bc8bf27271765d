// The basket window offscreen, opened as the program opens it: the send of a 500-row basket (every
// row through the item checks and built into its order, which is all the send does before the order
// road and its throttle take the orders one by one), and a second of order updates for 50 sent
// baskets of 500 orders with the redraws of the sent baskets' and the orders' panes counted.
#include <QApplication>
#include <QElapsedTimer>
#include <ctime>
#include <vector>
#include <benchmark/benchmark.h>

#include "BenchDesk.h"
#include "OffscreenMain.h"

#include "core/cache/BaseCache.h"
#include "core/cache/PropDestItemEx.h"
#include "core/cache/QuoteInfo.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/records/BasketMsgs.h"
#include "windows/baskets/BasketFrame.h"
#include "windows/baskets/BasketIds.h"
#include "windows/baskets/BasketSentViews.h"
#include "windows/baskets/BasketTopView.h"
#include "windows/baskets/BasketsFamily.h"

namespace {

constexpr int kSendRows = 500;

double ThreadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

struct BasketDesk : CBenchDesk {
    CBasketFrame* frame = nullptr;
    CTemplate* basket = nullptr;

    BasketDesk()
    {
        CGlobal& g = Global();
        settings.m_BasketRound = QStringLiteral("1");
        RegisterBasketsFamily(app);
        auto account = std::make_unique<CAcctItem>();
        account->m_Acct = QStringLiteral("ACC1");
        g.GetCache().m_accounts[account->m_Acct] = std::move(account);
        auto route = MakeOwned<CPropDestItemEx>();
        route->m_Dest = route->m_RealDest = QStringLiteral("NSDQ");
        route->m_Selected = true;
        g.GetCache().m_destProperties.push_back(std::move(route));
        auto definition = std::make_unique<CTemplate>();
        definition->Name = QStringLiteral("Send500");
        for (int i = 0; i < kSendRows; ++i) {
            const QString sym = QStringLiteral("S%1").arg(i);
            AddQuote(sym, 10 + i * 0.01);
            auto item = std::make_unique<CTemplateItem>();
            item->Symbol = sym;
            item->Quantity = QString::number(100 + i);
            definition->Items.push_back(std::move(item));
        }
        g.OpenBasketWindow();
        for (CBaseFrame* f : g.m_allFrames)
            if (auto* w = dynamic_cast<CBasketFrame*>(f)) frame = w;
        if (!frame) return;
        basket = definition.get();
        frame->Store().Add(std::move(definition));
        CBasketTopView& top = *frame->TopView();
        top.AddSymbolRefs(basket);
        top.SetPaneText(BasketIds::IdcBasketAcct, QStringLiteral("ACC1"));
        top.SetPaneText(BasketIds::IdcBasketDest, QStringLiteral("NSDQ"));
        top.SetPaneText(BasketIds::IdcBasketSide, QStringLiteral("BUY"));
        top.SetPaneText(BasketIds::IdcBasketTif, QStringLiteral("DAY"));
        top.SetPaneText(BasketIds::IdcBasketPrice, QStringLiteral("MKT"));
        top.SelectBasket(basket);
        top.RecalcAll();
        QApplication::processEvents();
    }
    ~BasketDesk()
    {
        if (frame) frame->CloseWithoutSaving();
        QApplication::processEvents();
        Global().GetCache().m_destProperties.clear();
    }
};

// The pane read once, then every row checked and built into its order.
void BM_BasketSend500RowsChecksAndOrders(benchmark::State& state)
{
    BasketDesk d;
    if (!d.frame) {
        state.SkipWithError("no basket window");
        return;
    }
    CBasketTopView& top = *d.frame->TopView();
    size_t built = 0;
    int failures = 0;
    for (auto _ : state) {
        failures = 0;
        QString failureText;
        const auto orders = top.BuildOrders(*d.basket, top.ReadSendPane(), QStringLiteral("B1"), failures, failureText);
        built = orders.size();
        benchmark::DoNotOptimize(built);
    }
    state.counters["orders"] = double(built);
    state.counters["refused"] = double(failures);
}
BENCHMARK(BM_BasketSend500RowsChecksAndOrders)->Unit(benchmark::kMillisecond);

// One second of a window with 50 sent baskets of 500 orders: 2,000 order updates and 50 basket
// updates spread over the second's eight 125 ms ticks; the panes' redraws in that second are counted.
void BM_BasketPanesSecondOfUpdates(benchmark::State& state)
{
    BasketDesk d;
    if (!d.frame) {
        state.SkipWithError("no basket window");
        return;
    }
    CBasketFrame& w = *d.frame;
    constexpr int kBaskets = 50, kOrders = 500;
    std::vector<COrderUpdateItem> orders(size_t(kBaskets * kOrders));
    for (int b = 0; b < kBaskets; ++b) {
        CBasketUpdateMsg basket;
        basket.m_RecordId = b + 1;
        basket.m_BasketName = QStringLiteral("B%1").arg(b);
        basket.m_Issues = kOrders;
        basket.m_Qty = basket.m_LvsQty = kOrders * 100;
        w.OnServerMessage(basket, nullptr);
        for (int o = 0; o < kOrders; ++o) {
            COrderUpdateItem& order = orders[size_t(b * kOrders + o)];
            order.m_RecordId = 1000 + b * kOrders + o;
            order.m_BasketRecordId = b + 1;
            order.m_Sym = QStringLiteral("S%1").arg(o);
            order.m_Qty = order.m_LvsQty = 100;
        }
    }
    COrderUpdateMsg update;
    size_t next = 0;
    double worstTickMs = 0, worstTickCpuMs = 0; // wall and the thread's CPU (others' work left out)
    int midRedraws = 0, botRedraws = 0;
    for (auto _ : state) {
        const int mid0 = w.MidView()->RefreshCount(), bot0 = w.BotView()->RefreshCount();
        for (int tick = 0; tick < 8; ++tick) {
            for (int u = 0; u < 2000 / 8; ++u) {
                COrderUpdateItem& order = orders[next++ % orders.size()];
                update.m_RecordId = order.m_RecordId;
                update.m_BasketRecordId = order.m_BasketRecordId;
                update.m_Sym = order.m_Sym;
                w.OnServerMessage(update, &order);
            }
            QElapsedTimer t;
            t.start();
            const double cpu0 = ThreadCpuMs();
            w.OnTick125ms();
            worstTickMs = std::max(worstTickMs, t.nsecsElapsed() / 1e6);
            worstTickCpuMs = std::max(worstTickCpuMs, ThreadCpuMs() - cpu0);
        }
        midRedraws = w.MidView()->RefreshCount() - mid0;
        botRedraws = w.BotView()->RefreshCount() - bot0;
    }
    state.counters["mid_redraws_per_s"] = midRedraws;
    state.counters["bot_redraws_per_s"] = botRedraws;
    state.counters["worst_tick_ms"] = worstTickMs;
    state.counters["worst_tick_cpu_ms"] = worstTickCpuMs;
    state.counters["worst_tick_goal_ms"] = 16;
}
BENCHMARK(BM_BasketPanesSecondOfUpdates)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return RunOffscreenBenchmarks(argc, argv);
}
