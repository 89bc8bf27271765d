// The whole application against the simulated broker: start-up, the login over TLS with the
// password from the environment, the indicators, and the shutdown request.
#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>

#include "app/shell/AppWindowHost.h"

#include "app/shell/BaseApp.h"
#include "app/shell/MainFrame.h"
#include "common/SimClient.h"
#include "common/AppTestUtil.h"
#include "common/SimBroker.h"
#include "common/TestNet.h"
#include "common/TestWait.h"
#include "core/cache/BaseCache.h"
#include "core/cache/RegBase.h"
#include "core/cache/WindowHost.h"
#include "core/global/Global.h"
#include "protocol/accounts/StationConfigMsgs.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"

TEST(AppSim, StartsLogsInOverTlsAndShutsDownOnRequest)
{
    SimBroker broker;
    ASSERT_TRUE(broker.Start("DEMO secret12\n", {"--quote-rate", "0"}));
    SimProcess& sim = broker.sim;
    if (!broker.Tls()) GTEST_SKIP() << "the system gave a data port below the TLS range";

    TestFolder folder;
    broker.SetLoginEnvironment("secret12");
    // The resubscribe pass, which connects the data server, comes sooner than in a real run.
    Global().SetTimerPeriods(6000, 300);

    CBaseApp app;
    app.m_bCheckInstance = false;
    app.m_bShowLoadFailure = false;
    ASSERT_TRUE(app.InitInstance(broker.LoginArgs(QStringLiteral("demo"))));
    CMainFrame* frame = GetMainFrame();
    ASSERT_TRUE(frame);
    frame->SetQuitOnDestroy(false);
    EXPECT_TRUE(qgetenv("ORVIX_PASSWORD").isEmpty()); // read once and removed

    ASSERT_TRUE(WaitFor([] { return Global().m_loginState == 1; }, 20000)) << sim.StdErr().constData();
    EXPECT_TRUE(WaitFor([&] { return frame->m_loginImage == 609; }, 1000));
    EXPECT_TRUE(WaitFor([&] { return frame->m_quoteImage == 609; }, 1000));
    // The logged-in trader in the title (the cache sets it through the application's window host).
    EXPECT_TRUE(WaitFor([&] { return frame->GetWindowText() == QStringLiteral("DEMO - Brevant Trader(R) Orvix"); }, 1000))
        << frame->GetWindowText().toStdString();
    // The initial data ends the login progress and enables the windows again.
    ASSERT_TRUE(WaitFor([&] { return frame->m_bStartupDone; }, 10000));
    EXPECT_FALSE(Global().IsLoginProgressShown());
    EXPECT_TRUE(frame->IsWindowEnabled());

    CBaseApp::OnTerminateRequest();
    ASSERT_TRUE(WaitFor([] { return GetMainFrame() == nullptr; }, 5000));
    app.ExitInstance();
    EXPECT_TRUE(WaitFor([&] { return sim.StdErr().contains("logout of DEMO"); }, 3000)) << sim.StdErr().constData();

    QFile log(folder.Path(QStringLiteral("$JuxLog.txt")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray bytes = log.readAll();
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
    EXPECT_TRUE(text.contains(QStringLiteral("Logged in to DBS")));
    EXPECT_TRUE(text.contains(QStringLiteral("Shutdown")));
    EXPECT_FALSE(text.contains(QStringLiteral("secret12")));
    Global().m_exiting = false;
}

namespace {
// A window of the test's own: what reaches it through the subscription table.
class QuoteWindow : public CRegBase {
public:
    qint32 ReceiverId() const override { return 4711; }
    void OnServerMessage(CBaseMsg& msg, void*) override { types.push_back(msg.GetType()); }
    void OnRequestReply(CBaseMsg& msg) override { replies.push_back(msg.GetType()); }
    int Count(int type) const { return int(std::count(types.begin(), types.end(), type)); }
    std::vector<int> types;
    std::vector<int> replies;
};

// The application's own host with the test's window as its one open window.
class OneWindowHost : public CAppWindowHost {
public:
    explicit OneWindowHost(CRegBase* w) : window(w) {}
    QList<CRegBase*> OpenWindows() override { return {window}; }
    CRegBase* window;
};

COrderUpdateItem* OnlyOrder(char instrument)
{
    CBaseCache::COrderMap* orders = Global().GetCache().GetOrderMap(instrument);
    return orders && orders->size() == 1 ? orders->begin()->second : nullptr;
}
} // namespace

TEST(AppSim, CacheFillsFromTheSessionAndResynchronisesAfterARestart)
{
    SimBroker broker;
    ASSERT_TRUE(broker.Start("DEMO secret12 accounts=DEMO1\n", {"--quote-rate", "50"}));
    SimProcess& sim = broker.sim;
    if (!broker.Tls()) GTEST_SKIP() << "the system gave a data port below the TLS range";
    const int dataPort = sim.dataPort;

    TestFolder folder;
    broker.SetLoginEnvironment("secret12");
    CGlobal& g = Global();
    g.SetTimerPeriods(500, 300);
    QuoteWindow window;
    OneWindowHost host(&window);
    CBaseCache& cache = g.GetCache();
    const int loginsBefore = g.m_loginCount;

    CBaseApp app;
    app.m_bCheckInstance = false;
    app.m_bShowLoadFailure = false;
    ASSERT_TRUE(app.InitInstance(broker.LoginArgs(QStringLiteral("DEMO"))));
    CMainFrame* frame = GetMainFrame();
    ASSERT_TRUE(frame);
    frame->SetQuitOnDestroy(false);
    // The test's window stands in for the window manager's windows (the application installed its own host).
    g.SetWindowHost(&host);

    // Logged in: the station configuration in the session and the cache, the lists loaded.
    // (The global object outlives the tests before this one: only what comes now counts.)
    ASSERT_TRUE(WaitFor([&] { return g.m_loginState == 1 && g.m_loginCount > loginsBefore; }, 20000))
        << sim.StdErr().constData();
    const auto accountListed = [&] {
        if (!cache.StationConfig()) return false;
        for (const auto& item : *cache.StationConfig())
            if (item->m_Key == QLatin1String("Acct") && item->m_Value == QLatin1String("DEMO1")) return true;
        return false;
    };
    ASSERT_TRUE(WaitFor(accountListed, 5000));
    EXPECT_EQ(g.m_stationCfg.m_symbolLimit, 500);
    // The account list in the cache, its detail pass done (the lists are asked for again after it).
    ASSERT_TRUE(WaitFor([&] { return cache.IsAccountListComplete() && cache.m_accountGroups.count(u"DEMO1"); }, 5000));
    EXPECT_EQ(cache.m_accounts.size(), 1u);
    EXPECT_TRUE(cache.IsKnownAccount(u"DEMO1"));
    ASSERT_TRUE(WaitFor([&] { return cache.Lists().m_orderListComplete[0]; }, 5000));
    EXPECT_EQ(cache.GetOrderMap('E')->size(), 0u);
    // The positions follow the account list.
    EXPECT_TRUE(WaitFor([&] { return cache.Lists().m_positionListComplete; }, 5000))
        << cache.m_futuresListReplies << "/" << cache.m_futuresListExpected;

    // A quote subscription: the snapshot reaches the window and registers it; updates follow.
    ASSERT_TRUE(WaitFor([&] { return !g.m_quoteConns.isEmpty(); }, 10000));
    CQuoteRqstMsg rqst;
    rqst.m_Registering = true;
    rqst.m_SnapQuote = true;
    rqst.AddSymbol(QStringLiteral("IBM"));
    ASSERT_TRUE(g.SendToQuoteServers(rqst, QStringLiteral("IBM"), window.ReceiverId(), true));
    ASSERT_TRUE(WaitFor([&] { return !window.replies.empty(); }, 5000));
    EXPECT_EQ(window.replies[0], MsgTypes::QuoteRplyMsg);
    EXPECT_GT(cache.QuoteCount(), 0);
    EXPECT_TRUE(WaitFor([&] { return window.Count(MsgTypes::QuoteMsg) >= 2; }, 5000));

    // An order through the session: its update is applied to the cached order.
    COrderMsg order;
    order.m_Acct = QStringLiteral("DEMO1");
    order.m_Sym = QStringLiteral("IBM");
    order.m_Side = 'B';
    order.m_Qty = 100;
    order.m_PriceType = PriceTypes::Lmt;
    order.m_LmtPrice = 1.00; // far below the market: it stays open
    order.m_Tif = 'D';
    order.m_TempId = QStringLiteral("T-1");
    order.AddMsgReason(MsgReasons::Create);
    ASSERT_TRUE(cache.AddSentOrder(order));
    ASSERT_TRUE(g.SendToServer(order));
    ASSERT_TRUE(WaitFor([] { return OnlyOrder('E') && OnlyOrder('E')->m_RecordId > 0; }, 5000));
    EXPECT_EQ(OnlyOrder('E')->m_Status, OrderStatus::New);
    EXPECT_EQ(OnlyOrder('E')->m_LvsQty, 100);
    EXPECT_EQ(cache.GetOpenOrderMap('E')->size(), 1u);

    // The broker restarts on the same ports with an empty book: the session logs in again
    // and the cache's lists replace what it held.
    sim.Stop();
    ASSERT_TRUE(WaitFor([&] { return g.m_loginState == 0; }, 10000));
    ASSERT_TRUE(broker.StartAgain());
    ASSERT_EQ(sim.dataPort, dataPort);
    ASSERT_TRUE(WaitFor([&] { return g.m_loginState == 1 && g.m_loginCount > loginsBefore + 1; }, 20000))
        << sim.StdErr().constData();
    ASSERT_TRUE(WaitFor([&] { return cache.Lists().m_orderListComplete[0]; }, 5000));
    EXPECT_EQ(cache.GetOrderMap('E')->size(), 0u);
    EXPECT_EQ(cache.GetOpenOrderMap('E')->size(), 0u);
    EXPECT_NE(cache.StationConfig(), nullptr);

    CBaseApp::OnTerminateRequest();
    ASSERT_TRUE(WaitFor([] { return GetMainFrame() == nullptr; }, 5000));
    app.ExitInstance();
    g.SetWindowHost(nullptr);
    g.m_exiting = false;
}
