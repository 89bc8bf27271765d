// The order object and the order maintenance object against the simulated broker: a client on
// the bus submits, the order reaches the broker and the cache; a refused order and the unchecked
// flag send nothing; a cancel reaches the broker; a cancel of an order nobody tracks is an error;
// the order-entry settings' soft share limit and price rounding hold for automation orders.
#include <gtest/gtest.h>

#include <QDBusVariant>
#include <QScopeGuard>

#include "AxTestFixture.h"
#include "automation/AxOrder.h"
#include "automation/AxServer.h"
#include "common/AppTestUtil.h"
#include "common/CoreTestUtil.h"
#include "common/TestWait.h"
#include "core/cache/BaseCache.h"
#include "core/cache/MdxInfo.h"
#include "core/cache/OrderCxlInfo.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/Global.h"
#include "core/orders/OrderChecker.h"
#include "platform/IniFile.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"

namespace {

// What went out, on its way to the broker.
class AxOrderSimSink : public IOrderSendSink {
public:
    // Notes the message first and then passes it on for real, so a test can look at an order right
    // after Submit returns while the broker still gets it and answers later. The result of
    // SendToServer goes back unchanged, so the checker sees the true outcome of the send. A
    // refusal is proved by the list staying empty.
    bool Send(COrderMsg& msg) override
    {
        // The values are given by position and must stay in the order of Sent's members; a field
        // added there needs its value at the same place here.
        sent.append({msg.m_Sym, msg.m_OrderFlags2, msg.m_Source, msg.m_LmtPrice, msg.m_Qty, msg.m_Imbalance});
        return Global().SendToServer(msg);
    }
    // Values are copied out because msg is only a reference to the sender's message. They show the
    // order as it left, which can differ from the order the automation object keeps.
    struct Sent {
        QString sym;
        qint32 flags2;
        char source;
        double limit;
        qint32 qty;
        qint32 imbalance;
    };
    // In order of sending, so index 0 is the first order out. Nothing empties it between
    // submissions; a test that loops over accepted cases has to clear it itself.
    QList<Sent> sent;
};

// Ties the route together: a bus client sets up and submits an order object, the order checker
// passes or refuses it, the sink notes what passes, and the broker's answer turns up in the cache.
// The tests run in the server's process, so they can also reach into the server's objects and the
// cache directly.
class AxOrderSim : public AxSimFixture {
protected:
    // A fatal assertion or a skip only leaves the function it happens in. That is why each test
    // wraps this call in ASSERT_NO_FATAL_FAILURE and then asks IsSkipped before it goes on, and
    // why the sink is set only when the start was not skipped.
    void Start()
    {
        ASSERT_NO_FATAL_FAILURE(StartServer("DEMO secret12 accounts=DEMO1\n", QStringLiteral("DEMO1")));
        if (!IsSkipped()) Global().GetOrderChecker().SetSendSink(&sink);
    }
    void RegisterClasses(CAxServer& s) override { RegisterAxOrderClasses(s); }
    // The checker is reached through Global() and holds a bare pointer to a member of this
    // fixture, so the pointer is taken back before the base class tears down and the fixture dies.
    // This also runs after a skipped start, when no sink was set.
    void TearDown() override
    {
        Global().GetOrderChecker().SetSendSink(nullptr);
        AxSimFixture::TearDown();
    }
    // Asked before NewOrder, so that a quote is cached and the limit can be taken from its bid.
    bool Quote(const QString& sym) { return HaveQuoteSnapshot(sym); }
    // The broker's order of the symbol as the cache knows it (with its record id); null when none.
    const COrderUpdateItem* BrokerOrder(const QString& sym)
    {
        // There may be no order map yet, which counts as no order. Only the 'E' orders are
        // searched, so an option order is not found here. The first match wins, so the tests use a
        // symbol of their own each. The pointer is the cache's: take what is needed from it before
        // serving the event loop again.
        if (CBaseCache::COrderMap* all = Cache().GetOrderMap('E'))
            for (const auto& [key, item] : *all)
                if (item->m_Sym == sym && item->m_RecordId > 0) return item;
        return nullptr;
    }
    // A resting limit buy of the symbol, built property by property.
    QString NewOrder(AxBusClient& client, const QString& sym, const QString& side = QStringLiteral("B"))
    {
        // A buy at the bid does not reach the offer, so it rests. With no cached quote or a bid of
        // 0 the limit is 1.0, which is enough for orders that are meant to be refused or never
        // submitted.
        const CQuoteInfo* quote = Cache().FindQuoteInfo(sym, 0);
        const double limit = quote && quote->m_BidPrice > 0 ? quote->m_BidPrice : 1.0;
        const QString path = client.Create(QStringLiteral("Brevant.JUXOrder.1"));
        // The instrument is not among these; a test that wants an option order sets it afterwards.
        const std::pair<const char*, QVariant> fields[] = {
            {"Symbol", sym},           {"Side", side},       {"Quantity", 100},
            {"LimitPrice", limit},       {"PriceType", 5},     {"Tif", QStringLiteral("D")},
            {"Account", QStringLiteral("DEMO1")}, {"Destination", QStringLiteral("NSDQ")},
        };
        // Set of the D-Bus properties interface takes its value as a variant, hence the
        // QDBusVariant around each one. The replies are not looked at, so a put that failed here
        // would show only in the code Submit gives.
        for (const auto& [name, value] : fields)
            client.Call(path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"),
                        {kAxOrderIface, QLatin1String(name), QVariant::fromValue(QDBusVariant(value))});
        return path;
    }
    // A refusal by the checks is an ordinary reply carrying a negative code; 0 means accepted. An
    // error reply carries no code and would convert to 0 as well, so the check of the reply's type
    // is what keeps a failed call from passing for an accepted order.
    int Submit(AxBusClient& client, const QString& path)
    {
        const QDBusMessage reply = client.Call(path, kAxOrderIface, QStringLiteral("SubmitOrder"));
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        return reply.arguments().value(0).toInt();
    }

