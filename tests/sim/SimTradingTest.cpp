// orvix-sim as a broker: orders through their life, rejects, order and trade lists,
// positions, accounts, the station list and the station configuration after login,
// driven over a data socket on loopback.
#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>
#include <gtest/gtest.h>

#include "common/DayOrder.h"
#include "sim/SimSession.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/accounts/PositionMsgs.h"
#include "protocol/accounts/StationConfigMsgs.h"
#include "protocol/accounts/StationMsgs.h"
#include "protocol/admin/PositionMaintMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"

namespace {

// Builds the order that the tests send, a market order unless a price type is given. The text
// handed over last is made of the symbol and the quantity, "T-IBM-300" for 300 IBM, so two orders
// alike in both carry the same text, and a test that must tell them apart needs another symbol or
// quantity.
void FillOrder(COrderMsg& o, const QString& acct, const QString& sym, char side, int qty,
               int priceType = PriceTypes::Mkt, double lmt = 0)
{
    FillDayOrder(o, acct, sym, side, qty, lmt, QStringLiteral("T-%1-%2").arg(sym).arg(qty));
    // Set after FillDayOrder, so that the caller's price type stands whatever that call left in
    // the field.
    o.m_PriceType = priceType;
}

// A new fixture object, and with it a new orvix-sim, is made for each test, so record ids,
// positions, held quotes and profile changes of one test don't reach the next. The helpers read a
// session's messages strictly in arrival order: a test must take the reports of one step before it
// looks for those of the next.
class SimTrading : public SimWithAnn {
protected:
    // Kept in ISO form for the --today option; the executions request further down turns it into
    // 20261229, the form its date field takes.
    static constexpr const char* kSimDay = "2026-12-29"; // orvix-sim's trading day
    // A fatal failure in here makes GoogleTest skip the test body, so the tests may count on ann
    // being logged in with her login reply and configuration already taken. A2 belongs to both ann
    // and bob for the sharing tests, cid lists no account, and dan has four for the paging tests.
    void SetUp() override
    {
        // On a set trading day, from the morning: the contracts the tests hold are listed on it.
        StartWithAnn("ann secret accounts=A1,A2\nbob pw2 accounts=A2\ncid pw3\ndan pw4 accounts=D1,D2,D3,D4\n",
                     {QStringLiteral("--today"), QString::fromLatin1(kSimDay), QStringLiteral("--time"),
                      QStringLiteral("10:30:00")});
    }

    // Sends a new order from ann and returns its first report, the New update.
    std::unique_ptr<COrderUpdateMsg> Place(const QString& acct, const QString& sym, char side, int qty,
                                           int priceType = PriceTypes::Mkt, double lmt = 0)
    {
        // Returns null when the order is not sent, when no message comes, or when the next message
        // is of another class or another status. A refusal comes back as a COrderMsg, so it ends
        // up as null too, and it is then already taken from the queue. The reports of a fill are
        // left waiting: after a marketable order the caller must run TakeExecution before the next
        // Place, which would otherwise meet a trade update where it looks for the New one.
        COrderMsg o;
        FillOrder(o, acct, sym, side, qty, priceType, lmt);
        if (!ann.Send(o)) return nullptr;
        auto update = ann.Next<COrderUpdateMsg>();
        if (!update || update->m_Status != OrderStatus::New) return nullptr;
        return update;
    }

    // Takes the reports of one execution: trade update, order update, position update.
    struct Execution {
        // Each pointer is null when the message in its place was missing or of another class, so
        // reports that come in a wrong order show up as nulls. Callers check the pointers before
        // they read through them.
        std::unique_ptr<CTradeUpdateMsg> trade;
        std::unique_ptr<COrderUpdateMsg> order;
        std::unique_ptr<CPositionMsg> position;
    };
    // Takes exactly three messages, one execution's worth, in the order in which the server sends
    // them. An order that fills in two executions needs two calls. The session is a parameter
    // because bob and dan receive reports on their own connections.
    Execution TakeExecution(Session& s)
    {
        Execution e;
        e.trade = s.Next<CTradeUpdateMsg>();
        e.order = s.Next<COrderUpdateMsg>();
        e.position = s.Next<CPositionMsg>();
        return e;
    }
};

// Both logins go over one connection, which shows that a refused login leaves the connection
// usable. After the refusal the test waits for silence, as a configuration sent by mistake would
// arrive right behind the reply.
TEST_F(SimTrading, StationConfigurationFollowsLogin)
{
    // ann's configuration arrived in SetUp; cid has the one account named after the user.
    Session cid;
    ASSERT_TRUE(cid.Open(sim.dataPort));
    cid.link.SendLogin("cid", "wrong");
    auto refused = cid.Next<CLoginMsg>();
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->HasRejectReason(MsgRejectReasons::InvalidPassword));
    EXPECT_TRUE(cid.Quiet()) << "no configuration after a refused login";

    cid.link.SendLogin("cid", "pw3");
    auto login = cid.Next<CLoginMsg>();
    ASSERT_TRUE(login);
    auto cfg = cid.Next<CStationConfigMsg>();
    ASSERT_TRUE(cfg);
    EXPECT_EQ(cfg->m_Station, "cid");
    // The configuration is addressed to the same requester as the login reply; the check that
    // follows rules out that both are merely 0.
    EXPECT_EQ(cfg->m_DestThreadId, login->m_DestThreadId);
    EXPECT_NE(cfg->m_DestThreadId, 0);
    EXPECT_NE(cfg->m_Features, 0u);
    EXPECT_NE(cfg->m_QuoteEntitlement0, 0u);
    EXPECT_GT(cfg->m_SymbolLimit, 0);
    EXPECT_TRUE(cfg->m_EqpPassword.isEmpty());
    ASSERT_EQ(cfg->m_items.size(), 1);
    EXPECT_EQ(cfg->m_items[0]->m_Key, "Acct");
    EXPECT_EQ(cfg->m_items[0]->m_Value, "cid");
    // The server writes its log to the error output, so this keeps an accepted password out of the
    // log.
    EXPECT_FALSE(sim.StdErr().contains("pw3"));
}

// The profile is changed on one connection and read back on a second one, which shows that the
// server keeps it for the user and not for the connection.
TEST_F(SimTrading, ProfileIsCompleteAndKeepsTheFormsAnswersForTheRun)
{
    // The configuration comes behind the login reply, so the reply has to be taken first. Null
    // tells that one of the steps failed; a refused login is seen as well, because no
    // configuration follows it.
    auto Login = [&](Session& s) -> std::unique_ptr<CStationConfigMsg> {
        if (!s.Open(sim.dataPort)) return nullptr;
        s.link.SendLogin("bob", "pw2");
        if (!s.Next<CLoginMsg>()) return nullptr;
        return s.Next<CStationConfigMsg>();
    };
    Session first;
    auto cfg = Login(first);
    ASSERT_TRUE(cfg);
    // Every field the compulsory Profile form asks for, the country as its list names it.
    EXPECT_EQ(cfg->m_Name, "bob");
    EXPECT_FALSE(cfg->m_Email.isEmpty());
    EXPECT_FALSE(cfg->m_City.isEmpty());
    EXPECT_FALSE(cfg->m_State.isEmpty());
    EXPECT_EQ(cfg->m_Country, "United States");

    CStationMaintRqstMsg change;
    change.m_Action = 'C';
    change.m_Station = QStringLiteral("bob");
    change.m_Name = QStringLiteral("Bob Smith");
    change.m_Email = QStringLiteral("bob@example.com");
    change.m_City = QStringLiteral("Toronto");
    change.m_State = QStringLiteral("Ontario");
    change.m_Country = QStringLiteral("Canada");
    change.m_UpdateFields = 0x1;
    // The request and the update that answers it share one message class, so the decoded class
    // alone proves nothing; the type checked below tells them apart.
    auto update = first.Ask<CStationMaintRqstMsg>(change);
    ASSERT_TRUE(update);
    EXPECT_EQ(update->GetType(), MsgTypes::StationUpdateMsg);
    EXPECT_EQ(update->m_Station, "bob");
    EXPECT_EQ(update->m_City, "Toronto");
    EXPECT_EQ(update->m_QuoteEntitlement0, cfg->m_QuoteEntitlement0); // the whole record, not the change alone
    // The cast brings the update's field to the unsigned type of the configuration's, so that the
    // same bits compare equal.
    EXPECT_EQ(quint32(update->m_Features), cfg->m_Features);

    // Another station's record is not the trader's to change.
    change.m_Station = QStringLiteral("ann");
    // Only the station differs from the request that was accepted. The refusal is silent: no
    // update and no reject message comes back.
    ASSERT_TRUE(first.Send(change));
    EXPECT_TRUE(first.Quiet());

    // The first session is still open here, so bob is logged in twice while the new values are
    // read.
    Session again;
    auto next = Login(again);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->m_Name, "Bob Smith");
    EXPECT_EQ(next->m_Email, "bob@example.com");
    EXPECT_EQ(next->m_State, "Ontario");
    EXPECT_EQ(next->m_Country, "Canada");
}

