/*
 * Fires queued events one at a time, in queue order, on a single worker thread. Queue appends
 * under m_mutex; Run takes the front event and releases the mutex while firing it. An event that
 * needs the user-interface thread is parked in m_handedOver, and the worker waits until
 * RunHandedOver has fired it, DropFor has discarded it or m_stop is set. m_wake signals the
 * worker, m_done those waiting in Drain or DropFor. Stop drains the queue first, whereas the
 * destructor leaves pending events unfired.
 */
#include "automation/AxEventsWorker.h"

#include <pthread.h>

#include <chrono>

// The name is kept as a pointer and read when a thread starts, so the text must outlive the
// worker.
CAxEventWorker::CAxEventWorker(const char* name, Fire fire, std::function<void()> wakeUserInterface)
    : m_name(name), m_fire(std::move(fire)), m_wakeUserInterface(std::move(wakeUserInterface))
{
}

CAxEventWorker::~CAxEventWorker()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable()) m_thread.join();
}

void CAxEventWorker::Queue(CGenericEvent event)
{
    std::lock_guard lock(m_mutex);
    m_pending.push_back(std::move(event));
    if (!m_thread.joinable())
        m_thread = std::thread([this] { Run(); });
    else if (m_sleeping) {
        // m_sleeping is set only in the wait for an event. A worker waiting on a handed-over event
        // needs no wake here, as it looks at m_pending again afterwards.
        m_sleeping = false; // one wake for a burst
        m_wake.notify_one();
    }
}

int CAxEventWorker::Pending() const
{
    std::lock_guard lock(m_mutex);
    return int(m_pending.size());
}

int CAxEventWorker::PendingFor(qint32 receiver) const
{
    std::lock_guard lock(m_mutex);
    int n = 0;
    for (const CGenericEvent& e : m_pending)
        n += e.receiver == receiver;
    return n;
}

void CAxEventWorker::DropFor(qint32 receiver)
{
    std::deque<CGenericEvent> dropped; // freed outside the lock
    std::optional<CGenericEvent> droppedHandedOver;
    std::unique_lock lock(m_mutex);
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        if (it->receiver == receiver) {
            dropped.push_back(std::move(*it));
            it = m_pending.erase(it);
        } else {
            ++it;
        }
    }
    if (m_handedOver && m_handedOver->receiver == receiver) {
        droppedHandedOver = std::move(m_handedOver);
        m_handedOver.reset();
        // The worker waits on this flag, so leaving it set would keep it from ever taking the next
        // event.
        m_handedOverBusy = false;
        m_wake.notify_all();
    }
    m_done.wait(lock, [&] { return !(m_busy && m_firing == receiver); });
}

void CAxEventWorker::SetHeld(bool held)
{
    {
        std::lock_guard lock(m_mutex);
        m_held = held;
    }
    m_wake.notify_all();
}

void CAxEventWorker::RunHandedOver(const FireHere& fire)
{
    std::optional<CGenericEvent> event;
    {
        std::lock_guard lock(m_mutex);
        if (!m_handedOver) return;
        event = std::move(m_handedOver);
        m_handedOver.reset();
    }
    m_fired += fire(*event);
    event.reset();
    {
        std::lock_guard lock(m_mutex);
        m_handedOverBusy = false;
    }
    m_wake.notify_all();
}

void CAxEventWorker::Drain(const FireHere& fire)
{
    std::unique_lock lock(m_mutex);
    if (m_held) {
        m_held = false;
        m_wake.notify_all();
    }
    while (!Idle()) {
        if (m_handedOver) {
            // RunHandedOver locks m_mutex itself, and the worker cannot go on until it has run.
            lock.unlock();
            RunHandedOver(fire);
            lock.lock();
            continue;
        }
        m_done.wait_for(lock, std::chrono::milliseconds(10));
    }
}

void CAxEventWorker::Stop(const FireHere& fire)
{
    Drain(fire);
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable()) m_thread.join();
    std::lock_guard lock(m_mutex);
    m_thread = std::thread();
    // Lowered only after the join: any earlier and the worker could miss the request, sleep on and
    // block the join.
    m_stop = false;
}

void CAxEventWorker::Run()
{
    pthread_setname_np(pthread_self(), m_name);
    std::unique_lock lock(m_mutex);
    for (;;) {
        while (!m_stop && (m_held || m_pending.empty())) {
            m_sleeping = true;
            m_wake.wait(lock);
            m_sleeping = false;
        }
        if (m_stop) return;
        std::optional<CGenericEvent> event(std::move(m_pending.front()));
        m_pending.pop_front();
        // Set before the mutex is released, so that Idle does not report true while the event
        // taken from the queue is still firing.
        m_busy = true;
        m_firing = event->receiver;
        lock.unlock();

        const AxFireOutcome outcome = m_fire(*event);
        m_fired += outcome == AxFireOutcome::Fired;
        if (outcome != AxFireOutcome::UserInterfaceThread) event.reset();

        lock.lock();
        m_busy = false;
        m_firing = 0;
        if (event) {
            m_handedOver = std::move(event);
            m_handedOverBusy = true;
            lock.unlock();
            m_wakeUserInterface();
            m_done.notify_all();
            lock.lock();
            while (m_handedOverBusy && !m_stop)
                m_wake.wait(lock);
        }
        m_done.notify_all();
    }
}
