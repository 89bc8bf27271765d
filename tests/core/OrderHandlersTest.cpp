// Order and execution updates: the cached orders and their keys, the lists loaded
// block by block, what is applied while they load, a new session's resynchronisation,
// and the notices.
#include <gtest/gtest.h>

#include "common/CoreTestUtil.h"
#include "common/TestHooks.h"
#include "core/cache/DeskStageOrder.h"
#include "core/cache/ItemInfo.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/accounts/StationConfigMsgs.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "protocol/session/LogMsgs.h"
#include "protocol/session/LoginMsgs.h"

namespace {

struct Orders : CoreFixture {
    SocketPair server;
    TempCwd cwd;
    TestReceiver window{7};
    Orders()
    {
        UseDataSocket(server);
        g.m_cmdInfo.m_strPid = "TRADER1";
        host.windows = {&window};
    }
    void Single(CBaseMsg& msg) { HandleReceived(msg, g.m_pDataSocket); }
    void Update(qint32 recordId, int status, int leaves, const char* tempId = "", char action = 'C',
                int type = MsgTypes::OrderUpdateMsg)
    {
        COrderUpdateMsg u;
        u.m_type = type;
        u.m_Object = "ACCT1";
        u.m_Acct = "ACCT1";
        u.m_Sym = "IBM";
        u.m_RecordId = recordId;
        u.m_Status = status;
        u.m_LvsQty = leaves;
        u.m_Qty = 100;
        u.m_TempId = tempId;
        u.m_Action = action;
        Single(u);
    }
    // An IBM order of a list page: open while it has leaves, filled without; tempId is the sent order it
    // names, if any.
    struct Listed {
        qint32 id;
        int leaves;
        const char* tempId = "";
    };
    // The page of the instrument's order list with the orders, asked for a block of asked.
    static void FillPage(COrderListRplyMsg& reply, char instrument, std::initializer_list<Listed> orders,
                         int asked = 250)
    {
        reply.m_Instrument = instrument;
        reply.m_RqstRecordCnt = asked;
        for (const Listed& o : orders) {
            COrderUpdateItem item;
            item.m_RecordId = o.id;
            item.m_LvsQty = o.leaves;
            item.m_TempId = o.tempId;
            item.m_Sym = "IBM";
            item.m_Status = o.leaves > 0 ? OrderStatus::New : OrderStatus::Filled;
            reply.m_OrderUpdateList.push_back(std::make_unique<COrderUpdateItem>(item));
        }
    }
    void ListPage(char instrument, std::initializer_list<Listed> orders, int asked = 250)
    {
        COrderListRplyMsg reply;
        FillPage(reply, instrument, orders, asked);
        Single(reply);
    }
    COrderUpdateItem* Order(const char* key) { return cache().FindOrderByKey(QString::fromLatin1(key)); }
    bool Open(const char* key) { return cache().GetOpenOrderMap('E')->count(QString::fromLatin1(key)) != 0; }
    int ListRequests() const
    {
        int n = 0;
        for (const QByteArray& f : const_cast<Orders*>(this)->server.Frames())
            n += f.contains("~2=0021~");
        return n;
    }
    void SendOrder(const char* tempId, int qty = 100)
    {
        COrderMsg msg;
        msg.m_Instrument = 'E';
        msg.m_TempId = tempId;
        msg.m_Sym = "IBM";
        msg.m_Qty = qty;
        ASSERT_TRUE(cache().AddSentOrder(msg));
    }
};

} // namespace

