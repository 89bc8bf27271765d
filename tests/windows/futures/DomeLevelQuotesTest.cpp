// The futures ladder's streamed level changes without servers: a level-2 quote of the window's
// contract sets or removes one level of each side, in the ladder and in the book layout; quotes of
// another contract, level-1 quotes and a station without depth leave the levels alone.
#include <gtest/gtest.h>

#include "app/shell/BaseApp.h"
#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "platformgui/MessageBox.h"
#include "core/global/Global.h"
#include "core/global/StationRights.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "windows/futures/DomeFrame.h"
#include "windows/futures/DomeView.h"
#include "windows/futures/FuturesFamily.h"

namespace {

class DomeLevelQuotesTest : public MenuWindowsTest {
protected:
    DomeLevelQuotesTest() { RegisterFuturesFamily(app); }
    void SetUp() override
    {
        MenuWindowsTest::SetUp();
        Global().m_stationCfg.m_features[0] |= 1u << 12;
        SetUnattendedMessageBoxes([](const QString&, const QString&) {});
    }
    void TearDown() override
    {
        for (CBaseFrame* f : Global().m_allFrames)
            if (auto* dome = dynamic_cast<CDomeFrame*>(f)) dome->CloseWithoutSaving();
        PumpEvents(20);
        SetUnattendedMessageBoxes({});
        MenuWindowsTest::TearDown();
    }
    CDomeFrame* Open(bool ladder)
    {
        if (ladder)
            Global().m_stationCfg.m_features[3] |= CStationCfg::FuturesOeBit;
        else
            Global().m_stationCfg.m_features[3] &= ~CStationCfg::FuturesOeBit;
        const qsizetype before = Global().m_allFrames.size();
        frame->SendMessage(WM_COMMAND, ID_WND_FUTURES_OE, 0);
        if (Global().m_allFrames.size() == before) return nullptr;
        auto* dome = dynamic_cast<CDomeFrame*>(Global().m_allFrames.last());
        if (dome) dome->LoadSymbol(QStringLiteral("ESZ6"), false, false);
        return dome;
    }
    // A level change as the quote servers stream it, given to the window; a side below 0 is absent.
    static void Send(CDomeFrame* dome, const QString& symbol, int level, double bid, qint32 bidSize, double ask,
                     qint32 askSize, int quoteLevel = 2, int quoteService = 127)
    {
        CQuoteMsg msg;
        msg.m_QuoteService = quoteService;
        msg.m_Symbol = symbol;
        msg.m_Exch = '2';
        msg.m_Market = '2';
        msg.m_Level = quoteLevel;
        msg.m_Aux1 = level;
        msg.m_UpdateTime = QStringLiteral("093015");
        if (bid > 0) {
            msg.m_BidPrice = bid;
            msg.m_BidSize = bidSize;
            msg.m_ValidFlags[0] |= QuoteValid::Bid;
        }
        if (ask > 0) {
            msg.m_AskPrice = ask;
            msg.m_AskSize = askSize;
            msg.m_ValidFlags[0] |= QuoteValid::Ask;
        }
        msg.BuildObject();
        dome->OnServerMessage(msg, nullptr);
    }

