// CDataSocket against a raw loopback peer (framing, failures, queue) and against
// orvix-sim (login over plain TCP and TLS).
#include <csignal>

#include <QCoreApplication>
#include <QFile>
#include <gtest/gtest.h>

#include "common/TestHooks.h"
#include "transport/TransportHelpers.h"
#include "core/global/Global.h"
#include "platform/Net.h"
#include "protocol/transport/DataSocket.h"
#include "protocol/session/LoginMsgs.h"
#include "protocol/MsgFactory.h"
#include "protocol/transport/MsgType.h"
#include "protocol/session/SessionMsgs.h"

namespace {

// A data socket connected to a raw peer.
struct RawLink {
    // Members are destroyed in reverse order, so the socket goes before the owner window it posts
    // to.
    Recorder owner;
    RawPeer peer;
    std::unique_ptr<CDataSocket> socket;

    // Brings the link up in steps. The test sets the socket's states itself, ConnectPending before
    // the call and Connected after the notice, and the notice's lParam must be 0 for success. On
    // false the link is not usable, so tests assert the result.
    bool Open()
    {
        if (!peer.Listen()) return false;
        socket = std::make_unique<CDataSocket>(owner.GetSafeHwnd());
        socket->m_state = SocketStates::ConnectPending;
        if (!socket->Connect("127.0.0.1", peer.port) || !peer.AcceptWithin()) return false;
        if (!WaitFor([&] { return owner.Count(SocketMsgs::Connect) == 1; })) return false;
        socket->m_state = SocketStates::Connected;
        return owner.Last(SocketMsgs::Connect)->lParam == 0;
    }
};

} // namespace

TEST(DataSocket, FramesSplitAndBatched)
{
    RawLink link;
    ASSERT_TRUE(link.Open());
    const QByteArray a = GeneralFrame("a"), b = GeneralFrame("bb"), c = TextFrame(MsgTypes::GeneralMsg, "690=1~12=1~");
    // A header in pieces, then the rest of the frame.
    ASSERT_TRUE(link.peer.Write(a.left(5)));
    // A condition that is never true makes WaitFor a plain pause that still handles events. It
    // gives the socket time to read this piece by itself, before the next one is written.
    WaitFor([] { return false; }, 50);
    ASSERT_TRUE(link.peer.Write(a.mid(5, 12)));
    WaitFor([] { return false; }, 50);
    EXPECT_EQ(link.owner.Count(SocketMsgs::Received), 0);
    // A text header takes 16 bytes: 9 for the length field and 7 for the type field. With 17 bytes
    // in, the header and one byte of the body are known, so the socket can tell exactly how much
    // is missing.
    EXPECT_EQ(link.socket->MissingCount(), a.size() - 17);
    // The rest of a, a ping (consumed), b and c, and a binary frame without body, in one write.
    ASSERT_TRUE(link.peer.Write(a.mid(17) + "1=000000~2=0001~" + b + c + QByteArray("2\0\x0d", 3)));
    ASSERT_TRUE(WaitFor([&] { return link.owner.Count(SocketMsgs::Received) == 4; }));
    auto msgs = link.owner.Messages();
    ASSERT_EQ(msgs.size(), 4u);
    EXPECT_EQ(msgs[0]->FrameBuffer(), a);
    EXPECT_EQ(msgs[1]->FrameBuffer(), b);
    EXPECT_EQ(msgs[2]->FrameBuffer(), c);
    EXPECT_EQ(msgs[3]->m_Encoding, MsgEncodings::Binary);
    // The binary header's last byte, 0x0d, is the type: 13.
    EXPECT_EQ(msgs[3]->GetType(), 13);
    auto general = Global().CreateMessageOfType(*msgs[1]);
    EXPECT_EQ(static_cast<CGeneralMsg*>(general.get())->m_Value, "bb");
    EXPECT_NE(link.socket->m_state, SocketStates::Bad);
}

