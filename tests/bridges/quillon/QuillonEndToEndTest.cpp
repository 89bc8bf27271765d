// Quillon end to end on loopback: orvix-vendorsim's service, VendorQ's loopback back end, the
// program's app object, and a test playing orvix's side of the link.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "bridges/BridgeLaunch.h"
#include "bridges/FakeOrvix.h"
#include "common/ScopedCalendar.h"
#include "common/SecretPipe.h"
#include "common/TestFiles.h"
#include "common/TestWait.h"
#include "addons/common/SatelliteLink.h"
#include "bridges/common/LoopbackFrame.h"
#include "bridges/common/QuillonWire.h"
#include "bridges/quillon/QuillonApp.h"
#include "bridges/quillon/QuillonWindow.h"
#include "bridges/quillon/vendor/VendorQLoopback.h"
#include "bridges/vendorsim/QuillonService.h"
#include "bridges/vendorsim/VendorSim.h"
#include "platform/Process.h"
#include "protocol/session/SessionMsgs.h"
#include "platform/IniFile.h"
#include "protocol/marketdata/BookMsgs.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/marketinfo/ChartMsgs.h"
#include "protocol/marketinfo/NewsMsgs.h"
#include "protocol/session/LoginMsgs.h"
#include "protocol/texts/DateTexts.h"

namespace {

struct QuillonRun {
    QTemporaryDir dir;
    QString stories = dir.filePath(QStringLiteral("stories"));
    std::unique_ptr<CVendorSim> sim;
    CFakeOrvix orvix;
    CVendorQLoopback vendor;
    std::unique_ptr<CQuillonApp> app;

    explicit QuillonRun(const QStringList& simArgs = {}, const Loopback::CLinkTimings* timings = nullptr,
                        bool showWindow = false)
    {
        if (timings) vendor.SetTimings(*timings);
        CSimOptions options;
        QString error;
        EXPECT_TRUE(options.Parse(QStringList{QStringLiteral("--rate=0"), QStringLiteral("--churn=0"),
                                              QStringLiteral("--stories=") + stories} +
                                      simArgs,
                                  error));
        sim = std::make_unique<CVendorSim>(options);
        RegisterVendorServices(*sim);
        EXPECT_TRUE(sim->Listen());
        const QString ini = QDir(dir.path()).filePath(QString::fromLatin1(CQuillonApp::SettingsFile));
        Ini::WriteString(QStringLiteral("Service"), QStringLiteral("HostPattern"),
                         QStringLiteral("127.0.0.1:%1").arg(sim->Port()), ini);
        Ini::WriteString(QStringLiteral("Service"), QStringLiteral("StoryFolder"), stories, ini);
        EXPECT_GE(PassSecretOnDescriptor("e2e-s3cret"), 0);
        app = std::make_unique<CQuillonApp>(vendor, dir.path());
        app->Start({QStringLiteral("/Pid:QTEST"), QStringLiteral("/ServerIp:127.0.0.1"),
                    QStringLiteral("/ServerPort:%1").arg(orvix.Port()), QStringLiteral("/Username:trader"),
                    QStringLiteral("/Password:on-the-line"), QStringLiteral("/Admin")},
                   showWindow);
    }

    // A registering Level I request of orvix's for the symbol, sent: false when it could not be.
    bool SubscribeQuote(const QString& sym)
    {
        CQuoteRqstMsg quote;
        quote.m_Registering = true;
        quote.m_Sym << sym;
        return orvix.Send(quote);
    }

    // Orvix's one message of the type once it has come, decoded into its class: none when it does not
    // come or does not decode.
    template <class Msg> std::unique_ptr<Msg> TheOne(int type)
    {
        if (!WaitFor([&] { return orvix.Count(type) == 1; })) return nullptr;
        auto msg = std::make_unique<Msg>(*orvix.Of(type));
        return msg->Decode() ? std::move(msg) : nullptr;
    }

