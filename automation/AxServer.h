#pragma once
// CAxServer: the automation server on the session bus: the well-known name com.brevant.Orvix,
// the server object /com/brevant/Orvix (com.brevant.Orvix.Server: CreateObject(s progId) -> o,
// ReleaseObject(o)) and every object it created, served as one virtual subtree. It is also
// the core's automation host: its registration table's keys, its objects by receiver id.
#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QDBusVirtualObject>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QTimer>
#include <deque>
#include <functional>
#include <map>
#include <memory>

#include "automation/AxBusLimits.h"
#include "automation/AxEvents.h"
#include "automation/AxObject.h"
#include "automation/AxPacedReplies.h"
#include "automation/AxRegTable.h"
#include "automation/AxWorkers.h"
#include "core/cache/AutomationHost.h"

class CAxBookEvents;
class CAxQuoteEvents;

class CAxServer : public QDBusVirtualObject, public CAutomationHost {
public:
    using Factory = std::function<std::unique_ptr<CAxObject>(const CAxClass&)>;

    // Order actions and quote or book registrations per second.
    static constexpr int OrderActionsPerSecond = 25;
    static constexpr int QuoteRequestsPerSecond = 5;
    // Objects one client process may hold, over all its bus connections, and all the processes of
    // one user together; CreateObject beyond either is refused with TooManyObjects. Far above
    // what a working client keeps (an object per live order or feed; 400 seconds of orders at
    // the order-action limit, never released), and low enough that clients cannot run the
    // workstation out of memory (an order object with its message is about 2 KB) or make their
    // leaving a long pause. On the session bus every client is the user's own, so the second is
    // what all of them hold together. The second binds a process only once it holds a twentieth
    // of it (1,000): however many the others hold, every process of the user keeps that room.
    static constexpr int MaxObjectsPerClient = 10000;
    static constexpr int MaxObjectsPerUser = 20000;

    // service: the well-known name to take (another only where several servers share one bus, as tests do).
    explicit CAxServer(const QDBusConnection& bus, const QString& service = QLatin1String(AxBus::Service),
                       QObject* parent = nullptr);
    ~CAxServer() override;

    // Exports the server object and takes the well-known name; false (with the reason) when the
    // bus is not there or the name is taken.
    bool Start(QString* error = nullptr);
    // Releases every object and gives the name up.
    void Stop();

    // The object class of a coclass; until one is set, its objects answer NotImplemented.
    void SetFactory(const QString& coclass, Factory factory);

    // Puts an object the server made itself on the bus as creator's (it goes when creator releases
    // it or leaves); its path.
    QString AddObject(std::unique_ptr<CAxObject> object, const QString& creator);

    CAxObject* FindObject(const QString& path) const;
    // The final release of an object, as its creator's ReleaseObject would be.
    void ReleaseObject(const QString& path) { Release(path); }
    QList<CAxObject*> Objects() const;
    int ObjectCount() const { return int(m_objects.size()); }
    int ObjectCount(const QString& creator) const { return int(m_byCreator.value(creator).size()); }
    // What the client process (its id on the bus) and its user hold.
    int ProcessObjectCount(uint pid) const { return m_byProcess.value(pid); }
    int UserObjectCount(uint uid) const { return m_byUser.value(uid); }
    // Other limits than MaxObjectsPerClient and MaxObjectsPerUser (tests).
    void SetObjectLimits(int perProcess, int perUser)
    {
        m_maxPerProcess = perProcess;
        m_maxPerUser = perUser;
    }
    CAxRegTable& RegTable() { return m_regTable; }
    CAxPacedReplies& OrderActions() { return m_orderActions; }
    CAxPacedReplies& QuoteRequests() { return m_quoteRequests; }
    // The events for the objects' creators (the event handlers queue there).
    CAxEventQueue& Events() { return m_events; }
    const QDBusConnection& Bus() const { return m_bus; }
    // The order-and-trade, position and account event handlers.
    CAxWorkers& Workers() { return m_workers; }

    // The quote and book objects' event handlers.
    CAxQuoteEvents& QuoteEvents() { return *m_quoteEvents; }
    CAxBookEvents& BookEvents() { return *m_bookEvents; }

