// The order object's external fill reports: an order state or an execution made outside the
// program, reported to the data server as an order or trade maintenance request.
#include <QDateTime>

#include "automation/AxAcctMaint.h"
#include "automation/AxOrder.h"
#include "automation/AxQuote.h"
#include "core/cache/BaseCache.h"
#include "core/global/Global.h"
#include "platform/WallClock.h"
#include "protocol/framework/FieldCopy.h"
#include "protocol/framework/FieldTable.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "protocol/records/OrderMaintMsgs.h"
#include "protocol/records/TradeMaintMsgs.h"
#include "protocol/texts/OrderTexts.h"

namespace {

namespace AxFillCodes {
// The result codes a client gets back. Within the checks Sent only means that nothing stands in
// the way; HandleReportCall turns it into NotSent if the send then fails.
enum : int {
    Sent = 0,
    WrongKey = -1,
    NoAutomation = -15,
    NotSent = -16,
    NotPermitted = -98,
};
} // namespace AxFillCodes

// Bit 3, value 8, of the station's first feature word; without it AxFillCheck answers
// NotPermitted.
constexpr quint32 axFillFeaturesBit = 1u << 3;

// The properties that overwrite the order maintenance request when the client has put them.
constexpr const char* axFillOrderProperties[] = {
    "Account",  "ClientOrderId", "Side",       "Symbol",   "ListingExchange", "Destination",    "ExecBroker",
    "Quantity", "MinQuantity",   "LeavesQuantity", "Display", "RefreshQty",  "LimitPrice",     "StopPrice",
    "PriceType", "Tif",          "ExecInst",   "Discretion", "PegDiff",       "CommissionName", "User",
    "TrailAmt", "TrailInc",      "LocateBroker", "Instrument", "AccountType",
};

// And those that overwrite the trade maintenance request (Contra is kept beside the order).
constexpr const char* axFillTradeProperties[] = {
    "ClientOrderId", "Side",       "Quantity",     "LeavesQuantity", "Symbol",       "LimitPrice",  "StopPrice",
    "PriceType",     "Tif",        "ExecInst",     "AccountType",    "Account",      "Destination", "ExecBroker",
    "PossDupe",      "Discretion", "PegDiff",      "CommissionName", "Tag",          "LocateBroker", "Underlying",
    "Maturity",      "StrikePrice", "OpenClose",   "PutCall",        "CoverUncover", "Instrument",  "Currency",
    "SettCurrency",  "FutSettDate",
};

// The marked properties copied from the order into the request, each into the request's field of its tag when
// that field is of the same kind.
template <class Request, size_t N>
void AxFillCopyMarked(const CAxOrder& object, const COrderMsg& order, const char* const (&properties)[N],
                      Request& request)
{
    // Each name goes from the property to its order field, then by that field's tag to the
    // request's field. A property that was not put, or has no counterpart in the request, is
    // passed over silently, so the request keeps what the cache gave it.
    for (const char* property : properties)
        if (object.IsMarked(property))
            if (const FieldEntry* from = CAxOrder::PropertyField(property))
                if (const FieldEntry* to = Request::Table().Core().Find(from->tag))
                    CopySameKindField(*to, &request, *from, &order);
}

// The order of the fill report: by record id when above 0, else by client order id.
const COrderUpdateItem* AxFillFindOrder(qint32 recordId, const QString& clOrdId)
{
    // A record id above 0 is decisive: if the cache does not know it, the client order id is not
    // tried.
    CBaseCache& cache = Global().GetCache();
    return recordId > 0 ? cache.FindOrder(recordId) : cache.FindOrderByClOrdId(clOrdId);
}

// The order of the checks decides the code. A wrong key on a station without the feature gives
// -98, not -1, because the key is compared last.
int AxFillCheck(const QString& key)
{
    CGlobal& global = Global();
    if (!global.IsAutomationAllowed()) return AxFillCodes::NoAutomation;
    if (!(global.m_stationCfg.m_features[0] & axFillFeaturesBit)) return AxFillCodes::NotPermitted;
    if (key != AxInjectionAccessKey()) return AxFillCodes::WrongKey;
    return AxFillCodes::Sent;
}
} // namespace

