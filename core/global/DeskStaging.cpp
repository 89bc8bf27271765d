/*
 * Turns a parent order into staged child orders, sends those and replaces of open orders, and puts
 * replies back on the staging list. SplitParentOrder plans the quantities, MakeChild fills each
 * child from the parent and the defaults, and the cache takes ownership of it. SendStaged and
 * BuildReplace both turn shown price texts into order prices through the order checker, and then
 * must pass IsOrderSendable before m_send. An empty answer from m_send means refused. MarkWorked
 * and SendManualFill bypass that road and send maintenance requests to the server directly.
 */
#include "core/global/DeskStaging.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <cmath>

#include "core/cache/BaseCache.h"
#include "core/cache/DeskStageOrder.h"
#include "core/cache/QuoteInfo.h"
#include "core/cache/RegBase.h"
#include "core/global/DeskFilters.h"
#include "core/global/DeskStageRows.h"
#include "core/global/DisplayTexts.h"
#include "core/global/Global.h"
#include "core/orders/OrderChecker.h"
#include "platform/WallClock.h"
#include "platform/UserNumber.h"
#include "protocol/transport/DataSocket.h"
#include "protocol/records/OrderMaintMsgs.h"
#include "protocol/records/TradeMaintMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/texts/DateTexts.h"
#include "protocol/texts/Formatting.h"
#include "protocol/texts/OrderTexts.h"

namespace {
// SendStaged puts this reason on a create, and OnOrderReply takes back only replies that carry it,
// so both must use the same value.
constexpr int kDeskReasonCreate = 3;
constexpr int kDeskReasonReplace = 5;
// Compared with m_PriceType, not with a message reason, although it equals the number above: for
// this type IsOrderSendable demands a limit price above zero.
constexpr int kDeskLimitPriceType = 5;
} // namespace

// These four texts are markers compared whole with the defaults in MakeChild. Any other text there
// is taken literally as the account, TIF, price or destination.
const QString CDeskStaging::KeepAccount = QStringLiteral("<Use Original Account>");
const QString CDeskStaging::KeepTif = QStringLiteral("<Use Original Tif>");
const QString CDeskStaging::KeepPrice = QStringLiteral("<Use Original Price>");
const QString CDeskStaging::GlobalDest = QStringLiteral("<Use Global Default>");

// Takes pct of qty, cut to a whole number, optionally raised to a hundred and never more than cap.
// With roundUp, 50% of 250 gives 125 and then 200; 20% of 1000 is 200 and stays 200, as both
// numbers are round.
qint32 DeskSplitQty(qint32 qty, qint32 cap, double pct, bool roundUp)
{
    const double share = std::trunc(pct / 100.0 * double(qty));
    // Written as a negation so that a NaN percentage also ends here with 0.
    if (!(share > 0)) return 0;
    // Clamped before the cast, and kept in 64 bits because rounding INT32_MAX up gives 2147483700,
    // which a qint32 cannot hold. The cap below brings it back into range.
    qint64 x = share >= double(INT32_MAX) ? INT32_MAX : qint64(share);
    // A round-hundred share of a quantity that is not one still rises by a hundred.
    if (roundUp && (qty % 100 != 0 || x % 100 != 0)) x = (x / 100 + 1) * 100;
    return qint32(std::min<qint64>(x, cap));
}

// With splits below 1 the plan is one child of pct of qty, capped by the open quantity. Otherwise
// pct is ignored and the open quantity is divided among the splits. The plan's sum never exceeds
// lvsQty.
std::vector<qint32> DeskSplitPlan(qint32 qty, qint32 lvsQty, int splits, double pct, bool roundUp)
{
    std::vector<qint32> plan;
    if (lvsQty <= 0) return plan;
    if (splits < 1) {
        const qint32 q = DeskSplitQty(qty, lvsQty, pct, roundUp);
        if (q > 0) plan.push_back(q);
        return plan;
    }
    qint32 remaining = lvsQty;
    const qint32 share = remaining / splits;
    // The first child takes the remainder: 1000 in 3 gives 334, 333, 333. With roundUp these
    // become 400, 400 and the last 200.
    const qint32 first = share + remaining % splits;
    plan.reserve(size_t(std::min(splits, lvsQty)));
    // Rounding up can use the quantity early, so the plan may be shorter than splits: 300 in 4
    // with roundUp gives three children of 100.
    for (int i = 0; i < splits && remaining > 0; ++i) {
        const qint32 q = DeskSplitQty(i == 0 ? first : share, remaining, 100.0, roundUp);
        if (q <= 0) continue;
        remaining -= q;
        plan.push_back(q);
    }
    return plan;
}

