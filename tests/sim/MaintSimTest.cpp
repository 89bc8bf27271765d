// orvix-sim's order and trade record requests and its order and execution maintenance: a change is held
// and published, a refusal or an unknown record comes back with its reason.
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#include "common/DayOrder.h"
#include "protocol/accounts/PositionMsgs.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "protocol/records/OrderMaintMsgs.h"
#include "protocol/records/OrderRecordMsgs.h"
#include "protocol/records/TradeMaintMsgs.h"
#include "protocol/records/TradeRecordMsgs.h"
#include "sim/SimSession.h"

namespace {

// The tests change stored orders and trades and read the messages in the exact order they come:
// first the reply to the requester, then the published updates. Ann holds two accounts and the
// right to carded trades; bob has neither that right nor a share in her accounts, which gives the
// tests a foreign account and a station to refuse. Helpers leave the messages they don't take for
// the caller.
class MaintSim : public SimWithAnn {
protected:
    void SetUp() override
    {
        // A quote rate of 0 keeps the market still while orders rest.
        StartWithAnn("ann secret accounts=A1,A2 carded\nbob pw2 accounts=B1\n", {"--quote-rate", "0"});
    }

    // A buy limit far below the ask: it rests. Returns its New update.
    std::unique_ptr<COrderUpdateMsg> Rest(const QString& acct, int qty = 300)
    {
        COrderMsg o;
        FillDayOrder(o, acct, QStringLiteral("IBM"), 'B', qty, 1.25);
        if (!ann.Send(o)) return nullptr;
        return ann.Next<COrderUpdateMsg>();
    }

    // Asks for the stored order. The account must be the one the order is in now, so after a move
    // to A2 it has to be passed.
    std::unique_ptr<COrderRecordRplyMsg> Record(qint32 recordId, const QString& acct = QStringLiteral("A1"))
    {
        COrderRecordRqstMsg rqst;
        rqst.m_Acct = acct;
        rqst.m_RecordId = recordId;
        if (!ann.Send(rqst)) return nullptr;
        return ann.Next<COrderRecordRplyMsg>();
    }

    // A change request built from the stored record, as the maintenance window builds it.
    static void FromRecord(COrderMaintRqstMsg& rqst, const COrderRecordRplyMsg& record)
    {
        // Copies just the fields that the request and the record share through their common base,
        // the record id among them; what lies outside that base is set below.
        static_cast<COrderRecordFields&>(rqst) = record;
        rqst.m_Instrument = record.m_Instrument;
        // Callers that want another action or status set it after this call, as it overwrites
        // both.
        rqst.m_Action = 'C';
        rqst.m_Status = OrderStatus::Adjusted;
    }

    // A message received as plain, of type, with its reasons; null when the next one is another.
    std::unique_ptr<CBaseMsg> NextOfType(int type)
    {
        // The message is taken even when it is not the wanted one, so a null result cannot be
        // followed by a second try for the same message.
        auto msg = ann.Next<CBaseMsg>();
        if (!msg || msg->GetType() != type || !ReadPlainMsgReasons(*msg)) return nullptr;
        return msg;
    }

    // Sends the trade request; the update of the trade it booked, once its reply has come; null when
    // either is not there.
    std::unique_ptr<CTradeUpdateMsg> Booked(CTradeMaintRqstMsg& rqst)
    {
        // The reply must come before the trade update. Order and position updates that follow a
        // booking stay unread, and the caller has to take them before its next request.
        if (!ann.Send(rqst) || !NextOfType(MsgTypes::TradeMaintRplyMsg)) return nullptr;
        return ann.Next<CTradeUpdateMsg>();
    }

    // A trade request of the action: an equity execution of qty at price in acct.
    static void FillTrade(CTradeMaintRqstMsg& rqst, char action, const QString& acct, const QString& sym, char side,
                          int qty, double price)
    {
        // Sets neither a record id nor an order id: the caller adds the first to address a booked
        // trade and the second to book against an order.
        rqst.m_Action = action;
        rqst.m_Acct = acct;
        rqst.m_Sym = sym;
        rqst.m_Side = side;
        rqst.m_Qty = qty;
        rqst.m_ExecPrice = price;
        rqst.m_Instrument = 'E';
    }

