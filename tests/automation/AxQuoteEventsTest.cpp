// The quote and book objects on the bus without a broker: updates built from quote messages
// (merged, filtered by the trades-only switch), the book holders and their summary, the
// injection's key and results, and registrations made for another quote object.
#include <gtest/gtest.h>

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDateTime>
#include <QObject>
#include <QScopeGuard>
#include <algorithm>
#include <clocale>
#include <tuple>

#include "AxBusClient.h"
#include "AxTestFixture.h"
#include "AxEventsListener.h"
#include "automation/AxBookEvents.h"
#include "automation/AxQuote.h"
#include "automation/AxQuoteEvents.h"
#include "automation/AxRegTable.h"
#include "automation/AxServer.h"
#include "common/TestHooks.h"
#include "common/TestWait.h"
#include "core/cache/BaseCache.h"
#include "core/cache/QuoteInfo.h"
#include "core/cache/WindowHost.h"
#include "core/cache/MsgHandler.h"
#include "core/global/Global.h"
#include "protocol/marketdata/BookMsgs.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/marketinfo/AlertMsgs.h"

namespace {

const QString kAxProps = QStringLiteral("org.freedesktop.DBus.Properties");

// A Level I quote message of IBM delivered to the server as the message handler does.
void AxQuoteTick(CAxServer& server, quint8 flags, double bid, double ask, double last, char bbo = 0)
{
    CQuoteMsg q;
    q.m_Symbol = QStringLiteral("IBM");
    q.m_Exch = '*';
    q.m_Object = QStringLiteral("IBM@*");
    q.m_ValidFlags[0] = flags;
    q.m_BidPrice = bid;
    q.m_AskPrice = ask;
    q.m_LastPrice = last;
    q.m_Bbo = bbo;
    q.m_UpdateTime = QStringLiteral("093000");
    server.DeliverQuote(q, nullptr);
}

class AxQuoteEventsTest : public AxQuoteClientFixture {
protected:
    AxQuoteEventsTest() : AxQuoteClientFixture("axquote-client") {}
    void SetUp() override
    {
        AxQuoteClientFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        server->BookEvents().SetAllowed([] { return true; });
    }
    // A quote object listening to its updates, registered for IBM@*.
    CAxObject* QuoteObject(AxEventsListener& seen, QString* path = nullptr)
    {
        const QString p = client->Create(QStringLiteral("Brevant.JUXQuote"));
        if (path) *path = p;
        CAxObject* object = server->FindObject(p);
        seen.ListenIntrospecting(*client, p, kAxQuoteSource,
                                 {QStringLiteral("OnJUXQuoteUpdate"), QStringLiteral("OnJUXQuoteSnap")});
        if (object) server->RegTable().AddRegistration(QStringLiteral("IBM@*"), CAxQuoteEvents::QuoteMsgType, object);
        return object;
    }
};

// The switch is the station's setting in the program; the setting, when given, decides.
TEST_F(AxQuoteEventsTest, TicksBeforeTheQueueTakesThemMergeOnlyWithTheSwitch)
{
    for (const bool fromSetting : {false, true})
    for (const bool merge : {true, false}) {
        SCOPED_TRACE(merge);
        SCOPED_TRACE(fromSetting);
        AxEventsListener seen;
        CAxObject* object = QuoteObject(seen);
        ASSERT_NE(object, nullptr);
        server->QuoteEvents().SetMerge(fromSetting ? !merge : merge);
        if (fromSetting) server->QuoteEvents().SetMergeSetting([merge] { return merge; });
        AxQuoteTick(*server, 0x02, 10.5, 0, 0);
        AxQuoteTick(*server, 0x04, 0, 10.6, 0);
        AxQuoteTick(*server, 0x01, 0, 0, 10.55);
        const int expected = merge ? 1 : 3;
        ASSERT_TRUE(WaitFor([&] { return seen.received.size() >= expected; }));
        WaitFor([] { return false; }, 100);
        ASSERT_EQ(seen.received.size(), expected);
        const QVariantMap last = seen.Record(expected - 1);
        EXPECT_EQ(last.value("bLastPrice").toBool(), true);
        EXPECT_DOUBLE_EQ(last.value("fLastPrice").toDouble(), 10.55);
        EXPECT_EQ(last.value("bBidPrice").toBool(), merge);
        EXPECT_EQ(last.value("bAskPrice").toBool(), merge);
        if (merge) { EXPECT_DOUBLE_EQ(last.value("fBidPrice").toDouble(), 10.5); }
        server->RegTable().RemoveReceiver(object);
        server->QuoteEvents().SetMergeSetting({});
    }
}

// The trader switching the combining: what was combined so far goes on at once, nothing is lost.
TEST_F(AxQuoteEventsTest, SwitchingTheCombiningHandsOnWhatWasCombined)
{
    AxEventsListener seen;
    CAxObject* object = QuoteObject(seen);
    ASSERT_NE(object, nullptr);
    server->QuoteEvents().SetMerge(true);
    AxQuoteTick(*server, 0x02, 10.5, 0, 0);
    AxQuoteTick(*server, 0x01, 0, 0, 10.55);
    ASSERT_GT(server->QuoteEvents().MergingFor(object->ReceiverId()), 0);
    server->QuoteEvents().SetMerge(false);
    static_cast<CAutomationHost&>(*server).EmptyCombinedQuotes();
    EXPECT_EQ(server->QuoteEvents().MergingFor(object->ReceiverId()), 0);
    ASSERT_TRUE(WaitFor([&] { return !seen.received.isEmpty(); }));
    EXPECT_DOUBLE_EQ(seen.Record(0).value("fLastPrice").toDouble(), 10.55);
    EXPECT_DOUBLE_EQ(seen.Record(0).value("fBidPrice").toDouble(), 10.5);
}

TEST_F(AxQuoteEventsTest, AMergedBidSideMeetsAnAskSideWithoutABidAsBoth)
{
    AxEventsListener seen;
    ASSERT_NE(QuoteObject(seen), nullptr);
    server->QuoteEvents().SetMerge(true);
    AxQuoteTick(*server, 0x02, 10.5, 0, 0, 'B');
    AxQuoteTick(*server, 0x04, 0, 10.6, 0, 'A');
    ASSERT_TRUE(WaitFor([&] { return !seen.received.isEmpty(); }));
    EXPECT_EQ(seen.Record(0).value("bstrBbo").toString(), QStringLiteral("X"));
}

// As the wire brings them: a message that carries one side has no price of the other (its unset
// mark), which merges as a side without a price.
TEST_F(AxQuoteEventsTest, AMergedSideMeetsAMessageOfTheOtherSideAloneAsBoth)
{
    AxEventsListener seen;
    ASSERT_NE(QuoteObject(seen), nullptr);
    server->QuoteEvents().SetMerge(true);
    const auto side = [&](bool bid) {
        CQuoteMsg q;
        q.m_Symbol = QStringLiteral("IBM");
        q.m_Exch = '*';
        q.m_Object = QStringLiteral("IBM@*");
        q.m_ValidFlags[0] = bid ? 0x02 : 0x04;
        (bid ? q.m_BidPrice : q.m_AskPrice) = bid ? 10.5 : 10.6;
        q.m_Bbo = bid ? 'B' : 'A';
        server->DeliverQuote(q, nullptr);
    };
    const auto trade = [&] {
        CQuoteMsg q;
        q.m_Symbol = QStringLiteral("IBM");
        q.m_Exch = '*';
        q.m_Object = QStringLiteral("IBM@*");
        q.m_ValidFlags[0] = 0x01;
        q.m_LastPrice = 10.55;
        server->DeliverQuote(q, nullptr);
    };
    for (const bool bidFirst : {true, false}) {
        for (const bool thenTrade : {false, true}) {
            SCOPED_TRACE(std::string(bidFirst ? "bid, then ask" : "ask, then bid") + (thenTrade ? ", then a trade" : ""));
            seen.received.clear();
            side(bidFirst);
            side(!bidFirst);
            if (thenTrade) trade(); // a trade moves no side of the quote
            ASSERT_TRUE(WaitFor([&] { return !seen.received.isEmpty(); }));
            EXPECT_EQ(seen.Record(0).value("bstrBbo").toString(), QStringLiteral("X"));
        }
    }
}

TEST_F(AxQuoteEventsTest, TradesOnlyLeavesOutQuotesWithoutATrade)
{
    AxEventsListener seen;
    QString path;
    ASSERT_NE(QuoteObject(seen, &path), nullptr);
    ASSERT_EQ(client->Call(path, kAxQuoteIface, QStringLiteral("SetTradesOnly"), {true}).type(),
              QDBusMessage::ReplyMessage);
    AxQuoteTick(*server, 0x02, 10.5, 0, 0);
    AxQuoteTick(*server, 0x01, 0, 0, 10.55);
    ASSERT_TRUE(WaitFor([&] { return !seen.received.isEmpty(); }));
    WaitFor([] { return false; }, 100);
    ASSERT_EQ(seen.received.size(), 1);
    EXPECT_EQ(seen.Record(0).value("bBidPrice").toBool(), false);
    EXPECT_DOUBLE_EQ(seen.Record(0).value("fLastPrice").toDouble(), 10.55);
    server->QuoteEvents().SetLastSaleOnly(false);
}

TEST_F(AxQuoteEventsTest, WithoutTheStationsRightNothingIsQueued)
{
    AxEventsListener seen;
    ASSERT_NE(QuoteObject(seen), nullptr);
    server->QuoteEvents().SetAllowed([] { return false; });
    AxQuoteTick(*server, 0x01, 0, 0, 10.55);
    WaitFor([] { return false; }, 150);
    EXPECT_TRUE(seen.received.isEmpty());
}

TEST_F(AxQuoteEventsTest, AReplyForAnObjectIdNoObjectCarriesRegistersNothing)
{
    AxEventsListener asking, other;
    QString otherPath;
    CAxObject* asker = QuoteObject(asking);
    CAxObject* target = QuoteObject(other, &otherPath);
    ASSERT_TRUE(asker && target);
    server->RegTable().RemoveReceiver(asker);
    server->RegTable().RemoveReceiver(target);

    CQuoteRplyMsg reply;
    reply.m_Level = 1;
    reply.m_Registering = true;
    reply.m_SnapQuote = true;
    reply.m_RqstId = 77;
    CQuoteItem& item = reply.AddItem();
    item.m_Symbol = QStringLiteral("IBM");
    item.m_Exch = '*';
    item.m_LastPrice = 187.5;
    item.m_ValidFlags[0] = QuoteValid::Last;
    asker->OnRequestReply(reply);
    EXPECT_FALSE(server->RegTable().HoldsKey(QStringLiteral("IBM@*")));

    ASSERT_EQ(client->Call(otherPath, kAxProps, QStringLiteral("Set"),
                           {kAxQuoteIface, QStringLiteral("ObjectId"), QVariant::fromValue(QDBusVariant(77))})
                  .type(),
              QDBusMessage::ReplyMessage);
    asker->OnRequestReply(reply);
    EXPECT_EQ(server->RegTable().Receivers(QStringLiteral("IBM@*"), CAxQuoteEvents::QuoteMsgType),
              QList<CRegBase*>{target});
    // The snapshots go to the object that asked.
    ASSERT_TRUE(WaitFor([&] { return asking.received.size() == 2; }));
    EXPECT_EQ(asking.received[0].member(), QStringLiteral("OnJUXQuoteSnap"));
    EXPECT_DOUBLE_EQ(asking.Record(0).value("fLastPrice").toDouble(), 187.5);
    EXPECT_TRUE(other.received.isEmpty());
}

TEST_F(AxQuoteEventsTest, InjectionAnswersWithItsRealOutcome)
{
    CStationRights& rights = Global();
    const quint32 features = rights.m_stationCfg.m_features[0];
    const QString path = client->Create(QStringLiteral("Brevant.JUXQuote"));
    struct Case {
        bool allowed;
        QString key;
        qint32 result;
    };
    const Case cases[] = {{true, AxInjectionAccessKey(), CAxQuote::InjectDone},
                          {true, QStringLiteral("00000000"), CAxQuote::InjectWrongKey},
                          {true, AxInjectionAccessKey().toLower() + QStringLiteral("x"), CAxQuote::InjectWrongKey},
                          {false, AxInjectionAccessKey(), CAxQuote::InjectNotAllowed}};
    auto set = [&](const char* name, const QVariant& value) {
        client->Call(path, kAxProps, QStringLiteral("Set"),
                     {kAxQuoteIface, QLatin1String(name), QVariant::fromValue(QDBusVariant(value))});
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key.toStdString() + (c.allowed ? " allowed" : " refused"));
        rights.m_stationCfg.m_features[0] = c.allowed ? (features | (1u << 4)) : (features & ~(1u << 4));
        set("Symbol", QStringLiteral("INJQ"));
        set("BidPrice", 4.25);
        set("DefaultAccount", QStringLiteral("DEMO1"));
        QVariantMap update;
        update.insert(QStringLiteral("bstrSymbol"), QStringLiteral("INJU"));
        update.insert(QStringLiteral("fBidPrice"), 5.5);
        const QDBusMessage viaRecord =
            client->Call(path, kAxQuoteIface, QStringLiteral("InjectQuoteUpdate"), {update, c.key});
        EXPECT_EQ(viaRecord.arguments().value(0).toInt(), c.result);
        set("Symbol", QStringLiteral("INJQ"));
        const QDBusMessage direct = client->Call(path, kAxQuoteIface, QStringLiteral("InjectQuote"), {c.key});
        EXPECT_EQ(direct.arguments().value(0).toInt(), c.result);
        const QDBusMessage symbol =
            client->Call(path, kAxProps, QStringLiteral("Get"), {kAxQuoteIface, QStringLiteral("Symbol")});
        if (c.result == CAxQuote::InjectWrongKey || c.result == CAxQuote::InjectDone) {
            EXPECT_EQ(qvariant_cast<QDBusVariant>(symbol.arguments().value(0)).variant().toString(), QString());
        }
        if (c.result == CAxQuote::InjectDone) {
            const CQuoteInfo* injected = Global().GetCache().FindQuoteInfo(u"INJU", 0);
            ASSERT_NE(injected, nullptr);
            EXPECT_DOUBLE_EQ(injected->m_BidPrice, 5.5);
        }
    }
    rights.m_stationCfg.m_features[0] = features;
}