TEST(OrderCache, SentOrderIsReKeyedByItsFirstUpdate)
{
    Orders t;
    t.cache().RequestOrderList(0, 'E');
    t.ListPage('E', {});
    t.SendOrder("T-1");
    EXPECT_TRUE(t.Open("T-1"));
    EXPECT_EQ(t.Order("T-1")->m_Status, OrderStatus::New);
    EXPECT_EQ(t.Order("T-1")->m_LvsQty, 100);

    t.Update(501, OrderStatus::New, 100, "T-1");
    EXPECT_EQ(t.Order("T-1"), nullptr);
    ASSERT_TRUE(t.cache().FindOrder(501));
    EXPECT_TRUE(t.Open("501"));
    ASSERT_EQ(t.window.messages.size(), 0u); // nobody registered for the account yet

    struct Step {
        int status;
        int leaves;
        char action;
        int expectStatus;
        bool open;
        bool found;
    } steps[] = {
        {OrderStatus::PartiallyFilled, 50, 'C', OrderStatus::PartiallyFilled, true, true},
        {OrderStatus::Statused, 50, 'C', OrderStatus::PartiallyFilled, true, true}, // keeps the status
        {OrderStatus::Filled, 0, 'C', OrderStatus::Filled, false, true},            // stays, not open
        {OrderStatus::Filled, 0, 'D', OrderStatus::Filled, false, false},           // deleted
    };
    for (const Step& s : steps) {
        t.Update(501, s.status, s.leaves, "", s.action);
        COrderUpdateItem* o = t.cache().FindOrder(501);
        EXPECT_EQ(o != nullptr, s.found) << s.status << s.action;
        if (o) {
            EXPECT_EQ(o->m_Status, s.expectStatus);
        }
        EXPECT_EQ(t.Open("501"), s.open);
    }
    EXPECT_EQ(t.cache().DeletedOrders().size(), 1u);

    // A sent order that never got a record id can be dropped; one that did cannot.
    t.SendOrder("T-2");
    COrderMsg returned;
    returned.m_Instrument = 'E';
    returned.m_TempId = "T-2";
    t.cache().DropUnconfirmedOrder(returned);
    EXPECT_EQ(t.Order("T-2"), nullptr);
}

// A new list frees the records of the old one: the windows hear it first, while the records are still
// there to let go of, at the first page asked for and at a second login.
TEST(OrderCache, WindowsHearOfANewListBeforeTheOldRecordsGo)
{
    Orders t;
    t.cache().RequestOrderList(0, 'E');
    t.ListPage('E', {{1, 100}, {2, 0}});
    ASSERT_NE(t.cache().FindOrder(1), nullptr);
    std::vector<qint32> heldAtReset;
    t.window.onOrderListReset = [&](char instrument) {
        if (instrument != 'E') return;
        for (qint32 id : {1, 2, 3})
            if (t.cache().FindOrder(id, 'E')) heldAtReset.push_back(id);
    };

    t.window.orderListResets.clear();
    t.cache().RequestOrderList(0, 'E');
    EXPECT_EQ(t.window.orderListResets, QByteArray("E"));
    EXPECT_EQ(heldAtReset, (std::vector<qint32>{1, 2}));
    EXPECT_EQ(t.cache().FindOrder(1), nullptr);
    t.cache().RequestOrderList(0, 'E'); // asked already: nothing is freed, nobody told
    EXPECT_EQ(t.window.orderListResets, QByteArray("E"));
    t.ListPage('E', {{3, 100}});

    // A second login empties every instrument's orders and executions.
    heldAtReset.clear();
    t.window.orderListResets.clear();
    t.window.tradeListResets.clear();
    CLoginMsg reply;
    t.handler().OnLoggedIn(reply, true);
    EXPECT_TRUE(t.window.orderListResets.startsWith("EOFXB")) << t.window.orderListResets.constData();
    EXPECT_TRUE(t.window.tradeListResets.startsWith("EOFX")) << t.window.tradeListResets.constData();
    EXPECT_EQ(heldAtReset, std::vector<qint32>{3});
    EXPECT_EQ(t.cache().FindOrder(3), nullptr);
}

