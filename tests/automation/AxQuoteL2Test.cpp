// The quote object's level 2, scanner and alert events without a broker: the level 2 entries of
// book changes and replies, a reply with items the station is not entitled to, the scanner's XML
// form under a decimal-comma locale and past any fixed length, the alert filters of
// RegisterAlertsEx, and a level 2 reply asked for an object id that no quote object carries.
#include <gtest/gtest.h>

#include <QDBusArgument>
#include <QDBusMessage>
#include <QObject>
#include <QScopeGuard>
#include <clocale>

#include "AxBusClient.h"
#include "AxEventsListener.h"
#include "AxTestFixture.h"
#include "automation/AxQuote.h"
#include "automation/AxQuoteEvents.h"
#include "automation/AxServer.h"
#include "automation/AxXml.h"
#include "common/TestWait.h"
#include "common/CaseNames.h"
#include "automation/AxRegTable.h"
#include "core/cache/BaseCache.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/Global.h"
#include "protocol/marketdata/BookMsgs.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/marketinfo/AlertMsgs.h"
#include "protocol/marketinfo/ScannerMsgs.h"

namespace {

constexpr int kAxL2Unentitled = 41; // a quote service the test station lacks

// One book change and the entry expected from it. An action of 0 stands for a message that carries
// none.
struct AxL2BookCase {
    const char* origin;
    double price;
    qint32 qty;
    char action;
    const char* maker;
    const char* id;
    const char* wantAction;
};

class AxL2BookEntries : public ::testing::TestWithParam<AxL2BookCase> {};

// The identifier is the origin, a dash and the price without its decimal point. With two decimals
// 12.34 gives 1234, and 5.5 is padded to 550.
TEST_P(AxL2BookEntries, NameTheMakerAndTheEntry)
{
    const AxL2BookCase& c = GetParam();
    CBookUpdateMsg u;
    u.m_Sym = QStringLiteral("IBM");
    u.m_Origin = QLatin1String(c.origin);
    u.m_Price = c.price;
    u.m_Qty = c.qty;
    u.m_Action = c.action;
    u.m_Side = 'B';
    u.m_PriceDisplay = 12; // two decimals
    const CAxRecord r = CAxQuoteEvents::BookEntryRecord(u);
    EXPECT_EQ(r.Text("bstrMaker"), QLatin1String(c.maker));
    EXPECT_EQ(r.Text("bstrID"), QLatin1String(c.id));
    EXPECT_EQ(r.Text("bstrAction"), QLatin1String(c.wantAction));
    EXPECT_EQ(r.Text("bstrSide"), QStringLiteral("B"));
    EXPECT_EQ(r.Long("nQty"), c.qty);
}

// The maker can differ from the origin, as ATB gives EAB and NOB gives EXB, but the identifier
// keeps the origin. Action U and a missing action both become C, and a quantity of 0 gives D even
// though the message says C.
INSTANTIATE_TEST_SUITE_P(Cases, AxL2BookEntries,
                         ::testing::Values(AxL2BookCase{"ARCA", 12.34, 100, 'A', "ARCA", "ARCA-1234", "A"},
                                           AxL2BookCase{"ATB", 12.34, 100, 'C', "EAB", "ATB-1234", "C"},
                                           AxL2BookCase{"NOB", 5.5, 200, 'U', "EXB", "NOB-550", "C"},
                                           AxL2BookCase{"BAB", 7.01, 300, 0, "BAB", "BAB-701", "C"},
                                           AxL2BookCase{"BAB", 7.01, 0, 'C', "BAB", "BAB-701", "D"}),
                         [](const auto& info) {
                             // The action is tested before it becomes text, because an action of 0
                             // would otherwise put a null character into the test's name.
                             const AxL2BookCase& c = info.param;
                             return CaseName(std::string(c.origin) + " action " + (c.action ? std::string(1, c.action) : "none") +
                                             " qty " + std::to_string(c.qty));
                         });

// Three items go in: one entitled, one of a service the station lacks and one with condition 13.
// They give 2 + 0 + 2 = 4 entries, a bid and an ask for each item that stays.
TEST(AxL2Reply, LeavesOutTheItemsTheStationIsNotEntitledTo)
{
    CQuoteRplyMsg reply;
    reply.m_Level = 2;
    const struct {
        const char* maker;
        int service;
        int condition;
    } items[] = {{"ARCA", 127, 0}, {"EDGX", kAxL2Unentitled, 0}, {"NSDQ", 127, 13}};
    for (const auto& i : items) {
        CQuoteItem& item = reply.AddItem();
        item.m_Symbol = QStringLiteral("IBM");
        item.m_MarketMakerId = QLatin1String(i.maker);
        // Differs from the maker on purpose, so the checks below can tell which of the two fields
        // the identifier is taken from.
        item.m_AltMarketMakerId = item.m_MarketMakerId + QStringLiteral("_1");
        item.m_QuoteService = i.service;
        item.m_QuoteCondition = i.condition;
        item.m_BidPrice = 10.0;
        item.m_BidSize = 300;
        item.m_AskPrice = 10.1;
        item.m_AskSize = 400;
    }
    // The rest depends on this. If the station had the service, EDGX would add two entries and
    // shift the indexes used below.
    ASSERT_FALSE(Global().IsMarketEnabled(kAxL2Unentitled));
    // Two entries per entitled item, none left empty: the list's length is what it sends.
    const std::vector<CAxRecord> list = CAxQuoteEvents::LevelTwoReplyRecords(reply);
    // Fatal, because the checks below index up to list[3] and would read past the end of a shorter
    // list.
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].Text("bstrMaker"), QStringLiteral("ARCA"));
    // The identifier is the item's, as a level 2 update names it.
    EXPECT_EQ(list[0].Text("bstrID"), QStringLiteral("ARCA_1"));
    EXPECT_EQ(list[1].Text("bstrID"), QStringLiteral("ARCA_1"));
    EXPECT_EQ(list[3].Text("bstrID"), QStringLiteral("NSDQ_1"));
    EXPECT_EQ(list[0].Text("bstrSide"), QStringLiteral("B"));
    EXPECT_EQ(list[1].Text("bstrSide"), QStringLiteral("S"));
    EXPECT_EQ(list[1].Long("nQty"), 400);
    EXPECT_EQ(list[1].Text("bstrAction"), QStringLiteral("C"));
    // Condition 13 takes both sides out.
    EXPECT_EQ(list[2].Text("bstrMaker"), QStringLiteral("NSDQ"));
    // The item came with a bid of 300 at 10.0. Condition 13 turns it into quantity 0, price 0 and
    // action D, so a client removes the entry instead of keeping an old one.
    EXPECT_EQ(list[2].Long("nQty"), 0);
    EXPECT_EQ(list[2].Double("fPrice"), 0.0);
    EXPECT_EQ(list[3].Text("bstrAction"), QStringLiteral("D"));
    for (const CAxRecord& r : list)
        EXPECT_FALSE(r.Text("bstrSymbol").isEmpty());
    // The XML list is built from the same records, so its element count has to match the list's
    // length.
    EXPECT_EQ(AxXml::FormatL2Reply(list).count(QStringLiteral("<structJUXL2Update>")), 4);
}