// A quote injected for a symbol the cache does not hold makes a record of its own (one share a
// contract, a multiplier of 1, the object's order defaults) that the windows are told of once;
// injecting into it again updates it and announces nothing.
TEST_F(AxQuoteEventsTest, AnInjectedQuoteMakesARecordOfItsOwnAnnouncedOnce)
{
    struct AnnouncingHost : CWindowHost {
        QStringList announced;
        void AnnounceQuoteItem(CQuoteInfo& item) override { announced << item.m_Symbol; }
    } host;
    CWindowHost* before = &Global().GetWindowHost();
    Global().SetWindowHost(&host);
    const auto restore = qScopeGuard([&] { Global().SetWindowHost(before); });
    CStationRights& rights = Global();
    const quint32 features = rights.m_stationCfg.m_features[0];
    rights.m_stationCfg.m_features[0] = features | (1u << 4);
    const auto restoreRights = qScopeGuard([&] { rights.m_stationCfg.m_features[0] = features; });

    const QString path = client->Create(QStringLiteral("Brevant.JUXQuote"));
    auto set = [&](const char* name, const QVariant& value) {
        client->Call(path, kAxProps, QStringLiteral("Set"),
                     {kAxQuoteIface, QLatin1String(name), QVariant::fromValue(QDBusVariant(value))});
    };
    for (double bid : {7.5, 7.75}) {
        set("Symbol", QStringLiteral("INJN"));
        set("BidPrice", bid);
        set("DefaultQuantity", 300);
        set("DefaultAccount", QStringLiteral("DEMO2"));
        set("DefaultDestination", QStringLiteral("ARCA"));
        const QDBusMessage done =
            client->Call(path, kAxQuoteIface, QStringLiteral("InjectQuote"), {AxInjectionAccessKey()});
        ASSERT_EQ(done.arguments().value(0).toInt(), CAxQuote::InjectDone);
        const CQuoteInfo* record = Global().GetCache().FindQuoteInfo(u"INJN", 0);
        ASSERT_NE(record, nullptr);
        EXPECT_DOUBLE_EQ(record->m_BidPrice, bid);
        EXPECT_TRUE(record->m_injected);
        EXPECT_EQ(record->SharesPerContract(), 1);
        EXPECT_DOUBLE_EQ(record->ContractMultiplier(), 1.0);
        EXPECT_EQ(record->m_lotUnit, 300);
        EXPECT_EQ(record->m_defaultAccount, QStringLiteral("DEMO2"));
        EXPECT_EQ(record->m_defaultDest, QStringLiteral("ARCA"));
    }
    EXPECT_EQ(host.announced, QStringList{QStringLiteral("INJN")});
}

