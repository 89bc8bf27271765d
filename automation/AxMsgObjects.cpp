/*
 * Turns order events into message objects that bus clients can read property by property. Make
 * picks the class by the event's kind, copies and prepares the message, wraps the copy in a
 * CAxMsgObject and adds it to the server under the receiver's creator. GetProperty then answers
 * from the class's CAxMsgLayout, either through a getter or through a field found by tag.
 * CAxHeldMsgObjects limits how many such objects a creator holds: adding one beyond the limit
 * returns the paths of those to release.
 */
#include "automation/AxMsgObjects.h"

#include <QHash>
#include <algorithm>
#include <initializer_list>
#include <utility>

#include "automation/AxEvents.h"
#include "automation/AxRecordsOrders.h"
#include "automation/AxServer.h"
#include "protocol/framework/FieldTable.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "protocol/records/OrderIdMsgs.h"

using AxMsgGetter = QVariant (*)(const CBaseMsg& msg);

// How one class's properties read its message: by the field of the property's tag name (or its
// renamed tag), or by a getter of its own.
struct CAxMsgLayout {
    const char* coclass;
    // The table's entries locate fields within the concrete message type, so a message must go
    // through the fields function before an entry reads from it.
    const FieldTableCore* table;
    const void* (*fields)(const CBaseMsg& msg); // the message as its table's object
    std::unique_ptr<CBaseMsg> (*makeEmpty)();
    QHash<QString, int> tags;                   // property -> tag
    // A getter takes precedence over a tag; a property that has one gets no entry in tags.
    QHash<QString, AxMsgGetter> getters;
};