// Builds the request in layers: the cached order first, the marked properties over it, then the
// values derived from both. The order matters, since the later steps read fields that a mark may
// have changed. When no order is found, the request starts from its own defaults.
int CAxOrder::ReportExternalFill(const QString& key, qint32 recordId, const QString& clOrdId,
                                 COrderMaintRqstMsg& request) const
{
    if (const int code = AxFillCheck(key); code != AxFillCodes::Sent) return code;
    if (const COrderUpdateItem* order = AxFillFindOrder(recordId, clOrdId))
        CGlobal::OrderItemToMaintRqst(&request, order);
    AxFillCopyMarked(*this, m_order, axFillOrderProperties, request);

    // The time in force as a submission treats it.
    if (request.m_Tif == 'C') {
        // The letter becomes 'D', and bit 7 of the flags keeps the fact that it was 'C'.
        request.m_Tif = 'D';
        request.m_Flags |= 1 << 7;
    } else if (request.m_Tif == 'N') {
        request.m_Tif = 'I';
        request.m_Flags |= 1 << 0;
        // The '1' is added only when it is not there yet. "G" becomes "G 1"; an empty text becomes
        // " 1", and the loop then strips the leading space to leave "1".
        if (!request.m_ExecInst.contains(QLatin1Char('1'))) {
            request.m_ExecInst += QLatin1String(" 1");
            while (!request.m_ExecInst.isEmpty() && request.m_ExecInst.at(0).isSpace()) request.m_ExecInst.remove(0, 1);
        }
    } else {
        // Undoes what the 'N' case sets: "G 1" becomes "G", and bit 0 is cleared, so neither
        // survives from the cached order.
        request.m_ExecInst = request.m_ExecInst.remove(QLatin1Char('1')).trimmed();
        request.m_Flags &= ~(1 << 0);
    }
    // Looked up after the letter has been rewritten, so an order put as 'N' gets the duration of
    // 'I'. The step through uchar keeps a char above 127 from being sign-extended.
    request.m_TifSeconds = GetTifDurationSeconds(char16_t(uchar(request.m_Tif)));
    request.m_Status = 16; // Adjusted
    request.m_Action = 'C';
    request.m_FlagsMask = 0;
    request.m_CommType = 0;
    // Follows the leaves quantity after the marks are applied, so a client that puts
    // LeavesQuantity to 0 reports the order as closed.
    request.m_Open = request.m_LvsQty > 0;
    request.m_Instrument = Global().GetInstrumentKind(request.m_Sym, request.m_Instrument);
    return AxFillCodes::Sent;
}

int CAxOrder::ReportExternalFillEx(const QString& key, qint32 orderRecordId, const QString& clOrdId,
                                   qint32 tradeRecordId, const QString& action, CTradeMaintRqstMsg& request) const
{
    if (const int code = AxFillCheck(key); code != AxFillCodes::Sent) return code;
    CBaseCache& cache = Global().GetCache();
    // Stays null if the given id is not in the cache. The execution is used only when neither an
    // order id nor a client order id was given, not as a fallback for a failed lookup.
    const COrderUpdateItem* order = nullptr;
    if (orderRecordId >= 1)
        order = cache.FindOrder(orderRecordId);
    else if (!clOrdId.isEmpty())
        order = cache.FindOrderByClOrdId(clOrdId);
    if (order)
        CGlobal::CopyOrderItemToTradeRecord(&request, order);
    else if (orderRecordId < 1 && clOrdId.isEmpty())
        CGlobal::TradeItemToMaintRqst(&request, cache.FindTrade(tradeRecordId));
    AxFillCopyMarked(*this, m_order, axFillTradeProperties, request);
    // Contra lives outside the order message, so PropertyField has no entry for it and the marked
    // copy cannot carry it.
    if (IsMarked("Contra")) request.m_Contra = m_contra;

    // Only the first letter counts. An empty action gives 0, which skips the 'A' case below.
    request.m_Action = action.isEmpty() ? char(0) : char(action.at(0).toLatin1());
    request.m_Instrument = Global().GetInstrumentKind(request.m_Sym, request.m_Instrument);
    request.m_Source = 'X';
    // The clock is read once, so that both times in the request are equal.
    const QString now = WallClock::Now().toString(QStringLiteral("yyyyMMddHHmmss"));
    request.m_TradeTime = now;
    request.m_RecCreateTime = now;
    // Taken from the object's limit price whether or not it was put, so a price that came in
    // through a record counts as well.
    request.m_ExecPrice = m_order.m_LmtPrice;
    // Runs after the marked copy and therefore overrides a PriceType or Tif the client has put.
    if (request.m_Action == 'A') {
        request.m_Flags |= 1 << 12;
        request.m_PriceType = 5; // limit
        request.m_Tif = 'D';
        request.m_LmtPrice = m_order.m_LmtPrice;
    }
    // Has to follow the marked copy, because Side and Quantity may come from it. A side of 'C'
    // with quantity 300 goes out as 'B' with a cover quantity of 300.
    if (request.m_Side == 'C') { // buy to cover
        request.m_Flags |= 1 << 10;
        request.m_Side = 'B';
        request.m_CoverQty = request.m_Qty;
    }
    return AxFillCodes::Sent;
}

// Last in the chain from HandleCall: for other members it returns false without replying. The
// reports do not go through the pacer, and a refusal travels as the result code in a normal reply,
// not as a bus error.
bool CAxOrder::HandleReportCall(const QDBusMessage& call, const QDBusConnection& bus)
{
    const QString member = call.member();
    const QList<QVariant> args = call.arguments();
    int result = 0;
    if (member == QLatin1String("ReportExternalFill")) {
        COrderMaintRqstMsg request;
        result = ReportExternalFill(args.value(0).toString(), args.value(1).toInt(), args.value(2).toString(), request);
        // The request goes out only after the checks have passed, and a failed send becomes -16.
        if (result == AxFillCodes::Sent && !AxSendMaintRequest(request)) result = AxFillCodes::NotSent;
    } else if (member == QLatin1String("ReportExternalFillEx")) {
        CTradeMaintRqstMsg request;
        result = ReportExternalFillEx(args.value(0).toString(), args.value(1).toInt(), args.value(2).toString(),
                                      args.value(3).toInt(), args.value(4).toString(), request);
        if (result == AxFillCodes::Sent && !AxSendMaintRequest(request)) result = AxFillCodes::NotSent;
    } else {
        return false;
    }
    return Answer(call, bus, result);
}
