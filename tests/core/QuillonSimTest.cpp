// A station whose quotes come from Quillon's outside service: orvix logs in to orvix-sim (users-file
// word "vendorq", no quote server listed) with the Quotes page's choice of the bridge's data, starts
// the bridge quillon with the service user and the password on the inherited descriptor only; the
// bridge opens its five connections, then Level I once the fifth reports, then connects back, and
// serves the windows' Level I, Level II makers, aggregated book and time and sales; killed by hand it
// is started again; orvix's end ends it.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <csignal>
#include <gtest/gtest.h>

#include "common/DayOrder.h"
#include "common/DdeCliText.h"
#include "common/SimBroker.h"
#include "common/TestFiles.h"
#include "common/TestHooks.h"
#include "core/BridgeSimRun.h"
#include "core/cache/BaseCache.h"
#include "core/cache/ItemInfo.h"
#include "core/cache/QuoteInfo.h"
#include "core/cache/RegBase.h"
#include "core/cache/RegTable.h"
#include "core/global/Global.h"
#include "core/session/SocketThread.h"
#include "core/trading/PositionItemEx.h"
#include "platform/IniFile.h"
#include "platform/Process.h"
#include "protocol/marketdata/BookMsgs.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/orders/OrderMsgs.h"

namespace {

// A level 1 snapshot with its subscription of one symbol, as a window asks for it.
void FillLevelOneRequest(CQuoteRqstMsg& quote, const QString& symbol)
{
    quote.m_Object = QStringLiteral("-QUOTES-");
    quote.m_Level = 1;
    quote.m_Registering = true;
    quote.m_SnapQuote = true;
    quote.AddSymbol(symbol);
}

// The station of a users-file line with "vendorq" and orvix with the Quotes page's choice of the bridge's
// data: orvix-vendorsim with its options, the bridge's settings naming it, the service user and password.
struct QuillonStation {
    TempCwd cwd; // the bridge's settings and day log
    QProcess vendorsim;
    int port = 0;
    SimBroker broker;
    const QString oldInstall = InstallDirectory();
    SimSession s;
    ~QuillonStation()
    {
        SetInstallDirectory(oldInstall);
        s.g.SetQueuedMessageHandler(nullptr);
        vendorsim.kill();
        vendorsim.waitForFinished(5000);
    }
    // Starts both simulators and logs "ann" in (password vendor-pw-77) in Quillon's mode.
    void LogIn(const QStringList& vendorOptions, const QByteArray& users, const QStringList& simOptions)
    {
        port = StartVendorSim(vendorsim, vendorOptions);
        ASSERT_GT(port, 0);
        Ini::WriteString(QStringLiteral("Service"), QStringLiteral("HostPattern"),
                         QStringLiteral("127.0.0.1:%1").arg(port), QStringLiteral("Quillon.ini"));
        ASSERT_TRUE(broker.Start(users, simOptions, false, true));
        SetInstallDirectory(QStringLiteral(ORVIX_BINARY_DIR "/workstation"));
        s.host.esignalQuotes = true;
        s.host.esignalUser = QStringLiteral("quser");
        s.host.esignalPassword = QStringLiteral("q-service-pw-55");
        // The bridge's link is a quote connection: its messages take the queued road.
        s.HandleQueuedMessages();
        ASSERT_TRUE(s.LogIn(broker, QStringLiteral("ann"), "vendor-pw-77")) << broker.sim.StdErr().constData();
        ASSERT_TRUE(s.g.IsEsignalMode());
    }
};

TEST(QuillonSim, OrvixStartsTheBridgeWhichServesItsWindows)
{
    QuillonStation station;
    const QString stories = station.cwd.dir.filePath(QStringLiteral("stories"));
    ASSERT_NO_FATAL_FAILURE(station.LogIn({"--rate=20", "--churn=1", "--stories=" + stories},
                                          "ANN vendor-pw-77 vendorq\n", {"--quote-rate", "0", "--ping-ms", "0"}));
    SimSession& s = station.s;
    const int port = station.port;
    CGlobal& g = s.g;
    EXPECT_TRUE(g.m_quoteConns.isEmpty());
    const auto dayLog = [] { return ReadFileBytes(QStringLiteral("Quillon.log")); };
    ASSERT_TRUE(WaitFor([&] { return g.m_pEsignalConn && dayLog().contains("Connected to Velmar"); }, 20000))
        << dayLog().constData();
    const qint64 pid = g.m_quillonRestart.pid;
    const QByteArray args = BridgeCommandLine(pid);
    EXPECT_TRUE(args.contains("/Username:quser")) << args.constData();
    EXPECT_FALSE(args.contains("q-service-pw-55"));

    // The five connections reported before Level I's was opened, and Level I's before orvix's link.
    {
        const QList<QByteArray> lines = ExpectFileBytes(QStringLiteral("Quillon.log")).split('\n');
        QList<QByteArray> established;
        for (const QByteArray& l : lines)
            if (l.contains(" server established")) established << l.mid(l.indexOf("Connection to ") + 14, 9);
        ASSERT_EQ(established.size(), 6) << established.join('|').constData();
        EXPECT_TRUE(established.last().startsWith("L1 ")) << established.last().constData();
    }

    // Each window asks as the windows do; the replies and the updates reach it under orvix's keys.
    TestReceiver level1{61}, level2{62}, book{63}, timeSales{64}, nasdaq{65}, amex{66};
    s.host.windows << &level1 << &level2 << &book << &timeSales << &nasdaq << &amex;
    // The books Level II asks of exchanges by their codes: each update names its book as the window
    // takes it (its origin the book's code); an exchange the service has no book of answers empty.
    int nasdaqUpdates = 0, strayUpdates = 0;
    nasdaq.onMessage = [&](CBaseMsg& m, void*) {
        if (auto* update = dynamic_cast<CBookUpdateMsg*>(&m))
            (update->m_Origin == QStringLiteral("NSDQ") ? nasdaqUpdates : strayUpdates)++;
    };
    amex.onMessage = [&](CBaseMsg& m, void*) {
        if (dynamic_cast<CBookUpdateMsg*>(&m)) ++strayUpdates;
    };
    const auto askBook = [&](TestReceiver& receiver, const QString& origin) {
        CBookRqstMsg r;
        r.m_Origin = origin;
        r.m_Sym = QStringLiteral("IBM");
        r.m_Registering = 1;
        r.m_SnapQuote = true;
        return g.SendToQuoteServers(r, QStringLiteral("IBM@") + origin, receiver.ReceiverId(), false);
    };
    g.GetRegTable().Register(QStringLiteral("IBM@NSDQ-0"), MsgTypes::BookUpdateMsg, &nasdaq);
    g.GetRegTable().Register(QStringLiteral("IBM@AXB-0"), MsgTypes::BookUpdateMsg, &amex);
    ASSERT_TRUE(askBook(nasdaq, QStringLiteral("NSDQ")));
    ASSERT_TRUE(askBook(amex, QStringLiteral("AXB")));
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
    FillLevelOneRequest(quote, QStringLiteral("IBM"));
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

    EXPECT_TRUE(WaitFor([&] { return level1.GotReply(MsgTypes::QuoteRplyMsg); }, 10000));
    EXPECT_TRUE(WaitFor([&] { return level1.GotMessage(MsgTypes::QuoteMsg, QStringLiteral("IBM@*")); }, 10000));
    EXPECT_NE(g.GetCache().FindQuoteInfo(QStringLiteral("IBM"), u'*'), nullptr);
    EXPECT_TRUE(WaitFor([&] { return level2.GotReply(MsgTypes::QuoteRplyMsg); }, 10000));
    EXPECT_TRUE(WaitFor([&] { return level2.GotMessage(MsgTypes::QuoteMsg, QStringLiteral("IBM@2")); }, 10000));
    EXPECT_TRUE(WaitFor([&] { return book.GotReply(MsgTypes::BookRplyMsg); }, 10000));
    EXPECT_TRUE(WaitFor([&] { return timeSales.GotMessage(MsgTypes::QuoteMsg, QStringLiteral("IBM@&")); }, 10000));
    EXPECT_TRUE(WaitFor([&] { return printed > 0 && quoted > 0; }, 10000)) << printed << " " << quoted;
    EXPECT_EQ(unmarked, 0);
    // The aggregated book's orders are added, moved and deleted.
    const auto saw = [&](char action) {
        return std::find(bookActions.begin(), bookActions.end(), action) != bookActions.end();
    };
    EXPECT_TRUE(WaitFor([&] { return saw('A') && saw('C') && saw('D'); }, 10000));
    EXPECT_TRUE(WaitFor([&] { return nasdaq.GotReply(MsgTypes::BookRplyMsg) && nasdaqUpdates >= 3; }, 10000));
    EXPECT_TRUE(WaitFor([&] { return amex.GotReply(MsgTypes::BookRplyMsg); }, 10000));
    s.host.windows.clear();
    for (TestReceiver* w : {&level1, &level2, &book, &timeSales})
        g.GetRegTable().UnregisterReceiver(w);

    // The service drops every connection: orvix hears that the quotes stopped (the quote lamp
    // turns red); the bridge opens the service again and orvix hears that they flow, and logs both.
    EXPECT_FALSE(g.m_quillonFeedDown);
    {
        QStringList log;
        const ScopedLogSink logHook(g, [&](const QString& line) { log.append(line); });
        VendorSimControl control(port, 'Q');
        control.Command("drop");
        EXPECT_TRUE(WaitFor([&] { return g.m_quillonFeedDown; }, 10000)) << dayLog().constData();
        EXPECT_TRUE(g.IsQuoteStale(QStringLiteral("IBM"))); // every symbol's quotes came through it
        EXPECT_TRUE(WaitFor([&] { return !g.m_quillonFeedDown; }, 20000)) << dayLog().constData();
        EXPECT_FALSE(g.IsQuoteStale(QStringLiteral("IBM")));
        EXPECT_TRUE(log.contains(QStringLiteral("Quote feed Quillon up"))) << log.join(u'\n').toStdString();
    }
    // Asked again on the new link, as the window does, the exchange's book moves on.
    nasdaqUpdates = 0;
    s.host.windows << &nasdaq << &amex;
    ASSERT_TRUE(askBook(nasdaq, QStringLiteral("NSDQ")));
    EXPECT_TRUE(WaitFor([&] { return nasdaqUpdates >= 3; }, 10000)) << dayLog().constData();
    EXPECT_EQ(strayUpdates, 0);
    s.host.windows.clear();
    for (TestReceiver* w : {&nasdaq, &amex})
        g.GetRegTable().UnregisterReceiver(w);

    KillRestartAndEnd(g, g.m_quillonRestart, [&] { return g.m_pEsignalConn != nullptr; });

    EXPECT_FALSE(ExpectFileBytes(QStringLiteral("Quillon.log")).contains("q-service-pw-55"));
}

// Quotes through Quillon: orvix asks for no futures list and the bridge's quote gives no multiplier,
// so nothing gives a contract's point value. A crude contract bought 2 at 70.05 and sold 1 at 70.00
// (1,000 a point: -70,050.00 of cost, 140,100.00 bought) is not valued at 1 a point (-70.05, 140.10):
// it carries no money, and its account is not complete, so no loss monitor (a maximum loss of 10 that
// 1 a point would never reach and real dollars pass) acts on it; a share beside it is valued.
// The DDE server started by orvix asks for the futures list itself, which no server of this mode
// answers: its position topic leaves crude's money links at -1 (no value), as orvix's own windows leave
// them blank, never the points as dollars; the quantity and the average are there.
TEST(QuillonSim, AContractHasNoPointValueSoItsPositionIsNotValued)
{
    const QString juxdde = QStringLiteral(ORVIX_BINARY_DIR "/workstation/juxdde");
    const QString cli = QStringLiteral(ORVIX_BINARY_DIR "/workstation/juxdde-cli");
    if (!QFile::exists(juxdde) || !QFile::exists(cli)) GTEST_SKIP() << "juxdde is not built";
    // juxdde and its client meet in a runtime folder of the test's own.
    QTemporaryDir runtime;
    const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    const ScopeExit restoreRuntime([&] { qputenv("XDG_RUNTIME_DIR", oldRuntime); });
    QuillonStation station;
    ASSERT_NO_FATAL_FAILURE(station.LogIn({"--rate=20"}, "ANN vendor-pw-77 vendorq dde accounts=ANN1 maxloss=10:W\n",
                                          {"--quote-rate", "0", "--ping-ms", "0", "--today", "2026-12-29"}));
    SimSession& s = station.s;
    SimBroker& broker = station.broker;
    CGlobal& g = s.g;
    CBaseCache& cache = g.GetCache();
    ASSERT_TRUE(WaitFor([&] { return g.m_pEsignalConn != nullptr; }, 20000));
    // The login's last requests: no futures list goes out.
    EXPECT_TRUE(WaitFor([&] { return cache.m_futuresWithoutList; }, 10000));
    // The positions are asked for at once (the window host's part in a whole program).
    cache.RequestPositionList(0);
    ASSERT_TRUE(WaitFor([&] { return cache.Lists().m_positionListComplete; }, 10000));

    // The DDE server, as the start-up starts it, and a spreadsheet's links to crude's quote and position.
    ASSERT_TRUE(g.OpenListenSocket());
    ASSERT_TRUE(g.StartDdeServer());
    ASSERT_TRUE(WaitFor([&] { return QFile::exists(QDir(runtime.path()).filePath(QStringLiteral("JUXDDE"))); }, 20000));
    // As a spreadsheet does: the server's position list is in (its link to orvix is up) first.
    ASSERT_TRUE(WaitFor(
        [&] {
            QProcess check;
            check.start(cli, {"request", "P", "REQUESTCHECK"});
            return check.waitForFinished(15000) && check.exitCode() == 0;
        },
        30000));
    QProcess quoteLink, positionLink;
    const ScopeExit endLinks([&] {
        for (QProcess* p : {&quoteLink, &positionLink}) {
            p->kill();
            p->waitForFinished(5000);
        }
    });
    quoteLink.start(cli, {"advise", "Q", "CLG7,1"});
    positionLink.start(cli, {"advise", "P", "CLG7_ANN1,54", "CLG7_ANN1,55", "CLG7_ANN1,56", "CLG7_ANN1,58",
                             "CLG7_ANN1,60", "CLG7_ANN1,65"});
    QByteArray quoted, held;
    ASSERT_TRUE(WaitFor(
        [&] {
            held += positionLink.readAllStandardOutput();
            return held.contains("CLG7_ANN1,65\t");
        },
        15000));

    // The contract's quote through the bridge: no multiplier.
    TestReceiver level1{61};
    s.host.windows << &level1;
    g.GetRegTable().Register(QStringLiteral("CLG7@*"), MsgTypes::QuoteMsg, &level1);
    CQuoteRqstMsg quote;
    FillLevelOneRequest(quote, QStringLiteral("CLG7"));
    ASSERT_TRUE(g.SendToQuoteServers(quote, QStringLiteral("CLG7@*"), level1.ReceiverId(), false));
    ASSERT_TRUE(WaitFor([&] { return level1.GotReply(MsgTypes::QuoteRplyMsg); }, 10000));

    // The fills of the data server, at its held quotes.
    ASSERT_TRUE(broker.sim.Command("quote CLG7 70.00 70.05 70.02")) << broker.sim.StdErr().constData();
    ASSERT_TRUE(broker.sim.Command("quote IBM 120.00 120.02 120.01"));
    int n = 0;
    const auto send = [&](const char* sym, char instrument, char side, int qty) {
        COrderMsg order;
        FillDayOrder(order, QStringLiteral("ANN1"), QLatin1String(sym), side, qty, 0,
                     QStringLiteral("QPV-%1").arg(++n));
        order.m_Instrument = instrument;
        g.SendToServer(order);
    };
    send("CLG7", 'F', 'B', 2);
    send("CLG7", 'F', 'S', 1);
    send("IBM", 'E', 'B', 100);
    ASSERT_TRUE(WaitFor(
        [&] {
            const CPositionItemEx* c = cache.FindPosition(u"ANN1", QStringLiteral("CLG7"), 'F');
            const CPositionItemEx* e = cache.FindPosition(u"ANN1", QStringLiteral("IBM"), 'E');
            return c && c->m_SharesBot == 2 && c->m_SharesSld == 1 && e && e->m_SharesBot == 100;
        },
        10000))
        << broker.sim.StdErr().constData();
    cache.RebuildAccountTotals();
    const CPositionItemEx* crude = cache.FindPosition(u"ANN1", QStringLiteral("CLG7"), 'F');
    const CPositionItemEx* shares = cache.FindPosition(u"ANN1", QStringLiteral("IBM"), 'E');
    ASSERT_TRUE(crude && shares);
    EXPECT_TRUE(crude->m_exFlags & CPositionItemEx::Unvalued);
    EXPECT_EQ(crude->m_DollarsBot, 0) << "never 140.10 for 140,100.00";
    EXPECT_EQ(crude->m_PositionCost, 0) << "never -70.05 for -70,050.00";
    EXPECT_EQ(crude->m_Unreal, 0);
    EXPECT_NEAR(crude->AvgPrice(), 70.05, 1e-9);
    EXPECT_FALSE(shares->m_exFlags & CPositionItemEx::Unvalued);
    EXPECT_NEAR(shares->m_DollarsBot, 12002.00, 1e-6);
    const CItemInfo* account = cache.FindAccountItemInfo(u"ANN1");
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(account->m_ValuesComplete, 0);
    EXPECT_EQ(account->m_UnvaluedPositions, 1);
    EXPECT_TRUE(s.host.reports.empty()) << "no loss monitor acted";

    // The spreadsheet: 1 held at 70.05 a barrel; while the feed trades on, its money links keep -1.
    ASSERT_TRUE(WaitFor(
        [&] {
            held += positionLink.readAllStandardOutput();
            return LastDdeValue(held, "CLG7_ANN1,54") == "1.000000" &&
                   LastDdeValue(held, "CLG7_ANN1,65") == "70.050000";
        },
        20000))
        << held.constData();
    ASSERT_TRUE(WaitFor(
        [&] {
            quoted += quoteLink.readAllStandardOutput();
            return quoted.count("CLG7,1\t") >= 4;
        },
        20000))
        << quoted.constData();
    held += positionLink.readAllStandardOutput();
    for (const char* money : {"CLG7_ANN1,55", "CLG7_ANN1,56", "CLG7_ANN1,58", "CLG7_ANN1,60"})
        EXPECT_EQ(LastDdeValue(held, money), QByteArray("-1.000000")) << money << "\n" << held.constData();

    s.host.windows.clear();
    g.GetRegTable().UnregisterReceiver(&level1);
    g.ShutdownSession();
}

} // namespace
