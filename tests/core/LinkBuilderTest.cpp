// A quote connection's worker and builder: messages arrive built and in order, handled
// messages go back to the connection, and a user-interface thread that falls behind
// holds the connection back instead of letting the received list grow without bound.
#include <QCoreApplication>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <thread>
#include <typeinfo>
#include <unistd.h>

#include "common/SimClient.h"
#include "common/TestWait.h"
#include "common/CoreTestUtil.h"
#include "core/session/SocketThread.h"
#include "platform/Net.h"
#include "protocol/marketdata/BookMsgs.h"
#include "protocol/session/SessionMsgs.h"

namespace {

QByteArray QuoteFrames(int from, int count, bool trades = false)
{
    QByteArray out;
    unsigned char area[Frame::MaxBinaryFrameLen];
    for (int i = from; i < from + count; ++i) {
        CQuoteMsg q;
        q.m_Symbol = QStringLiteral("S%1").arg(i % 97);
        q.m_Exch = 'N';
        q.m_ValidFlags[0] = 0x06;
        q.m_BidPrice = 10;
        q.m_AskPrice = 10.01;
        q.m_BidSize = i; // the sequence number
        if (trades) {
            q.m_ValidFlags[0] |= 0x01;
            q.m_LastPrice = 10.005;
            q.m_LastSize = 300;
        }
        out.append(reinterpret_cast<const char*>(area), q.EncodeFrame(area));
    }
    return out;
}

// Book updates of "S<i>@NSDQ-1", their quantity the sequence number; full ones carry every field,
// bare ones only the quantity and price.
QByteArray BookFrames(int from, int count, bool full)
{
    QByteArray out;
    unsigned char area[Frame::MaxBinaryFrameLen];
    for (int i = from; i < from + count; ++i) {
        CBookUpdateMsg b;
        b.m_Sym = QStringLiteral("S%1").arg(i % 7);
        b.m_Origin = QStringLiteral("NSDQ");
        b.m_DisplayType = 1;
        b.m_Qty = i;
        b.m_Price = 10.25;
        if (full) {
            b.m_Action = 'A';
            b.m_Side = 'S';
            b.m_Time = QStringLiteral("093001");
            b.m_EntryText = QStringLiteral("MM%1").arg(i);
            b.m_OrderId = i;
            b.m_QuoteEntitlement0 = 5;
        } else {
            b.m_Action = 'C';
            b.m_Side = 'B';
        }
        out.append(reinterpret_cast<const char*>(area), b.EncodeBinary(area));
    }
    return out;
}

struct Link {
    CoreFixture f;
    Recorder owner;
    int listenFd = -1;
    int peer = -1;
    std::unique_ptr<CSocketThread> link;

    bool Open()
    {
        owner.quoteLink = false;
        listenFd = Net::ListenLoopback(0, 1);
        QString ip;
        int port = 0;
        Net::LocalAddress(listenFd, ip, port);
        link = std::make_unique<CSocketThread>(owner.GetSafeHwnd(), &f.g);
        if (!link->Connect("127.0.0.1", port)) return false;
        if (!WaitFor([&] { return (peer = Net::AcceptOne(listenFd)) >= 0; })) return false;
        return WaitFor([&] { return link->GetState() == CSocketThread::Connected; });
    }
    ~Link()
    {
        link.reset();
        if (peer >= 0) ::close(peer);
        if (listenFd >= 0) ::close(listenFd);
    }
    void Write(const QByteArray& bytes)
    {
        std::thread([fd = peer, bytes] {
            qsizetype done = 0;
            while (done < bytes.size()) {
                const ssize_t n = ::send(fd, bytes.constData() + done, size_t(bytes.size() - done), MSG_NOSIGNAL);
                if (n > 0)
                    done += n;
                else if (errno != EAGAIN && errno != EINTR)
                    return;
                else
                    usleep(1000);
            }
        }).detach();
    }
};

} // namespace

TEST(LinkBuilder, BuiltInOrderAndBounded)
{
    Link l;
    ASSERT_TRUE(l.Open());
    const int total = 30000;
    l.Write(QuoteFrames(0, total));
    // Nobody drains: the list stops growing near its bound. A loaded machine may take a
    // while to cut the first frames, so wait for the list to settle rather than a fixed time.
    ASSERT_TRUE(WaitFor([&] { return l.f.g.ReceivedCount() > 0; }, 20000));
    int held = -1;
    for (int i = 0; i < 60 && held != l.f.g.ReceivedCount(); ++i) {
        held = l.f.g.ReceivedCount();
        WaitFor([] { return false; }, 300);
    }
    EXPECT_GT(held, 0);
    EXPECT_LE(held, 8192 + 512);

    std::vector<int> sequence;
    bool allQuotes = true;
    ASSERT_TRUE(WaitFor(
        [&] {
            l.f.g.DrainReceivedMsgs([&](CBaseMsg& m, CSocketThread*) {
                allQuotes &= typeid(m) == typeid(CQuoteMsg);
                if (auto* q = dynamic_cast<CQuoteMsg*>(&m)) sequence.push_back(q->m_BidSize);
            });
            return int(sequence.size()) == total;
        },
        20000));
    EXPECT_TRUE(allQuotes);
    for (int i = 0; i < total; ++i)
        ASSERT_EQ(sequence[size_t(i)], i);
}

