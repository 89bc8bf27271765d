// The cache's orders: lookups, counts and sums, the station filter, order ids and
// trigger prices, the exchange-rules confirmation, action times, the cancel/replace
// tracking, the order fix records, and holding an order across a nested dispatch.
#include <QDateTime>
#include <map>
#include <gtest/gtest.h>

#include "common/CoreTestUtil.h"
#include "common/TestHooks.h"
#include "OrderCheckTestUi.h"
#include "core/cache/OrderCxlInfo.h"
#include "core/cache/OrderFix.h"
#include "core/orders/OrderChecker.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/records/OrderIdMsgs.h"
#include "protocol/session/LogMsgs.h"
#include "protocol/session/SessionMsgs.h"

namespace {

// Order ages are counted back from the program's server clock, so a test can say "25 seconds old"
// without caring what the machine's clock reads. The text is in local time, since
// fromSecsSinceEpoch gives a local QDateTime unless told otherwise.
QString TimeAgo(CGlobal& g, int secs)
{
    return QDateTime::fromSecsSinceEpoch(g.GetServerTime() - secs).toString(QStringLiteral("yyyyMMddHHmmss"));
}

// One row of an order list. The defaults make an open IBM equity buy of 100 for account A1, so a
// test names just what it is about. Designated initializers must follow the declaration order, so
// moving a field here breaks the rows that use it.
struct CachedOrderSpec {
    qint32 id;
    const char* sym = "IBM";
    char side = 'B';
    int leaves = 100;
    const char* acct = "A1";
    char instrument = 'E';
    int status = OrderStatus::New;
    const char* clOrdId = "";
    int flags2 = 0;
    const char* station = "TRADER1";
    qint32 parent = 0;
    // Not derived from leaves or exec: a row with .leaves = 50 still has a quantity of 100. A test
    // that sums quantities has to set the three so that they agree.
    int qty = 100;
    int exec = 0;
    const char* batch = "";
    const char* dest = "NSDQ";
    // Old enough to be outside the time windows tested below. A cancel or replace of an order this
    // old would not be held, so the tests about holding set an age of 1 or 3 seconds.
    int ageSecs = 60;
    // 0 loads the order unconfirmed; 'X' makes its tracking record start as confirmed.
    char confirm = 0;
};

// Fixture built inside the test body rather than through TEST_F, so that a table-driven test can
// make a fresh one for each row and no order or tracking record leaks from one row into the next.
struct Cache : CoreFixture {
    SocketPair server;
    Cache()
    {
        UseDataSocket(server);
        // Same value as the default station of CachedOrderSpec: orders loaded with defaults count
        // as this trader's own when the station filter is on.
        g.m_cmdInfo.m_strPid = "TRADER1";
    }
    // Orders as a list page brings them.
    void Load(std::initializer_list<CachedOrderSpec> specs)
    {
        OrderListPages pages;
        for (const CachedOrderSpec& s : specs) {
            // Add takes the five basic values and returns the item by reference; the remaining
            // fields are filled in through it before the pages are handed to the cache.
            COrderUpdateItem& item = pages.Add(s.instrument, s.id, s.sym, s.side, s.leaves);
            item.m_Acct = s.acct;
            item.m_Status = s.status;
            item.m_ClOrdId = s.clOrdId;
            item.m_OrderFlags2 = s.flags2;
            item.m_Station = s.station;
            item.m_ParentRecordId = s.parent;
            item.m_Qty = s.qty;
            item.m_CumExecQty = s.exec;
            item.m_BatchId = s.batch;
            item.m_Dest = s.dest;
            item.m_OrderTime = TimeAgo(g, s.ageSecs);
            item.m_MsgConfirm = s.confirm;
        }
        // Runs once, after the last row is complete. Calling Load a second time with the same id
        // puts a new record in the place of the old one, which the hold tests rely on.
        pages.LoadInto(cache());
    }
    // With id 0 the message refers to no cached order, so lookups have to go by its other fields.
    // The instrument is left at the message's own default, which finds equity orders; futures
    // tests set it to 'F' themselves.
    std::unique_ptr<COrderMsg> Msg(qint32 id, const char* sym = "IBM", const char* acct = "A1", char side = 'B')
    {
        auto m = std::make_unique<COrderMsg>();
        m->m_RecordId = id;
        m->m_Sym = sym;
        m->m_Acct = acct;
        m->m_Side = side;
        return m;
    }
    // A running total: reading what was sent does not empty the list, so a count that stays at 1
    // after another step proves that the step sent nothing.
    int SentOrders() { return int(server.Sent(MsgTypes::OrderMsg).size()); }
};

// Turns "not found" into 0 so that hits and misses fit in one expected column. No test loads an
// order with id 0.
qint32 Id(const COrderUpdateItem* order)
{
    return order ? order->m_RecordId : 0;
}

} // namespace

