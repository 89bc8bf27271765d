/*
 * Paces bus calls against a budget per clock second. Submit answers at once only when nothing
 * waits and TakeSlot grants a slot; otherwise the call is queued and Arm sets a one-shot timer for
 * the next second. RunDue then works from the front of the queue until slots or calls run out, and
 * arms again.
 */
#include "automation/AxPacedReplies.h"
#include "platform/SteadyClock.h"

#include <QDateTime>

CAxPacedReplies::CAxPacedReplies(int perSecond, Clock clock, QObject* parent)
    : QObject(parent), m_perSecond(perSecond)
{
    SetClock(std::move(clock));
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &CAxPacedReplies::RunDue);
}

void CAxPacedReplies::SetClock(Clock clock)
{
    m_clock = clock ? std::move(clock) : Clock([] { return SteadyClock::NowMSecs(); });
}

bool CAxPacedReplies::TakeSlot()
{
    if (m_unlimited) return true;
    if (m_sharedTake) return m_sharedTake();
    const qint64 second = m_clock() / 1000;
    if (second != m_second) {
        m_second = second;
        m_count = 0;
    }
    if (m_count >= m_perSecond) return false;
    ++m_count;
    return true;
}

void CAxPacedReplies::Submit(const QDBusMessage& call, const QDBusConnection& bus, Work work)
{
    // A newcomer takes no slot while older calls wait, or it would be answered before them.
    if (m_queue.empty() && TakeSlot()) {
        bus.send(work(call));
        return;
    }
    QDBusMessage held = call;
    held.setDelayedReply(true);
    m_queue.push_back({held, bus, std::move(work)});
    Arm();
}

void CAxPacedReplies::RunDue()
{
    while (!m_queue.empty() && TakeSlot()) {
        Waiting next = std::move(m_queue.front());
        // Popped before the work runs, so work that calls back into this object finds the queue
        // already without it.
        m_queue.pop_front();
        next.bus.send(next.work(next.call));
    }
    Arm();
}

// With the clock at 12345 ms the wait is 1000 - 345 = 655 ms.
void CAxPacedReplies::Arm()
{
    if (m_queue.empty()) {
        m_timer.stop();
        return;
    }
    // The next second begins in this many milliseconds.
    m_timer.start(int(1000 - m_clock() % 1000));
}

void CAxPacedReplies::AbandonAll(const QString& errorName, const QString& text)
{
    m_timer.stop();
    while (!m_queue.empty()) {
        Waiting next = std::move(m_queue.front());
        m_queue.pop_front();
        next.bus.send(next.call.createErrorReply(errorName, text));
    }
}

int CAxPacedReplies::Abandon(const std::function<bool(const QDBusMessage& call)>& which, const QString& errorName,
                             const QString& text)
{
    std::deque<Waiting> kept, dropped;
    for (Waiting& w : m_queue)
        (which(w.call) ? dropped : kept).push_back(std::move(w));
    m_queue.swap(kept);
    for (Waiting& w : dropped)
        w.bus.send(w.call.createErrorReply(errorName, text));
    Arm();
    return int(dropped.size());
}