    AxOrderSimSink sink;
};

TEST_F(AxOrderSim, ASubmittedOrderReachesTheBrokerAndTheCacheAndACancelFollowsIt)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    ASSERT_TRUE(Quote(QStringLiteral("AXSB")));
    AxBusClient client(QStringLiteral("ax-order-sim"));
    const QString order = NewOrder(client, QStringLiteral("AXSB"));
    ASSERT_EQ(Submit(client, order), 0);
    // The 0 from Submit says only that the order went out. The broker's record arrives through the
    // event loop, so it has to be waited for.
    ASSERT_TRUE(WaitFor([&] { return BrokerOrder(QStringLiteral("AXSB")) != nullptr; }, 10000))
        << broker.sim.StdErr().constData();
    ASSERT_EQ(sink.sent.size(), 1);
    // The client never set a source; it is given on the way out.
    EXPECT_EQ(sink.sent[0].source, 'X');
    const COrderUpdateItem* placed = BrokerOrder(QStringLiteral("AXSB"));
    EXPECT_EQ(placed->m_Qty, 100);
    EXPECT_EQ(placed->m_Acct, QStringLiteral("DEMO1"));

    const QString maint = client.Create(QStringLiteral("Brevant.JUXOrderMaint"));
    // Copied, because the calls and waits below serve the event loop and the cached item may
    // change under the pointer. The wait looks the order up anew by this id each time.
    const qint32 recordId = placed->m_RecordId;
    const QDBusMessage cancel = client.Call(maint, kAxOrderMaintIface, QStringLiteral("CancelOrderEx"),
                                            {QStringLiteral("DEMO1"), recordId, QString(), QString(), QString()});
    ASSERT_EQ(cancel.type(), QDBusMessage::ReplyMessage) << cancel.errorMessage().toStdString();
    EXPECT_EQ(cancel.arguments().value(0).toInt(), 0);
    // As with the submission, a 0 answers the request and not its outcome; only the order's status
    // in the cache shows that the broker cancelled it.
    EXPECT_TRUE(WaitFor([&] {
        const COrderUpdateItem* o = Cache().FindOrder(recordId);
        return o && o->m_Status == OrderStatus::Canceled;
    }, 10000)) << broker.sim.StdErr().constData();
}