CDeskStaging::CDeskStaging(CGlobal& global, CBaseCache& cache, CRegBase* window)
    : m_global(global), m_cache(cache), m_window(window)
{
    // Callers read the returned text as the outcome, where empty means not sent. The lambda
    // captures this, so it must not outlive the object.
    m_send = [this](COrderMsg& order, const CQuoteInfo* quote) {
        return m_global.GetOrderChecker().CheckAndSendOrder(order, nullptr, m_window, true, quote);
    };
}

CDeskStaging::CDeskStaging(CRegBase* window) : CDeskStaging(Global(), Global().GetCache(), window) {}

std::unique_ptr<CDeskStageOrder> CDeskStaging::MakeChild(const COrderUpdateItem& parent, qint32 qty,
                                                         const QString& batchId, const CQuoteInfo* quote)
{
    const QString realDest = m_global.GetRealDest(parent.m_Dest, parent.m_Instrument);
    const bool keepPrice = m_defaults.price == KeepPrice;
    auto child = std::make_unique<CDeskStageOrder>(parent, qty, batchId, 0, QString(), QString(), realDest);
    // A default price replaces the parent's price as a whole: type and stop-limit price are
    // emptied too, so they cannot linger beside a price they don't belong to.
    if (!keepPrice) {
        child->m_PriceText.clear();
        child->m_PriceTypeText.clear();
        child->m_StopLimitPrice = 0;
    }
    child->SetFwdDesk(m_defaults.fwdDesk);
    child->m_Display = m_global.GetDestMaxFloor(*child);
    if (m_defaults.account != KeepAccount) child->m_Acct = m_defaults.account;
    if (m_defaults.tif != KeepTif) child->m_Tif = char(ParseTifText(m_defaults.tif));
    if (!keepPrice) child->m_PriceText = m_defaults.price;
    child->m_Dest =
        m_defaults.dest == GlobalDest ? m_global.GetListingExchangeRoute(quote, parent.m_Instrument) : m_defaults.dest;
    // Must stay last: the saved copy is what later edits are compared with, so the defaults filled
    // in above don't show as changes by the trader.
    child->SaveCopy();
    return child;
}

int CDeskStaging::SplitParentOrder(const COrderUpdateItem& parent, int splits, double qtyPct, bool roundUp,
                                   const QString& batchId)
{
    const std::vector<qint32> plan = DeskSplitPlan(parent.m_Qty, parent.m_LvsQty, splits, qtyPct, roundUp);
    if (plan.empty()) return 0;
    const CQuoteInfo* quote = m_cache.FindQuoteInfoByKey(CBaseCache::QualifySymbol(parent.m_Sym, parent.m_Instrument));
    // Lives to the end of the function and so spans every add in the loop. An empty plan returns
    // before it is opened.
    CBaseCache::CDeskStageBatch batch(m_cache);
    int staged = 0;
    for (qint32 q : plan)
        if (m_cache.AddDeskStageOrder(MakeChild(parent, q, batchId, quote))) ++staged;
    return staged;
}

// Trims symbol and account in the order itself, so a blank one counts as empty and the caller's
// order keeps the trimmed text.
bool CDeskStaging::IsOrderSendable(COrderMsg& order)
{
    order.m_Sym = order.m_Sym.trimmed();
    order.m_Acct = order.m_Acct.trimmed();
    return order.m_Side != 0 && order.m_Qty > 0 && !order.m_Sym.isEmpty() && !order.m_Acct.isEmpty() &&
           !order.m_Dest.isEmpty() && !(order.m_PriceType == kDeskLimitPriceType && order.m_LmtPrice <= 0);
}

CDeskStaging::SendResult CDeskStaging::SendStaged(CDeskStageOrder& stage)
{
    const CQuoteInfo* quote = m_cache.FindQuoteInfoByKey(CBaseCache::QualifySymbol(stage.m_Sym, stage.m_Instrument));
    // Has to run before IsOrderSendable, which checks the price type and limit price rather than
    // the typed texts.
    m_global.GetOrderChecker().SetOrderPriceType(stage, stage.m_PriceText, stage.m_PriceTypeText,
                                                 stage.m_StopLimitPrice, quote);
    stage.ForgetFileLine();
    if (!IsOrderSendable(stage)) return SendResult::NotSendable;
    // The road works on a copy: a refused child stays staged as the trader left it.
    COrderMsg order;
    CGlobal::CopyOrderMsg(&order, &stage);
    order.m_Instrument = stage.m_Instrument;
    order.SetMsgReason(kDeskReasonCreate);
    order.m_OrderFlags |= CDeskStageOrder::FlagDeskChild;
    order.m_ClOrdId.clear();
    if (m_send(order, quote).isEmpty()) return SendResult::Refused;
    // Stage is given up for deletion here, so nothing may use it afterwards.
    m_cache.DeleteDeskStageOrder(&stage);
    return SendResult::Sent;
}

