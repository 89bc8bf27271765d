// The spread monitor against orvix-sim: a BUY vertical sent from the pane is booked as a parent
// with its two legs under the spread's key, and a station without the complex-options right
// sends nothing.
#include <gtest/gtest.h>

#include "common/AppTestUtil.h"
#include "common/TestWait.h"
#include "core/cache/BaseCache.h"
#include "core/global/Global.h"
#include "platform/ResourceIds.h"
#include "platformgui/Wnd.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "windows/options/spreadmonitor/OcSpreadView.h"
#include "SpreadTestChain.h"

namespace {

class OcSpreadSim : public SimAppTest {
protected:
    void Start(const char* users)
    {
        ASSERT_NO_FATAL_FAILURE(StartApp(users, {"--quote-rate", "0"}, QStringLiteral("DEMO"), "secret12", 500));
        if (IsSkipped()) return;
        ASSERT_TRUE(WaitLoggedIn()) << broker.sim.StdErr().constData();
        ASSERT_TRUE(WaitFor([] { return Global().GetCache().FindAccount(u"DEMO1") != nullptr; }, 10000));
        ASSERT_TRUE(WaitFor([] { return Global().GetCache().Lists().m_orderListComplete[0]; }, 10000));
        PumpEvents(200);
        ASSERT_TRUE(host.CreateEx(0, {}, WS_VISIBLE, QRect(0, 0, 900, 300), nullptr, 0));
        view = new COcSpreadView;
        ASSERT_TRUE(view->CreatePane(&host, 1));
        view->m_messageBox = [this](const QString& text, const QString&, UINT) {
            messages << text;
            return IDYES;
        };
        for (double k : {100.0, 105.0}) {
            CQuoteInfo& q = chain.QuoteOf(kSrJan, 'C', k);
            q.m_BidPrice = k == 100 ? 2.00 : 1.00;
            q.m_AskPrice = k == 100 ? 2.10 : 1.05;
        }
        row = view->NewSpreadFromChain(40913, QStringLiteral("VERTICAL"), *chain.Find(kSrJan, 'C', 100), chain);
        CGridCtrl& grid = view->Grid();
        grid.SetItemText(row, COcSpreadView::ColAcct, QStringLiteral("DEMO1"));
        grid.SetItemText(row, COcSpreadView::ColDest, QStringLiteral("CBOE"));
    }
    void TearDown() override
    {
        if (host.GetSafeHwnd()) host.DestroyWindow();
        SimAppTest::TearDown();
    }
    static int OptionOrders()
    {
        const auto* map = Global().GetCache().GetOrderMap('O');
        return map ? int(map->size()) : 0;
    }

    CWnd host;
    COcSpreadView* view = nullptr;
    SrChain chain;
    QStringList messages;
    int row = 0;
};

TEST_F(OcSpreadSim, AVerticalIsBookedAsAParentWithTwoLegs)
{
    ASSERT_NO_FATAL_FAILURE(Start("DEMO secret12 accounts=DEMO1 complex\n"));
    if (IsSkipped()) return;
    // The account may open option positions by selling (the vertical's sold leg).
    Global().GetCache().FindAccount(u"DEMO1")->m_Flags2 |= 0x40;
    view->SendSpread(row);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    // The parent (second flag word 0x8) and its legs (0x10), all under the spread's key.
    const auto booked = [](int flag) {
        int n = 0;
        for (const auto& [key, order] : std::as_const(*Global().GetCache().GetOrderMap('O')))
            if ((order->m_OrderFlags2 & flag) && order->m_RecordId > 0 &&
                order->m_SpreadId == QLatin1String("XYZ_K_DEMO1_11725C100105_BS_SB"))
                ++n;
        return n;
    };
    ASSERT_TRUE(WaitFor([&] { return booked(0x8) == 1 && booked(0x10) == 2; }, 10000))
        << booked(0x8) << " " << booked(0x10) << broker.sim.StdErr().constData();
}

TEST_F(OcSpreadSim, WithoutTheRightNothingIsSent)
{
    ASSERT_NO_FATAL_FAILURE(Start("DEMO secret12 accounts=DEMO1\n"));
    if (IsSkipped()) return;
    view->SendSpread(row);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], QStringLiteral("Trader not entitled for complex options."));
    PumpEvents(300);
    EXPECT_EQ(OptionOrders(), 0);
}

} // namespace
