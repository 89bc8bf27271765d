// The quote object's level 2 books, news, scanner and exchange alerts against the simulated
// broker: a client on the bus registers them and reads their events (records and XML forms), in
// the order the broker streamed them; a client that leaves without releasing leaves the broker
// streaming nothing for it.
#include <gtest/gtest.h>

#include <QDBusArgument>
#include <QDBusMessage>
#include <QObject>

#include "AxBusClient.h"
#include "AxEventsListener.h"
#include "AxQuoteSimFixture.h"
#include "app/shell/MainFrame.h"
#include "automation/AxQuoteEvents.h"
#include "automation/AxRegTable.h"
#include "automation/AxServer.h"
#include "common/AppTestUtil.h"
#include "common/SimBroker.h"
#include "common/TestWait.h"
#include "core/global/Global.h"
#include "protocol/marketdata/BookMsgs.h"
#include "protocol/marketinfo/AlertMsgs.h"
#include "protocol/marketinfo/NewsMsgs.h"
#include "protocol/marketinfo/ScannerMsgs.h"

namespace {

// The server as the cache's automation host, counting what the cache handed it.
class AxFeedsServer : public CAxServer {
public:
    using CAxServer::CAxServer;
    // The counting overrides run ahead of the base class, which does the real delivery to the
    // clients, so a count also covers messages that no client receives.
    void DeliverBookUpdate(const CBookUpdateMsg& update) override
    {
        // Counted before any look at the registrations. A book that still streams after its last
        // client has gone shows up here and nowhere on the bus.
        ++books[update.m_Object];
        // Only changes that have a receiver at this moment are kept. This makes the list the exact
        // sequence a registered client should see, without changes that arrive before the
        // registration or after the release.
        if (!RegTable().Receivers(update.m_Object, CAxQuoteEvents::BookMsgType).isEmpty())
            bookChanges[update.m_Object].append({update.m_Price, update.m_Qty});
        CAxServer::DeliverBookUpdate(update);
    }
    void DeliverNews(const CNewsHeadlineMsg& headline) override
    {
        ++news;
        CAxServer::DeliverNews(headline);
    }
    void DeliverScanner(const CScannerMsg& hit) override
    {
        ++scanner;
        CAxServer::DeliverScanner(hit);
    }
    void DeliverMarketAlert(const CAlert2Msg& alert) override
    {
        ++alerts;
        CAxServer::DeliverMarketAlert(alert);
    }
    // Keyed by the message's object text, the same text CAxRegTable::BookKeyOf builds. Read it
    // with value(), which gives 0 for a book that never streamed.
    QHash<QString, int> books;
    QHash<QString, QList<QPair<double, int>>> bookChanges;
    int news = 0;
    int scanner = 0;
    int alerts = 0;
};

class AxQuoteFeedsSim : public AxQuoteSimFixture<AxFeedsServer> {
protected:
    // A fatal failure or a skip in here ends only this function. Each test therefore wraps the
    // call in ASSERT_NO_FATAL_FAILURE and then checks IsSkipped() itself before it touches the
    // server.
    void Start()
    {
        ASSERT_NO_FATAL_FAILURE(StartQuoting("DEMO secret12 accounts=DEMO1\n"));
        if (IsSkipped()) return;
        ASSERT_NO_FATAL_FAILURE(StartServer());
        // The lambda reads the member each time it is called, so a test can change the right after
        // the server has started. It captures this, so the fixture must outlive the server's use
        // of it.
        server->QuoteEvents().SetAllowed([this] { return allowed; });
    }
    QDBusMessage Call(AxBusClient& client, const QString& path, const QString& member, const QVariantList& args)
    {
        return client.Call(path, kAxQuoteIface, member, args);
    }
    // Only the bBats flag is set, which is why the tests look for the book of origin BAB. The same
    // map with bReg false releases what it registered.
    static QVariantMap L2Request(const QString& symbol, bool reg)
    {
        return {{QStringLiteral("bstrSymbol"), symbol}, {QStringLiteral("bReg"), reg}, {QStringLiteral("bBats"), true}};
    }