    // An added sale of 200 MSFT at 41.5 in A1 with contra GSCO.
    static void FillSale(CTradeMaintRqstMsg& add)
    {
        FillTrade(add, 'A', QStringLiteral("A1"), QStringLiteral("MSFT"), 'S', 200, 41.5);
        add.m_Contra = QStringLiteral("GSCO");
    }

    // Record requests for an unknown id, or naming another account than the record's, come back
    // refused.
    template <class Rqst> void ExpectUnknownRecords(qint32 recordId)
    {
        // Two misses are tried: for record 7 these are id 1007 in A1, and id 7 in A2. A2 is ann's
        // own account, so the second is refused because the record is not in it, not for want of
        // access.
        for (const auto& [id, acct] :
             {std::pair{recordId + 1000, QStringLiteral("A1")}, std::pair{recordId, QStringLiteral("A2")}}) {
            Rqst rqst;
            rqst.m_Acct = acct;
            rqst.m_RecordId = id;
            ASSERT_TRUE(ann.Send(rqst));
            // A refused request comes back under its own type and not as a reply.
            auto back = NextOfType(rqst.GetType());
            ASSERT_TRUE(back) << id;
            EXPECT_TRUE(back->HasRejectReason(MsgRejectReasons::NotFound));
            EXPECT_EQ(back->m_DestThreadId, kRequester);
        }
    }
};

TEST_F(MaintSim, RecordRequestAnswersTheStoredOrderOrReturnsUnknownOnes)
{
    auto created = Rest("A1");
    ASSERT_TRUE(created);
    auto record = Record(created->m_RecordId);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->m_DestThreadId, kRequester);
    EXPECT_EQ(record->m_Sym, "IBM");
    EXPECT_EQ(record->m_Qty, 300);
    EXPECT_EQ(record->m_LvsQty, 300);
    EXPECT_DOUBLE_EQ(record->m_LmtPrice, 1.25);
    // The record carries the same sequence number as the update that announced the order.
    EXPECT_EQ(record->m_SeqNo, created->m_SeqNo);
    EXPECT_TRUE(record->m_Open);
    EXPECT_EQ(record->m_OrderDate.size(), 8);
    EXPECT_EQ(record->m_Instrument, 'E');

    // Works here because the order rests in A1, the account that the helper pairs with the shifted
    // id.
    ExpectUnknownRecords<COrderRecordRqstMsg>(created->m_RecordId);
    EXPECT_TRUE(ann.Quiet());
}

TEST_F(MaintSim, OrderChangeIsHeldAndPublished)
{
    auto created = Rest("A1");
    ASSERT_TRUE(created);
    auto record = Record(created->m_RecordId);
    ASSERT_TRUE(record);

    // The request moves the order to another account and changes its quantities, prices, type and
    // time in force in one step. Leaves of 400 stay within the quantity of 500.
    COrderMaintRqstMsg rqst;
    FromRecord(rqst, *record);
    rqst.m_Acct = QStringLiteral("A2");
    rqst.m_Qty = 500;
    rqst.m_LvsQty = 400;
    rqst.m_Display = 100;
    rqst.m_PriceType = PriceTypes::LmtStp;
    rqst.m_StpPrice = 2.5;
    rqst.m_LmtPrice = 0;
    rqst.m_Tif = 'G';
    rqst.m_CommName = QStringLiteral("SCHED1");
    auto reply = ann.Ask<COrderMaintRplyMsg>(rqst);
    ASSERT_TRUE(reply);
    EXPECT_TRUE(reply->m_rejectReasons.isEmpty()) << reply->m_Text.toStdString();
    EXPECT_EQ(reply->m_Action, 'C');
    // The order keeps its record id although it changes account.
    EXPECT_EQ(reply->m_RecordId, created->m_RecordId);
    EXPECT_EQ(reply->m_DestThreadId, kRequester);

    // The reply goes to the requester alone; this second message is the public one and follows it.
    auto update = ann.Next<COrderUpdateMsg>();
    ASSERT_TRUE(update);
    EXPECT_TRUE(update->HasReason(MsgReasons::Maint));
    EXPECT_EQ(update->m_DestThreadId, 0) << "published, for the cache";
    EXPECT_EQ(update->m_Acct, "A2");
    EXPECT_EQ(update->m_Qty, 500);
    EXPECT_EQ(update->m_LvsQty, 400);
    EXPECT_EQ(update->m_PriceType, PriceTypes::LmtStp);
    EXPECT_DOUBLE_EQ(update->m_StpPrice, 2.5);
    EXPECT_EQ(update->m_Tif, 'G');
    EXPECT_EQ(update->m_Status, OrderStatus::Adjusted);

    // The order has left A1, so the record is asked for under A2. Display and commission name are
    // checked here on the stored record.
    auto again = Record(created->m_RecordId, QStringLiteral("A2"));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->m_Display, 100);
    EXPECT_EQ(again->m_CommName, "SCHED1");

    // Closing: leaves 0 ends the order.
    FromRecord(rqst, *again);
    // FromRecord has just set the status to Adjusted, but with no leaves the simulator publishes
    // the order as Canceled.
    rqst.m_LvsQty = 0;
    rqst.m_Open = false;
    ASSERT_TRUE(ann.Send(rqst));
    ASSERT_TRUE(ann.Next<COrderMaintRplyMsg>());
    auto closed = ann.Next<COrderUpdateMsg>();
    ASSERT_TRUE(closed);
    EXPECT_EQ(closed->m_LvsQty, 0);
    EXPECT_EQ(closed->m_Status, OrderStatus::Canceled);
}

