// CSocketThread with its CBaseSocket against a raw peer and against orvix-sim.
#include <QDateTime>
#include <QElapsedTimer>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <gtest/gtest.h>
#include <iostream>

#include "common/TestWait.h"
#include "transport/TransportHelpers.h"
#include "core/global/Global.h"
#include "core/session/SocketThread.h"
#include "platform/Net.h"
#include "protocol/transport/DataSocket.h"
#include "protocol/session/LoginMsgs.h"
#include "protocol/session/SessionMsgs.h"
#include "platform/SteadyClock.h"

namespace {

// The connection posts to the owner's window, so the owner has to outlive it; the destructor drops
// conn first, before peer and owner go.
struct QuoteLink {
    Recorder owner;
    RawPeer peer;
    std::unique_ptr<CSocketThread> conn;

    QuoteLink() { owner.quoteLink = true; }
    ~QuoteLink() { conn.reset(); }

    // With port 0 the link talks to its own RawPeer; any other port is that of a server already
    // running. It succeeds only once the owner has exactly one WM_APP message with lParam 0 and
    // the state is Connected, so a test may write at once.
    bool Open(int port = 0)
    {
        if (port == 0) {
            if (!peer.Listen()) return false;
            port = peer.port;
        }
        conn = std::make_unique<CSocketThread>(owner.GetSafeHwnd());
        if (!conn->Connect("127.0.0.1", port)) return false;
        // peer.port stays 0 unless Listen ran above, so a link to an outside server skips the
        // accept.
        if (peer.port && !peer.AcceptWithin()) return false;
        return WaitFor([&] { return owner.Count(WM_APP) == 1; }) && owner.Last(WM_APP)->lParam == 0 &&
               conn->GetState() == CSocketThread::Connected;
    }
    size_t Received() const { return owner.Messages().size(); }
};

QByteArray QuoteLinkGeneral(const QByteArray& value)
{
    return TextFrame(MsgTypes::GeneralMsg, "690=1~12=1~147=" + value + "~");
}

// Field 543 carries the switch: 1 turns inflating on for the bytes that follow, while 0 leaves the
// link plain, as CompressionMessageWithoutFlagChangesNothing checks.
QByteArray CompressionOn()
{
    return TextFrame(MsgTypes::CompressionMsg, "690=1~12=1~543=1~");
}

} // namespace

TEST(QuoteLink, FramesSplitAndBatched)
{
    QuoteLink link;
    ASSERT_TRUE(link.Open());
    const QByteArray a = QuoteLinkGeneral("a"), b = QuoteLinkGeneral("b");
    // Seven bytes end inside the 16-byte header, so the reader cannot even know the frame's length
    // yet.
    ASSERT_TRUE(link.peer.Write(a.left(7)));
    // A condition that is never true makes WaitFor a plain pause, here 50 ms in which a frame
    // delivered too early would show.
    WaitFor([] { return false; }, 50);
    EXPECT_EQ(link.Received(), 0u);
    // One write completes a, brings all of b and adds a three-byte frame. The explicit length 3 is
    // needed because the literal holds a zero byte; its last byte, 0x0d, comes out as type 13
    // below.
    ASSERT_TRUE(link.peer.Write(a.mid(7) + b + QByteArray("2\0\x0d", 3)));
    ASSERT_TRUE(WaitFor([&] { return link.Received() == 3; }));
    EXPECT_EQ(link.owner.Messages()[0]->FrameBuffer(), a);
    EXPECT_EQ(link.owner.Messages()[1]->FrameBuffer(), b);
    EXPECT_EQ(link.owner.Messages()[2]->GetType(), 13);
}

TEST(QuoteLink, PingIsAnsweredAndNeverQueued)
{
    QuoteLink link;
    ASSERT_TRUE(link.Open());
    // The ping is a bare header with length 000000. The general frame behind it is the marker:
    // once that has arrived, a queued ping would have been counted before it.
    ASSERT_TRUE(link.peer.Write("1=000000~2=0001~" + GeneralFrame("after")));
    ASSERT_TRUE(WaitFor([&] { return link.Received() == 1; }));
    EXPECT_EQ(link.owner.Messages()[0]->FrameBuffer(), GeneralFrame("after"));
    QByteArray answer;
    ASSERT_TRUE(WaitFor([&] {
        // The 16 bytes may come in pieces, so they are gathered over the polls. Comparing the
        // whole answer afterwards also catches bytes beyond one reply.
        answer += link.peer.ReadAvailable();
        return answer.size() >= 16;
    }));
    EXPECT_EQ(answer, QByteArray("1=000000~2=0001~"));
    EXPECT_GE(link.conn->GetLastPingTime(), SteadyClock::NowSecs() - 5);
}