    QByteArray LogText() const { return ReadFileBytes(QDir(dir.path()).filePath(QStringLiteral("Quillon.log"))); }
};

TEST(QuillonEndToEnd, ConnectsBackAfterTheDataManagerAndAnswersRequests)
{
    QuillonRun e;
    ASSERT_TRUE(WaitFor([&] { return e.orvix.Count(MsgTypes::IdentifyMsg) > 0; }, 10000));
    CIdentifyMsg identify(*e.orvix.Of(MsgTypes::IdentifyMsg));
    ASSERT_TRUE(identify.Decode());
    EXPECT_EQ(identify.m_ProcessType, 157);
    EXPECT_EQ(identify.m_Pid, QStringLiteral("QTEST"));
    for (int conn = 0; conn < Quillon::ConnCount; ++conn)
        EXPECT_EQ(e.app->StatusIcon(conn), Quillon::IconGreen) << conn;

    // Level I.
    ASSERT_TRUE(e.SubscribeQuote(QStringLiteral("IBM")));
    auto level1 = e.TheOne<CQuoteRplyMsg>(MsgTypes::QuoteRplyMsg);
    ASSERT_TRUE(level1);
    ASSERT_EQ(level1->ItemCount(), 1);
    EXPECT_EQ(level1->GetFirstItem()->m_Symbol, QStringLiteral("IBM"));
    EXPECT_GT(level1->GetFirstItem()->m_LastPrice, 0);
    e.orvix.Clear();

    // Today's bars, newest first.
    CChartRqstMsg bars;
    bars.m_Sym = QStringLiteral("IBM");
    bars.m_Granularity = 3;
    bars.m_Interval = 1;
    ASSERT_TRUE(e.orvix.Send(bars));
    auto chart = e.TheOne<CChartRplyMsg>(MsgTypes::ChartRplyMsg);
    ASSERT_TRUE(chart);
    ASSERT_GE(chart->m_Items.size(), 2u);
    EXPECT_GT(chart->m_Items.front()->m_BarTime.right(4), chart->m_Items.back()->m_BarTime.right(4));
    e.orvix.Clear();

    // Daily history, completed by the next quote record.
    CChartRqstMsg daily;
    daily.m_Sym = QStringLiteral("MSFT");
    daily.m_Granularity = 5;
    daily.m_MinItems = 10;
    daily.m_EndTime = GetTodayYmd();
    ASSERT_TRUE(e.orvix.Send(daily));
    auto history = e.TheOne<CChartRplyMsg>(MsgTypes::ChartRplyMsg);
    ASSERT_TRUE(history);
    ASSERT_EQ(history->m_Items.size(), 11u);
    // Newest first: today's bar in front.
    EXPECT_EQ(history->m_Items.front()->m_BarTime, GetTodayYmd() + QStringLiteral("0000"));
    EXPECT_GT(history->m_Items.front()->m_BarTime, history->m_Items.back()->m_BarTime);
    e.orvix.Clear();

    // A chain in two blocks.
    CQuoteRqstMsg chain;
    chain.m_SpecialInst = 2;
    chain.m_SnapQuote = true;
    chain.m_Sym << QStringLiteral("BRK.B");
    ASSERT_TRUE(e.orvix.Send(chain));
    auto chainReply = e.TheOne<CQuoteRplyMsg>(MsgTypes::QuoteRplyMsg);
    ASSERT_TRUE(chainReply);
    EXPECT_EQ(chainReply->ItemCount(), 12);
    EXPECT_EQ(chainReply->m_Underlying, QStringLiteral("BRK.B"));
    e.orvix.Clear();

    // Headlines capped at the count asked, and a story from its file.
    CNewsHeadlineRqstMsg headlines;
    headlines.m_Key = QStringLiteral("IBM");
    headlines.m_RqstRecordCnt = 3;
    ASSERT_TRUE(e.orvix.Send(headlines));
    auto list = e.TheOne<CNewsHeadlineRplyMsg>(MsgTypes::NewsHeadlineRplyMsg);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->m_Items.size(), 3);
    CNewsStoryRqstMsg story;
    story.m_Service = list->GetFirstItem()->m_Service;
    story.m_SeqNo = list->GetFirstItem()->m_SeqNo;
    ASSERT_TRUE(e.orvix.Send(story));
    auto text = e.TheOne<CNewsStoryRplyMsg>(MsgTypes::NewsStoryRplyMsg);
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->m_Text.startsWith(QStringLiteral("Story 100 of source 7."))) << text->m_Text.toStdString();
    // The story names no symbols: the news window shows its headline's ("SYMS:  IBM"), which it finds by
    // the service and number the story comes back with.
    EXPECT_EQ(list->GetFirstItem()->m_Key, QStringList{QStringLiteral("IBM")});
    EXPECT_TRUE(text->m_Key.isEmpty());
    EXPECT_EQ(text->m_Service, list->GetFirstItem()->m_Service);
    EXPECT_EQ(text->m_SeqNo, list->GetFirstItem()->m_SeqNo);
    e.orvix.Clear();

    // The aggregated book and Level II makers.
    CBookRqstMsg book;
    book.m_Origin = QStringLiteral("ARB");
    book.m_Sym = QStringLiteral("IBM");
    book.m_Registering = 1;
    ASSERT_TRUE(e.orvix.Send(book));
    CQuoteRqstMsg makers;
    makers.m_Level = 2;
    makers.m_Registering = true;
    makers.m_Sym << QStringLiteral("IBM");
    ASSERT_TRUE(e.orvix.Send(makers));
    ASSERT_TRUE(WaitFor(
        [&] { return e.orvix.Count(MsgTypes::BookRplyMsg) == 1 && e.orvix.Count(MsgTypes::QuoteRplyMsg) == 1; }));
    CBookRplyMsg bookReply(*e.orvix.Of(MsgTypes::BookRplyMsg));
    ASSERT_TRUE(bookReply.Decode());
    EXPECT_EQ(bookReply.ItemCount(), 6);
    CQuoteRplyMsg makerReply(*e.orvix.Of(MsgTypes::QuoteRplyMsg));
    ASSERT_TRUE(makerReply.Decode());
    EXPECT_EQ(makerReply.ItemCount(), 5);

    // The password reached the service only: never the log.
    const QByteArray log = e.LogText();
    EXPECT_TRUE(log.contains("Opening Quillon connections(trader)"));
    EXPECT_TRUE(log.contains("A password on the command line is ignored"));
    EXPECT_FALSE(log.contains("e2e-s3cret"));
    EXPECT_FALSE(log.contains("on-the-line"));
}

