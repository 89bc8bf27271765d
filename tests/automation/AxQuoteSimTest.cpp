// Quote and book objects against the simulated broker: a client on the bus registers a symbol's
// quotes (its snapshot, then every update the broker streams, in order), a book (its summary),
// runs into the limit of five registrations a second, and leaves the bus without releasing.
#include <gtest/gtest.h>

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QObject>
#include <QRegularExpression>
#include <QScopeGuard>
#include <algorithm>
#include <memory>
#include <vector>

#include "AxBusClient.h"
#include "AxEventsListener.h"
#include "AxQuoteSimFixture.h"
#include "app/shell/MainFrame.h"
#include "automation/AxBookEvents.h"
#include "automation/AxPacedReplies.h"
#include "automation/AxQuoteEvents.h"
#include "automation/AxRegTable.h"
#include "automation/AxServer.h"
#include "common/AppTestUtil.h"
#include "common/SimBroker.h"
#include "common/TestWait.h"
#include "core/cache/BaseCache.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/Global.h"
#include "platform/Resources.h"
#include "platformgui/StatusBar.h"
#include "protocol/marketdata/QuoteMsgs.h"

namespace {

// The server as the cache's automation host, keeping what the cache delivered: every quote by
// symbol, and the last prices of those that had a registered quote object.
class AxSimServer : public CAxServer {
public:
    using CAxServer::CAxServer;
    // Both records are made before the base class passes the quote on, in the order the cache
    // delivers, so they can be held against what a client received.
    void DeliverQuote(const CQuoteMsg& quote, const CQuoteItem* record) override
    {
        ++delivered[quote.m_Symbol];
        // Receivers are looked up at the moment the quote arrives, so quotes from before a
        // registration or after its end stay out of forwarded. That is what lets a test compare
        // the list directly with a client's updates.
        if (!RegTable().Receivers(quote.m_Object, CAxQuoteEvents::QuoteMsgType).isEmpty())
            forwarded[quote.m_Symbol].append(quote.m_LastPrice);
        CAxServer::DeliverQuote(quote, record);
    }
    // Counts a symbol's quotes whether or not a quote object is registered, so it shows if the
    // broker still streams after the last client has gone.
    QHash<QString, int> delivered;
    QHash<QString, QList<double>> forwarded;
};

// Adds the order of start-up to the fixture: workstation logged in, start-up finished, then the
// server, then the permissions. The tests begin with Start and reach the server and the broker
// directly, beside their client on the bus.
class AxQuoteSim : public AxQuoteSimFixture<AxSimServer> {
protected:
    // The users line goes to the broker as it is, and more adds its options, such as --hold-quote.
    // A skip or a fatal failure in here returns from this helper only, so each test wraps the call
    // and then asks IsSkipped itself.
    void Start(const QByteArray& users = "DEMO secret12 accounts=DEMO1\n", const QStringList& more = {})
    {
        // The macro stops on fatal failures but not on a skip, hence the separate check after it.
        ASSERT_NO_FATAL_FAILURE(StartQuoting(users, more));
        if (IsSkipped()) return;
        // The end of the start-up registers every automation quote again: a registration made
        // before it would be answered twice.
        ASSERT_TRUE(WaitStartedUp());
        ASSERT_NO_FATAL_FAILURE(StartServer());
        // A check that always agrees takes the station's right out of the picture for quotes and
        // books. The test of that right puts nullptr back for the quotes.
        server->QuoteEvents().SetAllowed([] { return true; });
        server->BookEvents().SetAllowed([] { return true; });
    }
    // Clients here pass an empty exchange, which the table files under '*': QTSX becomes "QTSX@*".
    QString QuoteKeyOf(const QString& symbol) { return symbol + QStringLiteral("@*"); }
};

TEST_F(AxQuoteSim, ASnapshotThenEveryUpdateInOrder)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    AxBusClient client(QStringLiteral("axsim-quotes"));
    const QString path = client.Create(QStringLiteral("Brevant.JUXQuote"));
    AxEventsListener seen;
    // The listener has to be in place before the registration, because a bus signal sent earlier
    // is not repeated and the snapshot would be missed.
    ASSERT_TRUE(seen.ListenIntrospecting(client, path, kAxQuoteSource,
                                         {QStringLiteral("OnJUXQuoteSnap"), QStringLiteral("OnJUXQuoteUpdate")}));
    ASSERT_EQ(
        client.Call(path, kAxQuoteIface, QStringLiteral("RegisterQuote"), {QStringLiteral("QTSX"), QString()}).type(),
        QDBusMessage::ReplyMessage);
    // Eight updates make a run long enough for a lost or swapped one to show in the comparison at
    // the end.
    ASSERT_TRUE(WaitFor([&] { return seen.Count(QStringLiteral("OnJUXQuoteUpdate")) >= 8; }, 10000));
    EXPECT_EQ(client.Call(path, kAxQuoteIface, QStringLiteral("IsQuoteRegistered"), {QStringLiteral("QTSX"), QString()})
                  .arguments()
                  .value(0)
                  .toBool(),
              true);
    // The quotes are let go before anything is compared, since both the client's list and the
    // server's grow as long as the key is held.
    ASSERT_EQ(
        client.Call(path, kAxQuoteIface, QStringLiteral("DeregisterQuote"), {QStringLiteral("QTSX"), QString()}).type(),
        QDBusMessage::ReplyMessage);
    ASSERT_TRUE(WaitFor([&] { return !server->RegTable().HoldsKey(QuoteKeyOf(QStringLiteral("QTSX"))); }));
    // The condition never holds, so this waits its full time. Updates sent just before the key
    // went may still be on the bus, and without the pause the client's list could end short of the
    // server's.
    WaitFor([] { return false; }, 300);