TEST(OrderLookups, FindPickAndBatch)
{
    Cache t;
    // The ids are out of order on purpose: "oldest" must mean the lowest id, 3, and not the first
    // loaded, 7. The two orders at the ends are traps: 2 is lower but done, 12 is higher but held,
    // so a pick that forgot either check would return one of them.
    t.Load({{.id = 7, .clOrdId = "C7", .batch = "B1"},
            {.id = 3, .clOrdId = "C3"},
            {.id = 9},
            {.id = 12, .flags2 = 0x10},          // held
            {.id = 2, .leaves = 0, .status = 2}, // not open
            {.id = 20, .sym = "MSFT"},
            {.id = 30, .instrument = 'F', .clOrdId = "CF"}});
    CBaseCache& c = t.cache();
    struct {
        const char* what;
        // The lookups run while the table is being built, before the first expectation. The
        // pointers stay good because nothing changes the cache in between.
        COrderUpdateItem* got;
        qint32 expected;
    } cases[] = {
        {"by client id", c.FindOrderByClOrdId(u"C3"), 3},
        {"by client id, futures", c.FindOrderByClOrdId(u"CF"), 30},
        {"empty client id", c.FindOrderByClOrdId(u""), 0},
        {"unknown client id", c.FindOrderByClOrdId(u"C99"), 0},
        {"oldest", c.PickOpenOrder(u"IBM", 'E', false), 3},
        {"newest (the held 12 is never picked)", c.PickOpenOrder(u"IBM", 'E', true), 9},
        {"no such symbol", c.PickOpenOrder(u"AAPL", 'E', true), 0},
        {"no maps", c.PickOpenOrder(u"IBM", 'A', true), 0},
        {"first of symbol", c.FindFirstOrderOfSymbol(u"MSFT", 'E'), 20},
        {"first of symbol, other instrument", c.FindFirstOrderOfSymbol(u"MSFT", 'F'), 0},
        {"open order", c.FindOpenOrder(9), 9},
        {"done order is not open", c.FindOpenOrder(2), 0},
        {"done order is cached", c.FindOrder(2), 2},
    };
    for (const auto& k : cases)
        EXPECT_EQ(Id(k.got), k.expected) << k.what;

    // Record id 0, so the order can be found through the client id alone; the next message is the
    // reverse, with a record id and no client id set.
    std::unique_ptr<COrderMsg> byClientPtr = t.Msg(0);
    COrderMsg& byClient = *byClientPtr;
    byClient.m_ClOrdId = "C7";
    EXPECT_EQ(Id(c.FindOrderForMsg(byClient)), 7);
    std::unique_ptr<COrderMsg> byRecordPtr = t.Msg(9);
    COrderMsg& byRecord = *byRecordPtr;
    EXPECT_EQ(Id(c.FindOrderForMsg(byRecord)), 9);
    // Orders are looked up per instrument: record id 9 exists among the equity orders, and the
    // same number asked for as a future finds nothing.
    byRecord.m_Instrument = 'F';
    EXPECT_EQ(c.FindOrderForMsg(byRecord), nullptr);

    EXPECT_TRUE(c.IsBatchIdInUse(u"B1"));
    EXPECT_FALSE(c.IsBatchIdInUse(u"B2"));
    EXPECT_FALSE(c.IsBatchIdInUse(u""));
}

TEST(OrderLookups, StationFilter)
{
    Cache t;
    t.Load({{.id = 5, .station = "OTHER"}, {.id = 8, .station = "TRADER1"}});
    // Both orders fit, so the lower id wins while the filter is off.
    EXPECT_EQ(Id(t.cache().PickOpenOrder(u"IBM", 'E', false)), 5);
    // Takes effect at the next pick, without reloading the orders. Order 5 is then passed over
    // because its station differs from the trader's id, and 8 is what remains.
    t.host.settings["OES-Misc/CxlAllByTrader"] = 1;
    EXPECT_EQ(Id(t.cache().PickOpenOrder(u"IBM", 'E', false)), 8);
    // FindOrder still returns order 5 here: the filter narrows the picking and not a plain lookup
    // by id.
    EXPECT_FALSE(t.cache().PassesStationFilter(*t.cache().FindOrder(5)));
}

TEST(OrderLookups, RecentNysePlusOrder)
{
    // Each row is one earlier order, tried against a new message with side 'T'. The rows place the
    // age limit between 25 seconds, still found, and 31 seconds, too old.
    struct {
        const char* what;
        char earlierSide;
        const char* dest;
        int age;
        int leaves;
        bool found;
    } cases[] = {
        {"same side", 'T', "NYSE+", 5, 100, true},
        {"short and short exempt are one side", 'E', "NYSE+", 5, 100, true},
        {"other side", 'B', "NYSE+", 5, 100, false},
        {"other destination", 'T', "NYSE", 5, 100, false},
        {"25 seconds old", 'T', "NYSE+", 25, 100, true},
        {"older", 'T', "NYSE+", 31, 100, false},
        {"neither leaves nor executions", 'T', "NYSE+", 5, 0, false},
    };
    for (const auto& k : cases) {
        Cache t;
        // The status stays New even where leaves is 0, and exec keeps its default of 0, so the
        // last row differs from the first in its leaves alone.
        t.Load({{.id = 4, .side = k.earlierSide, .leaves = k.leaves, .dest = k.dest, .ageSecs = k.age}});
        std::unique_ptr<COrderMsg> msgPtr = t.Msg(0, "IBM", "A1", 'T');
        COrderMsg& msg = *msgPtr;
        EXPECT_EQ(t.cache().FindRecentNysePlusOrder(msg) != nullptr, k.found) << k.what;
        // Checked in the rows that find nothing as well: the search fills in the message's station
        // as a side effect whatever its result.
        EXPECT_EQ(msg.m_Station, QString("TRADER1")) << k.what; // an empty station is the trader's
    }
}

