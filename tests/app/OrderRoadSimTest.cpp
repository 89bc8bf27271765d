// The order road against the simulated broker: a market buy goes through the checks and
// fills, and the cache's flatten of that position reaches the broker through the same
// road (the application's window host sends the cache's own orders).
#include <gtest/gtest.h>

#include "app/shell/AppWindowHost.h"
#include "common/AppTestUtil.h"
#include "common/SimBroker.h"
#include "common/TestWait.h"
#include "core/cache/BaseCache.h"
#include "core/cache/WindowHost.h"
#include "core/global/Global.h"
#include "core/orders/OrderChecker.h"
#include "protocol/orders/OrderMsgs.h"

namespace {

// The application's host with the cache's orders watched on their way.
class RoadSimHost : public CAppWindowHost {
public:
    void SendOrder(COrderMsg& order, CRegBase* window, const CQuoteInfo* quote) override
    {
        cacheOrders.append(QString(QChar(order.m_Side)) + QString::number(order.m_Qty));
        CAppWindowHost::SendOrder(order, window, quote);
    }
    void ShowReportModeless(CDataSocket*, CRegBase*, const CReportNotice& notice) override
    {
        reports.push_back(notice);
    }
    QStringList cacheOrders;
    std::vector<CReportNotice> reports;
};

} // namespace

using OrderRoadSim = SimAppTest;

TEST_F(OrderRoadSim, FlattenReachesTheBrokerThroughTheChecks)
{
    ASSERT_NO_FATAL_FAILURE(
        StartApp("DEMO secret12 accounts=DEMO1\n", {"--quote-rate", "0"}, QStringLiteral("DEMO"), "secret12", 500));
    if (IsSkipped()) return;
    SimProcess& sim = broker.sim;
    CGlobal& g = Global();
    CBaseCache& cache = g.GetCache();
    RoadSimHost host;
    g.SetWindowHost(&host);
    ASSERT_TRUE(WaitLoggedIn()) << sim.StdErr().constData();
    ASSERT_TRUE(WaitFor([&] { return cache.FindAccount(u"DEMO1") != nullptr; }, 10000));

    COrderMsg buy;
    buy.AddMsgReason(MsgReasons::Create);
    buy.m_Acct = QStringLiteral("DEMO1");
    buy.m_Sym = QStringLiteral("FLTX");
    buy.m_Side = 'B';
    buy.m_Qty = 100;
    buy.m_PriceType = PriceTypes::Mkt;
    buy.m_Tif = 'D';
    buy.m_Dest = QStringLiteral("NSDQ");
    const QString id = g.GetOrderChecker().CheckAndSendOrder(buy, nullptr, nullptr);
    ASSERT_FALSE(id.isEmpty());
    EXPECT_TRUE(id.startsWith(QStringLiteral("DEMO-"))) << id.toStdString();
    ASSERT_TRUE(WaitFor([&] { return cache.GetPositionQty(u"DEMO1", u"FLTX", 'E', false) == 100; }, 15000))
        << sim.StdErr().constData();

    CBaseCache::CFlattenRequest request;
    request.symbol = QStringLiteral("FLTX");
    request.account = QStringLiteral("DEMO1");
    request.dest = QStringLiteral("NSDQ");
    request.tif = QStringLiteral("DAY");
    cache.FlattenPositions(request, 19, nullptr);
    EXPECT_EQ(host.cacheOrders, QStringList{"S100"});
    ASSERT_TRUE(WaitFor([&] { return cache.GetPositionQty(u"DEMO1", u"FLTX", 'E', false) == 0; }, 15000))
        << sim.StdErr().constData();
    EXPECT_TRUE(host.reports.empty());
}
