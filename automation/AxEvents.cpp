/*
 * Checks each event against a table of kinds, queues it with the worker of the receiver's class,
 * and turns it into a D-Bus signal when the worker takes it. Queue stamps the receiver's address
 * into the event, and FireOnWorker later builds the arguments from the payload and sends them to
 * the creator. An order event to be sent as a message object takes a detour: FireOnWorker returns
 * UserInterfaceThread, and FireAsMessageObject finishes it through RunHandedOver, Flush or Stop.
 * The payload checks in Queue are what let the firing code read the record without testing it
 * again.
 */
#include "automation/AxEvents.h"

#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QMetaObject>
#include <cstring>
#include <iterator>

#include "automation/AxEventsWorker.h"
#include "automation/AxServer.h"
#include "automation/AxXml.h"
#include "protocol/framework/BaseMsg.h"

namespace {
// How the payload becomes the signal's argument: Record a map, Xml a text, List an array of maps,
// ListXml one text for the whole array. Order leaves the choice to the moment of firing.
enum class AxEventPayload { None, Record, Xml, List, ListXml, Order };

// One row ties a kind to the one class that takes it, the signal's name and the record kind its
// payload must have. For Order rows the name is a stem to which Xml or Msg may be added.
struct CAxEventKindInfo {
    int kind;
    const char* coclass;
    const char* event;
    AxEventPayload payload;
    AxRecordKind record;
};

// Kind 9 (shutdown) goes to every class and stands apart.
const CAxEventKindInfo axEventKinds[] = {
    {AxEventKinds::OrderUpdate, "JUXEvents", "OnJUXOrderUpdate", AxEventPayload::Order, AxRecordKind::OrderUpdate},
    {AxEventKinds::TradeUpdate, "JUXEvents", "OnJUXTradeUpdate", AxEventPayload::Order, AxRecordKind::TradeUpdate},
    {AxEventKinds::OrderReject, "JUXEvents", "OnJUXOrderReject", AxEventPayload::Order, AxRecordKind::OrderReject},
    {AxEventKinds::OrderConfirm, "JUXEvents", "OnJUXOrderConfirm", AxEventPayload::Order, AxRecordKind::OrderConfirm},
    {AxEventKinds::BookUpdate, "JUXBook", "OnJUXBookUpdate", AxEventPayload::Record, AxRecordKind::BookUpdate},
    {AxEventKinds::PositionUpdate, "JUXPosition", "OnJUXPositionUpdate", AxEventPayload::Record,
     AxRecordKind::PositionUpdate},
    {AxEventKinds::QuoteUpdate, "JUXQuote", "OnJUXQuoteUpdate", AxEventPayload::Record, AxRecordKind::QuoteUpdate},
    {AxEventKinds::QuoteSnap, "JUXQuote", "OnJUXQuoteSnap", AxEventPayload::Record, AxRecordKind::QuoteSnap},
    {AxEventKinds::LinkSymbol, "JUXEvents", "OnJUXLinkSymbol", AxEventPayload::Record, AxRecordKind::LinkSymbol},
    {AxEventKinds::QuoteRqst, "JUXQuote", "OnJUXQuoteRqst", AxEventPayload::Record, AxRecordKind::QuoteRqst},
    {AxEventKinds::GreeksUpdate, "JUXQuote", "OnJUXGreeksUpdate", AxEventPayload::Record, AxRecordKind::GreeksUpdate},
    {AxEventKinds::NewsUpdate, "JUXQuote", "OnJUXNewsUpdate", AxEventPayload::Record, AxRecordKind::NewsUpdate},
    {AxEventKinds::AcctUpdate, "JUXAcctMaint", "OnJUXAcctUpdate", AxEventPayload::Record, AxRecordKind::AcctUpdate},
    {AxEventKinds::WindowSymbol, "JUXEvents", "OnJUXWindowSymbol", AxEventPayload::Record,
     AxRecordKind::WindowSymbol},
    {AxEventKinds::QuoteUpdateXml, "JUXQuote", "OnJUXQuoteUpdateXml", AxEventPayload::Xml, AxRecordKind::QuoteUpdate},
    {AxEventKinds::QuoteSnapXml, "JUXQuote", "OnJUXQuoteSnapXml", AxEventPayload::Xml, AxRecordKind::QuoteSnap},
    {AxEventKinds::BookUpdateXml, "JUXBook", "OnJUXBookUpdateXml", AxEventPayload::Xml, AxRecordKind::BookUpdate},
    {AxEventKinds::QuoteRqstXml, "JUXQuote", "OnJUXQuoteRqstXml", AxEventPayload::Xml, AxRecordKind::QuoteRqst},
    {AxEventKinds::GreeksUpdateXml, "JUXQuote", "OnJUXGreeksUpdateXml", AxEventPayload::Xml,
     AxRecordKind::GreeksUpdate},
    {AxEventKinds::NewsUpdateXml, "JUXQuote", "OnJUXNewsUpdateXml", AxEventPayload::Xml, AxRecordKind::NewsUpdate},
    {AxEventKinds::PositionUpdateXml, "JUXPosition", "OnJUXPositionUpdateXml", AxEventPayload::Xml,
     AxRecordKind::PositionUpdate},
    {AxEventKinds::AcctUpdateXml, "JUXAcctMaint", "OnJUXAcctUpdateXml", AxEventPayload::Xml, AxRecordKind::AcctUpdate},
    {AxEventKinds::L2Update, "JUXQuote", "OnJUXL2Update", AxEventPayload::Record, AxRecordKind::L2Update},
    {AxEventKinds::L2UpdateXml, "JUXQuote", "OnJUXL2UpdateXml", AxEventPayload::Xml, AxRecordKind::L2Update},
    {AxEventKinds::L2Reply, "JUXQuote", "OnJUXL2Reply", AxEventPayload::List, AxRecordKind::L2Update},
    {AxEventKinds::L2ReplyXml, "JUXQuote", "OnJUXL2ReplyXml", AxEventPayload::ListXml, AxRecordKind::L2Update},
    {AxEventKinds::ScannerUpdate, "JUXQuote", "OnJUXScannerUpdate", AxEventPayload::Record,
     AxRecordKind::ScannerUpdate},
    {AxEventKinds::ScannerUpdateXml, "JUXQuote", "OnJUXScannerUpdateXml", AxEventPayload::Xml,
     AxRecordKind::ScannerUpdate},
};

// Null for an unknown kind and for Shutdown, which has no row, so callers deal with Shutdown
// before they rely on the result.
const CAxEventKindInfo* AxEventKindInfo(int kind)
{
    for (const CAxEventKindInfo& k : axEventKinds)
        if (k.kind == kind) return &k;
    return nullptr;
}

// The classes with an event handler, each with its worker (and the worker thread's name); all of
// them take the shutdown notice.
const char* const axEventHandlerClasses[] = {"JUXEvents", "JUXBook", "JUXPosition", "JUXAcctMaint", "JUXQuote"};
// Runs parallel to axEventHandlerClasses and to m_workers: index 1 is JUXBook, ax-book and its
// worker in all three, so a change of order must be made in both arrays.
const char* const axEventWorkerNames[] = {"ax-events", "ax-book", "ax-position", "ax-account", "ax-quote"};

int AxEventHandlerIndex(const char* coclass)
{
    for (int i = 0; i < int(std::size(axEventHandlerClasses)); ++i)
        if (std::strcmp(axEventHandlerClasses[i], coclass) == 0) return i;
    return -1;
}

bool AxEventHasShutdown(const char* coclass)
{
    return AxEventHandlerIndex(coclass) >= 0;
}

QVariant AxEventRecordList(const std::vector<CAxRecord>& records)
{
    QDBusArgument list;
    // The element type is named up front, so that an empty list still has a full D-Bus signature.
    list.beginArray(QMetaType::fromType<QVariantMap>());
    for (const CAxRecord& r : records)
        list << r.ToMap();
    list.endArray();
    return QVariant::fromValue(list);
}
} // namespace

