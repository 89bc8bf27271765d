#pragma once
// The order-and-trade, position and account event handlers. Their queue functions run on the
// user-interface thread (the message handlers reach them through CAutomationHost): each builds
// one event per live client object of its class and hands it to the server's event queue, where
// the handler's worker thread fires them in the order queued, each to its object's creator. An order event keeps
// its record whatever the switches say, so a switch changed while it waits changes its form,
// never drops it; at shutdown every client gets its shutdown notice and everything pending is
// fired before the objects go (CAxServer::Stop).
//
// The form switches are process-wide: the message-object switch (on at start) and the XML
// switch (off at start). The positions-wanted flag is each position object's own: one client's
// release or deregistration stops no other client's real-time positions.
#include <QString>
#include <atomic>
#include <functional>
#include <optional>

#include "automation/AxEvents.h"
#include "automation/AxObject.h"

class CAxServer;
class CAxWorkers;
class COrderUpdateMsg;
class CTradeUpdateMsg;
class COrderMsg;
class COrderIdMsg;
class CPositionMsg;
class CPositionRplyMsg;
class CAcctMaintRqstMsg;
class CPositionItemEx;

// A client object of an event handler: until it detaches (or goes), its handler queues its events.
class CAxEventClient : public CAxObject {
public:
    CAxEventClient(const CAxClass& cls, CAxWorkers& workers) : CAxObject(cls), m_workers(workers) {}

    // Leaves the handler's live clients: its pending events go unfired and no more are queued.
    // The object stays on the bus until released.
    virtual void Detach();
    bool Detached() const { return m_detached; }
    void OnFinalRelease() override { Detach(); }

protected:
    CAxWorkers& Workers() { return m_workers; }
    // Answers the calls the client classes share (Detach); false for any other.
    bool HandleSharedCall(const QDBusMessage& call, const QDBusConnection& bus);

private:
    CAxWorkers& m_workers;
    bool m_detached = false;
};

class CAxWorkers {
public:
    // What the handlers ask of the station; by default the logged-in station's rights.
    struct Rights {
        std::function<bool()> automationAllowed;
        std::function<bool()> showBrokers; // executing broker and contra go to the clients
        std::function<char()> stationType;
    };

    // Gives the server the order events and position objects' classes and the order form.
    explicit CAxWorkers(CAxServer& server);

    void SetRights(Rights rights);
    bool AutomationAllowed() const { return m_rights.automationAllowed(); }
    CAxEventQueue& Events();

    // ---- the process-wide form switches
    void SetMessageObjectMode(bool on) { m_messageObjects = on; }
    bool MessageObjectMode() const { return m_messageObjects; }
    void SetXmlMode(bool on) { m_xml = on; }
    bool XmlMode() const { return m_xml; }
    // The form of an order event as it fires.
    AxOrderEventForm OrderForm() const;

    // ---- the order-and-trade handler (the count of events queued)
    int QueueOrderUpdateEvent(const COrderUpdateMsg& msg);
    int QueueTradeUpdateEvent(const CTradeUpdateMsg& msg);
    int QueueOrderRejectEvent(const COrderMsg& msg);
    int QueueOrderConfirmEvent(const COrderIdMsg& msg);
    // Nothing for a link group of 0 or below.
    int QueueLinkSymbolEvent(int linkGroup, const QString& symbol, const QString& text);
    int QueueSymbolDropEvent(int linkGroup, const QString& symbol, const QString& text);

    // ---- the position handler
    // A real-time change: for the position objects that want positions.
    int QueuePositionUpdateEvent(const CPositionMsg& msg);
    // A reply's positions, as a snapshot with its final position marked last: for every position object.
    int QueuePositionReplyEvents(const CPositionRplyMsg& reply);
    // Every cached position, account by account, as a snapshot: for every position object.
    int QueuePositionSnapshot();
    // The snapshot on the user-interface thread after the current call, in turn with the other requests.
    void PostPositionSnapshot();
    // The record of a position: amounts times the symbol's price multiplier and the account's
    // currency rate; shares per contract and the multiplier 1 for a symbol without a quote.
    static CAxRecord PositionRecord(const CPositionMsg& msg, bool snapshot, bool last);
    static CAxRecord PositionRecord(CPositionItemEx& position);

    // ---- the account handler: an update of a known account, not on a station of type 'T'
    int QueueAcctUpdateEvent(const CAcctMaintRqstMsg& msg);

    // Every client of the three handlers gets its shutdown notice.
    void QueueShutdownEvents();
    // Live (not detached) clients of a class, and the events waiting for them.
    int LiveClientCount(const char* coclass) const;
    int PendingEventCount(const char* coclass) const;

private:
    // Queues make(object) for every live client of coclass; nothing without the automation right.
    int QueueForClients(const char* coclass, const std::function<std::optional<CGenericEvent>(CAxObject&)>& make);
    int QueueOrderEvent(int kind, CAxRecord record, const std::function<std::unique_ptr<CBaseMsg>()>& copy);
    int QueueSymbolEvent(int kind, AxRecordKind recordKind, int linkGroup, const QString& symbol,
                         const QString& text);
    int QueuePositionRecord(const CPositionMsg& msg, bool snapshot, bool last, bool realTime);

    CAxServer& m_server;
    Rights m_rights;
    std::atomic<bool> m_messageObjects{true};
    std::atomic<bool> m_xml{false};
};
