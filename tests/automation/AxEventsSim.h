#pragma once
// A workstation logged in to orvix-sim with an automation server on the test bus, for the order
// event tests: orders sent through the window manager as a window's would be.
#include <gtest/gtest.h>

#include "AxEventsListener.h"
#include "app/frames/WindowManager.h"
#include "app/shell/AppWindowHost.h"
#include "AxTestFixture.h"
#include "common/AppTestUtil.h"
#include "common/DayOrder.h"
#include "common/SimBroker.h"
#include "common/TestWait.h"
#include "core/cache/BaseCache.h"
#include "core/cache/QuoteInfo.h"
#include "core/cache/RegBase.h"
#include "core/global/Global.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/orders/OrderMsgs.h"

class AxEventsSimHost : public CAppWindowHost {
public:
    CRegBase* FindWindow(qint32 id) override
    {
        return id == window.ReceiverId() ? &window : CAppWindowHost::FindWindow(id);
    }
    void ShowReportModeless(CDataSocket*, CRegBase*, const CReportNotice&) override {}
    StandInWindow window{4877, 101};
};

class AxEventsSimBase : public AxSimFixture {
protected:
    void Start() { StartServer("DEMO secret12 accounts=DEMO1\n", QStringLiteral("DEMO1")); }
    void BeforeLogin() override
    {
        Global().SetWindowHost(&host);
        Cache().LoadBuiltinTickSizes();
    }
    void AfterLogin() override
    {
        ASSERT_TRUE(WaitFor([&] { return Cache().Lists().m_positionListComplete; }, 10000));
    }

    // Sends a limit order at the touch; the order's id, empty when it was not sent.
    QString SendAtTheTouch(const QString& sym, char side, int qty)
    {
        if (!HaveQuoteSnapshot(sym, host.window.ReceiverId())) return {};
        const CQuoteInfo* quote = Cache().FindQuoteInfo(sym, 0);
        COrderMsg order;
        FillOrder(order, sym, side, qty, side == 'B' ? quote->m_AskPrice : quote->m_BidPrice);
        return Global().m_pWindowManager->SendOrder(order, &host.window, quote);
    }
    // A new day order of DEMO1; a market order without a limit.
    static void FillOrder(COrderMsg& order, const QString& sym, char side, int qty, double limit,
                          const QString& dest = QStringLiteral("NSDQ"))
    {
        FillDayOrder(order, QStringLiteral("DEMO1"), sym, side, qty, limit);
        order.m_Dest = dest;
    }

    AxEventsSimHost host;
};