// These are defined here, not in the header, because destroying the unique_ptr member needs the
// full CBaseMsg, which the header only declares. That member also makes an event movable but not
// copyable.
CGenericEvent::CGenericEvent() = default;
CGenericEvent::CGenericEvent(CGenericEvent&&) noexcept = default;
CGenericEvent& CGenericEvent::operator=(CGenericEvent&&) noexcept = default;
CGenericEvent::~CGenericEvent() = default;

bool AxSendEvent(const QDBusConnection& bus, const CAxClass& cls, const QString& creator, const QString& path,
                 const char* event, const QVariantList& args)
{
    // Only the name is looked up in the class's event table; the arguments are not compared with
    // the signature there.
    bool known = false;
    for (const CAxEvent& e : cls.events)
        known |= qstrcmp(e.name, event) == 0;
    if (!known) return false;
    QDBusMessage signal =
        QDBusMessage::createTargetedSignal(creator, path, cls.BusSourceInterface(), QLatin1String(event));
    signal.setArguments(args);
    return bus.send(signal);
}

CAxEventQueue::CAxEventQueue(CAxServer& server) : m_server(server), m_flow(server.Bus())
{
    // The worker index comes from the class table, so a table longer than m_workers would lead
    // WorkerOf past its end.
    static_assert(std::size(axEventHandlerClasses) == WorkerCount && std::size(axEventWorkerNames) == WorkerCount);
    // The second callback posts RunHandedOver to this object's thread, so that message objects are
    // made there and not on the worker.
    for (size_t i = 0; i < m_workers.size(); ++i)
        m_workers[i] = std::make_unique<CAxEventWorker>(
            axEventWorkerNames[i], [this](const CGenericEvent& event) { return FireOnWorker(event); },
            [this] { QMetaObject::invokeMethod(this, [this] { RunHandedOver(); }, Qt::QueuedConnection); });
}

