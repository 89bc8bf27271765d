// The List order entry window against orvix-sim: rows for three symbols get their quotes and
// live prices; Send All hands the good rows through the order checks, which send them to the
// sim, while a refused row stays with its reason; the acknowledged orders form the last round,
// which one command cancels;
// stopping the quotes keeps the prices as fixed numbers and the subscription, starting them
// again gives the rows and the price field the side's default price.
#include <QTimer>
#include <gtest/gtest.h>

#include "app/settings/SettingsStore.h"
#include "app/shell/BaseApp.h"
#include "common/AppTestUtil.h"
#include "common/SimBroker.h"
#include "common/TestWait.h"
#include "core/cache/BaseCache.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/Global.h"
#include "core/orders/OrderChecker.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "windows/orderentry/LoeFrame.h"
#include "windows/orderentry/LoeView.h"
#include "tests/windows/orderentry/OrderEntrySimFixture.h"

namespace {

class ListOeSim : public OrderEntrySimTest {
protected:
    void Start(const QStringList& options)
    {
        ASSERT_NO_FATAL_FAILURE(StartOrderEntry("accounts=DEMO1", options));
        if (IsSkipped()) return;
        Global().m_cmdInfo.m_bListOe = true;
        CSettingsStore& s = *Global().m_pSettingsStore;
        s.m_PriceDef = true;
        s.m_BuyPrice = s.m_BuyPricePre = QStringLiteral("(Ask)");
        s.m_PriceAsNum = true;
        s.m_OrderConfirm = false;
    }
    static CLoeFrame* Open(const QStringList& symbols)
    {
        auto* loe = dynamic_cast<CLoeFrame*>(Global().OpenLoeWindow(-1, -1, QStringLiteral("BUY"), symbols));
        return loe;
    }
    // Start(options), then a window on the symbols (Open): null when the start was skipped or a step
    // failed, the failure recorded.
    CLoeFrame* StartOnSymbols(const QStringList& options, const QStringList& symbols)
    {
        return StartAndOpen([&] { Start(options); }, [&] { return Open(symbols); });
    }
    static bool Priced(CLoeView* view)
    {
        for (int r = 1; r <= view->RowCount(); ++r) {
            const CLoePriceCell* cell = view->PriceCell(r);
            if (!cell || !cell->m_quote || cell->m_priceText.isEmpty() || cell->m_priceText == u"0") return false;
        }
        return true;
    }
    // The window kept open after the send (else it closes once all went out), so that its state can be
    // read; the first rows' orders go for DEMO1 to NSDQ.
    static void KeepAndRoute(CLoeView* view, int rows)
    {
        view->SetKeep(true);
        for (int r = 1; r <= rows; ++r) {
            view->PriceCell(r)->m_account = QStringLiteral("DEMO1");
            view->PriceCell(r)->m_dest = QStringLiteral("NSDQ");
        }
    }
};

TEST_F(ListOeSim, SendAllSendsTheGoodRowsThroughTheChecksAndKeepsARefusedOne)
{
    CLoeFrame* loe = StartOnSymbols({"--quote-rate", "0"}, {"IBM", "MSFT", "AAPL"});
    if (!loe) return;
    CLoeView* view = loe->View();
    ASSERT_EQ(view->RowCount(), 3);
    ASSERT_TRUE(WaitFor([&] { return Priced(view); }, 10000)) << broker.sim.StdErr().constData();
    KeepAndRoute(view, 3);
    view->SelectRows({3});
    view->QtyField().SetWindowText(QStringLiteral("0"));
    view->SelectRows({1, 2});
    view->QtyField().SetWindowText(QStringLiteral("100"));
    // Far under the market: the orders rest at the sim and stay open.
    view->PriceField().SetWindowText(QStringLiteral("1.01"));
    PumpEvents(20);
    view->OnClearSelections();

    view->SendAllOrders();
    CBaseCache& cache = Global().GetCache();
    ASSERT_TRUE(WaitFor([&] { return cache.GetOrderMap('E') && cache.GetOrderMap('E')->size() == 2; }, 15000))
        << broker.sim.StdErr().constData();
    QStringList sent;
    for (const auto& [id, order] : *cache.GetOrderMap('E')) {
        sent << order->m_Sym;
        EXPECT_EQ(order->m_Qty, 100);
        EXPECT_EQ(order->m_Side, 'B');
        EXPECT_EQ(order->m_Acct, "DEMO1");
    }
    sent.sort();
    EXPECT_EQ(sent, QStringList({"IBM", "MSFT"}));
    EXPECT_EQ(view->LastNotSent(), 1);
    EXPECT_EQ(view->RefusedRows().value(3), "Quantity must be greater than zero.");
    // The refused row stays in the window, with its symbol and quantity.
    EXPECT_EQ(view->RowSymbol(3), "AAPL");
    EXPECT_EQ(view->CellText(3, CLoeView::ColQty), "0");
    EXPECT_TRUE(Global().m_allFrames.contains(loe));
    // The server's acknowledgements form the last round.
    EXPECT_TRUE(WaitFor(
        [&] {
            int n = 0;
            for (const auto& e : view->LastRound()) n += e.RecordId > 0 ? 1 : 0;
            return n == 2;
        },
        10000));

    // Cancel Last Round cancels both at the sim.
    Global().m_pSettingsStore->m_MultiCxlConfirm = false;
    PumpEvents(1100); // one action per order and second
    view->CancelLastRound();
    EXPECT_TRUE(WaitFor(
        [&] {
            for (const auto& [id, order] : *cache.GetOrderMap('E'))
                if (order->m_LvsQty > 0) return false;
            return true;
        },
        10000))
        << broker.sim.StdErr().constData();
}

// A send that serves the event loop until the server has acknowledged the order.
class AckInsideSendSink : public IOrderSendSink {
public:
    bool Send(COrderMsg& msg) override
    {
        if (!Global().SendToServer(msg)) return false;
        const QString tempId = msg.m_TempId;
        acked = WaitFor(
            [&] {
                const auto* orders = Global().GetCache().GetOrderMap('E');
                if (!orders) return false;
                for (const auto& [id, order] : *orders)
                    if (order->m_TempId == tempId && order->m_RecordId > 0) return true;
                return false;
            },
            10000);
        return true;
    }
    bool acked = false;
};

TEST_F(ListOeSim, AnAcknowledgementHandledWhileTheSendRunsJoinsTheLastRound)
{
    CLoeFrame* loe = StartOnSymbols({"--quote-rate", "0"}, {"IBM"});
    if (!loe) return;
    CLoeView* view = loe->View();
    ASSERT_TRUE(WaitFor([&] { return Priced(view); }, 10000)) << broker.sim.StdErr().constData();
    KeepAndRoute(view, 1);
    view->SelectRows({1});
    view->QtyField().SetWindowText(QStringLiteral("100"));
    view->PriceField().SetWindowText(QStringLiteral("1.01"));
    PumpEvents(20);
    view->OnClearSelections();

    AckInsideSendSink sink;
    Global().GetOrderChecker().SetSendSink(&sink);
    view->SendAllOrders();
    Global().GetOrderChecker().SetSendSink(nullptr);
    ASSERT_TRUE(sink.acked) << broker.sim.StdErr().constData();
    int n = 0;
    for (const auto& e : view->LastRound()) n += e.RecordId > 0 ? 1 : 0;
    EXPECT_EQ(n, 1);
}

TEST_F(ListOeSim, SendAllOfManyRowsIsPacedByTheThrottleWhileTheWindowKeepsWorking)
{
    ASSERT_NO_FATAL_FAILURE(Start({"--quote-rate", "0"}));
    if (IsSkipped()) return;
    const QStringList known = {"AAPL", "AMD", "AMZN", "BA", "C", "CSCO", "F", "GE", "GM", "IBM",
                               "INTC", "JPM", "KO", "MSFT", "NVDA", "ORCL", "PFE", "T", "WMT", "XOM"};
    QStringList symbols;
    for (int round = 0; round < 3; ++round)
        symbols << known;
    CLoeFrame* loe = Open(symbols);
    ASSERT_NE(loe, nullptr);
    CLoeView* view = loe->View();
    ASSERT_EQ(view->RowCount(), 60);
    ASSERT_TRUE(WaitFor([&] { return Priced(view); }, 10000)) << broker.sim.StdErr().constData();
    KeepAndRoute(view, 60);
    view->QtyField().SetWindowText(QStringLiteral("100"));
    view->PriceField().SetWindowText(QStringLiteral("1.01"));
    PumpEvents(20);

    view->SendAllOrders();
    // The first pass hands over one second's worth; the rest wait on the timer, not in the road.
    EXPECT_TRUE(view->IsSending());
    EXPECT_GE(view->PendingCount(), 60 - COrderChecker::MaxActionsPerSecond);
    int ticks = 0;
    QTimer beat;
    QObject::connect(&beat, &QTimer::timeout, [&ticks] { ++ticks; });
    beat.start(10);
    CBaseCache& cache = Global().GetCache();
    ASSERT_TRUE(WaitFor([&] { return cache.GetOrderMap('E') && cache.GetOrderMap('E')->size() == 60; }, 20000))
        << broker.sim.StdErr().constData();
    EXPECT_FALSE(view->IsSending());
    EXPECT_EQ(view->LastNotSent(), 0);
    // The window's event loop ran all along: a 10 ms beat over the second and more of sending.
    EXPECT_GT(ticks, 20);
}

TEST_F(ListOeSim, StoppingQuotesFreezesThePricesAndStartingGivesTheDefaultsAgain)
{
    CLoeFrame* loe = StartOnSymbols({"--quote-rate", "50"}, {"IBM", "MSFT"});
    if (!loe) return;
    CLoeView* view = loe->View();
    view->SetKeep(true);
    ASSERT_TRUE(WaitFor([&] { return Priced(view); }, 10000)) << broker.sim.StdErr().constData();
    // Updates mark rows for the 250 ms refresh.
    ASSERT_TRUE(WaitFor([&] { return view->TakeRowRepaints() > 0; }, 5000));

    view->ActiveButton().SetCheck(0);
    view->OnStartStopQuotes();
    EXPECT_FALSE(view->IsActive());
    for (int r = 1; r <= 2; ++r) {
        EXPECT_EQ(view->PriceCell(r)->m_kind, CLoePriceCell::Number);
        EXPECT_FALSE(view->PriceCell(r)->m_priceText.isEmpty());
        EXPECT_EQ(view->PriceCell(r)->m_quote, nullptr);
    }
    // No unsubscription: the window still holds both symbols' quotes.
    EXPECT_EQ(loe->RegisteredQuoteKeys({"IBM", "MSFT"}).size(), 2);

    // A price the trader set while stopped gives way to the side's default when the quotes start.
    view->SelectRows({1});
    view->PriceField().SetWindowText(QStringLiteral("12.5"));
    PumpEvents(20);
    EXPECT_EQ(view->PriceCell(1)->m_priceText, "12.5");
    view->OnClearSelections();
    view->ActiveButton().SetCheck(1);
    view->OnStartStopQuotes();
    EXPECT_TRUE(view->IsActive());
    for (int r = 1; r <= 2; ++r) {
        EXPECT_EQ(view->PriceCell(r)->m_kind, CLoePriceCell::Ask) << r;
        EXPECT_NE(view->PriceCell(r)->m_quote, nullptr) << r;
    }
    EXPECT_NE(view->PriceCell(1)->m_priceText, "12.5");
    EXPECT_EQ(view->PriceField().GetWindowText(), view->PriceCell(1)->GetEntryPriceText());
}

} // namespace
