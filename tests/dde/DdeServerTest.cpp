// The DDE layer's server and client on a real local socket in a private folder, and juxdde-cli's
// session, against a handler that records the transactions.
#include <QCoreApplication>
#include <QFile>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

#include "common/TestWait.h"
#include "dde/cli/DdeCli.h"
#include "dde/layer/DdeClient.h"
#include "dde/layer/DdeServer.h"

namespace {

// Drives a real server and real clients over a local socket within one process, so what is sent
// arrives only as the event loop turns, and tests wait for a result before they check it. The
// handler logs what the server passes on and picks its answer from the item name, which lets a
// test ask for a refusal, an empty answer or a late one. It also keeps conversation pointers,
// through which tests push values and answer later. The client side collects callbacks into lists,
// and the command-line session runs against the same server fixture.
class RecordingHandler : public IDdeHandler {
public:
    bool OnConnect(CDdeConversation&, const QByteArray& topic) override
    {
        log << "connect " + topic;
        // Any other topic is refused, which the tests use to end a conversation at its start.
        return topic == "Q" || topic == "P" || topic == "R";
    }
    void OnDisconnect(CDdeConversation&) override { log << "disconnect"; }
    bool OnAdviseStart(CDdeConversation& conv, quint16 format, const QByteArray& item) override
    {
        log << "advise " + item;
        // The link is recorded before the answer is chosen, so a refused item takes a place in the
        // list too.
        links.push_back({&conv, item, format});
        return item != "REFUSED";
    }
    void OnAdviseStop(CDdeConversation&, const QByteArray& item) override { log << "stop " + item; }
    void OnRequest(CDdeConversation& conv, quint32 number, quint16 format, const QByteArray& item) override
    {
        log << "request " + item;
        if (item == "LATER") {
            // Nothing is answered here; the test replies later through the kept conversation and
            // number.
            later = {&conv, number};
        } else if (item == "NONE") {
            conv.Reply(number, false, format, {});
        } else if (item == "EMPTY") {
            // An answer that has data, though the data is only a terminating zero, unlike NONE,
            // which has none.
            conv.Reply(number, true, format, QByteArray(1, '\0'));
        } else {
            // Nine bytes are the eight characters of the text and its terminating zero.
            conv.Reply(number, true, format, format == Dde::Table ? Dde::TableCell(1.5) : QByteArray("1.500000", 9));
        }
    }
    bool OnPoke(CDdeConversation&, const QByteArray& item, const QByteArray& data) override
    {
        log << "poke " + item + " " + data;
        return item == "REGARRAY";
    }

    struct Link {
        // Not owned: it may be used only while that conversation is open.
        CDdeConversation* conv;
        QByteArray item;
        quint16 format;
    };
    QList<QByteArray> log;
    std::vector<Link> links;
    std::pair<CDdeConversation*, quint32> later{nullptr, 0};
};

// Member order matters: the server is declared after the handler it refers to, so it is destroyed
// first and can still call the handler while it ends.
struct ServerFixture {
    QTemporaryDir dir;
    RecordingHandler handler;
    // Held by pointer so that a test can end the server early; after a reset the reference below
    // must not be used.
    std::unique_ptr<CDdeServer> owned = std::make_unique<CDdeServer>(handler);
    CDdeServer& server = *owned;
    QString path = dir.path() + QStringLiteral("/JUXDDE");

    // An ASSERT cannot stand in a constructor, as it returns from the function, so a failed Listen
    // is only reported.
    ServerFixture() { EXPECT_TRUE(server.Listen(path)); }

    bool Logged(const QByteArray& line) const { return handler.log.contains(line); }
};

struct ClientRecord {
    CDdeClient client;
    // -1 until the server has answered, then 0 for refused or 1 for accepted.
    int connected = -1;
    // A count and not a flag, so that a second close would show.
    int closed = 0;
    std::vector<std::tuple<quint8, bool, QByteArray>> acks;
    std::vector<std::pair<QByteArray, QByteArray>> data;
    std::vector<std::tuple<quint32, bool, QByteArray>> replies;

