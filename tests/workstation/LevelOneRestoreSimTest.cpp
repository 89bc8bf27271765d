// A Level I window on a futures contract, its account picked from the station's two, the account short:
// saved with the desktop at the stop, it comes back after a fresh start with that account and its
// position, as before the stop.
#include <QDate>
#include <gtest/gtest.h>

#include "common/AppTestUtil.h"
#include "common/DayOrder.h"
#include "common/PageControls.h"
#include "common/SimBroker.h"
#include "common/TestHooks.h"
#include "common/TestWait.h"
#include "common/WindowFrames.h"
#include "controls/EditCombos.h"
#include "core/cache/BaseCache.h"
#include "core/global/Global.h"
#include "core/trading/SwRow.h"
#include "protocol/orders/OrderMsgs.h"
#include "windows/orderentry/L1StatusDlgBar.h"
#include "windows/orderentry/LevelOneFrame.h"
#include "windows/orderentry/OrderEntryIds.h"

void RegisterWindowFamilies(CBaseApp& app);

namespace {

class LevelOneRestoreSim : public SimAppTest {
protected:
    static bool ListsIn()
    {
        CBaseCache& cache = Global().GetCache();
        return cache.Lists().m_positionListComplete && !cache.m_futuresSymbols.empty();
    }
    static CLevelOneFrame* WindowOn(const QString& symbol)
    {
        for (CLevelOneFrame* f : OpenFrames<CLevelOneFrame>())
            if (f->QuoteRow().m_strSymbol == symbol && f->QuoteItem()) return f;
        return nullptr;
    }
};

TEST_F(LevelOneRestoreSim, ARestoredWindowTakesTheAccountAndShowsItsPosition)
{
    RegisterWindowFamilies(app);
    // 29 December 2026: March is the index's front contract.
    const ScopedCalendar calendar(QDate(2026, 12, 29));
    ASSERT_NO_FATAL_FAILURE(StartDemo("accounts=DEMO1,DEMO2", QStringList{"--quote-rate", "0"} + calendar.SimOptions()));
    if (IsSkipped()) return;
    ASSERT_TRUE(WaitFor(ListsIn, 10000));
    ASSERT_TRUE(WaitStartedUp());
    ASSERT_TRUE(broker.sim.Command("quote ESH7 77.25 77.50 77.50")) << broker.sim.StdErr().constData();

    // Short one contract.
    COrderMsg sell;
    FillDayOrder(sell, QStringLiteral("DEMO1"), QStringLiteral("ESH7"), 'S', 1, 0, QStringLiteral("SHORT-1"));
    sell.m_Instrument = 'F';
    Global().GetCache().AddSentOrder(sell);
    ASSERT_TRUE(Global().SendToServer(sell));
    ASSERT_TRUE(WaitFor([] { return Global().GetCache().GetPositionQty(u"DEMO1", u"ESH7", 'F', false) == -1; }, 10000))
        << broker.sim.StdErr().constData();

    const QString shortOne = QStringLiteral("Short 1");
    Global().OpenLevelOneWindow(false, QStringLiteral("ESH7"));
    ASSERT_TRUE(WaitFor([] { return WindowOn(QStringLiteral("ESH7")) != nullptr; }, 10000))
        << broker.sim.StdErr().constData();
    CLevelOneFrame* l1 = WindowOn(QStringLiteral("ESH7"));
    // Of the station's two accounts the trader picks the one that is short.
    CAcctCombo* account = l1->GetAccountCombo();
    ASSERT_GE(account->FindStringExact(-1, QStringLiteral("DEMO1")), 0);
    ChooseOnPage(*account->GetParent(), OrderEntryIds::IdcL1Account, account->FindStringExact(-1, QStringLiteral("DEMO1")));
    EXPECT_TRUE(WaitFor([&] { return l1->StatusBar()->PositionText() == shortOne; }, 5000))
        << l1->StatusBar()->PositionText().toStdString();
    EXPECT_EQ(l1->GetAccountCombo()->GetWindowText().toStdString(), "DEMO1");

    // The stop saves the desktop with the window.
    ASSERT_NO_FATAL_FAILURE(StartAgain());
    ASSERT_TRUE(WaitLoggedIn()) << broker.sim.StdErr().constData();
    ASSERT_TRUE(WaitFor(ListsIn, 20000));
    ASSERT_TRUE(WaitStartedUp());
    ASSERT_TRUE(WaitFor([] { return WindowOn(QStringLiteral("ESH7")) != nullptr; }, 10000))
        << "not restored; " << OpenFrames<CLevelOneFrame>().size() << " Level I windows";
    l1 = WindowOn(QStringLiteral("ESH7"));
    EXPECT_TRUE(WaitFor([&] { return l1->GetAccountCombo()->GetWindowText() == u"DEMO1"; }, 5000))
        << l1->GetAccountCombo()->GetWindowText().toStdString();
    EXPECT_TRUE(WaitFor([&] { return l1->StatusBar()->PositionText() == shortOne; }, 5000))
        << l1->StatusBar()->PositionText().toStdString();
}

} // namespace
