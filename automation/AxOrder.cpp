/*
 * Serves the order object's properties, records and method calls from one order message that keeps
 * its values between calls. A single table ties each property name to a record key and a message
 * field, and property access, record copies and the fill reports' field lookup all go through it.
 * Method calls are told apart by member name: submissions and replacements wait for the pacer, the
 * empty record and the flag call are answered at once, and other names pass to the report handler.
 * A property put also leaves a mark that the fill reports read; a record copy leaves none.
 */
#include "automation/AxOrder.h"

#include <QDBusError>
#include <cmath>
#include <variant>

#include "protocol/framework/FieldTable.h"

#include "automation/AxOrderMaint.h"
#include "automation/AxOrderSend.h"
#include "automation/AxServer.h"

namespace {

using AxOrderField = std::variant<QString COrderMsg::*, char COrderMsg::*, qint32 COrderMsg::*, double COrderMsg::*,
                                  bool COrderMsg::*>;

// Brings a member pointer to a type that AxOrderField can hold. For a field declared in a base of
// COrderMsg, &COrderMsg::m_X is a pointer into that base, and the cast makes it one into
// COrderMsg. A field of a type outside the variant's list does not compile here; a new kind needs
// its own alternative there.
template <class T, class Base> AxOrderField AxOrderMember(T Base::*member)
{
    return static_cast<T COrderMsg::*>(member);
}

// One property of the order: its field of the order message and its field of the order record
// (null: not in the record).
struct AxOrderProperty {
    // Compared byte for byte, case included, with the name in the class's member table.
    const char* name;
    const char* record;
    AxOrderField field;
};

// The properties kept in the order message, in the interface's order.
const std::vector<AxOrderProperty>& AxOrderProperties()
{
    // Property name and record key must both be spelled out, since neither can be derived from the
    // other: Tag travels as bstrBatchId, and bstrPriceType belongs to EspAoePriceType while
    // PriceType uses nPriceType. The table is built on first use and does not change afterwards,
    // so pointers to its rows may be handed out.
    static const std::vector<AxOrderProperty> table = {
        {"Account", "bstrAccount", AxOrderMember(&COrderMsg::m_Acct)},
        {"Side", "bstrSide", AxOrderMember(&COrderMsg::m_Side)},
        {"ListingExchange", "bstrListingExchange", AxOrderMember(&COrderMsg::m_ListingExch)},
        {"Symbol", "bstrSymbol", AxOrderMember(&COrderMsg::m_Sym)},
        {"Quantity", "nQuantity", AxOrderMember(&COrderMsg::m_Qty)},
        {"MinQuantity", "nMinQuantity", AxOrderMember(&COrderMsg::m_MinQty)},
        {"LimitPrice", "fLmtPrice", AxOrderMember(&COrderMsg::m_LmtPrice)},
        {"StopPrice", "fStpPrice", AxOrderMember(&COrderMsg::m_StpPrice)},
        {"PriceType", "nPriceType", AxOrderMember(&COrderMsg::m_PriceType)},
        {"ClientOrderId", "bstrClOrderId", AxOrderMember(&COrderMsg::m_ClOrdId)},
        {"Tif", "bstrTif", AxOrderMember(&COrderMsg::m_Tif)},
        {"Destination", "bstrDestination", AxOrderMember(&COrderMsg::m_Dest)},
        {"ExecBroker", "bstrExecBroker", AxOrderMember(&COrderMsg::m_ExecBroker)},
        {"ExecInst", "bstrExecInst", AxOrderMember(&COrderMsg::m_ExecInst)},
        {"AccountType", "bstrAccountType", AxOrderMember(&COrderMsg::m_AcctType)},
        {"PossDupe", "bPossDupe", AxOrderMember(&COrderMsg::m_PossDupe)},
        {"Display", "nDisplay", AxOrderMember(&COrderMsg::m_Display)},
        {"PriceQtyOverride", "bPriceQtyOverride", AxOrderMember(&COrderMsg::m_PriceQtyOverride)},
        {"PriceCheck", "bPriceCheck", AxOrderMember(&COrderMsg::m_PriceCheck)},
        {"Instrument", "bstrInstrument", AxOrderMember(&COrderMsg::m_Instrument)},
        {"RefreshQty", "nRefreshQty", AxOrderMember(&COrderMsg::m_RefreshQty)},
        {"Discretion", "fDiscretion", AxOrderMember(&COrderMsg::m_Discretion)},
        {"PegDiff", "fPegDiff", AxOrderMember(&COrderMsg::m_PegDiff)},
        {"Tag", "bstrBatchId", AxOrderMember(&COrderMsg::m_BatchId)},
        {"Strategy", "bstrStrategy", AxOrderMember(&COrderMsg::m_Strategy)},
        {"StartTime", "bstrStartTime", AxOrderMember(&COrderMsg::m_StartTime)},
        {"EndTime", "bstrEndTime", AxOrderMember(&COrderMsg::m_EndTime)},
        {"PairId", "bstrPairId", AxOrderMember(&COrderMsg::m_PairId)},
        {"Duration", "nDuration", AxOrderMember(&COrderMsg::m_Duration)},
        {"MaxPctVolume", "nMaxPctVolume", AxOrderMember(&COrderMsg::m_MaxPctVolume)},
        {"MinPctVolume", "nMinPctVolume", AxOrderMember(&COrderMsg::m_MinPctVolume)},
        {"ExecAggression", "nExecAggression", AxOrderMember(&COrderMsg::m_ExecAggression)},
        {"PingInterval", "nPingInterval", AxOrderMember(&COrderMsg::m_PingInterval)},
        {"RefreshInterval", "nRefreshInterval", AxOrderMember(&COrderMsg::m_RefreshInterval)},
        {"PctPerSlice", "fPctPerSlice", AxOrderMember(&COrderMsg::m_PctPerSlice)},
        {"Premium", "fPremium", AxOrderMember(&COrderMsg::m_Premium)},
        {"Ratio", "fRatio", AxOrderMember(&COrderMsg::m_Ratio)},
        {"CashComponent", "fCashComponent", AxOrderMember(&COrderMsg::m_CashComponent)},
        {"User", "bstrUser", AxOrderMember(&COrderMsg::m_User)},
        {"PriceTolerance", "nPriceTolerance", AxOrderMember(&COrderMsg::m_PriceTolerance)},
        {"TrailAmt", "fTrailAmt", AxOrderMember(&COrderMsg::m_TrailAmt)},
        {"TrailInc", "fTrailInc", AxOrderMember(&COrderMsg::m_TrailInc)},
        {"LocateBroker", "bstrLocateBroker", AxOrderMember(&COrderMsg::m_LocateBroker)},
        {"QtyToleranceSize", "nQtyToleranceSize", AxOrderMember(&COrderMsg::m_QtyToleranceSize)},
        {"MarketStructure", "nMarketStructure", AxOrderMember(&COrderMsg::m_MarketStructure)},
        {"OrderCompletion", "nOrderCompletion", AxOrderMember(&COrderMsg::m_OrderCompletion)},
        {"Auction", "nAuction", AxOrderMember(&COrderMsg::m_Auction)},
        {"QtyTolerancePct", "nQtyTolerancePct", AxOrderMember(&COrderMsg::m_QtyTolerancePct)},
        {"SizeLow", "nSizeLow", AxOrderMember(&COrderMsg::m_SizeLow)},
        {"SizeMax", "nSizeMax", AxOrderMember(&COrderMsg::m_SizeMax)},
        {"Tilt", "fTilt", AxOrderMember(&COrderMsg::m_Tilt)},
        {"TargetPctVolume", "fTargetPctVolume", AxOrderMember(&COrderMsg::m_TargetPctVolume)},
        {"TargetPrice", "fTargetPrice", AxOrderMember(&COrderMsg::m_TargetPrice)},
        {"ReactPrice", "fReactPrice", AxOrderMember(&COrderMsg::m_ReactPrice)},
        {"MaxHighPctDeviation", "fMaxHighPctDeviation", AxOrderMember(&COrderMsg::m_MaxHighPctDeviation)},
        {"MaxLowPctDeviation", "fMaxLowPctDeviation", AxOrderMember(&COrderMsg::m_MaxLowPctDeviation)},
        {"ExecPriceLmt", "fExecPriceLmt", AxOrderMember(&COrderMsg::m_ExecPriceLmt)},
        {"AvgPriceLmt", "fAvgPriceLmt", AxOrderMember(&COrderMsg::m_AvgPriceLmt)},
        {"Moo", "bMoo", AxOrderMember(&COrderMsg::m_Moo)},
        {"Moc", "bMoc", AxOrderMember(&COrderMsg::m_Moc)},
        {"OpportunisticTrade", "bOpportunisticTrade", AxOrderMember(&COrderMsg::m_OpportunisticTrade)},
        {"TakeLiquidity", "bTakeLiquidity", AxOrderMember(&COrderMsg::m_TakeLiquidity)},
        {"EspAoePriceType", "bstrPriceType", AxOrderMember(&COrderMsg::m_EspAoePriceType)},
        {"SorPreference", "bstrSorPreference", AxOrderMember(&COrderMsg::m_SorPreference)},
        {"Underlying", "bstrUnderlying", AxOrderMember(&COrderMsg::m_Underlying)},
        {"Maturity", "bstrMaturity", AxOrderMember(&COrderMsg::m_Maturity)},
        {"StrikePrice", "fStrikePrice", AxOrderMember(&COrderMsg::m_StrikePrice)},
        {"OpenClose", "bstrOpenClose", AxOrderMember(&COrderMsg::m_OpenClose)},
        {"PutCall", "bstrPutCall", AxOrderMember(&COrderMsg::m_PutCall)},
        {"CoverUncover", "bstrCoverUncover", AxOrderMember(&COrderMsg::m_CoverUncover)},
        {"LeavesQuantity", "nLvsQuantity", AxOrderMember(&COrderMsg::m_LvsQty)},
        {"Currency", "bstrCurrency", AxOrderMember(&COrderMsg::m_Currency)},
        {"SettCurrency", "bstrSettCurrency", AxOrderMember(&COrderMsg::m_SettCurrency)},
        {"FutSettDate", "bstrFutSettDate", AxOrderMember(&COrderMsg::m_FutSettDate)},
        {"ParentRecordId", "nParentRecordId", AxOrderMember(&COrderMsg::m_ParentRecordId)},
        {"LocateQty", "nLocateQty", AxOrderMember(&COrderMsg::m_LocateQty)},
        {"LocateTime", "bstrLocateTime", AxOrderMember(&COrderMsg::m_LocateTime)},
        {"CommissionName", "bstrCommName", AxOrderMember(&COrderMsg::m_CommName)},
    };
    return table;
}

// Null means that the property has no row, as with ClientData, Contra and Located, which the
// callers then handle by name.
const AxOrderProperty* FindAxOrderProperty(const char* name)
{
    for (const AxOrderProperty& p : AxOrderProperties())
        if (qstrcmp(p.name, name) == 0) return &p;
    return nullptr;
}

// A one-character value crosses as a text of that character; none set is the empty text (the
// bus carries no NUL character).
QString AxOrderCharText(char c)
{
    return c ? QString(QLatin1Char(c)) : QString();
}

// The reverse of AxOrderCharText. Only the first character counts, so "Buy" gives 'B'. The empty
// text gives 0, which reads back as the empty text; a character outside Latin-1 also becomes 0.
char AxOrderTextChar(const QString& text)
{
    return text.isEmpty() ? 0 : char(text.at(0).toLatin1());
}

QVariant AxOrderRead(const COrderMsg& order, const AxOrderField& field)
{
    return std::visit(
        [&](auto member) -> QVariant {
            using T = std::remove_cvref_t<decltype(order.*member)>;
            // The branch is chosen at compile time for each field type. Only char needs a form of
            // its own; the others go into the variant with the type they have in the message.
            if constexpr (std::is_same_v<T, char>)
                return AxOrderCharText(order.*member);
            else
                return QVariant::fromValue(order.*member);
        },
        field);
}

// False means that the value's type cannot be converted to the field's; the field then keeps what
// it held, and SetProperty refuses the put without marking the property.
bool AxOrderWrite(COrderMsg& order, const AxOrderField& field, const QVariant& value)
{
    return std::visit(
        [&](auto member) -> bool {
            using T = std::remove_cvref_t<decltype(order.*member)>;
            // A char field takes a text, not a character code: the side 'B' arrives as "B".
            if constexpr (std::is_same_v<T, char>) {
                if (!value.canConvert<QString>()) return false;
                order.*member = AxOrderTextChar(value.toString());
            } else if constexpr (std::is_same_v<T, QString>) {
                if (!value.canConvert<QString>()) return false;
                order.*member = value.toString();
            } else {
                if (!value.canConvert<T>()) return false;
                order.*member = value.value<T>();
            }
            return true;
        },
        field);
}

// Used for a refused flag bit; a refused record is answered with the bus's standard InvalidArgs
// error instead.
QDBusMessage AxOrderInvalid(const QDBusMessage& call, const QString& text)
{
    return call.createErrorReply(AxBus::ErrorName("InvalidArg"), text);
}

// Why a record is refused before it is copied into the properties, as a put of the same value
// would be: a price or amount that is not a number. Empty when it is taken.
QString AxOrderRecordRefusal(const QVariantMap& record)
{
    for (const AxOrderProperty& p : AxOrderProperties()) {
        // Only a double can hold NaN or an infinity, so rows of the other kinds are passed over.
        if (!p.record || !std::holds_alternative<double COrderMsg::*>(p.field)) continue;
        const QVariant value = record.value(QLatin1String(p.record));
        // A key the client left out gives an invalid variant and passes, because FromRecord fills
        // it from the empty record. The first bad field in table order is the one named: with NaN
        // in both fLmtPrice and fStpPrice, the text speaks of fLmtPrice.
        if (value.isValid() && !std::isfinite(value.toDouble()))
            return QStringLiteral("%1 takes a finite number, not %2")
                .arg(QLatin1String(p.record))
                .arg(value.toDouble());
    }
    return {};
}

} // namespace

