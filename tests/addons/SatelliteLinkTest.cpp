// The satellites' link shell against a fake orvix on loopback: identify, dispatch, the end of the
// program, logout; and the secret read from the inherited descriptor.
#include <QCoreApplication>
#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "addons/common/SatelliteLink.h"
#include "common/SecretPipe.h"
#include "common/TestWait.h"
#include "platform/MessageIds.h"
#include "protocol/session/LoginMsgs.h"
#include "protocol/session/SessionMsgs.h"
#include "protocol/transport/DataSocket.h"

namespace {

// orvix's side of the link: a loopback listener that accepts one satellite and keeps what it sends.
class FakeOrvix : public CMsgProc {
public:
    FakeOrvix() : listener(GetSafeHwnd()) { listener.Listen(0); }

    LRESULT WindowProc(UINT message, WPARAM, LPARAM lParam) override
    {
        if (message == SocketMsgs::Accept) {
            // A satellite that connects again: its earlier link stays open on this side.
            if (client) earlier.push_back(std::move(client));
            client = std::make_unique<CDataSocket>(GetSafeHwnd());
            if (listener.Accept(*client)) client->m_state = SocketStates::Connected;
        } else if (message == SocketMsgs::Received) {
            received.emplace_back(reinterpret_cast<CBaseMsg*>(lParam));
        }
        return 0;
    }

    const CBaseMsg* Of(int type) const
    {
        for (const auto& m : received)
            if (m->GetType() == type) return m.get();
        return nullptr;
    }

    void SendGeneral(int action)
    {
        CGeneralMsg msg;
        msg.m_Action = action;
        client->SendMsg(msg);
    }

    CListenSocket listener;
    std::unique_ptr<CDataSocket> client;
    std::vector<std::unique_ptr<CDataSocket>> earlier;
    std::vector<std::unique_ptr<CBaseMsg>> received;
};

struct LinkFixture {
    FakeOrvix orvix;
    std::unique_ptr<CSatelliteLink> link = std::make_unique<CSatelliteLink>(119, QStringLiteral("TRADER1"));
    int identified = 0;
    std::vector<int> messages;
    QStringList ends;

    bool Open()
    {
        link->onIdentified = [this] { ++identified; };
        link->onMessage = [this](CBaseMsg& m) { messages.push_back(m.GetType()); };
        link->onEnd = [this](const QString& reason) { ends << reason; };
        if (!link->Connect(QStringLiteral("127.0.0.1"), orvix.listener.Port())) return false;
        return WaitFor([&] { return orvix.Of(MsgTypes::IdentifyMsg) != nullptr; });
    }
};

} // namespace

TEST(SatelliteLink, IdentifiesWithItsProcessTypeAndTakesOrvixsAnswer)
{
    LinkFixture fx;
    ASSERT_TRUE(fx.Open());
    EXPECT_EQ(fx.link->LinkState(), CSatelliteLink::State::Connected);
    CIdentifyMsg identify(*const_cast<CBaseMsg*>(fx.orvix.Of(MsgTypes::IdentifyMsg)));
    ASSERT_TRUE(identify.Decode());
    EXPECT_EQ(identify.m_ProcessType, 119);
    EXPECT_EQ(identify.m_Pid, QStringLiteral("TRADER1"));
    EXPECT_EQ(identify.m_LocalPort, fx.link->Socket()->m_localPort);
    EXPECT_EQ(identify.m_LocalIp, QStringLiteral("127.0.0.1"));
    EXPECT_NE(identify.m_ThreadId, 0);

    CIdentifyMsg answer;
    fx.orvix.client->SendMsg(answer);
    ASSERT_TRUE(WaitFor([&] { return fx.identified == 1; }));
    EXPECT_EQ(fx.link->LinkState(), CSatelliteLink::State::Identified);
    EXPECT_TRUE(fx.messages.empty());
}

TEST(SatelliteLink, GeneralMessagesCloseOnlyWithActionsOneAndEight)
{
    struct Case {
        int action;
        bool ends;
    };
    for (const Case c : {Case{1, true}, Case{8, true}, Case{28, false}, Case{82, false}, Case{2, false}}) {
        SCOPED_TRACE(c.action);
        LinkFixture fx;
        ASSERT_TRUE(fx.Open());
        fx.orvix.SendGeneral(c.action);
        // A logout after it marks the end of what the satellite was sent.
        fx.orvix.client->SendMsg(*std::make_unique<CLogoutMsg>());
        ASSERT_TRUE(WaitFor([&] { return !fx.messages.empty() && fx.messages.back() == MsgTypes::LogoutMsg; }));
        EXPECT_EQ(fx.ends.size(), c.ends ? 1 : 0);
        const bool passedOn = fx.messages.front() == MsgTypes::GeneralMsg;
        EXPECT_EQ(passedOn, !c.ends);
    }
}

