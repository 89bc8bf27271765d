// The basket window's send of a 500-row basket, offscreen, opened as the program opens it: every row
// through the item checks and built into its order, which is all the send does before the order road
// (and its throttle) takes the orders one by one.
#include <QApplication>
#include <benchmark/benchmark.h>

#include "BenchDesk.h"
#include "OffscreenMain.h"

#include "core/cache/BaseCache.h"
#include "core/cache/PropDestItemEx.h"
#include "core/cache/QuoteInfo.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/orders/OrderMsgs.h"
#include "windows/baskets/BasketFrame.h"
#include "windows/baskets/BasketIds.h"
#include "windows/baskets/BasketTopView.h"
#include "windows/baskets/BasketsFamily.h"

namespace {

constexpr int kSendRows = 500;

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

} // namespace

int main(int argc, char** argv)
{
    return RunOffscreenBenchmarks(argc, argv);
}
