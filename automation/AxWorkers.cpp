/*
 * Turns order, trade, position and account messages into events for automation clients. A queue
 * function builds a record from its message, then QueueForClients walks the server's objects,
 * picks the live ones of the wanted class and hands the server's event queue one event apiece. The
 * constructor has to run before clients ask for JUXEvents or JUXPosition objects, since it gives
 * the server their factories. The form switches and the rights callbacks are shared by these
 * paths: an order event takes its form when it fires, a position or account event when it is
 * queued.
 */
#include "automation/AxWorkers.h"

#include <QDBusMessage>
#include <QMetaObject>
#include <cmath>

#include "automation/AxAcctMaint.h"
#include "automation/AxMsgObjects.h"
#include "automation/AxOrderEvents.h"
#include "automation/AxPosition.h"
#include "automation/AxRecordsOrders.h"
#include "automation/AxServer.h"
#include "core/cache/BaseCache.h"
#include "core/cache/ItemInfo.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/Global.h"
#include "protocol/admin/AcctMaintMsgs.h"
#include "protocol/framework/FieldTable.h"
#include "protocol/accounts/PositionMsgs.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "protocol/records/OrderIdMsgs.h"

namespace {
// Matched as text against Class().coclass, so a name that differs finds no client and the queue
// functions return 0.
constexpr char axWorkersEvents[] = "JUXEvents";
constexpr char axWorkersPosition[] = "JUXPosition";
constexpr char axWorkersAcct[] = "JUXAcctMaint";
// Executing broker and contra go to automation clients (the station's flag word).
constexpr quint32 axWorkersBrokersBit = 0x1000000;

// The message copy of an order event.
template <class Msg>
std::unique_ptr<CBaseMsg> AxWorkersCopy(const Msg& msg)
{
    return AxMsgObjects::Copy(msg);
}

// Returns the object as its base class, so one template serves both factories set in the
// constructor. CAxEventClient keeps the workers reference, so workers must outlive the client
// objects.
template <class Object>
std::unique_ptr<CAxObject> AxWorkersMake(const CAxClass& cls, CAxWorkers& workers)
{
    return std::make_unique<Object>(cls, workers);
}

// The position fields taken as they are, and the amounts that are valued.
struct CAxWorkersLongField {
    const char* field;
    qint32 CPositionMsg::*member;
};
// PositionRecord loops over this table and copies the members unscaled: they are counts, not
// money.
const CAxWorkersLongField axWorkersPositionLongs[] = {
    {"nSharesBot", &CPositionMsg::m_SharesBot},           {"nSharesSld", &CPositionMsg::m_SharesSld},
    {"nTicketsBot", &CPositionMsg::m_TicketsBot},         {"nTicketsSld", &CPositionMsg::m_TicketsSld},
    {"nOpeningPosition", &CPositionMsg::m_OpeningPosition}, {"nSharesSldLong", &CPositionMsg::m_SharesSldLong},
    {"nSharesSldShort", &CPositionMsg::m_SharesSldShort}, {"nTicketsSldLong", &CPositionMsg::m_TicketsSldLong},
    {"nTicketsSldShort", &CPositionMsg::m_TicketsSldShort},
};
struct CAxWorkersAmountField {
    const char* field;
    double CPositionMsg::*member;
};
// PositionRecord multiplies these by the price multiplier and the currency rate. The close price
// is left out of the table because it is sent as it stands.
const CAxWorkersAmountField axWorkersPositionAmounts[] = {
    {"fDollarsBot", &CPositionMsg::m_DollarsBot},           {"fDollarsSld", &CPositionMsg::m_DollarsSld},
    {"fReal", &CPositionMsg::m_Real},                       {"fPositionCost", &CPositionMsg::m_PositionCost},
    {"fDollarsSldLong", &CPositionMsg::m_DollarsSldLong},   {"fDollarsSldShort", &CPositionMsg::m_DollarsSldShort},
};
} // namespace

void CAxEventClient::Detach()
{
    // A client may call Detach and be released later, which calls it again through OnFinalRelease;
    // the second call ends here.
    if (m_detached) return;
    // From here on QueueForClients, LiveClientCount and QueueShutdownEvents pass this object over.
    m_detached = true;
    m_workers.Events().DropFor(ReceiverId());
}

bool CAxEventClient::HandleSharedCall(const QDBusMessage& call, const QDBusConnection& bus)
{
    // A false return tells the caller that the call is still unanswered and is its own to handle.
    if (call.member() != QLatin1String("Detach")) return false;
    Detach();
    return Answer(call, bus);
}

