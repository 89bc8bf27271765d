#pragma once
// What the Position Summary tests share: the main window logged in with accounts ACC1 and ACC2 and
// the window opened from its menu; against orvix-sim the application logged in as DEMO (account
// DEMO1) with the position list in, fills at the simulator and a row's cell by symbol; and text
// typed into the control that has the focus.
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include "common/AppTestUtil.h"
#include "common/DayOrder.h"
#include "app/shell/BaseApp.h"
#include "app/shell/MainFrame.h"
#include "common/TestWait.h"
#include "common/WindowFrames.h"
#include "common/WindowAccounts.h"
#include "platform/ResourceIds.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/accounts/PositionMsgs.h"
#include "core/cache/BaseCache.h"
#include "core/cache/PositionItemEx.h"
#include "core/global/Global.h"
#include "platformgui/Wnd.h"
#include "protocol/orders/OrderMsgs.h"
#include "windows/positions/PositionSummaryFrame.h"
#include "windows/positions/PositionSummaryView.h"
#include "windows/positions/PositionsFamily.h"

// Each character as a key of the control that has the focus in the window.
inline void PosTypeText(QWidget* window, const QString& text)
{
    for (const QChar c : text) {
        QWidget* focus = window->focusWidget() ? window->focusWidget() : window;
        CWnd* control = CWnd::FromWidgetOrAncestor(focus);
        QWidget* target = control && control->GetWidget() ? control->GetWidget() : focus;
        const int key = int(c.toUpper().unicode());
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &release);
    }
}

// The position record p of the instrument given received, as its position message: the cache's record.
inline CPositionItemEx* ReceivePosition(const CPositionItem& p, char instrument = 'E')
{
    CPositionMsg msg;
    CPositionItemEx::ToMsg(p, msg);
    msg.m_Instrument = instrument;
    return Global().GetCache().UpdatePosition(msg);
}

// A market order of the account straight to the server, past the order checks.
inline void PosSendMarketOrder(const char* acct, const char* sym, char side, int qty, const char* tempId,
                               char instrument = 'E')
{
    COrderMsg order;
    order.m_Instrument = instrument;
    FillDayOrder(order, QLatin1String(acct), QLatin1String(sym), side, qty, 0, QLatin1String(tempId));
    Global().SendToServer(order);
}

class PosMenuTest : public MenuWindowsTest {
protected:
    PosMenuTest() { RegisterPositionsFamily(app); }

    void SetUp() override
    {
        MenuWindowsTest::SetUp();
        Global().ResetInstanceCounters(); // a window opened by the user reads the defaults
        CBaseCache& cache = Global().GetCache();
        cache.ClearAccountTotals();
        cache.ClearAccounts();
        for (const char* acct : {"ACC1", "ACC2"}) {
            AddCacheAccount(QLatin1String(acct)).m_Description = QStringLiteral("Desk %1").arg(QLatin1String(acct));
        }
    }
    void TearDown() override
    {
        MenuWindowsTest::TearDown();
        Global().GetCache().ClearAccountTotals();
        Global().GetCache().ClearAccounts();
    }
    CPositionSummaryFrame* OpenFromMenu()
    {
        frame->SendMessage(WM_COMMAND, ID_WND_POSITION_SUMMARY, 0);
        return LastOpenFrame<CPositionSummaryFrame>();
    }

    CBaseApp app;
};

class PosSimAppTest : public SimAppTest {
protected:
    void Start()
    {
        RegisterPositionsFamily(app);
        ASSERT_NO_FATAL_FAILURE(StartDemo("accounts=DEMO1", {"--quote-rate", "0"}));
        if (IsSkipped()) return;
        ASSERT_TRUE(WaitFor([] { return Global().GetCache().Lists().m_positionListComplete; }, 10000));
    }
    void TearDown() override
    {
        SimAppTest::TearDown();
        Global().ResetInstanceCounters(); // the shutdown's desktop save numbered the window
    }
    static CPositionSummaryFrame* Open()
    {
        Global().OpenPositionSummaryWindow();
        return FirstOpenFrame<CPositionSummaryFrame>();
    }
    // A market order of DEMO1 straight to the simulator, which fills it.
    static void Send(const char* sym, char side, int qty, const char* tempId, char instrument = 'E')
    {
        PosSendMarketOrder("DEMO1", sym, side, qty, tempId, instrument);
    }
    static int Index(CPositionSummaryView* v, const char* sym)
    {
        for (int i = 0; i < v->RowCount(); ++i)
            if (v->CellText(i, PosColumns::Sym) == QLatin1String(sym)) return i;
        return -1;
    }
    static QString Cell(CPositionSummaryView* v, const char* sym, int column)
    {
        const int i = Index(v, sym);
        return i < 0 ? QStringLiteral("<no row>") : v->CellText(i, column);
    }
};