TEST(AxL2Scanner, TheXmlFormHasADecimalPointAndNoLengthLimit)
{
    // Copied into a std::string because the text setlocale returns may be overwritten by the next
    // setlocale call.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    // False when neither locale is installed. The test then still runs, under the previous locale,
    // and the first check prints this value so a failure shows which case it was.
    const bool comma = std::setlocale(LC_ALL, "de_DE.UTF-8") || std::setlocale(LC_ALL, "fr_FR.UTF-8");
    CScannerMsg hit;
    hit.m_Symbol = QString(5000, QLatin1Char('S'));
    hit.m_Time = QStringLiteral("093000");
    // With both flags set the record has two prices to choose from, 11.25 for the day and 12.5 for
    // 52 weeks. They differ so that the choice can be seen in fPrice.
    hit.m_HitFlags = ScannerHit::NewHigh | ScannerHit::New52WeekHigh;
    hit.m_HighPrice = 11.25;
    hit.m_52WeekHigh = 12.5;
    hit.m_LastSize = 300;
    const CAxRecord r = CAxQuoteEvents::ScannerRecord(hit);
    const QString xml = AxXml::Format(r);
    // Put back as soon as the text is built and before any check, because the ASSERT below can
    // leave the test early and the locale belongs to the whole process.
    std::setlocale(LC_ALL, previous.c_str());
    // The 52-week high comes before the day's.
    EXPECT_TRUE(xml.contains(QStringLiteral("<fPrice>12.5</fPrice>"))) << comma;
    EXPECT_TRUE(xml.contains(QStringLiteral("<bHigh>1</bHigh>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<b52High>1</b52High>")));
    // A flag that is not set is left out of the XML altogether; it is not written as 0.
    EXPECT_FALSE(xml.contains(QStringLiteral("<bLow>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<bstrSymbol>") + hit.m_Symbol + QStringLiteral("</bstrSymbol>")));
    EXPECT_TRUE(xml.endsWith(QStringLiteral("</structJUXScannerUpdate>"))) << xml.right(40).toStdString();
    // The text is read back into a record of the same kind, which shows that the long symbol and
    // the price survive both directions.
    CAxRecord back(AxRecordKind::ScannerUpdate);
    ASSERT_TRUE(AxXml::Parse(xml, back));
    EXPECT_EQ(back.Text("bstrSymbol").size(), 5000);
    EXPECT_EQ(back.Double("fPrice"), 12.5);
}