TEST(OrderSums, CountsAndPendingQuantities)
{
    Cache t;
    // For IBM in A1 the buys are 'B' 100 and 'C' 50, the long sale is 'S' 30, and the short sales
    // are 'T' 20 and 'E' 5. Orders 6 (other account) and 7 (other symbol) must stay out of those
    // sums.
    t.Load({{.id = 1, .side = 'B', .leaves = 100},
            {.id = 2, .side = 'C', .leaves = 50},
            {.id = 3, .side = 'S', .leaves = 30},
            {.id = 4, .side = 'T', .leaves = 20},
            {.id = 5, .side = 'E', .leaves = 5},
            {.id = 6, .side = 'B', .leaves = 70, .acct = "A2"},
            {.id = 7, .sym = "MSFT", .side = 'S', .leaves = 10},
            {.id = 10, .sym = "ESZ6", .side = 'B', .leaves = 3, .instrument = 'F'},
            {.id = 11, .sym = "ESH7", .side = 'B', .leaves = 4, .instrument = 'F'},
            {.id = 12, .sym = "NQZ6", .side = 'B', .leaves = 9, .instrument = 'F'}});
    CBaseCache& c = t.cache();
    // The last argument chooses the side: true counts the buys 1 and 2, false counts the sells 3,
    // 4 and 5, long and short together.
    EXPECT_EQ(c.CountOpenOrders(u"IBM", u"A1", 'E', true), 2);
    EXPECT_EQ(c.CountOpenOrders(u"IBM", u"A1", 'E', false), 3);
    // An instrument the cache keeps no maps for counts as 0 and is not an error.
    EXPECT_EQ(c.CountOpenOrders(u"IBM", u"A1", 'A', false), 0);

    // Pending quantity is signed: buys add and sells subtract, so "everything" is 150 - 30 - 25 =
    // 95. Naming order 1 in the message takes its 100 out of the 150 and leaves 50, which keeps an
    // order from being counted against itself.
    struct {
        const char* what;
        qint32 self;
        bool buys, sells, shorts;
        qint32 expected;
    } cases[] = {
        {"everything", 0, true, true, true, 150 - 30 - 25},
        {"buys", 0, true, false, false, 150},
        {"long sales", 0, false, true, false, -30},
        {"short sales", 0, false, false, true, -25},
        {"leaving out the order the message refers to", 1, true, false, false, 50},
    };
    // The message is a temporary that lives until the end of the full expression, so the reference
    // passed to GetPendingQty outlasts the call.
    for (const auto& k : cases)
        EXPECT_EQ(c.GetPendingQty(*t.Msg(k.self), k.buys, k.sells, k.shorts, false), k.expected) << k.what;

    // No loaded order has the symbol ESM7, so an exact match gives 0. With the last argument true
    // the root ES matches ESZ6 and ESH7, 3 + 4 = 7, and NQZ6 with its 9 stays out.
    std::unique_ptr<COrderMsg> futurePtr = t.Msg(0, "ESM7");
    COrderMsg& future = *futurePtr;
    future.m_Instrument = 'F';
    EXPECT_EQ(c.GetPendingQty(future, true, true, true, false), 0);
    EXPECT_EQ(c.GetPendingQty(future, true, true, true, true), 7); // ES contracts by their root

    EXPECT_TRUE(c.HasOpenSellOrder(*t.Msg(0)));
    // Account A2 has an open IBM order, but it is a buy.
    EXPECT_FALSE(c.HasOpenSellOrder(*t.Msg(0, "IBM", "A2")));
}

TEST(OrderSums, ChildOrders)
{
    Cache t;
    // Parent 50 has three children, one of them fully executed. Quantities give 100 + 100 + 25 =
    // 225, executions 100 + 40 + 0 = 140, leaves 0 + 60 + 25 = 85. Order 4 belongs to parent 51
    // and must not be added.
    t.Load({{.id = 1, .leaves = 0, .parent = 50, .qty = 100, .exec = 100},
            {.id = 2, .leaves = 60, .parent = 50, .qty = 100, .exec = 40},
            {.id = 3, .leaves = 25, .parent = 50, .qty = 25},
            {.id = 4, .leaves = 100, .parent = 51, .qty = 100}});
    CBaseCache& c = t.cache();
    EXPECT_EQ(c.SumChildOrderQty(50, 'E'), 225);
    EXPECT_EQ(c.SumChildExecQty(50, 'E'), 140);
    EXPECT_EQ(c.SumChildLeavesQty(50, 'E', 0), 85);
    // The last argument is a child to leave out: 85 less the 25 of order 3 is 60. The 0 in the
    // call before leaves out none.
    EXPECT_EQ(c.SumChildLeavesQty(50, 'E', 3), 60);
    // Futures have order maps but no child of 50, while 'A' has no maps at all; both must come out
    // as 0.
    EXPECT_EQ(c.SumChildOrderQty(50, 'F'), 0);
    EXPECT_EQ(c.SumChildOrderQty(50, 'A'), 0);
}

