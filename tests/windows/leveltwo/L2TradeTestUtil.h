#pragma once
// A Level II window of the test's own on the main window of MainFrameTest: as the menu makes one, or
// with its view, its order ticket and its open orders bar and the records the order defaults read; the
// order a test sent, as the open orders bar shows it.
#include <QRect>
#include <gtest/gtest.h>
#include <memory>

#include "common/AppTestUtil.h"
#include "common/WindowAccounts.h"
#include "core/cache/BaseCache.h"
#include "core/cache/PropDestItemEx.h"
#include "core/global/Global.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "windows/leveltwo/L2OpenOrdersBar.h"
#include "windows/leveltwo/L2OrderEntryBar.h"
#include "windows/leveltwo/LevelTwoFrame.h"
#include "windows/leveltwo/LevelTwoView.h"

// The open orders bar's first order, checked to be the BUY of 100 for DEMO1 a test sent: null when the
// bar shows none (the failure recorded).
inline const COrderUpdateItem* ExpectFirstOrderBuys100ForDemo1(const COpenOrdersBar& open)
{
    const COrderUpdateItem* order = open.OrderAt(0);
    EXPECT_NE(order, nullptr);
    if (!order) return nullptr;
    EXPECT_EQ(order->m_Side, 'B');
    EXPECT_EQ(order->m_Qty, 100);
    EXPECT_EQ(order->m_Acct, "DEMO1");
    return order;
}

// The window as the menu makes one ("Level II", section LevelTwo-1), shown; destroyed at the end.
class L2OwnWindowTest : public MainFrameTest {
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        if (HasFatalFailure()) return;
        l2 = new CLevelTwoFrame();
        ASSERT_TRUE(l2->Create(QStringLiteral("Level II"), WS_OVERLAPPEDWINDOW, QRect(60, 60, 640, 400)));
        l2->m_strSection = QStringLiteral("LevelTwo-1");
        l2->ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        if (l2) l2->DestroyWindow();
        l2 = nullptr;
        MainFrameTest::TearDown();
    }

    CLevelTwoFrame* l2 = nullptr;
};

class L2TradeWindowTest : public MainFrameTest {
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        if (HasFatalFailure()) return;
        Global().ResetInstanceCounters();
        // Quote records an earlier session left (with their per-symbol defaults) are not this test's.
        Global().GetCache().m_quotes.clear();
        Global().GetCache().m_accounts.clear();
        Global().GetCache().m_destProperties.clear();
        AddCacheAccount(QStringLiteral("ACC1"));
        AddDestination(QStringLiteral("NSDQ"), QStringLiteral("NSDQ"), QStringLiteral("*"));
        AddDestination(QStringLiteral("ARCA"), QStringLiteral("ARCA"), QStringLiteral("ACC1"));
        l2 = new CLevelTwoFrame;
        ASSERT_TRUE(l2->Create(QStringLiteral("LevelTwo"), WS_OVERLAPPEDWINDOW, QRect(60, 60, 560, 240)));
        view = l2->GetView();
        ASSERT_NE(view, nullptr);
        l2->m_strSymbol = QStringLiteral("IBM");
        l2->ShowWindow(SW_SHOW);
        PumpEvents(5);
    }
    void TearDown() override
    {
        if (l2) l2->DestroyWindow();
        l2 = nullptr;
        Global().GetCache().m_accounts.clear();
        Global().GetCache().m_destProperties.clear();
        MainFrameTest::TearDown();
    }
    static void AddDestination(const QString& dest, const QString& real, const QString& account)
    {
        auto record = std::make_unique<CPropDestItemEx>();
        record->m_Dest = dest;
        record->m_RealDest = real;
        record->m_Instrument = 'E';
        record->m_DefAcct = account;
        record->m_DefTif = QStringLiteral("DAY");
        Global().GetCache().m_destProperties.emplace_back(record.release(), [](CPropDestItemEx* p) { delete p; });
    }
    COrderEntryDlgBar& Ticket() { return l2->OrderEntryBar(); }
    COpenOrdersBar& OpenOrders() { return l2->OpenOrdersBar(); }

    CLevelTwoView* view = nullptr;
    CLevelTwoFrame* l2 = nullptr;
};
