// Against the simulated broker: the order and trade lists after a fill agree with the cache; the
// account maintenance object reads the accounts, changes a status (the broker's update comes back
// as its event) and refuses what the station may not do; the external fill reports need the
// station's access key.
#include <gtest/gtest.h>

#include <QDBusArgument>
#include <QDBusVariant>

#include "AxTestFixture.h"
#include "AxEventsListener.h"
#include "automation/AxAcctMaint.h"
#include "automation/AxOrder.h"
#include "automation/AxQuote.h"
#include "automation/AxServer.h"
#include "common/AppTestUtil.h"
#include "common/TestWait.h"
#include "core/cache/BaseCache.h"
#include "core/cache/MsgHandler.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/Global.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/accounts/RiskItem.h"
#include "protocol/admin/AcctMaintMsgs.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "protocol/records/OrderMaintMsgs.h"
#include "protocol/records/TradeMaintMsgs.h"

namespace {

// Fixture for tests that drive the server over D-Bus and compare its replies with Cache(), which
// lives in the same process. Start() brings up the simulated broker with one login and two
// accounts, the helpers put properties and unpack replies, and the tests poll with WaitFor
// wherever a result depends on a message from the broker.
class AxAcctSim : public AxSimFixture {
protected:
    void Start() { StartServer("DEMO secret12 accounts=DEMO1,DEMO2\n", QStringLiteral("DEMO1")); }
    void RegisterClasses(CAxServer& s) override
    {
        RegisterAxOrderClasses(s);
        RegisterAxAcctMaintClass(s);
    }
    // A manager's station with every right the account changes ask for.
    static void GrantManagerRights()
    {
        // Bits are added with |=, so features already set stay. The call can be repeated: the
        // maintenance test clears m_allowAcctMaint and calls this again to get it back.
        Global().m_stationType = 'M';
        Global().m_stationCfg.m_features[0] |= 1u << 22;
        Global().m_stationCfg.m_features[1] |= (1u << 2) | (1u << 5) | (1u << 9);
        Global().GetMsgHandler().m_allowAcctMaint = true;
    }
    // A failed ASSERT here leaves only Put itself. A test that must stop at a failed put wraps the
    // call in ASSERT_NO_FATAL_FAILURE.
    void Put(AxBusClient& client, const QString& path, const char* name, const QVariant& value)
    {
        // Properties.Set takes its third argument as a D-Bus variant. Without the QDBusVariant
        // wrapper the value would be sent as its bare type, and the call would have another
        // signature.
        const QDBusMessage reply =
            client.Call(path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"),
                        {kAxOrderIface, QLatin1String(name), QVariant::fromValue(QDBusVariant(value))});
        ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    }
    // A buy of 100 at the ask, submitted through an order object.
    QString BuyAtTheAsk(AxBusClient& client, const QString& sym)
    {
        // The snapshot must come first, because the limit price below is read straight from the
        // cached quote. Without a snapshot the result is an empty path, which the caller has to
        // check for.
        if (!HaveQuoteSnapshot(sym)) return {};
        const QString path = client.Create(QStringLiteral("Brevant.JUXOrder.1"));
        const std::pair<const char*, QVariant> fields[] = {
            {"Symbol", sym},
            {"Side", QStringLiteral("B")},
            {"Quantity", 100},
            {"LimitPrice", Cache().FindQuoteInfo(sym, 0)->m_AskPrice},
            {"PriceType", 5},
            {"Tif", QStringLiteral("D")},
            {"Account", QStringLiteral("DEMO1")},
            {"Destination", QStringLiteral("NSDQ")},
            {"ClientOrderId", sym + QStringLiteral("-1")},
        };
        for (const auto& [name, value] : fields)
            Put(client, path, name, value);
        const QDBusMessage reply = client.Call(path, kAxOrderIface, QStringLiteral("SubmitOrder"));
        EXPECT_EQ(reply.arguments().value(0).toInt(), 0) << reply.errorMessage().toStdString();
        return path;
    }
    // Unpacks a reply that carries a list of records followed by their count. Checking the count
    // here means each list call that passes through Records is tested for agreement between the
    // two. The checks are not fatal, so the list is returned even when one of them fails.
    static QList<QVariantMap> Records(const QDBusMessage& reply)
    {
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        const auto records = qdbus_cast<QList<QVariantMap>>(reply.arguments().value(0));
        EXPECT_EQ(reply.arguments().value(1).toInt(), records.size());
        return records;
    }
    static QVariantMap Record(const QDBusMessage& reply)
    {
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        return qdbus_cast<QVariantMap>(reply.arguments().value(0));
    }
    // Gives the number that GetOrderList should return. Orders in the cache whose m_RecordId is
    // not above 0 are left out, since the list is expected to hold only numbered orders; a plain
    // map size could come out larger.
    int CountNumberedOrders(bool openOnly)
    {
        int n = 0;
        for (const auto& [key, order] : openOnly ? *Cache().GetOpenOrderMap('E') : *Cache().GetOrderMap('E'))
            n += order->m_RecordId > 0;
        return n;
    }
    // The keys must be spelled as the server's filter record spells them. The cases below show
    // what the fields select: account DEMO2 finds nothing for a trade made in DEMO1, and bRestrict
    // leaves out orders that are no longer open.
    static QVariantMap Filter(const QString& instrument, const QString& symbol, const QString& account,
                              bool restrict)
    {
        return {{"bstrInstrument", instrument}, {"bstrSymbol", symbol}, {"bstrAccount", account},
                {"bRestrict", restrict}};
    }
};

TEST_F(AxAcctSim, TheOrderAndTradeListsAfterAFillAgreeWithTheCache)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    // A skip raised inside Start() returns only from the function that raised it, so the test has
    // to look for it and leave by itself.
    if (IsSkipped()) return;
    AxBusClient client(QStringLiteral("ax-acct-lists"));
    ASSERT_FALSE(BuyAtTheAsk(client, QStringLiteral("AXLS")).isEmpty());
    // The cache owns the trade and this pointer only borrows it, as does the order pointer below.
    // Later comparisons therefore read the cache's current values, not a copy taken here.
    const CTradeUpdateItem* trade = nullptr;
    // The fill arrives some time after SubmitOrder has returned, so the trade map is polled for up
    // to ten seconds. On a timeout the simulator's error output is added to the failure.
    ASSERT_TRUE(WaitFor([&] {
        for (const auto& [id, t] : *Cache().GetTradeMap('E'))
            if (t->m_Sym == QLatin1String("AXLS")) trade = t.get();
        return trade != nullptr;
    }, 10000)) << broker.sim.StdErr().constData();
    const COrderUpdateItem* order = nullptr;
    for (const auto& [key, o] : *Cache().GetOrderMap('E'))
        if (o->m_Sym == QLatin1String("AXLS") && o->m_RecordId > 0) order = o;
    ASSERT_NE(order, nullptr);
    ASSERT_FALSE(order->m_ClOrdId.isEmpty());
    // Finding the trade does not prove that the order has taken in the fill. Without this second
    // wait the list could be read while nCumExecQuantity is still below 100.
    ASSERT_TRUE(WaitFor([&] { return order->m_CumExecQty == 100; }, 10000));

