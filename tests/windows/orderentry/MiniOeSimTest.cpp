// The Mini order entry window against orvix-sim: a typed symbol fills the bid and ask boxes and
// the defaults, and an order entered from the keyboard goes through the checks and fills.
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include "app/settings/SettingsStore.h"
#include "app/shell/BaseApp.h"
#include "common/AppTestUtil.h"
#include "common/SimBroker.h"
#include "common/TestWait.h"
#include "core/cache/BaseCache.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/Global.h"
#include "core/trading/SwRow.h"
#include "platform/KeyState.h"
#include "platform/VirtualKeys.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "windows/orderentry/MiniIds.h"
#include "windows/orderentry/MiniOeFrame.h"
#include "windows/orderentry/MiniOeView.h"
#include "windows/orderentry/OrderEntryFamily.h"

namespace {

class MiniOeSim : public SimAppTest {
protected:
    void Start()
    {
        RegisterOrderEntryFamily(app);
        ASSERT_NO_FATAL_FAILURE(StartApp("DEMO secret12 accounts=DEMO1\n", {"--quote-rate", "0"},
                                         QStringLiteral("DEMO"), "secret12", 500));
        if (IsSkipped()) return;
        ASSERT_TRUE(WaitLoggedIn()) << broker.sim.StdErr().constData();
        ASSERT_TRUE(WaitFor([] { return Global().GetCache().FindAccount(u"DEMO1") != nullptr; }, 10000));
        ASSERT_TRUE(WaitFor([] { return !Global().m_quoteConns.isEmpty(); }, 10000));
        // Position updates count once the position list is in.
        ASSERT_TRUE(WaitFor([] { return Global().GetCache().Lists().m_positionListComplete; }, 10000));
    }
    static CMiniOeFrame* Open()
    {
        Global().OpenMiniOeWindow();
        for (CBaseFrame* f : Global().m_allFrames)
            if (auto* mini = dynamic_cast<CMiniOeFrame*>(f)) return mini;
        return nullptr;
    }
    static void Key(CWnd* control, int key, const QString& text, Qt::KeyboardModifiers modifiers = {})
    {
        QWidget* target = control->GetWidget();
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
        QApplication::sendEvent(target, &release);
    }
    static void Type(CWnd* control, const QString& text)
    {
        for (QChar c : text) Key(control, c.toUpper().unicode(), QString(c));
    }
};

TEST_F(MiniOeSim, ATypedSymbolIsQuotedAndABuyEnteredByKeyboardFills)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    // After a send the form keeps symbol and account.
    Global().m_pSettingsStore->m_L2AfterAction = 1;
    CMiniOeFrame* mini = Open();
    ASSERT_NE(mini, nullptr);
    CMiniOeView* view = mini->View();

    // The symbol typed and Return: its quote fills the boxes.
    view->SymbolField().SetFocus();
    Type(&view->SymbolField(), QStringLiteral("ibm"));
    Key(&view->SymbolField(), Qt::Key_Return, QStringLiteral("\r"));
    ASSERT_TRUE(WaitFor([&] { return view->QuoteItem() && view->QuoteItem()->m_AskPrice > 0; }, 10000))
        << broker.sim.StdErr().constData();
    EXPECT_EQ(view->QuoteRow().m_strSymbol, "IBM");
    EXPECT_NE(view->QuoteBoxText(MiniIds::IdcMoeAskPrice), "0");
    EXPECT_NE(view->QuoteBoxText(MiniIds::IdcMoeBidPrice), "0");

    // BUY 100 at the ask to NSDQ for DEMO1, sent with Ctrl+Return from the price.
    view->AccountField().SetFocus();
    view->AccountField().SetSel(0, -1);
    Type(&view->AccountField(), QStringLiteral("DEMO1"));
    EXPECT_EQ(view->AccountField().GetWindowText(), "DEMO1");
    view->DestField().SetWindowText(QStringLiteral("NSDQ"));
    view->SideField().SetWindowText(QStringLiteral("B"));
    view->QtyField().SetFocus();
    view->QtyField().SetSel(0, -1);
    Type(&view->QtyField(), QStringLiteral("100"));
    view->PriceField().SetFocus();
    view->PriceField().SetSel(0, -1);
    Type(&view->PriceField(), QString::number(view->QuoteItem()->m_AskPrice, 'f', 2));
    Keys::SetKeyDown(VK_CONTROL, true);
    Key(&view->PriceField(), Qt::Key_Return, QStringLiteral("\r"), Qt::ControlModifier);
    Keys::SetKeyDown(VK_CONTROL, false);

    CBaseCache& cache = Global().GetCache();
    ASSERT_TRUE(WaitFor([&] { return cache.GetPositionQty(u"DEMO1", u"IBM", 'E', false) == 100; }, 15000))
        << broker.sim.StdErr().constData();
    ASSERT_EQ(cache.GetOrderMap('E')->size(), 1u);
    const COrderUpdateItem* order = cache.GetOrderMap('E')->begin()->second;
    EXPECT_EQ(order->m_Qty, 100);
    EXPECT_EQ(order->m_Side, 'B');
    EXPECT_EQ(order->m_Sym, "IBM");
    EXPECT_EQ(order->m_Acct, "DEMO1");
    EXPECT_EQ(order->m_Dest, "NSDQ");
    EXPECT_EQ(view->SymbolField().GetWindowText(), "IBM");
    // The window follows the position it now holds, and offers side and quantity for it.
    EXPECT_TRUE(WaitFor([&] { return mini->m_position == 100; }, 5000)) << mini->m_position;
    EXPECT_FALSE(view->SideField().GetWindowText().isEmpty());
}

} // namespace