    CBaseApp app;
};

TEST_F(DomeLevelQuotesTest, TheLadderSetsAndRemovesTheNamedLevel)
{
    CDomeFrame* dome = Open(true);
    ASSERT_NE(dome, nullptr);
    CDomeView* view = dome->View();
    ASSERT_FALSE(view->IsBookLayout());
    Send(dome, QStringLiteral("ESZ6"), 0, 4500.25, 12, 4500.50, 8);
    Send(dome, QStringLiteral("ESZ6"), 2, 4499.75, 30, 4501.00, 40);
    const auto& bids = view->Ladder().Levels(true);
    const auto& asks = view->Ladder().Levels(false);
    ASSERT_EQ(bids.size(), 2u);
    EXPECT_EQ(bids.at(0).m_nSize, 12);
    EXPECT_EQ(bids.at(2).m_nSize, 30);
    EXPECT_EQ(asks.at(0).m_nSize, 8);
    EXPECT_EQ(view->Ladder().Unscaled(asks.at(2).m_nPrice), 4501.00);
    EXPECT_EQ(view->m_nLevelChanges, 2);
    // The level's bid leaves: only its ask stays.
    Send(dome, QStringLiteral("ESZ6"), 2, -1, 0, 4501.25, 41);
    EXPECT_EQ(bids.count(2), 0u);
    EXPECT_EQ(asks.at(2).m_nSize, 41);
    // Another contract, or a level-1 quote, changes no level.
    Send(dome, QStringLiteral("NQZ6"), 0, 15000.25, 1, 15000.50, 1);
    Send(dome, QStringLiteral("ESZ6"), 0, 4400.25, 1, 4400.50, 1, 1);
    EXPECT_EQ(bids.at(0).m_nSize, 12);
    EXPECT_EQ(view->m_nLevelChanges, 3);
    // A station without depth for the quote takes no level.
    view->Ladder().m_bDepthShown = false;
    Send(dome, QStringLiteral("ESZ6"), 5, 4498.00, 5, 4502.00, 5);
    EXPECT_EQ(bids.count(5), 0u);
}

TEST_F(DomeLevelQuotesTest, TheBookLayoutKeysItsLinesByLevel)
{
    CDomeFrame* dome = Open(false);
    ASSERT_NE(dome, nullptr);
    CDomeView* view = dome->View();
    ASSERT_TRUE(view->IsBookLayout());
    for (int level = 0; level < 3; ++level)
        Send(dome, QStringLiteral("ESZ6"), level, 4500.25 - level * 0.25, 10 + level, 4500.50 + level * 0.25, 20 + level);
    ASSERT_EQ(view->Book().Lines(true).size(), 3u);
    EXPECT_EQ(view->Book().Lines(true).front()->m_strMaker, "1");
    EXPECT_EQ(view->Book().Lines(false).back()->m_nSize, 22);
    EXPECT_EQ(view->Ladder().TotalSizeToLevel(1, true), 10 + 11);
    // A new size for level 2 changes its line; the ask of level 1 leaves (to the pool, not shown).
    Send(dome, QStringLiteral("ESZ6"), 1, 4500.00, 99, -1, 0);
    EXPECT_EQ(view->Book().Lines(true).size(), 3u);
    EXPECT_EQ(view->Book().FindKey(true, QStringLiteral("2"))->m_nSize, 99);
    EXPECT_EQ(view->Book().Lines(false).size(), 2u);
    EXPECT_EQ(view->Book().FindKey(false, QStringLiteral("2")), nullptr);
    EXPECT_EQ(view->Ladder().TotalSizeToLevel(1, false), 20);
}

// A quote of a market the station may not show changes no level and no quote field, in either layout;
// only a quote of the window's own contract marks its quote fields changed.
TEST_F(DomeLevelQuotesTest, AQuoteOfAMarketTheStationMayNotShowIsIgnored)
{
    for (const bool ladder : {true, false}) {
        CDomeFrame* dome = Open(ladder);
        ASSERT_NE(dome, nullptr);
        CDomeView* view = dome->View();
        view->Ladder().m_bDepthShown = true;
        const quint32 entitlements = Global().m_stationCfg.m_quoteEntitlement[0];
        Global().m_stationCfg.m_quoteEntitlement[0] &= ~(1u << 5);
        dome->m_bQuoteChanged = false;
        Send(dome, QStringLiteral("ESZ6"), 0, 4500.25, 12, 4500.50, 8, 2, 5);
        Send(dome, QStringLiteral("ESZ6"), 0, 4500.25, 12, 4500.50, 8, 1, 5);
        EXPECT_FALSE(dome->m_bQuoteChanged) << ladder;
        EXPECT_EQ(view->m_nLevelChanges, 0) << ladder;
        EXPECT_TRUE(view->Ladder().Levels(true).empty()) << ladder;
        EXPECT_TRUE(view->Book().Lines(true).empty()) << ladder;
        Global().m_stationCfg.m_quoteEntitlement[0] |= 1u << 5;
        Send(dome, QStringLiteral("NQZ6"), 0, 15000.25, 1, 15000.50, 1, 1, 5);
        EXPECT_FALSE(dome->m_bQuoteChanged) << ladder;
        Send(dome, QStringLiteral("ESZ6"), 0, 4500.25, 12, 4500.50, 8, 1, 5);
        EXPECT_TRUE(dome->m_bQuoteChanged) << ladder;
        Send(dome, QStringLiteral("ESZ6"), 0, 4500.25, 12, 4500.50, 8, 2, 5);
        EXPECT_EQ(view->m_nLevelChanges, 1) << ladder;
        Global().m_stationCfg.m_quoteEntitlement[0] = entitlements;
        dome->CloseWithoutSaving();
        PumpEvents(20);
    }
}

// A futures order update of the window's contract reaches the ladder's orders unless its order is one
// the order windows pass over.
TEST_F(DomeLevelQuotesTest, AnOrderTheOrderWindowsPassOverIsNotTaken)
{
    CDomeFrame* dome = Open(true);
    ASSERT_NE(dome, nullptr);
    CDomeView* view = dome->View();
    for (const bool held : {true, false}) {
        COrderUpdateItem order;
        order.m_Instrument = 'F';
        order.m_Sym = QStringLiteral("ESZ6");
        order.m_Side = 'B';
        order.m_Qty = order.m_LvsQty = 2;
        order.m_RecordId = held ? 41 : 42;
        order.m_OrderFlags2 = held ? 0x10 : 0;
        COrderUpdateMsg msg;
        msg.m_type = MsgTypes::FuturesOrderUpdateMsg;
        msg.FillFromItem(order);
        msg.m_Action = 'A';
        dome->OnServerMessage(msg, &order);
        EXPECT_EQ(view->Ladder().UnpricedBuys().size(), held ? 0u : 1u) << held;
        view->Ladder().ClearOrders();
    }
}

} // namespace