CAxWorkers::CAxWorkers(CAxServer& server) : m_server(server)
{
    // The rights are callbacks, not stored values, so a change in the station's state counts from
    // the next event on.
    m_rights.automationAllowed = [] { return Global().IsAutomationAllowed(); };
    m_rights.showBrokers = [] { return (Global().m_stationCfg.m_features[0] & axWorkersBrokersBit) != 0; };
    m_rights.stationType = [] { return Global().GetStationType(); };
    // The factories and the form chooser capture this, so the workers object must live as long as
    // the server may call them.
    server.SetFactory(QLatin1String(axWorkersEvents),
                      [this](const CAxClass& cls) { return AxWorkersMake<CJUXEvents>(cls, *this); });
    server.SetFactory(QLatin1String(axWorkersPosition),
                      [this](const CAxClass& cls) { return AxWorkersMake<CJUXPosition>(cls, *this); });
    server.Events().SetOrderFormChooser([this] { return OrderForm(); });
    // Order events as read-only message objects (while that form is on).
    AxMsgObjects::Register(server, [this] { return m_rights.showBrokers(); });
}

void CAxWorkers::SetRights(Rights rights)
{
    // Replaces all three callbacks together. Each must be set, because calling an empty
    // std::function throws std::bad_function_call.
    m_rights = std::move(rights);
}

CAxEventQueue& CAxWorkers::Events()
{
    return m_server.Events();
}

AxOrderEventForm CAxWorkers::OrderForm() const
{
    // The message-object switch wins over the XML switch: with both on the form is MessageObject,
    // and XML order events need the first off and the second on.
    if (m_messageObjects) return AxOrderEventForm::MessageObject;
    return m_xml ? AxOrderEventForm::Xml : AxOrderEventForm::Record;
}

// Calls make once per live client. An empty result skips that client, and only events the queue
// accepts are counted: three live clients, one of them skipped, give at most 2.
int CAxWorkers::QueueForClients(const char* coclass,
                                const std::function<std::optional<CGenericEvent>(CAxObject&)>& make)
{
    if (!m_rights.automationAllowed()) return 0;
    int queued = 0;
    for (CAxObject* object : m_server.Objects()) {
        if (qstrcmp(object->Class().coclass, coclass) != 0) continue;
        // An object that is no CAxEventClient has no detached state and counts as live.
        if (const auto* client = dynamic_cast<const CAxEventClient*>(object); client && client->Detached()) continue;
        std::optional<CGenericEvent> event = make(*object);
        if (event && Events().Queue(*object, std::move(*event))) ++queued;
    }
    return queued;
}

// An order event carries its record in every case (the form is chosen when it fires) and the
// message copy while the message-object form is on.
int CAxWorkers::QueueOrderEvent(int kind, CAxRecord record, const std::function<std::unique_ptr<CBaseMsg>()>& copy)
{
    // Runs once per client, so each event gets its own copy of the record and, with the switch on,
    // its own message copy. The copy callback refers to the caller's message, which is fine
    // because it is used only during this call.
    return QueueForClients(axWorkersEvents, [&](CAxObject&) {
        CGenericEvent event;
        event.kind = kind;
        event.record = record;
        if (m_messageObjects) event.message = copy();
        return std::optional<CGenericEvent>(std::move(event));
    });
}

int CAxWorkers::QueueOrderUpdateEvent(const COrderUpdateMsg& msg)
{
    // Spares building the record when nobody listens. The automation right is still checked later,
    // in QueueForClients.
    if (LiveClientCount(axWorkersEvents) == 0) return 0;
    // Whether brokers are shown is settled here, as the record is built; a later change of that
    // right does not alter a record already queued.
    return QueueOrderEvent(AxEventKinds::OrderUpdate, AxOrderRecords::FromOrderUpdate(msg, m_rights.showBrokers()),
                           [&] { return AxWorkersCopy(msg); });
}

int CAxWorkers::QueueTradeUpdateEvent(const CTradeUpdateMsg& msg)
{
    if (LiveClientCount(axWorkersEvents) == 0) return 0;
    return QueueOrderEvent(AxEventKinds::TradeUpdate, AxOrderRecords::FromTradeUpdate(msg, m_rights.showBrokers()),
                           [&] { return AxWorkersCopy(msg); });
}

int CAxWorkers::QueueOrderRejectEvent(const COrderMsg& msg)
{
    if (LiveClientCount(axWorkersEvents) == 0) return 0;
    return QueueOrderEvent(AxEventKinds::OrderReject, AxOrderRecords::FromOrderReject(msg, m_rights.showBrokers()),
                           [&] { return AxWorkersCopy(msg); });
}