// The share symbols the market lists beside the plain ones are taken: a class, a preferred share, a
// market's suffix, a market's number.
TEST_F(SimTrading, ListedSymbolsOfEveryFormAreTaken)
{
    const struct {
        const char* sym;
        int qty;
    } cases[] = {{"BRK.B", 100}, {"BACpE", 100}, {"VOD.LN", 100}, {"5.HK", 400}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sym);
        // Each symbol gets a session of its own because the execution reports that follow the New
        // update are not taken. On a shared session they would stand in front of the next symbol's
        // first report.
        Session dan;
        ASSERT_NO_FATAL_FAILURE(LogIn(dan, sim.dataPort, "dan", "pw4"));
        COrderMsg o;
        FillOrder(o, "D1", c.sym, 'B', c.qty);
        auto created = dan.Ask<COrderUpdateMsg>(o);
        ASSERT_TRUE(created);
        EXPECT_EQ(created->m_Status, OrderStatus::New);
        EXPECT_EQ(created->m_Sym, QString::fromLatin1(c.sym));
    }
}

// Follows 300 shares through two executions of 150 each. Seven messages arrive in a fixed order:
// the New update, then trade, order and position twice. The values checked must agree across the
// three reports of an execution and add up from one execution to the next.
TEST_F(SimTrading, MarketOrderFillsInTwoExecutions)
{
    COrderMsg o;
    FillOrder(o, "A1", "IBM", 'B', 300);
    auto created = ann.Ask<COrderUpdateMsg>(o);
    ASSERT_TRUE(created);
    EXPECT_EQ(created->GetType(), MsgTypes::OrderUpdateMsg);
    EXPECT_EQ(created->m_Status, OrderStatus::New);
    EXPECT_TRUE(created->HasReason(MsgReasons::Create));
    EXPECT_EQ(created->m_DestThreadId, 0) << "reports name no requester";
    EXPECT_EQ(created->m_Object, "A1") << "reports are keyed by their account";
    EXPECT_EQ(created->m_TempId, o.m_TempId);
    EXPECT_EQ(created->m_Acct, "A1");
    EXPECT_EQ(created->m_Station, "ann");
    EXPECT_EQ(created->m_Qty, 300);
    EXPECT_EQ(created->m_LvsQty, 300);
    EXPECT_GT(created->m_RecordId, 0);
    EXPECT_GT(created->m_SeqNo, 0);
    // Ties the later reports to this order, and shows below that the next order gets a higher id.
    const qint32 orderId = created->m_RecordId;

    Execution first = TakeExecution(ann);
    Execution second = TakeExecution(ann);
    for (Execution* e : {&first, &second}) {
        ASSERT_TRUE(e->trade && e->order && e->position);
        EXPECT_EQ(e->trade->GetType(), MsgTypes::TradeUpdateMsg);
        EXPECT_EQ(e->trade->m_OrderRecordId, orderId);
        EXPECT_EQ(e->trade->m_Side, 'B');
        EXPECT_EQ(e->trade->m_Sym, "IBM");
        EXPECT_EQ(e->trade->m_Qty, 150);
        EXPECT_EQ(e->trade->m_DestThreadId, 0);
        EXPECT_EQ(e->trade->m_Object, "A1");
        EXPECT_EQ(e->position->m_DestThreadId, 0);
        EXPECT_EQ(e->position->m_Object, "A1");
        EXPECT_EQ(e->order->m_RecordId, orderId);
        EXPECT_TRUE(e->order->HasReason(MsgReasons::Trade));
        EXPECT_EQ(e->position->m_Acct, "A1");
        EXPECT_EQ(e->position->m_Sym, "IBM");
    }
    // The price differs from symbol to symbol, so the test checks only its range and then uses it
    // as the yardstick for the amounts below.
    const double price = first.trade->m_ExecPrice;
    EXPECT_GE(price, 10.01);
    EXPECT_LE(price, 200.0);
    // A double seldom holds a price in cents exactly, so the price times 100 is compared with its
    // nearest whole number within a small tolerance: 12.34 passes, 12.345 does not.
    EXPECT_NEAR(price * 100, std::round(price * 100), 1e-6) << "a price in cents";
    EXPECT_EQ(second.trade->m_ExecPrice, price);
    // Trade ids run on without a gap, also across orders: when the first trade is n, this one is n
    // + 1 and the trade of the small order below is n + 2.
    EXPECT_EQ(second.trade->m_RecordId, first.trade->m_RecordId + 1);

    EXPECT_EQ(first.order->m_Status, OrderStatus::PartiallyFilled);
    EXPECT_EQ(first.order->m_CumExecQty, 150);
    EXPECT_EQ(first.order->m_LvsQty, 150);
    EXPECT_EQ(first.trade->m_LvsQty, 150);
    EXPECT_EQ(first.position->m_SharesBot, 150);
    EXPECT_EQ(second.order->m_Status, OrderStatus::Filled);
    EXPECT_EQ(second.order->m_CumExecQty, 300);
    EXPECT_EQ(second.order->m_LvsQty, 0);
    // Both executions have the same price, so their average must be that price too.
    EXPECT_NEAR(second.order->m_AvgExecPrice, price, 1e-9);
    EXPECT_EQ(second.position->m_SharesBot, 300);
    // Tickets count executions and not orders: one order of 300 shares filled in two parts gives
    // 2.
    EXPECT_EQ(second.position->m_TicketsBot, 2);
    EXPECT_NEAR(second.position->m_DollarsBot, 300 * price, 1e-4);
    EXPECT_NEAR(second.position->m_PositionCost, -300 * price, 1e-4) << "a long costs as cash goes out";

    // 100 shares or fewer fill in one execution, at the same price; ids keep rising.
    auto small = Place("A1", "IBM", 'B', 100);
    ASSERT_TRUE(small);
    EXPECT_GT(small->m_RecordId, orderId);
    EXPECT_GT(small->m_SeqNo, created->m_SeqNo);
    Execution only = TakeExecution(ann);
    ASSERT_TRUE(only.trade && only.order && only.position);
    EXPECT_EQ(only.trade->m_Qty, 100);
    EXPECT_EQ(only.trade->m_ExecPrice, price);
    EXPECT_EQ(only.trade->m_RecordId, second.trade->m_RecordId + 1);
    EXPECT_EQ(only.order->m_Status, OrderStatus::Filled);
    // The position adds up over orders of the same account and symbol: 300 + 100 = 400.
    EXPECT_EQ(only.position->m_SharesBot, 400);
    EXPECT_TRUE(ann.Quiet());
}