    // The snapshot has to come before any update, and the loop below relies on it by starting at
    // index 1.
    ASSERT_EQ(seen.received.first().member(), QStringLiteral("OnJUXQuoteSnap"));
    const QVariantMap snap = seen.Record(0);
    EXPECT_EQ(snap.value("bstrSymbol").toString(), QStringLiteral("QTSX"));
    // The simulated price is not known beforehand, so the snapshot is only checked for being
    // filled in.
    EXPECT_GT(snap.value("fLastPrice").toDouble(), 0);
    EXPECT_FALSE(snap.value("bstrCompanyName").toString().isEmpty());
    // Every update the cache had for the registered key, in the order it came.
    QList<double> lasts;
    for (int i = 1; i < seen.received.size(); ++i) {
        // A second snapshot among the updates would fail here.
        EXPECT_EQ(seen.received[i].member(), QStringLiteral("OnJUXQuoteUpdate"));
        EXPECT_EQ(seen.Record(i).value("bstrSymbol").toString(), QStringLiteral("QTSX"));
        lasts.append(seen.Record(i).value("fLastPrice").toDouble());
    }
    // The doubles are compared exactly, since both lists come from the same quotes. An update
    // lost, doubled or out of order makes them differ.
    EXPECT_EQ(lasts, server->forwarded.value(QStringLiteral("QTSX")));
}

