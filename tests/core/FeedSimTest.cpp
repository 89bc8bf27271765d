// The market-data requests of a local client program and the market feeds, through
// orvix-sim's quote server: a client on loopback asks for quotes, a chart and an alert
// list and gets the answers addressed to it; news, market alerts, scanner hits and compact
// quotes reach the subscribed windows and client under the station's entitlements; the
// futures symbol list fills the cache and asks for the positions.
#include <gtest/gtest.h>

#include "common/SimClient.h"
#include "common/CoreTestUtil.h"
#include "platform/Net.h"
#include "protocol/framework/ProtocolEnums.h"
#include "protocol/marketinfo/AlertMsgs.h"
#include "protocol/marketinfo/ChartMsgs.h"
#include "protocol/marketinfo/NewsMsgs.h"
#include "protocol/marketinfo/ScannerMsgs.h"
#include "protocol/session/SessionMsgs.h"

namespace {

constexpr qint64 kFeedClientThread = 5151;

// The main window's part for the local clients' sockets: their messages go to the handler.
class ClientOwner : public CMsgProc {
public:
    explicit ClientOwner(CGlobal& global) : g(global) {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != SocketMsgs::Received) return 0;
        std::unique_ptr<CBaseMsg> msg(reinterpret_cast<CBaseMsg*>(lParam));
        auto* socket = reinterpret_cast<CDataSocket*>(wParam);
        if (msg && CDataSocket::IsLive(socket)) g.GetMsgHandler().HandleMessage(msg.get(), socket);
        return 0;
    }
    CGlobal& g;
};

// Every message of one type that the client received so far, decoded.
template <class T> std::vector<std::unique_ptr<T>> ReceivedOf(SimLink& client, int type)
{
    std::vector<std::unique_ptr<T>> out;
    for (CBaseMsg* m : client.owner.Messages()) {
        if (m->GetType() != type) continue;
        CBaseMsg copy(0); // the factory takes the received frame over
        copy.CopyFrom(*m);
        bool ok = false;
        std::unique_ptr<CBaseMsg> typed = CreateMessageOfType(copy, &ok);
        if (ok && dynamic_cast<T*>(typed.get())) out.emplace_back(static_cast<T*>(typed.release()));
    }
    return out;
}

} // namespace