TEST(QuoteLink, CompressionSwitchMidStream)
{
    QuoteLink link;
    ASSERT_TRUE(link.Open());
    // One ZStream serves the whole link, since the receiver inflates a single continuous stream; a
    // second ZStream would put a new zlib header in the middle of it.
    ZStream z;
    // The compression message and the first compressed bytes in one write; then a run
    // of frames larger than the receive buffer, so that frames straddle inflate passes.
    ASSERT_TRUE(link.peer.Write(QuoteLinkGeneral("plain") + CompressionOn() + z.Deflate(QuoteLinkGeneral("first"))));
    // Three frames were sent but two are expected: the link acts on the compression message itself
    // and does not pass it on.
    ASSERT_TRUE(WaitFor([&] { return link.Received() == 2; }));
    EXPECT_TRUE(link.conn->IsCompressed());
    QByteArray run;
    const int count = 12000;
    // Padding on the left to 90 characters gives frames of equal length that still differ by their
    // number. The bodies are 15 + 90 + 1 = 106 bytes, so 12000 of them exceed 1.2 million bytes
    // before headers.
    for (int i = 0; i < count; ++i)
        run += QuoteLinkGeneral(QByteArray::number(i).rightJustified(90, 'v'));
    ASSERT_GT(run.size(), CBaseSocket::ReceiveBufferSize);
    ASSERT_TRUE(link.peer.Write(z.Deflate(run)));
    ASSERT_TRUE(WaitFor([&] { return link.Received() == size_t(2 + count); }, 20000));
    auto msgs = link.owner.Messages();
    EXPECT_EQ(msgs[0]->FrameBuffer(), QuoteLinkGeneral("plain"));
    EXPECT_EQ(msgs[1]->FrameBuffer(), QuoteLinkGeneral("first"));
    // The last frame matching as well as the count shows that no bytes were lost or shifted where
    // frames were cut between passes.
    EXPECT_EQ(msgs.back()->FrameBuffer(), QuoteLinkGeneral(QByteArray::number(count - 1).rightJustified(90, 'v')));
    EXPECT_EQ(link.conn->GetState(), CSocketThread::Connected);
}

TEST(QuoteLink, PingFloodOnACompressedLinkIsAnsweredNotQueued)
{
    QuoteLink link;
    ASSERT_TRUE(link.Open());
    ZStream z;
    constexpr int kPings = 65536; // 1 MiB of pings, a few KiB on the wire
    QByteArray pings;
    for (int i = 0; i < kPings; ++i)
        pings += "1=000000~2=0001~";
    ASSERT_TRUE(link.peer.Write(CompressionOn() + z.Deflate(pings + GeneralFrame("after"))));
    qint64 answered = 0;
    ASSERT_TRUE(WaitFor([&] {
        // The answers are read while waiting, because a peer that never reads fills the link's
        // send side until it fails, as in FullQueueFailsTheLink.
        answered += link.peer.ReadAvailable().size();
        // The sum must be exact: 65536 answers of 16 bytes are 1048576 bytes, sent uncompressed
        // although the input is compressed. A surplus answer read in the same poll would keep this
        // false until the timeout.
        return answered == qint64(kPings) * 16 && link.Received() == 1;
    }, 20000));
    EXPECT_EQ(link.owner.Messages()[0]->FrameBuffer(), GeneralFrame("after"));
    EXPECT_EQ(link.conn->GetState(), CSocketThread::Connected);
}

namespace {
// A connection that only counts what its socket passes on.
class CountingLink : public CQuoteLink {
public:
    // A null text is stored as "closed", so that bad stays null only while no failure was
    // reported. Only the pointer is kept, so the text has to outlive the check.
    void SetLinkBad(const char* text) override { bad = text ? text : "closed"; }
    void SetPeerAddress(const QString&, int) override {}
    // The messages handed over belong to the receiver, which deletes each one after adding its
    // size.
    void QueueReceived(const std::vector<CBaseMsg*>& msgs) override
    {
        for (CBaseMsg* m : msgs) {
            bytes += m->FrameBuffer().size();
            delete m;
        }
        count += msgs.size();
    }
    size_t count = 0;
    qint64 bytes = 0;
    const char* bad = nullptr;
};

// A socket of the counting connection, connected to a raw peer.
struct CountedSocket {
    // Members are destroyed in reverse order, so the socket goes before the counter it points to.
    RawPeer peer;
    CountingLink counter;
    CBaseSocket socket;