class AxL2Bus : public AxQuoteClientFixture {
protected:
    AxL2Bus() : AxQuoteClientFixture("axl2-client") {}
    // The filters are held by the global cache and not by the fixture, so a test that sets keys or
    // types would otherwise filter the alerts of the tests after it.
    void TearDown() override
    {
        Global().GetCache().SetAlertKeyFilter(QString());
        Global().GetCache().SetAlertTypeFilter(QString());
        AxQuoteClientFixture::TearDown();
    }
    // A market alert delivered as the alert handler does.
    void Alert(const char* symbol, quint32 status, qint32 buy)
    {
        CAlert2Msg a;
        a.m_Symbol = QLatin1String(symbol);
        a.m_Exch = QStringLiteral("N");
        a.m_StatusBits = status;
        a.m_BuyVolume = buy;
        a.m_AlertTime = QStringLiteral("155000");
        // Goes straight to the server, with no broker. What reaches a client depends only on the
        // filters and switches the test has set.
        server->DeliverMarketAlert(a);
    }
};

// Only the first object registers for alerts, yet both must receive the same two events. The
// second half registers again without bAllSymbols and bNoSnapshot and checks what that lets
// through.
TEST_F(AxL2Bus, AlertsPassTheKeyAndTypeFiltersAndReachEveryQuoteObject)
{
    const QString first = client->Create(QStringLiteral("Brevant.JUXQuote"));
    const QString second = client->Create(QStringLiteral("Brevant.JUXQuote"));
    AxEventsListener seenFirst, seenSecond;
    ASSERT_TRUE(seenFirst.ListenIntrospecting(*client, first, kAxQuoteSource, {QStringLiteral("OnJUXQuoteUpdate")}));
    ASSERT_TRUE(seenSecond.ListenIntrospecting(*client, second, kAxQuoteSource, {QStringLiteral("OnJUXQuoteUpdate")}));
    // Both filters are set at once, so an alert has to pass the two of them. Of the four sent
    // below, the IBM halt fails on its type and AAPL on its symbol.
    const QVariantMap reg = {{QStringLiteral("bReg"), true},
                             {QStringLiteral("bAllSymbols"), true},
                             {QStringLiteral("bNoSnapshot"), true},
                             {QStringLiteral("bstrKeys"), QStringLiteral("IBM,MSFT")},
                             {QStringLiteral("bstrTypes"), QStringLiteral("1")}};
    ASSERT_EQ(client->Call(first, kAxQuoteIface, QStringLiteral("RegisterAlertsEx"), {reg}).type(),
              QDBusMessage::ReplyMessage);
    EXPECT_TRUE(server->QuoteEvents().AlertsWithoutSnapshot());
    Alert("IBM", 1, 500);   // an imbalance of a key: passes
    Alert("IBM", 0x08, 0);  // a halt: type 3 is not asked for
    Alert("AAPL", 1, 700);  // not one of the keys
    Alert("MSFT", 2, 0);    // a sell imbalance of a key
    // List replies are not delivered without the snapshot.
    CMdxListRply2Msg list;
    // This entry would pass both filters, IBM with status 1, so only the bNoSnapshot switch can be
    // what holds it back.
    list.m_Entries.push_back(std::make_unique<CMdx2Item>());
    list.m_Entries.back()->m_Symbol = QStringLiteral("IBM");
    list.m_Entries.back()->m_StatusBits = 1;
    server->DeliverAlertList(list);
    ASSERT_TRUE(WaitFor([&] { return seenFirst.received.size() >= 2 && seenSecond.received.size() >= 2; }));
    // The wait above ends at the second event. This pause gives a surplus event time to arrive, so
    // that the exact count below can catch it.
    WaitFor([] { return false; }, 200);
    for (const AxEventsListener* seen : {&seenFirst, &seenSecond}) {
        ASSERT_EQ(seen->received.size(), 2);
        EXPECT_EQ(seen->Record(0).value("bstrSymbol").toString(), QStringLiteral("IBM"));
        EXPECT_EQ(seen->Record(0).value("nMdxMsgType").toInt(), 1);
        // The imbalance is the buy volume given to Alert(), 500 for the first one.
        EXPECT_EQ(seen->Record(0).value("nImbalance").toInt(), 500);
        EXPECT_TRUE(seen->Record(0).value("bValidMktImb").toBool());
        EXPECT_FALSE(seen->Record(0).value("bMdxSnapShot").toBool());
        EXPECT_EQ(seen->Record(1).value("bstrSymbol").toString(), QStringLiteral("MSFT"));
    }

    // Only symbols some quote object registered, and with the snapshot: the list items come.
    const QVariantMap registered = {{QStringLiteral("bReg"), true}};
    ASSERT_EQ(client->Call(first, kAxQuoteIface, QStringLiteral("RegisterAlertsEx"), {registered}).type(),
              QDBusMessage::ReplyMessage);
    // Entered in the table directly, so IBM counts as a registered symbol without a quote request.
    // AAPL has no such key, and its alert must not come.
    server->RegTable().AddRegistration(QStringLiteral("IBM@*"), CAxQuoteEvents::QuoteMsgType, server->FindObject(first));
    Alert("AAPL", 1, 700);
    list.m_Object = QStringLiteral("-ALERT-");
    server->DeliverAlertList(list);
    ASSERT_TRUE(WaitFor([&] { return seenFirst.received.size() >= 3; }));
    WaitFor([] { return false; }, 200);
    ASSERT_EQ(seenFirst.received.size(), 3);
    EXPECT_EQ(seenFirst.Record(2).value("bstrSymbol").toString(), QStringLiteral("IBM"));
    EXPECT_TRUE(seenFirst.Record(2).value("bMdxSnapShot").toBool());
    // The record carries the list's object name as its exchange; the list's own m_Exch was left
    // unset.
    EXPECT_EQ(seenFirst.Record(2).value("bstrExch").toString(), QStringLiteral("-ALERT-"));
}