TEST(OrderCache, ListsBlockByBlock)
{
    Orders t;
    t.cache().RequestOrderList(0, 'E');
    t.cache().RequestOrderList(0, 'E'); // the same login asks once
    EXPECT_EQ(t.ListRequests(), 1);
    t.cache().RequestOrderList(0, 'A'); // no maps, no marks
    EXPECT_EQ(t.ListRequests(), 2);

    CListProgress& lists = t.cache().Lists();
    // A full block: the next one is wanted; a trader's station asks for it at once.
    COrderListRplyMsg full;
    full.m_Instrument = 'E';
    full.m_RqstRecordCnt = 250;
    for (int i = 1; i <= 250; ++i) {
        auto item = std::make_unique<COrderUpdateItem>();
        item->m_RecordId = i;
        item->m_LvsQty = i % 2;
        full.m_OrderUpdateList.push_back(std::move(item));
    }
    t.Single(full);
    EXPECT_EQ(lists.m_lastOrderId[0], 250);
    EXPECT_TRUE(lists.m_orderListContinues[0]);
    EXPECT_TRUE(lists.m_orderListRequested[0]);
    EXPECT_FALSE(lists.m_orderListComplete[0]);
    EXPECT_EQ(t.ListRequests(), 2);
    EXPECT_EQ(t.cache().GetOrderMap('E')->size(), 250u);
    EXPECT_EQ(t.cache().GetOpenOrderMap('E')->size(), 125u);

    // While it loads, an update of an order the list has passed is applied; a later one is not.
    t.Update(249, OrderStatus::Canceled, 0);
    EXPECT_EQ(t.cache().FindOrder(249)->m_Status, OrderStatus::Canceled);
    t.Update(251, OrderStatus::New, 100);
    EXPECT_EQ(t.cache().FindOrder(251), nullptr);

    // The empty block that follows a full one completes the list.
    t.g.m_stationType = 'T';
    t.ListPage('E', {}, 250);
    EXPECT_TRUE(lists.m_orderListComplete[0]);
    EXPECT_FALSE(lists.m_orderListRequested[0]);
    EXPECT_EQ(t.window.orderListsLoaded, QByteArray("E"));
    t.Update(251, OrderStatus::New, 100);
    EXPECT_NE(t.cache().FindOrder(251), nullptr);

    // An order list of an instrument without maps changes nothing.
    t.ListPage('A', {{1, 1}});
    EXPECT_EQ(t.window.orderListsLoaded, QByteArray("E"));
}

// Off a trader's station the next blocks wait for the main window's list timer, which asks for
// each continued list once, from its last record id.
TEST(OrderCache, ContinuedBlocksWaitForTheListTimer)
{
    Orders t;
    t.g.m_stationType = 'M';
    t.cache().RequestOrderList(0, 'E');
    t.cache().RequestTradeList(0, 'O');
    COrderListRplyMsg full;
    full.m_Instrument = 'E';
    full.m_RqstRecordCnt = CBaseCache::OrderPageSize;
    for (int i = 1; i <= CBaseCache::OrderPageSize; ++i) {
        auto item = std::make_unique<COrderUpdateItem>();
        item->m_RecordId = i;
        full.m_OrderUpdateList.push_back(std::move(item));
    }
    t.Single(full);
    CListProgress& lists = t.cache().Lists();
    lists.m_lastTradeId[CBaseCache::TradeIndex('O')] = 300;
    lists.m_tradeListContinues[CBaseCache::TradeIndex('O')] = true;
    EXPECT_EQ(t.ListRequests(), 1);

    t.cache().RequestContinuedLists();
    t.cache().RequestContinuedLists();
    const auto orders = t.server.Sent(MsgTypes::OrderListRqstMsg);
    ASSERT_EQ(orders.size(), 2u);
    EXPECT_EQ(static_cast<COrderListRqstMsg&>(*orders[1]).m_RecordId, CBaseCache::OrderPageSize);
    EXPECT_EQ(orders[1]->m_Instrument, 'E');
    const auto trades = t.server.Sent(MsgTypes::TradeListRqstMsg);
    ASSERT_EQ(trades.size(), 2u);
    EXPECT_EQ(static_cast<CTradeListRqstMsg&>(*trades[1]).m_RecordId, 300);
    EXPECT_EQ(trades[1]->m_Instrument, 'O');
    EXPECT_FALSE(lists.m_orderListContinues[0]);
}

