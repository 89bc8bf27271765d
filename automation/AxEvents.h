#pragma once
// The automation event queue: every update for a client travels as one CGenericEvent, a kind
// (1 to 29) and a payload built for one object, and is fired to that object's creator alone,
// as a signal of the object's event interface, in the order the events were queued.
//
// The queue functions of the event handlers enter here on the user-interface thread: build the
// record (CAxRecord) and call CAxEventQueue::Queue (or QueueRecord) for each receiving object.
// Each of the five handlers (the receiving object's class: events, book, position, account,
// quote) has a worker thread of its own that takes its events in order and sends them; the
// worker reads the receiver's creator, path and class from the event, never the object. An order
// event always carries its record (and the message copy when the message-object form may be
// wanted), so that the form chosen when it fires never finds its payload missing; an order event
// fired as a new message object is handed back to the user-interface thread, which makes the
// object and sends it, while its worker waits. Pending events are fired, not dropped, when the
// server stops; an object's pending events go with the object.
#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "automation/AxClientFlow.h"
#include "automation/AxRecords.h"

class CAxEventWorker;
class CAxObject;
class CAxServer;
class CBaseMsg;
struct CAxClass;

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
// What became of an event its worker took: sent, not sent, or handed to the user-interface thread.
enum class AxFireOutcome { Fired, NotFired, UserInterfaceThread };

struct CGenericEvent {
    CGenericEvent();
    CGenericEvent(CGenericEvent&&) noexcept;
    CGenericEvent& operator=(CGenericEvent&&) noexcept;
    ~CGenericEvent();

    int kind = 0;
    qint32 receiver = 0;                 // the receiving object's receiver id
    const CAxClass* receiverClass = nullptr; // and what its worker fires to (set when queued)
    QString creator;
    QString path;
    std::optional<CAxRecord> record;     // the record of every kind but 9, 26 and 27
    std::vector<CAxRecord> records;      // the level-2 reply's entries (26, 27)
    std::unique_ptr<CBaseMsg> message;   // the message copy of kinds 1 to 4 (message-object form)
};

// Sends an event of cls's event interface, from the object at path, to its creator alone; false
// when the class has no such event or the bus did not take it. Safe from any thread.
bool AxSendEvent(const QDBusConnection& bus, const CAxClass& cls, const QString& creator, const QString& path,
                 const char* event, const QVariantList& args);

class CAxEventQueue : public QObject {
public:
    // Makes the read-only message object of an order event for its receiver and returns its path;
    // empty when it cannot, and the event then fires as a record. Runs on the user-interface thread.
    using MessageObjectMaker = std::function<QString(const CGenericEvent& event, CAxObject& receiver)>;

    explicit CAxEventQueue(CAxServer& server);
    ~CAxEventQueue() override;

    // Queues the event for receiver (its receiver id, creator, path and class are set here). False,
    // and nothing queued, when receiver's class takes no event of that kind or the payload does not
    // fit the kind.
    bool Queue(CAxObject& receiver, CGenericEvent event);
    bool QueueRecord(CAxObject& receiver, int kind, CAxRecord record);
    bool QueueShutdown(CAxObject& receiver);

    // Events waiting for their worker (the one firing not counted).
    int Pending() const;
    int PendingFor(qint32 receiver) const;
    int PendingForClass(const char* coclass) const;
    // Drops receiver's pending events unfired (the object goes); returns once none of them is
    // firing, so nothing of receiver fires afterwards.
    void DropFor(qint32 receiver);
    // Fires every pending event now, in order: returns when all have fired.
    void Flush();
    // Flush, then the workers end (a later event starts its worker again).
    void Stop();
    // While held the workers take nothing: what waits stays countable and droppable (tests).
    void SetHeld(bool held);
    // Events fired so far (signals the bus took).
    qint64 FiredCount() const;
    // What each client has not read of what was fired to it.
    CAxClientFlow& Flow() { return m_flow; }

    // The form of order events at firing: until set, records. Called on the worker thread. Both
    // setters wait until what is queued has fired.
    void SetOrderFormChooser(std::function<AxOrderEventForm()> chooser);
    void SetMessageObjectMaker(MessageObjectMaker maker);

    // Whether objects of the coclass take events of the kind.
    static bool KindBelongsTo(int kind, const char* coclass);

private:
    static constexpr int WorkerCount = 5;
    CAxEventWorker* WorkerOf(const char* coclass) const;
    // On the worker thread.
    AxFireOutcome FireOnWorker(const CGenericEvent& event);
    // On the user-interface thread: an order event as a new message object.
    bool FireAsMessageObject(const CGenericEvent& event);
    void RunHandedOver();

    CAxServer& m_server;
    std::function<AxOrderEventForm()> m_orderForm;
    MessageObjectMaker m_makeMessageObject;
    CAxClientFlow m_flow;
    std::array<std::unique_ptr<CAxEventWorker>, WorkerCount> m_workers; // last: they fire through the above
};