// The frame does not add its document's name (the Pid) to its title, before or after the link.
TEST(QuillonEndToEnd, TheWindowIsTitledQuillon)
{
    QuillonRun e({}, nullptr, true);
    ASSERT_NE(e.app->Window(), nullptr);
    EXPECT_EQ(e.app->Window()->windowTitle(), QStringLiteral("Quillon"));
    ASSERT_TRUE(WaitFor([&] { return e.orvix.Count(MsgTypes::IdentifyMsg) > 0; }, 10000));
    QCoreApplication::processEvents();
    EXPECT_EQ(e.app->Window()->windowTitle(), QStringLiteral("Quillon"));
}

TEST(QuillonEndToEnd, AServiceUpdateReachesOrvixAsOneQuoteUpdate)
{
    QuillonRun e;
    ASSERT_TRUE(WaitFor([&] { return e.orvix.Count(MsgTypes::IdentifyMsg) > 0; }, 10000));
    ASSERT_TRUE(e.SubscribeQuote(QStringLiteral("IBM")));
    // The first record is the reply and one update.
    ASSERT_TRUE(
        WaitFor([&] { return e.orvix.Count(MsgTypes::QuoteRplyMsg) == 1 && e.orvix.Count(MsgTypes::QuoteMsg) == 1; }));

    // The test's commands: a record of IBM, one of a symbol nobody advises, IBM again.
    Loopback::CChannel control;
    control.Connect(QStringLiteral("127.0.0.1"), e.sim->Port());
    ASSERT_TRUE(WaitFor([&] { return control.IsConnected(); }));
    control.Send(Loopback::CFrameWriter(Loopback::HelloKind).PutU8(Loopback::QuillonService).Frame());
    for (const char* command : {"update IBM", "update MSFT", "update IBM"})
        control.Send(Loopback::CFrameWriter(QuillonWire::SimCommand).PutBytes(command).Frame());
    ASSERT_TRUE(WaitFor([&] { return e.orvix.Count(MsgTypes::QuoteMsg) == 3; }));
    for (CBaseMsg* msg : e.orvix.All(MsgTypes::QuoteMsg)) {
        CQuoteMsg update(*msg);
        ASSERT_TRUE(update.Decode());
        EXPECT_EQ(update.m_Object, QStringLiteral("IBM@*"));
        EXPECT_GT(update.m_LastPrice, 0);
    }
}