// One order object is used throughout and each fault is put right before the next is made, so each
// code belongs to a single fault: side -2, quantity -3, price type -5, limit price on a stop order
// -56.
TEST_F(AxOrderSim, ARefusedOrderAnswersItsCodeAndTheUncheckedFlagIsNeverHonoured)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    ASSERT_TRUE(Quote(QStringLiteral("AXRF")));
    AxBusClient client(QStringLiteral("ax-order-refused"));
    // The side Z is taken without complaint while the order is built and refused only at the
    // submission.
    const QString order = NewOrder(client, QStringLiteral("AXRF"), QStringLiteral("Z"));
    EXPECT_EQ(Submit(client, order), -2);
    client.Call(order, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"),
                {kAxOrderIface, QStringLiteral("Side"), QVariant::fromValue(QDBusVariant(QStringLiteral("B")))});
    // A quantity below 1 and a price type outside 1 to 102 are taken at the put and refused by the submission.
    const auto put = [&](const char* name, const QVariant& value) {
        return client
            .Call(order, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"),
                  {kAxOrderIface, QLatin1String(name), QVariant::fromValue(QDBusVariant(value))})
            .type();
    };
    EXPECT_EQ(put("Quantity", 0), QDBusMessage::ReplyMessage);
    EXPECT_EQ(Submit(client, order), -3);
    EXPECT_EQ(put("Quantity", -5), QDBusMessage::ReplyMessage);
    EXPECT_EQ(Submit(client, order), -3);
    // The object behind the bus path, for setting order fields directly without going through a
    // property. The cast gives null if the path is gone or names another class.
    auto* object = dynamic_cast<CAxOrder*>(server->FindObject(order));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(put("Quantity", 100), QDBusMessage::ReplyMessage);
    // The two values just outside the range, one at each end.
    for (const int priceType : {0, 103}) {
        EXPECT_EQ(put("PriceType", priceType), QDBusMessage::ReplyMessage);
        EXPECT_EQ(Submit(client, order), -5) << priceType;
    }
    client.Call(order, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"),
                {kAxOrderIface, QStringLiteral("PriceType"), QVariant::fromValue(QDBusVariant(7))});
    EXPECT_EQ(Submit(client, order), -56) << "a stop order takes no limit price";
    // Six submissions were refused up to here, and none may have reached the sink.
    EXPECT_TRUE(sink.sent.isEmpty());

    // An order that carries the unchecked flag goes through every check and out without it.
    client.Call(order, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"),
                {kAxOrderIface, QStringLiteral("PriceType"), QVariant::fromValue(QDBusVariant(5))});
    // Set straight in the object's order together with a quantity of 0: if the flag were honoured,
    // the quantity check would be passed over and the answer would not be -3.
    object->Order().m_OrderFlags2 |= COrderChecker::Flag2Unchecked;
    object->Order().m_Qty = 0;
    EXPECT_EQ(Submit(client, order), -3) << "no check is skipped";
    // Set again so that the accepted submission surely starts with the flag, whatever the refused
    // one left of it.
    object->Order().m_OrderFlags2 |= COrderChecker::Flag2Unchecked;
    object->Order().m_Qty = 100;
    ASSERT_EQ(Submit(client, order), 0);
    ASSERT_EQ(sink.sent.size(), 1);
    // The order passes with the flag set in the object, yet the message that went out must not
    // carry it.
    EXPECT_EQ(sink.sent[0].flags2 & COrderChecker::Flag2Unchecked, 0);
    EXPECT_TRUE(WaitFor([&] { return BrokerOrder(QStringLiteral("AXRF")) != nullptr; }, 10000));
}

TEST_F(AxOrderSim, CancellingAnOrderNobodyTracksIsAnError)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    AxBusClient client(QStringLiteral("ax-order-untracked"));
    const QString maint = client.Create(QStringLiteral("Brevant.JUXOrderMaint"));
    // The four arguments both cancel methods share; CancelOrderEx takes the instrument as a fifth.
    const QVariantList args = {QStringLiteral("DEMO1"), 987654, QString(), QString()};
    const QDBusMessage ex = client.Call(maint, kAxOrderMaintIface, QStringLiteral("CancelOrderEx"),
                                        args + QVariantList{QStringLiteral("E")});
    EXPECT_EQ(ex.arguments().value(0).toInt(), -34);
    // The same refusal in its other form: CancelOrderEx returns the code in its reply, while
    // CancelOrder answers with a D-Bus error.
    EXPECT_EQ(client.Call(maint, kAxOrderMaintIface, QStringLiteral("CancelOrder"), args).errorName(),
              QStringLiteral("com.brevant.Orvix.Error.CancelRefused"));
    // The order id is as unknown as before, but the answer changes from -34 to -1, so the account
    // is looked at before the order.
    const QVariantList unknownAccount = {QStringLiteral("NOSUCH"), 987654, QString(), QString(), QStringLiteral("E")};
    EXPECT_EQ(client.Call(maint, kAxOrderMaintIface, QStringLiteral("CancelOrderEx"), unknownAccount)
                  .arguments()
                  .value(0)
                  .toInt(),
              -1);
    // This order is never submitted; it only serves as the object whose ReplaceOrder is called.
    const QString order = NewOrder(client, QStringLiteral("AXUT"));
    const QDBusMessage replace = client.Call(order, kAxOrderIface, QStringLiteral("ReplaceOrder"), {987654, QString()});
    EXPECT_EQ(replace.arguments().value(0).toInt(), -34);
    EXPECT_TRUE(sink.sent.isEmpty());
}