TEST_F(AxQuoteEventsTest, BookHolderKeepsLastSidesAndSummarisesWithoutALocale)
{
    const QString path = client->Create(QStringLiteral("Brevant.JUXBook"));
    CAxObject* book = server->FindObject(path);
    ASSERT_NE(book, nullptr);
    AxEventsListener seen;
    ASSERT_TRUE(seen.ListenIntrospecting(*client, path, kAxBookSource, {QStringLiteral("OnJUXBookUpdate")}));
    const QString key = CAxRegTable::BookKeyOf(QStringLiteral("IBM"), QStringLiteral("NSDQ"));
    server->RegTable().AddRegistration(key, CAxBookEvents::BookMsgType, book);

    struct Entry {
        char action, side;
        double price;
        qint32 qty;
        qint32 reported;
    };
    const Entry entries[] = {{'A', 'B', 10.5, 300, 300},
                             {'A', 'S', 10.55, 100, 100},
                             {'C', 'S', -1, 200, 200},  // no price: the ask price stays
                             {'D', 'B', 10.5, 300, 0}}; // a deleted level reports no size
    for (const Entry& e : entries) {
        CBookUpdateMsg update;
        update.m_Action = e.action;
        update.m_Sym = QStringLiteral("IBM");
        update.m_Origin = QStringLiteral("NSDQ");
        update.m_Side = e.side;
        update.m_Price = e.price;
        update.m_Qty = e.qty;
        update.m_Time = QStringLiteral("093001");
        update.m_Object = key;
        server->DeliverBookUpdate(update);
    }
    ASSERT_TRUE(WaitFor([&] { return seen.received.size() == 4; }));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(seen.Record(i).value("nQty").toInt(), entries[i].reported) << i;

    const char* before = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = before ? before : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    const QDBusMessage summary = client->Call(path, kAxBookIface, QStringLiteral("GetBookSummary"),
                                              {QStringLiteral("IBM"), QStringLiteral("NSDQ")});
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(summary.arguments().value(0).toString(), QStringLiteral("10.5,300,10.55,200"));

    const QDBusMessage ask = client->Call(path, kAxBookIface, QStringLiteral("GetBookSide"),
                                          {false, QStringLiteral("IBM"), QStringLiteral("NSDQ")});
    const QVariantMap side = qdbus_cast<QVariantMap>(ask.arguments().value(0));
    EXPECT_EQ(side.value("bstrSide").toString(), QStringLiteral("A"));
    EXPECT_EQ(side.value("nQty").toInt(), 200);

    // A level 2 book has no holder; a released registration takes its holder.
    server->RegTable().AddRegistration(CAxRegTable::BookKeyOf(QStringLiteral("IBM"), QStringLiteral("ARCA"), 2),
                                       CAxBookEvents::BookMsgType, book);
    EXPECT_EQ(server->BookEvents().Holder(QStringLiteral("IBM"), QStringLiteral("ARCA")), nullptr);
    ASSERT_EQ(client->Call(path, kAxBookIface, QStringLiteral("UnregisterAllBooks")).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(server->BookEvents().Holder(QStringLiteral("IBM"), QStringLiteral("NSDQ")), nullptr);
    EXPECT_EQ(client->Call(path, kAxBookIface, QStringLiteral("GetBookSummary"),
                           {QStringLiteral("IBM"), QStringLiteral("NSDQ")})
                  .arguments()
                  .value(0)
                  .toString(),
              QString());
}

// A book snapshot update of a registered book reaches its book objects as the top of each side, through
// the message handler; one of a market the station is not entitled to reaches nobody, and neither does
// a book reply of such a market.
TEST_F(AxQuoteEventsTest, BookSnapshotsReachTheHoldersOnlyWhenEntitled)
{
    const QString path = client->Create(QStringLiteral("Brevant.JUXBook"));
    CAxObject* book = server->FindObject(path);
    ASSERT_NE(book, nullptr);
    AxEventsListener seen;
    ASSERT_TRUE(seen.ListenIntrospecting(*client, path, kAxBookSource, {QStringLiteral("OnJUXBookUpdate")}));
    const QString key = CAxRegTable::BookKeyOf(QStringLiteral("IBM"), QStringLiteral("NSDQ"));
    server->RegTable().AddRegistration(key, CAxBookEvents::BookMsgType, book);
    Global().SetAutomationHost(server.get());
    const ScopeExit uninstall([] { Global().SetAutomationHost(nullptr); });
    const quint32 entitlement = Global().m_stationCfg.m_quoteEntitlement[0];
    const ScopeExit restore([entitlement] { Global().m_stationCfg.m_quoteEntitlement[0] = entitlement; });
    Global().m_stationCfg.m_quoteEntitlement[0] = (entitlement | (1u << 3)) & ~(1u << 4);

    const auto snapshot = [&](int service, int type) {
        CBookRplyMsg msg;
        msg.m_type = type;
        msg.m_Object = key;
        msg.m_Sym = QStringLiteral("IBM");
        msg.m_Origin = QStringLiteral("NSDQ");
        msg.m_QuoteEntitlement0 = service;
        msg.m_DestThreadId = book->ReceiverId();
        for (const auto& [side, price, qty] : {std::tuple{'S', 10.55, 100}, std::tuple{'B', 10.50, 300},
                                               std::tuple{'B', 10.49, 500}, std::tuple{'S', 10.56, 900}}) {
            CBookItem& item = msg.AddItem();
            item.m_Side = side;
            item.m_Price = price;
            item.m_Qty = qty;
        }
        if (type == MsgTypes::BookSnapUpdateMsg)
            Global().GetMsgHandler().OnBookSnapUpdate(&msg);
        else
            Global().GetMsgHandler().OnBookReply(&msg);
    };
    snapshot(4, MsgTypes::BookSnapUpdateMsg);
    snapshot(4, MsgTypes::BookRplyMsg);
    WaitFor([] { return false; }, 150);
    EXPECT_TRUE(seen.received.isEmpty()) << "not entitled";
    EXPECT_EQ(CAxBookEvents::Summary(*server->BookEvents().Holder(QStringLiteral("IBM"), QStringLiteral("NSDQ"))),
              QStringLiteral("0,0,0,0"));

    snapshot(3, MsgTypes::BookSnapUpdateMsg);
    ASSERT_TRUE(WaitFor([&] { return seen.received.size() == 2; }));
    EXPECT_EQ(seen.Record(0).value("bstrSide").toString(), QStringLiteral("B"));
    EXPECT_EQ(seen.Record(0).value("nQty").toInt(), 300);
    EXPECT_EQ(seen.Record(1).value("bstrSide").toString(), QStringLiteral("S"));
    EXPECT_EQ(seen.Record(1).value("nQty").toInt(), 100);
    EXPECT_EQ(CAxBookEvents::Summary(*server->BookEvents().Holder(QStringLiteral("IBM"), QStringLiteral("NSDQ"))),
              QStringLiteral("10.5,300,10.55,100"));
}

TEST_F(AxQuoteEventsTest, ADetachedQuoteObjectGetsNothingMore)
{
    AxEventsListener seen;
    QString path;
    CAxObject* object = QuoteObject(seen, &path);
    ASSERT_NE(object, nullptr);
    ASSERT_EQ(client->Call(path, kAxQuoteIface, QStringLiteral("Detach")).type(), QDBusMessage::ReplyMessage);
    EXPECT_FALSE(server->RegTable().HoldsReceiver(object));
    AxQuoteTick(*server, 0x01, 0, 0, 10.56);
    WaitFor([] { return false; }, 150);
    EXPECT_TRUE(seen.received.isEmpty());
}

// A registration's reply for an option whose model values the cache holds brings the snapshot and
// then the option's greeks.
TEST_F(AxQuoteEventsTest, AnOptionsReplyBringsItsGreeksAfterTheSnapshot)
{
    auto record = std::make_unique<CQuoteInfo>();
    record->m_Symbol = QStringLiteral("IBM 261218C150");
    record->m_Exch = '*';
    record->m_Instrument = 'O';
    record->m_theoPrice = 4.25;
    record->m_delta = 0.55;
    record->m_impliedVol = 0.31;
    const QString key = CBaseCache::QuoteKey(record->m_Symbol, u'*');
    Global().GetCache().AddQuoteInfo(key, std::move(record));
    const QString path = client->Create(QStringLiteral("Brevant.JUXQuote"));
    CAxObject* object = server->FindObject(path);
    ASSERT_NE(object, nullptr);
    AxEventsListener seen;
    ASSERT_TRUE(seen.ListenIntrospecting(*client, path, kAxQuoteSource,
                                         {QStringLiteral("OnJUXQuoteSnap"), QStringLiteral("OnJUXGreeksUpdate")}));
    for (const char instrument : {'E', 'O'}) {
        CQuoteRplyMsg reply;
        reply.m_Level = 1;
        reply.m_Registering = true;
        CQuoteItem& item = reply.AddItem();
        item.m_Symbol = instrument == 'O' ? QStringLiteral("IBM 261218C150") : QStringLiteral("IBM");
        item.m_Exch = '*';
        item.m_Instrument = instrument;
        server->QuoteEvents().TakeReply(*object, object, reply);
    }
    ASSERT_TRUE(WaitFor([&] { return seen.received.size() == 3; }));
    EXPECT_EQ(seen.received[0].member(), QStringLiteral("OnJUXQuoteSnap"));
    EXPECT_EQ(seen.received[1].member(), QStringLiteral("OnJUXQuoteSnap"));
    EXPECT_EQ(seen.received[2].member(), QStringLiteral("OnJUXGreeksUpdate"));
    EXPECT_EQ(seen.Record(2).value("fTheoPrice").toDouble(), 4.25);
    EXPECT_EQ(seen.Record(2).value("fDelta").toDouble(), 0.55);
    Global().GetCache().m_quotes.Erase(key);
}

TEST_F(AxQuoteEventsTest, TheStationsFlagLiftsTheRegistrationLimit)
{
    CStationRights& rights = Global();
    const quint32 features = rights.m_stationCfg.m_features[0];
    rights.m_stationCfg.m_features[0] = features | (1u << 29);
    const QString path = client->Create(QStringLiteral("Brevant.JUXQuote"));
    // The pacer's clock stands still: every call is answered within one second of it, or never.
    server->QuoteRequests().SetClock([] { return qint64(5000); });
    const auto restore = qScopeGuard([this] { server->QuoteRequests().SetClock({}); });
    std::vector<QDBusPendingCall> calls;
    for (int i = 0; i < 8; ++i) {
        QDBusMessage call =
            QDBusMessage::createMethodCall(AxTestService(), path, kAxQuoteIface, QStringLiteral("RegisterQuote"));
        call.setArguments({QStringLiteral("LIM%1").arg(i), QString()});
        calls.push_back(client->Bus().asyncCall(call, 5000));
    }
    EXPECT_TRUE(WaitFor([&] { return FirstAnswered(calls, calls.size()); }, 10000));
    EXPECT_EQ(server->QuoteRequests().Pending(), 0);
    rights.m_stationCfg.m_features[0] = features;
}

// An alert's indication and imbalance bytes name one kind, tried in this order: an indication or
// a restriction, a halt or resume, a market imbalance, an intraday imbalance.
// A snapshot's last price is the auction's, the second trade's, the last sale's or the close, in
// that order; a price the item does not carry is 0; a market the station is not entitled to
// leaves both price groups out and keeps the rest of the record.
TEST_F(AxQuoteEventsTest, ASnapshotsLastPriceAndItsTwoPriceGroups)
{
    struct Case {
        const char* name;
        int service;
        quint8 auctionState;
        double auctionPrice;
        bool extendedSwitch;
        quint8 valid0, valid1; // the second byte holds the second trade's mark
        double last;
        qint32 auction;
    };
    const Case cases[] = {
        {"auction", 127, 1, 9.5, false, QuoteValid::Last, 0, 9.5, 1},
        {"auction without a price", 127, 1, 0, false, QuoteValid::Last, 0, 10.0, 2},
        {"second trade", 127, 0, 0, true, QuoteValid::Last, QuoteValid::ExtLast, 10.25, 2},
        {"second trade, switch off", 127, 0, 0, false, QuoteValid::Last, QuoteValid::ExtLast, 10.0, 2},
        {"close", 127, 0, 0, false, QuoteValid::Close, 0, 9.75, 2},
        {"nothing", 127, 0, 0, false, 0, 0, 0, 2},
        {"not entitled", 41, 1, 9.5, false, QuoteValid::Last, 0, 0, 1},
    };
    ASSERT_FALSE(Global().IsMarketEnabled(41)); // a quote service the test station lacks
    const auto restore = qScopeGuard([&] { server->QuoteEvents().SetExtendedTrades(false); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQuoteItem item;
        item.m_Symbol = QStringLiteral("IBM 261218C150");
        item.m_Exch = 'C';
        item.m_Instrument = 'O';
        item.m_QuoteService = c.service;
        item.m_CompanyName = QStringLiteral("IBM Corp");
        item.m_StateBytes[2] = c.auctionState;
        item.m_AuctionPrice = c.auctionPrice;
        item.m_ValidFlags[0] = c.valid0;
        item.m_ValidFlags[1] = c.valid1;
        item.m_LastPrice = 10.0;
        item.m_ExtLastPrice = 10.25;
        item.m_ClosePrice = 9.75;
        item.m_HighPrice = 11.0;
        item.m_LastExch = 'C';
        item.m_BidPrice = 9.9;
        item.m_BidSize = 12;
        item.m_BidExch = 'X';
        server->QuoteEvents().SetExtendedTrades(c.extendedSwitch);
        const CAxRecord r = server->QuoteEvents().SnapRecord(item);
        const bool entitled = c.service == 127;
        EXPECT_EQ(r.Double("fLastPrice"), c.last);
        EXPECT_EQ(r.Long("nAuction"), c.auction);
        for (const char* flag : {"bLastPrice", "bHighPrice", "bLowPrice", "bOpenPrice", "bBidPrice", "bAskPrice"})
            EXPECT_EQ(r.Flag(flag), entitled ? 1 : 0) << flag;
        EXPECT_EQ(r.Double("fHighPrice"), entitled ? 11.0 : 0.0);
        EXPECT_EQ(r.Double("fClosePrice"), entitled ? 9.75 : 0.0);
        EXPECT_EQ(r.Double("fBidPrice"), entitled ? 9.9 : 0.0);
        // The open, low and ask the item does not carry are 0, not its unset mark.
        EXPECT_EQ(r.Double("fOpenPrice"), 0.0);
        EXPECT_EQ(r.Double("fLowPrice"), 0.0);
        EXPECT_EQ(r.Double("fAskPrice"), 0.0);
        EXPECT_EQ(r.Long("nAskSize"), 0);
        EXPECT_EQ(r.Long("nBidSize"), entitled ? 12 : 0);
        EXPECT_EQ(r.IsNullText("bstrLastExch"), !entitled);
        EXPECT_EQ(r.IsNullText("bstrBidExch"), !entitled);
        // Always there: the names and, for an option the cache does not hold, 100 shares of
        // premium times 100.
        EXPECT_EQ(r.Text("bstrCompanyName"), QStringLiteral("IBM Corp"));
        EXPECT_EQ(r.Text("bstrExch"), QStringLiteral("C"));
        EXPECT_EQ(r.Long("nSharesPerContract"), 100);
        EXPECT_EQ(r.Double("fPremiumMultiplier"), 100.0);
        EXPECT_EQ(r.Long("nPremiumMultiplier"), 100);
    }
}

TEST(AxQuoteAlertRecord, TheAlertsBytesNameOneKindInTheirOrder)
{
    struct Case {
        quint8 indication, imbalance;
        quint32 restriction;
        int kind;
        qint32 imbalanceShares;
    };
    const Case cases[] = {
        {0x20, 0, 0, 4, 0},   // an indication
        {0x00, 0, 3, 5, 0},   // a short-sale restriction
        {0x04, 0, 0, 3, 0},   // a halt
        {0x04, 64, 0, 3, 0},  // a halt, whatever the intraday byte says
        {0x01, 0, 0, 1, 300}, // a buy imbalance
        {0x02, 128, 0, 1, -200}, // a sell imbalance, whatever the intraday byte says
        {0x00, 64, 0, 2, 300},   // an intraday buy imbalance
        {0x20, 128, 0, 2, -200}, // an intraday sell imbalance: no indication
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.indication) << " " << int(c.imbalance));
        CAlert2Msg alert;
        alert.m_Symbol = QStringLiteral("IBM");
        alert.m_StatusBits = quint32(c.indication) | (quint32(c.imbalance) << 8);
        alert.m_ShortSaleBits = c.restriction;
        alert.m_BuyVolume = 300;
        alert.m_SellVolume = 200;
        const CAxRecord r = CAxQuoteEvents::AlertRecord(alert);
        EXPECT_EQ(r.Long("nMdxMsgType"), c.kind);
        EXPECT_EQ(r.Long("nImbalance"), c.imbalanceShares);
    }
}

} // namespace