// The station's own right (orvix-sim grants it) lets quotes reach a client; orvix's end reaches its
// quote object. "unpaced" lifts the pacing of orders and of automation quote requests.
TEST_F(AxQuoteSim, TheStationsRightBringsQuotesAndTheEndReachesTheQuoteObject)
{
    ASSERT_NO_FATAL_FAILURE(Start("DEMO secret12 accounts=DEMO1 unpaced\n"));
    if (IsSkipped()) return;
    // Takes away the always-true check that Start put in, so the quotes below arrive only if the
    // station's right allows them.
    server->QuoteEvents().SetAllowed(nullptr);
    EXPECT_TRUE(Global().CanSendAutomationEvents());
    // Both bits must be set, not just one: the mask is 0x10000000 | 0x20000000 = 0x30000000, and
    // the masked word has to equal all of it.
    EXPECT_EQ(Global().m_stationCfg.m_features[0] & ((1u << 28) | (1u << 29)), (1u << 28) | (1u << 29));
    AxBusClient client(QStringLiteral("axsim-right"));
    const QString path = client.Create(QStringLiteral("Brevant.JUXQuote"));
    AxEventsListener seen;
    ASSERT_TRUE(seen.ListenIntrospecting(client, path, kAxQuoteSource,
                                         {QStringLiteral("OnJUXQuoteSnap"), QStringLiteral("OnJUXShutdown")}));
    ASSERT_EQ(
        client.Call(path, kAxQuoteIface, QStringLiteral("RegisterQuote"), {QStringLiteral("QTSX"), QString()}).type(),
        QDBusMessage::ReplyMessage);
    // Waiting for the snapshot also makes sure that the quote object is registered and its
    // listener works before the server stops.
    ASSERT_TRUE(WaitFor([&] { return seen.Count(QStringLiteral("OnJUXQuoteSnap")) == 1; }, 10000));
    // Only stops the server. The object itself lives on until TearDown, which takes it out of
    // Global before destroying it.
    server->Stop();
    ASSERT_TRUE(WaitFor([&] { return seen.Count(QStringLiteral("OnJUXShutdown")) == 1; }));
}

// A registration still waiting for its answer when DeregisterAllQuotes comes registers nothing late.
TEST_F(AxQuoteSim, AnAnswerAfterDeregisterAllQuotesRegistersNothing)
{
    // The broker keeps QTSX's answer until ReleaseQuote, so the test decides that the
    // deregistration comes between the request and its answer.
    ASSERT_NO_FATAL_FAILURE(Start("DEMO secret12 accounts=DEMO1\n", {"--hold-quote", "QTSX"}));
    if (IsSkipped()) return;
    AxBusClient client(QStringLiteral("axsim-late"));
    const QString path = client.Create(QStringLiteral("Brevant.JUXQuote"));
    AxEventsListener seen;
    ASSERT_TRUE(seen.ListenIntrospecting(client, path, kAxQuoteSource, {QStringLiteral("OnJUXQuoteSnap")}));
    client.Call(path, kAxQuoteIface, QStringLiteral("RegisterQuote"), {QStringLiteral("QTSX"), QString()});
    // The request must have reached the broker before the deregistration, or there would be no
    // outstanding answer to test.
    ASSERT_TRUE(WaitFor([&] { return broker.QuoteHeld(QStringLiteral("QTSX")); }, 10000));
    // The table does not hold QTSX yet, as its answer is outstanding, so this call has to deal
    // with the waiting request and not just with registered keys.
    client.Call(path, kAxQuoteIface, QStringLiteral("DeregisterAllQuotes"));
    ASSERT_TRUE(broker.ReleaseQuote(QStringLiteral("QTSX")));
    // The next registration's answer comes after the held one.
    client.Call(path, kAxQuoteIface, QStringLiteral("RegisterQuote"), {QStringLiteral("QTSY"), QString()});
    ASSERT_TRUE(WaitFor([&] { return seen.Count(QStringLiteral("OnJUXQuoteSnap")) >= 1; }, 10000));
    // Had the held answer registered QTSX, its snapshot would have come ahead of QTSY's. One
    // event, and that one for QTSY, shows that it was dropped.
    ASSERT_EQ(seen.received.size(), 1);
    EXPECT_EQ(seen.Record(0).value("bstrSymbol").toString(), QStringLiteral("QTSY"));
    EXPECT_FALSE(server->RegTable().HoldsKey(QuoteKeyOf(QStringLiteral("QTSX"))));
    EXPECT_TRUE(server->RegTable().HoldsKey(QuoteKeyOf(QStringLiteral("QTSY"))));
}

