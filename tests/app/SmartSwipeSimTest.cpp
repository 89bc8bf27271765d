// A smart swipe order against the simulated broker: the cache subscribes the books of the
// swipe list's markets on the quote server, the main window's second tick steps it, its
// child order fills on the data server, and the swipe ends with its report and drops
// its subscriptions. An order to "SWIPE" through the central send path starts one, or is
// refused when its list is unknown.
#include <gtest/gtest.h>

#include "app/settings/SettingsStore.h"
#include "app/shell/AppWindowHost.h"
#include "common/AppTestUtil.h"
#include "common/SimBroker.h"
#include "common/TestWait.h"
#include "core/cache/BaseCache.h"
#include "core/cache/RegBase.h"
#include "core/cache/SwipeOrder.h"
#include "core/cache/WindowHost.h"
#include "core/global/Global.h"
#include "core/orders/OrderChecker.h"
#include "protocol/marketdata/BookMsgs.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/orders/OrderMsgs.h"

namespace {

// The application's host, with the window manager's requests straight to the quote
// servers, and the swipe list FAST routing to NSDQ and ARCA.
class SwipeSimHost : public ReportingAppHost {
public:
    CRegBase* MainWindow() override { return &main; }
    void SendQuoteRequest(CQuoteRqstMsg& request, CRegBase* requester) override
    {
        Global().SendToQuoteServers(request, request.m_Object, requester->ReceiverId(), true);
    }
    void SendBookRequest(CBookRqstMsg& request, CRegBase* requester) override
    {
        (request.m_Registering ? subscribed : dropped).append(request.m_Origin);
        Global().SendToQuoteServers(request, request.m_Object, requester->ReceiverId(), true);
    }
    int ReadSettingInt(const QString&, const QString& key, int defaultValue) override
    {
        return key == QLatin1String("SwipeBox") ? 1 : defaultValue;
    }
    QString ReadSettingString(const QString& section, const QString& key) override
    {
        if (storeLists) return CAppWindowHost::ReadSettingString(section, key);
        return section == QLatin1String("OES-SwipeLists") && key == QLatin1String("FAST") ? QStringLiteral("NSDQ,ARCA")
                                                                                          : QString();
    }
    // The application's own send path, watched.
    bool SendOrderMessage(COrderMsg& order, CDataSocket* client, CRegBase* window, bool rateCheck) override
    {
        children.append(order.m_Dest);
        return CAppWindowHost::SendOrderMessage(order, client, window, rateCheck);
    }

    StandInWindow main{4713, 151};
    bool storeLists = false; // the lists and their defaults from the settings store
    QStringList subscribed, dropped, children;
};

// Waits, once logged in, for the order list, the account the orders name and a quote server.
bool WaitSwipeReady()
{
    CGlobal& g = Global();
    CBaseCache& cache = g.GetCache();
    return WaitFor([&] { return cache.Lists().m_orderListComplete[0] && cache.FindAccount(QStringLiteral("DEMO1")); },
                   5000) &&
           WaitFor([&] { return !g.m_quoteConns.isEmpty(); }, 10000);
}

// A limit order of DEMO1 to buy 300 SWPX with no thru limit, to be swiped through the list.
void FillSwipeOrder(COrderMsg& o, const char* list)
{
    o.m_Acct = QStringLiteral("DEMO1");
    o.m_Sym = QStringLiteral("SWPX");
    o.m_Side = 'B';
    o.m_Qty = 300;
    o.m_PriceType = PriceTypes::Lmt;
    o.m_LmtPrice = -1; // no thru limit
    o.m_Dest = QStringLiteral("SWIPE");
    o.m_ExecBroker = QString::fromLatin1(list);
    o.AddMsgReason(MsgReasons::Create);
}

} // namespace

using AppSim = SimAppTest;