TEST(QuillonEndToEnd, AConnectionThatNeverReportsKeepsOrvixWaiting)
{
    QuillonRun e({QStringLiteral("--silent=1")});
    ASSERT_TRUE(WaitFor([&] { return e.app->StatusIcon(Quillon::History) == Quillon::IconGreen; }, 10000));
    // The four others have reported; the data manager is never opened, orvix never contacted.
    EXPECT_EQ(e.app->Frame().ConnectCount(), 4);
    EXPECT_EQ(e.app->Frame().Handle(Quillon::L1), 0);
    EXPECT_FALSE(e.orvix.HasClient());
}

TEST(QuillonEndToEnd, EventsOver32KiBAndAnOldBuild)
{
    QuillonRun e({QStringLiteral("--big-events=1")});
    ASSERT_TRUE(WaitFor([&] { return e.orvix.Count(MsgTypes::IdentifyMsg) > 0; }, 10000));
    ASSERT_TRUE(e.SubscribeQuote(QStringLiteral("VOD.LN")));
    auto reply = e.TheOne<CQuoteRplyMsg>(MsgTypes::QuoteRplyMsg);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->GetFirstItem()->m_Symbol, QStringLiteral("VOD.LN"));

    CVendorQFake old;
    old.SetLibraryBuild(220);
    CQuillonApp warned(old, e.dir.path());
    EXPECT_EQ(warned.StartLibrary(),
              QStringLiteral("This application requires the vendor library build 221 or greater.\n"));
}

// A test's own connection to the simulated service, for its commands.
struct QuillonControl {
    Loopback::CChannel channel;
    explicit QuillonControl(int port)
    {
        channel.Connect(QStringLiteral("127.0.0.1"), port);
        WaitFor([&] { return channel.IsConnected(); });
        channel.Send(Loopback::CFrameWriter(Loopback::HelloKind).PutU8(quint8(Loopback::QuillonService)).Frame());
    }
    void Command(const QByteArray& text)
    {
        channel.Send(Loopback::CFrameWriter(QuillonWire::SimCommand).PutBytes(text).Frame());
    }
};