// An alert list's entries pass the key filter by the reply's market, not by their symbols.
TEST_F(AxL2Bus, AlertListEntriesPassTheKeyFilterByTheRepliesMarket)
{
    const QString path = client->Create(QStringLiteral("Brevant.JUXQuote"));
    AxEventsListener seen;
    ASSERT_TRUE(seen.ListenIntrospecting(*client, path, kAxQuoteSource, {QStringLiteral("OnJUXQuoteUpdate")}));
    // bNoSnapshot is left out, so list entries are delivered and the key filter alone decides. N
    // is meant as a market here and MSFT as a symbol.
    const QVariantMap reg = {{QStringLiteral("bReg"), true},
                             {QStringLiteral("bAllSymbols"), true},
                             {QStringLiteral("bstrKeys"), QStringLiteral("N,MSFT")}};
    ASSERT_EQ(client->Call(path, kAxQuoteIface, QStringLiteral("RegisterAlertsEx"), {reg}).type(),
              QDBusMessage::ReplyMessage);
    // Builds a fresh one-entry list for each call. Market and symbol are separate arguments so
    // that exactly one of them matches a key.
    const auto deliver = [&](const char* market, const char* symbol) {
        CMdxListRply2Msg list;
        list.m_Object = QStringLiteral("-ALERT-");
        list.m_Exch = QLatin1String(market);
        list.m_Entries.push_back(std::make_unique<CMdx2Item>());
        list.m_Entries.back()->m_Symbol = QLatin1String(symbol);
        list.m_Entries.back()->m_StatusBits = 1;
        server->DeliverAlertList(list);
    };
    deliver("Q", "MSFT"); // a key as a symbol, of another market
    // N is a key, so IBM passes although it is not one itself. The MSFT entry before it is dropped
    // because its market Q is no key.
    deliver("N", "IBM");
    ASSERT_TRUE(WaitFor([&] { return seen.received.size() >= 1; }));
    WaitFor([] { return false; }, 200);
    // Exactly one event, and IBM's. Had the symbol been what the filter looks at, the one event
    // would have been MSFT's.
    ASSERT_EQ(seen.received.size(), 1);
    EXPECT_EQ(seen.Record(0).value("bstrSymbol").toString(), QStringLiteral("IBM"));
    EXPECT_TRUE(seen.Record(0).value("bMdxSnapShot").toBool());
}