TEST_F(AppSim, SmartSwipeFillsOnTheSimulatedBroker)
{
    SwipeSimHost host;
    ASSERT_NO_FATAL_FAILURE(StartDemo("accounts=DEMO1", {"--quote-rate", "0"}, &host));
    if (IsSkipped()) return;
    ASSERT_TRUE(WaitSwipeReady());
    CBaseCache& cache = Global().GetCache();

    COrderMsg order;
    FillSwipeOrder(order, "FAST");
    order.m_TempId = QStringLiteral("SW-1");
    cache.StartSwipeOrder(order);
    QStringList subscribed = host.subscribed;
    subscribed.sort();
    EXPECT_EQ(subscribed.join(','), QStringLiteral("ARB,BRB,ISB")); // NSDQ and BRUT (NASDAQ), ARCA

    // The books arrive; the second tick steps the swipe (TotalView never comes here).
    ASSERT_TRUE(WaitFor([&] { return !host.reports.empty(); }, 15000)) << broker.sim.StdErr().constData();
    EXPECT_EQ(host.children, QStringList({"NSDQ"}));
    EXPECT_EQ(host.reports[0].text,
              QStringLiteral("Smart Swipe has been completed (300 of 300 shares executed) for the following order:"));
    EXPECT_EQ(host.reports[0].heading, QStringLiteral("BUY 300 SWPX Delta: None SWIPE DEMO1"));
    EXPECT_FALSE(cache.FindSwipeOrder(u"SW-1"));
    EXPECT_FALSE(cache.FindLevelTwo(u"SWPX"));
    QStringList dropped = host.dropped;
    dropped.sort();
    EXPECT_EQ(dropped.join(','), QStringLiteral("ARB,BRB,ISB"));
}

TEST_F(AppSim, AnOrderToSwipeThroughTheSendPathStartsTheSwipeOfItsList)
{
    SwipeSimHost host;
    host.storeLists = true;
    ASSERT_NO_FATAL_FAILURE(StartDemo("accounts=DEMO1", {"--quote-rate", "0"}, &host));
    if (IsSkipped()) return;
    CGlobal& g = Global();
    CBaseCache& cache = g.GetCache();
    ASSERT_TRUE(WaitSwipeReady());
    ASSERT_TRUE(g.m_pSettingsStore);
    g.m_pSettingsStore->m_SwipeLists[QStringLiteral("FAST")] = QStringList{"NSDQ", "ARCA"};
    g.m_pSettingsStore->m_DefSwipe = QStringLiteral("FAST");
    g.m_stationCfg.m_features[0] |= 0x20000; // smart swipe orders

    const auto fill = [](COrderMsg& o, const char* list) {
        FillSwipeOrder(o, list);
        o.m_Tif = 'D';
    };
    COrderChecker& checker = g.GetOrderChecker();

    // A list that the settings do not hold: refused with its name, nothing subscribed or sent.
    COrderMsg unknown;
    fill(unknown, "NOPE");
    EXPECT_TRUE(checker.CheckAndSendOrder(unknown, nullptr, &host.main).isEmpty());
    ASSERT_EQ(host.reports.size(), 1u);
    EXPECT_EQ(host.reports[0].heading, QStringLiteral("Invalid Smart Swipe list (NOPE)."));
    EXPECT_TRUE(host.reports[0].text.startsWith(QStringLiteral("BUY 300 SWPX "))) << host.reports[0].text.toStdString();
    EXPECT_TRUE(host.reports[0].text.endsWith(QStringLiteral(" SWIPE DEMO1"))) << host.reports[0].text.toStdString();
    EXPECT_TRUE(host.subscribed.isEmpty());
    EXPECT_TRUE(host.children.isEmpty());
    host.reports.clear();

    // No list named: the default list; the swipe takes the order over and its child goes out.
    COrderMsg swipe;
    fill(swipe, "");
    const QString tempId = checker.CheckAndSendOrder(swipe, nullptr, &host.main);
    ASSERT_FALSE(tempId.isEmpty()) << (host.reports.empty() ? std::string() : host.reports[0].heading.toStdString());
    ASSERT_TRUE(cache.FindSwipeOrder(tempId));
    EXPECT_EQ(cache.FindSwipeOrder(tempId)->m_ExecBroker, QStringLiteral("FAST"));
    EXPECT_TRUE(swipe.m_TempId.isEmpty()); // the message takes a new one when it is sent again
    ASSERT_TRUE(WaitFor([&] { return !host.reports.empty(); }, 15000)) << broker.sim.StdErr().constData();
    EXPECT_EQ(host.children, QStringList({"NSDQ"}));
    EXPECT_EQ(host.reports[0].text,
              QStringLiteral("Smart Swipe has been completed (300 of 300 shares executed) for the following order:"));
    EXPECT_FALSE(cache.FindSwipeOrder(tempId));
}
