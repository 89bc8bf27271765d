/*
 * Keeps running totals for each client of events sent and events known to be read, and holds its
 * quotes back once the difference grows too large. Sent raises the first total, Ping asks the
 * client over the bus, and Answered moves the read mark up to the total that ping carried, then
 * may lift the hold or start the next ping. The totals sit in m_states under m_mutex; logging,
 * pinging and the resume callback run after the lock is released. Only a tracked client is
 * counted, so Track has to come before its first Sent.
 */
#include "automation/AxClientFlow.h"

#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QMetaObject>
#include <algorithm>

#include "core/global/Global.h"

CAxClientFlow::CAxClientFlow(const QDBusConnection& bus) : m_bus(bus) {}

void CAxClientFlow::Track(const QString& creator)
{
    // A client tracked already keeps its totals: starting again from zero would lose its hold and
    // what it has outstanding.
    std::lock_guard lock(m_mutex);
    if (!m_states.contains(creator)) m_states.insert(creator, State());
}

void CAxClientFlow::Forget(const QString& creator)
{
    std::lock_guard lock(m_mutex);
    m_states.remove(creator);
}

bool CAxClientFlow::TakePing(State& state)
{
    // One ping at a time for each client: pinging stays set until Answered clears it. Recording
    // pingedAt makes the next one due m_pingEvery events later.
    if (state.pinging) return false;
    state.pinging = true;
    state.pingedAt = state.sent;
    return true;
}

void CAxClientFlow::Sent(const QString& creator)
{
    qint64 at = 0;
    {
        std::lock_guard lock(m_mutex);
        const auto it = m_states.find(creator);
        if (it == m_states.end()) return; // it has left
        ++it->sent;
        // TakePing stands last because it changes the state and may run only when a ping is due:
        // with a step of 256, event 255 returns here and event 256 goes on with at = 256.
        if (it->sent - it->pingedAt < m_pingEvery || !TakePing(*it)) return;
        at = it->sent;
    }
    // The ping goes after the event it counts, since the event is on its way already.
    QMetaObject::invokeMethod(this, [this, creator, at] { Ping(creator, at); }, Qt::QueuedConnection);
}

qint64 CAxClientFlow::Outstanding(const QString& creator) const
{
    std::lock_guard lock(m_mutex);
    const auto it = m_states.constFind(creator);
    return it == m_states.constEnd() ? 0 : it->sent - it->acked;
}

bool CAxClientFlow::Holding(const QString& creator)
{
    bool held = false;
    bool started = false;
    qint64 outstanding = 0;
    qint64 at = -1;
    {
        std::lock_guard lock(m_mutex);
        const auto it = m_states.find(creator);
        if (it == m_states.end()) return false;
        outstanding = it->sent - it->acked;
        // Only the call that starts the hold logs it; Answered ends it. If a ping is already under
        // way, at stays -1 and the answer to that ping carries on the asking.
        if (!it->held && outstanding >= m_maxOutstanding) {
            it->held = true;
            started = true;
            if (TakePing(*it)) at = it->sent;
        }
        held = it->held;
    }
    if (started)
        Global().WriteLog(QStringLiteral("Automation: client %1 has not read %2 events; its quotes are held back, "
                                         "the newest of each symbol kept, until it reads again.")
                              .arg(creator)
                              .arg(outstanding));
    // Ping locks m_mutex itself and std::mutex is not recursive, so this call must stay outside
    // the block above.
    if (at >= 0) Ping(creator, at);
    return held;
}

void CAxClientFlow::CountMerged(const QString& creator)
{
    std::lock_guard lock(m_mutex);
    if (const auto it = m_states.find(creator); it != m_states.end()) ++it->merged;
}

void CAxClientFlow::CountDropped(const QString& creator, qint64 dropped, qsizetype maxEvents, qsizetype maxBytes)
{
    if (dropped <= 0) return;
    bool first = false;
    {
        std::lock_guard lock(m_mutex);
        const auto it = m_states.find(creator);
        if (it == m_states.end()) return;
        // Zero means nothing was dropped yet in this hold; Answered sets the count back when the
        // hold ends.
        first = it->dropped == 0;
        it->dropped += dropped;
    }
    if (first)
        Global().WriteLog(QStringLiteral("Automation: client %1 does not read its events; %2 of the oldest held back "
                                         "for it were dropped (a client is kept at most %3 events or %4 KB).")
                              .arg(creator)
                              .arg(dropped)
                              .arg(maxEvents)
                              .arg(maxBytes / 1024));
}

void CAxClientFlow::Ping(const QString& creator, qint64 at)
{
    const QDBusMessage ping = QDBusMessage::createMethodCall(creator, QStringLiteral("/"),
                                                             QStringLiteral("org.freedesktop.DBus.Peer"),
                                                             QStringLiteral("Ping"));
    int timeout = 0;
    {
        std::lock_guard lock(m_mutex);
        timeout = m_pingTimeoutMs;
    }
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(ping, timeout), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, creator, at](QDBusPendingCallWatcher* done) {
        const QDBusMessage reply = done->reply();
        done->deleteLater();
        const QString error = reply.type() == QDBusMessage::ErrorMessage ? reply.errorName() : QString();
        const auto is = [&error](QDBusError::ErrorType type) { return error == QDBusError::errorString(type); };
        if (is(QDBusError::ServiceUnknown) || is(QDBusError::Disconnected) ||
            error == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner")) {
            Forget(creator); // its objects go with the server's watch of the name
            return;
        }
        // Any answer of the client's own (an error too) comes after what it has read.
        Answered(creator, at,
                 error.isEmpty() || !(is(QDBusError::NoReply) || is(QDBusError::Timeout) || is(QDBusError::TimedOut)));
    });
}

void CAxClientFlow::Answered(const QString& creator, qint64 at, bool read)
{
    bool resumed = false;
    qint64 merged = 0;
    qint64 dropped = 0;
    qint64 pingAt = -1;
    {
        std::lock_guard lock(m_mutex);
        const auto it = m_states.find(creator);
        if (it == m_states.end()) return;
        State& s = *it;
        s.pinging = false;
        // A ping that ran out of time proves nothing read, so acked stays; max keeps it from going
        // down.
        if (read) s.acked = std::max(s.acked, at);
        // With 2300 sent, an answer for 2048 leaves 252 outstanding: the hold ends, and no new
        // ping goes yet, 252 being under 256.
        if (s.held && s.sent - s.acked < m_maxOutstanding) {
            s.held = false;
            resumed = true;
            merged = s.merged;
            s.merged = 0;
            dropped = s.dropped;
            s.dropped = 0;
        }
        // Held back, the client is asked again until it answers; otherwise every PingEvery events.
        if (s.sent > s.acked && (s.held || s.sent - s.pingedAt >= m_pingEvery) && TakePing(s)) pingAt = s.sent;
    }
    if (resumed) {
        Global().WriteLog(QStringLiteral("Automation: client %1 reads its events again; %2 older quotes were merged "
                                         "into newer ones and %3 events dropped while it did not.")
                              .arg(creator)
                              .arg(merged)
                              .arg(dropped));
        // Called without the lock, so the callback may use Holding or Sent, which take it.
        if (m_onResume) m_onResume(creator);
    }
    if (pingAt >= 0) Ping(creator, pingAt);
}
