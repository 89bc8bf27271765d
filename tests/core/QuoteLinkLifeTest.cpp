// The quote links' life check: a quote server that stops, or that stalls in the middle of
// a frame, is found dead on the quote timer's tick, logged, dropped and connected again; a
// server that keeps pinging stays.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <sys/socket.h>
#include <unistd.h>

#include "common/TestHooks.h"
#include "common/TestWait.h"
#include "common/CoreTestUtil.h"
#include "core/session/SocketThread.h"
#include "platform/Net.h"

namespace {

struct LifeCase {
    const char* what;
    QByteArray first;   // sent once the link is up
    QByteArray trickle; // sent every 50 ms after it
    bool dead;
};

// Accepts the next connection of the listener within two seconds; -1 when none came.
int AcceptNext(int listenFd)
{
    int fd = -1;
    WaitFor([&] { return (fd = Net::AcceptOne(listenFd)) >= 0; }, 2000);
    return fd;
}

} // namespace

TEST(QuoteLinkLife, DeadLinksAreDroppedAndConnectedAgain)
{
    const LifeCase cases[] = {
        {"a server that stopped", "", "", true},
        {"a frame half sent, then a byte now and then", "1=000100~2=0032~12=1~", "x", true},
        {"a server that pings", "", "1=000000~2=0001~", false},
    };
    for (const LifeCase& c : cases) {
        CoreFixture f;
        CGlobal& g = f.g;
        QStringList log;
        const ScopedLogSink logHook(g, [&](const QString& line) { log.append(line); });
        SocketPair server;
        f.UseDataSocket(server);
        g.m_quoteSilenceMs = 300;
        int listenFd = Net::ListenLoopback(0, 4);
        ASSERT_GE(listenFd, 0);
        QString ip;
        int port = 0;
        ASSERT_TRUE(Net::LocalAddress(listenFd, ip, port));
        g.AddQuoteServerEntry(QStringLiteral("127.0.0.1"), port, QString());
        g.ReconnectQuoteServers();
        ASSERT_EQ(g.m_quoteConns.size(), 1) << c.what;
        CSocketThread* first = g.m_quoteConns[0];
        int peer = AcceptNext(listenFd);
        ASSERT_GE(peer, 0) << c.what;
        ASSERT_TRUE(WaitFor([&] { return g.AllQuoteServersInUse(); })) << c.what;
        if (!c.first.isEmpty()) { ASSERT_EQ(::send(peer, c.first.constData(), size_t(c.first.size()), 0), c.first.size()); }

        QElapsedTimer clock;
        clock.start();
        while (!clock.hasExpired(600)) {
            if (!c.trickle.isEmpty()) ::send(peer, c.trickle.constData(), size_t(c.trickle.size()), MSG_NOSIGNAL);
            WaitFor([] { return false; }, 50);
        }
        const quint64 deletions = CSocketThread::Deletions();
        g.OnQuoteTimer();
        if (!c.dead) {
            EXPECT_EQ(CSocketThread::Deletions(), deletions) << c.what;
            EXPECT_EQ(g.m_quoteConns, QList<CSocketThread*>{first}) << c.what;
            EXPECT_TRUE(g.AllQuoteServersInUse()) << c.what;
            EXPECT_FALSE(log.filter(QStringLiteral("QCS silent")).size()) << c.what;
        } else {
            EXPECT_EQ(log.filter(QStringLiteral("QCS silent for")).size(), 1) << c.what;
            EXPECT_EQ(CSocketThread::Deletions(), deletions + 1) << c.what; // the new one may reuse its address
            // Shown as a quote server not in use, and connected again on the same tick.
            EXPECT_FALSE(g.AllQuoteServersInUse()) << c.what;
            EXPECT_EQ(g.m_quoteConns.size(), 1) << c.what;
            const int again = AcceptNext(listenFd);
            EXPECT_GE(again, 0) << c.what;
            if (again >= 0) ::close(again);
        }
        g.CloseQuoteConnections();
        ::close(peer);
        ::close(listenFd);
    }
}
