// The loopback framing: values round trip, readers refuse what runs past the body, the decoder
// cuts a stream at any split and fails on an oversized frame, and a channel carries frames.
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

#include "bridges/common/LoopbackFrame.h"
#include "common/TestWait.h"

using namespace Loopback;

namespace {

// Drops the header, leaving the bytes a CFrameReader is given.
QByteArray Body(const QByteArray& frame)
{
    return frame.mid(HeaderBytes);
}

TEST(LoopbackFrame, ValuesRoundTrip)
{
    // 1 << 40 does not fit in 32 bits, so a shortened 64-bit value would show; 1.25 is exact in
    // binary, so it can be compared with plain equality.
    const QByteArray frame =
        CFrameWriter(7).PutU8(9).PutI32(-5).PutI64(1ll << 40).PutF64(1.25).PutText("VOD.L").Frame();
    CFrameDecoder decoder;
    decoder.Feed(frame);
    quint16 kind = 0;
    QByteArray body;
    ASSERT_TRUE(decoder.Next(kind, body));
    EXPECT_EQ(kind, 7);
    CFrameReader r(body);
    quint8 u8;
    qint32 i32;
    qint64 i64;
    double f;
    QString text;
    // A body carries no types or names: values must be read in the order they were written, and &&
    // keeps to that order and stops at the first failure.
    ASSERT_TRUE(r.GetU8(u8) && r.GetI32(i32) && r.GetI64(i64) && r.GetF64(f) && r.GetText(text));
    EXPECT_EQ(u8, 9);
    EXPECT_EQ(i32, -5);
    EXPECT_EQ(i64, 1ll << 40);
    EXPECT_EQ(f, 1.25);
    EXPECT_EQ(text, QStringLiteral("VOD.L"));
    EXPECT_TRUE(r.AtEnd());
    EXPECT_FALSE(r.GetI32(i32));
}

TEST(LoopbackFrame, ReadersRefuseShortBodies)
{
    // GetBytes first reads a 32-bit length, then that many bytes. The cases break each step: 3
    // bytes where the length needs 4, a length of 100 with 3 bytes behind it, and a length of -1.
    const struct {
        const char* name;
        QByteArray body;
    } cases[] = {
        {"three bytes of a number", QByteArray("\x01\x02\x03", 3)},
        {"length past the end", Body(CFrameWriter(1).PutI32(100).Frame()) + "abc"},
        {"negative length", Body(CFrameWriter(1).PutI32(-1).Frame())},
    };
    for (const auto& c : cases) {
        CFrameReader r(c.body);
        QByteArray bytes;
        EXPECT_FALSE(r.GetBytes(bytes)) << c.name;
        // A refused read leaves the reader at its end, so nothing further is taken from a body
        // that has proved wrong.
        EXPECT_TRUE(r.AtEnd()) << c.name;
    }
}

TEST(LoopbackFrame, DecoderCutsAtAnySplit)
{
    QByteArray stream;
    // Texts of 0, 3, 6, 9 and 12 letters give frames of different sizes, so the splits fall at
    // different places in them.
    for (int i = 0; i < 5; ++i)
        stream += CFrameWriter(quint16(i)).PutText(QString(i * 3, u'x')).Frame();
    // Both ends count: split 0 feeds nothing first, and split size() feeds everything first and
    // nothing after.
    for (int split = 0; split <= stream.size(); ++split) {
        CFrameDecoder decoder;
        decoder.Feed(stream.left(split));
        int kinds = 0;
        quint16 kind;
        QByteArray body;
        // Frames already whole must come out before the rest is fed. The count runs on through
        // both loops, so a frame lost, repeated or out of order shows as a wrong kind or a total
        // other than 5.
        while (decoder.Next(kind, body))
            EXPECT_EQ(kind, kinds++);
        decoder.Feed(stream.mid(split));
        while (decoder.Next(kind, body))
            EXPECT_EQ(kind, kinds++);
        EXPECT_EQ(kinds, 5) << split;
    }
}

TEST(LoopbackFrame, OversizedFrameFailsTheStream)
{
    QByteArray header(HeaderBytes, 0);
    const quint32 big = MaxBody + 1;
    // The body length is the header's first four bytes. One over the limit must fail on the header
    // alone, without waiting for a body.
    memcpy(header.data(), &big, 4);
    CFrameDecoder decoder;
    decoder.Feed(header);
    quint16 kind;
    QByteArray body;
    EXPECT_FALSE(decoder.Next(kind, body));
    EXPECT_TRUE(decoder.Failed());
    // After a bad length there is no telling where the next frame starts, so the failure is final:
    // even a good frame is not decoded.
    decoder.Feed(CFrameWriter(1).Frame());
    EXPECT_FALSE(decoder.Next(kind, body));
}

TEST(LoopbackFrame, ChannelCarriesFramesBothWays)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    CChannel client;
    std::unique_ptr<CChannel> peer;
    QList<quint16> atPeer, atClient;
    QString closed;
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        peer = std::make_unique<CChannel>(server.nextPendingConnection());
        peer->onFrame = [&](quint16 kind, const QByteArray&) {
            atPeer << kind;
            // The answer's kind tells which frame it belongs to: 1 brings 101, 2 brings 102.
            peer->Send(CFrameWriter(quint16(kind + 100)).PutBytes(QByteArray(40000, 'z')).Frame());
        };
    });
    client.onFrame = [&](quint16 kind, const QByteArray& body) {
        atClient << kind;
        // 40000 bytes and the 4-byte length PutBytes puts before them.
        EXPECT_EQ(body.size(), 40004);
    };
    client.onClosed = [&](const QString& reason) { closed = reason; };
    // Two frames in one Send, so the peer has to cut them apart itself.
    client.onConnected = [&] { client.Send(CFrameWriter(1).Frame() + CFrameWriter(2).Frame()); };
    client.Connect(QStringLiteral("127.0.0.1"), server.serverPort());
    ASSERT_TRUE(WaitFor([&] { return atClient.size() == 2; }));
    EXPECT_EQ(atPeer, (QList<quint16>{1, 2}));
    EXPECT_EQ(atClient, (QList<quint16>{101, 102}));
    // Destroying the peer's channel ends the connection; the client must hear of it with a reason
    // that is not empty, as the wait below tests for text.
    peer.reset();
    ASSERT_TRUE(WaitFor([&] { return !closed.isEmpty(); }));
}

} // namespace