    // The connection is set before Connect, so the socket has somewhere to report from the start.
    // The test then calls ReadSocket itself and can measure what a single read hands over.
    bool Open()
    {
        socket.SetConnection(&counter);
        return peer.Listen() && socket.Connect("127.0.0.1", peer.port) && peer.AcceptWithin();
    }
};

QByteArray Repeated(const QByteArray& frame, int count)
{
    QByteArray run;
    for (int i = 0; i < count; ++i)
        run += frame;
    return run;
}
} // namespace

TEST(QuoteLink, OneReadInflatesABoundedAmountAndTheRestFollows)
{
    CountedSocket link;
    ASSERT_TRUE(link.Open());
    RawPeer& peer = link.peer;
    CountingLink& counter = link.counter;
    CBaseSocket& socket = link.socket;
    ZStream z;
    const QByteArray frame = GeneralFrame("x");
    constexpr int kFrames = 40000;
    const QByteArray run = Repeated(frame, kFrames);
    // More than four budgets of inflated data guarantee that the first read has to leave input
    // behind.
    ASSERT_GT(run.size(), 4 * CBaseSocket::InflateBudget);
    const QByteArray wire = CompressionOn() + z.Deflate(run);
    ASSERT_LT(wire.size(), 64 * 1024);
    ASSERT_TRUE(peer.Write(wire));

    // The first read takes the whole burst from the socket but inflates only its budget.
    int bytes = 0, error = 0;
    ASSERT_TRUE(WaitFor([&] {
        // The burst may not have arrived yet: a read that finds nothing must still succeed, with
        // bytes at 0, and the wait ends at the first one that takes something.
        EXPECT_TRUE(socket.ReadSocket(bytes, error));
        return bytes > 0;
    }));
    EXPECT_TRUE(socket.HasHeldInput());
    EXPECT_LE(counter.bytes, CBaseSocket::InflateBudget);
    EXPECT_GT(counter.count, 0u);
    // The rest follows read by read, with nothing more on the socket.
    for (int reads = 0; socket.HasHeldInput() && reads < 100; ++reads) {
        // The counter is sampled before each read to bound that read alone; the limit of 100 reads
        // keeps a socket that never drains from looping forever.
        const qint64 before = counter.bytes;
        ASSERT_TRUE(socket.ReadSocket(bytes, error));
        // A pass may complete the frame that the one before left unfinished.
        EXPECT_LE(counter.bytes - before, CBaseSocket::InflateBudget + frame.size());
    }
    EXPECT_FALSE(socket.HasHeldInput());
    EXPECT_EQ(counter.count, size_t(kFrames));
    EXPECT_EQ(counter.bad, nullptr);
}

// A plain burst far larger than one read is taken a bounded piece at a time, so that the
// messages of one hand-over stay few.
TEST(QuoteLink, OnePlainReadTakesABoundedPiece)
{
    CountedSocket link;
    ASSERT_TRUE(link.Open());
    RawPeer& peer = link.peer;
    CountingLink& counter = link.counter;
    CBaseSocket& socket = link.socket;
    const QByteArray frame = GeneralFrame("x");
    constexpr int kFrames = 20000;
    const QByteArray run = Repeated(frame, kFrames);
    ASSERT_GT(run.size(), 4 * CBaseSocket::PlainReadSize);
    // The test reads nothing until Write returns, so the system's socket buffers must take the
    // whole run. A much larger kFrames could make Write run into its time limit.
    ASSERT_TRUE(peer.Write(run));
    int bytes = 0, error = 0, reads = 0;
    ASSERT_TRUE(WaitFor([&] {
        const qint64 before = counter.bytes;
        EXPECT_TRUE(socket.ReadSocket(bytes, error));
        // Only reads that brought data count, as polls between arrivals return 0 bytes.
        reads += bytes > 0;
        // A read may complete the frame that the one before left unfinished.
        EXPECT_LE(counter.bytes - before, CBaseSocket::PlainReadSize + frame.size());
        return counter.count == size_t(kFrames);
    }));
    // The run is longer than four pieces of PlainReadSize, so fewer than four reads would mean
    // that one took more than its piece.
    EXPECT_GE(reads, 4);
    EXPECT_EQ(counter.bad, nullptr);
}