    explicit ClientRecord(const QString& path, const QByteArray& topic = "Q")
    {
        // The callbacks are in place before Open, so no early event is missed. They capture this,
        // so the record must not be moved or copied.
        client.onConnected = [this](bool ok) { connected = ok ? 1 : 0; };
        client.onClosed = [this] { ++closed; };
        client.onAck = [this](quint8 k, bool ok, const QByteArray& item) { acks.emplace_back(k, ok, item); };
        client.onData = [this](const QByteArray& item, quint16, const QByteArray& d) { data.emplace_back(item, d); };
        client.onReply = [this](quint32 n, bool has, quint16, const QByteArray& d) { replies.emplace_back(n, has, d); };
        client.Open(path, topic);
    }
};

} // namespace

TEST(DdeServer, ConversationTransactions)
{
    ServerFixture fx;
    ClientRecord c(fx.path);
    ASSERT_TRUE(WaitFor([&] { return c.connected == 1; }));
    ASSERT_TRUE(WaitFor([&] { return fx.server.ConversationCount() == 1; }));

    c.client.AdviseStart("IBM,1");
    c.client.AdviseStart("REFUSED");
    ASSERT_TRUE(WaitFor([&] { return c.acks.size() == 2; }));
    EXPECT_EQ(c.acks[0], std::make_tuple(quint8(Dde::AdviseStart), true, QByteArray("IBM,1")));
    EXPECT_EQ(c.acks[1], std::make_tuple(quint8(Dde::AdviseStart), false, QByteArray("REFUSED")));
    // Entry 0 is IBM,1, the first item advised; the refused one is entry 1.
    fx.handler.links[0].conv->Advise("IBM,1", Dde::Text, "101.500000");
    ASSERT_TRUE(WaitFor([&] { return c.data.size() == 1; }));
    EXPECT_EQ(c.data[0], std::make_pair(QByteArray("IBM,1"), QByteArray("101.500000")));

    const quint32 now = c.client.Request("IBM,1");
    const quint32 none = c.client.Request("NONE");
    const quint32 table = c.client.Request("IBM,1", Dde::Table);
    const quint32 late = c.client.Request("LATER");
    // The fourth request must have reached the handler, though it has no reply yet.
    ASSERT_TRUE(WaitFor([&] { return c.replies.size() == 3 && fx.handler.later.first; }));
    EXPECT_EQ(c.replies[0], std::make_tuple(now, true, QByteArray("1.500000", 9)));
    EXPECT_EQ(c.replies[1], std::make_tuple(none, false, QByteArray()));
    EXPECT_EQ(c.replies[2], std::make_tuple(table, true, Dde::TableCell(1.5)));
    // A request answered late: other transactions go on meanwhile.
    c.client.Poke("REGARRAY", "IBM,GE,");
    c.client.Poke("OTHER", "x");
    c.client.Execute("[quit]");
    c.client.AdviseStop("IBM,1");
    // Two acknowledgements from the advises, two pokes, the execute and the advise stop make six.
    ASSERT_TRUE(WaitFor([&] { return c.acks.size() == 6; }));
    EXPECT_EQ(c.acks[2], std::make_tuple(quint8(Dde::Poke), true, QByteArray("REGARRAY")));
    EXPECT_EQ(c.acks[3], std::make_tuple(quint8(Dde::Poke), false, QByteArray("OTHER")));
    // An execute is refused, and its acknowledgement names no item.
    EXPECT_EQ(c.acks[4], std::make_tuple(quint8(Dde::Execute), false, QByteArray()));
    EXPECT_TRUE(fx.Logged("poke REGARRAY IBM,GE,"));
    EXPECT_TRUE(fx.Logged("stop IBM,1"));
    fx.handler.later.first->Reply(late, true, Dde::Text, "late");
    ASSERT_TRUE(WaitFor([&] { return c.replies.size() == 4; }));
    // The reply is matched by its number, so it may come after later transactions have finished.
    EXPECT_EQ(c.replies[3], std::make_tuple(late, true, QByteArray("late")));

    c.client.Close();
    ASSERT_TRUE(WaitFor([&] { return fx.Logged("disconnect"); }));
    EXPECT_EQ(fx.server.ConversationCount(), 0);
    EXPECT_EQ(fx.server.BadFrames(), 0);
}