TEST(OrderCache, ListedOrderReplacesTheOneHeldWithoutLeavingItOpen)
{
    Orders t;
    t.cache().RequestOrderList(0, 'E');
    t.ListPage('E', {{10, 100}}, 1); // a full block of one
    EXPECT_TRUE(t.Open("10"));
    t.ListPage('E', {{10, 0}}, 1); // the same order again, now done
    EXPECT_FALSE(t.Open("10"));
    EXPECT_EQ(t.cache().GetOrderMap('E')->size(), 1u);
}

TEST(OrderCache, OrderSentWhileTheListLoadsLeavesNoPhantom)
{
    Orders t;
    t.cache().RequestOrderList(0, 'E');
    t.ListPage('E', {{500, 0}}, 1); // loading, last order id 500
    t.SendOrder("T-9");
    // Its first update is past the list's progress, yet it re-keys the sent order.
    t.Update(600, OrderStatus::New, 100, "T-9");
    EXPECT_EQ(t.Order("T-9"), nullptr);
    EXPECT_FALSE(t.Open("T-9"));
    ASSERT_NE(t.cache().FindOrder(600), nullptr);
    // Its fill arrives before the list gets there: the list's block brings it.
    t.Update(600, OrderStatus::Filled, 0);
    t.ListPage('E', {{600, 0}}, 250);
    EXPECT_FALSE(t.Open("600"));
    EXPECT_EQ(t.cache().GetOpenOrderMap('E')->size(), 0u);

    // A list item that names the sent order's TempId takes its place as well.
    t.SendOrder("T-10");
    COrderListRplyMsg reply;
    Orders::FillPage(reply, 'E', {{700, 100, "T-10"}});
    t.cache().LoadOrderListReply(reply);
    EXPECT_EQ(t.Order("T-10"), nullptr);
    EXPECT_TRUE(t.Open("700"));
}

TEST(OrderCache, NewSessionResynchronises)
{
    Orders t;
    t.g.m_loginState = 0;
    // A first session: the login asks for the order list, the station configuration that
    // follows it for the accounts; the list completes and its orders are cached.
    CLoginMsg login;
    t.Single(login);
    ASSERT_TRUE(t.g.IsLoggedIn());
    EXPECT_TRUE(t.server.Sent(MsgTypes::AcctRqstMsg).empty());
    CStationConfigMsg config;
    t.Single(config);
    EXPECT_EQ(t.server.Sent(MsgTypes::AcctRqstMsg).size(), 1u);
    EXPECT_EQ(t.ListRequests(), 1);
    t.cache().RequestOrderList(0, 'E'); // asked once per login
    EXPECT_EQ(t.ListRequests(), 1);
    t.ListPage('E', {{1, 100}, {2, 100}});
    EXPECT_TRUE(t.cache().Lists().m_orderListComplete[0]);
    ASSERT_NE(t.cache().FindOrder(1), nullptr);

    // The session ends (the data server logs the station out).
    CLogoutMsg logout;
    t.Single(logout);
    EXPECT_FALSE(t.g.IsLoggedIn());
    EXPECT_EQ(t.g.m_pDataSocket, nullptr);
    EXPECT_EQ(t.server.Sent(MsgTypes::LogoutMsg).size(), 1u);
    const CListProgress& lists = t.cache().Lists();
    EXPECT_FALSE(lists.m_orderListComplete[0]);
    EXPECT_FALSE(lists.m_orderListRequested[0]);
    EXPECT_FALSE(lists.m_tradeListRequested[0]);

    // Updates of the new connection are not applied on top of the old lists.
    SocketPair second;
    t.UseDataSocket(second, false);
    COrderUpdateMsg stale;
    stale.m_RecordId = 1;
    stale.m_Status = OrderStatus::Canceled;
    t.HandleReceived(stale, second.raw);
    EXPECT_EQ(t.cache().FindOrder(1)->m_Status, OrderStatus::New);

    // The next login asks for the accounts (the configuration is in) and the lists again,
    // and nothing stale remains.
    t.HandleReceived(login, second.raw);
    EXPECT_EQ(second.Sent(MsgTypes::AcctRqstMsg).size(), 1u);
    EXPECT_EQ(second.Sent(MsgTypes::OrderListRqstMsg).size(), 1u);
    EXPECT_EQ(t.cache().GetOrderMap('E')->size(), 0u);
    EXPECT_EQ(t.cache().GetOpenOrderMap('E')->size(), 0u);
    t.ListPage('E', {{2, 100}});
    EXPECT_EQ(t.cache().FindOrder(1), nullptr);
    EXPECT_NE(t.cache().FindOrder(2), nullptr);
}