int CAxWorkers::QueueOrderConfirmEvent(const COrderIdMsg& msg)
{
    if (LiveClientCount(axWorkersEvents) == 0) return 0;
    return QueueOrderEvent(AxEventKinds::OrderConfirm, AxOrderRecords::FromOrderConfirm(msg),
                           [&] { return AxWorkersCopy(msg); });
}

int CAxWorkers::QueueSymbolEvent(int kind, AxRecordKind recordKind, int linkGroup, const QString& symbol,
                                 const QString& text)
{
    const CAxRecord record = AxOrderRecords::SymbolEvent(recordKind, linkGroup, symbol, text);
    return QueueForClients(axWorkersEvents, [&](CAxObject&) {
        CGenericEvent event;
        event.kind = kind;
        event.record = record;
        return std::optional<CGenericEvent>(std::move(event));
    });
}

int CAxWorkers::QueueLinkSymbolEvent(int linkGroup, const QString& symbol, const QString& text)
{
    if (linkGroup <= 0) return 0;
    return QueueSymbolEvent(AxEventKinds::LinkSymbol, AxRecordKind::LinkSymbol, linkGroup, symbol, text);
}

int CAxWorkers::QueueSymbolDropEvent(int linkGroup, const QString& symbol, const QString& text)
{
    // Unlike a link symbol event, this one goes out for any link group, 0 and below included.
    return QueueSymbolEvent(AxEventKinds::WindowSymbol, AxRecordKind::WindowSymbol, linkGroup, symbol.trimmed(),
                            text.trimmed());
}

// Example: a point value of 50 and a currency rate of 1.25 turn m_DollarsBot 100 into 100 * 50 *
// 1.25 = 6250, while m_SharesBot and the close price stay as they are.
CAxRecord CAxWorkers::PositionRecord(const CPositionMsg& msg, bool snapshot, bool last)
{
    CBaseCache& cache = Global().GetCache();
    // A message without an instrument is treated as 'E', both for the quote lookup and in the
    // record sent.
    const char instrument = msg.m_Instrument ? msg.m_Instrument : 'E';
    const CQuoteInfo* quote = cache.FindPositionQuote(msg.m_Sym, instrument);
    const int perContract = quote && quote->SharesPerContract() > 0 ? quote->SharesPerContract() : 1;
    // A contract whose point value nothing gives reads multiplier 0 and no money: never its points
    // as dollars.
    const bool unvalued = instrument == 'F' && cache.FuturesPointValueUnknown(msg.m_Sym);
    // Three cases in order: 0 for a future of unknown point value, the quote's point value when it
    // is above 0, otherwise 1, which leaves the amounts unscaled.
    const double multiplier = unvalued ? 0.0 : quote && quote->m_pointValue > 0 ? quote->m_pointValue : 1.0;
    const double fx = Global().GetAcctFxRate(msg.m_Sym, quote, msg.m_Acct);

    CAxRecord r(AxRecordKind::PositionUpdate);
    r.SetText("bstrAcct", msg.m_Acct);
    r.SetText("bstrSym", msg.m_Sym);
    for (const CAxWorkersLongField& f : axWorkersPositionLongs)
        r.SetLong(f.field, msg.*f.member);
    for (const CAxWorkersAmountField& f : axWorkersPositionAmounts)
        r.SetDouble(f.field, msg.*f.member * multiplier * fx);
    r.SetFlag("bMsgSnapShot", snapshot ? 1 : 0);
    r.SetFlag("bLast", last ? 1 : 0);
    r.SetDouble("fClosePrice", msg.m_ClosePrice);
    r.SetText("bstrInstrument", QString(QLatin1Char(instrument)));
    r.SetLong("nSharesPerContract", perContract);
    // The whole-number field drops the fraction: a multiplier of 2.5 is sent as 2 here and as 2.5
    // in fPremiumMultiplier.
    r.SetLong("nPremiumMultiplier", qint32(std::trunc(multiplier)));
    r.SetDouble("fPremiumMultiplier", multiplier);
    r.SetDouble("fBaseCurMultiplier", fx);
    return r;
}

CAxRecord CAxWorkers::PositionRecord(CPositionItemEx& position)
{
    CPositionMsg msg;
    // Refresh comes first so that the message is filled from the refreshed position.
    position.Refresh();
    position.ToPositionMsg(msg, true);
    // Assigned after the fill so that the position's own instrument decides the quote lookup and
    // the multiplier.
    msg.m_Instrument = position.m_Instrument;
    return PositionRecord(msg, true, false);
}

