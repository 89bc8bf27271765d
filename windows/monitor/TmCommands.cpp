/*
 * Decides which monitor commands are open for a selection and builds the messages that carry them
 * out; sending them is left to the caller. The small order tests at the top feed Enabled, the
 * cancel functions and several of the Make functions, which check the order again before they fill
 * a message. For a cancel of visible orders, FindCancelKind supplies the texts and
 * CancelVisibleTakes picks the rows, while OrderQuestion and FillCount fill placeholders in
 * question texts. No state is kept here: the selection, rights and server time come in through the
 * arguments, and StationRightsNow reads the rights afresh on each call.
 */
#include "windows/monitor/TmCommands.h"

#include <QDateTime>
#include <QRegularExpression>
#include <algorithm>

#include "core/cache/QuoteInfo.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/OrderRecordOps.h"
#include "core/global/StationRights.h"
#include "protocol/framework/ProtocolEnums.h"
#include "protocol/orders/OcoMsgs.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "protocol/records/OrderMaintMsgs.h"
#include "protocol/records/TradeMaintMsgs.h"
#include "protocol/texts/Formatting.h"
#include "protocol/texts/OrderTexts.h"
#include "platform/Resources.h"
#include "windows/monitor/TmCells.h"
#include "windows/monitor/TmColumns.h"
#include "windows/monitor/TmCommandIds.h"
#include "windows/monitor/TmRows.h"
#include "windows/monitor/TmWindowIds.h"

using namespace TmCommandIds;
using namespace TmWindowIds;