    const QString maint = client.Create(QStringLiteral("Brevant.JUXOrderMaint"));
    const QList<QVariantMap> orders =
        Records(client.Call(maint, kAxOrderMaintIface, QStringLiteral("GetOrderList"), {false}));
    // The expected size comes from the cache and not from a constant, so other orders the cache
    // holds do not disturb the test. The order bought here is then picked out by its record
    // number.
    ASSERT_EQ(orders.size(), CountNumberedOrders(false));
    const auto listed = std::find_if(orders.begin(), orders.end(), [&](const QVariantMap& r) {
        return r.value("nOrderRecordId").toInt() == order->m_RecordId;
    });
    ASSERT_NE(listed, orders.end());
    EXPECT_EQ(listed->value("bstrSymbol").toString(), QStringLiteral("AXLS"));
    EXPECT_EQ(listed->value("bstrAccount").toString(), QStringLiteral("DEMO1"));
    EXPECT_EQ(listed->value("bstrSide").toString(), QStringLiteral("B"));
    EXPECT_EQ(listed->value("nQuantity").toInt(), order->m_Qty);
    EXPECT_EQ(listed->value("nCumExecQuantity").toInt(), 100);
    EXPECT_EQ(listed->value("bstrClOrderId").toString(), order->m_ClOrdId);
    EXPECT_EQ(listed->value("bstrInstrument").toString(), QStringLiteral("E"));
    // The filled order is no longer open.
    EXPECT_EQ(Records(client.Call(maint, kAxOrderMaintIface, QStringLiteral("GetOrderList"), {true})).size(),
              CountNumberedOrders(true));