TEST(DataSocket, LargestTextFrameIsDelivered)
{
    RawLink link;
    ASSERT_TRUE(link.Open());
    // The length field has six digits, so 999999 is the largest body. The other fields and the
    // closing tilde take 16 bytes, and the x's fill the rest; with the header the frame comes to
    // 1000015.
    const QByteArray body = "690=1~12=1~147=" + QByteArray(999999 - 16, 'x') + "~";
    ASSERT_EQ(body.size(), 999999);
    ASSERT_TRUE(link.peer.Write(TextFrame(MsgTypes::GeneralMsg, body)));
    ASSERT_TRUE(WaitFor([&] { return link.owner.Count(SocketMsgs::Received) == 1; }));
    EXPECT_EQ(link.owner.Messages()[0]->m_totalLen, 1000015);
}

TEST(DataSocket, BadInputFailsTheConnection)
{
    // The first three fail in the header: a wrong first tag, a seven-digit length that shifts the
    // separator although the header still has 16 bytes, and a length that is no number. The last
    // two have a valid header and fail in the body, once as text and once as binary.
    struct Case {
        QByteArray bytes;
        const char* text;
    } cases[] = {
        {"X=000000~2=0001~", "Msg header decode error"},
        {"1=1000000~2=001~", "Msg header decode error"},
        {"1=abcdef~2=0001~", "Msg header decode error"},
        {"1=000006~2=0032~3=IBM~", "Error decoding routing info"},
        {QByteArray("2\x02\x0d\x05\x00", 5), "Error decoding routing info"},
    };
    for (const Case& c : cases) {
        RawLink link;
        ASSERT_TRUE(link.Open());
        // A good frame follows the bad one. It must not be delivered, since reading stops for good
        // at the first error.
        ASSERT_TRUE(link.peer.Write(c.bytes + GeneralFrame("after")));
        ASSERT_TRUE(WaitFor([&] { return link.owner.Count(SocketMsgs::Failed) == 1; })) << c.bytes.constData();
        EXPECT_EQ(link.owner.Last(SocketMsgs::Failed)->text, QByteArray(c.text));
        EXPECT_EQ(link.socket->m_state, SocketStates::Bad);
        EXPECT_EQ(link.owner.Count(SocketMsgs::Received), 0);
        // A Bad socket sends nothing and says so.
        CPingMsg ping;
        EXPECT_FALSE(link.socket->SendMsg(ping));
        EXPECT_FALSE(link.socket->SendData("x", 1));
    }
}

TEST(DataSocket, PeerCloseAndIdleAfterwards)
{
    RawLink link;
    ASSERT_TRUE(link.Open());
    link.peer.CloseClient();
    ASSERT_TRUE(WaitFor([&] { return link.owner.Count(SocketMsgs::Closed) == 1; }));
    EXPECT_EQ(link.socket->m_state, SocketStates::Bad);
    // Time for a second notice to turn up: a closed connection must be reported once, not each
    // time the socket is looked at again.
    WaitFor([] { return false; }, 100);
    EXPECT_EQ(link.owner.Count(SocketMsgs::Closed), 1);
}

TEST(DataSocket, FullQueueFailsTheConnection)
{
    RawLink link;
    ASSERT_TRUE(link.Open()); // the peer never reads
    // Once the system's own buffers are full, the 1 MiB chunks pile up in the socket's queue until
    // SendData refuses one. The limit of 100 only keeps the loop from running on should that never
    // happen.
    const QByteArray chunk(1 << 20, 'q');
    int accepted = 0;
    while (accepted < 100 && link.socket->SendData(chunk.constData(), int(chunk.size())))
        ++accepted;
    EXPECT_LT(accepted, 100);
    EXPECT_GE(link.socket->QueuedBuffers(), CDataSocket::QueueLimit);
    EXPECT_EQ(link.socket->m_state, SocketStates::Bad);
    // The state turns Bad inside SendData, but the notice is posted, so the owner sees it only
    // once events are handled.
    ASSERT_TRUE(WaitFor([&] { return link.owner.Count(SocketMsgs::Failed) == 1; }));
    EXPECT_EQ(link.owner.Last(SocketMsgs::Failed)->text, QByteArray("Msg queue too long"));
}