    bool allowed = true;
};

// Registers one book, lets some changes come, releases it and then compares what the client saw
// with what the server recorded. The release comes before the comparison so that neither list is
// still growing.
TEST_F(AxQuoteFeedsSim, ABookRegistrationGivesTheWholeBookThenEveryChangeInOrder)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    AxBusClient client(QStringLiteral("axfeeds-l2"));
    const QString path = client.Create(QStringLiteral("Brevant.JUXQuote"));
    AxEventsListener seen;
    // Listening starts before the registration. The whole book is sent once, as the first event,
    // and a later listener would miss it.
    ASSERT_TRUE(seen.ListenIntrospecting(client, path, kAxQuoteSource,
                                         {QStringLiteral("OnJUXL2Reply"), QStringLiteral("OnJUXL2Update")}));
    ASSERT_EQ(Call(client, path, QStringLiteral("RegisterL2"), {L2Request(QStringLiteral("LTSX"), true)}).type(),
              QDBusMessage::ReplyMessage);
    // The key names symbol, origin and display type 0. The same key indexes the registration table
    // and the server's recorded changes.
    const QString key = CAxRegTable::BookKeyOf(QStringLiteral("LTSX"), QStringLiteral("BAB"), 0);
    EXPECT_TRUE(server->RegTable().HoldsKey(key));
    ASSERT_TRUE(WaitFor([&] { return seen.Count(QStringLiteral("OnJUXL2Update")) >= 6; }, 10000));
    ASSERT_EQ(Call(client, path, QStringLiteral("RegisterL2"), {L2Request(QStringLiteral("LTSX"), false)}).type(),
              QDBusMessage::ReplyMessage);
    EXPECT_FALSE(server->RegTable().HoldsKey(key));
    // The predicate is never true, so this always waits the full 300 ms. Updates sent just before
    // the release can still reach the listener in that time.
    WaitFor([] { return false; }, 300);

    // Calling first() is valid here because the wait above already saw at least six updates.
    ASSERT_EQ(seen.received.first().member(), QStringLiteral("OnJUXL2Reply"));
    const QList<QVariantMap> book = seen.List(0);
    ASSERT_EQ(book.size(), 10); // five levels a side
    // The bids fill the front of the list and the asks the end, so with five levels a side index 0
    // is a bid and index 9 an ask.
    EXPECT_EQ(book[0].value("bstrSide").toString(), QStringLiteral("B"));
    EXPECT_EQ(book[9].value("bstrSide").toString(), QStringLiteral("S"));
    EXPECT_EQ(book[0].value("bstrSymbol").toString(), QStringLiteral("LTSX"));
    EXPECT_EQ(book[0].value("bstrAction").toString(), QStringLiteral("C"));
    EXPECT_TRUE(book[0].value("bstrID").toString().startsWith(QStringLiteral("BAB-")));
    // Every change the cache had for the registered book, in the order it came.
    QList<QPair<double, int>> changes;
    // Starts at 1 because event 0 is the whole book. Any other event among the rest, such as a
    // second reply, fails the member check.
    for (int i = 1; i < seen.received.size(); ++i) {
        ASSERT_EQ(seen.received[i].member(), QStringLiteral("OnJUXL2Update"));
        const QVariantMap r = seen.Record(i);
        EXPECT_EQ(r.value("bstrMaker").toString(), QStringLiteral("BAB"));
        changes.append({r.value("fPrice").toDouble(), r.value("nQty").toInt()});
    }
    // Compares length, order and values in one go. The prices are compared as exact doubles, so
    // they must cross the bus unrounded.
    EXPECT_EQ(changes, server->bookChanges.value(key));
}