// What the quote object's level 2 registrations ask of the quote servers.
class AxL2RecordingOutlet : public CAxGlobalOutlet {
public:
    struct Sent {
        QString what; // "l2" or "book"
        QStringList symbols;
        QString object, origin;
        bool registering;
        int extra; // l2: SpecialInst; book: display type
    };
    std::vector<Sent> sent;

    // With no other holder, a release is the last one and must lead to an unsubscription.
    bool OthersHoldKey(const QString&) override { return false; }
    bool RefuseSymbol(const QString&) override { return false; }
    // The suffix is the last three characters when they start with a dot: XYZ.TV gives .TV, and
    // IBM gives none. The length test comes first so that at() is never called with a negative
    // index.
    QString MarketSuffix(const QString& symbol) override
    {
        return symbol.size() > 3 && symbol.at(symbol.size() - 3) == QLatin1Char('.') ? symbol.right(3) : QString();
    }
    // Checks a rule for every level 2 request on its way: a snapshot is asked for when registering
    // and not when releasing.
    void FlushQuoteRequest(CQuoteRqstMsg& r) override
    {
        EXPECT_EQ(r.m_Level, 2);
        EXPECT_EQ(r.m_SnapQuote, r.m_Registering);
        sent.push_back({QStringLiteral("l2"), r.m_Sym, r.m_Object, QString(), r.m_Registering, r.m_SpecialInst});
    }
    void SendBookRequest(CBookRqstMsg& r, CRegBase*) override
    {
        sent.push_back({QStringLiteral("book"), {r.m_Sym}, r.m_Object, r.m_Origin, r.m_Registering != 0,
                        r.m_DisplayType});
    }
};

// A symbol with a market suffix asks its level 2 quotes (".TV" its ".TO" twin too) and no book; a
// US symbol asks the exchange books of its flags in their order. Leaving before any reply came
// still unsubscribes what was asked.
TEST_F(AxL2Bus, LevelTwoRegistrationsAskTheirQuotesOrBooksAndLeavingUnsubscribes)
{
    AxL2RecordingOutlet outlet;
    CAxRequestOutlet* before = server->RegTable().Outlet();
    server->RegTable().SetOutlet(&outlet);
    // Declared after the outlet, so it runs before the outlet is destroyed, also when an assertion
    // ends the test early. The table is never left pointing at a dead local object.
    const auto restore = qScopeGuard([&] { server->RegTable().SetOutlet(before); });
    const QString path = client->Create(QStringLiteral("Brevant.JUXQuote"));
    // Makes one RegisterL2 call and returns only the requests that call caused.
    const auto l2 = [&](const char* symbol, bool reg, bool bats, bool nyse) {
        const QVariantMap rq = {{QStringLiteral("bstrSymbol"), QLatin1String(symbol)},
                                {QStringLiteral("bReg"), reg},
                                {QStringLiteral("bBats"), bats},
                                {QStringLiteral("bNyse"), nyse}};
        const QDBusMessage reply = client->Call(path, kAxQuoteIface, QStringLiteral("RegisterL2"), {rq});
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        std::vector<AxL2RecordingOutlet::Sent> out;
        // The swap empties the outlet's list, so requests of one call cannot show up in the next
        // call's result.
        out.swap(outlet.sent);
        return out;
    };
    // One line per request, in the order sent: kind, symbols, object, origin, 1 or 0 for
    // registering, and the extra number. Level 2 requests have no origin, which leaves two spaces
    // in a row in the expected text.
    const auto describe = [](const std::vector<AxL2RecordingOutlet::Sent>& sent) {
        QStringList lines;
        for (const auto& s : sent)
            lines << QStringLiteral("%1 %2 %3 %4 %5 %6")
                         .arg(s.what, s.symbols.join(QLatin1Char(',')), s.object, s.origin)
                         .arg(s.registering ? 1 : 0)
                         .arg(s.extra);
        return lines.join(QLatin1Char(';')).toStdString();
    };
    // The suffix goes into the object name, so the .TV and .TO quotes are two separate requests,
    // with the asked symbol's own market first.
    EXPECT_EQ(describe(l2("XYZ.TV", true, true, false)),
              "l2 XYZ.TV@2 -MDQUOTES.TV-  1 4;l2 XYZ.TO@2 -MDQUOTES.TO-  1 4");
    EXPECT_EQ(describe(l2("XYZ.TV", false, true, false)),
              "l2 XYZ.TV@2 -MDQUOTES.TV-  0 4;l2 XYZ.TO@2 -MDQUOTES.TO-  0 4")
        << "no reply came: the object holds no registration, yet nobody wants the quotes";
    // Both flags in one call give two requests, BAB before NYB. The two calls after it release one
    // book each, and each must leave the other book alone.
    EXPECT_EQ(describe(l2("IBM", true, true, true)), "book IBM -BOOKBATS- BAB 1 0;book IBM -BOOKNYSE- NYB 1 0");
    EXPECT_EQ(describe(l2("IBM", false, true, false)), "book IBM -BOOKBATS- BAB 0 0");
    EXPECT_EQ(describe(l2("IBM", false, false, true)), "book IBM -BOOKNYSE- NYB 0 0");
}

