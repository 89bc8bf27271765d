// The monitor's commands without the window: when each is available, which rows the cancels of
// the visible orders take, and the messages of price actions, quick fill, maintenance, close
// and one-cancels-other groups; the printed report's pages.
#include <gtest/gtest.h>

#include "TmTestUtil.h"
#include "core/cache/QuoteInfo.h"
#include "protocol/framework/ProtocolEnums.h"
#include "protocol/orders/OcoMsgs.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/records/OrderMaintMsgs.h"
#include "protocol/records/TradeMaintMsgs.h"
#include "windows/monitor/TmCommandIds.h"
#include "windows/monitor/TmCommands.h"
#include "controls/ReportPrint.h"
#include "windows/monitor/TmPrint.h"
#include "windows/monitor/TmRows.h"
#include "windows/monitor/TmWindowIds.h"

namespace {

using namespace TmCommandIds;
using namespace TmWindowIds;
namespace C = TmCommands;

// Builds the common starting state: three rows, one of them both marked and selected, with the
// given order behind it. A null order stands for a row without an order, as in the trades tab
// cases; the selected list then holds one null pointer and is not empty. The state keeps pointers,
// so the order has to outlive it.
C::State OneSelected(const COrderUpdateItem* order, int tab = TmTabAllOrders)
{
    C::State s;
    s.tab = tab;
    s.rowCount = 3;
    s.selectedCount = 1;
    s.hasMark = true;
    s.markedRow = true;
    s.marked = order;
    s.selected = {order};
    s.serverTime = 2000000000;
    // Four rights are on. The manager right and the station type stay at their defaults, so a test
    // that depends on them sets them itself.
    s.rights.change = s.rights.allocate = s.rights.maintain = s.rights.group = true;
    return s;
}

// Each table case gets a fresh state, so no case inherits from the one before. The checks after
// the table change one right, count or flag at a time on a state that otherwise allows the
// command.
TEST(TmCommandsTest, AvailabilityFollowsTheOrderTheTabAndTheRights)
{
    COrderUpdateItem limit = TmOrder(1);
    limit.m_PriceType = PriceTypes::Lmt;
    limit.m_LmtPrice = 10;
    COrderUpdateItem market = TmOrder(2);
    // With no limit price to step, quick change is refused, while an in-place replace, which keeps
    // the prices, stays available.
    market.m_PriceType = PriceTypes::Mkt;
    COrderUpdateItem filled = TmOrder(3);
    // Nothing is left to fill, so the order can no longer be changed, but its status can still be
    // asked for.
    filled.m_LvsQty = 0;
    // This copy and the ones below differ from the limit order in a single field, so a different
    // answer in the table comes from that field alone.
    COrderUpdateItem released = limit;
    released.m_OrderFlags = 0x8;
    COrderUpdateItem replacing = limit;
    // A pending replace blocks a further change or replace but not a cancel.
    replacing.m_Status = OrderStatus::PendingReplace;
    COrderUpdateItem heldStop = limit;
    // Bit 0x4 without 0x8 refuses maintenance; the released order above, which has 0x8, accepts
    // it.
    heldStop.m_OrderFlags = 0x4;
    COrderUpdateItem leg = limit;
    // The leg mark is bit 0x10 of the second flags field, not of m_OrderFlags. It refuses both
    // change and cancel.
    leg.m_OrderFlags2 = 0x10;

    struct Case {
        UINT command;
        const COrderUpdateItem* order;
        int tab;
        bool expected;
    } cases[] = {
        {IdcTmChange, &limit, TmTabAllOrders, true},
        {IdcTmChange, &limit, TmTabPriorOrders, true},
        {IdcTmChange, &limit, TmTabTrades, false},
        {IdcTmChange, &filled, TmTabAllOrders, false},
        {IdcTmChange, &released, TmTabAllOrders, false},
        {IdcTmChange, &replacing, TmTabAllOrders, false},
        {IdcTmChange, &leg, TmTabAllOrders, false},
        {IdcTmQuickChange, &limit, TmTabAllOrders, true},
        {IdcTmQuickChange, &market, TmTabAllOrders, false},
        {IdcTmInPlaceReplace, &replacing, TmTabAllOrders, false},
        {IdcTmInPlaceReplace, &market, TmTabOpenOrders, true},
        {IdcTmCancel, &replacing, TmTabAllOrders, true},
        {IdcTmCancel, &leg, TmTabAllOrders, false},
        {IdcTmAllocate, &limit, TmTabAllOrders, true},
        {IdcTmAllocate, &limit, TmTabPriorOrders, false},
        {IdcTmMaintain, &heldStop, TmTabAllOrders, false},
        {IdcTmMaintain, &released, TmTabAllOrders, true},
        {IdcTmMaintain, nullptr, TmTabTrades, true},
        {IdcTmMaintainSelected, nullptr, TmTabTrades, true},
        {IdcTmMaintainSelected, &limit, TmTabAllOrders, false},
        {IdcTmCancelAll, nullptr, TmTabTrades, false},
        {IdcTmCancelAll, nullptr, TmTabPriorOrders, true},
        {IdcTmHistory, nullptr, TmTabTrades, true},
        {IdcTmStatus, &filled, TmTabAllOrders, true},
        {IdcTmOcoCreate, &limit, TmTabAllOrders, false}, // one row is not a group
        {IdcTmOcoRemove, &limit, TmTabAllOrders, false}, // not in a group
    };
    for (const Case& c : cases) {
        C::State s = OneSelected(c.order, c.tab);
        // EXPECT rather than ASSERT lets the remaining cases run after a failure, and the printed
        // command and tab tell which case it was.
        EXPECT_EQ(C::Enabled(c.command, s), c.expected) << c.command << " tab " << c.tab;
    }
    // Without the change right nothing changes; a manager only fills by hand.
    C::State s = OneSelected(&limit);
    s.rights.change = false;
    for (UINT id : {IdcTmChange, IdcTmChangeSelected, IdcTmQuickChange, IdcTmInPlaceReplace})
        EXPECT_FALSE(C::Enabled(id, s)) << id;
    s = OneSelected(&limit);
    // Refused although the change right is on: filling by hand asks for the manager right, which
    // the starting state lacks.
    EXPECT_FALSE(C::Enabled(IdcTmQuickFill, s));
    s.rights.manager = true;
    EXPECT_TRUE(C::Enabled(IdcTmQuickFill, s));
    // Nothing selected: the single-row commands are not offered.
    s.selectedCount = 0;
    // The count and the list are cleared together so that they agree. The mark still points at the
    // order and the manager right is still on, so the refusals below come from the empty selection
    // alone.
    s.selected.clear();
    for (UINT id : std::initializer_list<UINT>{IdcTmChange, IdcTmQuickChange, IdcTmCancel, IdcTmQuickFill, IdcTmHistory, IdcTmStatus,
                    IdcTmCancelAccount, IdcTmCancelBoGroup})
        EXPECT_FALSE(C::Enabled(id, s)) << id;
    // Change Selected waits while an earlier one still has orders waiting for quotes.
    s = OneSelected(&limit);
    s.changePending = true;
    EXPECT_FALSE(C::Enabled(IdcTmChangeSelected, s));
    // Status of several orders only on a super-manager station.
    s = OneSelected(&limit);
    // Only the count is raised; the list still holds one order. The two checks that follow differ
    // in nothing but the station type.
    s.selectedCount = 2;
    EXPECT_FALSE(C::Enabled(IdcTmStatus, s));
    s.rights.stationType = 'S';
    EXPECT_TRUE(C::Enabled(IdcTmStatus, s));
}

TEST(TmCommandsTest, APendingCancelIsSentAgainAfterTenSecondsByTheServerClock)
{
    COrderUpdateItem o = TmOrder(1);
    o.m_Status = OrderStatus::PendingCancel;
    // The waiting time is measured from the order's own update time in seconds. A zero here would
    // make the offsets below meaningless, hence the ASSERT.
    const qint64 updated = C::UpdateSeconds(o);
    ASSERT_GT(updated, 0);
    EXPECT_FALSE(C::MayCancel(&o, updated + 5));
    // The limit is inclusive: after 5 seconds the cancel is still refused, at exactly 10 it may go
    // out again.
    EXPECT_TRUE(C::MayCancel(&o, updated + 10));
    o.m_Status = OrderStatus::PendingReplace;
    // The wait applies to a pending cancel only; with a pending replace the cancel is allowed in
    // the very second of the update.
    EXPECT_TRUE(C::MayCancel(&o, updated));
}

TEST(TmCommandsTest, OcoGroupsNeedTwoFreeWorkingOrdersOrOneGroup)
{
    COrderUpdateItem a = TmOrder(1), b = TmOrder(2), filled = TmOrder(3);
    filled.m_LvsQty = 0;
    C::State s = OneSelected(&a);
    s.selectedCount = 2;
    s.selected = {&a, &b};
    EXPECT_TRUE(C::Enabled(IdcTmOcoCreate, s));
    s.selected = {&a, &filled};
    // One filled order spoils the whole group, even though the other is still working.
    EXPECT_FALSE(C::Enabled(IdcTmOcoCreate, s));

    COcoMaintRqstMsg msg;
    // The filled order is not quietly dropped. If it were, one order would remain and the answer
    // would be TooFew instead of Invalid.
    EXPECT_EQ(C::MakeOcoCreate({&a, &filled}, false, QStringLiteral("T1"), msg), C::OcoResult::Invalid);
    COcoMaintRqstMsg one;
    EXPECT_EQ(C::MakeOcoCreate({&a}, false, QStringLiteral("T1"), one), C::OcoResult::TooFew);
    COcoMaintRqstMsg two;
    b.m_Acct = QStringLiteral("ACC2");
    // The second argument is the flag that ends up as bit 0x1 of the message, and the orders
    // become items in the order given. The account expected below is the one just set on the
    // second order.
    ASSERT_EQ(C::MakeOcoCreate({&a, &b}, true, QStringLiteral("T1"), two), C::OcoResult::Ok);
    EXPECT_EQ(two.m_Action, 'C');
    EXPECT_EQ(two.m_Flags & 0x1, 0x1);
    // ASSERT, because the next line indexes the second item.
    ASSERT_EQ(two.m_OcoItems.size(), 2);
    EXPECT_EQ(two.m_OcoItems[1].m_OrderRecordId, 2);
    EXPECT_EQ(two.m_Acct, QStringLiteral("ACC2"));
    EXPECT_EQ(two.m_OriginPid, QStringLiteral("T1"));

    // Both orders now belong to group 7, which is what makes removal available.
    a.m_OcoId = b.m_OcoId = 7;
    s.selected = {&a, &b};
    EXPECT_TRUE(C::Enabled(IdcTmOcoRemove, s));
    COcoMaintRqstMsg remove;
    ASSERT_TRUE(C::MakeOcoRemove({&a, &b}, QStringLiteral("T1"), remove));
    EXPECT_EQ(remove.m_Action, 'D');
    // Removal names the group, not its orders: two selected orders of group 7 give a single item.
    ASSERT_EQ(remove.m_OcoItems.size(), 1);
    EXPECT_EQ(remove.m_OcoItems[0].m_OcoId, 7);
    // Orders of groups 7 and 8 together are refused both by the availability check and by the
    // function that builds the message.
    b.m_OcoId = 8;
    s.selected = {&a, &b};
    EXPECT_FALSE(C::Enabled(IdcTmOcoRemove, s));
    COcoMaintRqstMsg mixed;
    EXPECT_FALSE(C::MakeOcoRemove({&a, &b}, QStringLiteral("T1"), mixed));
}

TEST(TmCommandsTest, TheCancelsOfTheVisibleOrdersTakeTheirSidesAccountAndTrader)
{
    // The sides of the commands overlap: E is taken by the short and the sell-short cancel, S by
    // the sell and the sell-short cancel. A change to one command's sides therefore need not carry
    // over to another.
    struct Case {
        UINT command;
        char side;
        bool taken;
    } cases[] = {
        {IdcTmCancelAll, 'C', true},        {IdcTmCancelBuy, 'B', true},      {IdcTmCancelBuy, 'M', true},
        {IdcTmCancelBuy, 'C', false},       {IdcTmCancelSell, 'S', true},     {IdcTmCancelSell, 'P', true},
        {IdcTmCancelSell, 'T', false},      {IdcTmCancelShort, 'T', true},    {IdcTmCancelShort, 'E', true},
        {IdcTmCancelShort, 'S', false},     {IdcTmCancelSellShort, 'E', true}, {IdcTmCancelSellShort, 'S', true},
        {IdcTmCancelSellShort, 'B', false},
    };
    for (const Case& c : cases) {
        COrderUpdateItem o = TmOrder(1);
        o.m_Side = c.side;
        CTmOrderRow row;
        row.Order = &o;
        // With no account or group text and the trader rule off, the side alone decides.
        EXPECT_EQ(C::CancelVisibleTakes(c.command, row, {}, false, {}), c.taken) << c.command << " " << c.side;
        ASSERT_NE(C::FindCancelKind(c.command), nullptr);
    }
    COrderUpdateItem o = TmOrder(1, QStringLiteral("ACC1"));
    // The trader rule compares this station with the last argument.
    o.m_Station = QStringLiteral("ME");
    CTmOrderRow row;
    row.Order = &o;
    // The group is read from the row, whereas the account is read from the order. The same third
    // argument carries either one, depending on the command.
    row.BoGroup = QStringLiteral("BG1");
    EXPECT_TRUE(C::CancelVisibleTakes(IdcTmCancelAccount, row, QStringLiteral("ACC1"), false, {}));
    EXPECT_FALSE(C::CancelVisibleTakes(IdcTmCancelAccount, row, QStringLiteral("ACC2"), false, {}));
    EXPECT_TRUE(C::CancelVisibleTakes(IdcTmCancelBoGroup, row, QStringLiteral("BG1"), false, {}));
    // The trader rule: only the trader's own orders.
    EXPECT_TRUE(C::CancelVisibleTakes(IdcTmCancelAll, row, {}, true, QStringLiteral("ME")));
    EXPECT_FALSE(C::CancelVisibleTakes(IdcTmCancelAll, row, {}, true, QStringLiteral("YOU")));
    // A leg is never cancelled by itself; a filled order is not cancelled.
    o.m_OrderFlags2 = 0x10;
    // The row points at the order, so changes to the order show through without building the row
    // again.
    EXPECT_FALSE(C::CancelVisibleTakes(IdcTmCancelAll, row, {}, false, {}));
    // The leg bit is cleared first, so the next refusal is due to the zero quantity left and
    // nothing else.
    o.m_OrderFlags2 = 0;
    o.m_LvsQty = 0;
    EXPECT_FALSE(C::CancelVisibleTakes(IdcTmCancelAll, row, {}, false, {}));
    // The single-order cancel is not one of the cancels of visible orders, so the lookup gives
    // null and callers must check for it.
    EXPECT_EQ(C::FindCancelKind(IdcTmCancel), nullptr);
    EXPECT_EQ(C::FillCount(QStringLiteral("cancel the %d currently visible open %s orders?"), 3, QStringLiteral("ACC1")),
              QStringLiteral("cancel the 3 currently visible open ACC1 orders?"));
}

TEST(TmCommandsTest, PriceActionsMoveThePricesOrTakeTheQuote)
{
    COrderUpdateItem o = TmOrder(1);
    o.m_PriceType = PriceTypes::Lmt;
    o.m_LmtPrice = 10.00;
    o.m_ClOrdId = QStringLiteral("C1");
    CQuoteInfo quote;
    quote.m_LastPrice = 11.00;
    quote.m_BidPrice = 10.50;
    quote.m_AskPrice = 10.60;

    // The offset is added to the base price the mode picks: own price 10.00 - 0.05 gives 9.95, bid
    // 10.50 + 0.01 gives 10.51. The market mode sends price 0 and changes the type. Mode 9 stands
    // for an unknown mode, which is refused. In refused cases the last two values are not looked
    // at.
    struct Case {
        int mode;
        double offset;
        const CQuoteItem* quote;
        bool ok;
        double limit;
        int priceType;
    } cases[] = {
        {C::ModeOwnPrice, 0.02, nullptr, true, 10.02, PriceTypes::Lmt},
        {C::ModeOwnPrice, -0.05, nullptr, true, 9.95, PriceTypes::Lmt},
        {C::ModeLast, 0, &quote, true, 11.00, PriceTypes::Lmt},
        {C::ModeBid, 0.01, &quote, true, 10.51, PriceTypes::Lmt},
        {C::ModeAsk, 0, &quote, true, 10.60, PriceTypes::Lmt},
        {C::ModeBid, 0, nullptr, false, 0, 0}, // no quote
        {C::ModeMarket, 0, nullptr, true, 0, PriceTypes::Mkt},
        {9, 0, nullptr, false, 0, 0},
    };
    for (const Case& c : cases) {
        COrderMsg msg;
        ASSERT_EQ(C::MakePriceAction(o, c.mode, c.offset, c.quote, msg), c.ok) << c.mode;
        if (!c.ok) continue;
        // A tolerance is used because sums such as 10.00 + 0.02 need not be exact in binary
        // floating point.
        EXPECT_NEAR(msg.m_LmtPrice, c.limit, 1e-9) << c.mode;
        EXPECT_EQ(msg.m_PriceType, c.priceType);
        // The order carries C1, but the replace must go out without that id.
        EXPECT_TRUE(msg.m_ClOrdId.isEmpty());
        EXPECT_TRUE(msg.m_msgReasons.contains(MsgReasons::Replace));
        // The replace names the order it replaces (the sale checks and the soft limit read them).
        EXPECT_EQ(msg.m_OldQty, o.m_Qty);
        EXPECT_EQ(msg.m_OldAcct, o.m_Acct);
        EXPECT_EQ(msg.m_LvsQty, o.m_LvsQty);
    }
    // A released order and a market order cannot be moved.
    COrderUpdateItem released = o;
    released.m_OrderFlags = 0x8;
    COrderMsg msg;
    EXPECT_FALSE(C::MakePriceAction(released, C::ModeOwnPrice, 0.01, nullptr, msg));
    COrderUpdateItem market = o;
    // Only the price is zeroed and the type stays Lmt, so it is the missing limit price that
    // leaves the own-price mode nothing to move.
    market.m_LmtPrice = 0;
    COrderMsg none;
    EXPECT_FALSE(C::MakePriceAction(market, C::ModeOwnPrice, 0.01, nullptr, none));
    // A complex option order moves by its price type and never takes a quote.
    COrderUpdateItem complex = o;
    complex.m_Instrument = 'O';
    // Bit 0x8 here is in the second flags field and marks the complex order; the same bit in
    // m_OrderFlags marks a released one. Mixing up the fields would refuse the move below.
    complex.m_OrderFlags2 = 0x8;
    complex.m_PriceType = 7;
    // The order now has a limit of 10.00 and a stop of 1.0. Price type 7 sends the offset to the
    // stop: 1.0 + 0.05 = 1.05.
    complex.m_StpPrice = 1.0;
    COrderMsg stop;
    ASSERT_TRUE(C::MakePriceAction(complex, C::ModeOwnPrice, 0.05, nullptr, stop));
    EXPECT_NEAR(stop.m_StpPrice, 1.05, 1e-9);
    COrderMsg bid;
    // A quote with a bid is passed, so the refusal comes from the kind of order and not from a
    // missing quote.
    EXPECT_FALSE(C::MakePriceAction(complex, C::ModeBid, 0, &quote, bid));
}

TEST(TmCommandsTest, InPlaceReplaceSendsTheOrderAgainAsItStands)
{
    COrderUpdateItem o = TmOrder(7);
    o.m_Qty = 300;
    o.m_LvsQty = 120;
    o.m_LmtPrice = 25.5;
    o.m_ClOrdId = QStringLiteral("C7");
    COrderMsg msg;
    // The message starts with another reason on purpose: Replace has to take its place, not be
    // added beside it.
    msg.AddMsgReason(MsgReasons::Create);
    C::MakeInPlaceReplace(o, msg);
    EXPECT_TRUE(msg.m_msgReasons.contains(MsgReasons::Replace));
    EXPECT_FALSE(msg.m_msgReasons.contains(MsgReasons::Create));
    EXPECT_TRUE(msg.m_ClOrdId.isEmpty());
    EXPECT_EQ(msg.m_OldQty, 300);
    EXPECT_EQ(msg.m_Qty, 300);
    // The quantity left is carried over as 120 and not reset to the full 300, so the part already
    // filled stays accounted for.
    EXPECT_EQ(msg.m_LvsQty, 120);
    EXPECT_DOUBLE_EQ(msg.m_LmtPrice, 25.5);
}

TEST(TmCommandsTest, QuickFillAddsAManualExecutionOfTheOrder)
{
    COrderUpdateItem o = TmOrder(42);
    o.m_LvsQty = 100;
    o.m_Dest = QStringLiteral("NSDQ");
    C::QuickFill fill;
    // Filling 40 of the 100 left makes the message carry 60 as the new quantity left.
    fill.qty = 40;
    fill.price = QStringLiteral("10.25");
    fill.contra = QStringLiteral("ABCD");
    fill.time = QStringLiteral("093015");
    fill.clearable = false;
    CTradeMaintRqstMsg msg;
    // The day is passed separately and put before the time typed in: 20261218 and 093015 become
    // 20261218093015. The price arrives as text and is turned into a number.
    C::MakeQuickFill(o, fill, QStringLiteral("20261218"), QStringLiteral("T1"), msg);
    EXPECT_EQ(msg.m_Action, 'A');
    EXPECT_EQ(msg.m_Qty, 40);
    EXPECT_EQ(msg.m_LvsQty, 60);
    EXPECT_DOUBLE_EQ(msg.m_ExecPrice, 10.25);
    EXPECT_EQ(msg.m_TradeTime, QStringLiteral("20261218093015"));
    EXPECT_EQ(msg.m_OrderRecordId, 42);
    // A new execution has no record of its own yet, so its id is 0; the link to the order is the
    // order record id, 42.
    EXPECT_EQ(msg.m_RecordId, 0);
    EXPECT_EQ(msg.m_Source, 'T');
    EXPECT_FALSE(msg.m_Clear);
    EXPECT_EQ(msg.m_Flags & 0x1000, 0x1000);
    EXPECT_EQ(msg.m_Dest, QStringLiteral("NSDQ"));
    EXPECT_EQ(msg.m_Contra, QStringLiteral("ABCD"));
    EXPECT_EQ(msg.m_OriginPid, QStringLiteral("T1"));
}

TEST(TmCommandsTest, MaintainSelectedSkipsExecutionsThatAlreadyHaveTheValues)
{
    CTradeUpdateItem clearable = TmTrade(1);
    clearable.m_Clear = true;
    CTradeUpdateItem not_clearable = TmTrade(2);
    not_clearable.m_Clear = false;
    C::TradeChange change;
    // Each value of a change counts only when its use flag is set, so a false value can be told
    // from one not asked for.
    change.useClear = true;
    change.clear = true;
    CTradeMaintRqstMsg skipped;
    // This execution is already clearable, so the function returns false and there is nothing to
    // send.
    EXPECT_FALSE(C::MakeTradeChange(clearable, change, false, QStringLiteral("T1"), skipped));
    CTradeMaintRqstMsg sent;
    // The third argument selects the source: true gives M here, false gives S in the prime case
    // below.
    ASSERT_TRUE(C::MakeTradeChange(not_clearable, change, true, QStringLiteral("T1"), sent));
    EXPECT_EQ(sent.m_Action, 'C');
    EXPECT_TRUE(sent.m_Clear);
    EXPECT_EQ(sent.m_Source, 'M');
    EXPECT_EQ(sent.m_RecordId, 2);
    // Prime is bit 0x1 of the flags; the contra sent is the file's code of the name shown.
    change = {};
    // The reset above also dropped useClear, so this message comes from the prime and contra
    // values alone.
    change.usePrime = change.useContra = true;
    change.prime = true;
    change.contraShown = QStringLiteral("BIG BANK");
    change.contraSent = QStringLiteral("BB");
    CTradeMaintRqstMsg prime;
    ASSERT_TRUE(C::MakeTradeChange(clearable, change, false, {}, prime));
    EXPECT_EQ(prime.m_Flags & 0x1, 0x1);
    EXPECT_EQ(prime.m_Contra, QStringLiteral("BB"));
    EXPECT_EQ(prime.m_Source, 'S');
}

TEST(TmCommandsTest, CloseSelectedSkipsStoppedStopsAndLegs)
{
    // Bits 0x4 and 0x20000 each refuse the close, but adding 0x8 lifts either: 0x4 is skipped
    // while 0xC, which is 0x8 + 0x4, is closed. A leg or an order with nothing left is skipped
    // although its first flags are zero.
    struct Case {
        qint32 flags, flags2, lvs;
        bool closed;
    } cases[] = {
        {0, 0, 100, true}, {0x4, 0, 100, false}, {0xC, 0, 100, true}, {0x20000, 0, 100, false},
        {0x20008, 0, 100, true}, {0, 0x10, 100, false}, {0, 0, 0, false},
    };
    for (const Case& c : cases) {
        COrderUpdateItem o = TmOrder(5);
        o.m_OrderFlags = c.flags;
        o.m_OrderFlags2 = c.flags2;
        o.m_LvsQty = c.lvs;
        COrderMaintRqstMsg msg;
        ASSERT_EQ(C::MakeCloseOrder(o, QStringLiteral("T1"), msg), c.closed) << c.flags << " " << c.flags2;
        if (!c.closed) continue;
        EXPECT_EQ(msg.m_Action, 'C');
        EXPECT_EQ(msg.m_Status, OrderStatus::Adjusted);
        // Closing writes off whatever was left: the closed cases start with 100 and the message
        // carries 0.
        EXPECT_EQ(msg.m_LvsQty, 0);
        EXPECT_FALSE(msg.m_Open);
        EXPECT_EQ(msg.m_RecordId, 5);
    }
}

TEST(TmCommandsTest, TheReportFitsItsPagesAndCountsOnlyTheRowsPrinted)
{
    // Of 66 lines, 55 remain for rows. The result never drops below one in the cases here: a
    // height of 5 still gives 1, which keeps the page count from dividing by zero.
    const int lines = ReportPrint::LinesPerPage(66);
    EXPECT_EQ(lines, 55);
    // Pages round up, so row 56 opens a second page, and an empty report still has one page.
    EXPECT_EQ(ReportPrint::PageCount(0, lines), 1);
    EXPECT_EQ(ReportPrint::PageCount(55, lines), 1);
    EXPECT_EQ(ReportPrint::PageCount(56, lines), 2);
    EXPECT_EQ(ReportPrint::PageCount(110, lines), 2);
    EXPECT_EQ(ReportPrint::LinesPerPage(5), 1);
    // Selected rows 3, 9, 12 on pages of two: the second page holds the third selected row.
    const std::vector<int> selected = {3, 9, 12};
    // Pages count from zero: page 1 of two rows starts at position 2, which holds row 12. Page 2
    // would start at position 4, past the end, and is empty.
    EXPECT_EQ(ReportPrint::PageRows(selected, 1, 2), std::vector<int>({12}));
    EXPECT_TRUE(ReportPrint::PageRows(selected, 2, 2).empty());
    EXPECT_EQ(TmPrint::ColumnAlignment(3), Qt::AlignRight);
    EXPECT_EQ(TmPrint::ColumnAlignment(28), Qt::AlignHCenter);
    EXPECT_EQ(TmPrint::ColumnAlignment(1), Qt::AlignLeft);
}

} // namespace