// A symbol the cache holds whole is answered from its record: the snapshot comes though the
// broker holds the symbol's answer back, and carries the record's contract terms and VWAP.
TEST_F(AxQuoteSim, ASymbolTheCacheHoldsWholeIsAnsweredFromItsRecord)
{
    // With the broker holding QTSX back and no release in this test, a snapshot can only have come
    // from the cache.
    ASSERT_NO_FATAL_FAILURE(Start("DEMO secret12 accounts=DEMO1\n", {"--hold-quote", "QTSX"}));
    if (IsSkipped()) return;
    auto record = std::make_unique<CQuoteInfo>();
    record->m_Symbol = QStringLiteral("QTSX");
    // Symbol and exchange match the key used below, which is also the key a registration with an
    // empty exchange looks for.
    record->m_Exch = '*';
    record->m_Instrument = 'E';
    record->m_ValidFlags[0] = QuoteValid::Last;
    record->m_ValidFlags[1] = 0x02;
    record->m_LastPrice = 12.5;
    record->m_vwap = 12.42;
    // These two come back in the snapshot as nSharesPerContract and fPremiumMultiplier, 10 each.
    record->m_Aux4 = 10;
    record->m_Aux9 = 10;
    // Ownership of the record passes to the cache, so record must not be used after this line.
    Global().GetCache().AddQuoteInfo(CBaseCache::QuoteKey(u"QTSX", u'*'), std::move(record));

    AxBusClient client(QStringLiteral("axsim-cached"));
    const QString path = client.Create(QStringLiteral("Brevant.JUXQuote"));
    AxEventsListener seen;
    ASSERT_TRUE(seen.ListenIntrospecting(client, path, kAxQuoteSource, {QStringLiteral("OnJUXQuoteSnap")}));
    client.Call(path, kAxQuoteIface, QStringLiteral("RegisterQuote"), {QStringLiteral("QTSX"), QString()});
    ASSERT_TRUE(WaitFor([&] { return seen.Count(QStringLiteral("OnJUXQuoteSnap")) == 1; }, 10000));
    const QVariantMap snap = seen.Record(0);
    EXPECT_EQ(snap.value("fLastPrice").toDouble(), 12.5);
    EXPECT_EQ(snap.value("fVwap").toDouble(), 12.42);
    EXPECT_EQ(snap.value("nSharesPerContract").toInt(), 10);
    EXPECT_EQ(snap.value("fPremiumMultiplier").toDouble(), 10.0);
    EXPECT_TRUE(server->RegTable().HoldsKey(QuoteKeyOf(QStringLiteral("QTSX"))));
    // A request for QTSX would be sitting at the broker as held, so finding none shows that the
    // cache alone answered.
    EXPECT_FALSE(broker.QuoteHeld(QStringLiteral("QTSX"))) << "nothing was asked of the broker";
    // Its last holder gone, the record goes too: a later registration asks the broker again.
    client.Call(path, kAxQuoteIface, QStringLiteral("DeregisterQuote"), {QStringLiteral("QTSX"), QString()});
    ASSERT_TRUE(WaitFor([&] { return !server->RegTable().HoldsKey(QuoteKeyOf(QStringLiteral("QTSX"))); }));
    // Looked up only once the table has let the key go, because the record stays as long as
    // somebody holds it.
    EXPECT_EQ(Global().GetCache().FindQuoteInfo(u"QTSX", u'*'), nullptr);
    client.Call(path, kAxQuoteIface, QStringLiteral("RegisterQuote"), {QStringLiteral("QTSX"), QString()});
    // The same call that was answered from the cache above now ends up held at the broker, since
    // the record is gone.
    EXPECT_TRUE(WaitFor([&] { return broker.QuoteHeld(QStringLiteral("QTSX")); }, 10000));
}