// A resting order is cancelled once with success, and then the same request is tried on orders
// that cannot be cancelled. The two outcomes differ in class and address: a success is an order
// update addressed to nobody, a refusal is the order message sent back to its requester.
TEST_F(SimTrading, LimitOrderRestsUntilCancelled)
{
    // A buy at 0.01 lies far below the prices orvix-sim makes, so the order cannot fill while the
    // test runs.
    auto created = Place("A1", "MSFT", 'B', 200, PriceTypes::Lmt, 0.01);
    ASSERT_TRUE(created);
    EXPECT_EQ(created->m_LmtPrice, 0.01);
    EXPECT_TRUE(ann.Quiet()) << "a limit below the ask rests";
    EXPECT_EQ(created->m_LogMsg, "Open Buy 200 MSFT @ 0.01");

    // The account, the record id and the Cancel reason are enough to name the order; its symbol,
    // side and quantity are left unset.
    COrderMsg cancel;
    cancel.m_Acct = "A1";
    cancel.m_RecordId = created->m_RecordId;
    cancel.AddMsgReason(MsgReasons::Cancel);
    auto cancelled = ann.Ask<COrderUpdateMsg>(cancel);
    ASSERT_TRUE(cancelled);
    EXPECT_EQ(cancelled->m_Status, OrderStatus::Canceled);
    EXPECT_TRUE(cancelled->HasReason(MsgReasons::Cancel));
    EXPECT_EQ(cancelled->m_RecordId, created->m_RecordId);
    // The 200 open shares are dropped and not executed, so the open and the executed quantity are
    // both 0 after a cancel.
    EXPECT_EQ(cancelled->m_LvsQty, 0);
    EXPECT_EQ(cancelled->m_CumExecQty, 0);
    EXPECT_EQ(cancelled->m_DestThreadId, 0);
    EXPECT_EQ(cancelled->m_LogMsg, "Canceled Buy 200 MSFT @ 0.01") << "the server's text says what became of it";

    // A closed order and an unknown one cannot be cancelled.
    struct Case {
        // The first row names the order that was just cancelled, the second an id far above those
        // given out in this short run. The two get different reasons, so the server tells a closed
        // order from one it never had.
        qint32 recordId;
        int reason;
    } cases[] = {{created->m_RecordId, MsgRejectReasons::OrderClosed}, {9999, MsgRejectReasons::NotFound}};
    for (const Case& c : cases) {
        COrderMsg again;
        again.m_Acct = "A1";
        again.m_RecordId = c.recordId;
        again.AddMsgReason(MsgReasons::Cancel);
        auto back = ann.Ask<COrderMsg>(again);
        ASSERT_TRUE(back) << c.recordId;
        EXPECT_TRUE(back->HasRejectReason(c.reason)) << c.recordId;
        EXPECT_TRUE(back->HasReason(MsgReasons::Cancel));
        // A refusal goes to the requester alone and carries its id, while the reports of accepted
        // actions carry 0.
        EXPECT_EQ(back->m_DestThreadId, kRequester);
    }
    EXPECT_TRUE(ann.Quiet());
}

// One sell order is changed three times under the same record id: to new terms that still rest, to
// a quantity that is refused, and to a price that fills at once. The refusal in the middle leaves
// the order open, or the last replace could not succeed.
TEST_F(SimTrading, ReplaceChangesTermsAndCanMakeAnOrderMarketable)
{
    // A sell at 5000 lies far above the bid and rests, which leaves the order open for the
    // replaces.
    auto created = Place("A1", "ORCL", 'S', 80, PriceTypes::Lmt, 5000);
    ASSERT_TRUE(created);
    EXPECT_TRUE(ann.Quiet());

    // Sends a replace and leaves its answer to the caller, because the answer's class depends on
    // the outcome. The old terms stay at 80 and 5000 on every call, also once the order stands at
    // 50 and 4000.
    auto replace = [&](int qty, double lmt) {
        COrderMsg r;
        FillOrder(r, "A1", "ORCL", 'S', qty, PriceTypes::Lmt, lmt);
        // A filled order already carries the Create reason; it has to go so that Replace is the
        // sole reason.
        r.ClearMsgReasons();
        r.AddMsgReason(MsgReasons::Replace);
        r.m_RecordId = created->m_RecordId;
        r.m_OldQty = 80;
        r.m_OldLmtPrice = 5000;
        return ann.Send(r);
    };
    ASSERT_TRUE(replace(50, 4000));
    auto replaced = ann.Next<COrderUpdateMsg>();
    ASSERT_TRUE(replaced);
    EXPECT_EQ(replaced->m_Status, OrderStatus::Replaced);
    EXPECT_TRUE(replaced->HasReason(MsgReasons::Replace));
    EXPECT_EQ(replaced->m_RecordId, created->m_RecordId);
    EXPECT_EQ(replaced->m_Qty, 50);
    // Nothing was executed before, so the open quantity is the whole new quantity of 50.
    EXPECT_EQ(replaced->m_LvsQty, 50);
    EXPECT_EQ(replaced->m_LmtPrice, 4000);
    EXPECT_TRUE(ann.Quiet());

    // A quantity of 0 is refused; a sell limit down to the bid fills.
    ASSERT_TRUE(replace(0, 4000));
    auto refused = ann.Next<COrderMsg>();
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->HasRejectReason(MsgRejectReasons::InvalidQty));
    ASSERT_TRUE(replace(50, 0.01));
    replaced = ann.Next<COrderUpdateMsg>();
    ASSERT_TRUE(replaced);
    EXPECT_EQ(replaced->m_Status, OrderStatus::Replaced);
    // The Replaced update comes before the reports of the fill it causes. 50 shares fill in one
    // execution, so one call takes them all.
    Execution fill = TakeExecution(ann);
    ASSERT_TRUE(fill.trade && fill.order && fill.position);
    EXPECT_EQ(fill.trade->m_Qty, 50);
    EXPECT_EQ(fill.trade->m_Side, 'S');
    EXPECT_GT(fill.trade->m_ExecPrice, 0.01) << "fills at the bid, not at the limit";
    EXPECT_EQ(fill.order->m_Status, OrderStatus::Filled);
    EXPECT_EQ(fill.position->m_SharesSld, 50);
    EXPECT_EQ(fill.position->m_SharesSldLong, 50);
    // The sign is opposite to that of a long position: 50 shares sold at 20.00 would give +1000,
    // where 50 bought would give -1000.
    EXPECT_NEAR(fill.position->m_PositionCost, 50 * fill.trade->m_ExecPrice, 1e-4) << "a short costs as cash goes in";
}

// Each row breaks one rule of an otherwise valid order and must get exactly one reason. The rows
// share ann's session, so each refusal has to be a single message, or the next row would read a
// leftover.
TEST_F(SimTrading, RejectsCarryTheirReasonCode)
{
    struct Case {
        const char* acct;
        const char* sym;
        char side;
        int qty;
        int reason;
        // Rows that leave this out send a normal new order; the last row alone sends one without
        // the Create reason.
        bool create = true;
    } cases[] = {
        {"ZZ", "IBM", 'B', 100, MsgRejectReasons::InvalidAcct},
        {"", "IBM", 'B', 100, MsgRejectReasons::InvalidAcct},
        {"cid", "IBM", 'B', 100, MsgRejectReasons::InvalidAcct}, // another user's account
        {"A1", "IBM", 'B', 0, MsgRejectReasons::InvalidQty},
        {"A1", "IBM", 'B', -5, MsgRejectReasons::InvalidQty},
        {"A1", "", 'B', 100, MsgRejectReasons::InvalidSym},
        // Symbols the market does not list: a code typed wrong, a symbol in lower case.
        {"A1", "MSFT7", 'B', 100, MsgRejectReasons::InvalidSym},
        {"A1", "msft", 'B', 100, MsgRejectReasons::InvalidSym},
        {"A1", "Msft", 'S', 100, MsgRejectReasons::InvalidSym},
        {"A1", "IBM", 'Q', 100, MsgRejectReasons::CannotCreate},
        {"A1", "IBM", 'B', 100, MsgRejectReasons::NotSupported, false}, // no Create reason
    };
    for (const Case& c : cases) {
        COrderMsg o;
        FillOrder(o, c.acct, c.sym, c.side, c.qty);
        if (!c.create) o.ClearMsgReasons();
        auto back = ann.Ask<COrderMsg>(o);
        ASSERT_TRUE(back) << c.acct << " " << c.qty;
        // The whole list is compared and not just searched, so a second reason beside the expected
        // one fails the row.
        EXPECT_EQ(back->m_rejectReasons, QList<int>{c.reason}) << c.acct << " " << c.qty;
        EXPECT_EQ(back->m_Status, OrderStatus::Rejected);
        EXPECT_FALSE(back->m_Text.isEmpty());
        // The order's own temporary id and the requester's id come back unchanged, which lets a
        // sender match the refusal to its order even though no record id is checked here.
        EXPECT_EQ(back->m_TempId, o.m_TempId);
        EXPECT_EQ(back->m_DestThreadId, kRequester);
    }
    EXPECT_TRUE(ann.Quiet());

    // Nothing was accepted.
    COrderListRqstMsg list;
    list.m_Station = "ann";
    // An order that was refused and yet recorded would show up in this list, so the empty list
    // completes the check on the silence above.
    auto reply = ann.Ask<COrderListRplyMsg>(list);
    ASSERT_TRUE(reply);
    EXPECT_TRUE(reply->m_OrderUpdateList.empty());
}