// The server is kept here as a reference of its own, since the base class's pointer to it is
// private and starts out null.
CAxOrder::CAxOrder(const CAxClass& cls, CAxServer& server) : CAxObject(cls), m_server(server) {}

bool CAxOrder::GetProperty(const CAxMember& property, QVariant& value)
{
    if (const AxOrderProperty* p = FindAxOrderProperty(property.name)) {
        value = AxOrderRead(m_order, p->field);
        return true;
    }
    // These three have no row in the table. Located is not stored at all: it is worked out on each
    // read and is true while LocateBroker holds a text.
    const QLatin1String name(property.name);
    if (name == QLatin1String("ClientData"))
        value = m_clientData;
    else if (name == QLatin1String("Contra"))
        value = m_contra;
    else if (name == QLatin1String("Located"))
        value = !m_order.m_LocateBroker.isEmpty();
    else
        return false;
    return true;
}

bool CAxOrder::SetProperty(const CAxMember& property, const QVariant& value)
{
    const QLatin1String name(property.name);
    if (const AxOrderProperty* p = FindAxOrderProperty(property.name)) {
        if (!AxOrderWrite(m_order, p->field, value)) return false;
    } else if (name == QLatin1String("ClientData") && value.canConvert<qint32>()) {
        m_clientData = value.value<qint32>();
    } else if (name == QLatin1String("Contra") && value.canConvert<QString>()) {
        m_contra = value.toString();
    } else if (name != QLatin1String("Located")) { // accepted and ignored
        // Reached by an unknown name, but also by ClientData or Contra with a value that does not
        // convert, because the type check is part of their conditions.
        return false;
    }
    // The mark is set only after the value has been taken, and even when it equals the old one.
    // That lets a client put 0 or an empty text over a cached order's field in a fill report.
    // Located is marked too, but neither fill report list names it.
    m_marked.insert(name);
    return true;
}

