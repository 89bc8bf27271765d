// The account's loss limit that the server sends, enforced against orvix-sim: a long that falls
// past the maximum loss is warned once, and the account is restricted as the limit's action says.
#include <gtest/gtest.h>

#include "app/shell/AppWindowHost.h"
#include "common/AppTestUtil.h"
#include "common/DayOrder.h"
#include "common/SimBroker.h"
#include "common/TestWait.h"
#include "core/cache/BaseCache.h"
#include "core/cache/ItemInfo.h"
#include "core/cache/QuoteInfo.h"
#include "core/cache/WindowHost.h"
#include "core/global/Global.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/orders/OrderMsgs.h"

namespace {

// The application's host with the reports kept instead of shown.
class RiskSimHost : public CAppWindowHost {
public:
    void ShowReport(const CReportNotice& notice) override { warnings.push_back(notice); }
    void ShowReportWindow(const CReportNotice& notice) override { reports.push_back(notice); }
    std::vector<CReportNotice> warnings; // the monitors' (modal)
    std::vector<CReportNotice> reports;  // the account status change's
};

class RiskMonitorSim : public SimAppTest {
protected:
    CBaseCache& Cache() { return Global().GetCache(); }
    RiskSimHost host;
};

TEST_F(RiskMonitorSim, AnAccountPastItsMaximumLossIsWarnedOnceAndRestricted)
{
    // DEMO1 may lose 500 of its total profit and loss; past it, close and cancel only ('C').
    ASSERT_NO_FATAL_FAILURE(StartDemo("accounts=DEMO1 maxloss=500:C", {"--quote-rate", "0"}, &host));
    if (IsSkipped()) return;
    ASSERT_TRUE(WaitFor([&] { return Cache().Lists().m_positionListComplete; }, 10000));
    ASSERT_TRUE(WaitFor([&] { return Cache().FindAccountItemInfo(u"DEMO1") != nullptr; }, 10000));
    const CAcctItem* account = Cache().FindAccount(u"DEMO1");
    ASSERT_NE(account, nullptr);
    EXPECT_DOUBLE_EQ(account->m_MaxLoss, 500);
    EXPECT_EQ(account->m_MaxLossAction, 'C');
    EXPECT_EQ(account->m_AcctStatus, 0);
    EXPECT_TRUE(CItemInfo::Pricing().m_riskMonitors) << "the limits the server sends are enforced";

    // 100 bought at 120.02, then the bid 6.02 lower: 602 lost.
    ASSERT_TRUE(broker.sim.Command("quote RSK 120.00 120.02 120.01"));
    COrderMsg order;
    FillDayOrder(order, QStringLiteral("DEMO1"), QStringLiteral("RSK"), 'B', 100, 0, QStringLiteral("RSK-1"));
    Global().SendToServer(order);
    ASSERT_TRUE(WaitFor([&] { return Cache().GetPositionQty(u"DEMO1", u"RSK", 'E', false) == 100; }, 10000));
    // Its quote, as a window that shows the position holds it.
    ASSERT_NE(host.MainWindow(), nullptr);
    AskQuotes({QStringLiteral("RSK")}, host.MainWindow()->ReceiverId(), true);
    ASSERT_TRUE(WaitFor([&] { return Cache().FindQuoteInfo(u"RSK", 0) != nullptr; }, 10000));
    Cache().RebuildAccountTotals();
    EXPECT_TRUE(host.warnings.empty()) << "nothing lost yet";

    ASSERT_TRUE(broker.sim.Command("quote RSK 114.00 114.02 114.01"));
    ASSERT_TRUE(WaitFor(
        [&] {
            Cache().RebuildAccountTotals();
            return !host.warnings.empty();
        },
        10000))
        << Cache().FindAccountItemInfo(u"DEMO1")->m_TotalPnl;
    EXPECT_EQ(host.warnings[0].title, QStringLiteral("Maximum Loss Exceeded"));
    EXPECT_TRUE(host.warnings[0].text.startsWith(QStringLiteral("The maximimum loss for account DEMO1 has been exceeded.")))
        << host.warnings[0].text.toStdString();

    // The server restricts the account as asked; the warning is not repeated.
    ASSERT_TRUE(WaitFor([&] { return Cache().FindAccount(u"DEMO1")->m_AcctStatus == 2; }, 10000))
        << broker.sim.StdErr().constData();
    ASSERT_TRUE(broker.sim.Command("quote RSK 110.00 110.02 110.01"));
    ASSERT_TRUE(WaitFor([&] { return qRound64(Cache().FindQuoteInfo(u"RSK", 0)->m_BidPrice * 100) == 11000; }, 10000));
    for (int i = 0; i < 3; ++i)
        Cache().RebuildAccountTotals();
    EXPECT_EQ(host.warnings.size(), 1u);
}

} // namespace
