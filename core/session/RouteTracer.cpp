/*
 * Measures routes one run at a time on a worker thread and hands the texts to the window's thread.
 * StartRun raises the running flag and starts Run, which gathers its texts in a local list,
 * publishes them under the lock, lowers the flag and then posts the notice. TakeResults looks at
 * the flag first and the lock second, and empties the list it takes. The stop flag cuts a run
 * short, in which case no notice is posted.
 */
#include "core/session/RouteTracer.h"

#include "platform/MessageIds.h"

CRouteTracer::CRouteTracer(HWND notify, Prober prober)
    : m_notify(notify), m_prober(std::move(prober)), m_useIcmp(!m_prober)
{
}

CRouteTracer::~CRouteTracer()
{
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
}

CRouteTracer::Start CRouteTracer::StartRun(const QStringList& addresses)
{
    if (m_running) return Start::Busy;
    if (m_useIcmp && !Icmp::Available()) return Start::NotAvailable;
    // The earlier run has ended; its thread only has to be reaped.
    if (m_thread.joinable()) m_thread.join();
    m_running = true;
    try {
        m_thread = std::thread([this, addresses] { Run(addresses); });
    } catch (...) {
        m_running = false;
        return Start::NotAvailable;
    }
    return Start::Started;
}

QString CRouteTracer::Trace(const QString& address, const Prober& probe, const std::atomic<bool>& stop)
{
    QString text;
    for (int ttl = 1; ttl <= MaxHops && !stop; ++ttl) {
        const Icmp::Reply r = probe(address, ttl, stop);
        // An answer after 12 ms at time-to-live 3 adds ",3,", the answering address and ",12".
        text += QStringLiteral(",%1,%2,%3").arg(ttl).arg(r.from).arg(r.rttMs);
        if (r.reachedTarget) break;
    }
    return text;
}

void CRouteTracer::Run(QStringList addresses)
{
    Prober probe = m_prober;
    Icmp::CEchoSocket socket;
    if (m_useIcmp) {
        if (!socket.Open()) {
            m_running = false;
            return;
        }
        probe = [&socket](const QString& address, int ttl, const std::atomic<bool>& stop) {
            return socket.Probe(address, ttl, ProbeTimeoutMs, &stop);
        };
    }
    QList<QPair<QString, QString>> results;
    for (const QString& address : addresses) {
        if (m_stop) break;
        results.append({address, Trace(address, probe, m_stop)});
    }
    {
        std::lock_guard<std::mutex> g(m_lock);
        m_results = std::move(results);
        m_fresh = true;
    }
    // Lowered before the notice is posted: TakeResults refuses while the flag is up, so a notice
    // handled earlier would find nothing, and no second one follows.
    m_running = false;
    if (!m_stop) PostMessage(m_notify, AppMsgs::RouteResults, 0, 0);
}

bool CRouteTracer::TakeResults(QList<QPair<QString, QString>>& results)
{
    if (m_running) return false;
    std::unique_lock<std::mutex> g(m_lock, std::try_to_lock);
    if (!g.owns_lock() || !m_fresh) return false;
    results = std::move(m_results);
    m_results.clear();
    m_fresh = false;
    return true;
}