// Goes from a property name to the message table's entry by comparing offsets, since the property
// table holds member pointers and the message table holds byte offsets. The entry gives the fill
// reports the tag by which they find the matching request field.
const FieldEntry* CAxOrder::PropertyField(const char* property)
{
    const AxOrderProperty* p = FindAxOrderProperty(property);
    if (!p) return nullptr;
    static const COrderMsg probe;
    // The offset is measured on a real object, as the field's address less the object's. With
    // probe at address 1000 and the field at 1048, the result is 48, and the entry with offset 48
    // is the one wanted. The values in probe do not matter.
    const auto at = std::visit(
        [](auto member) { return reinterpret_cast<const char*>(&(probe.*member)) - reinterpret_cast<const char*>(&probe); },
        p->field);
    for (const FieldEntry& entry : COrderMsg::Table().Core().Defs())
        if (std::ptrdiff_t(entry.offset) == at) return &entry;
    // The message has the field but its table has no entry at that offset, so there is no tag to
    // match and a fill report leaves the property out.
    return nullptr;
}

// Unset fields are written as well, so the set of keys is the same whatever the client has put.
QVariantMap CAxOrder::ToRecord()
{
    QVariantMap record;
    for (const AxOrderProperty& p : AxOrderProperties())
        if (p.record) record.insert(QLatin1String(p.record), AxOrderRead(m_order, p.field));
    return record;
}