TEST_F(MaintSim, OrderChangesRefusedByARuleOrForAnUnknownOrderAnswerWithAText)
{
    auto created = Rest("A1");
    ASSERT_TRUE(created);
    auto record = Record(created->m_RecordId);
    ASSERT_TRUE(record);
    // Every row alters one field of an otherwise valid change, so the reason can come only from
    // that field. With a quantity of 300, the leaves of the third row are 301.
    const struct {
        const char* what;
        std::function<void(COrderMaintRqstMsg&)> change;
        int reason;
    } cases[] = {
        {"unknown order", [](COrderMaintRqstMsg& r) { r.m_RecordId += 1000; }, MsgRejectReasons::NotFound},
        {"no quantity", [](COrderMaintRqstMsg& r) { r.m_Qty = 0; }, MsgRejectReasons::InvalidQty},
        {"leaves above quantity", [](COrderMaintRqstMsg& r) { r.m_LvsQty = r.m_Qty + 1; },
         MsgRejectReasons::InvalidQty},
        {"account of another user", [](COrderMaintRqstMsg& r) { r.m_Acct = QStringLiteral("B1"); },
         MsgRejectReasons::InvalidAcct},
        {"another symbol", [](COrderMaintRqstMsg& r) { r.m_Sym = QStringLiteral("MSFT"); },
         MsgRejectReasons::CannotCreate},
        {"negative price", [](COrderMaintRqstMsg& r) { r.m_LmtPrice = -1; }, MsgRejectReasons::CannotCreate},
        {"delete", [](COrderMaintRqstMsg& r) { r.m_Action = 'D'; }, MsgRejectReasons::NotSupported},
    };
    for (const auto& c : cases) {
        COrderMaintRqstMsg rqst;
        // Starts anew from the stored record for each row, so one row's fault is not carried into
        // the next.
        FromRecord(rqst, *record);
        c.change(rqst);
        auto reply = ann.Ask<COrderMaintRplyMsg>(rqst);
        ASSERT_TRUE(reply) << c.what;
        EXPECT_TRUE(reply->HasRejectReason(c.reason)) << c.what;
        // Some rows share a reason, such as another symbol and a negative price, so the text is
        // what explains the refusal to the user.
        EXPECT_FALSE(reply->m_Text.isEmpty()) << c.what;
    }
    EXPECT_TRUE(ann.Quiet()) << "nothing published";
    // Silence shows only that nothing was published; reading the record again shows that the
    // stored order kept its values.
    auto unchanged = Record(created->m_RecordId);
    ASSERT_TRUE(unchanged);
    EXPECT_EQ(unchanged->m_Qty, 300);
    EXPECT_EQ(unchanged->m_Acct, "A1");
}