    // The one XML switch of every event source (the application object's SetXmlMode).
    void SetXmlMode(bool on);
    bool XmlMode() const { return m_workers.XmlMode(); }

    // Sends an event of object's event interface to its creator alone.
    bool Fire(CAxObject& object, const char* event, const QVariantList& args);

    // CAutomationHost
    bool AxRegTableHoldsKey(const QString& key) const override { return m_regTable.HoldsKey(key); }
    CRegBase* FindAutomationObject(qint32 id) override;
    void QueueOrderUpdateEvent(const COrderUpdateMsg& msg) override { m_workers.QueueOrderUpdateEvent(msg); }
    void QueueTradeUpdateEvent(const CTradeUpdateMsg& msg) override { m_workers.QueueTradeUpdateEvent(msg); }
    void QueueOrderRejectEvent(const COrderMsg& msg) override { m_workers.QueueOrderRejectEvent(msg); }
    void QueueOrderConfirmEvent(const COrderIdMsg& msg) override { m_workers.QueueOrderConfirmEvent(msg); }
    void QueueLinkSymbolEvent(int group, const QString& symbol, const QString& text) override
    {
        m_workers.QueueLinkSymbolEvent(group, symbol, text);
    }
    void QueueSymbolDropEvent(int group, const QString& symbol, const QString& text) override
    {
        m_workers.QueueSymbolDropEvent(group, symbol, text);
    }
    void QueuePositionUpdateEvent(const CPositionMsg& msg) override { m_workers.QueuePositionUpdateEvent(msg); }
    void QueuePositionReplyEvents(const CPositionRplyMsg& reply) override { m_workers.QueuePositionReplyEvents(reply); }
    void QueueAcctUpdateEvent(const CAcctMaintRqstMsg& msg) override { m_workers.QueueAcctUpdateEvent(msg); }

    void DeliverQuote(const CQuoteMsg& quote, const CQuoteItem* record) override;
    void DeliverBookUpdate(const CBookUpdateMsg& update) override;
    bool HasBookHolder(const QString& symbol, const QString& origin) const override;
    // The quote objects' level 2, news, scanner and alert feeds (CAxQuoteEvents).
    void DeliverLevelTwoQuote(const CQuoteMsg& quote) override;
    void DeliverNews(const CNewsHeadlineMsg& headline) override;
    void DeliverScanner(const CScannerMsg& hit) override;
    void DeliverMarketAlert(const CAlert2Msg& alert) override;
    void DeliverAlertList(const CMdxListRply2Msg& reply) override;
    void DeliverGreeks(const QString& key, const CQuoteInfo& record) override;
    QStringList AutomationQuoteKeys() const override;
    void RegisterAutomationQuote(const QString& key, const QString& symbol, const QString& exchange) override;
    // The information dialog over the main window, modal.
    void EmptyCombinedQuotes() override;
    void ShowInfoDialog() override;

    // QDBusVirtualObject
    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

