#pragma once
// One event handler's worker: a thread of its own that takes the handler's events in the order
// queued and fires each (a bus send; QDBusConnection is thread-safe). It never touches an object
// of the user-interface thread: an event carries its receiver's creator, path and class. An
// event whose firing needs the user-interface thread (an order event as a new message object) is
// handed over to it, and the worker waits for it before it takes the next, so order holds.
//
// The thread starts with the first event and ends at Stop (a later event starts it again).
#include <QtGlobal>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "automation/AxEvents.h"

class CAxEventWorker {
public:
    // Fires one event on the worker thread.
    using Fire = std::function<AxFireOutcome(const CGenericEvent&)>;
    // Fires a handed-over event on the user-interface thread: true when the bus took it.
    using FireHere = std::function<bool(const CGenericEvent&)>;

    // wakeUserInterface: called on the worker thread when an event waits for the user-interface
    // thread's RunHandedOver. name: the thread's (at most 15 characters).
    CAxEventWorker(const char* name, Fire fire, std::function<void()> wakeUserInterface);
    ~CAxEventWorker();
    CAxEventWorker(const CAxEventWorker&) = delete;
    CAxEventWorker& operator=(const CAxEventWorker&) = delete;

    void Queue(CGenericEvent event);
    // Events not taken yet.
    int Pending() const;
    int PendingFor(qint32 receiver) const;
    // Drops receiver's events unfired; when one of them is firing, returns after it has fired,
    // so nothing of receiver fires afterwards.
    void DropFor(qint32 receiver);
    // While held the worker takes nothing (tests look at what waits).
    void SetHeld(bool held);
    // User-interface thread: fires the handed-over event, if one waits.
    void RunHandedOver(const FireHere& fire);
    // User-interface thread: returns when everything queued so far has fired (lifting a hold),
    // firing the handed-over events meanwhile.
    void Drain(const FireHere& fire);
    // Drain, then the thread ends.
    void Stop(const FireHere& fire);
    // Events the bus took.
    qint64 Fired() const { return m_fired; }

private:
    void Run();
    bool Idle() const { return m_pending.empty() && !m_busy && !m_handedOverBusy; }

    const char* m_name;
    Fire m_fire;
    std::function<void()> m_wakeUserInterface;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake; // the worker waits here
    std::condition_variable m_done; // the user-interface thread waits here
    std::deque<CGenericEvent> m_pending;
    std::optional<CGenericEvent> m_handedOver; // waiting for the user-interface thread
    bool m_handedOverBusy = false;             // the worker waits until it has fired
    bool m_busy = false;                       // an event taken and not yet done
    qint32 m_firing = 0;                       // its receiver
    bool m_held = false;
    bool m_stop = false;
    bool m_sleeping = false;
    std::atomic<qint64> m_fired{0};
    std::thread m_thread;
};