// Runs the three feeds twice over one registration, first as records and then, after the server's
// XML switch, as texts. The clients do not register again in between.
TEST_F(AxQuoteFeedsSim, NewsScannerAndAlertsComeAsRecordsAndAsXml)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    AxBusClient client(QStringLiteral("axfeeds-feeds"));
    const QString path = client.Create(QStringLiteral("Brevant.JUXQuote"));
    AxEventsListener seen;
    // The positions matter below: 0, 2 and 4 are the record events of news, scanner and alerts,
    // and 1, 3 and 5 their XML forms. A new name belongs at the end.
    const QStringList events = {QStringLiteral("OnJUXNewsUpdate"),    QStringLiteral("OnJUXNewsUpdateXml"),
                                QStringLiteral("OnJUXScannerUpdate"), QStringLiteral("OnJUXScannerUpdateXml"),
                                QStringLiteral("OnJUXQuoteUpdate"),   QStringLiteral("OnJUXQuoteUpdateXml"),
                                QStringLiteral("OnJUXL2ReplyXml")};
    ASSERT_TRUE(seen.ListenIntrospecting(client, path, kAxQuoteSource, events));
    for (const char* member : {"RegisterNews", "RegisterScanner", "RegisterAllAlerts"})
        ASSERT_EQ(Call(client, path, QLatin1String(member), {true}).type(), QDBusMessage::ReplyMessage) << member;
    EXPECT_TRUE(server->QuoteEvents().AlertsForAllSymbols());
    // Two of each kind are awaited, so the loop below has something to check for every feed and
    // cannot pass on an empty list.
    ASSERT_TRUE(WaitFor(
        [&] { return seen.Count(events[0]) >= 2 && seen.Count(events[2]) >= 2 && seen.Count(events[4]) >= 2; }, 10000));
    for (int i = 0; i < seen.received.size(); ++i) {
        const QString member = seen.received[i].member();
        const QVariantMap r = seen.Record(i);
        if (member == events[0]) {
            EXPECT_EQ(r.value("bstrService").toString(), QStringLiteral("SIM"));
            EXPECT_TRUE(r.value("bstrHeadline").toString().contains(QStringLiteral("headline")));
            EXPECT_FALSE(r.value("bstrKeys").toString().isEmpty());
        } else if (member == events[2]) {
            // orvix-sim's hits are new highs, lows, 52-week highs and 52-week lows in turn.
            EXPECT_TRUE(r.value("bHigh").toBool() || r.value("bLow").toBool() || r.value("b52High").toBool() ||
                        r.value("b52Low").toBool());
            EXPECT_GT(r.value("fPrice").toDouble(), 0);
        } else if (member == events[4]) {
            const int type = r.value("nMdxMsgType").toInt();
            EXPECT_TRUE(type >= 1 && type <= 5) << type; // imbalances, halts, indications, restrictions
            // The flag must agree with the type both ways: set for type 1, clear for types 2 to 5.
            EXPECT_EQ(r.value("bValidMktImb").toBool(), type == 1);
        }
    }

    // The XML switch: the same feeds as XML texts.
    server->SetXmlMode(true);
    // Marks where the XML part starts. Record events still on their way may land after this index,
    // so the loop below picks its events by member name and passes over the others.
    const int before = seen.received.size();
    ASSERT_TRUE(WaitFor(
        [&] { return seen.Count(events[1]) >= 1 && seen.Count(events[3]) >= 1 && seen.Count(events[5]) >= 1; }, 10000));
    for (int i = before; i < seen.received.size(); ++i) {
        const QString text = seen.received[i].arguments().value(0).toString();
        if (seen.received[i].member() == events[1]) {
            EXPECT_TRUE(text.contains(QStringLiteral("<bstrService>SIM</bstrService>"))) << text.toStdString();
        }
        if (seen.received[i].member() == events[3]) {
            // The shortened patterns fit both the day's and the 52-week flags: "High>1</b" is
            // found in <bHigh>1</bHigh> and in <b52High>1</b52High>. One set flag is enough.
            EXPECT_TRUE(text.contains(QStringLiteral("High>1</b")) || text.contains(QStringLiteral("Low>1</b")))
                << text.toStdString();
        }
    }
    server->SetXmlMode(false);
    for (const char* member : {"RegisterNews", "RegisterScanner", "RegisterAllAlerts"})
        ASSERT_EQ(Call(client, path, QLatin1String(member), {false}).type(), QDBusMessage::ReplyMessage) << member;
    // Releasing must clear both places that hold state: the alert switch in the quote events and
    // the feed keys in the registration table.
    EXPECT_FALSE(server->QuoteEvents().AlertsOn());
    EXPECT_FALSE(server->RegTable().HoldsKey(QStringLiteral("-NEWS-")));
    EXPECT_FALSE(server->RegTable().HoldsKey(QStringLiteral("-SCANNER-")));
}