TEST(DataSocket, MessageFreedWhenOwnerIsGone)
{
    RawLink link;
    ASSERT_TRUE(link.Open());
    auto other = std::make_unique<Recorder>();
    // The owner is swapped after connecting, so the connect notice went to link.owner and only the
    // message below is addressed to the window that is about to vanish.
    link.socket->m_owner = other->GetSafeHwnd();
    ASSERT_TRUE(link.peer.Write(GeneralFrame("x")));
    // Read and post, then the owner goes away before delivery.
    ASSERT_TRUE(WaitFor([&] { return link.socket->MissingCount() == 0 && link.socket->m_lastReceiveTime != 0; }));
    other.reset();
    WaitFor([] { return false; }, 50); // the pending message is freed by the layer (checked by ASan/valgrind runs)
    EXPECT_TRUE(CDataSocket::IsLive(link.socket.get()));
    // The bare address is kept past the socket's end to show that IsLive then answers no for it.
    CDataSocket* raw = link.socket.get();
    link.socket.reset();
    EXPECT_FALSE(CDataSocket::IsLive(raw));
}

TEST(MsgType, EntriesAndRegistrations)
{
    // Entries and sockets point at each other with plain pointers: an entry lists its subscribers,
    // a socket its registrations. Both sides have to be linked and unlinked by hand. Two entries
    // of one type stay distinct, here by key.
    CDataSocket a, b;
    auto* e1 = new CMsgType(MsgTypes::QuoteMsg);
    auto* e2 = new CMsgType(MsgTypes::QuoteMsg);
    e1->m_key = "IBM@*";
    e2->m_key = "MSFT@*";
    for (CMsgType* e : {e1, e2}) {
        e->m_subscribers.append(&a);
        a.m_registrations.append(e);
    }
    e1->m_subscribers.append(&b);
    b.m_registrations.append(e1);
    EXPECT_EQ(a.m_registrations.size(), 2);
    EXPECT_NE(a.m_registrations[0], a.m_registrations[1]);
    // The registry unlinks before deleting; the sockets stay as they were otherwise.
    for (CDataSocket* s : e1->m_subscribers)
        s->m_registrations.removeOne(e1);
    delete e1;
    // Only e1 is gone: a keeps e2, and b, which had nothing else, ends up empty.
    EXPECT_EQ(a.m_registrations, QList<CMsgType*>{e2});
    EXPECT_TRUE(b.m_registrations.isEmpty());
    EXPECT_TRUE(CDataSocket::IsLive(&a));
    // a outlives e2, so its list is emptied first and holds no pointer to a deleted entry.
    a.m_registrations.clear();
    delete e2;
}

// ---------------------------------------------------------------- against orvix-sim

namespace {

QString WriteUsers(QTemporaryDir& dir)
{
    // Each line gives a name and a password. The word expired makes the server ask bob for a new
    // password at login.
    return WriteSimUsers(dir.path(), "ann secret\nbob old expired\n");
}

} // namespace

TEST(DataSocketSim, PlainLoginBelowTlsPorts)
{
    QTemporaryDir dir;
    SimProcess sim;
    ASSERT_TRUE(sim.StartWithLowPorts({"--users", WriteUsers(dir)}));
    // Ports from 19050 up are the TLS ones, so a plain login needs a server below that.
    ASSERT_LT(sim.dataPort, 19050);

    SimLink link;
    ASSERT_TRUE(link.Connect(sim.dataPort, false));
    CPingMsg ping; // consumed by the server
    ASSERT_TRUE(link.socket->SendMsg(ping));
    link.SendLogin("ann", "wrong");
    // The number is the reply's position among the messages received. The ping brings no answer,
    // so the login reply is number 0; the second login, on the same connection after the refusal,
    // gets number 1.
    auto reply = link.Next<CLoginMsg>(0);
    ASSERT_TRUE(reply);
    EXPECT_TRUE(reply->HasRejectReason(MsgRejectReasons::InvalidPassword));
    EXPECT_FALSE(reply->m_Text1.isEmpty());

    link.SendLogin("ann", "secret");
    reply = link.Next<CLoginMsg>(1);
    ASSERT_TRUE(reply);
    EXPECT_TRUE(reply->m_rejectReasons.isEmpty());
    EXPECT_EQ(reply->m_Pid, "ann");
    EXPECT_EQ(reply->m_LocalIp, "127.0.0.1");
    EXPECT_EQ(reply->m_LocalPort, link.socket->m_localPort);
    EXPECT_EQ(reply->m_Time.size(), 14);
    EXPECT_EQ(reply->m_PriorTradingDate.size(), 8);
    EXPECT_EQ(reply->m_Flags & LoginReplyFlags::MustChangePassword, 0);

    // A logout leaves with TCP_NODELAY on and the option is restored afterwards.
    Net::SetNoDelay(link.socket->Handle(), false);
    CLogoutMsg logout;
    logout.m_LogoutReason = 11;
    ASSERT_TRUE(link.socket->SendMsg(logout));
    EXPECT_FALSE(Net::GetNoDelay(link.socket->Handle()));
    ASSERT_TRUE(WaitFor([&] { return sim.StdErr().contains("logout of ann (reason 11)"); }));
    EXPECT_FALSE(sim.StdErr().contains("secret"));
}