TEST(OrderIds, IdsAndTriggerPrices)
{
    Cache t;
    t.Load({{.id = 5}, {.id = 6, .instrument = 'F'}});
    COrderIdMsg ids;
    ids.m_RecordId = 5;
    ids.m_ExchOrderId = "X5";
    ids.m_MsgConfirm = 'X';
    ids.m_SenderPid = "P";
    t.cache().ApplyOrderId(ids);
    EXPECT_EQ(t.cache().FindOrder(5)->m_ExchOrderId, QString("X5"));
    EXPECT_EQ(t.cache().FindOrder(5)->m_MsgConfirm, 'X');
    ids.m_Instrument = 'F'; // the id of another instrument's order 5: none
    ids.m_ExchOrderId = "F5";
    t.cache().ApplyOrderId(ids);
    EXPECT_EQ(t.cache().FindOrder(5)->m_ExchOrderId, QString("X5"));

    // The price is taken only when bits 0x1 and 0x2 are both set. 0x1, 0x2 and 0x6 (0x2 with 0x4)
    // each lack one of them and leave the price at 0; 0x3 has both and stores 9.5.
    for (const auto& [valid, price] : {std::pair{0x1, 0.0}, std::pair{0x2, 0.0}, std::pair{0x6, 0.0}, std::pair{0x3, 9.5}}) {
        // The rows share one order, so a price stored by an earlier row has to be wiped before the
        // next.
        t.cache().FindOrder(6)->m_TriggerPrice = 0;
        CGeneralEventMsg event;
        event.m_Instrument = 'F';
        event.m_OrderRecordId = 6;
        event.m_TriggerPrice = 9.5;
        event.m_ValidFields = valid;
        t.cache().ApplyTriggerPrice(event);
        EXPECT_EQ(t.cache().FindOrder(6)->m_TriggerPrice, price) << valid;
    }
}

TEST(OrderIds, NysePlusConfirmation)
{
    Cache t;
    TestReceiver window(7);
    std::unique_ptr<COrderMsg> msgPtr = t.Msg(0);
    COrderMsg& msg = *msgPtr;
    EXPECT_EQ(t.cache().ConfirmNysePlusOrder(msg, nullptr, nullptr), -17); // nobody asked
    // With neither a client nor a receiver to answer, the call gives up before it opens the
    // dialog, so no dialog owner was recorded.
    EXPECT_TRUE(t.host.nysePlusOwners.isEmpty());

    // Now the dialog does open, but no answer is queued in the test host, which counts as a
    // cancel. The result is the same -17, and the message must not carry the 0x2 flag.
    EXPECT_EQ(t.cache().ConfirmNysePlusOrder(msg, nullptr, &window), -17); // cancelled
    EXPECT_EQ(msg.m_OrderFlags & 0x2, 0);

    // One queued acceptance. Only then are the broker, quantity and time from the dialog copied
    // into the message and flag 0x2 set.
    t.host.nysePlusAnswers = {true};
    t.host.locateBroker = "GS";
    t.host.locateQty = 500;
    t.host.locateTime = "20261217093000";
    EXPECT_EQ(t.cache().ConfirmNysePlusOrder(msg, nullptr, &window), 0);
    EXPECT_EQ(msg.m_LocateBroker, QString("GS"));
    EXPECT_EQ(msg.m_LocateQty, 500);
    EXPECT_EQ(msg.m_LocateTime, QString("20261217093000"));
    EXPECT_EQ(msg.m_OrderFlags & 0x2, 0x2);
    EXPECT_EQ(t.host.nysePlusOwners.last(), &window);

    // A local client is answered with general message 15 whatever the trader chose.
    SocketPair client(4242);
    t.AddClient(client);
    EXPECT_EQ(t.cache().ConfirmNysePlusOrder(msg, client.raw, nullptr), -17);
    const auto answers = client.Sent(MsgTypes::GeneralMsg);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(static_cast<CGeneralMsg*>(answers[0].get())->m_Action, 15);

    // One that goes while the dialog is up is not written to.
    t.host.onDialog = [&] { t.g.m_localClients.clear(); };
    EXPECT_EQ(t.cache().ConfirmNysePlusOrder(msg, client.raw, nullptr), -17);
    EXPECT_TRUE(client.Sent(MsgTypes::GeneralMsg).size() == 1u);
}

TEST(OrderIds, ActionTimes)
{
    Cache t;
    // One reading of the clock serves for the stored times and for the purge, so a slow run cannot
    // shift the ages.
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    t.cache().SetOrderActionTime("1", now - 5);
    t.cache().SetOrderActionTime("2", now - 4);
    t.cache().SetOrderActionTime("3", now);
    // The limit is five seconds, inclusive: the entry of now - 5 goes and that of now - 4 stays.
    t.cache().PurgeOrderActionTimes(now);
    EXPECT_EQ(t.cache().m_orderActionTimes.count(QString("1")), 0u);
    EXPECT_EQ(t.cache().m_orderActionTimes.count(QString("2")), 1u);
    EXPECT_EQ(t.cache().m_orderActionTimes.count(QString("3")), 1u);
}

// ---------------------------------------------------------------- cancel/replace tracking