TEST(DdeServer, ABusyConversationsValuesWaitForTheIntervalAndAnAnswerTakesThemAlong)
{
    ServerFixture fx;
    fx.server.SetWriteInterval(3600 * 1000); // not up while the test runs
    ClientRecord c(fx.path);
    ASSERT_TRUE(WaitFor([&] { return c.connected == 1; }));
    c.client.AdviseStart("IBM,1");
    ASSERT_TRUE(WaitFor([&] { return c.acks.size() == 1; }));
    CDdeConversation& conv = *fx.handler.links[0].conv;
    // Written just now (the acknowledgement): the values of the next turns wait.
    const qint64 written = fx.server.Writes();
    // The two values are queued in different turns of the loop, and neither turn may write.
    conv.Advise("IBM,1", Dde::Text, "101.500000");
    QCoreApplication::processEvents();
    conv.Advise("IBM,1", Dde::Text, "102.000000");
    for (int turn = 0; turn < 5; ++turn)
        QCoreApplication::processEvents();
    EXPECT_EQ(fx.server.Writes(), written);
    // An answer goes at the end of its turn, the values queued before it first, in one write.
    size_t valuesBeforeReply = 0;
    // Replaces the recorder's callback to note how many values had arrived when the reply did,
    // which shows the order on the wire.
    c.client.onReply = [&](quint32 n, bool has, quint16, const QByteArray& d) {
        valuesBeforeReply = c.data.size();
        c.replies.emplace_back(n, has, d);
    };
    c.client.Request("IBM,1");
    ASSERT_TRUE(WaitFor([&] { return c.replies.size() == 1; }));
    EXPECT_EQ(valuesBeforeReply, 2u);
    // One write for both values and the reply.
    EXPECT_EQ(fx.server.Writes(), written + 1);
    ASSERT_EQ(c.data.size(), 2u);
    EXPECT_EQ(c.data[0].second, "101.500000");
    EXPECT_EQ(c.data[1].second, "102.000000");
    // Held values go once the interval is up.
    fx.server.SetWriteInterval(20);
    conv.Advise("IBM,1", Dde::Text, "102.500000");
    ASSERT_TRUE(WaitFor([&] { return c.data.size() == 3; }));
    EXPECT_EQ(c.data[2].second, "102.500000");
    // Without an interval every turn writes.
    fx.server.SetWriteInterval(0);
    // Each value is awaited before the next is queued, so they fall in different turns and cost
    // one write each.
    const qint64 before = fx.server.Writes();
    conv.Advise("IBM,1", Dde::Text, "103.000000");
    ASSERT_TRUE(WaitFor([&] { return c.data.size() == 4; }));
    conv.Advise("IBM,1", Dde::Text, "103.500000");
    ASSERT_TRUE(WaitFor([&] { return c.data.size() == 5; }));
    EXPECT_EQ(fx.server.Writes(), before + 2);
}

TEST(DdeServer, RefusedTopicsAndServicesEndTheConversation)
{
    ServerFixture fx;
    ClientRecord topic(fx.path, "X");
    ASSERT_TRUE(WaitFor([&] { return topic.connected == 0 && topic.closed == 1; }));
    CDdeClient other;
    int connected = -1;
    other.onConnected = [&](bool ok) { connected = ok; };
    // The topic is good here; the service name alone is what gets it refused.
    other.Open(fx.path, "Q", "OTHER");
    ASSERT_TRUE(WaitFor([&] { return connected == 0; }));
    // The handler hears of an end only for a conversation it accepted.
    EXPECT_FALSE(fx.Logged("disconnect"));
    // No server at all: refused as well.
    ClientRecord nobody(fx.dir.path() + QStringLiteral("/NONE"));
    ASSERT_TRUE(WaitFor([&] { return nobody.connected == 0; }));
}