TEST_F(AxL2Bus, AReplyForAnObjectIdNobodyCarriesRegistersNothing)
{
    const QString path = client->Create(QStringLiteral("Brevant.JUXQuote"));
    AxEventsListener seen;
    ASSERT_TRUE(seen.ListenIntrospecting(*client, path, kAxQuoteSource, {QStringLiteral("OnJUXL2Reply")}));
    // OnRequestReply is called directly on this object, so no request to a broker is needed to
    // bring the reply about.
    auto* quote = dynamic_cast<CAxQuote*>(server->FindObject(path));
    ASSERT_NE(quote, nullptr);
    // The order matters. Id 0 does register VOD.LN@2, so id 77 has to go first to be checked
    // against a table that does not hold the key yet.
    for (qint32 id : {77, 0}) {
        CQuoteRplyMsg reply;
        reply.m_Level = 2;
        reply.m_Registering = true;
        reply.m_RqstId = id;
        CQuoteItem& item = reply.AddItem();
        item.m_Symbol = QStringLiteral("VOD.LN");
        item.m_MarketMakerId = QStringLiteral("LSE");
        item.m_BidSize = 100;
        item.m_BidPrice = 2.5;
        quote->OnRequestReply(reply);
        // Id 77: no live quote object carries it, so nothing is registered; the list still comes.
        EXPECT_EQ(server->RegTable().HoldsKey(QStringLiteral("VOD.LN@2")), id == 0) << id;
    }
    ASSERT_TRUE(WaitFor([&] { return seen.received.size() >= 2; }));
    // The one item gives a bid entry and an ask entry, although only its bid was filled in.
    EXPECT_EQ(qdbus_cast<QList<QVariantMap>>(seen.received[0].arguments().value(0)).size(), 2);
}

