#include "automation/AxEvents.h"

#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QMutexLocker>
#include <cstring>

#include "automation/AxServer.h"
#include "automation/AxXml.h"
#include "protocol/framework/BaseMsg.h"

namespace {
enum class AxEventPayload { None, Record, Xml, List, ListXml, Order };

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

const CAxEventKindInfo* AxEventKindInfo(int kind)
{
    for (const CAxEventKindInfo& k : axEventKinds)
        if (k.kind == kind) return &k;
    return nullptr;
}

bool AxEventHasShutdown(const char* coclass)
{
    for (const char* c : {"JUXEvents", "JUXBook", "JUXPosition", "JUXAcctMaint", "JUXQuote"})
        if (std::strcmp(c, coclass) == 0) return true;
    return false;
}

QVariant AxEventRecordList(const std::vector<CAxRecord>& records)
{
    QDBusArgument list;
    list.beginArray(QMetaType::fromType<QVariantMap>());
    for (const CAxRecord& r : records)
        list << r.ToMap();
    list.endArray();
    return QVariant::fromValue(list);
}
} // namespace

CGenericEvent::CGenericEvent() = default;
CGenericEvent::CGenericEvent(CGenericEvent&&) noexcept = default;
CGenericEvent& CGenericEvent::operator=(CGenericEvent&&) noexcept = default;
CGenericEvent::~CGenericEvent() = default;

CAxEventQueue::CAxEventQueue(CAxServer& server) : m_server(server) {}

CAxEventQueue::~CAxEventQueue() = default;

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
            for (const CAxRecord& r : event.records)
                if (r.Kind() != info->record) return false;
        } else if (!event.record || event.record->Kind() != info->record) {
            return false;
        }
    }
    event.receiver = receiver.ReceiverId();
    {
        QMutexLocker lock(&m_mutex);
        m_pending.push_back(std::move(event));
    }
    Schedule();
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

int CAxEventQueue::Pending() const
{
    QMutexLocker lock(&m_mutex);
    return int(m_pending.size());
}

int CAxEventQueue::PendingFor(qint32 receiver) const
{
    QMutexLocker lock(&m_mutex);
    int n = 0;
    for (const CGenericEvent& e : m_pending)
        n += e.receiver == receiver;
    return n;
}

void CAxEventQueue::DropFor(qint32 receiver)
{
    std::deque<CGenericEvent> dropped; // freed outside the lock
    QMutexLocker lock(&m_mutex);
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        if (it->receiver == receiver) {
            dropped.push_back(std::move(*it));
            it = m_pending.erase(it);
        } else {
            ++it;
        }
    }
}

void CAxEventQueue::Flush()
{
    Deliver(true);
}

void CAxEventQueue::Schedule()
{
    {
        QMutexLocker lock(&m_mutex);
        if (m_scheduled) return;
        m_scheduled = true;
    }
    QMetaObject::invokeMethod(this, [this] { Deliver(); }, Qt::QueuedConnection);
}

void CAxEventQueue::Deliver(bool all)
{
    // In slices of about a millisecond, so that a burst never holds the user-interface thread;
    // the rest goes on at the next turn of the event loop, still in order.
    constexpr qint64 sliceNs = 1000000;
    QElapsedTimer slice;
    slice.start();
    for (;;) {
        CGenericEvent event;
        {
            QMutexLocker lock(&m_mutex);
            if (m_pending.empty()) {
                m_scheduled = false;
                return;
            }
            if (!all && slice.nsecsElapsed() > sliceNs) {
                m_scheduled = true;
                QMetaObject::invokeMethod(this, [this] { Deliver(); }, Qt::QueuedConnection);
                return;
            }
            event = std::move(m_pending.front());
            m_pending.pop_front();
        }
        m_fired += FireOne(event);
    }
}

bool CAxEventQueue::FireOne(const CGenericEvent& event)
{
    auto* object = dynamic_cast<CAxObject*>(m_server.FindAutomationObject(event.receiver));
    if (!object) return false;
    if (event.kind == AxEventKinds::Shutdown) return object->Fire("OnJUXShutdown");
    const CAxEventKindInfo* info = AxEventKindInfo(event.kind);
    if (!info) return false;
    const QString name = QLatin1String(info->event);
    switch (info->payload) {
    case AxEventPayload::None:
        return object->Fire(info->event);
    case AxEventPayload::Record:
        return object->Fire(info->event, {event.record->ToMap()});
    case AxEventPayload::Xml:
        return object->Fire(info->event, {AxXml::Format(*event.record)});
    case AxEventPayload::List:
        return object->Fire(info->event, {AxEventRecordList(event.records)});
    case AxEventPayload::ListXml:
        return object->Fire(info->event, {AxXml::FormatL2Reply(event.records)});
    case AxEventPayload::Order:
        break;
    }
    const AxOrderEventForm form = m_orderForm ? m_orderForm() : AxOrderEventForm::Record;
    if (form == AxOrderEventForm::MessageObject && event.message && m_makeMessageObject) {
        const QString path = m_makeMessageObject(event, *object);
        if (!path.isEmpty())
            return object->Fire((name + QLatin1String("Msg")).toLatin1().constData(),
                                {QVariant::fromValue(QDBusObjectPath(path))});
    }
    if (form == AxOrderEventForm::Xml)
        return object->Fire((name + QLatin1String("Xml")).toLatin1().constData(), {AxXml::Format(*event.record)});
    return object->Fire(info->event, {event.record->ToMap()});
}