TEST(LinkBuilder, HandledQuotesGoBackAndComeAgain)
{
    Link l;
    ASSERT_TRUE(l.Open());
    TestReceiver window(7);
    l.f.g.GetRegTable().Register("S1@N", MsgTypes::QuoteMsg, &window);
    std::vector<int> seen;
    std::vector<double> lasts;
    window.onMessage = [&](CBaseMsg& m, void*) {
        seen.push_back(static_cast<CQuoteMsg&>(m).m_BidSize);
        lasts.push_back(static_cast<CQuoteMsg&>(m).m_LastPrice);
    };
    // Rounds of quotes, each handled before the next, so that reused quotes carry the
    // new values and nothing of the old: trades, then bids and asks without a last sale.
    for (int round = 0; round < 6; ++round) {
        l.Write(QuoteFrames(round * 97, 97, round % 2 == 0));
        ASSERT_TRUE(WaitFor([&] { return l.f.g.ReceivedCount() == 97; }));
        while (l.f.g.DrainReceivedMsgs([&](CBaseMsg& m, CSocketThread* from) {
            l.f.g.GetMsgHandler().HandleQueuedMessage(&m, from);
        }) > 0) {
        }
        ASSERT_EQ(seen.size(), size_t(round + 1));
        EXPECT_EQ(seen.back(), round * 97 + 1);
        EXPECT_DOUBLE_EQ(lasts.back(), round % 2 == 0 ? 10.005 : -1.0) << round;
    }
}

TEST(LinkBuilder, HandledBookUpdatesGoBackAndReadLikeNewOnes)
{
    Link l;
    ASSERT_TRUE(l.Open());
    // Rounds handled one after the other, full and bare in turn: a book update reused for the next
    // frame carries nothing of the last one's.
    for (int round = 0; round < 6; ++round) {
        const bool full = round % 2 == 0;
        l.Write(BookFrames(round * 50, 50, full));
        ASSERT_TRUE(WaitFor([&] { return l.f.g.ReceivedCount() == 50; }));
        int n = round * 50;
        l.f.g.DrainReceivedMsgs([&](CBaseMsg& m, CSocketThread*) {
            ASSERT_EQ(typeid(m), typeid(CBookUpdateMsg));
            const auto& b = static_cast<const CBookUpdateMsg&>(m);
            EXPECT_EQ(b.m_Qty, n);
            EXPECT_EQ(b.m_Sym, QStringLiteral("S%1").arg(n % 7));
            EXPECT_EQ(b.m_Origin, QStringLiteral("NSDQ"));
            EXPECT_EQ(b.m_DisplayType, 1);
            EXPECT_EQ(b.m_Object, QStringLiteral("S%1@NSDQ-1").arg(n % 7));
            EXPECT_DOUBLE_EQ(b.m_Price, 10.25);
            EXPECT_EQ(b.m_Action, full ? 'A' : 'C');
            EXPECT_EQ(b.m_Side, full ? 'S' : 'B');
            EXPECT_EQ(b.m_Time, full ? QStringLiteral("093001") : QString());
            EXPECT_EQ(b.m_EntryText, full ? QStringLiteral("MM%1").arg(n) : QString());
            EXPECT_EQ(b.m_OrderId, full ? n : -1);
            EXPECT_EQ(b.m_QuoteEntitlement0, full ? 5 : 127);
            ++n;
        });
        EXPECT_EQ(n, round * 50 + 50) << round;
    }
}

TEST(LinkBuilder, FailureNoticeFollowsTheMessagesBeforeIt)
{
    Link l;
    ASSERT_TRUE(l.Open());
    // Three quotes, then a frame that fails the link.
    const QByteArray bytes = QuoteFrames(0, 3) + QByteArray("?=000000~2=0001~");
    ASSERT_EQ(::send(l.peer, bytes.constData(), size_t(bytes.size()), 0), bytes.size());
    ASSERT_TRUE(WaitFor([&] { return l.owner.Count(SocketMsgs::Failed) == 1; }));
    EXPECT_EQ(l.f.g.ReceivedCount(), 3);
    EXPECT_EQ(l.owner.Last(SocketMsgs::Failed)->text, QByteArray("Msg header decode error"));
}

TEST(LinkBuilder, QuoteThatDoesNotDecodeGoesOnInBaseForm)
{
    Link l;
    ASSERT_TRUE(l.Open());
    // A binary quote frame whose routing part reads but which has no key: its body
    // does not decode. The quotes around it are cut into the same reused quotes.
    const char bad[] = {'2', 3, char(MsgTypes::QuoteMsg), 2, char(0x80), char(0x80)};
    for (int round = 0; round < 2; ++round) {
        const QByteArray bytes = QuoteFrames(round * 10, 2) + QByteArray(bad, sizeof bad) + QuoteFrames(round * 10 + 2, 2);
        l.Write(bytes);
        ASSERT_TRUE(WaitFor([&] { return l.f.g.ReceivedCount() == 5; }));
        std::vector<QByteArray> kinds;
        std::vector<int> sequence;
        l.f.g.DrainReceivedMsgs([&](CBaseMsg& m, CSocketThread*) {
            kinds.push_back(typeid(m).name());
            if (auto* q = dynamic_cast<CQuoteMsg*>(&m)) sequence.push_back(q->m_BidSize);
            else EXPECT_EQ(m.GetType(), MsgTypes::QuoteMsg);
        });
        ASSERT_EQ(kinds.size(), 5u);
        EXPECT_EQ(kinds[2], QByteArray(typeid(CBaseMsg).name())) << round;
        EXPECT_EQ(sequence, (std::vector<int>{round * 10, round * 10 + 1, round * 10 + 2, round * 10 + 3})) << round;
    }
}