// A connection that never logged in gets an answer to each request, and not silence: the order
// comes back as a refusal, the position request gets its usual reply class with a reason and no
// items.
TEST_F(SimTrading, NothingBeforeLogin)
{
    Session anon;
    ASSERT_TRUE(anon.Open(sim.dataPort));
    COrderMsg o;
    FillOrder(o, "A1", "IBM", 'B', 100);
    auto back = anon.Ask<COrderMsg>(o);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->HasRejectReason(MsgRejectReasons::AccessDenied));

    CPositionRqstMsg positions;
    auto reply = anon.Ask<CPositionRplyMsg>(positions);
    ASSERT_TRUE(reply);
    EXPECT_TRUE(reply->HasRejectReason(MsgRejectReasons::AccessDenied));
    EXPECT_TRUE(reply->m_items.isEmpty());
    // ann holds A1, so she would have received the New update had the order been accepted.
    EXPECT_TRUE(ann.Quiet()) << "the refused order reached nobody";
}

// Two filled orders and one resting order make three order records but only two trades, so the two
// lists can be told apart by their length. Filters and refusals are then tried on the same
// records.
TEST_F(SimTrading, OrderAndTradeListsPage)
{
    ASSERT_TRUE(Place("A1", "AAA", 'B', 10));
    // The result is not needed, but the three reports must be taken, or the next Place would read
    // a trade update and return null.
    TakeExecution(ann);
    ASSERT_TRUE(Place("A2", "BBB", 'B', 20));
    TakeExecution(ann);
    auto resting = Place("A1", "CCC", 'B', 30, PriceTypes::Lmt, 0.01);
    ASSERT_TRUE(resting);
    ASSERT_TRUE(ann.Quiet());

    // Two per page: a full page, then the last one after the last record id.
    COrderListRqstMsg first;
    // The record id stays at 0, which asks from the start of the list.
    first.m_Station = "ann";
    first.m_RecordCnt = 2;
    auto page1 = ann.Ask<COrderListRplyMsg>(first);
    ASSERT_TRUE(page1);
    EXPECT_EQ(page1->m_DestThreadId, kRequester);
    EXPECT_EQ(page1->m_RqstRecordCnt, 2);
    EXPECT_EQ(page1->m_RqstRecordId, 0);
    ASSERT_EQ(page1->m_OrderUpdateList.size(), 2u);
    // The page holds as many records as were asked for, so there may be more; a requester can't
    // tell from such a page that the list goes on or ends, and must ask again.
    EXPECT_FALSE(page1->IsLastPage(2));
    EXPECT_EQ(page1->m_OrderUpdateList[0]->m_Sym, "AAA");
    EXPECT_EQ(page1->m_OrderUpdateList[0]->m_Status, OrderStatus::Filled);
    EXPECT_EQ(page1->m_OrderUpdateList[1]->m_Acct, "A2");

    COrderListRqstMsg second;
    second.m_Station = "ann";
    second.m_RecordCnt = 2;
    // Paging goes on after this record and does not repeat it: the second page starts with the
    // resting order.
    second.m_RecordId = page1->m_OrderUpdateList[1]->m_RecordId;
    auto page2 = ann.Ask<COrderListRplyMsg>(second);
    ASSERT_TRUE(page2);
    EXPECT_EQ(page2->m_RqstRecordId, second.m_RecordId);
    ASSERT_EQ(page2->m_OrderUpdateList.size(), 1u);
    EXPECT_TRUE(page2->IsLastPage(2));
    EXPECT_EQ(page2->m_OrderUpdateList[0]->m_RecordId, resting->m_RecordId);
    EXPECT_EQ(page2->m_OrderUpdateList[0]->m_Status, OrderStatus::New);
    EXPECT_EQ(page2->m_OrderUpdateList[0]->m_LvsQty, 30);

    // Another instrument, another day, another station: nothing.
    struct Empty {
        char instrument;
        const char* date;
        const char* station;
        // 0 stands for no refusal. The reason tells an empty result from a forbidden one: a filter
        // that matches nothing gives an empty list without a reason, another user's station gives
        // an empty list with one.
        int reject;
    } empties[] = {{'F', "", "ann", 0}, {'E', "20000103", "ann", 0}, {'E', "", "bob", MsgRejectReasons::AccessDenied}};
    for (const Empty& e : empties) {
        COrderListRqstMsg rqst;
        rqst.m_Instrument = e.instrument;
        rqst.m_Date = e.date;
        rqst.m_Station = e.station;
        auto reply = ann.Ask<COrderListRplyMsg>(rqst);
        ASSERT_TRUE(reply) << e.instrument << e.date << e.station;
        EXPECT_TRUE(reply->m_OrderUpdateList.empty()) << e.instrument << e.date << e.station;
        EXPECT_EQ(reply->m_rejectReasons, e.reject ? QList<int>{e.reject} : QList<int>{});
    }

    // Trades: all, one account's, one symbol's, and none of an account not held.
    struct TradeCase {
        const char* acct;
        const char* sym;
        // Compared as an ordered list, so the trades must come in the order in which they were
        // made.
        QStringList syms;
        int reject;
    } trades[] = {{"", "", {"AAA", "BBB"}, 0},
                  {"A2", "", {"BBB"}, 0},
                  {"", "AAA", {"AAA"}, 0},
                  {"ZZ", "", {}, MsgRejectReasons::InvalidAcct}};
    for (const TradeCase& t : trades) {
        CTradeListRqstMsg rqst;
        rqst.m_Station = "ann";
        rqst.m_Acct = t.acct;
        rqst.m_Sym = t.sym;
        rqst.m_RecordCnt = 250;
        auto reply = ann.Ask<CTradeListRplyMsg>(rqst);
        ASSERT_TRUE(reply) << t.acct << t.sym;
        EXPECT_EQ(reply->m_RqstRecordCnt, 250);
        QStringList got;
        for (const auto& item : reply->m_TradeUpdateList)
            got << item->m_Sym;
        EXPECT_EQ(got, t.syms) << t.acct << t.sym;
        EXPECT_EQ(reply->m_rejectReasons, t.reject ? QList<int>{t.reject} : QList<int>{});
    }
}

