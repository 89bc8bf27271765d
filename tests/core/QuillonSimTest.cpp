// A station whose quotes come from Quillon's outside service: orvix logs in to orvix-sim (users-file
// word "vendorq", no quote server listed) with the Quotes page's choice of the bridge's data, starts
// the bridge quillon with the service user and the password on the inherited descriptor only; the
// bridge opens its five connections, then Level I once the fifth reports, then connects back, and
// serves the windows' Level I, Level II makers, aggregated book and time and sales; killed by hand it
// is started again; orvix's end ends it.
#include <QFile>
#include <QProcess>
#include <algorithm>
#include <csignal>
#include <gtest/gtest.h>

#include "common/SimBroker.h"
#include "core/BridgeSimRun.h"
#include "core/cache/RegBase.h"
#include "core/cache/RegTable.h"
#include "core/global/Global.h"
#include "core/session/SocketThread.h"
#include "platform/IniFile.h"
#include "platform/Process.h"
#include "protocol/marketdata/BookMsgs.h"
#include "protocol/marketdata/QuoteMsgs.h"

namespace {

bool GotUpdate(const TestReceiver& window, int type, const QString& key)
{
    return std::any_of(window.messages.begin(), window.messages.end(),
                       [&](const TestReceiver::Got& m) { return m.type == type && m.key == key; });
}

bool RepliedWith(const TestReceiver& window, int type)
{
    return std::find(window.replies.begin(), window.replies.end(), type) != window.replies.end();
}

TEST(QuillonSim, OrvixStartsTheBridgeWhichServesItsWindows)
{
    TempCwd cwd; // the bridge's settings and day log
    const QString stories = cwd.dir.filePath(QStringLiteral("stories"));
    QProcess vendorsim;
    const int port = StartVendorSim(vendorsim, {"--rate=20", "--churn=1", "--stories=" + stories});
    ASSERT_GT(port, 0);
    Ini::WriteString(QStringLiteral("Service"), QStringLiteral("HostPattern"), QStringLiteral("127.0.0.1:%1").arg(port),
                     QStringLiteral("Quillon.ini"));

    SimBroker broker;
    ASSERT_TRUE(broker.Start("ANN vendor-pw-77 vendorq\n", {"--quote-rate", "0", "--ping-ms", "0"}, false, true));
    const QString oldInstall = InstallDirectory();
    SetInstallDirectory(QStringLiteral(ORVIX_BINARY_DIR "/workstation"));
    SimSession s;
    s.host.esignalQuotes = true;
    s.host.esignalUser = QStringLiteral("quser");
    s.host.esignalPassword = QStringLiteral("q-service-pw-55");
    // The bridge's link is a quote connection: its messages take the queued road.
    s.g.SetQueuedMessageHandler(
        [&s](CBaseMsg& m, CSocketThread* link) { s.g.GetMsgHandler().HandleQueuedMessage(&m, link); });
    ASSERT_TRUE(s.LogIn(broker, QStringLiteral("ann"), "vendor-pw-77")) << broker.sim.StdErr().constData();
    CGlobal& g = s.g;
    ASSERT_TRUE(g.IsEsignalMode());
    EXPECT_TRUE(g.m_quoteConns.isEmpty());
    const auto dayLog = [] {
        QFile log(QStringLiteral("Quillon.log"));
        return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
    };
    ASSERT_TRUE(WaitFor([&] { return g.m_pEsignalConn && dayLog().contains("Connected to Velmar"); }, 20000))
        << dayLog().constData();
    const qint64 pid = g.m_quillonRestart.pid;
    const QByteArray args = BridgeCommandLine(pid);
    EXPECT_TRUE(args.contains("/Username:quser")) << args.constData();
    EXPECT_FALSE(args.contains("q-service-pw-55"));

    // The five connections reported before Level I's was opened, and Level I's before orvix's link.
    {
        QFile log(QStringLiteral("Quillon.log"));
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = log.readAll().split('\n');
        QList<QByteArray> established;
        for (const QByteArray& l : lines)
            if (l.contains(" server established")) established << l.mid(l.indexOf("Connection to ") + 14, 9);
        ASSERT_EQ(established.size(), 6) << established.join('|').constData();
        EXPECT_TRUE(established.last().startsWith("L1 ")) << established.last().constData();
    }

    // Each window asks as the windows do; the replies and the updates reach it under orvix's keys.
    TestReceiver level1{61}, level2{62}, book{63}, timeSales{64};
    s.host.windows << &level1 << &level2 << &book << &timeSales;
    std::vector<char> bookActions;
    book.onMessage = [&](CBaseMsg& m, void*) {
        if (auto* update = dynamic_cast<CBookUpdateMsg*>(&m)) bookActions.push_back(update->m_Action);
    };
    // Time and sales rows carry the market of their trade, or of their bid and ask.
    int printed = 0, quoted = 0, unmarked = 0;
    timeSales.onMessage = [&](CBaseMsg& m, void*) {
        auto* row = dynamic_cast<CQuoteMsg*>(&m);
        if (!row) return;
        const bool trade = row->m_ValidFlags[0] & QuoteValid::Last;
        const bool quote = row->m_ValidFlags[0] & (QuoteValid::Bid | QuoteValid::Ask);
        printed += trade && row->m_LastExch;
        quoted += quote && row->m_BidExch && row->m_AskExch;
        unmarked += (trade && !row->m_LastExch) || (quote && !(row->m_BidExch && row->m_AskExch));
    };
    g.GetRegTable().Register(QStringLiteral("IBM@*"), MsgTypes::QuoteMsg, &level1);
    g.GetRegTable().Register(QStringLiteral("IBM@2"), MsgTypes::QuoteMsg, &level2);
    g.GetRegTable().Register(QStringLiteral("IBM@&"), MsgTypes::QuoteMsg, &timeSales);
    g.GetRegTable().Register(QStringLiteral("IBM@ARB-0"), MsgTypes::BookUpdateMsg, &book);

    CQuoteRqstMsg quote;
    quote.m_Object = QStringLiteral("-QUOTES-");
    quote.m_Level = 1;
    quote.m_Registering = true;
    quote.m_SnapQuote = true;
    quote.AddSymbol(QStringLiteral("IBM"));
    ASSERT_TRUE(g.SendToQuoteServers(quote, QStringLiteral("IBM@*"), level1.ReceiverId(), false));

    CQuoteRqstMsg makers;
    makers.m_Level = 2;
    makers.m_Registering = true;
    makers.m_SnapQuote = true;
    makers.AddSymbol(QStringLiteral("IBM"));
    ASSERT_TRUE(g.SendToQuoteServers(makers, QStringLiteral("IBM@2"), level2.ReceiverId(), false));

    CBookRqstMsg books;
    books.m_Origin = QStringLiteral("ARB");
    books.m_Sym = QStringLiteral("IBM");
    books.m_Registering = 1;
    books.m_SnapQuote = true;
    ASSERT_TRUE(g.SendToQuoteServers(books, QStringLiteral("IBM@ARB"), book.ReceiverId(), false));

    CQuoteRqstMsg trades;
    trades.m_Object = QStringLiteral("-QUOTES-");
    trades.m_Level = 1;
    trades.m_Registering = true;
    trades.m_SnapQuote = true;
    trades.m_TimeSalesType = 'Q';
    trades.AddSymbol(QStringLiteral("IBM"), QStringLiteral("&"));
    ASSERT_TRUE(g.SendToQuoteServers(trades, QStringLiteral("IBM@&"), timeSales.ReceiverId(), false));

    EXPECT_TRUE(WaitFor([&] { return RepliedWith(level1, MsgTypes::QuoteRplyMsg); }, 10000));
    EXPECT_TRUE(WaitFor([&] { return GotUpdate(level1, MsgTypes::QuoteMsg, QStringLiteral("IBM@*")); }, 10000));
    EXPECT_NE(g.GetCache().FindQuoteInfo(QStringLiteral("IBM"), u'*'), nullptr);
    EXPECT_TRUE(WaitFor([&] { return RepliedWith(level2, MsgTypes::QuoteRplyMsg); }, 10000));
    EXPECT_TRUE(WaitFor([&] { return GotUpdate(level2, MsgTypes::QuoteMsg, QStringLiteral("IBM@2")); }, 10000));
    EXPECT_TRUE(WaitFor([&] { return RepliedWith(book, MsgTypes::BookRplyMsg); }, 10000));
    EXPECT_TRUE(WaitFor([&] { return GotUpdate(timeSales, MsgTypes::QuoteMsg, QStringLiteral("IBM@&")); }, 10000));
    EXPECT_TRUE(WaitFor([&] { return printed > 0 && quoted > 0; }, 10000)) << printed << " " << quoted;
    EXPECT_EQ(unmarked, 0);
    // The aggregated book's orders are added, moved and deleted.
    const auto saw = [&](char action) {
        return std::find(bookActions.begin(), bookActions.end(), action) != bookActions.end();
    };
    EXPECT_TRUE(WaitFor([&] { return saw('A') && saw('C') && saw('D'); }, 10000));
    s.host.windows.clear();
    for (TestReceiver* w : {&level1, &level2, &book, &timeSales})
        g.GetRegTable().UnregisterReceiver(w);

    // The service drops every connection: orvix hears that the quotes stopped (the quote lamp
    // turns red); the bridge opens the service again and orvix hears that they flow.
    EXPECT_FALSE(g.m_quillonFeedDown);
    VendorSimControl control(port, 'Q');
    control.Command("drop");
    EXPECT_TRUE(WaitFor([&] { return g.m_quillonFeedDown; }, 10000)) << dayLog().constData();
    EXPECT_TRUE(g.IsQuoteStale(QStringLiteral("IBM"))); // every symbol's quotes came through it
    EXPECT_TRUE(WaitFor([&] { return !g.m_quillonFeedDown; }, 20000)) << dayLog().constData();
    EXPECT_FALSE(g.IsQuoteStale(QStringLiteral("IBM")));

    KillRestartAndEnd(g, g.m_quillonRestart, [&] { return g.m_pEsignalConn != nullptr; });
    SetInstallDirectory(oldInstall);

    QFile log(QStringLiteral("Quillon.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_FALSE(log.readAll().contains("q-service-pw-55"));
    s.g.SetQueuedMessageHandler(nullptr);
    vendorsim.kill();
    vendorsim.waitForFinished(5000);
}

} // namespace