TEST(CancelReplace, TrackingRecordsFollowTheOrders)
{
    Cache t;
    t.Load({{.id = 1, .clOrdId = "C1", .confirm = 'X'}, {.id = 2, .leaves = 0, .status = OrderStatus::Filled}});
    CBaseCache& c = t.cache();
    // An order has two tracking records, one under its record id and one under its client id. The
    // first also notes the client id; the second leaves that field empty.
    ASSERT_NE(c.FindCxlInfo(1), nullptr);
    EXPECT_TRUE(c.FindCxlInfo(1)->m_confirmed);
    EXPECT_EQ(c.FindCxlInfo(1)->m_clOrdId, QString("C1"));
    ASSERT_NE(c.FindCxlInfo(u"C1"), nullptr);
    EXPECT_TRUE(c.FindCxlInfo(u"C1")->m_clOrdId.isEmpty());
    EXPECT_EQ(c.FindCxlInfo(2), nullptr); // a finished order has none

    // An acknowledgement starts unconfirmed records; existing ones stay as they are.
    CAckMsg ack;
    // No order 3 is in the cache: the acknowledgement alone is enough to create the records.
    ack.m_OrderRecordId = 3;
    ack.m_ClOrdId = "C3";
    c.CreateCxlInfosForAck(ack);
    // Order 1 already has confirmed records. Creating them afresh here would lose the
    // confirmation, and a later cancel would be held for nothing.
    ack.m_OrderRecordId = 1;
    ack.m_ClOrdId = "C1";
    c.CreateCxlInfosForAck(ack);
    EXPECT_FALSE(c.FindCxlInfo(3)->m_confirmed);
    EXPECT_TRUE(c.FindCxlInfo(1)->m_confirmed);

    // A new live order from an update gets its records; its end takes them away.
    COrderUpdateMsg u;
    u.m_RecordId = 4;
    u.m_ClOrdId = "C4";
    u.m_Status = OrderStatus::New;
    u.m_LvsQty = 100;
    c.UpdateOrder(u, 'E');
    EXPECT_NE(c.FindCxlInfo(4), nullptr);
    EXPECT_NE(c.FindCxlInfo(u"C4"), nullptr);
    u.m_Status = OrderStatus::Filled;
    u.m_LvsQty = 0;
    c.UpdateOrder(u, 'E');
    EXPECT_EQ(c.FindCxlInfo(4), nullptr);
    EXPECT_EQ(c.FindCxlInfo(u"C4"), nullptr);

    // A deleted order loses them as well.
    u.m_RecordId = 1;
    u.m_ClOrdId = "C1";
    u.m_Status = OrderStatus::New;
    // The status says New, so it is the delete action that is tried here and not a finished
    // status.
    u.m_Action = 'D';
    c.UpdateOrder(u, 'E');
    EXPECT_EQ(c.FindCxlInfo(1), nullptr);
    EXPECT_EQ(c.FindCxlInfo(u"C1"), nullptr);
}

TEST(CancelReplace, HeldUntilConfirmedAndAStaleOneSentNowIsNotHeldToBeSentTwice)
{
    // The return value of TrackCancelReplace tells the caller whether to send now; the function
    // sends nothing itself. That is why the rows with sendNow true expect 0 messages at the
    // server: sentByConfirmation counts what the confirmation releases.
    struct {
        const char* what;
        bool track;
        bool hasRecord;
        bool confirmed;
        int age;
        bool sendNow;
        bool held;
        int sentByConfirmation;
    } cases[] = {
        {"untracked: sent, nothing looked up", false, true, false, 3, true, false, 0},
        {"confirmed: sent at once", true, true, true, 3, true, false, 0},
        {"unconfirmed and young: waits", true, true, false, 3, false, true, 1},
        // Sent now and not held as well: the confirmation sending it again would be a
        // duplicate request to the server.
        {"unconfirmed and 12 seconds old: sent once", true, true, false, 12, true, false, 0},
        {"no record, young: not sent", true, false, false, 3, false, false, 0},
        {"no record, old: sent", true, false, false, 12, true, false, 0},
    };
    for (const auto& k : cases) {
        Cache t;
        t.Load({{.id = 1, .clOrdId = "C1", .ageSecs = k.age, .confirm = k.confirmed ? 'X' : '\0'}});
        // Loading created the tracking records, so they are removed afterwards. The order itself
        // stays, and its age then decides alone: 3 seconds is refused, 12 is let through.
        if (!k.hasRecord) t.cache().ClearCxlInfo();
        std::unique_ptr<COrderMsg> replacePtr = t.Msg(1);
        COrderMsg& replace = *replacePtr;
        replace.AddMsgReason(MsgReasons::Replace);
        // A value put there to be cleared: the call must reset the side to 0 in each row, also
        // when tracking is off.
        replace.m_Side = 'X';
        replace.m_Qty = 200;
        EXPECT_EQ(t.cache().TrackCancelReplace(replace, k.track), k.sendNow) << k.what;
        EXPECT_EQ(replace.m_Side, 0) << k.what;
        // Kept across the confirmations and read again at the end, so a confirmation has to update
        // the record in place and not replace or erase it.
        COrderCxlInfo* info = t.cache().FindCxlInfo(1);
        if (k.hasRecord) {
            ASSERT_NE(info, nullptr) << k.what;
            EXPECT_EQ(info->m_held != nullptr, k.held) << k.what;
            EXPECT_EQ(info->m_pending, k.held) << k.what;
        }
        COrderIdMsg confirmation;
        confirmation.m_RecordId = 1;
        confirmation.m_MsgConfirm = 'X';
        t.cache().ApplyOrderId(confirmation);
        t.cache().ApplyOrderId(confirmation); // a second confirmation sends nothing more
        // Read after both confirmations, so a request that was not dropped on its first sending
        // would show up as a second message.
        const auto sent = t.server.Sent(MsgTypes::OrderMsg);
        ASSERT_EQ(int(sent.size()), k.sentByConfirmation) << k.what;
        if (!sent.empty()) {
            auto* out = static_cast<COrderMsg*>(sent[0].get());
            EXPECT_EQ(out->m_Qty, 200) << k.what;
            EXPECT_TRUE(out->HasReason(MsgReasons::Replace)) << k.what;
        }
        if (info) { EXPECT_TRUE(info->m_confirmed) << k.what; }
    }
}