TEST_F(MaintSim, AddedTradesAreBookedAndChangesPublished)
{
    // A carded trade: no order behind it.
    CTradeMaintRqstMsg add;
    FillSale(add);
    add.m_Acronym = QStringLiteral("ABC");
    add.m_Flags = 0x800;
    add.m_Source = 'C';
    add.m_Instrument = 'E';
    ASSERT_TRUE(ann.Send(add));
    // The booking gives three messages in this order: reply, trade update, position. No order
    // update comes, as no order id was given.
    auto reply = NextOfType(MsgTypes::TradeMaintRplyMsg);
    ASSERT_TRUE(reply);
    EXPECT_TRUE(reply->m_rejectReasons.isEmpty());
    EXPECT_EQ(reply->m_DestThreadId, kRequester);
    auto trade = ann.Next<CTradeUpdateMsg>();
    ASSERT_TRUE(trade);
    EXPECT_EQ(trade->m_Qty, 200);
    EXPECT_DOUBLE_EQ(trade->m_ExecPrice, 41.5);
    EXPECT_EQ(trade->m_Contra, "GSCO");
    EXPECT_EQ(trade->m_Acronym, "ABC");
    // The request's m_Flags come back as m_TradeFlags in the update.
    EXPECT_EQ(trade->m_TradeFlags, 0x800);
    EXPECT_GT(trade->m_RecordId, 0);
    auto position = ann.Next<CPositionMsg>();
    ASSERT_TRUE(position);
    EXPECT_EQ(position->m_SharesSld, 200);

    // A fill keyed against a working order fills the order.
    auto order = Rest("A1");
    ASSERT_TRUE(order);
    CTradeMaintRqstMsg fill;
    FillTrade(fill, 'A', QStringLiteral("A1"), QStringLiteral("IBM"), 'B', 100, 1.2);
    // The order id ties the fill to the resting order of 300: after 100 shares its leaves are 200
    // and it is partially filled.
    fill.m_OrderRecordId = order->m_RecordId;
    fill.m_Flags = 0x1000;
    auto filled = Booked(fill);
    ASSERT_TRUE(filled);
    EXPECT_EQ(filled->m_OrderRecordId, order->m_RecordId);
    EXPECT_EQ(filled->m_TradeFlags, 0x1000);
    // With an order behind the trade, the order update comes between the trade and the position.
    auto orderUpdate = ann.Next<COrderUpdateMsg>();
    ASSERT_TRUE(orderUpdate);
    EXPECT_EQ(orderUpdate->m_LvsQty, 200);
    EXPECT_EQ(orderUpdate->m_Status, OrderStatus::PartiallyFilled);
    // Has to be taken here, or the change below would find this position where it expects its
    // reply.
    ASSERT_TRUE(ann.Next<CPositionMsg>());

    // A change of the carded trade.
    CTradeMaintRqstMsg change;
    // Carries over the fields of the booked trade, including the record id that the change is
    // applied to. The flags are set separately below.
    static_cast<CTradeUpdateFields&>(change) = *trade;
    change.m_Action = 'C';
    change.m_Contra = QStringLiteral("MSCO");
    change.m_Clear = false;
    change.m_Flags = 0x801;
    auto changed = Booked(change);
    ASSERT_TRUE(changed);
    // The same id shows a change of the booked trade and not a second trade.
    EXPECT_EQ(changed->m_RecordId, trade->m_RecordId);
    EXPECT_EQ(changed->m_Contra, "MSCO");
    EXPECT_FALSE(changed->m_Clear);
    EXPECT_EQ(changed->m_TradeFlags, 0x801);
}

TEST_F(MaintSim, TradeRecordRequestAnswersTheStoredExecutionOrReturnsUnknownOnes)
{
    CTradeMaintRqstMsg add;
    FillSale(add);
    add.m_Instrument = 'E';
    auto trade = Booked(add);
    ASSERT_TRUE(trade);
    // Clears the position update out of the way, so that the record reply is the next message.
    ASSERT_TRUE(ann.Next<CPositionMsg>());

    CTradeRecordRqstMsg rqst;
    rqst.m_Acct = QStringLiteral("A1");
    rqst.m_RecordId = trade->m_RecordId;
    auto record = ann.Ask<CTradeRecordRplyMsg>(rqst);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->m_DestThreadId, kRequester);
    EXPECT_EQ(record->m_RecordId, trade->m_RecordId);
    EXPECT_EQ(record->m_Sym, "MSFT");
    EXPECT_EQ(record->m_Qty, 200);
    EXPECT_DOUBLE_EQ(record->m_ExecPrice, 41.5);
    EXPECT_EQ(record->m_Contra, "GSCO");
    EXPECT_EQ(record->m_Instrument, 'E');

    ExpectUnknownRecords<CTradeRecordRqstMsg>(trade->m_RecordId);
    EXPECT_TRUE(ann.Quiet());
}

