// An allocation at orvix-sim: a filled order's executions are split over two accounts with the
// Allocate dialog, submitted by keyboard; the sim books the new trades, which come back into the
// cache. A second submit of the same executions is refused by the sim and books nothing.
#include <QWidget>
#include <gtest/gtest.h>

#include "app/settings/SettingsStore.h"
#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "common/DayOrder.h"
#include "common/TestWait.h"
#include "controls/NewAllocationDlg.h"
#include "core/cache/BaseCache.h"
#include "core/global/Global.h"
#include "protocol/framework/ProtocolEnums.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "protocol/texts/OrderTexts.h"

namespace {

class AllocationSim : public SimAppTest {
protected:
    void Start()
    {
        ASSERT_NO_FATAL_FAILURE(StartDemo("accounts=DEMO1,DEMO2,DEMO3", {"--quote-rate", "0"}));
        if (IsSkipped()) return;
        ASSERT_TRUE(WaitFor([] { return Global().GetCache().FindAccount(u"DEMO1") != nullptr; }, 10000));
        ASSERT_TRUE(WaitFor([] { return Global().GetCache().Lists().m_tradeListComplete[0]; }, 10000));
        ASSERT_TRUE(WaitStartedUp()); // the start-up completes before the window opens
        CSettingsStore* settings = Global().GetSettingsStore();
        settings->m_AllocEnforceTotalQty = true;
        settings->m_AllocNonClear = true;
    }
    static void SendMarketOrder(const QString& acct, const QString& sym, char side, int qty)
    {
        COrderMsg order;
        FillDayOrder(order, acct, sym, side, qty, 0, QStringLiteral("AL-1"));
        Global().GetCache().AddSentOrder(order);
        Global().SendToServer(order);
    }
    static std::vector<CTradeUpdateItem*> TradesOf(const QString& acct, const QString& sym)
    {
        std::vector<CTradeUpdateItem*> found;
        if (auto* map = Global().GetCache().GetTradeMap('E'))
            for (auto& [id, trade] : *map)
                if (trade->m_Acct == acct && trade->m_Sym == sym) found.push_back(trade.get());
        std::sort(found.begin(), found.end(),
                  [](const CTradeUpdateItem* a, const CTradeUpdateItem* b) { return a->m_RecordId < b->m_RecordId; });
        return found;
    }
    static qint64 Shares(const std::vector<CTradeUpdateItem*>& trades)
    {
        qint64 n = 0;
        for (const CTradeUpdateItem* t : trades)
            n += IsBuySide(char16_t(t->m_Side)) ? t->m_Qty : -t->m_Qty;
        return n;
    }
    // Runs the dialog on the executions: two lines (DEMO2 and DEMO3) of the given quantities,
    // submitted with Enter.
    static void Allocate(const std::vector<CTradeUpdateItem*>& trades, int first, int second)
    {
        CNewAllocationDlg dlg(nullptr);
        dlg.SetTrades(trades);
        ModalScript script;
        script.Then([&](const Modal& m) {
            const double price = dlg.AveragePrice(QStringLiteral("BUY"), QStringLiteral("IBM"));
            dlg.AddAllocation({.sideText = "BUY", .sym = "IBM", .acct = "DEMO2", .qty = first, .price = price, .dest = "ARCA"});
            dlg.AddAllocation({.sideText = "BUY", .sym = "IBM", .acct = "DEMO3", .qty = second, .price = price, .dest = "ARCA"});
            dlg.UpdateDialogControls();
            KeyTo(m.widget, Qt::Key_Return);
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
    }
};

TEST_F(AllocationSim, TheSimBooksTheNewTradesAndRefusesASecondAllocation)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    // 301 shares fill in two executions (150 and 151).
    SendMarketOrder(QStringLiteral("DEMO1"), QStringLiteral("IBM"), 'B', 301);
    ASSERT_TRUE(WaitFor([] { return TradesOf("DEMO1", "IBM").size() == 2; }, 10000)) << broker.sim.StdErr().constData();
    const std::vector<CTradeUpdateItem*> fills = TradesOf("DEMO1", "IBM");
    EXPECT_EQ(Shares(fills), 301);

    Allocate(fills, 151, 150);
    ASSERT_TRUE(WaitFor([] { return TradesOf("DEMO2", "IBM").size() == 1 && TradesOf("DEMO3", "IBM").size() == 1; }, 10000))
        << broker.sim.StdErr().constData();
    EXPECT_EQ(Shares(TradesOf("DEMO2", "IBM")), 151);
    EXPECT_EQ(Shares(TradesOf("DEMO3", "IBM")), 150);
    // The executions left DEMO1: reversed there.
    ASSERT_TRUE(WaitFor([] { return TradesOf("DEMO1", "IBM").size() == 4; }, 10000));
    EXPECT_EQ(Shares(TradesOf("DEMO1", "IBM")), 0);

    // The same executions again: refused by the sim, nothing booked.
    Allocate(fills, 151, 150);
    ASSERT_TRUE(WaitFor([&] { return broker.sim.StdErr().contains("allocation of DEMO refused"); }, 10000));
    PumpEvents(300);
    EXPECT_EQ(TradesOf("DEMO2", "IBM").size(), 1u);
    EXPECT_EQ(TradesOf("DEMO1", "IBM").size(), 4u);
}

} // namespace