// A quote object that lets all its quotes go takes the cache's records of those it alone held with them.
TEST_F(AxQuoteSim, DeregisteringAllQuotesForgetsTheRecordsNobodyElseHolds)
{
    // Holding QTSZ serves twice: the first registration can only be answered from the cache, and
    // the last one can be seen arriving at the broker.
    ASSERT_NO_FATAL_FAILURE(Start("DEMO secret12 accounts=DEMO1\n", {"--hold-quote", "QTSZ"}));
    if (IsSkipped()) return;
    auto record = std::make_unique<CQuoteInfo>();
    record->m_Symbol = QStringLiteral("QTSZ");
    record->m_Exch = '*';
    record->m_Instrument = 'E';
    record->m_ValidFlags[0] = QuoteValid::Last;
    record->m_ValidFlags[1] = 0x02;
    record->m_LastPrice = 7.5;
    Global().GetCache().AddQuoteInfo(CBaseCache::QuoteKey(u"QTSZ", u'*'), std::move(record));

    AxBusClient client(QStringLiteral("axsim-forget"));
    const QString path = client.Create(QStringLiteral("Brevant.JUXQuote"));
    client.Call(path, kAxQuoteIface, QStringLiteral("RegisterQuote"), {QStringLiteral("QTSZ"), QString()});
    // The key enters the table without any answer from the broker, as the cached record is enough.
    // No listener is needed, for the test reads the table and the cache.
    ASSERT_TRUE(WaitFor([&] { return server->RegTable().HoldsKey(QuoteKeyOf(QStringLiteral("QTSZ"))); }));
    // Shows that the record is still there while held, so that its absence below is the work of
    // the deregistration.
    ASSERT_NE(Global().GetCache().FindQuoteInfo(u"QTSZ", u'*'), nullptr);
    client.Call(path, kAxQuoteIface, QStringLiteral("DeregisterAllQuotes"));
    // There is no wait here: key and record have to be gone by the time the reply to
    // DeregisterAllQuotes is in.
    EXPECT_FALSE(server->RegTable().HoldsKey(QuoteKeyOf(QStringLiteral("QTSZ"))));
    EXPECT_EQ(Global().GetCache().FindQuoteInfo(u"QTSZ", u'*'), nullptr);
    client.Call(path, kAxQuoteIface, QStringLiteral("RegisterQuote"), {QStringLiteral("QTSZ"), QString()});
    EXPECT_TRUE(WaitFor([&] { return broker.QuoteHeld(QStringLiteral("QTSZ")); }, 10000))
        << "a later registration asks the broker again";
}

// Takes one book from registration through its snapshot and streamed changes to its summary, then
// lets it go and expects the summary to be empty.
TEST_F(AxQuoteSim, ABooksSnapshotAndItsSummary)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    AxBusClient client(QStringLiteral("axsim-book"));
    const QString path = client.Create(QStringLiteral("Brevant.JUXBook"));
    AxEventsListener seen;
    ASSERT_TRUE(seen.ListenIntrospecting(client, path, kAxBookSource, {QStringLiteral("OnJUXBookUpdate")}));
    const QVariantList book = {QStringLiteral("BKSX"), QStringLiteral("NSDQ")};
    ASSERT_EQ(client.Call(path, kAxBookIface, QStringLiteral("RegisterBook"), book).type(), QDBusMessage::ReplyMessage);
    // Twelve events are the ten levels of the snapshot and at least two streamed changes, so index
    // 10 is sure to exist and to be the first change.
    ASSERT_TRUE(WaitFor([&] { return seen.received.size() >= 12; }, 10000));
    // The reply's ten levels come first, as a snapshot; the streamed changes follow.
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(seen.Record(i).value("bMsgSnapShot").toBool()) << i;
    EXPECT_FALSE(seen.Record(10).value("bMsgSnapShot").toBool());
    EXPECT_EQ(seen.Record(0).value("bstrOrigin").toString(), QStringLiteral("NSDQ"));

    const QString summary =
        client.Call(path, kAxBookIface, QStringLiteral("GetBookSummary"), book).arguments().value(0).toString();
    // The summary is four numbers parted by commas, the first and third with optional decimals,
    // the others whole. "12.5,300,12.6,200" would match and give 12.5 and 12.6 as captures 1 and
    // 3. An empty summary does not match.
    const QRegularExpressionMatch form =
        QRegularExpression(QStringLiteral("^(\\d+(?:\\.\\d+)?),(\\d+),(\\d+(?:\\.\\d+)?),(\\d+)$")).match(summary);
    ASSERT_TRUE(form.hasMatch()) << summary.toStdString();
    EXPECT_GT(form.captured(1).toDouble(), 0);
    EXPECT_GT(form.captured(3).toDouble(), form.captured(1).toDouble());

    ASSERT_EQ(client.Call(path, kAxBookIface, QStringLiteral("UnregisterBook"), book).type(),
              QDBusMessage::ReplyMessage);
    // The table files a book under a key of symbol and origin, and the summary is asked for again
    // only after that key has gone.
    ASSERT_TRUE(WaitFor([&] { return !server->RegTable().HoldsKey(CAxRegTable::BookKeyOf("BKSX", "NSDQ")); }));
    EXPECT_EQ(client.Call(path, kAxBookIface, QStringLiteral("GetBookSummary"), book).arguments().value(0).toString(),
              QString());
}