TEST(DdeServer, MalformedFrameEndsThatConversationOnly)
{
    ServerFixture fx;
    ClientRecord good(fx.path);
    ASSERT_TRUE(WaitFor([&] { return good.connected == 1; }));
    // A frame too long.
    QLocalSocket raw;
    raw.connectToServer(fx.path);
    ASSERT_TRUE(raw.waitForConnected(5000));
    // A length of 0x7fffffff with no body behind it: the server must judge by the length alone,
    // without waiting for the bytes.
    raw.write(QByteArray("\x7f\xff\xff\xff", 4));
    raw.flush();
    ASSERT_TRUE(WaitFor([&] { return fx.server.BadFrames() == 1; }));
    EXPECT_TRUE(WaitFor([&] { return raw.state() == QLocalSocket::UnconnectedState; }));
    // A second connect in a conversation breaks the rules too.
    Dde::Frame again;
    again.kind = Dde::Connect;
    again.service = "JUXDDE";
    again.topic = "Q";
    QLocalSocket raw2;
    raw2.connectToServer(fx.path);
    ASSERT_TRUE(raw2.waitForConnected(5000));
    // Both frames go together; the first opens the conversation and the second is the one counted
    // as bad.
    raw2.write(Dde::Encode(again) + Dde::Encode(again));
    raw2.flush();
    ASSERT_TRUE(WaitFor([&] { return fx.server.BadFrames() == 2; }));
    // The conversation opened before the bad ones still gets its answers, and is the only one
    // left.
    good.client.AdviseStart("GE,1");
    ASSERT_TRUE(WaitFor([&] { return good.acks.size() == 1; }));
    EXPECT_EQ(fx.server.ConversationCount(), 1);
}

TEST(DdeServer, PeerOfAnotherUserIsRefused)
{
    ServerFixture fx;
    qintptr seenFd = -1;
    // Stands in for the lookup of the peer's user and reports a uid one above our own.
    fx.server.peerUid = [&](qintptr fd) {
        seenFd = fd;
        return qint64(::getuid()) + 1;
    };
    ClientRecord c(fx.path);
    ASSERT_TRUE(WaitFor([&] { return c.closed == 1; }));
    EXPECT_EQ(c.connected, 0);
    EXPECT_EQ(fx.server.RefusedPeers(), 1);
    // The lookup was given a real descriptor, not the -1 set above.
    EXPECT_GE(seenFd, 0);
    // The refusal comes before the handler is asked anything, so not even a connect is logged.
    EXPECT_TRUE(fx.handler.log.isEmpty());
    // The kernel's answer for our own peer is our uid.
    fx.server.peerUid = nullptr;
    ClientRecord own(fx.path);
    ASSERT_TRUE(WaitFor([&] { return own.connected == 1; }));
}

TEST(DdeServer, SocketIsTheServicesNameInThePrivateFolder)
{
    const QString path = CDdeServer::SocketPath();
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(path.endsWith(QStringLiteral("/JUXDDE")));
}

namespace {
struct CliRun {
    QByteArray out, err;
    // -1 while the session runs; the exit codes are zero or more, so tests wait for code >= 0.
    int code = -1;
    // Declared after the buffers that its two callbacks write to, so they exist for as long as it
    // does.
    CDdeCli cli{[this](const QByteArray& b) { out += b; }, [this](const QByteArray& b) { err += b; }};
    explicit CliRun(const QStringList& args)
    {
        // Set before Start, so that an exit during Start is caught as well.
        cli.onExit = [this](int c) { code = c; };
        started = cli.Start(args);
    }
    // Its initialiser runs before the constructor's body, so the result of Start is not
    // overwritten.
    bool started = false;
};
} // namespace