    const QList<QVariantMap> trades = Records(client.Call(maint, kAxOrderMaintIface, QStringLiteral("GetTradeList")));
    // Trades are compared with the whole map, with no check for a record number as there is for
    // orders. The cast brings the container's unsigned size to the signed type of QList::size().
    ASSERT_EQ(trades.size(), qsizetype(Cache().GetTradeMap('E')->size()));
    const auto execution = std::find_if(trades.begin(), trades.end(), [&](const QVariantMap& r) {
        return r.value("nTradeRecordId").toInt() == trade->m_RecordId;
    });
    ASSERT_NE(execution, trades.end());
    EXPECT_EQ(execution->value("bstrSymbol").toString(), QStringLiteral("AXLS"));
    EXPECT_EQ(execution->value("nQuantity").toInt(), trade->m_Qty);
    EXPECT_DOUBLE_EQ(execution->value("fExecPrice").toDouble(), trade->m_ExecPrice);
    EXPECT_EQ(execution->value("bstrClOrderId").toString(), trade->m_ClOrdId);

    // Filters match exactly; the other instruments' lists are there and empty.
    struct Case {
        const char* member;
        QVariantMap filter;
        int expected;
    };
    // The fixture's one AXLS order was bought in DEMO1 and is filled. So lower case "axls" gives
    // 0, DEMO2 gives 0, and the order list drops from 1 to 0 once bRestrict is true. "F" and "Z"
    // must answer with an ordinary reply and a count of 0, not with an error.
    const Case cases[] = {
        {"GetTradeListByFilter", Filter("", "AXLS", "DEMO1", false), 1},
        {"GetTradeListByFilter", Filter("E", "axls", "", false), 0},
        {"GetTradeListByFilter", Filter("", "AXLS", "DEMO2", false), 0},
        {"GetOrderListByFilter", Filter("", "AXLS", "", false), 1},
        {"GetOrderListByFilter", Filter("E", "AXLS", "", true), 0},
        {"GetOrderListByFilter", Filter("F", "AXLS", "", false), 0},
        {"GetOrderListByFilter", Filter("Z", "", "", false), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            Records(client.Call(maint, kAxOrderMaintIface, QLatin1String(c.member), {QVariant::fromValue(c.filter)}))
                .size(),
            c.expected)
            << c.member << " " << c.filter.value("bstrSymbol").toString().toStdString();
    for (const char* member : {"GetFuturesTradeList", "GetOptionTradeList", "GetForexTradeList"})
        EXPECT_TRUE(Records(client.Call(maint, kAxOrderMaintIface, QLatin1String(member))).isEmpty()) << member;

    // The whole map is compared, so the lookup by client order id and the list must fill the same
    // fields with the same values.
    const QVariantMap byId =
        Record(client.Call(maint, kAxOrderMaintIface, QStringLiteral("GetOrderByClOrderId"), {order->m_ClOrdId}));
    EXPECT_EQ(byId, *listed);
    // An unknown id is answered with a normal reply holding a blank record. A caller tells the two
    // apart by nOrderRecordId, which is 0 here.
    const QVariantMap none =
        Record(client.Call(maint, kAxOrderMaintIface, QStringLiteral("GetOrderByClOrderId"), {QStringLiteral("NOPE")}));
    EXPECT_EQ(none.value("nOrderRecordId").toInt(), 0);
    EXPECT_TRUE(none.value("bstrSymbol").toString().isEmpty());
}

TEST_F(AxAcctSim, TheAccountMaintenanceObjectReadsChangesAndRefuses)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    // The accounts reach the cache on their own time after the start. GetAccountList is expected
    // to name both, so the test does not go on until DEMO2 is there.
    ASSERT_TRUE(WaitFor([&] { return Cache().FindAccount(u"DEMO2") != nullptr; }, 10000));
    AxBusClient client(QStringLiteral("ax-acct-maint"));
    const QString acct = client.Create(QStringLiteral("Brevant.JUXAcctMaint"));
    ASSERT_FALSE(acct.isEmpty());
    AxEventsListener events;
    // Listening starts before any change is asked for. This way no event is missed, and the check
    // further down that nothing was received covers all the refused calls.
    ASSERT_TRUE(events.Listen(client, acct, kAxAcctSource, {"OnJUXAcctUpdate", "OnJUXAcctUpdateXml"}));

