// The Level II window's ticket against orvix-sim: an order sent from the ticket goes through the
// checks, shows in the open orders bar, and its cancel takes it out again.
#include <QApplication>
#include <gtest/gtest.h>

#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "app/shell/BaseApp.h"
#include "common/AppTestUtil.h"
#include "common/SimBroker.h"
#include "common/TestWait.h"
#include "tests/windows/leveltwo/L2TradeTestUtil.h"
#include "core/cache/BaseCache.h"
#include "core/global/Global.h"
#include "protocol/framework/ProtocolEnums.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/session/SessionMsgs.h"
#include "core/cache/QuoteInfo.h"
#include "windows/leveltwo/L2OpenOrdersBar.h"
#include "windows/leveltwo/L2OrderEntryBar.h"
#include "windows/leveltwo/LevelTwoFrame.h"
#include "windows/leveltwo/LevelTwoView.h"

namespace {

// The window's order updates go to its open orders bar, as the frame hands them on.
class L2TradeSimFrame : public CLevelTwoFrame {
public:
    QString KindName() const override { return QStringLiteral("LevelTwo"); }
    void OnServerMessage(CBaseMsg& msg, void* item) override
    {
        // Passes on order updates for the window's own symbol and drops other messages. The item
        // is cast without a check, so it relies on an order update arriving with a
        // COrderUpdateItem.
        if (auto* update = dynamic_cast<COrderUpdateMsg*>(&msg); update && update->m_Sym == m_strSymbol)
            OpenOrdersBar().OnOrderUpdate(update, static_cast<COrderUpdateItem*>(item));
    }
    // The quote reply gives the view its quote record, as the window's subscription does.
    void OnRequestReply(CBaseMsg& msg) override
    {
        // The record is looked up in the cache by the window's symbol, so m_strSymbol has to be
        // set before the quote is requested.
        if (msg.GetType() == MsgTypes::QuoteRplyMsg && GetView())
            GetView()->QuoteRow()->m_pQuote = Global().GetCache().FindQuoteInfo(m_strSymbol, u'\0');
    }
};

// Runs the ticket against a simulated broker. Start brings up the session, opens the window and
// subscribes it to the account's order updates and the symbol's quote; from then on the replies
// reach the view and the open orders bar through the frame's two handlers. TearDown closes the
// window before the base class ends the session.
class L2TradeSim : public SimAppTest {
protected:
    // Called from the test body rather than as SetUp. A fatal failure or a skip ends this function
    // alone, so the caller has to check for both before it uses window or view.
    void Start()
    {
        ASSERT_NO_FATAL_FAILURE(StartDemo("accounts=DEMO1", {"--quote-rate", "0"}));
        if (IsSkipped()) return;
        // The account arrives from the server after the start, and the registration below names
        // it.
        ASSERT_TRUE(WaitFor([] { return Global().GetCache().FindAccount(u"DEMO1") != nullptr; }, 10000));
        window = new L2TradeSimFrame;
        ASSERT_TRUE(window->Create(QStringLiteral("LevelTwo"), WS_OVERLAPPEDWINDOW, QRect(60, 60, 560, 200)));
        view = window->GetView();
        // Set before the requests go out, because both message handlers go by this symbol.
        window->m_strSymbol = QStringLiteral("IBM");
        window->ShowWindow(SW_SHOW);
        // The frame is registered before it is named as the receiver of the two requests below.
        Global().m_pWindowManager->RegisterFrame(window);
        // Subscribes the window to order updates of DEMO1, which are what adds rows to the open
        // orders bar and takes them out.
        CRegisterMsg accounts;
        accounts.m_Registering = 1;
        accounts.AddMsgType(MsgTypes::OrderUpdateMsg);
        accounts.AddObject(QStringLiteral("DEMO1"));
        Global().m_pWindowManager->SendRegisterRequest(accounts, window);
        CQuoteRqstMsg quote;
        quote.AddSymbol(QStringLiteral("IBM"));
        quote.m_Registering = 1;
        quote.m_SnapQuote = 1;
        Global().m_pWindowManager->SendQuoteRequest(quote, window);
    }
    void TearDown() override
    {
        // The window is null if Start stopped early and may already have been closed. The frame
        // list is searched by pointer value, so a closed window is not touched.
        if (window && Global().m_allFrames.contains(window)) window->DestroyWindow();
        SimAppTest::TearDown();
    }

    CLevelTwoView* view = nullptr;
    L2TradeSimFrame* window = nullptr;
};

TEST_F(L2TradeSim, AnOrderFromTheTicketIsListedAndCancelled)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    COrderEntryDlgBar& ticket = window->OrderEntryBar();
    COpenOrdersBar& open = window->OpenOrdersBar();
    // The list is refilled on each poll, because the destinations come from the server and may
    // still be on their way.
    ASSERT_TRUE(WaitFor([&] {
        ticket.FillDestinations(QString());
        return ticket.m_dest.FindStringExact(-1, QStringLiteral("NSDQ")) >= 0;
    }, 10000));
    ticket.FillAccounts();
    ticket.FillTifs();
    ticket.m_account.SetWindowText(QStringLiteral("DEMO1"));
    ticket.m_dest.SetCurSel(ticket.m_dest.FindStringExact(-1, QStringLiteral("NSDQ")));
    ticket.m_tif.SetCurSel(ticket.m_tif.FindStringExact(-1, QStringLiteral("DAY")));
    ticket.m_qty.SetWindowText(QStringLiteral("100"));
    // The order's price is taken from the bid, so a quote has to be there first. A bid above 1
    // also keeps the price positive after 0.25 is taken off.
    ASSERT_TRUE(WaitFor([&] { return view->QuoteItem() && view->QuoteItem()->m_BidPrice > 1; }, 10000));
    // Below the bid: the order rests.
    ticket.m_price.SetWindowText(QString::number(view->QuoteItem()->m_BidPrice - 0.25, 'f', 2));

    ModalScript script; // a refusal would end here instead of waiting
    QString refusal;
    // Answers a message box with OK and keeps its text, which is printed if the wait for the order
    // fails.
    script.ThenAnswer(refusal, IDOK);
    view->SendToSwipeDestinations(QStringLiteral("BUY"));
    // The row appears once the server's update has come back through OnServerMessage, so this
    // covers the way out and the way back.
    ASSERT_TRUE(WaitFor([&] { return open.RowCount() == 1; }, 15000)) << "orders " << Global().GetCache().GetOrderMap('E')->size() << " ran " << script.Ran() << refusal.toStdString() << broker.sim.StdErr().constData();
    // No message box may have come up: the order has to pass the checks without a question.
    EXPECT_EQ(script.Ran(), 0);
    const COrderUpdateItem* order = ExpectFirstOrderBuys100ForDemo1(open);
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(open.CellText(0, COpenOrdersBar::ColSide), "BUY");

    // Without the confirmation the cancel goes out at once and no dialog waits for an answer.
    Global().m_pSettingsStore->m_CxlConfirm = false;
    open.CancelTopOrder();
    // The row goes when the server reports the cancel, hence a wait and not a direct check.
    EXPECT_TRUE(WaitFor([&] { return open.RowCount() == 0; }, 15000)) << broker.sim.StdErr().constData();
}

} // namespace