// Alerts for the registered symbols: each snapshot asks the symbol's own alert lists, whose items
// come as quote updates marked as a snapshot (orvix-sim lists a few symbols when asked for all).
TEST_F(AxQuoteFeedsSim, ASnapshotAsksItsSymbolsAlertLists)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    AxBusClient client(QStringLiteral("axfeeds-alertlists"));
    const QString path = client.Create(QStringLiteral("Brevant.JUXQuote"));
    AxEventsListener seen;
    ASSERT_TRUE(seen.ListenIntrospecting(client, path, kAxQuoteSource,
                                         {QStringLiteral("OnJUXQuoteSnap"), QStringLiteral("OnJUXQuoteUpdate")}));
    const QVariantMap alerts = {{QStringLiteral("bReg"), true}, {QStringLiteral("bstrTypes"), QString()}};
    // Alerts are registered before the quote, so they are already on when the symbol's snapshot
    // comes.
    ASSERT_EQ(Call(client, path, QStringLiteral("RegisterAlertsEx"), {alerts}).type(), QDBusMessage::ReplyMessage);
    ASSERT_EQ(Call(client, path, QStringLiteral("RegisterQuote"), {QStringLiteral("XOM"), QString()}).type(),
              QDBusMessage::ReplyMessage);
    // Live alerts arrive under the same event name, so an item counts only with the snapshot mark
    // and the asked symbol. The whole list is searched each time because other updates may come
    // first.
    const auto listItemOf = [&](const QString& symbol) {
        for (int i = 0; i < seen.received.size(); ++i)
            if (seen.received[i].member() == QLatin1String("OnJUXQuoteUpdate") &&
                seen.Record(i).value("bMdxSnapShot").toBool() && seen.Record(i).value("bstrSymbol") == symbol)
                return true;
        return false;
    };
    // The snapshot count must be exactly 1 while the list item is present; a second snapshot would
    // keep the condition false until the wait runs out.
    ASSERT_TRUE(WaitFor([&] { return seen.Count(QStringLiteral("OnJUXQuoteSnap")) == 1 && listItemOf("XOM"); }, 10000));
}