TEST(FeedSim, ClientRequestsAndFeedsThroughTheQuoteServer)
{
    SimProcess sim;
    ASSERT_TRUE(sim.Start({QStringLiteral("--quote-rate"), QStringLiteral("200")}));

    CoreFixture fx;
    CGlobal& g = fx.g;
    TestReceiver window{7};
    fx.host.windows = {&window};
    fx.HandleQueuedMessages();
    // The station of the simulated broker: Nyse and Nasdaq quotes and the basic news.
    for (int n : {QuoteServices::NyseL1, QuoteServices::NasdaqL1, QuoteServices::NewsBasic})
        g.m_stationCfg.m_quoteEntitlement[n / 32] |= 1u << (n % 32);
    g.m_stationCfg.m_features[0] |= 1u << 12; // futures

    ASSERT_TRUE(ConnectQuoteServer(g, sim.quotePort)) << sim.StdErr().constData();

    // A local client on loopback, identified with its thread id.
    const int listenFd = Net::ListenLoopback(0, 1);
    QString ip;
    int port = 0;
    ASSERT_TRUE(Net::LocalAddress(listenFd, ip, port));
    SimLink client;
    ASSERT_TRUE(client.Connect(port, false));
    const int fd = Net::AcceptOne(listenFd);
    ::close(listenFd);
    ASSERT_GE(fd, 0);
    ClientOwner owner(g);
    auto served = std::make_unique<CDataSocket>(owner.GetSafeHwnd());
    served->Attach(fd);
    served->m_state = SocketStates::Ok;
    served->m_peerThreadId = kFeedClientThread;
    served->m_peerIdentified = true;
    g.m_localClients.append(served.get());

    // Quotes: the reply comes back addressed to the client, which is then registered and
    // gets the streamed updates.
    CQuoteRqstMsg quotes;
    quotes.m_Object = QStringLiteral("-QUOTES-");
    quotes.m_Registering = true;
    quotes.m_SnapQuote = true;
    quotes.m_SourceThreadId = kFeedClientThread;
    quotes.AddSymbol(QStringLiteral("IBM"), QStringLiteral("N"));
    ASSERT_TRUE(client.socket->SendMsg(quotes));
    ASSERT_TRUE(WaitFor([&] { return !ReceivedOf<CQuoteRplyMsg>(client, MsgTypes::QuoteRplyMsg).empty(); }, 5000));
    auto replies = ReceivedOf<CQuoteRplyMsg>(client, MsgTypes::QuoteRplyMsg);
    ASSERT_EQ(replies[0]->ItemCount(), 1);
    EXPECT_EQ(replies[0]->GetFirstItem()->m_Symbol, QLatin1String("IBM"));
    EXPECT_TRUE(g.GetOldRegistration().HoldsKey(u"IBM@N"));
    EXPECT_NE(g.GetCache().FindQuoteInfo(u"IBM", u'N'), nullptr);
    EXPECT_TRUE(WaitFor([&] { return !ReceivedOf<CQuoteMsg>(client, MsgTypes::QuoteMsg).empty(); }, 5000));

    // A chart and the market alert list, each answered to the client alone.
    CChartRqstMsg chart;
    chart.m_Sym = QStringLiteral("IBM@N");
    chart.m_MinItems = 5;
    chart.m_SourceThreadId = kFeedClientThread;
    ASSERT_TRUE(client.socket->SendMsg(chart));
    CMdxListRqst2Msg alerts;
    alerts.m_Object = QStringLiteral("-ALERT-");
    alerts.m_SourceThreadId = kFeedClientThread;
    ASSERT_TRUE(client.socket->SendMsg(alerts));
    ASSERT_TRUE(WaitFor(
        [&] {
            return !ReceivedOf<CChartRplyMsg>(client, MsgTypes::ChartRplyMsg).empty() &&
                   !ReceivedOf<CMdxListRply2Msg>(client, MsgTypes::MdxListRply2Msg).empty();
        },
        5000));
    EXPECT_EQ(ReceivedOf<CChartRplyMsg>(client, MsgTypes::ChartRplyMsg)[0]->m_Items.size(), 5u);
    EXPECT_EQ(ReceivedOf<CMdxListRply2Msg>(client, MsgTypes::MdxListRply2Msg)[0]->m_Entries.size(), 5u);
    EXPECT_TRUE(window.mdxReplies.empty());

    // The feeds: the window holds news, alerts, scanner hits and the '&' quotes of IBM,
    // the client news and alerts.
    std::vector<std::pair<int, int>> got; // type, service
    window.onMessage = [&got](CBaseMsg& m, void*) {
        if (auto* n = dynamic_cast<CNewsHeadlineMsg*>(&m)) got.emplace_back(m.GetType(), int(n->m_QuoteEntitlement0));
        if (auto* a = dynamic_cast<CAlert2Msg*>(&m)) got.emplace_back(m.GetType(), a->m_QuoteService);
        if (auto* s = dynamic_cast<CScannerMsg*>(&m)) got.emplace_back(m.GetType(), s->m_QuoteService);
        if (m.GetType() == MsgTypes::QuoteMsg) got.emplace_back(m.GetType(), 0);
    };
    CRegTable& table = g.GetRegTable();
    table.Register(QStringLiteral("-NEWS-"), MsgTypes::NewsHeadlineMsg, &window);
    table.Register(QStringLiteral("-ALERT-"), MsgTypes::Alert2Msg, &window);
    table.Register(QStringLiteral("-SCANNER-"), MsgTypes::ScannerMsg, &window);
    table.Register(QStringLiteral("IBM@&"), MsgTypes::QuoteMsg, &window);
    g.GetOldRegistration().AddSubscription(QStringLiteral("-NEWS-"), MsgTypes::NewsHeadlineMsg, served.get());
    g.GetOldRegistration().AddSubscription(QStringLiteral("-ALERT-"), MsgTypes::Alert2Msg, served.get());
    CRegisterMsg reg;
    for (const char* key : {"-NEWS-", "-ALERT-", "IBM@b"})
        reg.AddObject(QString::fromLatin1(key));
    reg.AddMsgType(MsgTypes::NewsHeadlineMsg);
    ASSERT_TRUE(g.SendToQuoteServers(reg, QStringLiteral("-NEWS-"), 0, true));
    CScannerRqstMsg scanner;
    scanner.m_Registering = 1;
    ASSERT_TRUE(g.SendToQuoteServers(scanner, scanner.m_Object, window.ReceiverId(), true));

    const auto count = [&](int type, int service) {
        int n = 0;
        for (const auto& [t, s] : got)
            n += t == type && (service < 0 || s == service);
        return n;
    };
    ASSERT_TRUE(WaitFor(
        [&] {
            return count(MsgTypes::NewsHeadlineMsg, -1) >= 6 && count(MsgTypes::Alert2Msg, -1) >= 6 &&
                   count(MsgTypes::ScannerMsg, -1) >= 4 && count(MsgTypes::QuoteMsg, -1) >= 1;
        },
        10000))
        << count(MsgTypes::NewsHeadlineMsg, -1) << " " << count(MsgTypes::Alert2Msg, -1) << " "
        << count(MsgTypes::ScannerMsg, -1) << " " << count(MsgTypes::QuoteMsg, -1);
    // Headlines and alerts of every service; scanner hits only of entitled services.
    EXPECT_GT(count(MsgTypes::NewsHeadlineMsg, QuoteServices::NewsBrazilian), 0);
    EXPECT_GT(count(MsgTypes::Alert2Msg, QuoteServices::ArcaImbalance), 0);
    EXPECT_EQ(count(MsgTypes::ScannerMsg, QuoteServices::Bovespa), 0);
    EXPECT_GT(count(MsgTypes::ScannerMsg, QuoteServices::NasdaqL1), 0);
    EXPECT_GT(count(MsgTypes::ScannerMsg, 127), 0);
    EXPECT_TRUE(WaitFor(
        [&] {
            return !ReceivedOf<CNewsHeadlineMsg>(client, MsgTypes::NewsHeadlineMsg).empty() &&
                   !ReceivedOf<CAlert2Msg>(client, MsgTypes::Alert2Msg).empty();
        },
        5000));

    // The futures symbol list: the contract years and items in the cache, then the positions.
    ASSERT_TRUE(g.RequestFuturesSymbols());
    ASSERT_TRUE(WaitFor([&] { return fx.host.positionRequests == 1; }, 5000));
    CBaseCache& cache = g.GetCache();
    EXPECT_EQ(cache.m_futuresSymbols.size(), 7u) << "the five listed and the records of the roots ES and CL";
    EXPECT_EQ(cache.m_futuresYears.size(), 5u);
    EXPECT_EQ(cache.m_futuresListReplies, -1);

    g.m_localClients.removeAll(served.get());
    g.CloseQuoteConnections();
    g.SetQueuedMessageHandler(nullptr);
}
