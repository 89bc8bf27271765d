// The route measurement: the result texts, the run's thread, ICMP where the system
// allows it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <thread>

#include "common/SimClient.h"
#include "common/TestHooks.h"
#include "core/global/Global.h"
#include "core/session/RouteTracer.h"
#include "platform/Icmp.h"

namespace {

// A gate the probes wait at until it opens or the run stops; a probe that waited for neither
// (a minute) counts as shut out.
struct Gate {
    std::atomic<bool> open{false};
    std::atomic<int> entered{0};
    std::atomic<int> stopped{0};
    std::atomic<int> shutOut{0};
    void Pass(const std::atomic<bool>& stop)
    {
        ++entered;
        for (int waited = 0; !open && !stop; waited += 5) {
            if (waited >= 60000) {
                ++shutOut;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (stop) ++stopped;
    }
};

// An address that answers at hop `answersAt` (0: never); hop n replies from 10.0.0.n. With a gate,
// each probe waits at it first.
CRouteTracer::Prober Hops(int answersAt, std::atomic<int>* calls = nullptr, Gate* gate = nullptr)
{
    return [=](const QString& address, int ttl, const std::atomic<bool>& stop) {
        if (calls) ++*calls;
        if (gate) gate->Pass(stop);
        Icmp::Reply r;
        r.answered = true;
        r.reachedTarget = ttl == answersAt;
        r.from = r.reachedTarget ? address : QString("10.0.0.%1").arg(ttl);
        r.rttMs = ttl;
        return r;
    };
}

} // namespace

TEST(RouteTracer, OneGroupPerHopUpToTheAnswer)
{
    std::atomic<bool> stop{false};
    EXPECT_EQ(CRouteTracer::Trace("1.2.3.4", Hops(3), stop), ",1,10.0.0.1,1,2,10.0.0.2,2,3,1.2.3.4,3");
    const QString never = CRouteTracer::Trace("1.2.3.4", Hops(0), stop);
    EXPECT_EQ(never.count(','), 3 * CRouteTracer::MaxHops);
    EXPECT_TRUE(never.endsWith(",30,10.0.0.30,30"));
}

TEST(RouteTracer, RunOnItsOwnThreadAndReportWhenDone)
{
    Recorder owner;
    std::atomic<int> calls{0};
    Gate gate;
    CRouteTracer tracer(owner.GetSafeHwnd(), Hops(2, &calls, &gate));
    QList<QPair<QString, QString>> results;
    ASSERT_EQ(tracer.StartRun({"a", "b"}), CRouteTracer::Start::Started);
    // The caller never waits: back while the first probe is held, a second run and the results
    // are refused meanwhile.
    EXPECT_EQ(tracer.StartRun({"c"}), CRouteTracer::Start::Busy);
    EXPECT_FALSE(tracer.TakeResults(results));
    gate.open = true;
    EXPECT_EQ(gate.shutOut, 0) << "the caller waited for the run";
    ASSERT_TRUE(WaitFor([&] { return owner.Count(WM_APP + 0x20E) == 1; }));
    ASSERT_TRUE(tracer.TakeResults(results));
    ASSERT_EQ(results.size(), 2);
    EXPECT_EQ(results[0].first, "a");
    EXPECT_EQ(results[0].second, ",1,10.0.0.1,1,2,a,2");
    EXPECT_EQ(calls, 4);
    EXPECT_FALSE(tracer.TakeResults(results)); // handed over once
}

TEST(RouteTracer, DestructionStopsARun)
{
    Recorder owner;
    Gate gate; // never opened: only the stop ends a probe
    {
        CRouteTracer tracer(owner.GetSafeHwnd(), Hops(0, nullptr, &gate));
        ASSERT_EQ(tracer.StartRun({"slow"}), CRouteTracer::Start::Started);
        ASSERT_TRUE(WaitFor([&] { return gate.entered > 0; }));
    }
    // the probe under way was stopped, and no other started
    EXPECT_EQ(gate.stopped, 1);
    EXPECT_EQ(gate.entered, 1);
    EXPECT_EQ(gate.shutOut, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(owner.Count(WM_APP + 0x20E), 0);
}

TEST(RouteTracer, LoopbackOverIcmp)
{
    if (!Icmp::Available()) GTEST_SKIP() << "no ICMP socket for this user";
    Icmp::CEchoSocket s;
    ASSERT_TRUE(s.Open());
    const Icmp::Reply r = s.Probe("127.0.0.1", 1, 2000);
    EXPECT_TRUE(r.answered);
    EXPECT_TRUE(r.reachedTarget);
    EXPECT_EQ(r.from, "127.0.0.1");
}

TEST(RouteTracer, GlobalSkipsWhenNotAvailableAndReportsOtherwise)
{
    CGlobal g;
    QStringList log;
    const ScopedLogSink logHook(g, [&](const QString& line) { log.append(line); });
    g.StartPingThread();
    if (!Icmp::Available()) {
        EXPECT_TRUE(log.contains("Route measurement not available on this system"));
        g.StartPingThread();
        EXPECT_EQ(log.count("Route measurement not available on this system"), 1);
    }
    g.ReportPingResults(); // nothing to report, nothing sent
    g.ShutdownSession();
}

// The servers of a server list are asked together: two that never answer do not leave the third
// unmeasured (asked one after the other, they used up the step's time).
TEST(RouteTracer, ServerListPingsEveryServerAtOnce)
{
    if (!Icmp::Available()) GTEST_SKIP() << "no ICMP socket for this user";
    CGlobal g;
    QStringList log;
    const ScopedLogSink logHook(g, [&](const QString& line) { log.append(line); });
    for (const char* ip : {"198.51.100.1", "198.51.100.2", "127.0.0.1", "no.such.host.invalid"}) {
        CLoginServerItem server;
        server.m_ServerType = QStringLiteral("QCS");
        server.m_Region = QStringLiteral("US");
        server.m_Ip = QString::fromLatin1(ip);
        server.m_Port = 9000;
        g.m_serverList.append(server);
    }
    g.PingServerList();
    EXPECT_GE(g.m_serverList[2].m_PingTime, 0) << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(g.m_serverList[3].m_PingTime, -1);
    EXPECT_EQ(log.filter(QStringLiteral("RTT:QCS,US,")).size(), 4);
    EXPECT_TRUE(log.contains(QStringLiteral("RTT:QCS,US,no.such.host.invalid:9000->Unable to ping")));
    g.ShutdownSession();
}
