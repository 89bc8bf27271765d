// Returned orders (rejections and the confirmations the trader gives), orders of local
// clients, query replies, rejected baskets, and cached orders held while their
// receivers run a nested dispatch.
#include <QDateTime>
#include <gtest/gtest.h>

#include "common/CoreTestUtil.h"
#include "platform/Resources.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderQueryMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/records/BasketMsgs.h"
#include "protocol/session/SessionMsgs.h"

namespace {

// Feeds messages into HandleReceived as if they had come over a link, then reads what the cache,
// the receivers, the test host and the data server's socket hold. The usual path is Sent, which
// caches an order, then Return, which hands the same order back with a reject reason, then the
// checks on notices, dialogs and resent orders. Answers, settings and open windows sit on the test
// host and must be set before the message goes in, because dialogs are answered inside that call.
// The later tests cover orders from local clients, query replies, baskets, and how long a cached
// order lives while it is being delivered.
constexpr qint32 kWindowId = 7;

// A station with an empty but complete order list, one account and two receivers. The window with
// id 7 plays the requester that returned orders name; the monitor stands for every other window,
// so a test can tell a reply to the requester from news that went to others.
struct Lists : CoreFixture {
    SocketPair server;
    TempCwd cwd;
    TestReceiver window{kWindowId, 101};
    TestReceiver monitor{8, 156};
    Lists()
    {
        UseDataSocket(server);
        // The station name matters to ThirtySecondRule: the earlier order there carries the same
        // TRADER1 in m_Station, which is what makes it an order of this station.
        g.m_cmdInfo.m_strPid = "TRADER1";
        host.windows = {&window, &monitor};
        // The list is requested, answered with an empty reply and marked complete, so the orders a
        // test finds later are the ones it put there. RejectionDropsTheSentOrder relies on this
        // when it expects the open order map to be empty again.
        cache().RequestOrderList(0, 'E');
        COrderListRplyMsg empty;
        empty.m_Instrument = 'E';
        cache().LoadOrderListReply(empty);
        cache().Lists().m_orderListComplete[0] = true;
        // The account the returned orders are sent again for.
        StoreAccountList(cache(), QStringLiteral("A1"));
    }
    // With no link given, the message arrives on the data server's socket. Tests of local clients
    // pass the client's own link instead, and the link changes what the same message means.
    void Single(CBaseMsg& msg, CDataSocket* link = nullptr) { HandleReceived(msg, link ? link : g.m_pDataSocket); }
    // An order of the window sent from here and cached under its TempId.
    std::unique_ptr<COrderMsg> Sent(const char* tempId)
    {
        auto msg = std::make_unique<COrderMsg>();
        msg->m_TempId = tempId;
        msg->m_Acct = "A1";
        msg->m_Sym = "IBM";
        msg->m_Side = 'T';
        msg->m_Qty = 100;
        msg->m_Dest = "NYSE+";
        msg->m_Tif = 'D';
        msg->AddMsgReason(MsgReasons::Create);
        // The order goes into the cache only, and nothing is written to the socket. OrdersSent
        // therefore counts what the code under test sends by itself: 0 after a plain rejection, 1
        // after a confirmed resend.
        cache().AddSentOrder(*msg);
        return msg;
    }
    // The same order as the data server returns it, rejected.
    void Return(COrderMsg& msg, int rejectReason, const char* text = "", qint32 requester = kWindowId)
    {
        // The message object that was cached is the one that comes back, so it still holds its
        // TempId, account and reasons, and the cache can find its entry by the TempId. The
        // requester is an id: 7 is the window, 4242 a local client in the tests that add one, and
        // 0 or 99 match no receiver.
        msg.SetRejectReason(rejectReason);
        msg.m_Text = text;
        msg.m_DestThreadId = requester;
        Single(msg);
    }
    // The count runs over the whole test and reading does not use the messages up:
    // ALocalClientsOrderIsSent expects it to stay at 1 after further refused orders, and other
    // tests call LastSent after it on the same traffic.
    int OrdersSent() { return int(server.Sent(MsgTypes::OrderMsg).size()); }
    std::unique_ptr<COrderMsg> LastSent()
    {
        auto sent = server.Sent(MsgTypes::OrderMsg);
        if (sent.empty()) return nullptr;
        // The caller takes ownership of the last message; the others are freed with the vector.
        // The cast holds because only messages of type OrderMsg were asked for. With no traffic
        // the result is null, so callers first check OrdersSent.
        return std::unique_ptr<COrderMsg>(static_cast<COrderMsg*>(sent.back().release()));
    }
};

} // namespace