void CAxOrder::FromRecord(const QVariantMap& record)
{
    for (const AxOrderProperty& p : AxOrderProperties()) {
        if (!p.record) continue;
        const auto it = record.constFind(QLatin1String(p.record));
        // A field the client left out stores what an empty field stores.
        const QVariant value = it != record.constEnd() ? *it : EmptyRecord().value(QLatin1String(p.record));
        AxOrderWrite(m_order, p.field, value);
    }
    // An empty or absent bstrInstrument arrives as 0 and is turned into 'E', so an untouched
    // record from InitOrderRecord reads back with "E" there.
    if (!m_order.m_Instrument) m_order.m_Instrument = 'E';
}

QVariantMap CAxOrder::EmptyRecord()
{
    static const QVariantMap empty = [] {
        // Each table field is cleared explicitly, so that a default set by the message's
        // constructor cannot show up in the empty record.
        COrderMsg zero;
        for (const AxOrderProperty& p : AxOrderProperties())
            std::visit([&](auto member) { zero.*member = {}; }, p.field);
        QVariantMap record;
        for (const AxOrderProperty& p : AxOrderProperties())
            if (p.record) record.insert(QLatin1String(p.record), AxOrderRead(zero, p.field));
        return record;
    }();
    return empty;
}

// Takes a bit number from 0 to 31, not a mask, and the caller must reduce it first: 35 matches
// nothing here, while 3, to which SetOrderFlag reduces it, is refused.
bool CAxOrder::IsReservedOrderFlag(int bit)
{
    // NOW, locate, the stop variant, unchecked, CHXP, buy to cover, the market variant.
    for (int reserved : {0, 1, 2, 3, 7, 16, 17})
        if (bit == reserved) return true;
    return false;
}