    const QDBusMessage list = client.Call(acct, kAxAcctIface, QStringLiteral("GetAccountList"));
    ASSERT_EQ(list.type(), QDBusMessage::ReplyMessage) << list.errorMessage().toStdString();
    QStringList names = list.arguments().value(0).toStringList();
    EXPECT_EQ(list.arguments().value(1).toInt(), names.size());
    // Sorting takes the order in which the server lists the accounts out of the comparison.
    names.sort();
    EXPECT_EQ(names, QStringList({"DEMO1", "DEMO2"}));

    const CAcctItem* cached = Cache().FindAccount(u"DEMO1");
    const QVariantMap status = Record(client.Call(acct, kAxAcctIface, QStringLiteral("GetAccountStatus"), {"DEMO1"}));
    EXPECT_EQ(status.value("bstrAcct").toString(), QStringLiteral("DEMO1"));
    EXPECT_EQ(status.value("lStatus").toInt(), cached->m_AcctStatus);
    EXPECT_DOUBLE_EQ(status.value("fDayBp").toDouble(), cached->m_DayBuyPower);
    EXPECT_DOUBLE_EQ(status.value("fMaxLoss").toDouble(), cached->m_MaxLoss);
    EXPECT_FALSE(status.value("bSetStatusFlag").toBool());
    // The blank record serves twice: as the expected answer for an account that does not exist,
    // and as the base of the change below, which gives it every field the server knows.
    const QVariantMap empty = Record(client.Call(acct, kAxAcctIface, QStringLiteral("InitAcctRecord")));
    EXPECT_EQ(Record(client.Call(acct, kAxAcctIface, QStringLiteral("GetAccountStatus"), {"NOPE"})), empty);
    EXPECT_EQ(empty.value("lStatus").toInt(), 0);
    EXPECT_TRUE(empty.value("bstrAcct").toString().isEmpty());

    // The new status must differ from the current one, or the wait on the cache would succeed
    // before anything had changed. A cached 2 becomes 3 and any other value becomes 2.
    const int newStatus = cached->m_AcctStatus == 2 ? 3 : 2;
    QVariantMap change = empty;
    change["bstrAcct"] = QStringLiteral("DEMO1");
    change["lStatus"] = newStatus;
    change["bSetStatusFlag"] = true;
    const auto maintain = [&](const QVariantMap& record) {
        const QDBusMessage reply =
            client.Call(acct, kAxAcctIface, QStringLiteral("MaintainAccount"), {QVariant::fromValue(record)});
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        return reply.arguments().value(0).toInt();
    };
    // The simulated login is a trader's station.
    EXPECT_EQ(maintain(change), -2);
    GrantManagerRights();
    Global().GetMsgHandler().m_allowAcctMaint = false;
    EXPECT_EQ(maintain(change), -4);
    GrantManagerRights();
    QVariantMap unknown = change;
    unknown["bstrAcct"] = QStringLiteral("NOPE");
    EXPECT_EQ(maintain(unknown), -3);
    EXPECT_TRUE(events.received.isEmpty());

    // A result of 0 says only that the request was accepted. The cached status changes when the
    // broker's update arrives, which is why the cache and then the events are waited for.
    EXPECT_EQ(maintain(change), 0);
    ASSERT_TRUE(WaitFor([&] { return Cache().FindAccount(u"DEMO1")->m_AcctStatus == newStatus; }, 10000))
        << broker.sim.StdErr().constData();
    ASSERT_TRUE(WaitFor([&] { return !events.received.isEmpty(); }, 10000));
    // Both event names are listened to, so this also checks that the record form comes before the
    // Xml form.
    EXPECT_EQ(events.received.first().member(), QStringLiteral("OnJUXAcctUpdate"));
    const QVariantMap update = AxEventsListener::Map(events.received.first());
    EXPECT_EQ(update.value("bstrAcct").toString(), QStringLiteral("DEMO1"));
    EXPECT_EQ(update.value("lStatus").toInt(), newStatus);