TEST(DdeCli, AdvisePrintsLinesAndKeepsTheCsvCurrent)
{
    ServerFixture fx;
    const QString csv = fx.dir.path() + QStringLiteral("/q.csv");
    CliRun run({QStringLiteral("--socket"), fx.path, QStringLiteral("--csv"), csv, QStringLiteral("advise"),
                QStringLiteral("Q"), QStringLiteral("IBM,1"), QStringLiteral("IBM,4")});
    ASSERT_TRUE(run.started);
    ASSERT_TRUE(WaitFor([&] { return fx.handler.links.size() == 2; }));
    // The file must appear before any value has been pushed.
    ASSERT_TRUE(WaitFor([&] { return QFile::exists(csv); }));
    CDdeConversation* conv = fx.handler.links[0].conv;
    conv->Advise("IBM,1", Dde::Text, QByteArray("101.500000"));
    // This value carries its terminating zero (9 + 1 = 10 bytes) and the others do not; both must
    // print alike.
    conv->Advise("IBM,4", Dde::Text, QByteArray("-0.250000", 10));
    conv->Advise("IBM,1", Dde::Text, QByteArray("101.750000"));
    ASSERT_TRUE(WaitFor([&] { return run.out.count('\n') == 3; }));
    EXPECT_EQ(run.out, QByteArray("IBM,1\t101.500000\nIBM,4\t-0.250000\nIBM,1\t101.750000\n"));
    // One row per item in the order given, holding the latest value: 101.750000 has replaced
    // 101.500000. The quotes keep an item with a comma in one column.
    const QByteArray want = "item,value\n\"IBM,1\",101.750000\n\"IBM,4\",-0.250000\n";
    // The file is read again on each try, since it may be written later than the printed lines.
    ASSERT_TRUE(WaitFor([&] {
        QFile f(csv);
        return f.open(QIODevice::ReadOnly) && f.readAll() == want;
    }));
    // The server ends: so does the client.
    fx.owned.reset();
    ASSERT_TRUE(WaitFor([&] { return run.code == CDdeCli::NoServer; }));
}

TEST(DdeCli, RequestAndPoke)
{
    ServerFixture fx;
    struct Case {
        QStringList args;
        int code;
        QByteArray out;
    };
    const QString s = fx.path;
    // With --table the 20 bytes of the cell are printed as 40 hex digits.
    const Case cases[] = {
        {{"request", "Q", "IBM,1"}, CDdeCli::Ok, "IBM,1\t1.500000\n"},
        {{"--table", "request", "Q", "IBM,1"}, CDdeCli::Ok, "IBM,1\t100004000100010001000800000000000000f83f\n"},
        {{"request", "Q", "NONE"}, CDdeCli::Refused, ""},
        {{"request", "Q", "EMPTY"}, CDdeCli::Refused, ""}, // answered with nothing in it
        {{"poke", "Q", "REGARRAY", "IBM,GE,"}, CDdeCli::Ok, ""},
        {{"poke", "Q", "OTHER", "x"}, CDdeCli::Refused, ""},
        {{"request", "X", "IBM,1"}, CDdeCli::NoServer, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        CliRun run(QStringList{QStringLiteral("--socket"), s} + c.args);
        ASSERT_TRUE(run.started);
        ASSERT_TRUE(WaitFor([&] { return run.code >= 0; }));
        EXPECT_EQ(run.code, c.code);
        EXPECT_EQ(run.out, c.out);
        // A run that fails must say why, and one that succeeds must stay silent on the error
        // output.
        EXPECT_EQ(run.err.isEmpty(), c.code == CDdeCli::Ok);
    }
    // Too few or too many arguments, an unknown command, and --table with advise: all are refused
    // at Start, before a connection is tried.
    for (const QStringList& bad :
         {QStringList{"advise", "Q"}, QStringList{"request", "Q", "A", "B"}, QStringList{"poke", "Q", "A"},
          QStringList{"fetch", "Q", "A"}, QStringList{"--table", "advise", "Q", "A"}}) {
        CliRun run(bad);
        EXPECT_FALSE(run.started) << bad.join(u' ').toStdString();
        EXPECT_TRUE(run.err.startsWith("usage:"));
    }
    // An item too long for the service says so, not the usage.
    CliRun tooLong({QStringLiteral("request"), QStringLiteral("Q"), QString(300, u'A')});
    EXPECT_FALSE(tooLong.started);
    EXPECT_TRUE(tooLong.err.startsWith("juxdde-cli: an item is at most 255 characters")) << tooLong.err.constData();
}