// Sends one quote with a receiver, one without and one book reply. Exactly three events must come:
// the bid, the ask and the XML list.
TEST_F(AxL2Bus, ALevelTwoQuoteGivesItsBidThenItsAskAndABookReplyItsXmlList)
{
    const QString path = client->Create(QStringLiteral("Brevant.JUXQuote"));
    AxEventsListener seen;
    ASSERT_TRUE(seen.ListenIntrospecting(*client, path, kAxQuoteSource,
                                         {QStringLiteral("OnJUXL2Update"), QStringLiteral("OnJUXL2ReplyXml")}));
    CAxObject* object = server->FindObject(path);
    ASSERT_NE(object, nullptr);
    server->RegTable().AddRegistration(QStringLiteral("VOD.LN@2"), CAxQuoteEvents::QuoteMsgType, object);
    CQuoteMsg q;
    q.m_Level = 2;
    q.m_Symbol = QStringLiteral("VOD.LN");
    // The object text equals the key registered above, which is how the quote finds its receiver.
    q.m_Object = QStringLiteral("VOD.LN@2");
    q.m_MarketMakerId = QStringLiteral("LSE");
    q.m_BidPrice = 2.5;
    q.m_BidSize = 1000;
    q.m_AskPrice = 2.51;
    // A size of 0 on one side only: the bid entry must say C and the ask entry D, each judged by
    // its own size.
    q.m_AskSize = 0;
    q.m_UpdateTime = QStringLiteral("101500");
    server->DeliverLevelTwoQuote(q);
    q.m_Symbol = QStringLiteral("BP.LN"); // registered by nobody
    q.m_Object = QStringLiteral("BP.LN@2");
    server->DeliverLevelTwoQuote(q);

    // Switched on only for the book reply. The quote was delivered before, so its two entries
    // still come as records.
    server->SetXmlMode(true);
    CBookRplyMsg book;
    book.m_Sym = QStringLiteral("IBM");
    book.m_Origin = QStringLiteral("NYB");
    book.m_PriceDisplay = 12;
    CBookItem& level = book.AddItem();
    level.m_Side = 'B';
    level.m_Price = 101.25;
    level.m_Qty = 500;
    object->OnRequestReply(book);
    server->SetXmlMode(false);

    ASSERT_TRUE(WaitFor([&] { return seen.received.size() >= 3; }));
    WaitFor([] { return false; }, 200);
    ASSERT_EQ(seen.received.size(), 3);
    const QVariantMap bid = seen.Record(0), ask = seen.Record(1);
    EXPECT_EQ(bid.value("bstrSide").toString(), QStringLiteral("B"));
    EXPECT_EQ(bid.value("bstrAction").toString(), QStringLiteral("C"));
    EXPECT_EQ(bid.value("nQty").toInt(), 1000);
    // Without an identifier text the maker stands for it.
    EXPECT_EQ(bid.value("bstrID").toString(), QStringLiteral("LSE"));
    EXPECT_EQ(ask.value("bstrSide").toString(), QStringLiteral("S"));
    EXPECT_EQ(ask.value("bstrAction").toString(), QStringLiteral("D"));
    EXPECT_EQ(seen.received[2].member(), QStringLiteral("OnJUXL2ReplyXml"));
    const QString xml = seen.received[2].arguments().value(0).toString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<JUXL2Reply><structJUXL2Update>"))) << xml.toStdString();
    // 101.25 with two decimals gives the digits 10125 after the origin, the same form that book
    // changes use.
    EXPECT_TRUE(xml.contains(QStringLiteral("<bstrID>NYB-10125</bstrID>"))) << xml.toStdString();
}

} // namespace