CAxEventQueue::~CAxEventQueue() = default;

CAxEventWorker* CAxEventQueue::WorkerOf(const char* coclass) const
{
    const int i = AxEventHandlerIndex(coclass);
    return i < 0 ? nullptr : m_workers[size_t(i)].get();
}

// Kind 7 (QuoteUpdate) belongs to JUXQuote and is refused for JUXBook; kind 9 belongs to each
// class that has a handler.
bool CAxEventQueue::KindBelongsTo(int kind, const char* coclass)
{
    if (kind == AxEventKinds::Shutdown) return AxEventHasShutdown(coclass);
    const CAxEventKindInfo* info = AxEventKindInfo(kind);
    return info && std::strcmp(info->coclass, coclass) == 0;
}

bool CAxEventQueue::Queue(CAxObject& receiver, CGenericEvent event)
{
    if (!KindBelongsTo(event.kind, receiver.Class().coclass)) return false;
    if (const CAxEventKindInfo* info = AxEventKindInfo(event.kind)) {
        const bool list = info->payload == AxEventPayload::List || info->payload == AxEventPayload::ListXml;
        if (list) {
            // Each entry must be of the row's record kind. An empty list passes, so a reply
            // without entries is still sent.
            for (const CAxRecord& r : event.records)
                if (r.Kind() != info->record) return false;
        } else if (!event.record || event.record->Kind() != info->record) {
            return false;
        }
    }
    event.receiver = receiver.ReceiverId();
    event.receiverClass = &receiver.Class();
    event.creator = receiver.Creator();
    event.path = receiver.Path();
    // WorkerOf cannot give null here: KindBelongsTo has passed, and the classes it accepts are all
    // in the handler table.
    WorkerOf(receiver.Class().coclass)->Queue(std::move(event));
    return true;
}

bool CAxEventQueue::QueueRecord(CAxObject& receiver, int kind, CAxRecord record)
{
    CGenericEvent event;
    event.kind = kind;
    event.record = std::move(record);
    return Queue(receiver, std::move(event));
}

bool CAxEventQueue::QueueShutdown(CAxObject& receiver)
{
    CGenericEvent event;
    event.kind = AxEventKinds::Shutdown;
    return Queue(receiver, std::move(event));
}

// The workers are asked one after another, so the sum is not a snapshot of a single moment.
int CAxEventQueue::Pending() const
{
    int n = 0;
    for (const auto& worker : m_workers)
        n += worker->Pending();
    return n;
}

int CAxEventQueue::PendingFor(qint32 receiver) const
{
    int n = 0;
    for (const auto& worker : m_workers)
        n += worker->PendingFor(receiver);
    return n;
}

int CAxEventQueue::PendingForClass(const char* coclass) const
{
    const CAxEventWorker* worker = WorkerOf(coclass);
    return worker ? worker->Pending() : 0;
}

void CAxEventQueue::DropFor(qint32 receiver)
{
    for (auto& worker : m_workers)
        worker->DropFor(receiver);
}