TEST_F(MaintSim, RefusedTradeRequestsComeBackWithReasonAndText)
{
    // The ids of 9999 stand for records that do not exist. The last row gives an unknown action
    // and expects NotSupported, although this test has booked no trade.
    const struct {
        const char* what;
        char action;
        const char* acct;
        int qty;
        double price;
        qint32 recordId;
        qint32 orderRecordId;
        int reason;
    } cases[] = {
        {"unknown trade", 'C', "A1", 100, 10, 9999, 0, MsgRejectReasons::NotFound},
        {"another user's account", 'A', "B1", 100, 10, 0, 0, MsgRejectReasons::InvalidAcct},
        {"no quantity", 'A', "A1", 0, 10, 0, 0, MsgRejectReasons::InvalidQty},
        {"no price", 'A', "A1", 100, 0, 0, 0, MsgRejectReasons::CannotCreate},
        {"unknown order", 'A', "A1", 100, 10, 0, 9999, MsgRejectReasons::NotFound},
        {"delete of an unknown trade", 'D', "A1", 100, 10, 9999, 0, MsgRejectReasons::NotFound},
        {"unknown action", 'X', "A1", 100, 10, 1, 0, MsgRejectReasons::NotSupported},
    };
    for (const auto& c : cases) {
        CTradeMaintRqstMsg rqst;
        FillTrade(rqst, c.action, QString::fromLatin1(c.acct), QStringLiteral("IBM"), 'B', c.qty, c.price);
        rqst.m_RecordId = c.recordId;
        rqst.m_OrderRecordId = c.orderRecordId;
        ASSERT_TRUE(ann.Send(rqst));
        // Unlike a refused order change, which is answered by a reply, a refused trade request is
        // returned as the request itself.
        auto back = NextOfType(MsgTypes::TradeMaintRqstMsg);
        ASSERT_TRUE(back) << c.what;
        EXPECT_TRUE(back->HasRejectReason(c.reason)) << c.what;
        EXPECT_EQ(back->m_DestThreadId, kRequester) << c.what;
        // NextOfType has read only the reasons, so the message is decoded as a trade request to
        // reach its text.
        CTradeMaintRqstMsg returned(*back);
        ASSERT_TRUE(returned.Decode()) << c.what;
        EXPECT_FALSE(returned.m_Text.isEmpty()) << c.what;
    }
    EXPECT_TRUE(ann.Quiet()) << "nothing booked";
}

TEST_F(MaintSim, CardedTradesAreRefusedForStationsWithoutTheRight)
{
    Session bob;
    // A fatal failure inside LogIn leaves only LogIn, so the macro is needed to end the test as
    // well.
    ASSERT_NO_FATAL_FAILURE(LogIn(bob, sim.dataPort, "bob", "pw2"));
    CTradeMaintRqstMsg rqst;
    FillTrade(rqst, 'A', QStringLiteral("B1"), QStringLiteral("IBM"), 'B', 100, 10);
    // Apart from these flags the trade is valid for bob: his own account, a quantity and a price.
    // The combined value is 0x1800.
    rqst.m_Flags = 0x800 | 0x1000;
    auto back = bob.Ask<CBaseMsg>(rqst);
    // The null check has to stand first, as the reasons are read from the message itself.
    ASSERT_TRUE(back && ReadPlainMsgReasons(*back));
    EXPECT_EQ(back->GetType(), MsgTypes::TradeMaintRqstMsg);
    EXPECT_TRUE(back->HasRejectReason(MsgRejectReasons::AccessDenied));
    EXPECT_TRUE(bob.Quiet());
}

} // namespace