// Runs four kinds of list through one paging loop with three page sizes. Each row of the table
// hides how its list is asked for and hands back the same Page, so the loop can check
// completeness, order and the number of requests for all of them alike.
TEST_F(SimTrading, ListsPageToTheEndAsTheWorkstationAsks)
{
    // dan holds four accounts, with one filled order, one execution and one position in each.
    Session dan;
    ASSERT_NO_FATAL_FAILURE(LogIn(dan, sim.dataPort, "dan", "pw4"));
    const QStringList accounts{"D1", "D2", "D3", "D4"};
    for (const QString& acct : accounts) {
        // The letter comes from the account's last digit: for D3 it is 'A' + 3 - 1 = 'C', so the
        // symbol is SDC. With a symbol of its own, each account gets one record per list.
        COrderMsg o;
        // A symbol of each account's own, one the market lists: SDA to SDD.
        FillOrder(o, acct, "SD" + QString(QChar(u'A' + acct.back().digitValue() - 1)), 'B', 10);
        ASSERT_TRUE(dan.Send(o));
        ASSERT_TRUE(dan.Next<COrderUpdateMsg>());
        Execution e = TakeExecution(dan);
        ASSERT_TRUE(e.trade && e.order && e.position);
    }

    // The workstation asks again after the last item while a page comes back full (as
    // many items as the reply's count); four items in pages of two end with an empty page.
    struct Page {
        // Stays empty for the accounts list, which is paged by account name and not by record id.
        QList<qint32> ids;
        QStringList accts;
        qint32 count = 0;
    };
    // The records of a reply's list (their ids and accounts) and the count the reply answers.
    const auto pageOf = [](const auto& items, qint32 count) {
        Page p;
        for (const auto& item : items) {
            p.ids << item->m_RecordId;
            p.accts << item->m_Acct;
        }
        p.count = count;
        return p;
    };
    // The page of one of dan's record lists after the record `after`, of `size` at the most: the request's
    // paging fields set, the records those of the reply's list.
    const auto askPage = [&]<class Rqst, class Reply, class List>(Rqst& r, qint32 after, int size,
                                                                  List Reply::*records) -> std::optional<Page> {
        r.m_Station = "dan";
        r.m_RqstType = '>';
        r.m_RecordId = after;
        r.m_RecordCnt = size;
        // The class to ask for is deduced from the member pointer the caller passes, so that
        // pointer decides which reply is decoded as well as which list is read from it.
        auto reply = dan.Ask<Reply>(r);
        if (!reply) return std::nullopt;
        return pageOf((*reply).*records, reply->m_RqstRecordCnt);
    };
    struct ListCase {
        const char* name;
        // Each list uses one of the two positions and ignores the other: accounts go on after
        // lastAcct, the other three after the record id. No value means that the reply did not
        // come or was not the one expected.
        std::function<std::optional<Page>(qint32 after, const QString& lastAcct, int size)> ask;
    } lists[] = {
        {"accounts",
         [&](qint32, const QString& lastAcct, int size) -> std::optional<Page> {
             CAcctRqstMsg r;
             r.m_Station = "dan";
             r.m_Flags = 1;
             r.m_LastAcct = lastAcct;
             r.m_RecordCnt = size;
             auto reply = dan.Ask<CAcctRplyMsg>(r);
             // The reply must repeat the account it was asked to go on after, which ties the page
             // to its request.
             if (!reply || reply->m_LastAcct != lastAcct) return std::nullopt;
             Page p;
             for (const CAcctItem* item : reply->m_items)
                 p.accts << item->m_Acct;
             p.count = reply->m_RecordCnt;
             return p;
         }},
        {"orders",
         [&](qint32 after, const QString&, int size) -> std::optional<Page> {
             COrderListRqstMsg r;
             r.m_Instrument = 'E';
             return askPage(r, after, size, &COrderListRplyMsg::m_OrderUpdateList);
         }},
        {"executions",
         [&](qint32 after, const QString&, int size) -> std::optional<Page> {
             CTradeListRqstMsg r;
             r.m_Instrument = 'E';
             r.m_Date = QDate::fromString(QString::fromLatin1(kSimDay), Qt::ISODate).toString("yyyyMMdd");
             return askPage(r, after, size, &CTradeListRplyMsg::m_TradeUpdateList);
         }},
        {"positions",
         [&](qint32 after, const QString&, int size) -> std::optional<Page> {
             CPositionRqstMsg r;
             // The reply's entries are its owned list's: named as the reply's, so that the reply is asked for.
             using Items = decltype(CPositionRplyMsg::m_items);
             // A pointer to an inherited member has the type of the class that declares the
             // member. Without the cast that class would be deduced as the reply, and askPage
             // would ask for the wrong message.
             return askPage(r, after, size, static_cast<Items CPositionRplyMsg::*>(&CPositionRplyMsg::m_items));
         }},
    };
    for (const ListCase& list : lists) {
        // Four records need three requests in pages of 2 (2, 2, 0), two in pages of 3 (3, 1) and
        // one in a page of 1000 (4). Size 2 covers the case where the list ends exactly at a
        // page's end.
        for (int size : {2, 3, 1000}) {
            QStringList seen;
            QList<qint32> ids;
            int requests = 0;
            qint32 after = 0;
            QString lastAcct;
            for (;;) {
                // Ends the loop if the server kept sending the same page, which would otherwise go
                // on for ever.
                ASSERT_LT(requests, 10) << list.name;
                std::optional<Page> page = list.ask(after, lastAcct, size);
                ASSERT_TRUE(page) << list.name << " " << size;
                ++requests;
                EXPECT_EQ(page->count, size) << list.name;
                seen << page->accts;
                ids << page->ids;
                // The page is measured against the count in the reply and not against the size
                // asked for, since a server may lower that count when fewer records fit.
                if (page->accts.size() < page->count) break;
                // Guards the back() below: a reply with a count of 0 and no items would pass the
                // check above as a full page.
                ASSERT_FALSE(page->accts.isEmpty());
                lastAcct = page->accts.back();
                // For accounts the ids are empty, so the record position stays at 0 and only
                // lastAcct moves on.
                if (!page->ids.isEmpty()) after = page->ids.back();
            }
            EXPECT_EQ(seen, accounts) << list.name << " " << size;
            EXPECT_EQ(requests, size == 2 ? 3 : size == 3 ? 2 : 1) << list.name << " " << size;
            // The ids must rise strictly over page borders too, because paging by the last id
            // would skip or repeat records otherwise. With no ids the loop does nothing.
            for (qsizetype i = 1; i < ids.size(); ++i)
                EXPECT_LT(ids[i - 1], ids[i]) << list.name;
        }
    }
}

// The request allows 250 records and only 40 exist, so nothing but the size of a frame can cut the
// first page short. The test then checks that the requester can still see that more is to come.
TEST_F(SimTrading, OrderListPageStopsAtOneFrame)
{
    // 40 resting orders of about 25 KB each are more than one frame holds.
    const QString filler(1000, u'x');
    for (int i = 0; i < 40; ++i) {
        COrderMsg o;
        // The quantity runs from 1 to 40, which gives each order a temporary id of its own, from
        // T-BIG-1 to T-BIG-40. The limit of 0.01 keeps them all resting.
        FillOrder(o, "A1", "BIG", 'B', 1 + i, PriceTypes::Lmt, 0.01);
        // 25 fields of 1000 characters give about 25,000 characters an order, a million for all
        // 40.
        for (QString* text : {&o.m_ClOrdId,    &o.m_ExecInst,        &o.m_Dest,
                              &o.m_ExecBroker, &o.m_Giveup,          &o.m_CommName,
                              &o.m_BatchId,    &o.m_Strategy,        &o.m_BoAcct,
                              &o.m_SenderPid,  &o.m_GoodTilDate,     &o.m_Fix1,
                              &o.m_Fix2,       &o.m_LocateBroker,    &o.m_BasketName,
                              &o.m_PairId,     &o.m_EspAoePriceType, &o.m_SorPreference,
                              &o.m_RiskFactor, &o.m_Underlying,      &o.m_Maturity,
                              &o.m_SpreadId,   &o.m_Currency,        &o.m_SettCurrency,
                              &o.m_FutSettDate})
            *text = filler;
        auto created = ann.Ask<COrderUpdateMsg>(o);
        ASSERT_TRUE(created);
        // The sizes reckoned above hold only if the server keeps the long texts; one of them is
        // checked on each order.
        ASSERT_EQ(created->m_Strategy, filler);
    }
    COrderListRqstMsg rqst;
    rqst.m_Station = "ann";
    rqst.m_RecordCnt = 250;
    auto page1 = ann.Ask<COrderListRplyMsg>(rqst);
    ASSERT_TRUE(page1);
    const size_t first = page1->m_OrderUpdateList.size();
    EXPECT_GT(first, 0u);
    EXPECT_LT(first, 40u);
    // The server lowers the count to the number of records that fitted. If 30 did, the reply says
    // 30 and holds 30, and so reads as full; with the 250 of the request it would look like the
    // last page, and the other 10 would never be asked for.
    EXPECT_EQ(page1->m_RqstRecordCnt, qint32(first)) << "a full page: the requester asks again";
    EXPECT_FALSE(page1->IsLastPage(250));

    rqst.m_RecordId = page1->m_OrderUpdateList.back()->m_RecordId;
    auto page2 = ann.Ask<COrderListRplyMsg>(rqst);
    ASSERT_TRUE(page2);
    // Together the two pages hold the 40 orders, so the cut neither drops nor repeats any number
    // of them.
    EXPECT_EQ(first + page2->m_OrderUpdateList.size(), 40u);
    EXPECT_TRUE(page2->IsLastPage(250));
}