    // Margin adjustments: the set flag, and one request per account for "*".
    const auto margin = [&](const QString& account, bool set) {
        const QVariantMap record{{"bstrAcct", account}, {"bstrSymbol", "IBM"}, {"nMarginAdj", 7},
                                 {"bSetMarginAdj", set}};
        return client.Call(acct, kAxAcctIface, QStringLiteral("SetMarginAdj"), {QVariant::fromValue(record)})
            .arguments()
            .value(0)
            .toInt();
    };
    EXPECT_EQ(margin(QStringLiteral("DEMO1"), false), -5);
    EXPECT_EQ(margin(QStringLiteral("NOPE"), true), -3);
    std::vector<std::unique_ptr<CAcctMaintRqstMsg>> requests;
    // Called directly because the bus reply carries only the result code, while the vector
    // receives the requests that were built. With DEMO1 and DEMO2 in the cache, "*" gives two.
    ASSERT_EQ(CAxAcctMaint::SetMarginAdj(QStringLiteral("*"), QStringLiteral("IBM"), 7, true, &requests), 0);
    ASSERT_EQ(requests.size(), 2u);
    for (const auto& request : requests) {
        EXPECT_EQ(request->m_MsgVersion, 502);
        EXPECT_EQ(request->m_Action, 'C');
        // Both bits of the mask must be set; whatever else m_UpdateFields holds is not looked at.
        EXPECT_EQ(request->m_UpdateFields & 0x60, 0x60);
        ASSERT_EQ(request->m_riskItems.size(), 1);
        EXPECT_EQ(request->m_riskItems.At(0)->m_Acct, request->m_Acct);
        EXPECT_EQ(request->m_riskItems.At(0)->m_Product, QStringLiteral("IBM"));
        EXPECT_EQ(request->m_riskItems.At(0)->m_MarginAdj, 7);
    }
    // Only this one bit is taken away, and the call is otherwise valid, so the -4 can come from
    // nothing else.
    Global().m_stationCfg.m_features[1] &= ~(1u << 5);
    EXPECT_EQ(margin(QStringLiteral("DEMO1"), true), -4);
}

