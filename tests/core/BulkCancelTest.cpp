// Bulk cancels: which open orders each selection takes, the cancel messages that go
// out, the questions asked first, and the requests of local client programs.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/CoreTestUtil.h"
#include "OrderCheckTestUi.h"
#include "core/orders/OrderChecker.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/accounts/PositionMsgs.h"
#include "protocol/framework/ProtocolEnums.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/session/SessionMsgs.h"

namespace {

// The defaults describe an order that the cancel selections take: a buy priced at 10 for ACC1,
// entered by the station the fixture runs as, with no flags set. A case spells out only what it
// changes. The strings are plain pointers, so the text behind them must outlive the spec.
struct OrderSpec {
    qint32 id;
    const char* sym = "ABC";
    char side = 'B';
    int priceType = 5;
    double price = 10.0;
    const char* acct = "ACC1";
    const char* station = "TRADER1";
    // Passed on untouched as m_OrderFlags and m_OrderFlags2. In these tests 0x10 in the second set
    // marks a held order, which no cancel takes, and 0x20000 in the first keeps a market order out
    // of the best-price choice.
    qint32 flags = 0;
    qint32 flags2 = 0;
    char instrument = 'E';
};

// Stands a socket pair in for the data server, so each cancel the cache sends ends up in server's
// frames and can be read back. The process id is TRADER1, the same as the default station of an
// OrderSpec, so orders count as this trader's own unless a case says otherwise.
struct BulkCancel : CoreFixture, ::testing::Test {
    SocketPair server;
    FakeClock clock; // the one-action-a-second rule's clock
    BulkCancel()
    {
        UseDataSocket(server);
        g.m_cmdInfo.m_strPid = "TRADER1";
        g.GetOrderChecker().SetClock(&clock);
    }
    // The clock is a member and is destroyed before the CoreFixture base, so the checker must let
    // go of its pointer here or it would be left pointing at a dead clock.
    ~BulkCancel() override { g.GetOrderChecker().SetClock(nullptr); }
    // Goes through UpdateOrder as an update from the server would, so the selections are built the
    // normal way. A failed ASSERT leaves only this helper, not the test that called it. Adding an
    // id that is already cached updates that order.
    void Add(const OrderSpec& o)
    {
        COrderUpdateMsg u;
        FillOpenOrder(u, o.id, o.sym, o.side, o.price, o.acct, 100);
        u.m_PriceType = o.priceType;
        u.m_Station = o.station;
        u.m_OrderFlags = o.flags;
        u.m_OrderFlags2 = o.flags2;
        ASSERT_TRUE(cache().UpdateOrder(u, o.instrument));
    }
    void AddAll(std::initializer_list<OrderSpec> orders)
    {
        for (const OrderSpec& o : orders)
            Add(o);
    }
    // Sorted, so that the expected lists don't depend on the order in which the cache happens to
    // visit its orders.
    static std::vector<qint32> IdsOf(const std::vector<COrderUpdateItem*>& orders)
    {
        std::vector<qint32> ids;
        for (const COrderUpdateItem* o : orders)
            ids.push_back(o->m_RecordId);
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // Runs the real bulk cancel with a collector as its last argument. The cache then fills the
    // list instead of sending, so one set of orders can be queried many times without touching the
    // one-action-a-second rule.
    std::vector<qint32> Select(const QString& sym, int code, const QString& acct = {},
                               const COrderMsg* excluded = nullptr)
    {
        std::vector<COrderUpdateItem*> picked;
        cache().CancelOrders(sym, code, acct, 'E', excluded, &picked);
        return IdsOf(picked);
    }
    // The record ids of the cancels sent so far, in the order sent (instrument too).
    std::vector<qint32> Sent(QByteArray* instruments = nullptr)
    {
        std::vector<qint32> ids;
        for (auto& m : server.Sent(MsgTypes::OrderMsg)) {
            auto* order = dynamic_cast<COrderMsg*>(m.get());
            if (!order) continue;
            ids.push_back(order->m_RecordId);
            if (instruments) instruments->append(order->m_Instrument);
        }
        server.frames.clear();
        ++clock.now; // what comes next is another second's action
        return ids;
    }
    static std::vector<qint32> Sorted(std::vector<qint32> v)
    {
        std::sort(v.begin(), v.end());
        return v;
    }
    // Finds or creates the account. operator[] leaves an empty pointer for a new name, which is
    // filled here. The cache owns the item, and the reference is good for as long as the entry
    // stays in the map.
    CAcctItem& Account(const QString& acct)
    {
        auto& item = cache().m_accounts[acct];
        if (!item) {
            item = std::make_unique<CAcctItem>();
            item->m_Acct = acct;
        }
        return *item;
    }
    // Checks that the swipe is really registered, so that a later failed lookup shows that a
    // cancel dropped it and not that it never started.
    void StartSwipe(const char* id, const char* sym, char side, const char* acct = "ACC1")
    {
        COrderMsg order;
        FillSwipeOrder(order, id, sym, side, 100, "FAST", acct);
        cache().StartSwipeOrder(order);
        ASSERT_TRUE(cache().FindSwipeOrder(QString::fromLatin1(id)));
    }
    // A position update from the data server, through the message handler.
    void Position(const char* acct, const char* sym, int opening, int bought = 0, int sold = 0, char instrument = 'E')
    {
        Account(acct);
        cache().Lists().m_positionListComplete = true;
        CPositionMsg msg;
        FillPosition(msg, acct, sym, opening, bought, sold, instrument);
        HandleReceived(msg, g.m_pDataSocket);
    }
};

using Ids = std::vector<qint32>;

// The codes pick sides: 59 takes them all, 60 the buys (B, C, M), 61 the sells (S, P), 62 the
// shorts (T, E) and 63 both 61 and 62. The neighbours 58 and 64 take nothing. An empty symbol or
// account doesn't filter, so code 60 with neither gives 1, 2, 7 and 8, while adding ACC2 leaves
// only 8.
TEST_F(BulkCancel, SelectionBySideSymbolAndAccount)
{
    AddAll({{1, "ABC", 'B'},
            {2, "ABC", 'C'},
            {3, "ABC", 'S'},
            {4, "ABC", 'P'},
            {5, "ABC", 'T'},
            {6, "ABC", 'E'},
            {7, "XYZ", 'B'},
            {8, "ABC", 'M', 5, 10, "ACC2"}});
    const struct {
        const char* sym;
        int code;
        const char* acct;
        Ids want;
    } cases[] = {
        {"ABC", 59, "", {1, 2, 3, 4, 5, 6, 8}},
        {"ABC", 60, "", {1, 2, 8}},
        {"ABC", 61, "", {3, 4}},
        {"ABC", 62, "", {5, 6}},
        {"ABC", 63, "", {3, 4, 5, 6}},
        {"ABC", 58, "", {}},
        {"ABC", 64, "", {}},
        {"", 60, "", {1, 2, 7, 8}},
        {"ABC", 60, "ACC2", {8}},
        {"", 59, "ACC2", {8}},
        {"NONE", 59, "", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Select(c.sym, c.code, c.acct), c.want) << c.sym << " " << c.code << " " << c.acct;
    EXPECT_TRUE(Sent().empty()); // a collector sends nothing
}

// Four reasons for an order to be passed over: a hold, no record number yet, another station while
// the by-trader setting is on, and being the order that a replace message is about to replace.
TEST_F(BulkCancel, HeldUnnumberedForeignAndExcludedOrdersStay)
{
    AddAll({{1}, {2, "ABC", 'B', 5, 10, "ACC1", "TRADER1", 0, 0x10}, {3, "ABC", 'B', 5, 10, "ACC1", "OTHER"}, {4}});
    // An order sent from here, still under its TempId.
    COrderMsg sent;
    sent.m_Instrument = 'E';
    sent.m_TempId = "T-1";
    sent.m_Sym = "ABC";
    sent.m_Side = 'B';
    sent.m_Qty = 100;
    ASSERT_TRUE(cache().AddSentOrder(sent));

    // Order 2 is held and T-1 has no record number for a cancel to name. Order 3 belongs to
    // another station but is still taken, because the by-trader setting is not on yet.
    EXPECT_EQ(Select("ABC", 59), (Ids{1, 3, 4}));
    COrderMsg replace;
    replace.m_RecordId = 4;
    // A new order that carries an order's record number replaces nothing.
    EXPECT_EQ(Select("ABC", 59, {}, &replace), (Ids{1, 3, 4}));
    // The reason turns the message into a replace of record 4, so that order is left for the
    // replace to deal with and is not cancelled as well.
    replace.AddMsgReason(MsgReasons::Replace);
    EXPECT_EQ(Select("ABC", 59, {}, &replace), (Ids{1, 3}));
    // No message is excluded now, so order 4 is back. Order 3 drops out because its station OTHER
    // is not this process's TRADER1.
    host.settings["OES-Misc/CxlAllByTrader"] = 1;
    EXPECT_EQ(Select("ABC", 59), (Ids{1, 4}));
}

// The keys are tried from strongest to weakest, and the first one that both sides can supply
// decides alone. Client ids count only if the order has one and the message has both its new and
// old id; then record numbers if neither is 0; then temporary ids if they are not empty. So C3
// against C2/C1 fails although the record numbers and temporary ids agree.
TEST(OrderItemMatchesMsg, OnlyAReplaceNamesAnOrderByIdsThenRecordThenTempId)
{
    const struct {
        bool replace;
        const char *itemClOrd, *msgClOrd, *msgOldClOrd;
        int itemRecord, msgRecord;
        const char *itemTemp, *msgTemp;
        bool match;
    } cases[] = {
        {true, "C1", "C2", "C1", 5, 6, "", "", true},   // the message's old id names the order
        {true, "C2", "C2", "C1", 5, 6, "", "", true},   // or its new one, once the order took it
        {true, "C3", "C2", "C1", 5, 5, "T", "T", false}, // both ids given: they decide
        {true, "C1", "C1", "", 5, 6, "", "", false},    // one id only: the record numbers
        {true, "C1", "C1", "", 5, 5, "", "", true},
        {true, "", "C2", "C1", 5, 5, "", "", true},     // the order without an id: its number
        {true, "", "", "", 0, 0, "T1", "T1", true},     // no record yet: the temporary ids
        {true, "", "", "", 0, 0, "T1", "T2", false},
        {true, "", "", "", 0, 0, "", "", false},        // nothing to match by
        {true, "", "", "", 0, 7, "T1", "T1", true},
        {false, "C1", "C2", "C1", 5, 5, "T", "T", false}, // not a replace: it names no order
        {false, "", "", "", 0, 0, "T1", "T1", false},
    };
    for (const auto& c : cases) {
        COrderUpdateItem item;
        item.m_ClOrdId = QString::fromLatin1(c.itemClOrd);
        item.m_RecordId = c.itemRecord;
        item.m_TempId = QString::fromLatin1(c.itemTemp);
        COrderMsg msg;
        if (c.replace) msg.AddMsgReason(MsgReasons::Replace);
        msg.m_ClOrdId = QString::fromLatin1(c.msgClOrd);
        msg.m_OldClOrdId = QString::fromLatin1(c.msgOldClOrd);
        msg.m_RecordId = c.msgRecord;
        msg.m_TempId = QString::fromLatin1(c.msgTemp);
        // Called without a cache: the match depends on nothing but the item and the message, which
        // is why this test needs no fixture.
        EXPECT_EQ(CBaseCache::OrderItemMatchesMsg(item, msg), c.match)
            << c.replace << " " << c.itemClOrd << "/" << c.msgClOrd << "/" << c.msgOldClOrd << " " << c.itemRecord
            << "/" << c.msgRecord;
    }
}

// The selections keep up with the open orders as updates, fills, new orders, holds and
// a new session's lists change them.
TEST_F(BulkCancel, SelectionsFollowTheOpenOrders)
{
    // Every step changes the cache and then asks again, so a selection that relied on a stale
    // index of symbols, accounts or sides would show up at once.
    AddAll({{1, "ABC", 'B'}, {2, "ABC", 'S'}, {3, "XYZ", 'B'}});
    EXPECT_EQ(Select("ABC", 59), (Ids{1, 2}));
    Add({4, "ABC", 'B'});                // a new order
    // Record 3 was an XYZ order of ACC1. The update has to take it out of its old symbol and
    // account as well as put it into the new ones, which the empty XYZ selection below confirms.
    Add({3, "ABC", 'B', 5, 10, "ACC2"}); // a later record of an order moves it
    COrderUpdateMsg fill;
    fill.m_RecordId = 2;
    fill.m_Sym = "ABC";
    fill.m_Side = 'S';
    // Nothing left to fill closes the order, even though the record itself arrives as an ordinary
    // update.
    fill.m_LvsQty = 0;
    fill.m_Action = 'C';
    cache().UpdateOrder(fill, 'E'); // filled: no longer open
    EXPECT_EQ(Select("ABC", 59), (Ids{1, 3, 4}));
    EXPECT_EQ(Select("", 59, "ACC2"), (Ids{3}));
    EXPECT_TRUE(Select("XYZ", 59).empty());
    // A hold set on the cached order itself.
    cache().FindOpenOrder(4)->m_OrderFlags2 |= 0x10;
    // The flag was changed behind the cache's back, with no UpdateOrder call, so the hold has to
    // be read from the order at the time of the selection.
    EXPECT_EQ(Select("ABC", 59), (Ids{1, 3}));
    COrderUpdateMsg gone;
    gone.m_RecordId = 1;
    // Action D removes the order. The record number alone is enough to find it; the message names
    // no symbol or side.
    gone.m_Action = 'D';
    cache().UpdateOrder(gone, 'E');
    EXPECT_EQ(Select("ABC", 59), (Ids{3}));
    cache().ClearOrders('E');
    EXPECT_TRUE(Select("ABC", 59).empty());
    // Adding after a clear shows that the emptied lists take new orders again.
    Add({9, "ABC", 'T'});
    EXPECT_EQ(Select("ABC", 62), (Ids{9}));
}

// The record number and account identify the order to the server. Symbol and quantity stay blank
// although the cached order has ABC and 100, so a reader of the message must not expect them.
TEST_F(BulkCancel, CancelMessageCarriesOnlyWhatTheServerNeeds)
{
    Add({42, "ABC", 'S', 5, 10, "ACC7"});
    cache().CancelOrders("ABC", 59, {}, 'E');
    auto sent = server.Sent(MsgTypes::OrderMsg);
    // An ASSERT, because the next line reads the first element.
    ASSERT_EQ(sent.size(), 1u);
    auto* msg = dynamic_cast<COrderMsg*>(sent[0].get());
    ASSERT_TRUE(msg);
    EXPECT_TRUE(msg->HasReason(MsgReasons::Cancel));
    EXPECT_EQ(msg->m_RecordId, 42);
    EXPECT_EQ(msg->m_Acct, "ACC7");
    EXPECT_EQ(msg->m_Source, 'S');
    EXPECT_EQ(msg->m_OriginPid, "TRADER1");
    EXPECT_EQ(msg->m_Instrument, 'E');
    EXPECT_TRUE(msg->m_Sym.isEmpty());
    EXPECT_EQ(msg->m_Qty, 0);
    // Stamped with its origin as every cancel is.
    EXPECT_FALSE(msg->m_OriginHostName.isEmpty());
    EXPECT_EQ(msg->m_OriginHostName, msg->m_SourceHostName);
    EXPECT_EQ(msg->m_OriginIp, msg->m_SourceIp);
}

// A bulk cancel goes the road of every cancel: one action a second per order, a manager's
// origin, and the log line.
TEST_F(BulkCancel, CancelsGoTheRoadOfEveryCancel)
{
    AddAll({{1, "ABC", 'B'}, {2, "ABC", 'S'}});
    QStringList log;
    g.SetLogSink([&](const QString& line) { log.append(line); });
    cache().CancelOrders("ABC", 59, {}, 'E');
    // Read straight from the socket and not through the fixture's Sent, which would advance the
    // clock and let the repeated cancel below through.
    EXPECT_EQ(server.Sent(MsgTypes::OrderMsg).size(), 2u);
    server.frames.clear();
    // Again in the same second: refused, nothing goes.
    cache().CancelOrders("ABC", 60, {}, 'E');
    EXPECT_TRUE(server.Sent(MsgTypes::OrderMsg).empty());
    // Code 60 selects only the buy, order 1, so there is one refusal. The two sent lines logged
    // further down are both from the first round, which shows that a refused cancel is not logged
    // as sent.
    EXPECT_EQ(log.filter(QStringLiteral("Order refused(Only one order action allowed per second.)")).size(), 1)
        << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(log.filter(QStringLiteral("Cancel sent(RecID ")).size(), 2);
    // A second later order 1 may be acted on again. For a manager the origin comes from
    // m_strOriginPid in place of the process's own id.
    ++clock.now;
    g.m_cmdInfo.m_bMgr = true;
    g.m_cmdInfo.m_strOriginPid = "MANAGER9";
    cache().CancelOrders("ABC", 60, {}, 'E');
    auto sent = server.Sent(MsgTypes::OrderMsg);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(dynamic_cast<COrderMsg&>(*sent[0]).m_OriginPid, "MANAGER9");
    g.m_cmdInfo.m_bMgr = false;
    // The sink holds a reference to the local log list, so it must be removed before the test
    // returns.
    g.SetLogSink(nullptr);
}

// Mode 55 looks at buys, 56 at sells and 54 at each side separately. The best buy is the highest
// price and the best sell the lowest, with sells and shorts compared together: 10.05 short beats
// 10.10 sell. A market order (type 1) beats any price, and ties all go. Price type 3 and a type 5
// order priced 0 don't take part.
TEST_F(BulkCancel, BestPricedOrders)
{
    const struct {
        std::vector<OrderSpec> orders;
        int mode;
        Ids want;
    } cases[] = {
        {{{1, "ABC", 'B', 5, 10.00}, {2, "ABC", 'B', 5, 10.00}, {3, "ABC", 'B', 5, 9.99}}, 55, {1, 2}},
        {{{1, "ABC", 'B', 5, 10.00}, {2, "ABC", 'B', 1, 0}}, 55, {2}},
        {{{1, "ABC", 'B', 5, 10.00}, {2, "ABC", 'B', 1, 0, "ACC1", "TRADER1", 0x20000}}, 55, {1}},
        {{{1, "ABC", 'S', 5, 10.10}, {2, "ABC", 'T', 5, 10.05}, {3, "ABC", 'B', 5, 10.00}}, 56, {2}},
        {{{1, "ABC", 'S', 5, 10.10}, {2, "ABC", 'S', 1, 0}}, 56, {2}},
        {{{1, "ABC", 'S', 5, 10.10}, {3, "ABC", 'B', 5, 10.00}, {4, "ABC", 'B', 5, 0}}, 54, {1, 3}},
        {{{1, "ABC", 'B', 3, 10.00}, {2, "XYZ", 'B', 5, 11.0}}, 54, {}},
    };
    for (const auto& c : cases) {
        for (char i : {'E'})
            cache().ClearOrders(i);
        for (const OrderSpec& o : c.orders)
            Add(o);
        cache().CancelBestPricedOrders("ABC", 'E', c.mode);
        // The same ids return in every round, so the clock step inside Sent is needed here;
        // without it the rule of one action a second would refuse them.
        EXPECT_EQ(Sorted(Sent()), c.want) << "mode " << c.mode;
    }
}

// The reverse of the best-price choice, made for both sides in one call: the lowest buy and the
// highest sell, ties included. A market order counts as the best price, so it goes only when its
// side has nothing else: with a 9.90 buy beside it order 1 is taken, alone it is taken itself.
TEST_F(BulkCancel, WorstPricedOrders)
{
    const struct {
        std::vector<OrderSpec> orders;
        Ids want;
    } cases[] = {
        {{{1, "ABC", 'S', 5, 10.10}, {2, "ABC", 'S', 5, 10.20}}, {2}},
        {{{1, "ABC", 'B', 5, 9.90}, {2, "ABC", 'B', 1, 0}}, {1}},
        {{{2, "ABC", 'B', 1, 0}}, {2}},
        {{{1, "ABC", 'S', 1, 0}, {2, "ABC", 'S', 5, 10.0}}, {2}},
        {{{1, "ABC", 'B', 5, 9.90}, {2, "ABC", 'B', 5, 9.90}, {3, "ABC", 'S', 5, 10.5}}, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        cache().ClearOrders('E');
        for (const OrderSpec& o : c.orders)
            Add(o);
        cache().CancelWorstPricedOrders("ABC", 'E');
        EXPECT_EQ(Sorted(Sent()), c.want);
    }
}

// Newest and oldest go by record number, not by the order of arrival: 7, 3, 9 were added in that
// sequence, yet the newest is 9 and the oldest 3. The higher numbers 11 and 12 don't count, being
// held and of another symbol.
TEST_F(BulkCancel, LastOrderNewestOrOldest)
{
    AddAll({{7}, {3}, {9}, {11, "ABC", 'B', 5, 10, "ACC1", "TRADER1", 0, 0x10}, {12, "XYZ"}});
    EXPECT_TRUE(cache().CancelLastOrder("ABC", 'E', nullptr, true));
    EXPECT_EQ(Sent(), Ids{9});
    EXPECT_TRUE(cache().CancelLastOrder("ABC", 'E', nullptr, false));
    EXPECT_EQ(Sent(), Ids{3});
    EXPECT_TRUE(host.boxes.isEmpty());
    EXPECT_TRUE(host.questions.isEmpty());
}

// The only order is held. The call returns false whether or not the message box is shown; setting
// CxlBox to 0 silences the box and nothing else.
TEST_F(BulkCancel, LastOrderWithNothingCancelable)
{
    Add({1, "ABC", 'B', 5, 10, "ACC1", "TRADER1", 0, 0x10});
    EXPECT_FALSE(cache().CancelLastOrder("ABC", 'E', nullptr, true));
    ASSERT_EQ(host.boxes.size(), 1);
    EXPECT_EQ(host.boxes[0], "No ABC orders are currently cancelable.");
    host.settings["OES-Misc/CxlBox"] = 0;
    EXPECT_FALSE(cache().CancelLastOrder("ABC", 'E', nullptr, true));
    EXPECT_EQ(host.boxes.size(), 1);
    EXPECT_TRUE(Sent().empty());
}

// The answers are used up in turn: the first call is told no, sends nothing and returns false; the
// second is told yes and sends. A refusal leaves the order open, so it can be picked again.
TEST_F(BulkCancel, LastOrderAsksFirstWhenSet)
{
    host.settings["OES-Misc/CxlConfirm"] = 1;
    Add({5, "ABC", 'S', 5, 10.5});
    host.answers = {false, true};
    EXPECT_FALSE(cache().CancelLastOrder("ABC", 'E', nullptr, true));
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(cache().CancelLastOrder("ABC", 'E', nullptr, true));
    EXPECT_EQ(Sent(), Ids{5});
    ASSERT_EQ(host.questions.size(), 2);
    EXPECT_TRUE(host.questions[0].startsWith("Cancel this order?\n\nSELL 100 ABC 10.5 "))
        << host.questions[0].toStdString();
    EXPECT_EQ(host.captions, (QStringList{"Cancel Order Confirmation", "Cancel Order Confirmation"}));
}

// Built by hand because OrderSpec has no contract fields. The question puts the underlying,
// maturity, strike and CALL in brackets behind the order's own symbol; the maturity is turned from
// year-month-day into month/day/year, and price type 1 is written MKT.
TEST_F(BulkCancel, LastOrderOfAnOptionNamesTheContract)
{
    host.settings["OES-Misc/CxlConfirm"] = 1;
    COrderUpdateMsg u;
    u.m_RecordId = 8;
    u.m_Sym = "ABC1";
    u.m_Side = 'B';
    u.m_PriceType = 1;
    u.m_Qty = 2;
    u.m_LvsQty = 2;
    u.m_Underlying = "ABC";
    u.m_Maturity = "20270115";
    u.m_StrikePrice = 1250;
    u.m_PutCall = 'C';
    u.m_Action = 'C';
    ASSERT_TRUE(cache().UpdateOrder(u, 'O'));
    host.answers = {true};
    EXPECT_TRUE(cache().CancelLastOrder("ABC1", 'O', nullptr, true));
    ASSERT_EQ(host.questions.size(), 1);
    EXPECT_TRUE(host.questions[0].contains("ABC1 (ABC 01/15/2027 1250 CALL) MKT")) << host.questions[0].toStdString();
    QByteArray instruments;
    EXPECT_EQ(Sent(&instruments), Ids{8});
    EXPECT_EQ(instruments, "O");
}

// The question runs a message loop: an update that arrives meanwhile may replace (and
// free) the order picked, or close it.
TEST_F(BulkCancel, LastOrderLooksTheOrderUpAgainAfterTheQuestion)
{
    host.settings["OES-Misc/CxlConfirm"] = 1;
    Add({5});
    host.answers = {true};
    // Runs while the question is open, before the yes takes effect. The cancel must therefore find
    // the order again by its record number and return false when it is no longer open.
    host.onQuestion = [&] {
        COrderUpdateMsg u;
        u.m_RecordId = 5;
        u.m_Sym = "ABC";
        u.m_Side = 'B';
        u.m_LvsQty = 0; // filled meanwhile
        u.m_Action = 'C';
        cache().UpdateOrder(u, 'E');
    };
    EXPECT_FALSE(cache().CancelLastOrder("ABC", 'E', nullptr, true));
    EXPECT_TRUE(Sent().empty());

    Add({6});
    host.answers = {true};
    // The harsher case: the whole list is emptied, so a pointer kept from before the question
    // would refer to an order that no longer exists.
    host.onQuestion = [&] { cache().ClearOrders('E'); };
    EXPECT_FALSE(cache().CancelLastOrder("ABC", 'E', nullptr, true));
    EXPECT_TRUE(Sent().empty());
}

// An order is opening if it would add to the position. Long 100 makes the buys opening, and 0 + 0
// - 50 = -50 makes the sells and shorts so. FLAT comes to 100 + 0 - 100 = 0, where either side
// opens, so both 6 and 7 go. Order 8 is held and stays.
TEST_F(BulkCancel, OpeningOrdersFollowThePosition)
{
    AddAll({{1, "ABC", 'B', 5, 10, "LONG"},
            {2, "ABC", 'S', 5, 10, "LONG"},
            {3, "ABC", 'B', 5, 10, "SHORT"},
            {4, "ABC", 'S', 5, 10, "SHORT"},
            {5, "ABC", 'T', 5, 10, "SHORT"},
            {6, "ABC", 'B', 5, 10, "FLAT", "OTHER"},
            {7, "ABC", 'S', 5, 10, "FLAT"},
            {8, "ABC", 'B', 5, 10, "LONG", "TRADER1", 0, 0x10}});
    Position("LONG", "ABC", 100);
    Position("SHORT", "ABC", 0, 0, 50);
    Position("SHORT", "XYZ", 300); // another symbol
    Position("FLAT", "ABC", 100, 0, 100);
    // Called only to drain: it discards anything the position updates sent and starts a new
    // second.
    Sent();
    // The station filter does not apply here.
    host.settings["OES-Misc/CxlAllByTrader"] = 0;
    cache().CancelOpeningOrders("ABC", "LONG", 'E');
    EXPECT_EQ(Sorted(Sent()), (Ids{1}));
    // Empty symbol and account mean all of them, each order judged by its own account's position.
    // Order 1 goes a second time, which the clock step in Sent allows.
    cache().CancelOpeningOrders("", "", 'E');
    EXPECT_EQ(Sorted(Sent()), (Ids{1, 4, 5, 6, 7}));
}

// The position updates of the data server run the check before the cached position changes.
TEST_F(BulkCancel, PositionUpdateCancelsByAccountFlags)
{
    // The flag 0x2000000 cancels shorts (T) when an account turns long, unless 0x8000 is set in
    // the third flags; 0x8000000 cancels sells (S) when a long position ends. It is the change
    // that counts, not the state. In round 7 the position goes from 100 to 100 + 0 - 100 = 0, so
    // 71 goes; in round 9 it is still 50 and nothing does.
    const struct {
        qint32 flags2, flags3;
        int before; // the cached position; -1: none yet
        int opening, bought, sold;
        char instrument;
        Ids want;
    } cases[] = {
        {0x2000000, 0, -1, 0, 100, 0, 'E', {2}},           // a first position, long: open shorts go
        {0x2000000, 0, 0, 0, 100, 0, 'E', {2}},            // now long: open shorts go
        {0x2000000, 0, -20, 0, 100, 0, 'E', {2}},          // short before
        {0x2000000, 0x8000, 0, 0, 100, 0, 'E', {}},        // switched off
        {0, 0, 0, 0, 100, 0, 'E', {}},                     // not asked for
        {0x2000000, 0, 50, 0, 100, 0, 'E', {}},            // long already
        {0x8000000, 0, 100, 100, 0, 100, 'E', {1}},        // now flat: open long sales go
        {0x8000000, 0, 100, 100, 0, 150, 'E', {1}},        // now short
        {0x8000000, 0, 100, 100, 0, 50, 'E', {}},          // still long
        {0x8000000 | 0x2000000, 0, 0, 0, 100, 0, 'O', {}}, // options are left alone
    };
    int round = 0;
    for (const auto& c : cases) {
        // A symbol of its own per round keeps earlier orders and positions out of the way; ids
        // follow the same pattern, so the third round has 31, 32 and 33. The specs below point
        // into this array, which has to live until they are added.
        const QByteArray sym = "S" + QByteArray::number(++round);
        AddAll({{round * 10 + 1, sym.constData(), 'S'},
                {round * 10 + 2, sym.constData(), 'T'},
                {round * 10 + 3, sym.constData(), 'B'}});
        CAcctItem& acct = Account("ACC1");
        // Off while the starting position is put in, so that this step cannot cancel anything
        // itself. The flags under test are set only after that has been checked.
        acct.m_Flags2 = acct.m_Flags3 = 0;
        if (c.before >= 0) Position("ACC1", sym.constData(), c.before, 0, 0, c.instrument);
        EXPECT_TRUE(Sent().empty());
        acct.m_Flags2 = c.flags2;
        acct.m_Flags3 = c.flags3;
        Position("ACC1", sym.constData(), c.opening, c.bought, c.sold, c.instrument);
        Ids want;
        for (qint32 id : c.want)
            want.push_back(round * 10 + id);
        EXPECT_EQ(Sorted(Sent()), want) << round;
    }
}

// One order per instrument plus a held one. Locates (instrument B) and the held order stay. The
// ids are compared unsorted on purpose: the cancels go out instrument by instrument, in the order
// E, F, O, X. Swipes are dropped whatever their account, symbol or side.
TEST_F(BulkCancel, EverythingButLocatesAndHeldOrders)
{
    AddAll({{1, "ABC", 'B', 5, 10, "ACC1", "TRADER1", 0, 0, 'E'},
            {2, "ES", 'B', 5, 10, "ACC1", "TRADER1", 0, 0, 'F'},
            {3, "ABC1", 'B', 5, 10, "ACC1", "TRADER1", 0, 0, 'O'},
            {4, "EUR/USD", 'B', 5, 10, "ACC1", "TRADER1", 0, 0, 'X'},
            {5, "ABC", 'B', 5, 10, "ACC1", "TRADER1", 0, 0, 'B'},
            {6, "ABC", 'B', 5, 10, "ACC1", "TRADER1", 0, 0x10, 'E'}});
    StartSwipe("SW1", "ABC", 'B');
    StartSwipe("SW2", "XYZ", 'S', "ACC2");
    cache().CancelAllOpenOrders();
    QByteArray instruments;
    EXPECT_EQ(Sent(&instruments), (Ids{1, 2, 3, 4}));
    EXPECT_EQ(instruments, "EFOX");
    EXPECT_TRUE(cache().m_swipeOrders.empty());
}

// The smart swipe orders that match go first; they send no cancel of their own.
TEST_F(BulkCancel, CancelsDropTheMatchingSwipes)
{
    AddAll({{1, "ABC", 'B'}, {2, "ABC", 'S'}});
    StartSwipe("SW1", "ABC", 'B');
    StartSwipe("SW2", "ABC", 'S');
    StartSwipe("SW3", "ABC", 'B', "ACC2");
    StartSwipe("SW4", "XYZ", 'B');
    // A swipe must match in side, symbol and account to be dropped. SW2 differs in side, SW3 in
    // account and SW4 in symbol, so only SW1 goes, and the one message sent is for the ordinary
    // order 1.
    cache().CancelOrders("ABC", 60, "ACC1", 'E');
    EXPECT_EQ(Sent(), (Ids{1}));
    EXPECT_FALSE(cache().FindSwipeOrder(u"SW1"));
    EXPECT_TRUE(cache().FindSwipeOrder(u"SW2"));
    EXPECT_TRUE(cache().FindSwipeOrder(u"SW3"));
    EXPECT_TRUE(cache().FindSwipeOrder(u"SW4"));
    // Without a symbol no swipe matches, and none loses its books.
    cache().CancelOrders("", 59, "", 'E');
    EXPECT_EQ(cache().m_swipeOrders.size(), 3u);
}

// Adds a second socket that plays a local client program. Its requests enter through the message
// handler, cancels go out on the server socket and the answers come back on this one, so the two
// directions can be checked apart.
struct ClientCancel : BulkCancel {
    SocketPair client{4242};
    ClientCancel()
    {
        AddClient(client);
        AddAll({{1, "ABC", 'B'}, {2, "ABC", 'S'}, {3, "ABC", 'T'}, {4, "ABC", 'S', 5, 10, "ACC2"}, {5, "XYZ", 'S'}});
    }
    // The action carries the same side codes as CancelOrders, and the text is symbol, account and
    // instrument joined by underscores, such as ABC_ACC1_E.
    void Request(int kind, const char* text)
    {
        CGeneralMsg msg;
        msg.m_Action = kind;
        msg.m_Value = text;
        HandleReceived(msg, client.raw);
    }
    // Counts the general messages with action 15, the reply that tells a client its request is
    // finished, and empties the frames so that each request is counted on its own.
    int Answers()
    {
        int n = 0;
        for (auto& m : client.Sent(MsgTypes::GeneralMsg))
            if (auto* gm = dynamic_cast<CGeneralMsg*>(m.get()); gm && gm->m_Action == 15) ++n;
        client.frames.clear();
        return n;
    }
};

// A well-formed request is answered once, even if the user says no, so the client isn't left
// waiting. Text with fewer than three parts, such as AB_E, is dropped with neither question nor
// answer. An empty account in ABC__E takes in ACC2's order 4 too.
TEST_F(ClientCancel, SymbolRequestsAskThenAnswer)
{
    const struct {
        int kind;
        const char* text;
        bool yes;
        Ids want;
        int answers;
        const char* question;
    } cases[] = {
        {63,
         "ABC_ACC1_E",
         true,
         {2, 3},
         1,
         "Are you sure you want to cancel all of the open SELL and SHORT orders for ABC?"},
        {59, "ABC__E", true, {1, 2, 3, 4}, 1, "Are you sure you want to cancel all of the open orders for ABC?"},
        {60, "ABC_ACC1_E", false, {}, 1, "Are you sure you want to cancel all of the open BUY orders for ABC?"},
        {61, "AB_E", true, {}, 0, nullptr},
        {61, "ABCDE", true, {}, 0, nullptr},
        {61, "", true, {}, 0, nullptr},
        // Without a symbol: every symbol of the account.
        {61, "_ACC1_E", true, {2, 5}, 1, "Are you sure you want to cancel all of the open SELL orders for ACC1?"},
    };
    for (const auto& c : cases) {
        host.questions.clear();
        host.captions.clear();
        host.answers = {c.yes};
        Request(c.kind, c.text);
        EXPECT_EQ(Sorted(Sent()), c.want) << c.text;
        EXPECT_EQ(Answers(), c.answers) << c.text;
        if (c.question) {
            ASSERT_EQ(host.questions.size(), 1) << c.text;
            EXPECT_EQ(host.questions[0], c.question);
            // Its caption names the sides; No is the default answer.
            ASSERT_EQ(host.captions.size(), 1) << c.text;
            // Cuts out what stands between open and orders, blanks included. For code 63 that is
            // SELL and SHORT; for code 59 it is a single blank, which gives the caption Cancel All
            // Open Orders Confirmation (No).
            const QString side = host.questions[0].section(QStringLiteral("open"), 1).section(QStringLiteral("orders"), 0, 0);
            EXPECT_EQ(host.captions[0], QStringLiteral("Cancel All Open%1Orders Confirmation (No)").arg(side)) << c.text;
        } else {
            EXPECT_TRUE(host.questions.isEmpty()) << c.text;
        }
    }
}

TEST_F(ClientCancel, WithoutConfirmationNothingIsAsked)
{
    // Turns off only the question. The cancel still goes out and the client still gets its answer.
    host.settings["OES-Misc/MultiCxlConfirm"] = 0;
    Request(62, "ABC_ACC1_E");
    EXPECT_EQ(Sent(), Ids{3});
    EXPECT_TRUE(host.questions.isEmpty());
    EXPECT_EQ(Answers(), 1);
}

// Cancel-all is a session message: a local client's is dropped, the data server's runs.
TEST_F(ClientCancel, CancelAllComesFromTheDataServerOnly)
{
    // A yes is ready and waiting, so the empty result comes from the request being dropped by its
    // sender and not from a refusal.
    host.answers = {true};
    Request(73, "");
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(host.questions.isEmpty());
    EXPECT_EQ(Answers(), 0);

    CGeneralMsg msg;
    msg.m_Action = 73;
    host.answers = {true};
    // The same action, now from the data socket, is asked about once and takes every order, across
    // both accounts and symbols.
    HandleReceived(msg, g.m_pDataSocket);
    EXPECT_EQ(Sorted(Sent()), (Ids{1, 2, 3, 4, 5}));
    ASSERT_EQ(host.questions.size(), 1);
    EXPECT_EQ(host.questions[0], "Are you sure you want to cancel all of the open orders?");
    EXPECT_EQ(host.captions, QStringList{"Cancel All Open Orders Confirmation (No)"});
}

// The satellite gets its one answer after a no as well as after a yes; only the cancels depend on
// what the user says.
TEST_F(ClientCancel, CancelAllForASatelliteAnswersItEitherWay)
{
    host.answers = {false};
    cache().CancelAllOpenOrdersForSatellite(client.raw);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Answers(), 1);
    host.answers = {true};
    cache().CancelAllOpenOrdersForSatellite(client.raw);
    EXPECT_EQ(Sent().size(), 5u);
    EXPECT_EQ(Answers(), 1);
    EXPECT_GE(host.fronts, 3);
}

} // namespace