TEST(ReturnedOrders, RejectionDropsTheSentOrder)
{
    Lists t;
    // The window is now both the subscriber for A1's orders and the requester named in the
    // message. The check on replies below wants a vector of exactly one entry, so a second reply
    // to the same window would fail it.
    t.g.GetRegTable().Register("A1", MsgTypes::OrderMsg, &t.window);
    std::unique_ptr<COrderMsg> sent = t.Sent("T-1");
    COrderMsg& msg = *sent;
    // Proves that the order was cached to begin with; otherwise the null expected after the
    // rejection would also hold for an order that was never stored.
    ASSERT_NE(t.cache().FindOrderByKey(u"T-1"), nullptr);
    msg.m_Object = "A1";
    t.Return(msg, MsgRejectReasons::InvalidAcct, "Account not enabled");

    EXPECT_EQ(t.cache().FindOrderByKey(u"T-1"), nullptr);
    EXPECT_TRUE(t.cache().GetOpenOrderMap('E')->empty()); // no phantom open order
    // The order monitors are told it is gone; the requesting window gets the order back.
    ASSERT_EQ(t.monitor.messages.size(), 1u);
    EXPECT_EQ(t.monitor.messages[0].type, MsgTypes::OrderUpdateMsg);
    EXPECT_EQ(t.window.replies, std::vector<int>{MsgTypes::OrderMsg});
    ASSERT_EQ(t.host.notices.size(), 1u);
    EXPECT_EQ(t.host.notices[0].title, QString("Order Rejected"));
    // The message first, the reason under it.
    EXPECT_EQ(t.host.notices[0].heading, QString("Order has been rejected for the following reason:"));
    EXPECT_EQ(t.host.notices[0].text, QString("Account not enabled"));
    EXPECT_TRUE(t.host.notices[0].single);
    EXPECT_EQ(t.OrdersSent(), 0); // a returned order is never sent on by itself
}

// Runs orders and baskets with the same three requesters: the open window 7, no requester (0), and
// 99, an id that no receiver has. One notice is shown each time, but only id 7 gives it an owner
// window; the other two leave the owner null and do not lose the report.
TEST(ReturnedOrders, RejectReportsGoOverTheirRequester)
{
    struct Case {
        bool basket;
        qint32 requester;
        bool overWindow;
    } cases[] = {{false, kWindowId, true}, {false, 0, false}, {false, 99, false},
                 {true, kWindowId, true},  {true, 0, false},  {true, 99, false}};
    for (const Case& c : cases) {
        Lists t;
        if (c.basket) {
            CBasketOrderMsg basket;
            basket.m_Text = "Basket B1 not found";
            basket.SetRejectReason(MsgRejectReasons::NotFound);
            basket.m_DestThreadId = c.requester;
            t.Single(basket);
        } else {
            std::unique_ptr<COrderMsg> sent = t.Sent("T-1");
            t.Return(*sent, MsgRejectReasons::InvalidAcct, "Account not enabled", c.requester);
        }
        ASSERT_EQ(t.host.noticeOwners.size(), 1u) << c.basket << c.requester;
        EXPECT_EQ(t.host.noticeOwners[0].first, nullptr);
        EXPECT_EQ(t.host.noticeOwners[0].second, c.overWindow ? &t.window : nullptr) << c.basket << c.requester;
    }
}