TEST(SatelliteLink, EndsWhenOrvixClosesTheLink)
{
    LinkFixture fx;
    ASSERT_TRUE(fx.Open());
    fx.orvix.client.reset();
    ASSERT_TRUE(WaitFor([&] { return fx.ends.size() == 1; }));
    // Nothing more is reported for the same link.
    WaitFor([] { return false; }, 50);
    EXPECT_EQ(fx.ends.size(), 1);
}

TEST(SatelliteLink, ANoticeOfTheLinkBeforeAConnectIsNotTakenForTheNewLinks)
{
    LinkFixture fx;
    ASSERT_TRUE(fx.Open());
    // orvix drops the link and its close notice is queued, not yet delivered, when the program
    // connects again; a new socket at the old one's address would take that notice for its own.
    fx.orvix.client.reset();
    fx.link->Socket()->OnClose(0);
    ASSERT_TRUE(fx.link->Connect(QStringLiteral("127.0.0.1"), fx.orvix.listener.Port()));
    ASSERT_TRUE(WaitFor([&] {
        return std::count_if(fx.orvix.received.begin(), fx.orvix.received.end(),
                             [](const auto& m) { return m->GetType() == MsgTypes::IdentifyMsg; }) == 2;
    }));
    EXPECT_TRUE(fx.ends.isEmpty());
    EXPECT_EQ(fx.link->LinkState(), CSatelliteLink::State::Connected);
}

// The same after a logout, and over more than one reconnect: the old links' sockets are freed
// by then, so a new socket may well be made at one of their addresses.
TEST(SatelliteLink, NoticesOfEarlierLinksAreNotTakenAfterALogoutOrSeveralReconnects)
{
    for (const bool logoutFirst : {true, false}) {
        SCOPED_TRACE(logoutFirst ? "logout, then connect" : "connect three times");
        LinkFixture fx;
        ASSERT_TRUE(fx.Open());
        const int connects = logoutFirst ? 1 : 2;
        for (int i = 0; i < connects; ++i) {
            fx.link->Socket()->OnClose(0);
            if (logoutFirst) fx.link->Logout();
            ASSERT_TRUE(fx.link->Connect(QStringLiteral("127.0.0.1"), fx.orvix.listener.Port()));
        }
        ASSERT_TRUE(WaitFor([&] {
            return std::count_if(fx.orvix.received.begin(), fx.orvix.received.end(), [](const auto& m) {
                       return m->GetType() == MsgTypes::IdentifyMsg;
                   }) == connects + 1;
        }));
        EXPECT_TRUE(fx.ends.isEmpty());
        EXPECT_EQ(fx.link->LinkState(), CSatelliteLink::State::Connected);
    }
}

TEST(SatelliteLink, LogsOutWhenItCloses)
{
    LinkFixture fx;
    ASSERT_TRUE(fx.Open());
    fx.link.reset();
    ASSERT_TRUE(WaitFor([&] { return fx.orvix.Of(MsgTypes::LogoutMsg) != nullptr; }));
}

TEST(SatelliteLink, FailedConnectLeavesNoLink)
{
    int port = 0;
    {
        CListenSocket probe;
        ASSERT_TRUE(probe.Listen(0));
        port = probe.Port();
    }
    CSatelliteLink link(157, QStringLiteral("X"));
    EXPECT_FALSE(link.Connect(QStringLiteral("127.0.0.1"), port));
    EXPECT_FALSE(link.HasLink());
    EXPECT_EQ(link.LinkState(), CSatelliteLink::State::None);
    EXPECT_FALSE(link.Connect(QStringLiteral("127.0.0.1"), 0));
    // Without a link nothing is sent, and closing sends nothing.
    CGeneralMsg msg;
    EXPECT_FALSE(link.Send(msg));
    link.Logout();
}

TEST(SatelliteSecret, ReadFromTheNamedDescriptorOnce)
{
    const int fd = PassSecretOnDescriptor("s3cret");
    ASSERT_GE(fd, 0);
    QByteArray secret = SatelliteSecret::Take();
    EXPECT_EQ(secret, QByteArray("s3cret"));
    EXPECT_FALSE(qEnvironmentVariableIsSet(SatelliteSecret::Variable));
    EXPECT_EQ(::fcntl(fd, F_GETFD), -1); // closed
    SatelliteSecret::Wipe(secret);
    EXPECT_TRUE(secret.isEmpty());
    // Nothing named, a standard stream or no number: no secret.
    EXPECT_TRUE(SatelliteSecret::Take().isEmpty());
    for (const char* named : {"0", "2", "x", ""}) {
        ::setenv(SatelliteSecret::Variable, named, 1);
        EXPECT_TRUE(SatelliteSecret::Take().isEmpty()) << named;
    }
}