void CAxEventQueue::Flush()
{
    // Workers are drained in turn, so order holds within a class, not between classes.
    // FireAsMessageObject is passed in because a posted RunHandedOver cannot run while this thread
    // is busy here.
    for (auto& worker : m_workers)
        worker->Drain([this](const CGenericEvent& event) { return FireAsMessageObject(event); });
}

void CAxEventQueue::Stop()
{
    for (auto& worker : m_workers)
        worker->Stop([this](const CGenericEvent& event) { return FireAsMessageObject(event); });
}

void CAxEventQueue::SetOrderFormChooser(std::function<AxOrderEventForm()> chooser)
{
    Flush();
    m_orderForm = std::move(chooser);
}

void CAxEventQueue::SetMessageObjectMaker(MessageObjectMaker maker)
{
    // The maker is used twice for one event: FireOnWorker tests that it is there and
    // FireAsMessageObject calls it. Flushing first keeps a change from falling between the two.
    Flush();
    m_makeMessageObject = std::move(maker);
}

void CAxEventQueue::SetHeld(bool held)
{
    for (auto& worker : m_workers)
        worker->SetHeld(held);
}

qint64 CAxEventQueue::FiredCount() const
{
    qint64 n = 0;
    for (const auto& worker : m_workers)
        n += worker->Fired();
    return n;
}

void CAxEventQueue::RunHandedOver()
{
    for (auto& worker : m_workers)
        worker->RunHandedOver([this](const CGenericEvent& event) { return FireAsMessageObject(event); });
}

AxFireOutcome CAxEventQueue::FireOnWorker(const CGenericEvent& event)
{
    if (!event.receiverClass) return AxFireOutcome::NotFired;
    auto send = [&](const char* name, const QVariantList& args) {
        if (!AxSendEvent(m_server.Bus(), *event.receiverClass, event.creator, event.path, name, args))
            return AxFireOutcome::NotFired;
        // Counted only once the bus has taken the signal; a refused one would never be read and
        // would stay outstanding.
        m_flow.Sent(event.creator);
        return AxFireOutcome::Fired;
    };
    if (event.kind == AxEventKinds::Shutdown) return send("OnJUXShutdown", {});
    const CAxEventKindInfo* info = AxEventKindInfo(event.kind);
    if (!info) return AxFireOutcome::NotFired;
    switch (info->payload) {
    case AxEventPayload::None:
        return send(info->event, {});
    case AxEventPayload::Record:
        // Queue let the event in only with a record of the right kind, so it can be read here
        // directly.
        return send(info->event, {event.record->ToMap()});
    case AxEventPayload::Xml:
        return send(info->event, {AxXml::Format(*event.record)});
    case AxEventPayload::List:
        return send(info->event, {AxEventRecordList(event.records)});
    case AxEventPayload::ListXml:
        return send(info->event, {AxXml::FormatL2Reply(event.records)});
    case AxEventPayload::Order:
        break;
    }
    const AxOrderEventForm form = m_orderForm ? m_orderForm() : AxOrderEventForm::Record;
    // Without a message copy or a maker, the message-object form falls through to the record at
    // the end.
    if (form == AxOrderEventForm::MessageObject && event.message && m_makeMessageObject)
        return AxFireOutcome::UserInterfaceThread;
    // OnJUXOrderUpdate becomes OnJUXOrderUpdateXml. The temporary byte array lives until the call
    // returns, so its pointer stays valid throughout.
    if (form == AxOrderEventForm::Xml)
        return send((QLatin1String(info->event) + QLatin1String("Xml")).toLatin1().constData(),
                    {AxXml::Format(*event.record)});
    return send(info->event, {event.record->ToMap()});
}

bool CAxEventQueue::FireAsMessageObject(const CGenericEvent& event)
{
    // The object is looked up again by its id, as it may have gone since the event was queued;
    // then nothing fires.
    auto* object = dynamic_cast<CAxObject*>(m_server.FindAutomationObject(event.receiver));
    const CAxEventKindInfo* info = AxEventKindInfo(event.kind);
    if (!object || !info) return false;
    const QString path = m_makeMessageObject(event, *object);
    if (!path.isEmpty())
        return object->Fire((QLatin1String(info->event) + QLatin1String("Msg")).toLatin1().constData(),
                            {QVariant::fromValue(QDBusObjectPath(path))});
    // With no path from the maker, the client still gets the update, as a record under the plain
    // event name.
    return object->Fire(info->event, {event.record->ToMap()});
}