// The swipe rows show that suppression takes both the order flag 0x100000 and the setting. The
// first row has the setting without the flag and the last has the flag without the setting, and
// both still give a notice.
TEST(ReturnedOrders, RejectNotices)
{
    struct {
        const char* what;
        int orderFlags;
        int swipeSuppress;
        const char* text;
        const char* reason; // under the message; null: no notice
    } cases[] = {
        {"text of the order", 0, 1, "No shares", "No shares"},
        {"no text: the reject reason's text", 0, 1, "", "Invalid Account"},
        {"swipe child, suppressed", 0x100000, 1, "x", nullptr},
        {"swipe child, not suppressed", 0x100000, 0, "x", "x"},
    };
    // The second row returns an order with empty text and expects "Invalid Account", which comes
    // from this library. The assertion makes a failed load show up here and not as a wrong text
    // further down.
    ASSERT_TRUE(LoadResourceLibrary(QStringLiteral(ORVIX_BINARY_DIR "/OrvixRes_ENG"))); // the reasons' texts
    for (const auto& k : cases) {
        Lists t;
        t.host.settings["OES-Misc/SwipeSuppress"] = k.swipeSuppress;
        // The beep is switched on for every row, so a count of 0 in the suppressed row comes from
        // the suppression and not from a beep that was off anyway.
        t.host.settings["General/RejectBeep"] = 1;
        std::unique_ptr<COrderMsg> sent = t.Sent("T-1");
        COrderMsg& msg = *sent;
        msg.m_OrderFlags = k.orderFlags;
        t.Return(msg, MsgRejectReasons::InvalidAcct, k.text);
        if (!k.reason) {
            EXPECT_TRUE(t.host.notices.empty()) << k.what;
            EXPECT_EQ(t.host.beeps, 0) << k.what;
            continue;
        }
        ASSERT_EQ(t.host.notices.size(), 1u) << k.what;
        EXPECT_EQ(t.host.notices[0].text, QString(k.reason)) << k.what;
        EXPECT_EQ(t.host.beeps, 1) << k.what;
    }
}

TEST(ReturnedOrders, ExchangeRulesConfirmation)
{
    struct {
        const char* what;
        bool requesterOpen;
        QList<bool> answers;
        bool asked;
        bool resent;
    } cases[] = {
        {"confirmed", true, {true}, true, true},
        {"cancelled", true, {false}, true, false},
        {"requester closed", false, {true}, false, false},
    };
    for (const auto& k : cases) {
        Lists t;
        // With only the monitor open, id 7 no longer leads to a window. The scripted yes stays
        // unused: the question is not asked, no notice appears, and the order is not sent again.
        if (!k.requesterOpen) t.host.windows = {&t.monitor};
        t.host.nysePlusAnswers = k.answers;
        t.host.locateBroker = "GS";
        std::unique_ptr<COrderMsg> sent = t.Sent("T-1");
        COrderMsg& msg = *sent;
        // The order comes back with the reason that asked for the check. After a yes, the resent
        // order must have lost this reason and its reject reasons but kept Create, and it carries
        // the broker that the host's dialog supplied.
        msg.AddMsgReason(MsgReasons::CheckNxRules);
        t.Return(msg, MsgRejectReasons::NxRules);
        EXPECT_EQ(!t.host.nysePlusOwners.isEmpty(), k.asked) << k.what;
        if (k.asked) {
            EXPECT_EQ(t.host.nysePlusOwners[0], &t.window) << k.what;
            EXPECT_EQ(t.host.nysePlusOrders, QStringList{"IBM"}) << k.what; // the returned order is shown
            EXPECT_EQ(t.host.nysePlusLocateForms, QList<bool>{false}) << k.what;
        }
        EXPECT_TRUE(t.host.notices.empty()) << k.what;
        // This has to be an assertion, since LastSent returns null when nothing went out and its
        // result is dereferenced below.
        ASSERT_EQ(t.OrdersSent(), k.resent ? 1 : 0) << k.what;
        if (!k.resent) continue;
        std::unique_ptr<COrderMsg> out = t.LastSent();
        EXPECT_TRUE(out->m_rejectReasons.isEmpty()) << k.what;
        EXPECT_FALSE(out->HasReason(MsgReasons::CheckNxRules)) << k.what;
        EXPECT_TRUE(out->HasReason(MsgReasons::Create)) << k.what;
        EXPECT_EQ(out->m_LocateBroker, QString("GS")) << k.what;
        EXPECT_EQ(out->m_DestPort, 0) << k.what;
        // Sent again, it is cached again under its TempId.
        EXPECT_NE(t.cache().FindOrderByKey(u"T-1"), nullptr) << k.what;
    }
}