    // Calls taken are served in turn by sender, this many before the calls read meanwhile are taken.
    static constexpr int CallsPerTurn = 64;
    // Another bound of what one sender's waiting calls may come to than AxBus::MaxQueuedSize (tests).
    void SetMaxQueuedSize(qsizetype size) { m_maxQueuedSize = size; }
    // What may wait in the server's outgoing queue (answers and events the bus daemon has not taken
    // yet) before it serves another call: an answer goes out behind all that waits there, so a
    // server that serves faster than the daemon takes its answers makes every client wait for all
    // the answers before its own (ten clients flooding it held another's answer for 10 s). The
    // calls wait in their senders' queues instead, served in turn once the queue is under its bound.
    static constexpr qint64 MaxOutgoingBytes = 16 * 1024;
    // While the outgoing queue stays above its bound, a turn of calls is served every so often anyway.
    static constexpr int HeldServeMs = 200;
    // The outgoing queue's size as the server sees it (tests stand in for the bus's); null: the bus's.
    void SetOutgoingProbe(std::function<qint64()> probe) { m_outgoing = std::move(probe); }
    void SetHeldServeMs(int ms) { m_heldServeMs = ms; }
    // Told of every call as it is served, in the order served (tests).
    void SetServeHook(std::function<void(const QDBusMessage&)> hook) { m_serveHook = std::move(hook); }

private:
    struct QueuedCall {
        QDBusMessage call;
        QDBusConnection bus;
        qsizetype size = 0; // as AxBus::MaxCallSize counts
    };
    struct Inbox {
        std::deque<QueuedCall> calls;
        qsizetype size = 0;
    };
    void PostServe();
    void ServeQueued();
    // Whether the next call waits for the outgoing queue to drain (MaxOutgoingBytes, HeldServeMs).
    bool HoldForOutgoing();
    void Serve(const QDBusMessage& call, const QDBusConnection& bus);
    void HandleServerCall(const QDBusMessage& call, const QDBusConnection& bus);
    void HandleProperties(CAxObject& object, const QDBusMessage& call, const QDBusConnection& bus);
    void Release(const QString& path);
    void OnCreatorGone(const QString& name);
    // The process and user of a client (asked of the bus once per client); false when the bus
    // does not know the name (the client has left).
    struct ClientIds {
        uint pid = 0;
        uint uid = 0;
        bool known = false; // the bus named them
    };
    bool IdsOf(const QString& creator, ClientIds& ids);
    // Why the client may not create another object; empty when it may.
    QString RefuseNewObject(const QString& creator);
    // After many objects went: the tables shrink and the freed memory goes back to the system.
    // heldFreed: a client held back left, its held events with it.
    void ReturnFreedMemory(bool heldFreed = false);
    // A call refused for the size of its arguments.
    void RefuseOversize(const QDBusMessage& call, const QDBusConnection& bus, const QString& why);
    // Order actions of client's dropped unsent (why: its object or the client went).
    void LogDroppedOrderActions(const QString& client, int dropped, const QString& why);
    // A refusal's line, logged once per client and kind of refusal.
    void LogRefusal(const QString& client, const char* kind, const QString& line);

    QDBusConnection m_bus;
    QString m_service;
    QDBusServiceWatcher m_watcher;
    CAxRegTable m_regTable;
    CAxPacedReplies m_orderActions;
    CAxPacedReplies m_quoteRequests;
    CAxEventQueue m_events;
    std::unique_ptr<CAxQuoteEvents> m_quoteEvents;
    std::unique_ptr<CAxBookEvents> m_bookEvents;
    QHash<QString, Factory> m_factories;
    std::map<QString, std::unique_ptr<CAxObject>> m_objects; // by path
    QHash<QString, QSet<QString>> m_byCreator;               // paths by creator
    QHash<qint32, CAxObject*> m_byReceiverId;
    QHash<QString, int> m_nextNumber;                        // by coclass
    QHash<QString, ClientIds> m_clientIds;                   // by creator, while it holds objects
    QHash<uint, int> m_byProcess;                            // objects held, by client process
    QHash<uint, int> m_byUser;                               // and by user
    int m_maxPerProcess = MaxObjectsPerClient;
    int m_maxPerUser = MaxObjectsPerUser;
    size_t m_peakObjects = 0;                                // since the memory last went back
    QSet<QString> m_refusalsLogged;                          // client and kind of each refusal logged
    QHash<QString, Inbox> m_inbox;                           // calls taken, by sender
    qsizetype m_maxQueuedSize = AxBus::MaxQueuedSize;
    std::deque<QString> m_turns;                             // senders with calls taken, in turn
    bool m_servePosted = false;
    bool m_serving = false;
    std::function<qint64()> m_outgoing; // null: AxOutgoingBytes of the bus
    QTimer m_drainTimer;                // looks at the outgoing queue again while it is full
    qint64 m_heldSince = 0;             // SteadyClock ms; 0 while not held
    int m_heldServeMs = HeldServeMs;
    int m_heldTurn = 0; // calls still served of the turn let through while held
    std::function<void(const QDBusMessage&)> m_serveHook;
    qint32 m_nextReceiverId = 0;
    bool m_started = false;
    CAxWorkers m_workers{*this}; // last: it gives the server its classes
};