TEST(DataSocketSim, NewPasswordFlow)
{
    QTemporaryDir dir;
    SimProcess sim;
    ASSERT_TRUE(sim.Start({"--users", WriteUsers(dir)}));
    SimLink link;
    ASSERT_TRUE(link.Connect(sim.dataPort, false));
    link.SendLogin("bob", "old");
    auto reply = link.Next<CLoginMsg>(0);
    ASSERT_TRUE(reply);
    EXPECT_TRUE(reply->m_Flags & LoginReplyFlags::MustChangePassword);

    // The same password again is refused, a new one accepted.
    for (const char* pw : {"old", "new"}) {
        // The change request starts as a copy of the last reply. In the second round that reply
        // carries the refusal of "old", so the reject reasons are cleared before sending.
        CLoginMsg change(*reply);
        change.m_Password = pw;
        change.m_LoginFlags = LoginFlagBits::Request | LoginFlagBits::NewPassword;
        change.ClearRejectReasons();
        ASSERT_TRUE(link.socket->SendMsg(change, false));
        // Replies are taken in only while events are handled, so right after sending, the present
        // count is the position of the reply still to come.
        reply = link.Next<CLoginMsg>(link.owner.Messages().size());
        ASSERT_TRUE(reply);
        EXPECT_TRUE(reply->m_LoginFlags & LoginFlagBits::PasswordChange);
    }
    EXPECT_EQ(reply->m_Flags & LoginReplyFlags::MustChangePassword, 0);
    EXPECT_TRUE(reply->m_rejectReasons.isEmpty());
    EXPECT_EQ(reply->m_Password, "new");

    link.SendLogin("bob", "new");
    // Replies 0 to 2 were the first login and the two password changes. This login shows that the
    // server really took over the new password and no longer asks for a change.
    reply = link.Next<CLoginMsg>(3);
    ASSERT_TRUE(reply);
    EXPECT_TRUE(reply->m_rejectReasons.isEmpty());
    EXPECT_EQ(reply->m_Flags, 0);
}

// Shares one TestCa among the TLS tests. s_ok records whether its certificates could be made, and
// each test asserts it before using them.
class DataSocketTls : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_ca = new TestCa;
        s_ok = s_ca->Make(true);
    }
    static void TearDownTestSuite()
    {
        delete s_ca;
        // The CA file is set for the whole process, so it is reset to keep later tests from using
        // this suite's CA.
        Tls::SetCaFile(QString());
    }
    static TestCa* s_ca;
    static bool s_ok;
};
TestCa* DataSocketTls::s_ca = nullptr;
bool DataSocketTls::s_ok = false;

TEST_F(DataSocketTls, LoginOverVerifiedTls)
{
    ASSERT_TRUE(s_ok);
    QTemporaryDir dir;
    SimProcess sim;
    ASSERT_TRUE(sim.Start({"--users", WriteUsers(dir), "--cert", s_ca->certFile, "--key", s_ca->keyFile}));
    ASSERT_GE(sim.dataPort, 19050) << "the system's ephemeral ports lie below the TLS ports";
    // The trusted CA has to be set before Connect, because the handshake checks the server's
    // certificate against it.
    Tls::SetCaFile(s_ca->caFile);
    SimLink link;
    ASSERT_TRUE(link.Connect(sim.dataPort, true));
    link.SendLogin("ann", "secret"); // queued until the handshake completes
    auto reply = link.Next<CLoginMsg>(0);
    ASSERT_TRUE(reply);
    EXPECT_TRUE(link.socket->TlsReady());
    EXPECT_TRUE(reply->m_rejectReasons.isEmpty());
    EXPECT_EQ(reply->m_Pid, "ann");
}