// A cancel or replace that names a client order id of its own leaves an unconfirmed record under
// it, so that a later request naming that id as the old one waits for its confirmation.
TEST_F(AxOrderSim, ACancelOrReplaceWithAClientOrderIdOfItsOwnIsTrackedUnderIt)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    ASSERT_TRUE(Quote(QStringLiteral("AXCR")));
    AxBusClient client(QStringLiteral("ax-order-tracked"));
    const QString maint = client.Create(QStringLiteral("Brevant.JUXOrderMaint"));
    // Entered before the account is looked at.
    const QDBusMessage refused = client.Call(maint, kAxOrderMaintIface, QStringLiteral("CancelOrderEx"),
                                             {QStringLiteral("NOSUCH"), 987654, QString(), QStringLiteral("AXCC1"),
                                              QStringLiteral("E")});
    EXPECT_EQ(refused.arguments().value(0).toInt(), -1);
    // The request was refused with -1 and still left its record, which shows that the entry comes
    // first.
    ASSERT_NE(Cache().FindCxlInfo(u"AXCC1"), nullptr);
    EXPECT_FALSE(Cache().FindCxlInfo(u"AXCC1")->m_confirmed);

    const QString order = NewOrder(client, QStringLiteral("AXCR"));
    ASSERT_EQ(Submit(client, order), 0);
    ASSERT_TRUE(WaitFor([&] { return BrokerOrder(QStringLiteral("AXCR")) != nullptr; }, 10000))
        << broker.sim.StdErr().constData();
    const qint32 recordId = BrokerOrder(QStringLiteral("AXCR"))->m_RecordId;
    client.Call(order, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"),
                {kAxOrderIface, QStringLiteral("ClientOrderId"), QVariant::fromValue(QDBusVariant(QStringLiteral("AXRC2")))});
    // Changes the object only. The resting order keeps its 100 until a replace is sent.
    client.Call(order, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"),
                {kAxOrderIface, QStringLiteral("Quantity"), QVariant::fromValue(QDBusVariant(200))});
    // Putting the client order id enters nothing by itself; this is the state the last check is
    // compared with.
    EXPECT_EQ(Cache().FindCxlInfo(u"AXRC2"), nullptr);
    Global().m_stationCfg.m_features[3] |= 1u << 30; // the station may change orders
    // Looked up among the orders of the object's instrument only.
    client.Call(order, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"),
                {kAxOrderIface, QStringLiteral("Instrument"), QVariant::fromValue(QDBusVariant(QStringLiteral("O")))});
    // The record id is that of a live equity order, but with the instrument at O it is not found,
    // hence the same -34 as for an unknown id. The one message in the sink is still the first
    // submission.
    EXPECT_EQ(client.Call(order, kAxOrderIface, QStringLiteral("ReplaceOrder"), {recordId, QString()})
                  .arguments()
                  .value(0)
                  .toInt(),
              -34);
    EXPECT_EQ(sink.sent.size(), 1);
    client.Call(order, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"),
                {kAxOrderIface, QStringLiteral("Instrument"), QVariant::fromValue(QDBusVariant(QStringLiteral("E")))});
    // Same object and same record id; only the instrument is back at E, and now the order is
    // found.
    const QDBusMessage replace = client.Call(order, kAxOrderIface, QStringLiteral("ReplaceOrder"), {recordId, QString()});
    ASSERT_EQ(replace.type(), QDBusMessage::ReplyMessage) << replace.errorMessage().toStdString();
    ASSERT_EQ(replace.arguments().value(0).toInt(), 0);
    EXPECT_NE(Cache().FindCxlInfo(u"AXRC2"), nullptr);
}