// Real fills move A1's positions, while the account records must stay at the values they had when
// the day began. Overnight positions are then set on A2, which does change its start of the day.
// The steps build on each other, so their order matters.
TEST_F(SimTrading, PositionsFollowFillsAndAccountsKeepTheirStartOfTheDay)
{
    // A round trip in XYZ (bought at the ask, sold at the bid); 10 ABC sold short, 4 of
    // them covered.
    auto fillPrice = [&](const char* sym, char side, int qty) {
        // -1 marks a failure at any stage, and no real price is negative. The quantities used are
        // 100 or fewer, so a single execution completes each order.
        if (!Place("A1", sym, side, qty)) return -1.0;
        Execution e = TakeExecution(ann);
        return e.trade && e.order && e.position ? e.trade->m_ExecPrice : -1.0;
    };
    const double ask = fillPrice("XYZ", 'B', 100);
    const double bid = fillPrice("XYZ", 'S', 100);
    const double abcBid = fillPrice("ABC", 'T', 10);
    const double abcAsk = fillPrice("ABC", 'C', 4);
    ASSERT_GT(ask, 0);
    ASSERT_GT(bid, 0);
    ASSERT_GT(abcBid, 0);
    // This check needs no test for a failed abcAsk first: -1 minus a positive bid is never near
    // 0.02.
    ASSERT_NEAR(abcAsk - abcBid, 0.02, 1e-9);
    EXPECT_NEAR(ask - bid, 0.02, 1e-9);

    CPositionRqstMsg rqst;
    rqst.m_Station = "ann";
    rqst.m_RecordCnt = 1000;
    auto reply = ann.Ask<CPositionRplyMsg>(rqst);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->m_DestThreadId, kRequester);
    ASSERT_EQ(reply->m_items.size(), 2);
    const CPositionItem* xyz = reply->m_items[0];
    const CPositionItem* abc = reply->m_items[1];
    EXPECT_EQ(xyz->m_Sym, "XYZ");
    EXPECT_EQ(xyz->m_Acct, "A1");
    EXPECT_EQ(xyz->m_SharesBot, 100);
    EXPECT_EQ(xyz->m_SharesSld, 100);
    EXPECT_EQ(xyz->m_SharesSldLong, 100);
    EXPECT_NEAR(xyz->m_PositionCost, 0, 1e-9);
    // Bought at the ask and sold at the bid 0.02 lower: 100 * 0.02 = 2.00 lost.
    EXPECT_NEAR(xyz->m_Real, -2.0, 1e-6) << "100 shares lose the spread";
    EXPECT_LT(xyz->m_RecordId, abc->m_RecordId);
    EXPECT_EQ(abc->m_SharesSldShort, 10);
    EXPECT_EQ(abc->m_TicketsSldShort, 1);
    EXPECT_EQ(abc->m_SharesBot, 4);
    // Covering 4 of the 10 leaves 6 short, and these keep the price they were sold at; the
    // covering price goes only into the realized result below, 4 * 0.02 = 0.08 lost.
    EXPECT_NEAR(abc->m_PositionCost, 6 * abcBid, 1e-6) << "the rest at its average price";
    EXPECT_NEAR(abc->m_Real, -0.08, 1e-6);

    // Filters: one symbol, an account without positions, an account not held.
    struct Filter {
        const char* acct;
        const char* sym;
        // A2 has no positions yet and gives an empty list without a reason, while ZZ, which ann
        // does not hold, gives a reason.
        int count;
        int reject;
    } filters[] = {{"", "ABC", 1, 0}, {"A2", "", 0, 0}, {"ZZ", "", 0, MsgRejectReasons::InvalidAcct}};
    for (const Filter& f : filters) {
        CPositionRqstMsg r;
        r.m_Acct = f.acct;
        r.m_Sym = f.sym;
        auto filtered = ann.Ask<CPositionRplyMsg>(r);
        ASSERT_TRUE(filtered);
        EXPECT_EQ(filtered->m_items.size(), f.count) << f.acct << f.sym;
        EXPECT_EQ(filtered->m_rejectReasons, f.reject ? QList<int>{f.reject} : QList<int>{});
    }

    // Accounts: their start of the day whatever the fills (the station adds those from the positions).
    CAcctRqstMsg accounts;
    accounts.m_Station = "ann";
    accounts.m_Flags = 1;
    auto acctReply = ann.Ask<CAcctRplyMsg>(accounts);
    ASSERT_TRUE(acctReply);
    EXPECT_EQ(acctReply->m_Flags, 1);
    ASSERT_EQ(acctReply->m_items.size(), 2);
    EXPECT_LT(acctReply->m_items.size(), acctReply->m_RecordCnt) << "the last page";
    const CAcctItem* a1 = acctReply->m_items[0];
    EXPECT_EQ(a1->m_Acct, "A1");
    // A1 has traded and A2 has not, and still both show the same figures. The day's buying power
    // is four times the 100,000 of equity, the night's twice.
    for (const CAcctItem* a : acctReply->m_items) {
        EXPECT_DOUBLE_EQ(a->m_CashAvailable, 100000) << a->m_Acct.toStdString();
        EXPECT_DOUBLE_EQ(a->m_Equity, 100000) << a->m_Acct.toStdString();
        EXPECT_DOUBLE_EQ(a->m_NetLiq, 100000) << a->m_Acct.toStdString();
        EXPECT_DOUBLE_EQ(a->m_DayBuyPower, 400000) << a->m_Acct.toStdString();
        EXPECT_DOUBLE_EQ(a->m_NightBuyPower, 200000) << a->m_Acct.toStdString();
    }
    EXPECT_EQ(acctReply->m_items[1]->m_Acct, "A2");

    // Paging after the last account, and the account group entries.
    accounts.m_LastAcct = "A1";
    ASSERT_TRUE(ann.Send(accounts));
    acctReply = ann.Next<CAcctRplyMsg>();
    ASSERT_TRUE(acctReply);
    ASSERT_EQ(acctReply->m_items.size(), 1);
    EXPECT_EQ(acctReply->m_items[0]->m_Acct, "A2");
    CAcctRqstMsg groups;
    groups.m_Station = "ann";
    groups.m_Flags = 2;
    ASSERT_TRUE(ann.Send(groups));
    acctReply = ann.Next<CAcctRplyMsg>();
    ASSERT_TRUE(acctReply);
    EXPECT_EQ(acctReply->m_Flags, 2);
    EXPECT_TRUE(acctReply->m_items.isEmpty());
    // The flags choose which of the reply's two lists is filled: 1 the accounts, 2 the group
    // entries, while the other list stays empty.
    ASSERT_EQ(acctReply->m_groupItems.size(), 2);
    EXPECT_EQ(acctReply->m_groupItems[0]->m_Acct, "A1");
    EXPECT_FALSE(acctReply->m_groupItems[0]->m_BoGroupId.isEmpty());
    EXPECT_DOUBLE_EQ(acctReply->m_groupItems[0]->m_NetLiq, 100000);

    // Positions held overnight are in the start of the day, at their close: 200 XYZ long at 50 and
    // 100 ABC short at 20 are 8,000 of equity and 12,000 of gross value.
    for (const auto& [sym, qty, close] : {std::tuple{"XYZ", 200, 50.0}, std::tuple{"ABC", -100, 20.0}}) {
        COpeningPositionMaintRqstMsg opening;
        opening.m_Acct = "A2";
        opening.m_Sym = sym;
        opening.m_Position = qty;
        opening.m_ClosePrice = close;
        ASSERT_TRUE(ann.Send(opening));
        // The position update comes before the reply to the maintenance request, so it has to be
        // taken first.
        EXPECT_TRUE(ann.Next<CPositionMsg>()) << sym;
        auto done = ann.Next<COpeningPositionMaintRplyMsg>();
        ASSERT_TRUE(done) << sym;
        EXPECT_TRUE(done->m_rejectReasons.isEmpty()) << sym;
    }
    accounts.m_Acct = "A2";
    // The request is reused from the paging check above; clearing this starts the list from its
    // beginning again, now for A2 alone.
    accounts.m_LastAcct.clear();
    acctReply = ann.Ask<CAcctRplyMsg>(accounts);
    ASSERT_TRUE(acctReply);
    ASSERT_EQ(acctReply->m_items.size(), 1);
    const CAcctItem* a2 = acctReply->m_items[0];
    EXPECT_DOUBLE_EQ(a2->m_CashAvailable, 100000);
    // 200 * 50 = 10,000 long less 100 * 20 = 2,000 short adds 8,000 to the 100,000 of cash. The
    // buying power takes the gross value, 10,000 + 2,000, from the multiple: 432,000 - 12,000 =
    // 420,000 by day and 216,000 - 12,000 = 204,000 by night.
    EXPECT_DOUBLE_EQ(a2->m_NetLiq, 108000);
    EXPECT_DOUBLE_EQ(a2->m_DayBuyPower, 4 * 108000 - 12000);
    EXPECT_DOUBLE_EQ(a2->m_NightBuyPower, 2 * 108000 - 12000);
}

