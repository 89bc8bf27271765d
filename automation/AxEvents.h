#pragma once
// The automation event queue: every update for a client travels as one CGenericEvent, a kind
// (1 to 29) and a payload built for one object, and is fired to that object's creator alone,
// as a signal of the object's event interface, in the order the events were queued.
//
// The queue functions of the event handlers enter here: build the record (CAxRecord) and call
// CAxEventQueue::Queue (or QueueRecord) for each receiving object. Queueing is safe from any
// thread; firing runs on the server's thread, soon after. An order event always carries its
// record (and the message copy when the message-object form may be wanted), so that the form
// chosen when it fires never finds its payload missing. Pending events are fired, not dropped,
// when the server stops; an object's pending events go with the object.
#include <QMutex>
#include <QObject>
#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "automation/AxRecords.h"

class CAxObject;
class CAxServer;
class CBaseMsg;

namespace AxEventKinds {
enum : int {
    OrderUpdate = 1,
    TradeUpdate = 2,
    OrderReject = 3,
    OrderConfirm = 4,
    BookUpdate = 5,
    PositionUpdate = 6,
    QuoteUpdate = 7,
    QuoteSnap = 8,
    Shutdown = 9,
    LinkSymbol = 10,
    QuoteRqst = 11,
    GreeksUpdate = 12,
    NewsUpdate = 13,
    AcctUpdate = 14,
    WindowSymbol = 15, // a symbol dropped on or taken up by a window
    QuoteUpdateXml = 16,
    QuoteSnapXml = 17,
    BookUpdateXml = 18,
    QuoteRqstXml = 19,
    GreeksUpdateXml = 20,
    NewsUpdateXml = 21,
    PositionUpdateXml = 22,
    AcctUpdateXml = 23,
    L2Update = 24,
    L2UpdateXml = 25,
    L2Reply = 26,
    L2ReplyXml = 27,
    ScannerUpdate = 28,
    ScannerUpdateXml = 29,
};
} // namespace AxEventKinds

// The form of an order, trade, reject or confirmation event, chosen when it fires.
enum class AxOrderEventForm { MessageObject, Xml, Record };

struct CGenericEvent {
    CGenericEvent();
    CGenericEvent(CGenericEvent&&) noexcept;
    CGenericEvent& operator=(CGenericEvent&&) noexcept;
    ~CGenericEvent();

    int kind = 0;
    qint32 receiver = 0;                 // the receiving object's receiver id
    std::optional<CAxRecord> record;     // the record of every kind but 9, 26 and 27
    std::vector<CAxRecord> records;      // the level-2 reply's entries (26, 27)
    std::unique_ptr<CBaseMsg> message;   // the message copy of kinds 1 to 4 (message-object form)
};

class CAxEventQueue : public QObject {
public:
    // Makes the read-only message object of an order event for its receiver and returns its path;
    // empty when it cannot, and the event then fires as a record.
    using MessageObjectMaker = std::function<QString(const CGenericEvent& event, CAxObject& receiver)>;

    explicit CAxEventQueue(CAxServer& server);
    ~CAxEventQueue() override;

    // Queues the event for receiver (its receiver id is set here). False, and nothing queued,
    // when receiver's class takes no event of that kind or the payload does not fit the kind.
    bool Queue(CAxObject& receiver, CGenericEvent event);
    bool QueueRecord(CAxObject& receiver, int kind, CAxRecord record);
    bool QueueShutdown(CAxObject& receiver);

    int Pending() const;
    int PendingFor(qint32 receiver) const;
    // Drops receiver's pending events unfired (the object goes).
    void DropFor(qint32 receiver);
    // Fires every pending event now, in order.
    void Flush();
    // Events fired so far (signals the bus took).
    qint64 FiredCount() const { return m_fired; }

    // The form of order events at firing: until set, records.
    void SetOrderFormChooser(std::function<AxOrderEventForm()> chooser) { m_orderForm = std::move(chooser); }
    void SetMessageObjectMaker(MessageObjectMaker maker) { m_makeMessageObject = std::move(maker); }

    // Whether objects of the coclass take events of the kind.
    static bool KindBelongsTo(int kind, const char* coclass);

private:
    void Schedule();
    // Fires the pending events in order: all of them, or a slice of time's worth.
    void Deliver(bool all = false);
    bool FireOne(const CGenericEvent& event);

    CAxServer& m_server;
    mutable QMutex m_mutex;
    std::deque<CGenericEvent> m_pending;
    bool m_scheduled = false;
    qint64 m_fired = 0;
    std::function<AxOrderEventForm()> m_orderForm;
    MessageObjectMaker m_makeMessageObject;
};