namespace {
using AxMsgRename = std::pair<const char*, const char*>; // property, message tag name
using AxMsgSpecial = std::pair<const char*, AxMsgGetter>;

QString AxMsgChar(char c)
{
    // The cast to uchar keeps a character above 127 from turning negative where char is signed:
    // 0xE9 becomes U+00E9.
    return c ? QString(QChar(uchar(c))) : QString();
}

QVariant AxMsgInstrument(const CBaseMsg& msg)
{
    return AxMsgChar(msg.m_Instrument);
}

template <class Msg>
const void* AxMsgFields(const CBaseMsg& msg)
{
    // The cast is unchecked, so msg must really be a Msg. It also yields the address of the Msg
    // itself, which need not be that of its CBaseMsg part.
    return static_cast<const Msg*>(&msg);
}

template <class Msg>
std::unique_ptr<CBaseMsg> AxMsgEmpty()
{
    return std::make_unique<Msg>();
}

// Works out once, for all members of the class, where each property comes from. Later reads then
// need only a lookup by property name.
template <class Msg>
CAxMsgLayout AxMsgMakeLayout(const char* coclass, std::initializer_list<AxMsgRename> renames,
                             std::initializer_list<AxMsgSpecial> specials)
{
    CAxMsgLayout layout{coclass, &Msg::Table().Core(), &AxMsgFields<Msg>, &AxMsgEmpty<Msg>, {}, {}};
    layout.getters.insert(QStringLiteral("Instrument"), &AxMsgInstrument);
    for (const AxMsgSpecial& s : specials)
        layout.getters.insert(QLatin1String(s.first), s.second);
    // The renames every order-side class shares, then the class's own.
    static const AxMsgRename common[] = {
        {"UserId", "Station"},         {"Account", "Acct"},          {"Symbol", "Sym"},
        {"Quantity", "Qty"},           {"MinQuantity", "MinQty"},    {"LvsQuantity", "LvsQty"},
        {"ClOrderId", "ClOrdId"},      {"ExchClOrderId", "ExchClOrdId"}, {"Destination", "Dest"},
        {"LogMessage", "LogMsg"},      {"AccountType", "AcctType"},  {"PriceTypeText", "EspAoePriceType"},
        {"SettleDate", "SettlementDate"}, {"ListingExchange", "ListingExch"}};
    QHash<QString, QString> tagNames;
    for (const AxMsgRename& r : common)
        tagNames.insert(QLatin1String(r.first), QLatin1String(r.second));
    // Inserted after the common renames, so a class's own rename replaces a shared one for the
    // same property.
    for (const AxMsgRename& r : renames)
        tagNames.insert(QLatin1String(r.first), QLatin1String(r.second));
    const CAxClass* cls = FindAxClassByCoclass(QLatin1String(coclass));
    for (const CAxMember& m : cls->members) {
        const QString name = QLatin1String(m.name);
        // A property without a rename is looked up under its own name. For JUXOrderUpdateMsg,
        // Account is read from the tag Acct and OrderRecordId from RecordId, while Instrument has
        // a getter and is skipped here.
        if (!layout.getters.contains(name))
            layout.tags.insert(name, AxOrderRecords::TagByName(tagNames.value(name, name)));
    }
    return layout;
}

const CAxMsgLayout& AxMsgOrderUpdateLayout()
{
    // Built on the first call and kept for the rest of the program, which is why objects can hold
    // plain pointers to it. The other three layouts work the same way.
    static const CAxMsgLayout layout = AxMsgMakeLayout<COrderUpdateMsg>(
        "JUXOrderUpdateMsg",
        {{"OrderStatus", "Status"}, {"CumExecQuantity", "CumExecQty"},
         {"OrderRecordId", "RecordId"}},
        {{"SvrStpReleased", [](const CBaseMsg& m) {
              return QVariant((static_cast<const COrderUpdateMsg&>(m).m_OrderFlags & 0x8) != 0);
          }}});
    return layout;
}

const CAxMsgLayout& AxMsgTradeUpdateLayout()
{
    static const CAxMsgLayout layout = AxMsgMakeLayout<CTradeUpdateMsg>(
        "JUXTradeUpdateMsg",
        {{"TradeRecordId", "RecordId"}, {"Clearable", "Clear"}, {"Liquidity", "NativeLiq"},
         {"NativeLiquidity", "NativeLiq"}, {"LastMarket", "LastMkt"}},
        {});
    return layout;
}

const CAxMsgLayout& AxMsgOrderRejectLayout()
{
    static const CAxMsgLayout layout = AxMsgMakeLayout<COrderMsg>(
        "JUXOrderRejectMsg", {},
        {{"RejectReason", [](const CBaseMsg& m) {
              // An order without reasons reads as 0; otherwise the first reason is given.
              return QVariant(m.m_rejectReasons.isEmpty() ? 0 : m.m_rejectReasons.first());
          }}});
    return layout;
}

const CAxMsgLayout& AxMsgOrderConfirmLayout()
{
    static const CAxMsgLayout layout = AxMsgMakeLayout<COrderIdMsg>(
        "JUXOrderConfirmMsg", {{"OrderRecordId", "RecordId"}}, {});
    return layout;
}

// Matches the coclass name exactly and gives null for a class other than the four. The first call
// builds all four layouts.
const CAxMsgLayout* AxMsgLayoutOf(const QString& coclass)
{
    for (const CAxMsgLayout* layout : {&AxMsgOrderUpdateLayout(), &AxMsgTradeUpdateLayout(),
                                       &AxMsgOrderRejectLayout(), &AxMsgOrderConfirmLayout()})
        if (coclass == QLatin1String(layout->coclass)) return layout;
    return nullptr;
}

// One field as a property of the bus type: s text (a character as a one-character text, none as
// the empty text), i long, d double, b boolean (non-zero is true).
QVariant AxMsgValue(const FieldEntry& entry, const void* o, char type)
{
    // The conversion takes two steps: the field's kind decides how it is read into raw, then the
    // bus type decides what raw becomes. A Double field holding 2.5 gives the text "2.5" for 's'
    // and true for 'b'.
    QVariant raw;
    switch (entry.kind) {
    case FieldKind::Text: raw = entry.Ref<QString>(o); break;
    case FieldKind::Char:
        if (type == 's') return AxMsgChar(entry.Ref<char>(o));
        // For a bus type other than text a character counts as its code: 'A' gives 65 for 'i', and
        // '0' is true for 'b' because its code is 48.
        raw = int(entry.Ref<char>(o));
        break;
    case FieldKind::Int: raw = entry.Ref<qint32>(o); break;
    // The bus type is signed, so values above 2147483647 come out negative: 4294967295 reads as
    // -1.
    case FieldKind::UInt: raw = qint32(entry.Ref<quint32>(o)); break;
    case FieldKind::Double: raw = entry.Ref<double>(o); break;
    case FieldKind::Flag: raw = entry.Ref<bool>(o); break;
    // A list of texts has no single value to give, so it reads as the empty text, which becomes 0
    // or false for the other types.
    case FieldKind::TextList: raw = QString(); break;
    }
    switch (type) {
    case 's': return raw.toString();
    case 'i': return raw.toInt();
    case 'd': return raw.toDouble();
    case 'b': return raw.toBool() || raw.toInt() != 0;
    default: return raw;
    }
}

template <class Msg>
std::unique_ptr<CBaseMsg> AxMsgPrepared(const CBaseMsg* received, bool showBrokers)
{
    const auto* msg = dynamic_cast<const Msg*>(received);
    // Covers a missing message as well as one of another type, since dynamic_cast gives null for
    // both. Make then creates no object.
    if (!msg) return nullptr;
    // Preparing changes fields, so it works on a copy and the received message stays as it was.
    std::unique_ptr<Msg> copy = AxMsgObjects::Copy(*msg);
    AxMsgObjects::Prepare(*copy, showBrokers);
    return copy;
}

// The message objects' classes: the event each stands for, and the copy of its message it holds.
struct AxMsgClass {
    int kind;
    const char* coclass;
    std::unique_ptr<CBaseMsg> (*prepared)(const CBaseMsg* received, bool showBrokers);
};
// Each row's message type must be the one the layout of the same coclass was built for, because
// AxMsgFields casts to it without a check.
constexpr AxMsgClass axMsgClasses[] = {
    {AxEventKinds::OrderUpdate, "JUXOrderUpdateMsg", &AxMsgPrepared<COrderUpdateMsg>},
    {AxEventKinds::TradeUpdate, "JUXTradeUpdateMsg", &AxMsgPrepared<CTradeUpdateMsg>},
    {AxEventKinds::OrderReject, "JUXOrderRejectMsg", &AxMsgPrepared<COrderMsg>},
    {AxEventKinds::OrderConfirm, "JUXOrderConfirmMsg", &AxMsgPrepared<COrderIdMsg>},
};
} // namespace