namespace {
// The automation events of orders, as the automation server would queue them.
struct OrderEventRecorder : CAutomationHost {
    void QueueOrderUpdateEvent(const COrderUpdateMsg& msg) override
    {
        updates.append(msg.m_TempId + u':' + QString::number(msg.m_Status));
    }
    void QueueOrderRejectEvent(const COrderMsg& msg) override { rejects.append(msg.m_TempId + u':' + msg.m_Text); }
    QStringList updates, rejects;
};

// A new order of the window, through the road's send (no checks).
void SendThroughRoad(CGlobal& g, const char* tempId, qint32 window)
{
    COrderMsg msg;
    msg.AddMsgReason(MsgReasons::Create);
    msg.m_Instrument = 'E';
    msg.m_TempId = tempId;
    msg.m_Acct = "ACCT1";
    msg.m_Sym = "IBM";
    msg.m_Side = 'B';
    msg.m_Qty = 100;
    msg.m_SourceThreadId = window;
    ASSERT_EQ(g.GetOrderChecker().SendOrderMessage(msg, nullptr, nullptr, true), QString::fromLatin1(tempId));
}
} // namespace

TEST(OrderCache, OrdersLostWithTheLinkAreReportedAfterTheNextLoginsOrderList)
{
    Orders t;
    OrderEventRecorder events;
    t.g.SetAutomationHost(&events);
    QStringList log;
    const ScopedLogSink logHook(t.g, [&](const QString& line) { log.append(line); });
    t.g.m_loginState = 0;
    CLoginMsg login;
    t.Single(login);
    t.ListPage('E', {});
    ASSERT_TRUE(t.cache().Lists().m_orderListComplete[0]);

    for (const char* id : {"T-1", "T-2", "T-3", "T-4"})
        SendThroughRoad(t.g, id, t.window.ReceiverId());
    EXPECT_EQ(t.cache().CountUnconfirmedOrders(), 4u);
    t.Update(501, OrderStatus::New, 100, "T-1"); // the server confirms it
    COrderMsg returned;                          // the server returns it
    returned.m_Instrument = 'E';
    returned.m_TempId = "T-2";
    returned.m_Sym = "IBM";
    returned.SetRejectReason(MsgRejectReasons::InvalidAcct);
    returned.m_Text = "Unknown account";
    t.Single(returned);
    EXPECT_EQ(t.cache().CountUnconfirmedOrders(), 2u) << "T-3 and T-4 are on their way";

    // The link goes; the next login's list has T-3 but not T-4. T-5 goes out after the login.
    CLogoutMsg logout;
    t.Single(logout);
    SocketPair second;
    t.UseDataSocket(second, false);
    t.HandleReceived(login, second.raw);
    SendThroughRoad(t.g, "T-5", t.window.ReceiverId());
    const size_t repliesBefore = t.window.replies.size();
    const size_t noticesBefore = t.host.notices.size();
    events.updates.clear();
    events.rejects.clear();
    COrderListRplyMsg reply;
    Orders::FillPage(reply, 'E', {{503, 100, "T-3"}});
    t.HandleReceived(reply, second.raw);

    // T-4 alone: rejected in the cache, an order update and a reject record for the automation
    // clients, the reject record to its window, a notice and a line in the log; nothing resent.
    const COrderUpdateItem* lost = t.Order("T-4");
    ASSERT_NE(lost, nullptr);
    EXPECT_EQ(lost->m_Status, OrderStatus::Rejected);
    EXPECT_FALSE(t.Open("T-4"));
    EXPECT_EQ(t.Order("T-5")->m_Status, OrderStatus::New) << "sent after the login: not judged by its list";
    const QString reason = QStringLiteral("Order not received by the server (connection lost)");
    EXPECT_EQ(events.updates, QStringList{QStringLiteral("T-4:%1").arg(OrderStatus::Rejected)});
    EXPECT_EQ(events.rejects, QStringList{QStringLiteral("T-4:") + reason});
    ASSERT_EQ(t.window.replies.size(), repliesBefore + 1);
    EXPECT_EQ(t.window.replies.back(), int(MsgTypes::OrderMsg));
    ASSERT_EQ(t.host.notices.size(), noticesBefore + 1);
    EXPECT_EQ(t.host.notices.back().title, QStringLiteral("Order Rejected"));
    EXPECT_TRUE(t.host.notices.back().text.startsWith(reason));
    EXPECT_EQ(log.filter(reason).size(), 1) << log.join(u'|').toStdString();
    EXPECT_TRUE(log.filter(reason)[0].contains(QStringLiteral("T-4")));
    EXPECT_EQ(second.Sent(MsgTypes::OrderMsg).size(), 1u) << "only T-5 went out on the new link";
    EXPECT_EQ(t.cache().CountUnconfirmedOrders(), 1u);

    t.g.SetAutomationHost(&t.host);
}