TEST_F(DataSocketTls, UnverifiedServerNeverGetsTheLogin)
{
    ASSERT_TRUE(s_ok);
    struct Case {
        QString cert, ca;
    } cases[] = {
        {s_ca->certFile, s_ca->otherCaFile}, // signed by a CA we do not trust
        {s_ca->wrongNameCert, s_ca->caFile}, // trusted, but for another name
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        SimProcess sim;
        ASSERT_TRUE(sim.Start({"--users", WriteUsers(dir), "--cert", c.cert, "--key", s_ca->keyFile}));
        Tls::SetCaFile(c.ca);
        SimLink link;
        // The handshake may already have failed inside Connect, so a socket in state Bad is
        // accepted here as well. Otherwise the login is queued and has to stay unsent.
        ASSERT_TRUE(link.Connect(sim.dataPort, true) || link.socket->m_state == SocketStates::Bad);
        if (link.socket->m_state != SocketStates::Bad) link.SendLogin("ann", "secret");
        ASSERT_TRUE(WaitFor([&] { return link.owner.Count(SocketMsgs::Failed) == 1; }));
        EXPECT_EQ(link.owner.Last(SocketMsgs::Failed)->text, QByteArray("SSL server certificate not trusted"));
        EXPECT_TRUE(link.socket->TlsErrorText().startsWith("certificate verify failed"))
            << link.socket->TlsErrorText().constData();
        EXPECT_EQ(link.socket->m_state, SocketStates::Bad);
        // A login sent by mistake would need a moment to reach the server's output, so the check
        // for it comes after a pause.
        WaitFor([] { return false; }, 100);
        EXPECT_FALSE(sim.StdErr().contains("login"));
        EXPECT_TRUE(link.owner.Messages().empty());
    }
}

TEST_F(DataSocketTls, QueueBeforeHandshakeKeepsWholeWrites)
{
    ASSERT_TRUE(s_ok);
    SimProcess sim;
    ASSERT_TRUE(sim.Start({"--cert", s_ca->certFile, "--key", s_ca->keyFile}));
    Tls::SetCaFile(s_ca->caFile);
    // The server is stopped, so the handshake cannot end while the writes queue (the kernel still
    // takes the connection).
    ASSERT_EQ(::kill(pid_t(sim.Pid()), SIGSTOP), 0);
    // Runs on every way out, a failed ASSERT included. It is declared after sim and so runs before
    // sim is destroyed, which means the process is awake again when it is shut down.
    const ScopeExit resume([&] { ::kill(pid_t(sim.Pid()), SIGCONT); });
    SimLink link;
    ASSERT_TRUE(link.Connect(sim.dataPort, true));
    ASSERT_FALSE(link.socket->TlsReady());
    // One large write stands alone in its own block; later bytes go behind it.
    const QByteArray big(100000, 'b');
    ASSERT_TRUE(link.socket->SendData(big.constData(), int(big.size())));
    EXPECT_EQ(link.socket->QueuedBuffers(), 1);
    ASSERT_TRUE(link.socket->SendData("small", 5));
    EXPECT_EQ(link.socket->QueuedBuffers(), 2);
    // Small writes share a block: "small" opened the second one behind the large write, and "more"
    // is added to it, so the count stays at 2.
    ASSERT_TRUE(link.socket->SendData("more", 4));
    EXPECT_EQ(link.socket->QueuedBuffers(), 2);
}

TEST(Sim, ServesLoopbackOnly)
{
    SimProcess sim;
    // Start must fail when the host is not a loopback address, and below when a certificate is
    // given without a key.
    EXPECT_FALSE(sim.Start({"--host", "0.0.0.0"}));
    SimProcess noKey;
    EXPECT_FALSE(noKey.Start({"--cert", "/nonexistent"}));
}