// A quiet link (a frame every 2 ms) wakes the user-interface thread at most once a pause,
// for all the frames of that time, and every frame arrives.
TEST(QuoteLink, QuietLinkIsDeliveredInBatches)
{
    // Wakes count the posted notices and messages the frames drained on them; the gap between the
    // two is the batching under test.
    struct Owner : CMsgProc {
        int wakes = 0, messages = 0;
        LRESULT WindowProc(UINT message, WPARAM, LPARAM) override
        {
            if (message == SocketMsgs::Received) {
                ++wakes;
                Global().DrainReceivedMsgs([&](CBaseMsg&, CSocketThread*) { ++messages; }, 1 << 30);
            }
            return 0;
        }
    } owner;
    RawPeer peer;
    ASSERT_TRUE(peer.Listen());
    CSocketThread conn(owner.GetSafeHwnd());
    ASSERT_TRUE(conn.Connect("127.0.0.1", peer.port));
    ASSERT_TRUE(peer.AcceptWithin());
    constexpr int kFrames = 100;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < kFrames; ++i) {
        ASSERT_TRUE(peer.Write(GeneralFrame(QByteArray::number(i))));
        // The pause spaces the writes out, so that the link sees a trickle and not one burst it
        // would batch anyway.
        WaitFor([] { return false; }, 2);
    }
    ASSERT_TRUE(WaitFor([&] { return owner.messages == kFrames; }));
    // One wake a frame would be some fifty in the first 100 ms alone.
    EXPECT_LE(owner.wakes, int(t.elapsed() / CSocketThread::QuietPauseMs) + 2);
}

namespace {
// A deflated run of zeros, a MiB a piece: 256 MiB are some 260 KiB on the wire.
QByteArray DeflatedZeros(ZStream& z, qint64 bytes)
{
    // One piece is deflated again and again, so only the compressed output grows in memory. The
    // total is rounded up to whole pieces: 1.5 MiB would give 2 MiB.
    const QByteArray piece(1 << 20, '\0');
    QByteArray out;
    for (qint64 done = 0; done < bytes; done += piece.size())
        out += z.Deflate(piece);
    return out;
}
} // namespace

// A zlib bomb of zeros fails its link at the first frame that cannot be one, having held no more
// than a frame's worth of what it inflates; a second link of the same owner goes on.
TEST(QuoteLink, ZlibBombOfZerosFailsOnlyItsLink)
{
    // In the first case the zeros stand where a header should be and fail at once. In the second a
    // valid header announces a body of 999999 bytes, so the link must gather that many zeros
    // before it can reject the frame.
    const struct {
        const char* name;
        QByteArray lead; // inflated bytes before the zeros
        const char* text;
    } cases[] = {
        {"zeros from the first byte", "", "Msg header decode error"},
        {"zeros as the largest text frame", "1=999999~2=0032~", "Error decoding routing info"},
    };
    for (const auto& c : cases) {
        QuoteLink bombed, other;
        ASSERT_TRUE(bombed.Open()) << c.name;
        ASSERT_TRUE(other.Open()) << c.name;
        ZStream z;
        // The lead and the zeros go through the same z, which makes them one stream to the
        // receiver.
        QByteArray wire = CompressionOn() + z.Deflate(c.lead);
        wire += DeflatedZeros(z, qint64(256) << 20);
        ASSERT_LT(wire.size(), 512 * 1024) << c.name;
        // The baseline is taken after the wire bytes are built, so their memory is not charged to
        // the link.
        const qint64 before = ResidentBytes();
        qint64 peak = before;
        bombed.peer.Write(wire); // the link may close before it has all
        ASSERT_TRUE(WaitFor([&] {
            // Memory is sampled on every poll, because a peak during inflating may be gone by the
            // time the failure is reported.
            peak = qMax(peak, ResidentBytes());
            return bombed.owner.Count(WM_APP + 3) == 1;
        })) << c.name;
        EXPECT_EQ(bombed.owner.Last(WM_APP + 3)->text, QByteArray(c.text)) << c.name;
        EXPECT_EQ(bombed.conn->GetState(), CSocketThread::Bad) << c.name;
        EXPECT_EQ(bombed.Received(), 0u) << c.name;
        // The allowance is 8 MiB against 256 MiB of inflated zeros, so holding even a small part
        // of them would fail here.
        EXPECT_LT(peak - before, qint64(8) << 20) << c.name << ": " << (peak - before);

        ASSERT_TRUE(other.peer.Write(QuoteLinkGeneral("after"))) << c.name;
        ASSERT_TRUE(WaitFor([&] { return other.Received() == 1; })) << c.name;
        EXPECT_EQ(other.conn->GetState(), CSocketThread::Connected) << c.name;
        EXPECT_EQ(other.owner.Count(WM_APP + 3), 0) << c.name;
        std::cerr << "zlib bomb, " << c.name << ": " << wire.size() << " bytes on the wire, resident memory +"
                  << (peak - before) / 1024 << " KiB at most\n";
    }
}