TEST(OrderCache, ARefusedOrderListReportsNothingAsNotReceived)
{
    Orders t;
    SendThroughRoad(t.g, "T-9", t.window.ReceiverId());
    t.cache().MarkUnconfirmedForRelogin();
    COrderListRplyMsg reply;
    reply.m_Instrument = 'E';
    reply.SetRejectReason(MsgRejectReasons::AccessDenied);
    t.Single(reply);
    EXPECT_EQ(t.cache().CountUnconfirmedOrders(), 1u);
    EXPECT_EQ(t.Order("T-9")->m_Status, OrderStatus::New);
    t.ListPage('E', {});
    EXPECT_EQ(t.cache().CountUnconfirmedOrders(), 0u);
    EXPECT_EQ(t.Order("T-9")->m_Status, OrderStatus::Rejected);
}

TEST(OrderCache, ExecutionsApplyAsTheirListAllows)
{
    Orders t;
    const auto trade = [&](qint32 id, char action = 'C') {
        CTradeUpdateMsg u;
        u.m_RecordId = id;
        u.m_Sym = "IBM";
        u.m_Currency = "USD";
        u.m_Action = action;
        t.Single(u);
    };
    trade(5);
    EXPECT_TRUE(t.cache().GetTradeMap('E')->empty()); // no list requested yet
    t.cache().RequestTradeList(0, 'E');
    CTradeListRplyMsg page;
    page.m_Instrument = 'E';
    page.m_RqstRecordCnt = 250;
    t.Single(page);
    EXPECT_TRUE(t.cache().Lists().m_tradeListComplete[0]);
    trade(5);
    EXPECT_EQ(t.cache().GetTradeMap('E')->size(), 1u);
    trade(5, 'D');
    EXPECT_TRUE(t.cache().GetTradeMap('E')->empty());
}