// A lost service (dropped, sending what does not read, or silent) turns the lamps red, tells orvix
// that the quotes stopped, and is opened again: the data manager's connect report connects the
// link anew (orvix then subscribes its windows again), orvix hears that the quotes flow, and a
// request is served on the new link.
TEST(QuillonEndToEnd, ALostServiceIsToldToOrvixAndOpenedAgain)
{
    const Loopback::CLinkTimings quick{100, 1000, 100, 400};
    for (const char* fault : {"drop", "garbage", "stall"}) {
        SCOPED_TRACE(fault);
        QuillonRun e({}, &quick);
        ASSERT_TRUE(WaitFor([&] { return e.orvix.Count(MsgTypes::IdentifyMsg) == 1; }, 10000));
        QuillonControl control(e.sim->Port());
        control.Command(fault);
        ASSERT_TRUE(WaitFor([&] { return e.orvix.FeedStatuses(QStringLiteral("Quillon")) == QList<bool>{false}; }, 10000));
        EXPECT_EQ(e.app->StatusIcon(Quillon::L1), Quillon::IconRed);
        if (QByteArray(fault) == "stall") control.Command("resume");
        ASSERT_TRUE(WaitFor([&] { return e.orvix.Count(MsgTypes::IdentifyMsg) == 2; }, 10000));
        ASSERT_TRUE(WaitFor([&] { return e.orvix.FeedStatuses(QStringLiteral("Quillon")) == (QList<bool>{false, true}); }, 10000));
        for (int conn = 0; conn < Quillon::ConnCount; ++conn)
            EXPECT_TRUE(WaitFor([&] { return e.app->StatusIcon(conn) == Quillon::IconGreen; })) << conn;
        ASSERT_TRUE(e.SubscribeQuote(QStringLiteral("IBM")));
        EXPECT_TRUE(WaitFor([&] { return e.orvix.Count(MsgTypes::QuoteRplyMsg) == 1; }));
        const QByteArray log = e.LogText();
        EXPECT_TRUE(log.contains("Quote status to Velmar(down)"));
        EXPECT_TRUE(log.contains("Quote status to Velmar(up)"));
    }
}

// The L2 connection lost alone and connected again by the service (the data manager's link stays,
// so orvix asks nothing again): the bridge asks the service again for the makers and the book that
// were subscribed on it, and their updates reach orvix once more.
TEST(QuillonEndToEnd, ALoneDepthConnectionOpenedAgainIsAskedForItsSubscriptions)
{
    const Loopback::CLinkTimings quick{100, 1000, 100, 400};
    QuillonRun e({QStringLiteral("--rate=20"), QStringLiteral("--churn=1")}, &quick);
    ASSERT_TRUE(WaitFor([&] { return e.orvix.Count(MsgTypes::IdentifyMsg) == 1; }, 10000));
    CQuoteRqstMsg makers;
    makers.m_Level = 2;
    makers.m_Registering = true;
    makers.m_SnapQuote = true;
    makers.m_Sym << QStringLiteral("IBM");
    ASSERT_TRUE(e.orvix.Send(makers));
    CBookRqstMsg book;
    book.m_Origin = QStringLiteral("ARB");
    book.m_Sym = QStringLiteral("IBM");
    book.m_Registering = 1;
    book.m_SnapQuote = true;
    ASSERT_TRUE(e.orvix.Send(book));
    ASSERT_TRUE(WaitFor([&] { return e.orvix.Count(MsgTypes::BookRplyMsg) >= 1; }, 10000));
    ASSERT_TRUE(WaitFor([&] { return e.orvix.Count(MsgTypes::BookUpdateMsg) >= 1; }, 10000));
    EXPECT_EQ(e.app->Frame().DepthSubscriptions(), 2u);

    QuillonControl control(e.sim->Port());
    control.Command("drop 16");
    ASSERT_TRUE(WaitFor([&] { return e.app->StatusIcon(Quillon::L2) == Quillon::IconRed; }, 10000));
    ASSERT_TRUE(WaitFor([&] { return e.app->StatusIcon(Quillon::L2) == Quillon::IconGreen; }, 10000));
    EXPECT_EQ(e.app->StatusIcon(Quillon::L1), Quillon::IconGreen);
    // The old connection's events all came before its loss: what arrives now was asked again.
    e.orvix.Clear();
    EXPECT_TRUE(WaitFor([&] { return e.orvix.Count(MsgTypes::BookUpdateMsg) >= 1; }, 10000)) << e.LogText().constData();
    EXPECT_EQ(e.orvix.Count(MsgTypes::IdentifyMsg), 0); // no new link: orvix asked nothing again
    EXPECT_EQ(e.orvix.FeedStatuses(QStringLiteral("Quillon")), QList<bool>{});
    EXPECT_TRUE(e.LogText().contains("Subscribing 2 depth symbol(s) again")) << e.LogText().constData();
}