// Sends six calls within one second of a clock the test controls. Five are answered, the sixth
// waits with a text in the status bar, and moving the clock into the next second lets it through.
TEST_F(AxQuoteSim, TheSixthRegistrationInASecondAnswersInTheNext)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    AxBusClient client(QStringLiteral("axsim-paced"));
    const QString quote = client.Create(QStringLiteral("Brevant.JUXQuote"));
    const QString book = client.Create(QStringLiteral("Brevant.JUXBook"));
    // The pacer's clock stands late in a second until the test moves it on.
    const auto now = std::make_shared<qint64>(1'700'000'000'900);
    CAxPacedReplies& paced = server->QuoteRequests();
    // The lambda shares ownership of the value, so the pacer's clock stays readable for as long as
    // it is installed, and the test moves time by writing to *now.
    paced.SetClock([now] { return *now; });
    // A failed ASSERT returns from the middle of the loop, so the guard is what puts the pacer's
    // own clock back on every way out.
    const auto restore = qScopeGuard([&paced] { paced.SetClock({}); });
    const struct {
        const char* library;
        const char* waiting; // the status text while the sixth waits
        const char* sixth;   // what the sixth call is
    } cases[] = {
        {"OrvixRes_ENG", "Sending queued API quote requests...", "RegisterQuote"},
        {"OrvixRes_CHI", "正在发送排队的API行情请求...", "RegisterQuoteEx"}, // dropping a quote takes its turn too
        {"OrvixRes_ENG", "Sending queued API quote requests...", "RegisterBook"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sixth);
        // The waiting text comes from the loaded library, so each case loads its own before it
        // queues anything.
        ASSERT_TRUE(LoadResourceLibrary(QStringLiteral(ORVIX_BINARY_DIR "/") + QLatin1String(c.library)));
        *now = (*now / 1000 + 1) * 1000 + 900;
        // The first round moves the clock from 1'700'000'000'900 to 1'700'000'001'900, a second
        // with nothing counted in it. Later rounds do the same, so the previous sixth call does
        // not use up a place.
        std::vector<QDBusPendingCall> calls;
        // Calls 0, 2 and 4 register quotes and 1 and 3 register books: five in all, which fills
        // the second only if both kinds share one count.
        for (int i = 0; i < 6; ++i) {
            // Quote and book registrations share the count.
            const QString member = i == 5 ? QLatin1String(c.sixth)
                                   : i % 2 ? QStringLiteral("RegisterBook")
                                           : QStringLiteral("RegisterQuote");
            // The two kinds live on different objects and interfaces, so path and interface have
            // to follow the member.
            const bool toBook = member == QLatin1String("RegisterBook");
            QDBusMessage call = QDBusMessage::createMethodCall(AxTestService(), toBook ? book : quote,
                                                               toBook ? kAxBookIface : kAxQuoteIface, member);
            const QString symbol = QStringLiteral("PCE%1").arg(i);
            // RegisterQuoteEx takes a single map. With bReg 0 it drops PCE0, which call 0 of the
            // same round registered.
            if (member == QLatin1String("RegisterQuoteEx"))
                call.setArguments({QVariantMap{{QStringLiteral("bstrSymbol"), QStringLiteral("PCE0")},
                                               {QStringLiteral("bstrExch"), QString()},
                                               {QStringLiteral("bReg"), 0},
                                               {QStringLiteral("nObjectId"), 0}}});
            else
                call.setArguments({symbol, toBook ? QStringLiteral("NSDQ") : QString()});
            // Sent without blocking, because the sixth reply comes only after this same thread has
            // moved the clock. The calls leave over one connection in order, so the sixth is also
            // the last to arrive.
            calls.push_back(client.Bus().asyncCall(call, 5000));
        }
        ASSERT_TRUE(WaitFor([&] { return paced.Pending() == 1; }, 5000));
        ASSERT_TRUE(WaitFor([&] { return FirstAnswered(calls, 5); }, 5000));
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(calls[size_t(i)].reply().type(), QDBusMessage::ReplyMessage) << i;
        // The second is full: the sixth waits, however often the pacer looks.
        paced.RunDue();
        EXPECT_EQ(paced.Pending(), 1);
        EXPECT_FALSE(calls[5].isFinished());
        // The table holds the texts as UTF-8, and the Chinese one would be garbled if read as
        // Latin-1 like the other fields.
        EXPECT_EQ(frame->GetStatusBar()->GetPaneText(0), QString::fromUtf8(c.waiting));

        *now += 100; // the next second
        // 1'700'000'001'900 plus 100 is 1'700'000'002'000, the start of a new second, so the count
        // begins again and the waiting call may go.
        paced.RunDue();
        EXPECT_EQ(paced.Pending(), 0);
        ASSERT_TRUE(WaitFor([&] { return calls[5].isFinished(); }, 5000));
        EXPECT_EQ(calls[5].reply().type(), QDBusMessage::ReplyMessage);
        // With nothing left in the queue the text has to disappear too.
        EXPECT_TRUE(frame->GetStatusBar()->GetPaneText(0).isEmpty());
    }
}