TEST(CancelReplace, ALaterRequestReplacesTheHeldOne)
{
    Cache t;
    t.Load({{.id = 1, .clOrdId = "C1", .ageSecs = 1}});
    for (int qty : {200, 300}) {
        // The message is destroyed at the end of each pass, yet the request with 300 still goes
        // out later, so the cache must hold a copy of its own. There is room for one request per
        // record: 300 takes the place of 200, and one message is sent.
        std::unique_ptr<COrderMsg> replacePtr = t.Msg(1);
        COrderMsg& replace = *replacePtr;
        replace.m_Qty = qty;
        EXPECT_FALSE(t.cache().TrackCancelReplace(replace, true));
    }
    COrderIdMsg confirmation;
    confirmation.m_RecordId = 1;
    confirmation.m_MsgConfirm = 'X';
    t.cache().ApplyOrderId(confirmation);
    const auto sent = t.server.Sent(MsgTypes::OrderMsg);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(static_cast<COrderMsg*>(sent[0].get())->m_Qty, 300);
}

TEST(CancelReplace, ByClientOrderId)
{
    // A replace that names its predecessor's client id is tracked under that id, and the
    // confirmation by client id sends it.
    Cache t;
    t.Load({{.id = 1, .clOrdId = "C1", .ageSecs = 1}});
    std::unique_ptr<COrderMsg> replacePtr = t.Msg(1);
    COrderMsg& replace = *replacePtr;
    replace.m_ClOrdId = "C1b";
    // The message also carries record id 1, but the old client id takes precedence. Parking the
    // request under both keys would let it go out twice, so the record under id 1 must stay free.
    replace.m_OldClOrdId = "C1";
    EXPECT_FALSE(t.cache().TrackCancelReplace(replace, true));
    EXPECT_TRUE(t.cache().FindCxlInfo(u"C1")->m_pending);
    EXPECT_FALSE(t.cache().FindCxlInfo(1)->m_pending);
    COrderIdMsg confirmation;
    confirmation.m_RecordId = 1;
    confirmation.m_ClOrdId = "C1";
    confirmation.m_MsgConfirm = 'X';
    t.cache().OnCancelConfirmed(confirmation);
    EXPECT_EQ(t.server.Sent(MsgTypes::OrderMsg).size(), 1u);
    confirmation.m_MsgConfirm = 'A'; // not a confirmation
    t.cache().OnCancelConfirmed(confirmation);
    EXPECT_EQ(t.server.Sent(MsgTypes::OrderMsg).size(), 1u);
}