void CAxOrder::PaceAction(const QDBusMessage& call, const QDBusConnection& bus, std::function<int(CAxOrder&)> work)
{
    CAxServer& server = m_server;
    const QString path = Path();
    // The work holds the object's path and not a pointer to it, because the client may release the
    // object while the action waits. The object is looked up again when its turn comes, and a call
    // whose object has gone gets an UnknownObject error. The server is held by reference and must
    // outlive the waiting work.
    AxPaceOrderAction(server, call, bus, [&server, path, work = std::move(work)](const QDBusMessage& c) {
        auto* self = dynamic_cast<CAxOrder*>(server.FindObject(path));
        if (!self) return c.createErrorReply(AxBus::ErrorName("UnknownObject"), QStringLiteral("no object at %1").arg(path));
        return c.createReply(work(*self));
    });
}

bool CAxOrder::HandleCall(const QDBusMessage& call, const QDBusConnection& bus)
{
    const QString member = call.member();
    const QList<QVariant> args = call.arguments();
    const bool withRecord =
        member == QLatin1String("SubmitOrderRecord") || member == QLatin1String("ReplaceOrderRecord");
    // For members without a record this stays empty, and the check below finds nothing to refuse
    // in it.
    const QVariantMap record = withRecord ? AxRecordArgument(args.value(0)) : QVariantMap();
    // The check runs before the pacer is involved, so a refused record is answered at once and
    // leaves the properties unchanged.
    if (const QString refusal = AxOrderRecordRefusal(record); !refusal.isEmpty()) {
        const QString text =
            QStringLiteral("%1.%2: %3").arg(QLatin1String(Class().interfaceName), member, refusal);
        bus.send(call.createErrorReply(QDBusError::InvalidArgs, text));
        return true;
    }
    if (member == QLatin1String("SubmitOrder")) {
        PaceAction(call, bus, [](CAxOrder& o) { return o.Submit(); });
    } else if (member == QLatin1String("SubmitOrderRecord")) {
        // The record is captured by value and copied into the properties only at the action's
        // turn. Copying it earlier would let a second queued record overwrite the first before
        // that one was submitted.
        PaceAction(call, bus, [record](CAxOrder& o) {
            o.FromRecord(record);
            return o.Submit();
        });
    } else if (member == QLatin1String("ReplaceOrder")) {
        // An argument the client left out reads as 0 or the empty text, because value() gives an
        // invalid variant past the end of the list.
        const qint32 recordId = args.value(0).toInt();
        const QString oldClOrdId = args.value(1).toString();
        PaceAction(call, bus, [=](CAxOrder& o) { return o.Replace(recordId, oldClOrdId); });
    } else if (member == QLatin1String("ReplaceOrderRecord")) {
        // The record comes first in this call, so the id and the old client order id sit one place
        // later than in ReplaceOrder.
        const qint32 recordId = args.value(1).toInt();
        const QString oldClOrdId = args.value(2).toString();
        PaceAction(call, bus, [=](CAxOrder& o) {
            o.FromRecord(record);
            return o.Replace(recordId, oldClOrdId);
        });
    } else if (member == QLatin1String("InitOrderRecord")) {
        bus.send(call.createReply(EmptyRecord()));
    } else if (member == QLatin1String("SetOrderFlag")) {
        // In C++ the remainder of a negative number is negative or zero, so 32 is added and the
        // remainder taken again to land in 0 to 31: -1 gives 31, 33 gives 1. The reserved check
        // must see this reduced number, or 33 would pass as a way to set bit 1.
        const int bit = ((args.value(0).toInt() % 32) + 32) % 32;
        if (IsReservedOrderFlag(bit)) {
            bus.send(AxOrderInvalid(call, QStringLiteral("order flag bit %1 is set by the submission only").arg(bit)));
            return true;
        }
        // Flags are only added by this call, never cleared. The shift is done unsigned so that bit
        // 31 is well defined.
        m_order.m_OrderFlags |= qint32(1u << bit);
        bus.send(call.createReply());
    } else {
        return HandleReportCall(call, bus);
    }
    return true;
}

// Each factory keeps a reference to the server and passes it to the objects it makes, so the
// server must outlive them all.
void RegisterAxOrderClasses(CAxServer& server)
{
    server.SetFactory(QStringLiteral("JUXOrder"),
                      [&server](const CAxClass& cls) { return std::make_unique<CAxOrder>(cls, server); });
    server.SetFactory(QStringLiteral("JUXOrderMaint"),
                      [&server](const CAxClass& cls) { return std::make_unique<CAxOrderMaint>(cls, server); });
}