CAxMsgObject::CAxMsgObject(const CAxClass& cls, std::unique_ptr<CBaseMsg> msg)
    : CAxObject(cls), m_layout(AxMsgLayoutOf(QLatin1String(cls.coclass)))
{
    // Without a message, as when the server's factory creates the object, an empty one of the
    // right type is used, so GetProperty can always dereference m_msg. The coclass must be one of
    // those AxMsgLayoutOf knows.
    m_msg = msg ? std::move(msg) : m_layout->makeEmpty();
}

CAxMsgObject::~CAxMsgObject() = default;

void CAxMsgObject::HoldIn(std::shared_ptr<CAxHeldMsgObjects> held, quint64 number)
{
    m_held = std::move(held);
    m_heldNumber = number;
}

void CAxMsgObject::OnFinalRelease()
{
    // Takes the object out of its creator's count, so that an object already released does not use
    // up the limit. If Add has dropped the entry before, there is nothing left to erase.
    if (m_held) m_held->Remove(Creator(), m_heldNumber);
    m_held.reset();
}

QStringList CAxHeldMsgObjects::Add(const QString& creator, quint64 number, const QString& path)
{
    std::map<quint64, QString>& held = m_held[creator];
    held.emplace(number, path);
    QStringList out;
    // The map is ordered by number, so the lowest numbers go first. With a limit of 2 and objects
    // 5 and 6 held, adding 7 returns the path of 5. The caller does the releasing, since that can
    // lead back into Remove.
    while (int(held.size()) > m_limit) {
        out.append(held.begin()->second);
        held.erase(held.begin());
    }
    return out;
}

void CAxHeldMsgObjects::Remove(const QString& creator, quint64 number)
{
    const auto it = m_held.find(creator);
    if (it == m_held.end()) return;
    it->erase(number);
    // Creators with nothing held are dropped, so the table does not grow with every client that
    // comes and goes.
    if (it->empty()) m_held.erase(it);
}

int CAxHeldMsgObjects::Count(const QString& creator) const
{
    const auto it = m_held.constFind(creator);
    return it == m_held.constEnd() ? 0 : int(it->size());
}