TEST(ReturnedOrders, ThirtySecondRule)
{
    struct {
        const char* what;
        bool earlier;
        int answer;
        bool resent;
        bool keepsCheck;
    } cases[] = {
        {"send", true, 100, true, true},
        {"send without the check", true, 101, true, false},
        {"do not send", true, 0, false, true},
        {"no earlier order", false, 100, false, true},
    };
    for (const auto& k : cases) {
        Lists t;
        // Five seconds before the server's time, so the earlier order is well inside the thirty
        // seconds. It is taken from the server's clock, and the same string is later compared with
        // the time the dialog was given.
        const QString earlierTime = QDateTime::fromSecsSinceEpoch(t.g.GetServerTime() - 5).toString("yyyyMMddHHmmss");
        if (k.earlier) {
            COrderUpdateMsg u; // an order of the same station, side and symbol to NYSE+, seconds ago
            u.m_RecordId = 40;
            u.m_Station = "TRADER1";
            u.m_Side = 'T';
            u.m_Sym = "IBM";
            u.m_Dest = "NYSE+";
            u.m_LvsQty = 100;
            u.m_Status = OrderStatus::New;
            u.m_OrderTime = earlierTime;
            t.cache().UpdateOrder(u, 'E');
        }
        // In the row without an earlier order the answer 100 is ready but never asked for: no
        // dialog opens, and the returned order is not sent.
        t.host.thirtySecAnswers = {k.answer};
        std::unique_ptr<COrderMsg> sent = t.Sent("T-1");
        COrderMsg& msg = *sent;
        msg.AddMsgReason(MsgReasons::CheckNx30SecRule);
        t.Return(msg, MsgRejectReasons::Nx30SecRule);
        // The dialog shows the returned order and counts from the earlier one's time.
        EXPECT_EQ(t.host.thirtySecAsked, k.earlier ? QStringList{earlierTime} : QStringList()) << k.what;
        EXPECT_EQ(t.host.thirtySecOrders, k.earlier ? QStringList{"IBM"} : QStringList()) << k.what;
        ASSERT_EQ(t.OrdersSent(), k.resent ? 1 : 0) << k.what;
        // The keepsCheck column is read only for orders that went out again, so its value in the
        // two unsent rows has no effect.
        if (k.resent) {
            EXPECT_EQ(t.LastSent()->HasReason(MsgReasons::CheckNx30SecRule), k.keepsCheck) << k.what;
        }
    }
}

TEST(ReturnedOrders, MissingLocateNeedsTheStationsFlag)
{
    for (const bool flag : {false, true}) {
        Lists t;
        t.host.nysePlusAnswers = {true};
        t.host.locateBroker = "MS";
        // This bit alone separates the two passes. With it, a hard-to-borrow return opens the
        // locate form, and a yes resends the order with flag 0x2 and the chosen broker. Without
        // it, the same return ends in one notice and nothing is sent, although the yes is scripted
        // there too.
        if (flag) t.g.m_stationCfg.m_features[1] = 0x40;
        std::unique_ptr<COrderMsg> sent = t.Sent("T-1");
        COrderMsg& msg = *sent;
        t.Return(msg, MsgRejectReasons::HardToBorrow, "Hard to borrow");
        EXPECT_EQ(t.host.nysePlusOwners.size(), flag ? 1 : 0);
        EXPECT_EQ(t.host.nysePlusLocateForms, flag ? QList<bool>{true} : QList<bool>()); // the locate form
        EXPECT_EQ(t.OrdersSent(), flag ? 1 : 0);
        EXPECT_EQ(t.host.notices.size(), flag ? 0u : 1u); // without the flag, a plain rejection
        if (flag) {
            EXPECT_EQ(t.LastSent()->m_OrderFlags & 0x2, 0x2);
            EXPECT_EQ(t.LastSent()->m_LocateBroker, QString("MS"));
        }
    }
}