#include "bridges/vendorsim/VendorSim.h"

namespace {

// A simulated service that answers every frame with its kind plus one.
class EchoService : public IVendorService {
public:
    void OnOpen(CChannel&) override { ++opened; }
    void OnFrame(CChannel& channel, quint16 kind, const QByteArray&) override
    {
        channel.Send(CFrameWriter(quint16(kind + 1)).Frame());
    }
    void OnClosed(CChannel&) override { ++closed; }
    int opened = 0;
    int closed = 0;
};

TEST(VendorSim, RoutesAConnectionByItsHelloAndClosesAnUnknownOne)
{
    CVendorSim sim{CSimOptions()};
    auto owned = std::make_unique<EchoService>();
    // The simulator takes over the service on the next line; this pointer stays good for reading
    // the counters as long as sim lives.
    EchoService* echo = owned.get();
    sim.AddService('E', std::move(owned));
    ASSERT_TRUE(sim.Listen());

    CChannel known;
    QList<quint16> answers;
    known.onFrame = [&](quint16 kind, const QByteArray&) { answers << kind; };
    // The hello and the first frame go out together, so the simulator must pass on what follows
    // the hello. The hello itself gets no echo: the first answer is 42, from 41.
    known.onConnected = [&] { known.Send(CFrameWriter(HelloKind).PutU8('E').Frame() + CFrameWriter(41).Frame()); };
    known.Connect(QStringLiteral("127.0.0.1"), sim.Port());
    ASSERT_TRUE(WaitFor([&] { return answers.size() == 1; }));
    EXPECT_EQ(answers[0], 42);
    EXPECT_EQ(echo->opened, 1);

    CChannel unknown;
    bool closed = false;
    unknown.onClosed = [&](const QString&) { closed = true; };
    // No service was added under '?', so the simulator has nowhere to route this connection and
    // closes it.
    unknown.onConnected = [&] { unknown.Send(CFrameWriter(HelloKind).PutU8('?').Frame()); };
    unknown.Connect(QStringLiteral("127.0.0.1"), sim.Port());
    ASSERT_TRUE(WaitFor([&] { return closed; }));

    known.Close();
    ASSERT_TRUE(WaitFor([&] { return echo->closed == 1; }));
}

TEST(VendorSim, OptionsByName)
{
    CSimOptions options;
    QString error;
    // The list drops "x" and the space before 502, leaving 501, 502 and 503; an option without a
    // value, as --silent, reads as 1, and one not given, as rate, yields the caller's default.
    ASSERT_TRUE(options.Parse({"--port=7001", "--status=501, 502,x,503", "--silent"}, error));
    EXPECT_EQ(options.Int("port", 0), 7001);
    EXPECT_EQ(options.Ints("status"), (QList<int>{501, 502, 503}));
    EXPECT_EQ(options.Int("silent", 0), 1);
    EXPECT_EQ(options.Int("rate", 5), 5);
    EXPECT_FALSE(options.Parse({"port=1"}, error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