// The locate a short sale needs is asked after the account's limits: an order over its maximum
// quantity is refused for that.
TEST_F(AxOrderSim, AShortSaleWithoutALocateIsRefusedAfterTheLimits)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    ASSERT_TRUE(Quote(QStringLiteral("AXSS")));
    AxBusClient client(QStringLiteral("ax-order-locate"));
    // Turned off because its default of 10000 would stop the 10001 shares with -28 before the
    // account's own maximum could answer.
    Ini::WriteString(QStringLiteral("OES-General"), QStringLiteral("SoftLmt"), QStringLiteral("0"),
                     Global().m_desktopFile);
    struct Case {
        const char* name;
        int qty;
        int code;
    };
    // Both orders lack a locate. 10001 shares break the account's maximum and answer -18, so that
    // check comes first; 100 shares pass it and get as far as the locate, -17.
    const Case cases[] = {
        {"over the maximum order quantity", 10001, -18},
        {"within it", 100, -17},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const QString path = NewOrder(client, QStringLiteral("AXSS"), QStringLiteral("T"));
        auto* object = dynamic_cast<CAxOrder*>(server->FindObject(path));
        ASSERT_NE(object, nullptr);
        object->Order().m_Qty = k.qty;
        // Looked up again for each case, since creating the object served the event loop, and the
        // flag is set just before the submission so that an account update in between does not
        // undo it.
        CAcctItem* account = Cache().FindAccount(QStringLiteral("DEMO1"));
        ASSERT_NE(account, nullptr);
        account->m_Flags |= 0x1000; // short sales need a locate
        EXPECT_EQ(Submit(client, path), k.code);
    }
    EXPECT_TRUE(sink.sent.isEmpty());
}

// An equity desk child's quantity and price rules are asked after the sale rules and the locate: a
// short sale over its parent's quantity without a locate is refused for the locate.
TEST_F(AxOrderSim, AnEquityDeskChildsRulesComeAfterTheLocate)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    ASSERT_TRUE(Quote(QStringLiteral("AXDK")));
    AxBusClient client(QStringLiteral("ax-order-desk"));
    Ini::WriteString(QStringLiteral("OES-General"), QStringLiteral("SoftLmt"), QStringLiteral("0"),
                     Global().m_desktopFile);
    // Switches on the rule that holds a child to its parent's quantity; the B case below depends
    // on it.
    Ini::WriteString(QStringLiteral("OES-Desk"), QStringLiteral("EnforceQty"), QStringLiteral("1"),
                     Global().m_desktopFile);
    // The parent is put straight into the cache and never sent, so the broker knows nothing of it
    // and the sink stays empty.
    OrderListPages pages;
    COrderUpdateItem& parent = pages.Add('E', 987001, QStringLiteral("AXDK"), 'B', 100);
    parent.m_Qty = 100;
    parent.m_Acct = QStringLiteral("DEMO1");
    parent.m_Status = OrderStatus::New;
    pages.LoadInto(Cache());
    CAcctItem* account = Cache().FindAccount(QStringLiteral("DEMO1"));
    ASSERT_NE(account, nullptr);
    account->m_Flags |= 0x1000; // short sales need a locate
    // Both children ask for 200 under a parent of 100. The short sale is stopped at the locate
    // with -17 before its quantity is compared; the buy needs no locate, reaches the parent's rule
    // and answers -30.
    struct Case {
        const char* side;
        int code;
    } const cases[] = {{"T", -17}, {"B", -30}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.side);
        const QString path = NewOrder(client, QStringLiteral("AXDK"), QLatin1String(k.side));
        auto* object = dynamic_cast<CAxOrder*>(server->FindObject(path));
        ASSERT_NE(object, nullptr);
        object->Order().m_Qty = 200; // over the parent's 100
        // The parent's record id and the desk flag together make the order a child of the cached
        // parent.
        object->Order().m_ParentRecordId = 987001;
        object->Order().m_OrderFlags |= COrderChecker::FlagDesk;
        EXPECT_EQ(Submit(client, path), k.code);
    }
    EXPECT_TRUE(sink.sent.isEmpty());
}