TEST(ReturnedOrders, ARequesterThatGoesDuringTheDialog)
{
    // The window closes, or the local client goes, while the question is up: the order
    // is not sent for it, and nothing is sent to the client that went.
    {
        Lists t;
        t.host.nysePlusAnswers = {true};
        // The hook runs while the question is up and takes the requester out of the open windows.
        // The scripted answer is yes, so an unsent order can only be due to the missing requester,
        // which has to be looked up again after the dialog.
        t.host.onDialog = [&] { t.host.windows = {&t.monitor}; };
        std::unique_ptr<COrderMsg> sent = t.Sent("T-1");
        COrderMsg& msg = *sent;
        t.Return(msg, MsgRejectReasons::NxRules);
        EXPECT_EQ(t.host.nysePlusOwners.size(), 1);
        EXPECT_EQ(t.OrdersSent(), 0);
    }
    {
        Lists t;
        SocketPair client(4242);
        t.AddClient(client);
        t.host.nysePlusAnswers = {true};
        // Clears the list of clients but leaves the socket pair alive in the test, so its traffic
        // can still be read. The next block shows the contrast: a client that is still there gets
        // one GeneralMsg after a no.
        t.host.onDialog = [&] { t.g.m_localClients.clear(); };
        std::unique_ptr<COrderMsg> sent = t.Sent("T-1");
        COrderMsg& msg = *sent;
        t.Return(msg, MsgRejectReasons::NxRules, "", 4242);
        EXPECT_EQ(t.host.nysePlusClients.size(), 1);
        EXPECT_EQ(t.OrdersSent(), 0);
        EXPECT_TRUE(client.Sent(MsgTypes::GeneralMsg).empty());
    }
    {
        Lists t;
        SocketPair client(4242);
        t.AddClient(client);
        t.host.nysePlusAnswers = {false};
        std::unique_ptr<COrderMsg> sent = t.Sent("T-1");
        COrderMsg& msg = *sent;
        t.Return(msg, MsgRejectReasons::NxRules, "", 4242);
        EXPECT_EQ(client.Sent(MsgTypes::GeneralMsg).size(), 1u); // the client is told the dialog ended
    }
}

TEST(ClientOrders, ALocalClientsOrderIsSent)
{
    Lists t;
    SocketPair client(4242);
    t.AddClient(client);
    COrderMsg msg;
    msg.m_TempId = "K-1";
    msg.m_Acct = "A1";
    msg.m_Sym = "IBM";
    msg.m_Qty = 10;
    msg.m_Tif = 'D';
    msg.AddMsgReason(MsgReasons::Create);
    // The link decides the meaning. An OrderMsg from the data server is a returned order, while
    // the same type on a client's link is a new order, to be checked, cached under its TempId and
    // sent on.
    t.Single(msg, client.raw);
    EXPECT_EQ(t.OrdersSent(), 1);
    EXPECT_NE(t.cache().FindOrderByKey(u"K-1"), nullptr);

    // A local program's order takes every check: an unknown account, or the unchecked
    // flag, goes nowhere.
    msg.m_TempId = "K-3";
    msg.m_Acct = "ZZ";
    t.Single(msg, client.raw);
    msg.m_TempId = "K-4";
    msg.m_Acct = "A1";
    msg.m_OrderFlags2 = 0x8;
    t.Single(msg, client.raw);
    EXPECT_EQ(t.OrdersSent(), 1);
    EXPECT_EQ(t.cache().FindOrderByKey(u"K-3"), nullptr);
    EXPECT_EQ(t.cache().FindOrderByKey(u"K-4"), nullptr);

    // From a link that is neither the data server nor a client: nothing.
    SocketPair stranger(99);
    msg.m_TempId = "K-2";
    // The flag is cleared and the account is A1 again, so the order differs from the accepted K-1
    // only in its TempId and its link. The stranger was never passed to AddClient, and that alone
    // must stop it.
    msg.m_OrderFlags2 = 0;
    t.Single(msg, stranger.raw);
    EXPECT_EQ(t.OrdersSent(), 1);
}

TEST(QueryReplies, GoToTheirRequesterOnly)
{
    Lists t;
    // The monitor subscribes to the account's query replies and must still get none. The first
    // reply names no requester and reaches nobody; the second names window 7 and goes there alone,
    // so a subscription does not count for this type.
    t.g.GetRegTable().Register("A1", MsgTypes::OrderQueryRplyMsg, &t.monitor);
    COrderQueryRplyMsg reply;
    reply.m_Object = "A1";
    t.Single(reply);
    reply.m_DestThreadId = kWindowId;
    t.Single(reply);
    EXPECT_EQ(t.window.replies, std::vector<int>{MsgTypes::OrderQueryRplyMsg});
    EXPECT_TRUE(t.monitor.messages.empty());
}