TEST_F(AxAcctSim, AnExternalFillNeedsTheStationsAccessKey)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    AxBusClient client(QStringLiteral("ax-acct-fill"));
    const QString path = client.Create(QStringLiteral("Brevant.JUXOrder"));
    ASSERT_NO_FATAL_FAILURE(Put(client, path, "Symbol", QStringLiteral("AXEX")));
    ASSERT_NO_FATAL_FAILURE(Put(client, path, "Quantity", 300));
    // Put so that its absence can be tested: for an order the cache does not hold, the request
    // below must come out without this value.
    ASSERT_NO_FATAL_FAILURE(Put(client, path, "EspAoePriceType", QStringLiteral("VWAP")));
    const auto report = [&](const QString& key) {
        const QDBusMessage reply =
            client.Call(path, kAxOrderIface, QStringLiteral("ReportExternalFill"), {key, 0, QStringLiteral("NOPE")});
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        return reply.arguments().value(0).toInt();
    };
    const auto reportEx = [&](const QString& key) {
        return client
            .Call(path, kAxOrderIface, QStringLiteral("ReportExternalFillEx"),
                  {key, 0, QString(), 0, QStringLiteral("A")})
            .arguments()
            .value(0)
            .toInt();
    };
    const QString key = AxInjectionAccessKey();
    // With the bit cleared even the right key gets -98, so the feature is required in addition to
    // the key. Setting it again lets the next calls reach the key comparison.
    Global().m_stationCfg.m_features[0] &= ~(1u << 3);
    EXPECT_EQ(report(key), -98);
    Global().m_stationCfg.m_features[0] |= 1u << 3;
    // One added character is enough for -1, so a key that merely begins correctly does not pass.
    EXPECT_EQ(report(key + QLatin1Char('0')), -1);
    // Gives the same key in another case: "ab1" would become "AB1", and "Ab1" would become "ab1".
    // This needs at least one letter in the key, since digits alone would come back unchanged.
    EXPECT_EQ(report(key.toLower() == key ? key.toUpper() : key.toLower()), -1);
    EXPECT_EQ(reportEx(QStringLiteral("wrong")), -1);
    EXPECT_EQ(report(key), 0);
    EXPECT_EQ(reportEx(key), 0);

    // An order the cache does not hold: the request holds only what was put.
    auto* order = dynamic_cast<CAxOrder*>(server->FindObject(path));
    ASSERT_NE(order, nullptr);
    COrderMaintRqstMsg request;
    ASSERT_EQ(order->ReportExternalFill(key, 0, QStringLiteral("NOPE"), request), 0);
    EXPECT_EQ(request.m_Sym, QStringLiteral("AXEX"));
    EXPECT_EQ(request.m_Qty, 300);
    EXPECT_EQ(request.m_Status, 16);
    EXPECT_EQ(request.m_Action, 'C');
    EXPECT_TRUE(request.m_Acct.isEmpty());
    EXPECT_TRUE(request.m_EspAoePriceType.isEmpty());
    EXPECT_TRUE(request.m_Open == false);

    ASSERT_NO_FATAL_FAILURE(Put(client, path, "Side", QStringLiteral("C")));
    ASSERT_NO_FATAL_FAILURE(Put(client, path, "LimitPrice", 12.5));
    CTradeMaintRqstMsg trade;
    // Side "C" is reported as 'B' with the full 300 in m_CoverQty, and the limit price put above
    // becomes the execution price. No Tif has been put yet, so the 'D' is the default.
    ASSERT_EQ(order->ReportExternalFillEx(key, 0, QString(), 0, QStringLiteral("A"), trade), 0);
    EXPECT_EQ(trade.m_Side, 'B');
    EXPECT_EQ(trade.m_CoverQty, 300);
    EXPECT_EQ(trade.m_Flags & ((1 << 10) | (1 << 12)), (1 << 10) | (1 << 12));
    EXPECT_EQ(trade.m_Source, 'X');
    EXPECT_EQ(trade.m_Tif, 'D');
    EXPECT_DOUBLE_EQ(trade.m_ExecPrice, 12.5);
    EXPECT_EQ(trade.m_TradeTime.size(), 14);

    // The time in force as a submission treats it: an IOC's '1' is an instruction of its own.
    struct TifCase {
        const char* tif;
        const char* execInst;
        char sentTif;
        const char* sentExecInst;
        qint32 flags;
    };
    // "N" is sent as 'I' and adds a "1" to the instructions, so "6" becomes "6 1", but a "1"
    // already there is not doubled. "C" is sent as 'D' and marked by bit 7. For "D" the "1" is
    // removed again, so "6 1" becomes "6".
    const TifCase tifs[] = {
        {"N", "6", 'I', "6 1", 1 << 0},
        {"N", "", 'I', "1", 1 << 0},
        {"N", "1", 'I', "1", 1 << 0},
        {"C", "6", 'D', "6", 1 << 7},
        {"D", "6 1", 'D', "6", 0},
    };
    // One order object serves all the cases. Each case puts both fields, so nothing is left over
    // from the one before, and the request is a new one each time.
    for (const TifCase& k : tifs) {
        SCOPED_TRACE(k.tif);
        ASSERT_NO_FATAL_FAILURE(Put(client, path, "Tif", QString::fromLatin1(k.tif)));
        ASSERT_NO_FATAL_FAILURE(Put(client, path, "ExecInst", QString::fromLatin1(k.execInst)));
        COrderMaintRqstMsg adjusted;
        ASSERT_EQ(order->ReportExternalFill(key, 0, QStringLiteral("NOPE"), adjusted), 0);
        EXPECT_EQ(adjusted.m_Tif, k.sentTif);
        EXPECT_EQ(adjusted.m_ExecInst, QString::fromLatin1(k.sentExecInst));
        EXPECT_EQ(adjusted.m_Flags & ((1 << 0) | (1 << 7)), k.flags);
    }
}

} // namespace