// The market status an automation order carries is that of its symbol on the exchange of its cached
// quote, though the client named no listing exchange.
TEST_F(AxOrderSim, AnOrderCarriesTheMarketStatusOfItsQuotesExchange)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    ASSERT_TRUE(Quote(QStringLiteral("AXMS")));
    const CQuoteInfo* quote = Cache().FindQuoteInfo(QStringLiteral("AXMS"), 0);
    ASSERT_NE(quote, nullptr);
    // Enters the market status for the quote's symbol and exchange, so that the lookup on the next
    // line has something to find.
    Cache().UpdateMdxInfoFromQuote(*quote);
    CMdxInfo* status = Cache().FindMdxInfo(QStringLiteral("AXMS"), CGlobal::GetSymbolExchange(quote));
    ASSERT_NE(status, nullptr);
    // A value that can't be there by chance: an order sent without the status would show another
    // number.
    status->Imbalance = 4200;
    AxBusClient client(QStringLiteral("ax-order-status"));
    const QString order = NewOrder(client, QStringLiteral("AXMS"));
    auto* object = dynamic_cast<CAxOrder*>(server->FindObject(order));
    ASSERT_NE(object, nullptr);
    // With no listing exchange in the order, the exchange can only come from the quote.
    ASSERT_EQ(object->Order().m_ListingExch, 0);
    ASSERT_EQ(Submit(client, order), 0);
    ASSERT_EQ(sink.sent.size(), 1);
    EXPECT_EQ(sink.sent[0].imbalance, 4200);
    EXPECT_EQ(object->Order().m_Imbalance, 0) << "the object's own order is not stamped";
}

// The sale rules' refusals answer their own codes: the long-sale rules -13, not the -1 of a
// refusal without a code.
TEST_F(AxOrderSim, ASaleTheSaleRulesRefuseAnswersTheirCode)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    ASSERT_TRUE(Quote(QStringLiteral("AXLS")));
    // The test rests on nothing being held in the symbol; then a sale of any size sells what is
    // not there.
    ASSERT_EQ(Cache().GetPositionQty(u"DEMO1", u"AXLS", 'E', true), 0);
    AxBusClient client(QStringLiteral("ax-order-sale"));
    CAcctItem* account = Cache().FindAccount(QStringLiteral("DEMO1"));
    ASSERT_NE(account, nullptr);
    const qint32 enforcement = account->m_ShortSaleEnforcement;
    // Runs on each way out, a failed ASSERT included. The account is looked up again because the
    // pointer taken above may no longer hold by then, and the saved value is a plain copy.
    const auto restore = qScopeGuard([&] {
        if (CAcctItem* a = Cache().FindAccount(QStringLiteral("DEMO1"))) a->m_ShortSaleEnforcement = enforcement;
    });
    account->m_ShortSaleEnforcement = 2; // no selling of what is not held
    const QString order = NewOrder(client, QStringLiteral("AXLS"), QStringLiteral("S"));
    EXPECT_EQ(Submit(client, order), -13);
    EXPECT_TRUE(sink.sent.isEmpty());
}

// An option order of an account that may only close, or a sale to open where the account may not
// sell to open, answers the code of that refusal.
TEST_F(AxOrderSim, AnOptionOrderTheOptionLimitsRefuseAnswersTheirCode)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    AxBusClient client(QStringLiteral("ax-order-option"));
    Global().m_stationCfg.m_features[2] |= 1u << 20; // the trader may trade options
    CAcctItem* account = Cache().FindAccount(QStringLiteral("DEMO1"));
    ASSERT_NE(account, nullptr);
    // Both are changed by the cases, so both are kept and put back.
    const qint32 status = account->m_AcctStatus, flags2 = account->m_Flags2;
    const auto restore = qScopeGuard([&] {
        if (CAcctItem* a = Cache().FindAccount(QStringLiteral("DEMO1"))) {
            a->m_AcctStatus = status;
            a->m_Flags2 = flags2;
        }
    });
    struct Case {
        const char* name;
        const char* side;
        qint32 acctStatus;
        int code;
    };
    // The buy is refused for the account's status, -32. The second case sets the status back to 0,
    // so that the sale gets past that check and is refused for opening, -31.
    const Case cases[] = {
        {"close only", "B", 2, -32},
        {"no selling to open", "S", 0, -31},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The usual OCC form of an option symbol: the root padded to six characters, the expiry as
        // yymmdd, C for a call and the strike times 1000 in eight digits, so 00050000 is 50.
        const QString path = NewOrder(client, QStringLiteral("AXOP  270115C00050000"), QString::fromLatin1(k.side));
        client.Call(path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"),
                    {kAxOrderIface, QStringLiteral("Instrument"), QVariant::fromValue(QDBusVariant(QStringLiteral("O")))});
        account = Cache().FindAccount(QStringLiteral("DEMO1"));
        ASSERT_NE(account, nullptr);
        account->m_AcctStatus = k.acctStatus;
        // Two bits, 0x200 and 0x40, are cleared in one go and the other flags stay as the broker
        // sent them.
        account->m_Flags2 &= ~0x240; // OpenClose derived; no selling to open
        EXPECT_EQ(Submit(client, path), k.code);
    }
    EXPECT_TRUE(sink.sent.isEmpty());
}