// Starts from the record and overwrites it with the row's shown texts, so the order of steps
// matters. Returns false for an order with nothing left or a user who may not change orders,
// before touching the message.
bool CDeskStaging::BuildReplace(const COrderUpdateItem& record, const RowText& text, COrderMsg& order) const
{
    using Col = CDeskStageFilter::Columns;
    if (record.m_LvsQty <= 0 || !m_global.CanChangeOrders()) return false;
    // The grid's counts as shown or typed, in the user's grouping; 0 when none reads.
    const auto count = [](const QString& shown) {
        int value = 0;
        UserNumber::ReadCount(shown.trimmed(), value);
        return value;
    };
    // An unreadable quantity becomes 0, which IsOrderSendable refuses at the end.
    const qint32 q = count(text(Col::ColQty));
    CGlobal::OrderItemToMsg(&order, &record);
    order.m_Instrument = record.m_Instrument;
    order.SetMsgReason(kDeskReasonReplace);
    order.m_Qty = q;
    // Keeps the executed part fixed: with 1000 ordered and 400 left, a change to 1500 leaves 900.
    order.m_LvsQty = q + record.m_LvsQty - record.m_Qty;
    order.m_OldQty = record.m_Qty;
    order.m_OldAcct = record.m_Acct;
    order.m_ClOrdId.clear();
    order.m_Side = char(ParseSideText(text(Col::ColSide)));
    order.m_Sym = text(Col::ColSym);
    order.m_Acct = text(Col::ColAcct);
    order.m_Dest = text(Col::ColDest);
    // An unreadable TIF keeps the record's own.
    if (const char16_t tif = ParseTifText(TifCodeOfShown(text(Col::ColTif))); tif != u'?') order.m_Tif = char(tif);
    order.m_ListingExch = 0;
    order.m_User.clear();
    const QString display = text(Col::ColDisplay).trimmed();
    // The order-quantity word follows the newly typed quantity, not the record's old one.
    order.m_Display = CDeskStageRows::IsOrderQtyText(display) ? q : count(display);
    order.m_ExecBroker = text(Col::ColPref);
    order.m_BatchId = text(Col::ColBatchId);
    if (m_global.CanUseLocateFields()) {
        order.m_LocateBroker = text(Col::ColLocateBrkr);
        order.m_LocateQty = count(text(Col::ColLocateQty));
        // The cell shows a time of today; midnight stands for none.
        const QTime time = QTime::fromString(text(Col::ColLocateTime).trimmed(), QStringLiteral("HH:mm:ss"));
        order.m_LocateTime =
            time.isValid() && time != QTime(0, 0)
                ? WallClock::Today().toString(QStringLiteral("yyyyMMdd")) + time.toString(QStringLiteral("HHmmss"))
                : QString();
    }
    // The flag is set or cleared explicitly, since the message starts with the record's flags and
    // switching the cell off must remove it.
    if (CDeskStageRows::IsFwdDeskOn(text(Col::ColFwdDesk)))
        order.m_OrderFlags |= CDeskStageOrder::FlagFwdDesk;
    else
        order.m_OrderFlags &= ~CDeskStageOrder::FlagFwdDesk;
    const double stopLimit = UserNumber::Leading(text(Col::ColStpLmtPrice)); // as typed: ',' or '.'
    m_global.GetOrderChecker().SetOrderPriceType(order, text(Col::ColPrice), text(Col::ColPriceType), stopLimit,
                                                 nullptr);
    return IsOrderSendable(order);
}

bool CDeskStaging::SendReplace(const COrderUpdateItem& record, const RowText& text)
{
    COrderMsg order;
    if (!BuildReplace(record, text, order)) return false;
    return !m_send(order, nullptr).isEmpty();
}

// A null entry counts as failed, and one failure doesn't stop the rest. Pointers to sent orders
// must not be used after the call.
int CDeskStaging::SendStaged(const std::vector<CDeskStageOrder*>& stages)
{
    CBaseCache::CDeskStageBatch batch(m_cache);
    int failed = 0;
    for (CDeskStageOrder* stage : stages)
        if (!stage || SendStaged(*stage) != SendResult::Sent) ++failed;
    return failed;
}

QString CDeskStaging::ProposeBatchId(const COrderUpdateItem& parent) const
{
    // Shared by all instances, so two proposals within the same second still get different
    // numbers, such as _1 and _2. After 1000000 it starts again at 1.
    static int counter = 0;
    ++counter;
    const QString text = QStringLiteral("%1_%2_%3_%4")
                             .arg(m_global.GetTraderId(), parent.m_Acct,
                                  WallClock::Now().toString(QStringLiteral("MMddHHmmss")))
                             .arg(counter);
    if (counter >= 1000000) counter = 0;
    return text.left(50);
}