bool CAxMsgObject::GetProperty(const CAxMember& property, QVariant& value)
{
    const QString name = QLatin1String(property.name);
    if (const AxMsgGetter getter = m_layout->getters.value(name)) {
        value = getter(*m_msg);
        return true;
    }
    // A name without a tag is looked up as -1, and the property is refused when the table has no
    // such field.
    const FieldEntry* entry = m_layout->table->Find(m_layout->tags.value(name, -1));
    if (!entry) return false;
    value = AxMsgValue(*entry, m_layout->fields(*m_msg), property.out[0]);
    return true;
}

void AxMsgObjects::Prepare(COrderUpdateMsg& msg, bool showBrokers)
{
    // The side is rewritten only when both conditions hold: 'B' with flag 0x10000 set becomes 'C',
    // and any other side stays.
    if (msg.m_Side == 'B' && (msg.m_OrderFlags & 0x10000)) msg.m_Side = 'C';
    msg.m_PriceType = AxOrderRecords::AutomationPriceType(msg.m_PriceType, msg.m_OrderFlags);
    if (!showBrokers) msg.m_ExecBroker.clear();
}

void AxMsgObjects::Prepare(CTradeUpdateMsg& msg, bool showBrokers)
{
    if (msg.m_Side == 'B' && (msg.m_TradeFlags & 0x400)) msg.m_Side = 'C';
    if (!showBrokers) {
        msg.m_ExecBroker.clear();
        // A trade names a second party besides the broker, and it is hidden under the same
        // setting.
        msg.m_Contra.clear();
    }
}

void AxMsgObjects::Prepare(COrderMsg& msg, bool showBrokers)
{
    if (msg.m_Side == 'B' && (msg.m_OrderFlags & 0x10000)) msg.m_Side = 'C';
    if (!showBrokers) msg.m_ExecBroker.clear();
    // Only the first reason is kept, the one the RejectReason getter reads.
    if (msg.m_rejectReasons.size() > 1) msg.m_rejectReasons = {msg.m_rejectReasons.first()};
}

// Nothing needs changing here, but AxMsgPrepared calls Prepare for every message type, so the
// overload must exist.
void AxMsgObjects::Prepare(COrderIdMsg&, bool) {}

void AxMsgObjects::Register(CAxServer& server, std::function<bool()> showBrokers, int heldLimit)
{
    // Shared by the maker and by each object it creates, so the count stays valid until the last
    // of them is gone.
    auto held = std::make_shared<CAxHeldMsgObjects>(heldLimit);
    for (const AxMsgClass& c : axMsgClasses)
        server.SetFactory(QLatin1String(c.coclass), [](const CAxClass& cls) -> std::unique_ptr<CAxObject> {
            return std::make_unique<CAxMsgObject>(cls, nullptr);
        });
    server.Events().SetMessageObjectMaker(
        [&server, showBrokers = std::move(showBrokers), held](const CGenericEvent& event, CAxObject& receiver) {
            // The setting is asked anew for each event, and without a function brokers stay
            // hidden. Objects made earlier keep what they were prepared with.
            return Make(server, event, receiver, showBrokers && showBrokers(), held);
        });
}

QString AxMsgObjects::Make(CAxServer& server, const CGenericEvent& event, const CAxObject& receiver,
                           bool showBrokers, const std::shared_ptr<CAxHeldMsgObjects>& held)
{
    const auto c = std::find_if(std::begin(axMsgClasses), std::end(axMsgClasses),
                                [&](const AxMsgClass& m) { return m.kind == event.kind; });
    // An empty path tells the caller that no object was made, either because the event's kind has
    // no message class or because its message did not fit.
    if (c == std::end(axMsgClasses)) return {};
    std::unique_ptr<CBaseMsg> copy = c->prepared(event.message.get(), showBrokers);
    if (!copy) return {};
    const CAxClass* cls = FindAxClassByCoclass(QLatin1String(c->coclass));
    auto object = std::make_unique<CAxMsgObject>(*cls, std::move(copy));
    const quint64 number = held ? held->Next() : 0;
    // Must come before AddObject, which takes the object over. Add has to wait until afterwards,
    // because the path is known only then.
    if (held) object->HoldIn(held, number);
    const QString path = server.AddObject(std::move(object), receiver.Creator());
    if (held)
        for (const QString& old : held->Add(receiver.Creator(), number, path))
            server.ReleaseObject(old);
    return path;
}