// A refusal is silent: every call still gets a normal reply, so the test has to prove it by the
// unchanged table, the alert switch, the broker's stream and the missing events.
TEST_F(AxQuoteFeedsSim, WithoutTheMarketDataRightNothingIsRegisteredOrSent)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    // Taken away only after Start(), which works because the server asks through the lambda and
    // not through a stored value.
    allowed = false;
    AxBusClient client(QStringLiteral("axfeeds-refused"));
    const QString path = client.Create(QStringLiteral("Brevant.JUXQuote"));
    AxEventsListener seen;
    ASSERT_TRUE(seen.ListenIntrospecting(client, path, kAxQuoteSource,
                                         {QStringLiteral("OnJUXNewsUpdate"), QStringLiteral("OnJUXScannerUpdate"),
                                          QStringLiteral("OnJUXQuoteUpdate"), QStringLiteral("OnJUXL2Reply")}));
    // A baseline taken after the object was created, so the later comparison is about what the
    // calls add and not about an empty table.
    const int keys = server->RegTable().KeyCount();
    for (const char* member : {"RegisterNews", "RegisterScanner", "RegisterAlerts", "RegisterAllAlerts"})
        EXPECT_EQ(Call(client, path, QLatin1String(member), {true}).type(), QDBusMessage::ReplyMessage) << member;
    EXPECT_EQ(Call(client, path, QStringLiteral("RegisterAlertsNoSnapshot"), {true, true}).type(),
              QDBusMessage::ReplyMessage);
    EXPECT_EQ(Call(client, path, QStringLiteral("RegisterL2"), {L2Request(QStringLiteral("NOSX"), true)}).type(),
              QDBusMessage::ReplyMessage);
    const QVariantMap alerts = {{QStringLiteral("bReg"), true}, {QStringLiteral("bAllSymbols"), true}};
    EXPECT_EQ(Call(client, path, QStringLiteral("RegisterAlertsEx"), {alerts}).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(server->RegTable().KeyCount(), keys);
    EXPECT_FALSE(server->QuoteEvents().AlertsOn());
    // The broker was asked for nothing: no book of the symbol streams.
    WaitFor([] { return false; }, 800);
    // The server counts a book even when nobody is registered for it, so 0 here means that nothing
    // streamed, not merely that nothing was passed on.
    EXPECT_EQ(server->books.value(CAxRegTable::BookKeyOf(QStringLiteral("NOSX"), QStringLiteral("BAB"), 0)), 0);
    EXPECT_TRUE(seen.received.isEmpty());
}

// The client's objects go with its bus connection. The test checks first that the table is empty
// of its keys and then that the broker's streams have stopped.
TEST_F(AxQuoteFeedsSim, AClientThatLeavesWithoutReleasingLeavesNoBookNewsOrScanner)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    const QString key = CAxRegTable::BookKeyOf(QStringLiteral("LVSX"), QStringLiteral("BAB"), 0);
    {
        AxBusClient client(QStringLiteral("axfeeds-leaving"));
        const QString path = client.Create(QStringLiteral("Brevant.JUXQuote"));
        AxEventsListener seen;
        ASSERT_TRUE(seen.ListenIntrospecting(client, path, kAxQuoteSource,
                                             {QStringLiteral("OnJUXL2Update"), QStringLiteral("OnJUXNewsUpdate"),
                                              QStringLiteral("OnJUXScannerUpdate")}));
        ASSERT_EQ(Call(client, path, QStringLiteral("RegisterL2"), {L2Request(QStringLiteral("LVSX"), true)}).type(),
                  QDBusMessage::ReplyMessage);
        for (const char* member : {"RegisterNews", "RegisterScanner"})
            ASSERT_EQ(Call(client, path, QLatin1String(member), {true}).type(), QDBusMessage::ReplyMessage);
        // All three feeds must be flowing before the client leaves. Otherwise the unchanged counts
        // at the end would prove nothing.
        ASSERT_TRUE(WaitFor(
            [&] {
                return seen.Count(QStringLiteral("OnJUXL2Update")) >= 2 &&
                       seen.Count(QStringLiteral("OnJUXNewsUpdate")) >= 1 &&
                       seen.Count(QStringLiteral("OnJUXScannerUpdate")) >= 1;
            },
            10000));
        client.Disconnect();
    }
    // The server learns of the departure over the bus, later than Disconnect() returns, so the
    // table is checked only once its last object is gone.
    ASSERT_TRUE(WaitFor([&] { return server->ObjectCount() == 0; }));
    for (const QString& held : {key, QStringLiteral("-NEWS-"), QStringLiteral("-SCANNER-")})
        EXPECT_FALSE(server->RegTable().HoldsKey(held)) << held.toStdString();
    // The broker stops streaming each of them once its unsubscription is through.
    WaitFor([] { return false; }, 400);
    // The counts are read after the 400 ms pause, since messages already under way may still raise
    // them. From here on, a single further message in 800 ms fails the test.
    const int books = server->books.value(key), news = server->news, scanner = server->scanner;
    WaitFor([] { return false; }, 800);
    EXPECT_EQ(server->books.value(key), books);
    EXPECT_EQ(server->news, news);
    EXPECT_EQ(server->scanner, scanner);
}

} // namespace