bool CDeskStaging::MarkWorked(const COrderUpdateItem& parent)
{
    CDataSocket* server = m_global.GetDataSocket();
    if (!server) return false;
    COrderMaintRqstMsg request;
    CGlobal::OrderItemToMaintRqst(&request, &parent);
    request.m_Action = 'C';
    request.m_Open = parent.m_LvsQty > 0;
    request.m_Instrument = m_global.GetInstrumentKind(request.m_Sym, parent.m_Instrument);
    request.m_Flags |= FlagWorked;
    // The desk window asks: a refusal comes back to it.
    if (m_window) request.m_SourceThreadId = m_window->ReceiverId();
    if (CDataSocket::IsLive(server)) server->FillSourceInfo(request);
    request.m_OriginPid = m_global.GetTraderId();
    // Copied from the source fields, so this must follow FillSourceInfo.
    request.m_OriginHostName = request.m_SourceHostName;
    request.m_OriginIp = request.m_SourceIp;
    return m_global.SendToServer(request);
}

qint64 CDeskStaging::ServerTime() const
{
    return m_global.GetServerTime();
}

bool CDeskStaging::SendManualFill(const COrderUpdateItem& parent, const ManualFill& fill)
{
    CDataSocket* server = m_global.GetDataSocket();
    if (!server) return false;
    CTradeMaintRqstMsg request;
    CGlobal::CopyOrderItemToTradeRecord(&request, &parent);
    request.m_Action = 'A';
    request.m_Qty = fill.qty;
    // With 400 left, a fill of 150 reports 250.
    request.m_LvsQty = parent.m_LvsQty - fill.qty;
    request.m_ExecPrice = fill.price;
    request.m_Dest = fill.dest;
    request.m_ExecBroker = fill.execBroker;
    request.m_Contra = fill.contra;
    // The fill's time is appended to today's date, so it must hold the time of day alone.
    request.m_TradeTime = WallClock::Today().toString(QStringLiteral("yyyyMMdd")) + fill.tradeTime;
    request.m_PossDupe = false;
    request.m_Clear = fill.clearable;
    // The parent's id belongs in m_OrderRecordId, and the trade's own id is zeroed.
    request.m_RecordId = 0;
    request.m_OrderRecordId = parent.m_RecordId;
    request.m_Flags |= 0x1000;
    request.m_BillNoBill = fill.billable ? 'B' : 'N';
    request.m_Source = 'T';
    if (m_window) request.m_SourceThreadId = m_window->ReceiverId();
    if (CDataSocket::IsLive(server)) server->FillSourceInfo(request);
    request.m_OriginPid = m_global.GetTraderId();
    request.m_OriginHostName = request.m_SourceHostName;
    request.m_OriginIp = request.m_SourceIp;
    return m_global.SendToServer(request);
}

// Rebuilds a staged child from a create reply, and returns null for other replies. The cache owns
// the child; the returned pointer does not.
CDeskStageOrder* CDeskStaging::OnOrderReply(COrderMsg& reply)
{
    if (!reply.HasReason(kDeskReasonCreate)) return nullptr;
    auto child = std::make_unique<CDeskStageOrder>();
    CGlobal::CopyOrderMsg(child.get(), &reply);
    child->m_Instrument = reply.m_Instrument;
    child->ClearMsgReasons();
    // A reply without a parent id makes the replied order itself the parent, before the child's
    // own record id is zeroed.
    if (child->m_ParentRecordId < 1) child->m_ParentRecordId = reply.m_RecordId;
    child->m_RecordId = 0;
    child->m_TempId.clear();
    child->m_Station.clear();
    const CDeskStageOrder::PriceTexts texts = CDeskStageOrder::OrderPriceTexts(reply);
    child->m_PriceText = texts.price;
    child->m_PriceTypeText = texts.type;
    child->m_StopLimitPrice = texts.stopLimit;
    child->m_FwdDesk = (reply.m_OrderFlags & CDeskStageOrder::FlagFwdDesk) != 0;
    // An emptied destination keeps the child from being sent until one is filled in, because
    // IsOrderSendable refuses it.
    if (m_global.GetRealDest(reply.m_Dest, reply.m_Instrument) == QLatin1String("DESK")) child->m_Dest.clear();
    if (child->m_LocateTime.isEmpty()) child->m_LocateTime = GetNowHms();
    child->SaveCopy();
    return m_cache.AddDeskStageOrder(std::move(child));
}