TEST(QuoteLink, CompressionMessageWithoutFlagChangesNothing)
{
    QuoteLink link;
    ASSERT_TRUE(link.Open());
    // The general frame follows uncompressed; it can only be read if the link did not start
    // inflating.
    ASSERT_TRUE(link.peer.Write(TextFrame(MsgTypes::CompressionMsg, "690=1~12=1~543=0~") + QuoteLinkGeneral("x")));
    ASSERT_TRUE(WaitFor([&] { return link.Received() == 1; }));
    EXPECT_FALSE(link.conn->IsCompressed());
    EXPECT_EQ(link.owner.Messages()[0]->GetType(), MsgTypes::GeneralMsg);
}

TEST(QuoteLink, BadInputFailsTheLink)
{
    // The cases break different stages: a wrong first byte; a seven-digit length that shifts the
    // fields though the header keeps 16 bytes; a correct length of 6 for "3=IBM~" but no routing
    // fields; and plain text where a zlib stream must begin.
    struct Case {
        QByteArray bytes;
        const char* text;
    } cases[] = {
        {"?=000000~2=0001~", "Msg header decode error"},
        {"1=1000000~2=001~", "Msg header decode error"},
        {"1=000006~2=0032~3=IBM~", "Error decoding routing info"},
        {CompressionOn() + "this is not a zlib stream", "Inflate error"},
    };
    for (const Case& c : cases) {
        QuoteLink link;
        ASSERT_TRUE(link.Open());
        // A good frame follows the bad bytes to show that nothing behind the error is delivered.
        ASSERT_TRUE(link.peer.Write(c.bytes + QuoteLinkGeneral("after")));
        ASSERT_TRUE(WaitFor([&] { return link.owner.Count(WM_APP + 3) == 1; })) << c.text;
        EXPECT_EQ(link.owner.Last(WM_APP + 3)->text, QByteArray(c.text));
        EXPECT_EQ(link.conn->GetState(), CSocketThread::Bad);
        EXPECT_EQ(link.Received(), 0u);
        // A failed link must also refuse to send.
        CPingMsg ping;
        EXPECT_FALSE(link.conn->SendMsg(ping));
    }
}

TEST(QuoteLink, PeerCloseIsReportedOnce)
{
    QuoteLink link;
    ASSERT_TRUE(link.Open());
    link.peer.CloseClient();
    ASSERT_TRUE(WaitFor([&] { return link.owner.Count(WM_APP + 2) == 1; }));
    // The extra 300 ms give a second close report time to appear.
    WaitFor([] { return false; }, 300);
    EXPECT_EQ(link.owner.Count(WM_APP + 2), 1);
    EXPECT_EQ(link.conn->GetState(), CSocketThread::Bad);
}

TEST(QuoteLink, ConnectRefused)
{
    int port = 0;
    {
        // The block's end destroys the listener and frees its port, so the number stays known
        // while connecting to it is refused.
        RawPeer closed; // a port where nothing listens any more
        ASSERT_TRUE(closed.Listen());
        port = closed.port;
    }
    Recorder owner;
    CSocketThread conn(owner.GetSafeHwnd());
    // Connect returning true means only that the attempt began; the refusal arrives later as
    // WM_APP with lParam -1, and the state stays Connecting.
    ASSERT_TRUE(conn.Connect("127.0.0.1", port));
    ASSERT_TRUE(WaitFor([&] { return owner.Count(WM_APP) == 1; }));
    EXPECT_EQ(owner.Last(WM_APP)->lParam, -1);
    WaitFor([] { return false; }, 150);
    EXPECT_EQ(owner.Count(WM_APP), 1);
    EXPECT_EQ(conn.GetState(), CSocketThread::Connecting);
}