namespace TmCommands {

// Accepts null and answers false for it. The other order tests take a reference, so callers put
// this one first and let the short circuit protect the dereference.
bool IsWorking(const COrderUpdateItem* order)
{
    return order && order->m_LvsQty > 0;
}

// The flag counts only together with instrument 'O'; on another instrument the same bit does not
// make the order complex.
bool IsComplexOrder(const COrderUpdateItem& order)
{
    return order.m_Instrument == 'O' && (order.m_OrderFlags2 & TmOrderFlags::ComplexOption) != 0;
}

// Covers both waiting states and blocks changes. MayCancel looks at PendingCancel alone, so an
// order with a pending replace can still be cancelled at once.
bool IsPending(const COrderUpdateItem& order)
{
    return order.m_Status == OrderStatus::PendingCancel || order.m_Status == OrderStatus::PendingReplace;
}

bool IsReleased(const COrderUpdateItem& order)
{
    return (order.m_OrderFlags & 0x8) != 0;
}

bool HasChangeablePriceType(const COrderUpdateItem& order)
{
    switch (order.m_PriceType) {
    case 5: case 6: case 7: case 9: case 11: case 28: return true;
    default: return false;
    }
}

// Only the first 14 characters are parsed, so anything after the seconds is ignored. The text
// carries no offset and Qt reads it as local time. An empty or malformed text gives 0, which
// MayCancel takes as an unknown time.
qint64 UpdateSeconds(const COrderUpdateItem& order)
{
    const QDateTime at = QDateTime::fromString(order.m_UpdateTime.left(14), QStringLiteral("yyyyMMddHHmmss"));
    return at.isValid() ? at.toSecsSinceEpoch() : 0;
}

// A pending cancel blocks another one for 10 seconds after the last update. Updated at 1000, the
// order is refused at server time 1009 and allowed again at 1010. With no readable update time
// there is nothing to wait for, so the cancel is allowed.
bool MayCancel(const COrderUpdateItem* order, qint64 serverTime)
{
    if (!IsWorking(order) || TmIsComplexLeg(*order)) return false;
    if (order->m_Status != OrderStatus::PendingCancel) return true;
    const qint64 updated = UpdateSeconds(*order);
    return updated == 0 || serverTime - updated >= 10;
}

// False means that the cell gets no cancel button, and look is then left as it was. Otherwise look
// is reset first, so an order with nothing pending gets the default look. Hovering wins over the
// pending states.
bool CancelCellLook(const COrderUpdateItem* order, qint64 serverTime, bool orangeCxl, COLORREF cxlColor,
                    CancelLook& look, bool hovered)
{
    if (!IsWorking(order) || TmIsComplexLeg(*order)) return false;
    look = CancelLook{};
    if (hovered) {
        look.fill = 0xc67200;
        look.edge = 0xf79000;
        return true;
    }
    const bool pending = order->m_Status == OrderStatus::PendingCancel;
    // MayCancel is true for a pending cancel only once its wait is over, so this separates a
    // cancel that may be repeated from one still waiting. Without orangeCxl the repeatable one
    // keeps the default look.
    const bool pendingLong = pending && MayCancel(order, serverTime);
    if (orangeCxl && pendingLong) {
        // Lightens each colour byte by itself and caps it at 0xff, so no byte carries into its
        // neighbour. For example 0x0080f0 becomes 0x40c0ff: f0 is capped at ff, 80 becomes c0 and
        // 00 becomes 40.
        auto raise = [](COLORREF c, int shift) { return COLORREF(std::min<quint32>(((c >> shift) & 0xff) + 0x40, 0xff)); };
        look.fill = cxlColor;
        look.edge = raise(cxlColor, 0) | (raise(cxlColor, 8) << 8) | (raise(cxlColor, 16) << 16);
        look.orange = true;
    } else if (pending && !pendingLong) {
        look.fill = 0xc0c0;
        look.edge = 0xffff;
        look.blackX = true;
    }
    return true;
}

// Returns a copy, so a State filled earlier keeps the rights it was given until the caller asks
// again.
Rights StationRightsNow()
{
    const CStationRights& station = StationRights();
    const quint32* words = station.m_stationCfg.m_features;
    Rights r;
    r.change = (words[3] & 0x40000000u) != 0;
    r.allocate = (words[0] & 0x4000u) != 0;
    r.maintain = (words[0] & 0x8u) != 0;
    r.group = (words[2] & 0x80000u) != 0;
    r.stationType = station.m_stationType;
    r.manager = OrderEntryWindowOps().IsAlternateOrigin(); // the "Mgr" switch, whatever the login's type
    return r;
}

namespace {

// Applies the same order tests as MakeOcoCreate, so the menu entry and the message agree. A null
// entry fails IsWorking and refuses the whole selection.
bool TmCmdOcoCreateValid(const State& s)
{
    if (s.selected.size() < 2) return false;
    for (const COrderUpdateItem* o : s.selected)
        if (!IsWorking(o) || o->m_OcoId > 0 || TmIsComplexLeg(*o) || IsComplexOrder(*o)) return false;
    return true;
}

// The first order sets the group that all others must share. The test for an id above 0 is needed
// as well, since orders without a group would otherwise match each other on 0. One order is
// enough.
bool TmCmdOcoRemoveValid(const State& s)
{
    if (s.selected.empty() || !s.selected.front()) return false;
    const qint32 group = s.selected.front()->m_OcoId;
    for (const COrderUpdateItem* o : s.selected)
        if (!IsWorking(o) || TmIsComplexLeg(*o) || o->m_OcoId <= 0 || o->m_OcoId != group) return false;
    return true;
}

} // namespace

bool Enabled(UINT command, const State& s)
{
    const bool orderTab = TmIsOrderTab(s.tab);
    const bool single = s.hasMark && s.selectedCount == 1;
    // Non-null only for exactly one selected row on an order tab. The cases below rely on this: a
    // test of o or working covers the tab and the count, and working also guarantees that o can be
    // dereferenced.
    const COrderUpdateItem* o = single && orderTab ? s.marked : nullptr;
    const bool working = IsWorking(o);
    switch (command) {
    case IdcTmPrint:
    case IdcTmSelectAll: return s.rowCount > 0;
    case IdcTmRemoveAllFilters: return s.filterHasConditions;
    case IdcTmPriorDate: return s.tab == TmTabPriorTrades || s.tab == TmTabPriorOrders;
    case IdcTmChange:
        return working && !IsReleased(*o) && !TmIsComplexLeg(*o) && !IsPending(*o) && s.rights.change;
    case IdcTmChangeSelected: return !s.changePending && s.selectedCount > 0 && s.rights.change && orderTab;
    case IdcTmQuickChange:
        return o && HasChangeablePriceType(*o) && !IsReleased(*o) && !IsPending(*o) && s.rights.change;
    case IdcTmInPlaceReplace: return working && !TmIsComplexLeg(*o) && !IsPending(*o) && s.rights.change;
    // The entry is offered to a manager only, so its right is the manager's.
    case IdcTmQuickFill: return working && !IsComplexOrder(*o) && s.rights.manager;
    case IdcTmAllocate: return s.tab == TmTabAllOrders && s.selectedCount > 0 && s.rights.allocate;
    // On an execution tab one selected row and the right are enough. On an order tab a stop that
    // is still held is excluded: flags 0x4 alone refuse the command, 0xc allow it because the
    // release bit 0x8 is set. Bit 0x20000 is treated the same way.
    case IdcTmMaintain: {
        if (s.selectedCount != 1 || !s.rights.maintain) return false;
        if (!orderTab || !s.marked) return true;
        const qint32 f = s.marked->m_OrderFlags;
        const bool heldServerStop = (f & 0x4) && !(f & 0x8);
        const bool heldTrailStop = (f & 0x20000) && !(f & 0x8);
        return !heldServerStop && !heldTrailStop;
    }
    case IdcTmMaintainSelected: return !orderTab && s.selectedCount > 0 && s.rights.maintain;
    case IdcTmCloseSelected: return orderTab && s.rights.maintain;
    case IdcTmCancel: return o && MayCancel(o, s.serverTime);
    case IdcTmCancelSelected:
    // These depend on the tab alone. Whether a visible row qualifies is decided row by row in
    // CancelVisibleTakes, so an entry can be enabled and still find nothing, for which each kind
    // has its own text.
    case IdcTmCancelAll:
    case IdcTmCancelBuy:
    case IdcTmCancelSell:
    case IdcTmCancelShort:
    case IdcTmCancelSellShort: return orderTab;
    case IdcTmCancelAccount:
    // The row itself is required, not just its order, because the BO group is matched on the row.
    case IdcTmCancelBoGroup: return single && orderTab && s.markedRow;
        case IdcTmOcoCreate: return s.rights.group && orderTab && TmCmdOcoCreateValid(s);
    case IdcTmOcoRemove: return s.rights.group && orderTab && TmCmdOcoRemoveValid(s);
    // Several rows at once are open to station type 'S' only; one row is open to every station.
    case IdcTmStatus: return orderTab && (s.selectedCount == 1 || (s.selectedCount > 1 && s.rights.stationType == 'S'));
    case IdcTmHistory: return single;
    // Focus, the legends and the settings end here. A new command without its own case is
    // therefore enabled on every tab and for any selection.
    default: return true;
    }
}

// ---- the cancels of the visible orders

namespace {

// The last value is true for the two kinds that CancelVisibleTakes matches against a key; these
// share one set of texts.
const CancelKind tmCmdCancelKinds[] = {
    {IdcTmCancelAll, IdsTmNoVisibleOpen, IdsTmCancelAllAsk, IdsTmCancelAllCaption, false},
    {IdcTmCancelBuy, IdsTmNoVisibleBuy, IdsTmCancelBuyAsk, IdsTmCancelBuyCaption, false},
    {IdcTmCancelSell, IdsTmNoVisibleSell, IdsTmCancelSellAsk, IdsTmCancelSellCaption, false},
    {IdcTmCancelShort, IdsTmNoVisibleShort, IdsTmCancelShortAsk, IdsTmCancelShortCaption, false},
    {IdcTmCancelSellShort, IdsTmNoVisibleSellShort, IdsTmCancelSellShortAsk, IdsTmCancelSellShortCaption, false},
    {IdcTmCancelAccount, IdsTmNoVisibleOf, IdsTmCancelOfAsk, IdsTmCancelOfCaption, true},
    {IdcTmCancelBoGroup, IdsTmNoVisibleOf, IdsTmCancelOfAsk, IdsTmCancelOfCaption, true},
};

} // namespace

// The result points into the constant table, so it stays valid and must not be freed. It is null
// for commands outside the table, such as IdcTmCancelSelected.
const CancelKind* FindCancelKind(UINT command)
{
    for (const CancelKind& kind : tmCmdCancelKinds)
        if (kind.command == command) return &kind;
    return nullptr;
}

// The key matters only for the account and BO group commands, and traderId only when byTrader is
// set. The working test comes first because a row's order may be null.
bool CancelVisibleTakes(UINT command, const CTmOrderRow& row, const QString& key, bool byTrader, const QString& traderId)
{
    const COrderUpdateItem* o = row.Order;
    if (!IsWorking(o) || TmIsComplexLeg(*o)) return false;
    if (byTrader && o->m_Station != traderId) return false;
    const char side = o->m_Side;
    switch (command) {
    case IdcTmCancelAll: return true;
    case IdcTmCancelBuy: return side == 'B' || side == 'M';
    case IdcTmCancelSell: return side == 'S' || side == 'P';
    case IdcTmCancelShort: return side == 'T' || side == 'E';
    // The union of the sell and short cases above; a side code added to one of them belongs here
    // too.
    case IdcTmCancelSellShort: return side == 'S' || side == 'P' || side == 'T' || side == 'E';
    case IdcTmCancelAccount: return o->m_Acct == key;
    case IdcTmCancelBoGroup: return row.BoGroup == key;
    default: return false;
    }
}

// ---- questions

QString OrderQuestion(const QString& format, const COrderUpdateItem& o)
{
    // Without an option the part is a single blank, so the format needs no blanks of its own
    // around this placeholder.
    const QString option =
        o.m_Instrument == 'O'
            ? QStringLiteral(" (%1 %2 %3 %4) ")
                  .arg(o.m_Underlying, TmCells::ExpirationText(o.m_Maturity), FormatPrice(o.m_StrikePrice),
                       LoadResString(o.m_PutCall == 'C' ? IdsTmCall : IdsTmPut))
            : QStringLiteral(" ");
    QString text = format;
    qsizetype from = 0;
    for (const QString& part : {GetSideText(char16_t(o.m_Side)), QString::number(o.m_Qty), o.m_Sym, option,
                                OrderRecordOps::FormatOrderPrice(o), o.m_Dest, o.m_ExecBroker}) {
        // Placeholders are filled by position, with %s and %d treated alike. The search resumes
        // behind the inserted part, so a percent sign inside a symbol or broker is never taken for
        // a placeholder. With "%s %d %s", side text Buy, 100 and XYZ give "Buy 100 XYZ"; the parts
        // left over are dropped.
        const qsizetype at = text.indexOf(QRegularExpression(QStringLiteral("%[sd]")), from);
        if (at < 0) break;
        text.replace(at, 2, part);
        from = at + part.size();
    }
    return text;
}

QString FillCount(QString format, qint64 count, const QString& text)
{
    // The number goes in before the text, so a %d within the text cannot be mistaken for the
    // placeholder. A format lacking either placeholder is accepted.
    const qsizetype d = format.indexOf(QLatin1String("%d"));
    if (d >= 0) format.replace(d, 2, QString::number(count));
    const qsizetype s = format.indexOf(QLatin1String("%s"));
    if (s >= 0) format.replace(s, 2, text);
    return format;
}

// ---- messages

bool MakePriceAction(const COrderUpdateItem& order, int mode, double offset, const CQuoteItem* quote, COrderMsg& out)
{
    // The whole order is copied first and the replace fields are set on top, so this call has to
    // stay first. The message is already partly filled when a later test returns false, and the
    // caller must then discard it.
    OrderRecordOps::OrderItemToMsg(out, order);
    out.AddMsgReason(MsgReasons::Replace);
    out.m_Instrument = order.m_Instrument;
    out.m_OldQty = order.m_Qty;
    out.m_OldAcct = order.m_Acct;
    out.m_ClOrdId.clear();
    out.m_LvsQty += out.m_Qty - out.m_OldQty;
    const bool complex = IsComplexOrder(order);
    // An order with neither price is refused in every mode, ModeMarket included. Complex orders
    // are exempt, as their prices may be zero or negative.
    if (out.m_LmtPrice <= 0 && out.m_StpPrice <= 0 && !complex) return false;
    if (IsReleased(order)) return false;
    switch (mode) {
    case ModeOwnPrice:
        // For a complex order the sign of a price does not show whether it is in use, so the price
        // type selects what moves.
        if (complex) {
            switch (out.m_PriceType) {
            case 5: case 6: case 28: out.m_LmtPrice += offset; break;
            case 7: out.m_StpPrice += offset; break;
            case 8: out.m_LmtPrice += offset; out.m_StpPrice += offset; break;
            default: return false;
            }
        } else {
            // A price of 0 means unused and has to stay 0. A limit of 10.00 without a stop and an
            // offset of 0.05 gives 10.05 and still no stop.
            if (out.m_LmtPrice > 0) out.m_LmtPrice += offset;
            if (out.m_StpPrice > 0) out.m_StpPrice += offset;
        }
        break;
    case ModeMarket:
        out.m_PriceType = PriceTypes::Mkt;
        out.m_LmtPrice = 0;
        out.m_StpPrice = 0;
        break;
    case ModeLast:
    case ModeBid:
    case ModeAsk: {
        if (complex) return false;
        double base = 0;
        // A missing quote leaves base at 0 and is refused below, just like a quote without the
        // wanted price.
        if (quote) base = mode == ModeLast ? quote->m_LastPrice : mode == ModeBid ? quote->m_BidPrice : quote->m_AskPrice;
        if (base <= 0) return false;
        if (out.m_LmtPrice > 0) out.m_LmtPrice = base + offset;
        if (out.m_StpPrice > 0) out.m_StpPrice = base + offset;
        break;
    }
    default: return false;
    }
    // A negative offset can use up the price: limit 0.03 with offset -0.05 gives -0.02 and is
    // refused. ModeMarket is exempt because it clears both prices itself.
    if (mode != ModeMarket && out.m_LmtPrice <= 0 && out.m_StpPrice <= 0 && !complex) return false;
    return true;
}

void MakeInPlaceReplace(const COrderUpdateItem& order, COrderMsg& out)
{
    OrderRecordOps::OrderItemToMsg(out, order);
    out.SetMsgReason(MsgReasons::Replace);
    out.m_Instrument = order.m_Instrument;
    out.m_ClOrdId.clear();
    out.m_OldQty = order.m_Qty;
    // Leaves move by the change in quantity: with 300 before, 500 now and 200 left, 400 are left.
    // Equal quantities change nothing.
    out.m_LvsQty += out.m_Qty - out.m_OldQty;
}

void MakeQuickFill(const COrderUpdateItem& o, const QuickFill& fill, const QString& today, const QString& originPid,
                   CTradeMaintRqstMsg& out)
{
    out.m_Action = 'A';
    out.m_Instrument = o.m_Instrument;
    out.m_Acct = o.m_Acct;
    out.m_SeqNo = o.m_SeqNo;
    out.m_ClOrdId = o.m_ClOrdId;
    out.m_ExchClOrdId = o.m_ExchClOrdId;
    out.m_ExchOrderId = o.m_ExchOrderId;
    out.m_ExchOrderId2 = o.m_ExchOrderId2;
    out.m_Side = o.m_Side;
    out.m_Sym = o.m_Sym;
    out.m_Qty = fill.qty;
    // What remains after this fill: 500 left and 200 filled give 300. No limit is tested here, so
    // the caller has to keep fill.qty within the order's leaves.
    out.m_LvsQty = o.m_LvsQty - fill.qty;
    out.m_ExecPrice = ParsePriceText(fill.price);
    out.m_LmtPrice = o.m_LmtPrice;
    out.m_StpPrice = o.m_StpPrice;
    out.m_PriceType = o.m_PriceType;
    out.m_Tif = o.m_Tif;
    out.m_TifSeconds = o.m_TifSeconds;
    out.m_ExecInst = o.m_ExecInst;
    out.m_Dest = o.m_Dest;
    out.m_ExecBroker = o.m_ExecBroker;
    out.m_OrderTime = o.m_OrderTime;
    out.m_Contra = fill.contra;
    // Plain concatenation without a separator, so the two texts must fit together as they are.
    out.m_TradeTime = today + fill.time;
    out.m_Source = 'T';
    out.m_PossDupe = false;
    // The order's id goes into the link field, while the execution's own id is 0 because this
    // request adds a new one.
    out.m_OrderRecordId = o.m_RecordId;
    out.m_RecordId = 0;
    out.m_Clear = fill.clearable;
    out.m_Flags = 0x1000;
    out.m_OriginPid = originPid;
}

bool MakeTradeChange(const CTradeUpdateItem& t, const TradeChange& c, bool manager, const QString& originPid,
                     CTradeMaintRqstMsg& out)
{
    const bool prime = (t.m_TradeFlags & 0x1) != 0;
    // A field whose use switch is off counts as unchanged, so with all switches off nothing is
    // sent. The contra is compared in its shown form but sent as contraSent, so both have to
    // describe the same choice.
    const bool unchanged = (!c.useAcct || t.m_Acct == c.acct) && (!c.useClear || t.m_Clear == c.clear) &&
                           (!c.useComm || t.m_CommName == c.comm) && (!c.usePrime || prime == c.prime) &&
                           (!c.useContra || t.m_Contra == c.contraShown);
    if (unchanged) return false;
    OrderRecordOps::TradeItemToMaintRqst(out, t);
    out.m_Action = 'C';
    out.m_Source = manager ? 'M' : 'S';
    out.m_OriginPid = originPid;
    if (c.useAcct) out.m_Acct = c.acct;
    if (c.useClear) out.m_Clear = c.clear;
    if (c.useComm) out.m_CommName = c.comm;
    // Touches bit 0x1 only and keeps the flags copied from the execution: 0x1000 becomes 0x1001
    // when set and 0x1000 again when cleared.
    if (c.usePrime) out.m_Flags = c.prime ? (out.m_Flags | 0x1) : (out.m_Flags & ~0x1);
    if (c.useContra) out.m_Contra = c.contraSent;
    return true;
}

bool MakeCloseOrder(const COrderUpdateItem& o, const QString& originPid, COrderMaintRqstMsg& out)
{
    if (!IsWorking(&o) || TmIsComplexLeg(o)) return false;
    // Masking both bits tests for stopped and not yet released in one step: 0x4 is refused, 0xc
    // passes. The next line does the same with 0x20000 and 0x8. Enabled does not look at the
    // orders for a close, so each is tested here.
    const bool serverStopped = (o.m_OrderFlags & 0xC) == 0x4;
    const bool trailStopped = (o.m_OrderFlags & 0x20008) == 0x20000;
    if (serverStopped || trailStopped) return false;
    // The copy brings in the order's own status and leaves, so the closing values must be set
    // after it.
    OrderRecordOps::OrderItemToMaintRqst(out, o);
    out.m_Action = 'C';
    out.m_Status = OrderStatus::Adjusted;
    out.m_LvsQty = 0;
    out.m_Open = false;
    out.m_OriginPid = originPid;
    return true;
}

OcoResult MakeOcoCreate(const std::vector<const COrderUpdateItem*>& selected, bool partFill, const QString& originPid,
                        COcoMaintRqstMsg& out)
{
    // Flags and items are added to what out already holds, so it must come in fresh, and it is to
    // be discarded unless the result is Ok.
    out.m_Action = 'C';
    if (partFill) out.m_Flags |= 0x1;
    for (const COrderUpdateItem* o : selected) {
        if (!IsWorking(o) || o->m_OcoId >= 1 || TmIsComplexLeg(*o) || IsComplexOrder(*o)) return OcoResult::Invalid;
        COcoItem item;
        item.m_Instrument = o->m_Instrument;
        item.m_OrderRecordId = o->m_RecordId;
        out.AddItem(item);
        out.m_Acct = o->m_Acct;
    }
    // Counted after the loop, so a single unsuitable order reports Invalid, while a single good
    // one or an empty selection reports TooFew.
    if (out.m_OcoItems.size() < 2) return OcoResult::TooFew;
    out.m_OriginPid = originPid;
    return OcoResult::Ok;
}

bool MakeOcoRemove(const std::vector<const COrderUpdateItem*>& selected, const QString& originPid, COcoMaintRqstMsg& out)
{
    // All tests run before the first write, so out is untouched when this returns false.
    if (selected.empty() || !selected.front()) return false;
    const COrderUpdateItem& first = *selected.front();
    for (const COrderUpdateItem* o : selected)
        if (!IsWorking(o) || o->m_OcoId < 1 || o->m_OcoId != first.m_OcoId || TmIsComplexLeg(*o)) return false;
    out.m_Action = 'D';
    // One item with the group's id stands for the whole group, unlike the create message, which
    // lists each order by its record id.
    COcoItem item;
    item.m_Instrument = first.m_Instrument;
    item.m_OcoId = first.m_OcoId;
    out.AddItem(item);
    out.m_Acct = first.m_Acct;
    out.m_OriginPid = originPid;
    return true;
}

} // namespace TmCommands