TEST(OrderNotices, RejectionsDeskOrdersAndAlerts)
{
    struct Case {
        const char* what;
        int flags;
        int orderFlags;
        char type;
        char subType;
        const char* dest;
        int status;
        int parent;
        int swipeSuppress;
        const char* title; // expected notice, or null for none
        COLORREF background;
    } cases[] = {
        {"rejection", 0, 0, 'O', 'J', "NSDQ", 12, 0, 1, "Order Rejected", 0x006060},
        {"swipe child's rejection, suppressed", 0, 0x100000, 'O', 'J', "NSDQ", 12, 0, 1, nullptr, 0},
        {"swipe child's rejection, not suppressed", 0, 0x100000, 'O', 'J', "NSDQ", 12, 0, 0, "Order Rejected",
         0x006060},
        {"new desk order", 0, 0, 0, 0, "DESK", 13, 0, 1, "DESK Order Update", 0},
        {"desk order without the notice", 0, 0x400, 0, 0, "DESK", 13, 0, 1, nullptr, 0},
        {"desk child", 0, 0, 0, 0, "DESK", 13, 7, 1, nullptr, 0},
        {"alert of a FIX API order", 5, 0, 0, 0, "NSDQ", 13, 0, 1, "Log Message With Alert Received", 0x0072E4},
        {"alert", 1, 0, 0, 0, "NSDQ", 13, 0, 1, "Log Message With Alert Received", 0x4040FF},
    };
    for (const Case& c : cases) {
        Orders t;
        t.g.m_stationCfg.m_features[0] |= 1u << 13; // the order desk right
        t.host.settings["OES-Misc/AlertBox"] = 1;
        t.host.settings["General/DeskBox"] = 1;
        t.host.settings["OES-Misc/SwipeSuppress"] = c.swipeSuppress;
        COrderUpdateMsg u;
        u.m_RecordId = 1;
        u.m_Flags = c.flags;
        u.m_OrderFlags = c.orderFlags;
        u.m_Type = c.type;
        u.m_SubType = c.subType;
        u.m_Dest = c.dest;
        u.m_Status = c.status;
        u.m_ParentRecordId = c.parent;
        u.m_LogMsg = "text";
        t.Single(u);
        if (!c.title) {
            EXPECT_TRUE(t.host.notices.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(t.host.notices.size(), 1u) << c.what;
        EXPECT_EQ(t.host.notices[0].title, QString::fromLatin1(c.title)) << c.what;
        EXPECT_EQ(t.host.notices[0].background, c.background) << c.what;
    }
}

TEST(OrderNotices, PriceChangesOfExecutions)
{
    for (const auto& [text, shown] :
         {std::pair{"ORDER PRICE CHANGED to 10.05", true}, std::pair{"Order Price Changed to 10.05", false}}) {
        Orders t;
        CTradeUpdateMsg u;
        u.m_LogMsg = text;
        t.Single(u);
        EXPECT_EQ(t.host.notices.size(), shown ? 1u : 0u) << text;
    }
}

namespace {
struct OrderEventCounter : CAutomationHost {
    void QueueOrderUpdateEvent(const COrderUpdateMsg& msg) override { orders.append(msg.m_RecordId); }
    void QueueTradeUpdateEvent(const CTradeUpdateMsg& msg) override { trades.append(msg.m_RecordId); }
    QList<qint32> orders, trades;
};
} // namespace

// The automation clients hear of the updates the cache takes, not of those left for the list.
TEST(OrderCache, AutomationEventsFollowTheAppliedTest)
{
    Orders t;
    OrderEventCounter events;
    t.g.SetAutomationHost(&events);
    t.Update(501, OrderStatus::New, 100);
    CTradeUpdateMsg trade;
    trade.m_RecordId = 9;
    trade.m_Sym = "IBM";
    t.Single(trade);
    EXPECT_TRUE(events.orders.isEmpty()) << "no list requested yet";
    EXPECT_TRUE(events.trades.isEmpty());
    t.cache().RequestOrderList(0, 'E');
    t.ListPage('E', {{500, 100}}, 1); // a full block: the list goes on after 500
    t.Update(499, OrderStatus::New, 100);
    t.Update(501, OrderStatus::New, 100);
    EXPECT_EQ(events.orders, QList<qint32>{499});
    t.g.SetAutomationHost(&t.host);
}

// An equity update raises its account's highest order sequence, taken or not.
TEST(OrderCache, TheAccountsHighestSequenceFollowsItsUpdates)
{
    Orders t;
    CAcctRplyMsg page;
    AddAccountItem(page, "ACCT1").m_SeqNo = 10;
    t.Single(page);
    const auto held = t.cache().m_accountTotals.find(QStringView(u"ACCT1"));
    ASSERT_NE(held, t.cache().m_accountTotals.end());
    CItemInfo* aggregate = held->second.get();
    ASSERT_NE(aggregate, nullptr);
    EXPECT_EQ(aggregate->m_maxSeqNo, 10);
    const struct {
        int type;
        qint32 seqNo, expected;
    } cases[] = {{MsgTypes::OrderUpdateMsg, 12, 12},
                 {MsgTypes::OrderUpdateMsg, 11, 12},
                 {MsgTypes::OptionsOrderUpdateMsg, 20, 12}};
    for (const auto& c : cases) {
        COrderUpdateMsg u;
        u.m_type = c.type;
        u.m_Acct = "ACCT1";
        u.m_RecordId = 900; // beyond any list: not applied
        u.m_SeqNo = c.seqNo;
        t.Single(u);
        EXPECT_EQ(aggregate->m_maxSeqNo, c.expected) << c.type << " " << c.seqNo;
    }
}

// A DESK order done: its staged children go when its account keeps them (Flags2 0x200000).
TEST(OrderNotices, AFinishedDeskOrderTakesItsStagedChildren)
{
    const struct {
        const char* what;
        const char* dest;
        int leaves;
        int flags2;
        size_t left;
    } cases[] = {{"done, account keeps children", "DESK", 0, 0x200000, 1},
                 {"still open", "DESK", 100, 0x200000, 3},
                 {"account without the flag", "DESK", 0, 0, 3},
                 {"not a desk order", "NSDQ", 0, 0x200000, 3}};
    for (const auto& c : cases) {
        Orders t;
        CAcctItem* account = StoreAccountList(t.cache(), "ACCT1");
        ASSERT_NE(account, nullptr);
        account->m_Flags2 = c.flags2;
        for (const qint32 parent : {7, 7, 8}) {
            auto order = std::make_unique<CDeskStageOrder>();
            order->m_ParentRecordId = parent;
            order->m_Qty = 100;
            order->m_Sym = "IBM";
            t.cache().AddDeskStageOrder(std::move(order));
        }
        COrderUpdateMsg u;
        u.m_Acct = "ACCT1";
        u.m_RecordId = 7;
        u.m_Dest = c.dest;
        u.m_LvsQty = c.leaves;
        u.m_Status = c.leaves ? OrderStatus::New : OrderStatus::Filled;
        t.Single(u);
        EXPECT_EQ(t.cache().m_deskStages.size(), c.left) << c.what;
    }
}

// A log of an order ('R') is filed and goes to its subscribers with the cache's item.
TEST(OrderNotices, AnOrdersLogGoesWithItsItem)
{
    Orders t;
    t.g.GetRegTable().Register("ACCT1", MsgTypes::LogMsg, &t.window);
    CLogMsg log;
    log.m_Object = "ACCT1";
    log.m_Acct = "ACCT1";
    log.m_Type = 'R';
    log.m_RecordId = 33;
    log.m_MasterGroupId = "G1";
    log.m_LogMsg = "Order routed";
    t.Single(log);
    ASSERT_EQ(t.window.messages.size(), 1u);
    const auto* item = static_cast<const CLogItem*>(t.window.messages.front().item);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->m_LogMsg, QStringLiteral("Order routed"));
    EXPECT_EQ(item, t.cache().m_logItems[QStringLiteral("G1")][33].get());
}