TEST(CancelReplace, AHeldRequestGoesOutOnceItsOrderIs10SecondsOldAndShowsAsWaitingMeanwhile)
{
    // The server confirms the order otherwise than with 'X' (or not at all): the held cancel
    // must not wait for ever. Time is driven through the tick's own clock argument.
    struct {
        const char* what;
        bool cancel;
        bool byClientId;
        int expectStatus;
    } cases[] = {
        {"cancel by record id", true, false, OrderStatus::PendingCancel},
        {"replace by record id", false, false, OrderStatus::PendingReplace},
        {"cancel by client order id", true, true, OrderStatus::PendingCancel},
    };
    for (const auto& k : cases) {
        Cache t;
        QStringList log;
        // Declared after the log it writes to, so it is destroyed first and no line can reach a
        // list that is already gone.
        const ScopedLogSink logHook(t.g, [&](const QString& line) { log.append(line); });
        TestReceiver monitor(156, 156);
        t.host.windows = {&monitor};
        t.Load({{.id = 1, .clOrdId = "C1", .ageSecs = 1}});
        // The order's own time in server seconds. Passing placed + 9 and placed + 10 to the tick
        // tries the last second of waiting and the first of sending without any sleep.
        const qint64 placed = t.g.GetServerTime() - 1;
        std::unique_ptr<COrderMsg> request = t.Msg(1);
        request->AddMsgReason(k.cancel ? MsgReasons::Cancel : MsgReasons::Replace);
        request->m_Qty = 300;
        // These requests are parked under the client id and not the record id, so the tick has to
        // go through both kinds of records.
        if (k.byClientId) {
            request->m_ClOrdId = "C1b";
            request->m_OldClOrdId = "C1";
        }
        ASSERT_FALSE(t.cache().TrackCancelReplace(*request, true)) << k.what;
        // The cached order changes its status as soon as the request is held, before anything is
        // sent, so the trader sees that the request was accepted.
        EXPECT_EQ(t.cache().FindOrder(1)->m_Status, k.expectStatus) << k.what << ": shown as waiting";
        EXPECT_EQ(monitor.messages.size(), 1u) << k.what << ": the order monitor hears of it";

        t.cache().SendStaleHeldRequests(placed + 9);
        EXPECT_EQ(t.SentOrders(), 0) << k.what << ": 9 seconds: still held";
        EXPECT_TRUE(log.filter(QStringLiteral("Held ")).isEmpty()) << k.what;

        t.cache().SendStaleHeldRequests(placed + 10);
        ASSERT_EQ(t.SentOrders(), 1) << k.what << ": 10 seconds: it goes";
        const auto sent = t.server.Sent(MsgTypes::OrderMsg);
        auto* out = static_cast<COrderMsg*>(sent[0].get());
        EXPECT_EQ(out->HasReason(MsgReasons::Cancel), k.cancel) << k.what;
        EXPECT_EQ(out->m_RecordId, 1) << k.what;
        // Matching the whole phrase shows that the log names the right kind of request, and the
        // size of 1 that it is written once.
        const QStringList said = log.filter(QStringLiteral("Held ") + (k.cancel ? "cancel" : "replace") +
                                            QStringLiteral(" sent without the order's confirmation"));
        ASSERT_EQ(said.size(), 1) << k.what << ": " << log.join(u'|').toStdString();
        EXPECT_TRUE(said[0].contains(QStringLiteral("RecID 1"))) << k.what;

        // Never twice: not by a later tick, not by the confirmation that comes at last.
        t.cache().SendStaleHeldRequests(placed + 30);
        // Carries both ids, so it would release a request left under either key.
        COrderIdMsg confirmation;
        confirmation.m_RecordId = 1;
        confirmation.m_ClOrdId = "C1";
        confirmation.m_MsgConfirm = 'X';
        t.cache().ApplyOrderId(confirmation);
        EXPECT_EQ(t.SentOrders(), 1) << k.what;
    }
}

TEST(CancelReplace, AHeldRequestThatCannotGoOutTriesAgainOnTheNextTick)
{
    Cache t;
    t.Load({{.id = 1, .clOrdId = "C1", .ageSecs = 1}});
    const qint64 placed = t.g.GetServerTime() - 1;
    std::unique_ptr<COrderMsg> cancel = t.Msg(1);
    cancel->AddMsgReason(MsgReasons::Cancel);
    ASSERT_FALSE(t.cache().TrackCancelReplace(*cancel, true));
    FakeClock clock; // the one-action-a-second rule's clock
    // Held requests go out through the order checker, whose limit of one action a second would
    // otherwise depend on how fast the test runs.
    t.g.GetOrderChecker().SetClock(&clock);
    const int loginState = t.g.m_loginState;
    t.g.m_loginState = 0; // the link is down: nothing can go
    t.cache().SendStaleHeldRequests(placed + 12);
    EXPECT_EQ(t.SentOrders(), 0);
    // A failed send must leave the request pending. Dropping it before the result is known would
    // lose the trader's cancel.
    EXPECT_TRUE(t.cache().FindCxlInfo(1)->m_pending);
    t.g.m_loginState = loginState;
    // Moves the checker's clock one second on, so that the first attempt cannot make the second
    // one count as too soon.
    ++clock.now;
    t.cache().SendStaleHeldRequests(placed + 13);
    EXPECT_EQ(t.SentOrders(), 1);
    EXPECT_FALSE(t.cache().FindCxlInfo(1)->m_pending);
    // The clock is a local declared after the fixture and dies before it, so the checker must let
    // go of the pointer first.
    t.g.GetOrderChecker().SetClock(nullptr);
}

// ---------------------------------------------------------------- order fix records

TEST(OrderFix, KeptForEquityOrders)
{
    Cache t;
    COrderUpdateMsg u;
    u.m_RecordId = 8;
    u.m_Status = OrderStatus::New;
    u.m_LvsQty = 100;
    // The two texts are joined before they are split at '|': "9146=12." and "5|" become 9146=12.5.
    // The tag 9999, which has no field here, is passed over and the reading goes on.
    u.m_Fix1 = "6019=7|9999=x|6033=SD|9146=12.";
    u.m_Fix2 = "5|9145=5|";
    t.cache().UpdateOrder(u, 'E');
    COrderFix* fix = t.cache().FindOrderFix(8);
    ASSERT_NE(fix, nullptr);
    EXPECT_EQ(fix->m_minQtyFirst, 7);
    EXPECT_EQ(fix->m_iWouldUnit, QString("SD"));
    EXPECT_DOUBLE_EQ(fix->m_refPrice, 12.5); // a pair cut between the two texts
    EXPECT_EQ(fix->m_tracking, QString("5"));

    // A later text changes what it names and keeps the rest.
    u.m_Fix1 = "6019=9|";
    u.m_Fix2.clear();
    t.cache().UpdateOrder(u, 'E');
    // Looked up anew after the update, since the earlier pointer may not outlive it.
    EXPECT_EQ(t.cache().FindOrderFix(8)->m_minQtyFirst, 9);
    EXPECT_EQ(t.cache().FindOrderFix(8)->m_tracking, QString("5"));

    // With both texts empty the update removes the record, unlike a text that merely leaves some
    // tags out.
    u.m_Fix1.clear();
    t.cache().UpdateOrder(u, 'E');
    EXPECT_EQ(t.cache().FindOrderFix(8), nullptr);

    u.m_RecordId = 9;
    u.m_Fix1 = "6019=7|";
    t.cache().UpdateOrder(u, 'F');
    EXPECT_EQ(t.cache().FindOrderFix(9), nullptr); // futures orders have none
}