TEST(Baskets, RejectedBaskets)
{
    Lists t;
    t.host.settings["General/RejectBeep"] = 1;
    // An accepted basket (its record id, no reject reason) reaches the windows without a notice.
    CBasketOrderMsg accepted;
    accepted.m_RecordId = 7;
    t.Single(accepted);
    EXPECT_TRUE(t.host.notices.empty());
    EXPECT_EQ(t.monitor.messages.size(), 1u);
    // Emptied so that the count of 1 further down belongs to the rejected basket and not to the
    // accepted one.
    t.monitor.messages.clear();

    CBasketOrderMsg basket;
    basket.m_Text = "Basket B1 not found";
    basket.SetRejectReason(MsgRejectReasons::NotFound);
    t.Single(basket);
    ASSERT_EQ(t.host.notices.size(), 1u);
    // The two texts sit the other way round from a rejected order: here the fixed sentence is in
    // text and the reason in heading, whereas an order's notice has the sentence in heading and
    // the reason in text.
    EXPECT_EQ(t.host.notices[0].text, QString("Basket has been rejected for the following reason:"));
    EXPECT_EQ(t.host.notices[0].heading, QString("Basket B1 not found"));
    EXPECT_EQ(t.host.notices[0].title, QString("Basket Rejected"));
    EXPECT_EQ(t.host.notices[0].background, COLORREF(0x006060));
    EXPECT_EQ(t.host.beeps, 1);
    EXPECT_EQ(t.monitor.messages.size(), 1u); // every window has it

    // A local client's basket is no rejection.
    SocketPair client(4242);
    t.AddClient(client);
    t.Single(basket, client.raw);
    EXPECT_EQ(t.host.notices.size(), 1u);

    struct {
        const char* what;
        char type, subType;
        int logFlags;
        const char* title;
    } updates[] = {
        {"basket rejection", 'B', 'J', 0, "Basket Rejected"},
        {"alert", 'B', 'N', 1, "Log Message With Alert Received"},
        {"other", 'B', 'N', 0, nullptr},
    };
    for (const auto& k : updates) {
        Lists u;
        // The setting is on for all rows. The last two rows differ only in the log flag, so the
        // flag is what turns an ordinary log message into an alert.
        u.host.settings["OES-Misc/AlertBox"] = 1;
        CBasketUpdateMsg update;
        update.m_LogMsg = "B1 rejected";
        update.m_Type = k.type;
        update.m_SubType = k.subType;
        update.m_LogFlags = k.logFlags;
        u.Single(update);
        if (!k.title) {
            EXPECT_TRUE(u.host.notices.empty()) << k.what;
            continue;
        }
        ASSERT_EQ(u.host.notices.size(), 1u) << k.what;
        EXPECT_EQ(u.host.notices[0].title, QString(k.title)) << k.what;
        // The log message may stand in either field, depending on the kind of notice, so the
        // heading is compared when it has text and the text field otherwise.
        EXPECT_EQ(u.host.notices[0].heading.isEmpty() ? u.host.notices[0].text : u.host.notices[0].heading,
                  QString("B1 rejected"))
            << k.what;
    }
}

TEST(OrderHolds, AReceiversNestedDispatchCannotFreeTheItemItHas)
{
    // A receiver of an order update runs a dialog, during which a new order list starts
    // and the cache empties its orders: the order it was lent stays readable until the
    // delivery ends, and goes then.
    Lists t;
    t.g.GetRegTable().Register("A1", MsgTypes::OrderUpdateMsg, &t.window);
    qint32 seen = 0;
    t.window.onMessage = [&](CBaseMsg&, void* item) {
        t.cache().ClearOrders('E');
        // New orders arrive meanwhile: a freed order's memory would be theirs now.
        COrderListRplyMsg page;
        page.m_Instrument = 'E';
        // Ten new items are allocated right after the clearing. If order 77 had been freed, one of
        // them could take its memory, and the read below could then give an id from 1000 to 1009
        // in place of 77.
        for (int id = 1000; id < 1010; ++id) {
            page.m_OrderUpdateList.push_back(std::make_unique<COrderUpdateItem>());
            page.m_OrderUpdateList.back()->m_RecordId = id;
        }
        t.cache().LoadOrderListReply(page);
        // Reads through the pointer lent to the receiver, last of all, after the cache was cleared
        // and refilled. By the time Single returns, the delivery has ended and the lookup of 77
        // must find nothing.
        seen = static_cast<COrderUpdateItem*>(item)->m_RecordId;
    };
    COrderUpdateMsg u;
    u.m_Object = "A1";
    u.m_RecordId = 77;
    u.m_LvsQty = 100;
    u.m_Status = OrderStatus::New;
    t.Single(u);
    EXPECT_EQ(seen, 77);
    EXPECT_EQ(t.cache().FindOrder(77), nullptr);
}