// Positions held overnight, set by the opening position maintenance, cost their close (per unit of the
// price, as all of a position's money), so the station can value them; the account's start of the day
// values them in dollars (an option's 100 shares, a contract's point value). The day's part of the cost
// is what the open shares cost beyond the overnight ones; a conversion of those leaves it.
TEST_F(SimTrading, AnOpeningPositionCostsItsCloseAndTheAccountValuesItInDollars)
{
    // Sets one overnight position and returns the position update it causes. Null stands for any
    // failure, including an update that came with a refused reply, so callers need to check the
    // pointer alone.
    const auto setOpening = [&](const char* acct, char instrument, const char* sym, int qty, double close) {
        COpeningPositionMaintRqstMsg opening;
        opening.m_Acct = acct;
        opening.m_Instrument = instrument;
        opening.m_Sym = sym;
        opening.m_Position = qty;
        opening.m_ClosePrice = close;
        std::unique_ptr<CPositionMsg> update;
        if (!ann.Send(opening)) return update;
        update = ann.Next<CPositionMsg>();
        auto done = ann.Next<COpeningPositionMaintRplyMsg>();
        if (!done || !done->m_rejectReasons.isEmpty()) update.reset();
        return update;
    };

    // 200 XYZ long at 50, a call long at 6.80 and 2 ESH7 short at 77.25: 10,000 + 680 - 7,725 of
    // market value, 18,405 of gross value.
    struct Held {
        // The three kinds of instrument differ in what one unit of price is worth: 1 dollar for a
        // share, 100 for the option, 50 for the contract. So the call is worth 6.80 * 100 = 680
        // and the two contracts 2 * 77.25 * 50 = 7,725.
        char instrument;
        const char* sym;
        int qty;
        double close;
    } held[] = {{'E', "XYZ", 200, 50.0}, {'O', "IBM 270115C120", 1, 6.80}, {'F', "ESH7", -2, 77.25}};
    for (const Held& h : held) {
        auto update = setOpening("A2", h.instrument, h.sym, h.qty, h.close);
        ASSERT_TRUE(update) << h.sym;
        EXPECT_EQ(update->m_Instrument, h.instrument) << h.sym;
        EXPECT_EQ(update->m_OpeningPosition, h.qty) << h.sym;
        EXPECT_EQ(update->m_DayOpeningPos, h.qty) << h.sym;
        EXPECT_DOUBLE_EQ(update->m_ClosePrice, h.close) << h.sym;
        // The position's cost leaves those multipliers out: the call costs -6.80 and the two short
        // contracts +154.50.
        EXPECT_NEAR(update->m_PositionCost, -h.qty * h.close, 1e-9) << h.sym;
        EXPECT_NEAR(update->m_DayPositionCost, 0, 1e-9) << h.sym << ": nothing of it is the day's";
    }
    CAcctRqstMsg accounts;
    accounts.m_Station = "ann";
    accounts.m_Flags = 1;
    accounts.m_Acct = "A2";
    auto acctReply = ann.Ask<CAcctRplyMsg>(accounts);
    ASSERT_TRUE(acctReply);
    ASSERT_EQ(acctReply->m_items.size(), 1);
    const CAcctItem* a2 = acctReply->m_items[0];
    // 100,000 of cash plus 10,000 + 680 - 7,725 = 2,955. The buying power below takes off the
    // gross value, with the short contracts counted as positive: 411,820 - 18,405 = 393,415 by day
    // and 205,910 - 18,405 = 187,505 by night.
    EXPECT_NEAR(a2->m_NetLiq, 102955, 1e-6);
    EXPECT_NEAR(a2->m_Equity, 102955, 1e-6);
    EXPECT_NEAR(a2->m_DayBuyPower, 4 * 102955 - 18405, 1e-6);
    EXPECT_NEAR(a2->m_NightBuyPower, 2 * 102955 - 18405, 1e-6);

    // A1 at held quotes: overnight shares, the day's fills beside them and a change of the overnight quantity.
    ASSERT_TRUE(sim.Command("quote XYZ 50.00 50.02 50.01"));
    // With both quotes held, the fill prices are known beforehand and the costs below can be
    // written as fixed numbers.
    ASSERT_TRUE(sim.Command("quote ABC 30.00 30.02 30.01"));
    struct Step {
        const char* what;
        const char* sym;
        char side;     // 0: an opening position of qty at close
        int qty;
        double close;
        // The whole cost holds the overnight shares at their close plus the day's at their fill
        // price: -200 * 49.00 = -9,800, and 100 more at 50.02 make -14,802. The day's part is the
        // -5,002 alone, which is what remains when the overnight shares are taken away.
        double cost;
        double dayCost;
    } steps[] = {
        {"200 held overnight at 49.00", "XYZ", 0, 200, 49.00, -9800, 0},
        {"100 bought at 50.02 on top", "XYZ", 'B', 100, 0, -14802, -5002},
        {"the overnight shares converted", "XYZ", 0, 0, 49.00, -5002, -5002},
        {"the day's shares sold", "XYZ", 'S', 100, 0, 0, 0},
        {"100 ABC bought at 30.02", "ABC", 'B', 100, 0, -3002, -3002},
        // 50 short overnight at 100 and 100 bought today at 30.02: long 50, whose cost the day's fills
        // no longer give (they would leave it positive); it takes the close.
        {"50 held short overnight at 100", "ABC", 0, -50, 100.00, -5000, -5000},
    };
    // The steps run in order on the same two positions of A1, so each expected cost includes the
    // steps before it.
    for (const Step& st : steps) {
        SCOPED_TRACE(st.what);
        std::unique_ptr<CPositionMsg> update;
        if (st.side == 0) {
            update = setOpening("A1", 'E', st.sym, st.qty, st.close);
        } else {
            ASSERT_TRUE(Place("A1", st.sym, st.side, st.qty));
            // No step trades more than 100 shares, so the first execution is the only one and its
            // position update is final.
            update = TakeExecution(ann).position;
        }
        ASSERT_TRUE(update);
        EXPECT_NEAR(update->m_PositionCost, st.cost, 1e-6);
        EXPECT_NEAR(update->m_DayPositionCost, st.dayCost, 1e-6);
    }
}

TEST_F(SimTrading, StationListAndSharedAccounts)
{
    // bob logs in first, so that the list can show him as logged in and his session is there to
    // receive the reports further down.
    Session bob;
    ASSERT_NO_FATAL_FAILURE(LogIn(bob, sim.dataPort, "bob", "pw2"));

    CStationListRqstMsg rqst;
    rqst.m_Acct = "A2";
    rqst.m_Compressed = false;
    rqst.SetStationKind('T');
    auto reply = ann.Ask<CStationListRplyMsg>(rqst);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->m_DestThreadId, kRequester);
    EXPECT_EQ(reply->m_Acct, "A2");
    ASSERT_EQ(reply->m_items.size(), 2);
    EXPECT_EQ(reply->m_items[0]->m_Station, "ann");
    EXPECT_EQ(reply->m_items[1]->m_Station, "bob");
    EXPECT_TRUE(reply->m_items[1]->m_LoggedIn);
    EXPECT_TRUE(reply->m_items[1]->m_Password.isEmpty());

    // The stations of an account that ann does not hold stay hidden.
    rqst.m_Acct = "cid";
    ASSERT_TRUE(ann.Send(rqst));
    reply = ann.Next<CStationListRplyMsg>();
    ASSERT_TRUE(reply);
    EXPECT_TRUE(reply->m_items.isEmpty());
    // Hidden means refused with a reason, the same one an order for an account not held gets, and
    // not just an empty list.
    EXPECT_TRUE(reply->HasRejectReason(MsgRejectReasons::InvalidAcct));

    // bob sees the reports of the account he shares, unaddressed, and none of A1.
    ASSERT_TRUE(Place("A1", "ONE", 'B', 10));
    // Taken so that the next Place on ann's session finds its own New update first.
    TakeExecution(ann);
    ASSERT_TRUE(Place("A2", "TWO", 'B', 10));
    TakeExecution(ann);
    auto seen = bob.Next<COrderUpdateMsg>();
    ASSERT_TRUE(seen);
    // bob's messages are read in arrival order, so finding TWO first proves that nothing about the
    // earlier order in A1 was sent to him.
    EXPECT_EQ(seen->m_Sym, "TWO");
    EXPECT_EQ(seen->m_DestThreadId, 0);
    Execution e = TakeExecution(bob);
    EXPECT_TRUE(e.trade && e.order && e.position);
    EXPECT_TRUE(bob.Quiet());
}