TEST(OrderFix, MalformedPairEndsTheReading)
{
    COrderFix fix;
    // "6033" has no '=', so reading stops there: 6019 before it is kept, and 6022 after it is
    // never reached, which leaves m_ialIndex empty.
    fix.ParseTags("6019=7|6033|6022=1|");
    EXPECT_EQ(fix.m_minQtyFirst, 7);
    EXPECT_TRUE(fix.m_ialIndex.isEmpty());
    fix.Reset();
    EXPECT_EQ(fix.m_minQtyFirst, 0);
}

// ---------------------------------------------------------------- holding orders

TEST(OrderHold, AnOrderLetGoWhileHeldIsFreedWithItsLastHold)
{
    Cache t;
    t.Load({{.id = 7}});
    // Two holds on one record, to show that they lose it together and can be let go separately.
    COrderHold first = t.cache().HoldOrder(t.cache().FindOrder(7));
    COrderHold second = t.cache().HoldOrder(t.cache().FindOrder(7));
    ASSERT_TRUE(first);
    EXPECT_EQ(first.Get()->m_RecordId, 7);

    // While a dialog is up a new order list starts: the cache empties its orders.
    t.cache().ClearOrders('E');
    EXPECT_EQ(t.cache().FindOrder(7), nullptr);
    // Get turns null as soon as the cache drops the order, even while the hold lasts. Code that
    // opens a dialog must therefore ask the hold again afterwards and not go on with a pointer
    // taken before it.
    EXPECT_EQ(first.Get(), nullptr);
    EXPECT_FALSE(second);
    first.Release();
    // Moving passes on the hold in its present state: it stays empty and does not find the order
    // again.
    COrderHold moved = std::move(second);
    EXPECT_EQ(moved.Get(), nullptr);
}

TEST(OrderHold, ALaterRecordOfTheSameOrderReplacesTheHeldOne)
{
    Cache t;
    t.Load({{.id = 7}});
    COrderHold hold = t.cache().HoldOrder(t.cache().FindOrder(7));
    t.Load({{.id = 7, .leaves = 50}});
    // The hold belongs to the record and not to the id: it does not slide over to the new record
    // with 50 leaves.
    EXPECT_EQ(hold.Get(), nullptr);
    EXPECT_EQ(t.cache().FindOrder(7)->m_LvsQty, 50);

    // An order the cache keeps stays valid under its hold.
    COrderHold kept = t.cache().HoldOrder(t.cache().FindOrder(7));
    COrderUpdateMsg u;
    u.m_RecordId = 7;
    u.m_LvsQty = 0;
    u.m_Status = OrderStatus::Filled;
    // An update, unlike a reloaded list, changes the record in place. The hold stays valid and
    // shows the new status, and the filled order remains in the cache.
    t.cache().UpdateOrder(u, 'E');
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept.Get()->m_Status, OrderStatus::Filled);
    EXPECT_EQ(COrderHold().Get(), nullptr);
}

TEST(OrderSend, ANewOrderIsCachedOnlyWhenItWentOut)
{
    Cache t;
    COrderMsg order;
    order.AddMsgReason(MsgReasons::Create);
    // Until the server gives a record id, the temporary id is the key under which the order is
    // cached and which SendOrderMessage returns.
    order.m_TempId = "T-1";
    order.m_Sym = "IBM";
    order.m_Qty = 100;
    t.g.m_loginState = 0; // nothing but a login goes out now
    // An empty result means nothing was sent. The order must not be cached then, or the trader
    // would see an order the server never received.
    EXPECT_TRUE(t.g.GetOrderChecker().SendOrderMessage(order, nullptr, nullptr, true).isEmpty());
    EXPECT_EQ(t.cache().FindOrderByKey(u"T-1"), nullptr);
    t.g.m_loginState = 1;
    EXPECT_EQ(t.g.GetOrderChecker().SendOrderMessage(order, nullptr, nullptr, true), QString("T-1"));
    ASSERT_NE(t.cache().FindOrderByKey(u"T-1"), nullptr);
    EXPECT_EQ(t.cache().FindOrderByKey(u"T-1")->m_Status, OrderStatus::New);
    EXPECT_EQ(t.SentOrders(), 1);

    // A cancel is sent and caches nothing.
    COrderMsg cancel;
    cancel.AddMsgReason(MsgReasons::Cancel);
    cancel.m_RecordId = 5;
    EXPECT_EQ(t.g.GetOrderChecker().SendOrderMessage(cancel, nullptr, nullptr, true), QString("OK"));
    // Still just T-1. Order 5 was never in the cache, and its cancel went out all the same without
    // adding an entry for it.
    EXPECT_EQ(t.cache().GetOrderMap('E')->size(), 1u);
}