namespace {

// An outlet that takes the quote requests and answers nothing else.
class AxGreeksOutlet : public CAxRequestOutlet {
public:
    QStringList sent; // symbol of each registering request
    bool OthersHoldKey(const QString&) override { return false; }
    bool IsForexPair(const QString&) override { return false; }
    bool IsFuturesSymbol(const QString&) override { return false; }
    QString MarketSuffix(const QString&) override { return {}; }
    QString OptionsExchange() override { return QStringLiteral("O"); }
    QString BookKey(const QString&) override { return {}; }
    bool RefuseSymbol(const QString&) override { return false; }
    CRegBase* FindQuoteObject(qint32) override { return nullptr; }
    void FlushQuoteRequest(CQuoteRqstMsg& r) override
    {
        // Releases are left out, so the list shows only what is asked for again after a login.
        if (r.m_Registering) sent.append(r.m_Sym);
    }
    void SendBookRequest(CBookRqstMsg&, CRegBase*) override {}
    void SendNewsRegister(CRegisterMsg&) override {}
    void SendAlertRegister(CRegisterMsg&) override {}
    void SendGeneralRegister(CRegisterMsg&) override {}
    void BroadcastLinkedSymbol(const QString&, int) override {}
};

// An option's model values reach the quote objects registered for it, as a record and as XML;
// after a login every level 1 registration is asked for again, once per object that holds it.
TEST_F(AxL2Bus, GreeksReachTheOptionsObjectsAndALoginRegistersTheirQuotesAgain)
{
    const QString first = client->Create(QStringLiteral("Brevant.JUXQuote"));
    const QString second = client->Create(QStringLiteral("Brevant.JUXQuote"));
    AxEventsListener seenFirst, seenSecond;
    ASSERT_TRUE(seenFirst.ListenIntrospecting(
        *client, first, kAxQuoteSource, {QStringLiteral("OnJUXGreeksUpdate"), QStringLiteral("OnJUXGreeksUpdateXml")}));
    ASSERT_TRUE(seenSecond.ListenIntrospecting(*client, second, kAxQuoteSource, {QStringLiteral("OnJUXGreeksUpdate")}));
    const QString key = QStringLiteral("XYZ C50@O");
    // The first object holds the option and IBM, the second IBM and the news. That makes three
    // level 1 holdings over two keys, and the news key must not be asked for as a quote.
    server->RegTable().AddRegistration(key, CAxQuoteEvents::QuoteMsgType, server->FindObject(first));
    server->RegTable().AddRegistration(QStringLiteral("IBM@N"), CAxQuoteEvents::QuoteMsgType, server->FindObject(first));
    server->RegTable().AddRegistration(QStringLiteral("IBM@N"), CAxQuoteEvents::QuoteMsgType, server->FindObject(second));
    server->RegTable().AddRegistration(QStringLiteral("-NEWS-"), 76, server->FindObject(second));

    CQuoteInfo option;
    option.m_Symbol = QStringLiteral("XYZ C50");
    option.m_delta = 0.55;
    option.m_gamma = 0.04;
    option.m_theta = -0.02;
    option.m_vega = 0.11;
    option.m_rho = 0.03;
    option.m_theoPrice = 2.35;
    option.m_impliedVol = 0.31;
    // Delivery goes by the key and not by the option's symbol, so only objects registered for that
    // key get the values.
    server->DeliverGreeks(key, option);
    ASSERT_TRUE(WaitFor([&] { return seenFirst.received.size() >= 1; }));
    const QVariantMap r = seenFirst.Record(0);
    EXPECT_EQ(seenFirst.received[0].member(), QStringLiteral("OnJUXGreeksUpdate"));
    EXPECT_EQ(r.value("bstrSymbol").toString(), QStringLiteral("XYZ C50"));
    EXPECT_DOUBLE_EQ(r.value("fDelta").toDouble(), 0.55);
    EXPECT_DOUBLE_EQ(r.value("fTheta").toDouble(), -0.02);
    EXPECT_DOUBLE_EQ(r.value("fTheoPrice").toDouble(), 2.35);
    EXPECT_DOUBLE_EQ(r.value("fImpVol").toDouble(), 0.31);

    server->SetXmlMode(true);
    // The same values again, now as text. The second object listens only for the record form, so
    // the empty check on it below rests mainly on the first delivery.
    server->DeliverGreeks(key, option);
    ASSERT_TRUE(WaitFor([&] { return seenFirst.received.size() >= 2; }));
    EXPECT_EQ(seenFirst.received[1].member(), QStringLiteral("OnJUXGreeksUpdateXml"));
    const QString xml = seenFirst.received[1].arguments().value(0).toString();
    EXPECT_TRUE(xml.contains(QStringLiteral("structJUXGreeksUpdate"))) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("XYZ C50"))) << xml.toStdString();
    server->SetXmlMode(false);
    // Gives an event wrongly sent to the second object time to arrive before the list is checked
    // to be empty.
    WaitFor([] { return false; }, 100);
    EXPECT_TRUE(seenSecond.received.isEmpty()); // not registered for the option

    // The level 1 keys, and each asked for again once per holder.
    EXPECT_EQ(server->AutomationQuoteKeys(), (QStringList{QStringLiteral("IBM@N"), key}));
    // Set only now, so the registrations above are not recorded. The list then holds nothing but
    // the requests the cache causes below.
    AxGreeksOutlet outlet;
    server->RegTable().SetOutlet(&outlet);
    // The cache reaches the server through this global pointer, so it is set just for the call and
    // cleared straight after it. The fixture owns the server, and the global must not keep
    // pointing at it.
    Global().SetAutomationHost(server.get());
    Global().GetCache().ReregisterAutomationQuotes();
    Global().SetAutomationHost(nullptr);
    // An EXPECT and not an ASSERT: the test has to go on to the line that takes the local outlet
    // out of the table, even when the requests do not come.
    EXPECT_TRUE(WaitFor([&] { return outlet.sent.size() >= 3; }));
    // Lets a fourth request show itself, so that asking more than once per holder would fail the
    // comparison.
    WaitFor([] { return false; }, 100);
    server->RegTable().SetOutlet(nullptr);
    QStringList sent = outlet.sent;
    // The order of the requests is not part of what is checked. How often each symbol appears is:
    // IBM@N twice for its two holders and the option once.
    sent.sort();
    EXPECT_EQ(sent, (QStringList{QStringLiteral("IBM@N"), QStringLiteral("IBM@N"), QStringLiteral("XYZ C50@O")}));
}

} // namespace