// A held quote fixes the price of each fill, and four trades take one position from long through a
// partial close and a reversal to flat. The position's cost and realized result are followed at
// each step, and the log texts must name the same prices.
TEST_F(SimTrading, FillsFollowTheQuoteTheInputPutsAndKeepTheCacheConventions)
{
    // Commands that do not fit are refused and change nothing.
    for (const char* bad : {"quote XYZ 0 50.02 50.01", "quote XYZ 50.02 50.00 50.01", "quote GE 50.01 50.05 50.05",
                            "quote XYZ 50.001 50.02 50.01", "quote XYZ 50.00 50.02", "price XYZ 50"})
        EXPECT_FALSE(sim.Command(bad)) << bad;

    // Held at 50.00 / 50.02: buys fill at the ask, sells at the bid, wherever the walk was.
    ASSERT_TRUE(sim.Command("quote XYZ 50.00 50.02 50.01"));
    struct Step {
        char side;
        int qty;
        double price;
        double cost; // as the workstation reads it: a long's negative, a short's positive
        // Adds up over the steps. The third sells 100 with 60 held: closing the 60 loses 60 * 0.02
        // = 1.20, which makes -2.00, and the other 40 open a short at 50.00. Buying these back at
        // 50.02 loses 0.80 more.
        double real;
    } steps[] = {
        {'B', 100, 50.02, -5002.0, 0},
        {'S', 40, 50.00, -3001.2, -0.8},  // 40 closed at 0.02 below the average
        {'S', 100, 50.00, 2000.0, -2.0},  // the long closed, 40 short at the bid
        {'B', 40, 50.02, 0, -2.8},
    };
    for (const Step& s : steps) {
        ASSERT_TRUE(Place("A1", "XYZ", s.side, s.qty)) << s.side << s.qty;
        Execution e = TakeExecution(ann); // 100 shares or fewer: one execution
        ASSERT_TRUE(e.trade && e.position) << s.side << s.qty;
        EXPECT_NEAR(e.trade->m_ExecPrice, s.price, 1e-9) << s.side << s.qty;
        // After the second step 60 shares remain at 50.02, which is -3,001.20; the price they
        // could now be sold at plays no part in the cost.
        EXPECT_NEAR(e.position->m_PositionCost, s.cost, 1e-6) << s.side << s.qty;
        EXPECT_NEAR(e.position->m_Real, s.real, 1e-6) << s.side << s.qty;
        // The server's log text of the fill names the price it was filled at.
        ASSERT_TRUE(e.order);
        // The price is written with two decimals, so 50 must read "XYZ @ 50.00".
        EXPECT_TRUE(e.order->m_LogMsg.contains(QStringLiteral(" XYZ @ %1").arg(s.price, 0, 'f', 2)))
            << e.order->m_LogMsg.toStdString();
        EXPECT_TRUE(e.trade->m_LogMsg.contains(QStringLiteral(" XYZ @ %1").arg(s.price, 0, 'f', 2)))
            << e.trade->m_LogMsg.toStdString();
    }
}

// A quote set from the input trades the symbol's resting limits it reaches, at the quote, in the order they
// came to rest; a limit it does not reach, a cancelled one, another symbol's and a stop stay as they were.
TEST_F(SimTrading, AQuoteThatReachesARestingLimitFillsItInTheOrderTheyRested)
{
    // Both symbols are held before any order is placed, so that none of the orders below is
    // marketable on arrival: the highest buy in XYZ is 49.99 against an ask of 50.02, the sell is
    // 50.10 against a bid of 50.00.
    ASSERT_TRUE(sim.Command("quote XYZ 50.00 50.02 50.01"));
    ASSERT_TRUE(sim.Command("quote ABC 30.00 30.02 30.01"));
    struct Resting {
        const char* name;
        const char* acct;
        const char* sym;
        char side;
        int qty;
        int priceType;
        double price;
    } resting[] = {
        {"first buy", "A1", "XYZ", 'B', 100, PriceTypes::Lmt, 49.95},
        {"lower buy", "A1", "XYZ", 'B', 100, PriceTypes::Lmt, 49.90},
        {"sell", "A1", "XYZ", 'S', 50, PriceTypes::Lmt, 50.10},
        {"second buy", "A2", "XYZ", 'B', 60, PriceTypes::Lmt, 49.95},
        {"cancelled buy", "A1", "XYZ", 'B', 70, PriceTypes::Lmt, 49.99},
        {"other symbol", "A1", "ABC", 'B', 80, PriceTypes::Lmt, 29.95},
        {"stop", "A1", "XYZ", 'B', 90, PriceTypes::LmtStp, 49.96},
    };
    // Maps the name of each resting order to the record id it was given, so that the steps can say
    // which order must fill.
    std::map<std::string, qint32> ids;
    for (const Resting& r : resting) {
        auto created = Place(r.acct, r.sym, r.side, r.qty, r.priceType, r.price);
        ASSERT_TRUE(created) << r.name;
        ids[r.name] = created->m_RecordId;
    }
    EXPECT_TRUE(ann.Quiet()) << "none is marketable at the start";
    COrderMsg cancel;
    cancel.m_Acct = "A1";
    // The highest buy is taken out before the quotes move. At 49.99 it would trade on the first
    // quote below, whose ask is 49.98, so that step's silence shows that a cancelled order stays
    // out.
    cancel.m_RecordId = ids["cancelled buy"];
    cancel.AddMsgReason(MsgReasons::Cancel);
    ASSERT_TRUE(ann.Send(cancel));
    ASSERT_TRUE(ann.Next<COrderUpdateMsg>());

    struct Fill {
        const char* name;
        double price;
    };
    const struct {
        const char* quote;
        // The expected fills, in order. An ask of 49.95 reaches both buys at 49.95, the earlier
        // one first although they lie in different accounts; the stop at 49.96 stays, and the same
        // quote again finds nothing left. The last buy, limited to 49.90, fills at the ask of
        // 49.85 and not at its limit.
        std::vector<Fill> fills;
    } steps[] = {
        {"quote XYZ 49.96 49.98 49.97", {}},
        {"quote XYZ 49.93 49.95 49.94", {{"first buy", 49.95}, {"second buy", 49.95}}},
        {"quote XYZ 49.93 49.95 49.94", {}},
        {"quote XYZ 50.10 50.12 50.11", {{"sell", 50.10}}},
        {"quote XYZ 49.80 49.85 49.82", {{"lower buy", 49.85}}},
        {"quote XYZ 49.00 49.02 49.01", {}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.quote);
        ASSERT_TRUE(sim.Command(step.quote));
        for (const Fill& f : step.fills) {
            // No resting order is larger than 100 shares, so each fills in one execution. ann
            // holds both accounts and receives the reports of either.
            Execution e = TakeExecution(ann);
            ASSERT_TRUE(e.trade && e.order && e.position) << f.name;
            EXPECT_EQ(e.order->m_RecordId, ids[f.name]) << f.name;
            EXPECT_EQ(e.trade->m_OrderRecordId, ids[f.name]) << f.name;
            EXPECT_NEAR(e.trade->m_ExecPrice, f.price, 1e-9) << f.name;
            EXPECT_EQ(e.order->m_Status, OrderStatus::Filled) << f.name;
            EXPECT_EQ(e.order->m_LvsQty, 0) << f.name;
        }
        // Catches a fill beyond those listed; for a step with an empty list this is the whole
        // check.
        EXPECT_TRUE(ann.Quiet());
    }
}

} // namespace