TEST(QuillonEndToEnd, TheProgramAsOrvixStartsIt)
{
    InstalledBridgeRun run;
    ASSERT_TRUE(run.Listen());
    auto* service = static_cast<CQuillonService*>(run.sim.Service(Loopback::QuillonService));
    Ini::WriteString(QStringLiteral("Service"), QStringLiteral("HostPattern"),
                     QStringLiteral("127.0.0.1:%1").arg(run.sim.Port()),
                     run.dir.filePath(QStringLiteral("Quillon.ini")));
    const QByteArray secret = "q-s3cret-pw";
    const CInstalledLaunch launch = LaunchBridgeIn(
        run.dir, QStringLiteral("Quillon.exe"),
        {"/Username:joe", "/ServerIp:127.0.0.1", QStringLiteral("/ServerPort:%1").arg(run.orvix.Port()), "/Admin"},
        secret);
    ASSERT_EQ(launch.status, CInstalledLaunch::Started);
    ASSERT_TRUE(WaitFor([&] { return run.orvix.Of(MsgTypes::IdentifyMsg) != nullptr; }, 15000));
    CIdentifyMsg identify(*run.orvix.Of(MsgTypes::IdentifyMsg));
    ASSERT_TRUE(identify.Decode());
    EXPECT_EQ(identify.m_ProcessType, 157);
    EXPECT_EQ(service->LastPassword(), secret);
    ExpectSecretNotOnCommandLine(launch.pid, secret);
    ExpectSecretNotInEnvironment(launch.pid, secret);

    ExpectClosedByOrvix(run.orvix, launch.pid, 8, run.dir.filePath("Quillon.log"), secret);
}

} // namespace

// A received message read from a copy of its frame (the received one stays as it came); none when it
// does not decode.
template <class Msg> std::unique_ptr<Msg> Decoded(CBaseMsg* received)
{
    CBaseMsg copy;
    if (!copy.SetFrame(received->FrameBuffer()) || !copy.DecodeRouting()) return nullptr;
    auto msg = std::make_unique<Msg>(copy);
    return msg->Decode() ? std::move(msg) : nullptr;
}

// Each exchange book of the service names its rows' exchange: every update reaches orvix under the
// book the request asked (Object "IBM@NSDQ-0", origin NSDQ), before and after the service is lost
// and opened again; an exchange the service has no book of is answered empty and never updated.
TEST(QuillonEndToEnd, ExchangeBooksMoveUnderTheirOwnCodes)
{
    const Loopback::CLinkTimings quick{100, 1000, 100, 400};
    QuillonRun e({QStringLiteral("--rate=20"), QStringLiteral("--churn=1")}, &quick);
    ASSERT_TRUE(WaitFor([&] { return e.orvix.Count(MsgTypes::IdentifyMsg) == 1; }, 10000));
    const QStringList moving = {QStringLiteral("NSDQ"), QStringLiteral("NYB"), QStringLiteral("ARB")};
    const auto ask = [&] {
        for (const QString& origin : moving + QStringList{QStringLiteral("AXB")}) {
            CBookRqstMsg book;
            book.m_Origin = origin;
            book.m_Sym = QStringLiteral("IBM");
            book.m_Registering = 1;
            book.m_SnapQuote = true;
            ASSERT_TRUE(e.orvix.Send(book));
        }
    };
    // The origins whose updates have come, each checked against its object.
    const auto updated = [&] {
        QSet<QString> origins;
        for (CBaseMsg* msg : e.orvix.All(MsgTypes::BookUpdateMsg)) {
            const auto update = Decoded<CBookUpdateMsg>(msg);
            if (!update) {
                ADD_FAILURE() << "an update that does not decode";
                continue;
            }
            EXPECT_EQ(update->m_Object, QStringLiteral("IBM@%1-0").arg(update->m_Origin));
            origins.insert(update->m_Origin);
        }
        return origins;
    };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ask();
        ASSERT_TRUE(WaitFor([&] { return e.orvix.Count(MsgTypes::BookRplyMsg) == 4; }, 10000));
        for (CBaseMsg* msg : e.orvix.All(MsgTypes::BookRplyMsg)) {
            const auto reply = Decoded<CBookRplyMsg>(msg);
            ASSERT_TRUE(reply);
            EXPECT_EQ(reply->ItemCount(), reply->m_Origin == QStringLiteral("AXB") ? 0 : 6)
                << reply->m_Origin.toStdString();
        }
        EXPECT_TRUE(WaitFor([&] { return updated() == QSet<QString>(moving.begin(), moving.end()); }, 10000))
            << QStringList(updated().values()).join(u' ').toStdString();
        if (round == 1) break;
        QuillonControl control(e.sim->Port());
        control.Command("drop");
        ASSERT_TRUE(WaitFor([&] { return e.orvix.Count(MsgTypes::IdentifyMsg) == 2; }, 10000));
        e.orvix.Clear();
    }
    EXPECT_FALSE(updated().contains(QString()));
}