TEST_F(AxOrderSim, TheSoftShareLimitAndThePriceRoundingOfTheSettingsHold)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    ASSERT_TRUE(Quote(QStringLiteral("AXSL")));
    AxBusClient client(QStringLiteral("ax-order-settings"));
    const QString desktop = Global().m_desktopFile;
    // The last member counts only for accepted cases; the refused ones leave the loop before it is
    // compared.
    struct Case {
        const char* name;
        const char* softLimit; // empty: not set (10000)
        const char* rounding;
        int qty;
        double limit;
        int code;
        double sentLimit;
    };
    // The limit itself still passes: 500 of 500 goes out, 501 does not. Rounding is to the nearest
    // step: 1.2345 is 123.45 cents and becomes 1.23, 1.2351 is 123.51 cents and becomes 1.24;
    // below 1 the step is 0.0001, and 0.12345, halfway at 1234.5 steps, goes up to 0.1235.
    const Case cases[] = {
        {"over the soft limit", "500", "0", 501, 1.5, -28, 0},
        {"at the soft limit", "500", "0", 500, 1.5, 0, 1.5},
        {"over the default soft limit", "", "0", 10001, 0.01, -28, 0},
        // On to the account's own maximum order quantity, which the broker's account sets lower.
        {"a soft limit of 0 is off", "0", "0", 10001, 0.01, -18, 0},
        {"a price of 1 or more to cents", "", "1", 100, 1.2345, 0, 1.23},
        {"over half a cent up", "", "1", 100, 1.2351, 0, 1.24},
        {"below 1 to four places", "", "1", 100, 0.12345, 0, 0.1235},
        {"without the setting as given", "", "0", 100, 1.2345, 0, 1.2345},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Both settings are written for each case, so none is carried over from the case before.
        Ini::WriteString(QStringLiteral("OES-General"), QStringLiteral("SoftLmt"), QString::fromLatin1(k.softLimit),
                         desktop);
        Ini::WriteString(QStringLiteral("OES-Misc"), QStringLiteral("SubPennyAdjust"), QString::fromLatin1(k.rounding),
                         desktop);
        const QString path = NewOrder(client, QStringLiteral("AXSL"));
        auto* object = dynamic_cast<CAxOrder*>(server->FindObject(path));
        ASSERT_NE(object, nullptr);
        // These replace the 100 shares and the bid price NewOrder put in.
        object->Order().m_Qty = k.qty;
        object->Order().m_LmtPrice = k.limit;
        // The sink lives as long as the test; without this the count of 1 below would fail at the
        // second accepted case.
        sink.sent.clear();
        EXPECT_EQ(Submit(client, path), k.code);
        if (k.code < 0) {
            EXPECT_TRUE(sink.sent.isEmpty());
            continue;
        }
        ASSERT_EQ(sink.sent.size(), 1);
        EXPECT_EQ(sink.sent[0].qty, k.qty);
        EXPECT_DOUBLE_EQ(sink.sent[0].limit, k.sentLimit);
        // Unlike the market status, which goes only into the message sent, the rounding is written
        // back to the object's order.
        EXPECT_DOUBLE_EQ(object->Order().m_LmtPrice, k.sentLimit); // the object keeps the rounded price
    }
}

} // namespace
