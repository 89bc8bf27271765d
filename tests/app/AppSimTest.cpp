// The whole application against the simulated broker: start-up, the login over TLS with the
// password from the environment, the indicators, the shutdown request, and the data link stalled
// through a fault proxy.
#include <QDateTime>
#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>

#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "common/DayOrder.h"
#include "common/FaultProxy.h"
#include "common/SimBroker.h"
#include "common/TestHooks.h"
#include "common/TestWait.h"
#include "core/cache/BaseCache.h"
#include "core/cache/RegBase.h"
#include "core/cache/WindowHost.h"
#include "core/global/Global.h"
#include "protocol/accounts/StationConfigMsgs.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "platform/SteadyClock.h"

using AppSim = SimAppTest;

TEST_F(AppSim, StartsLogsInOverTlsAndShutsDownOnRequest)
{
    // The resubscribe pass, which connects the data server, comes sooner than in a real run.
    ASSERT_NO_FATAL_FAILURE(StartApp("DEMO secret12\n", {"--quote-rate", "0"}, QStringLiteral("demo"), "secret12", 6000));
    if (IsSkipped()) return;
    SimProcess& sim = broker.sim;
    EXPECT_TRUE(qgetenv("ORVIX_PASSWORD").isEmpty()); // read once and removed

    ASSERT_TRUE(WaitLoggedIn()) << sim.StdErr().constData();
    EXPECT_TRUE(WaitFor([&] { return frame->m_loginImage == 609; }, 10000));
    EXPECT_TRUE(WaitFor([&] { return frame->m_quoteImage == 609; }, 10000));
    // The logged-in trader in the title (the cache sets it through the application's window host).
    EXPECT_TRUE(WaitFor([&] { return frame->GetWindowText() == QStringLiteral("DEMO - Brevant Trader(R) Orvix"); }, 10000))
        << frame->GetWindowText().toStdString();
    // The initial data ends the login progress and enables the windows again.
    ASSERT_TRUE(WaitFor([&] { return frame->m_bStartupDone; }, 10000));
    EXPECT_FALSE(Global().IsLoginProgressShown());
    EXPECT_TRUE(frame->IsWindowEnabled());

    ASSERT_NO_FATAL_FAILURE(ShutDown());
    EXPECT_TRUE(WaitFor([&] { return sim.StdErr().contains("logout of DEMO"); }, 3000)) << sim.StdErr().constData();

    QFile log(folder->Path(QStringLiteral("$JuxLog.txt")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray bytes = log.readAll();
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
    EXPECT_TRUE(text.contains(QStringLiteral("Logged in to DBS")));
    EXPECT_TRUE(text.contains(QStringLiteral("Shutdown")));
    EXPECT_FALSE(text.contains(QStringLiteral("secret12")));
}

// A stalled data link: the server's pings (every 100 ms) stop arriving, so the ping timer finds
// the data silence, logs why and logs out; the new login goes through once the link flows again.
// Setting the last receive time back stands for the 240 s of silence; while the link flows, the
// pings set it forward again.
TEST_F(AppSim, StalledDataLinkLogsTheSilenceAndLogsInAgain)
{
    CFaultProxy proxy; // above the plain ports: TLS passes through it
    ASSERT_GT(proxy.Port(), 0);
    broker.dataProxy = &proxy;
    ASSERT_NO_FATAL_FAILURE(StartApp("DEMO secret12\n", {"--quote-rate", "0", "--ping-ms", "100"},
                                     QStringLiteral("demo"), "secret12", 500));
    if (IsSkipped()) return;
    ASSERT_TRUE(WaitLoggedIn()) << broker.sim.StdErr().constData();
    CGlobal& g = Global();
    ASSERT_EQ(g.m_pDataSocket->m_peerPort, proxy.Port());
    // The test runs the ping tick itself: the frame's own would find the silence that the test
    // stands in for whenever it happened to fall, and log in once more.
    frame->KillTimer(CMainFrame::TimerPing);
    QStringList log;
    const ScopedLogSink logHook(g, [&](const QString& line) { log.append(line); });
    const auto quiet = [&] { return SteadyClock::NowSecs() - g.m_pDataSocket->m_lastReceiveTime; };
    const auto standForTheSilence = [&] { g.m_pDataSocket->m_lastReceiveTime -= CMainFrame::TimeoutSeconds + 1; };

    standForTheSilence();
    ASSERT_TRUE(WaitFor([&] { return quiet() < 5; }, 3000)); // flowing: the pings set it forward
    ASSERT_TRUE(WaitFor([&] { return frame->m_bStartupDone && !g.IsLoginProgressShown(); }, 10000));

    proxy.Stall(true);
    WaitFor([] { return false; }, 300); // what was under way has arrived
    standForTheSilence();
    EXPECT_GT(quiet(), CMainFrame::TimeoutSeconds);
    const int logins = g.m_loginCount;
    frame->OnPingTimer();
    EXPECT_EQ(log.filter(QStringLiteral("DBS silent for")).size(), 1) << log.join('|').toStdString();
    // The lost session shows the login progress over disabled windows.
    EXPECT_TRUE(g.IsLoginProgressShown());
    EXPECT_FALSE(g.m_dataReady);
    proxy.Stall(false);
    EXPECT_TRUE(WaitFor([&] { return g.m_loginState == 1 && g.m_loginCount > logins; }, 20000))
        << log.join('|').toStdString();
    // A new connection for the new session (a busy machine may need a second try at it).
    EXPECT_GE(proxy.Accepted(), 2);
    // The new session's initial data closes it and enables the windows again.
    EXPECT_TRUE(WaitFor([&] { return g.m_dataReady && !g.IsLoginProgressShown(); }, 10000));
    EXPECT_TRUE(frame->IsWindowEnabled());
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

COrderUpdateItem* OnlyOrder(char instrument)
{
    CBaseCache::COrderMap* orders = Global().GetCache().GetOrderMap(instrument);
    return orders && orders->size() == 1 ? orders->begin()->second : nullptr;
}
} // namespace

TEST_F(AppSim, CacheFillsFromTheSessionAndResynchronisesAfterARestart)
{
    // The test's window stands in for the window manager's windows (the application installed its own host).
    QuoteWindow window;
    QuietAppHost host({&window});
    // Logged in: the station configuration in the session and the cache, the lists loaded.
    ASSERT_NO_FATAL_FAILURE(StartDemo("accounts=DEMO1", {"--quote-rate", "50"}, &host));
    if (IsSkipped()) return;
    SimProcess& sim = broker.sim;
    const int dataPort = sim.dataPort;
    CGlobal& g = Global();
    CBaseCache& cache = g.GetCache();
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
    ASSERT_TRUE(AskQuotes({QStringLiteral("IBM")}, window.ReceiverId(), true));
    ASSERT_TRUE(WaitFor([&] { return !window.replies.empty(); }, 5000));
    EXPECT_EQ(window.replies[0], MsgTypes::QuoteRplyMsg);
    EXPECT_GT(cache.QuoteCount(), 0);
    EXPECT_TRUE(WaitFor([&] { return window.Count(MsgTypes::QuoteMsg) >= 2; }, 5000));

    // An order through the session: its update is applied to the cached order.
    COrderMsg order;
    // A limit far below the market: it stays open.
    FillDayOrder(order, QStringLiteral("DEMO1"), QStringLiteral("IBM"), 'B', 100, 1.00, QStringLiteral("T-1"));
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
}