// Time and sales asked again after the service was lost has the rows streamed before: the service
// answers with the day's prints it streamed, newest first, then earlier ones (a hundred at least),
// every row a print.
TEST(QuillonEndToEnd, TimeAndSalesAskedAgainKeepsTheLiveRows)
{
    // Midday: the service's day holds far more earlier prints than are asked.
    const ScopedCalendar calendar(QDate(2027, 1, 13), QTime(12, 0));
    const Loopback::CLinkTimings quick{100, 1000, 100, 400};
    QuillonRun e({QStringLiteral("--rate=20")}, &quick);
    ASSERT_TRUE(WaitFor([&] { return e.orvix.Count(MsgTypes::IdentifyMsg) == 1; }, 10000));
    const auto ask = [&]() -> std::unique_ptr<CQuoteRplyMsg> {
        e.orvix.Clear();
        CQuoteRqstMsg r;
        r.m_Registering = true;
        r.m_TimeSalesType = 'T';
        r.m_RecordCnt = 5;
        r.m_Sym << QStringLiteral("IBM");
        if (!e.orvix.Send(r)) return nullptr;
        return e.TheOne<CQuoteRplyMsg>(MsgTypes::QuoteRplyMsg);
    };
    const auto checkRows = [](const CQuoteRplyMsg& reply) {
        ASSERT_GE(reply.ItemCount(), 100);
        QString previous;
        for (const CQuoteItem* item = const_cast<CQuoteRplyMsg&>(reply).GetFirstItem(); item;
             item = const_cast<CQuoteRplyMsg&>(reply).GetNextItem()) {
            EXPECT_GT(item->m_LastPrice, 0);
            EXPECT_EQ(item->m_LastTime.size(), 6);
            if (!previous.isEmpty()) {
                EXPECT_LE(item->m_LastTime, previous);
            }
            previous = item->m_LastTime;
        }
    };
    auto first = ask();
    ASSERT_TRUE(first);
    checkRows(*first);
    const QString firstNewest = first->GetFirstItem()->m_LastTime;
    // Live trades for a while (a trade every other step at 20 steps a second).
    int trades = 0;
    ASSERT_TRUE(WaitFor(
        [&] {
            trades = 0;
            for (CBaseMsg* msg : e.orvix.All(MsgTypes::QuoteMsg)) {
                const auto update = Decoded<CQuoteMsg>(msg);
                trades += update && update->m_Object == QStringLiteral("IBM@t");
            }
            return trades >= 30;
        },
        15000));
    QuillonControl control(e.sim->Port());
    control.Command("drop");
    // The first question cleared what came before: the bridge's link made again identifies once.
    ASSERT_TRUE(WaitFor([&] { return e.orvix.Count(MsgTypes::IdentifyMsg) == 1; }, 10000));
    auto again = ask();
    ASSERT_TRUE(again);
    checkRows(*again);
    // Its newest rows are the live ones, after the first answer's newest.
    EXPECT_GT(again->GetFirstItem()->m_LastTime, firstNewest);
}