TEST_F(AxQuoteSim, AClientThatLeavesWithoutReleasingLeavesNoSubscription)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    const QString symbol = QStringLiteral("GONX");
    {
        AxBusClient client(QStringLiteral("axsim-leaving"));
        const QString path = client.Create(QStringLiteral("Brevant.JUXQuote"));
        AxEventsListener seen;
        ASSERT_TRUE(seen.ListenIntrospecting(client, path, kAxQuoteSource, {QStringLiteral("OnJUXQuoteUpdate")}));
        ASSERT_EQ(client.Call(path, kAxQuoteIface, QStringLiteral("RegisterQuote"), {symbol, QString()}).type(),
                  QDBusMessage::ReplyMessage);
        // Two updates prove that the broker was streaming the symbol, without which the silence
        // checked below would mean nothing.
        ASSERT_TRUE(WaitFor([&] { return seen.received.size() >= 2; }, 10000));
        // Nothing was deregistered or released before this, so the server has only the client's
        // leaving the bus to go by.
        client.Disconnect();
    }
    ASSERT_TRUE(WaitFor([&] { return !server->RegTable().HoldsKey(QuoteKeyOf(symbol)); }));
    // The quote object the client created must be gone as well, not just its registration.
    EXPECT_EQ(server->ObjectCount(), 0);
    // The broker stops streaming the symbol once its unsubscription is through.
    WaitFor([] { return false; }, 400);
    // Read from delivered and not from forwarded, which would stand still anyway once no receiver
    // is left. Only delivered tells whether the broker itself has stopped.
    const int before = server->delivered.value(symbol);
    WaitFor([] { return false; }, 800);
    EXPECT_EQ(server->delivered.value(symbol), before);
}

} // namespace