TEST(QuoteLink, FullQueueFailsTheLink)
{
    QuoteLink link;
    ASSERT_TRUE(link.Open()); // the peer never reads
    CGeneralMsg big;
    big.m_Value = QString(100000, 'q');
    int sent = 0;
    // The loop ends when SendMsg refuses a message. The cap of 1000, about 100 million characters,
    // ends it if the queue had no limit.
    while (sent < 1000 && link.conn->SendMsg(big))
        ++sent;
    EXPECT_LT(sent, 1000);
    EXPECT_EQ(link.conn->GetState(), CSocketThread::Bad);
}

TEST(QuoteLink, AcceptedBridgeRecordsItsPeer)
{
    struct Owner : CMsgProc {
        CSocketThread* conn = nullptr;
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM) override
        {
            if (message == SocketMsgs::Accept) conn->AcceptConnection(*reinterpret_cast<CListenSocket*>(wParam));
            return 0;
        }
    } owner;
    Recorder events;
    CSocketThread conn(events.GetSafeHwnd());
    // The pointer must be set before the listener starts, since the Accept handler uses it
    // unchecked.
    owner.conn = &conn;
    CListenSocket listener(owner.GetSafeHwnd());
    ASSERT_TRUE(listener.Listen());
    RawPeer client;
    // RawPeer serves here only as the owner of the descriptor, which its destructor closes.
    client.client = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(quint16(listener.Port()));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(client.client, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    QString ip;
    int localPort = 0;
    // The client's own local port is what the accepting side sees as its peer's port, hence the
    // comparison with m_serverPort.
    ASSERT_TRUE(Net::LocalAddress(client.client, ip, localPort));
    ASSERT_TRUE(WaitFor([&] { return events.Count(WM_APP) == 1; }));
    EXPECT_EQ(conn.m_serverAddress, "127.0.0.1");
    EXPECT_EQ(conn.m_serverPort, localPort);
    EXPECT_EQ(conn.GetState(), CSocketThread::Connected);
}

TEST(QuoteLinkSim, IdentifyCompressionAndPing)
{
    for (bool compress : {false, true}) {
        SimProcess sim;
        // The client asks for compression in both rounds, so the server's option alone decides
        // what IsCompressed must return.
        ASSERT_TRUE(sim.Start(compress ? QStringList{"--compress"} : QStringList{}));
        QuoteLink link;
        ASSERT_TRUE(link.Open(sim.quotePort));
        CIdentifyMsg id;
        id.m_Object = "ann";
        id.m_Encoding = MsgEncodings::Binary;
        id.SetMsgReason(MsgReasons::PropagateRegistration);
        id.m_Pid = "ann";
        id.m_ProcessType = ProcessTypes::Station;
        id.m_CompressMsgs = true;
        link.conn->FillSourceInfo(id);
        ASSERT_TRUE(link.conn->SendMsg(id));
        // The identify reply, then the feed keys the server serves.
        ASSERT_TRUE(WaitFor([&] { return link.Received() == 2; }));
        // The recorded message is rebuilt as its own type; the type check after it has to pass
        // before the static_cast is valid.
        auto reply = Global().CreateMessageOfType(*link.owner.Messages()[0]);
        ASSERT_EQ(reply->GetType(), MsgTypes::IdentifyMsg);
        EXPECT_EQ(static_cast<CIdentifyMsg*>(reply.get())->m_QuoteProvider, 'S');
        EXPECT_EQ(link.conn->IsCompressed(), compress);
        EXPECT_EQ(link.owner.Messages()[1]->GetType(), MsgTypes::RegisterMsg);

        // The server answers a ping with its header (compressed or not); the answer is
        // taken by the link itself and never reaches the list.
        const qint64 before = link.conn->GetLastFrameTime();
        // The pause lets the clock move on, so that the ping's answer gets a time strictly later
        // than before.
        WaitFor([] { return false; }, 20);
        CPingMsg ping;
        ASSERT_TRUE(link.conn->SendMsg(ping));
        ASSERT_TRUE(WaitFor([&] { return link.conn->GetLastFrameTime() > before; }));
        WaitFor([] { return false; }, 50);
        EXPECT_EQ(link.Received(), 2u);
        EXPECT_EQ(link.conn->GetState(), CSocketThread::Connected);
    }
}