int CAxWorkers::QueuePositionRecord(const CPositionMsg& msg, bool snapshot, bool last, bool realTime)
{
    std::optional<CAxRecord> record; // built once, for the first client that takes it
    // Fixed at queueing: flipping the XML switch later does not change position events already
    // waiting, unlike order events.
    const int kind = m_xml ? AxEventKinds::PositionUpdateXml : AxEventKinds::PositionUpdate;
    return QueueForClients(axWorkersPosition, [&](CAxObject& object) -> std::optional<CGenericEvent> {
        // Only real-time changes ask for the client's positions-wanted flag; replies and snapshots
        // go to the live position objects whatever it says.
        if (realTime) {
            const auto* position = dynamic_cast<const CJUXPosition*>(&object);
            if (!position || !position->PositionsWanted()) return std::nullopt;
        }
        if (!record) record = PositionRecord(msg, snapshot, last);
        CGenericEvent event;
        event.kind = kind;
        event.record = *record;
        return event;
    });
}

int CAxWorkers::QueuePositionUpdateEvent(const CPositionMsg& msg)
{
    return QueuePositionRecord(msg, false, false, true);
}

int CAxWorkers::QueuePositionReplyEvents(const CPositionRplyMsg& reply)
{
    if (LiveClientCount(axWorkersPosition) == 0) return 0;
    int queued = 0;
    CPositionMsg msg;
    for (qsizetype i = 0; i < reply.m_items.size(); ++i) {
        if (!reply.m_items[i]) continue;
        // One message object is reused, so it is cleared to keep an earlier item's values out of
        // the next.
        msg.Reset();
        CPositionItemEx::ToMsg(*reply.m_items[i], msg);
        // Adds up events, not positions: three positions for two live clients can give 6.
        queued += QueuePositionRecord(msg, true, i + 1 == reply.m_items.size(), false);
    }
    return queued;
}

int CAxWorkers::QueuePositionSnapshot()
{
    if (LiveClientCount(axWorkersPosition) == 0) return 0;
    CBaseCache& cache = Global().GetCache();
    // The positions are gathered across accounts first, so that the loop below knows which is the
    // final one and marks it alone as last. The pointers are borrowed from the cache and kept only
    // for this call.
    std::vector<CPositionItemEx*> all;
    for (const auto& [acct, aggregate] : cache.m_accountTotals)
        for (const auto& position : aggregate->m_positions)
            all.push_back(position.get());
    int queued = 0;
    CPositionMsg msg;
    for (size_t i = 0; i < all.size(); ++i) {
        msg.Reset();
        all[i]->Refresh();
        all[i]->ToPositionMsg(msg, true);
        msg.m_Instrument = all[i]->m_Instrument;
        queued += QueuePositionRecord(msg, true, i + 1 == all.size(), false);
    }
    return queued;
}

void CAxWorkers::PostPositionSnapshot()
{
    // Dropped with the server when it goes first.
    QMetaObject::invokeMethod(&m_server, [this] { QueuePositionSnapshot(); }, Qt::QueuedConnection);
}

int CAxWorkers::QueueAcctUpdateEvent(const CAcctMaintRqstMsg& msg)
{
    if (m_rights.stationType() == 'T' || LiveClientCount(axWorkersAcct) == 0) return 0;
    const CAxRecord r = CAxAcctMaint::AccountStatus(msg);
    // As with positions, the XML switch is read at queueing, so the form is settled before the
    // event waits.
    const int kind = m_xml ? AxEventKinds::AcctUpdateXml : AxEventKinds::AcctUpdate;
    return QueueForClients(axWorkersAcct, [&](CAxObject&) {
        CGenericEvent event;
        event.kind = kind;
        event.record = r;
        return std::optional<CGenericEvent>(std::move(event));
    });
}

// Does not go through QueueForClients, so the notice is queued even when the automation right is
// off.
void CAxWorkers::QueueShutdownEvents()
{
    for (CAxObject* object : m_server.Objects()) {
        const char* coclass = object->Class().coclass;
        const bool mine = !qstrcmp(coclass, axWorkersEvents) || !qstrcmp(coclass, axWorkersPosition) ||
                          !qstrcmp(coclass, axWorkersAcct);
        const auto* client = dynamic_cast<const CAxEventClient*>(object);
        if (mine && !(client && client->Detached())) Events().QueueShutdown(*object);
    }
}

int CAxWorkers::LiveClientCount(const char* coclass) const
{
    int n = 0;
    for (const CAxObject* object : m_server.Objects()) {
        const auto* client = dynamic_cast<const CAxEventClient*>(object);
        // The test adds 1 or 0. The automation right plays no part, so a count above 0 does not
        // mean that events will be queued.
        n += !qstrcmp(object->Class().coclass, coclass) && !(client && client->Detached());
    }
    return n;
}

int CAxWorkers::PendingEventCount(const char* coclass) const
{
    return m_server.Events().PendingForClass(coclass);
}
