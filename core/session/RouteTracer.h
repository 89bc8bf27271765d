#pragma once
// The route measurement: on a thread of its own, each server address is probed with
// ICMP echo requests of rising time-to-live until the address itself answers, and
// the hops become one result text per address (",ttl,address,ms" per hop). When a
// run ends the owner window is told (AppMsgs::RouteResults) and takes the results.
// The user-interface thread never waits for a run: it only tries the results' lock.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/Icmp.h"
#include "platform/WindowMessages.h"

class CRouteTracer {
public:
    static constexpr int MaxHops = 30;
    static constexpr int ProbeTimeoutMs = 2000;

    // One probe: the address, the time-to-live; answers as Icmp::CEchoSocket::Probe.
    using Prober = std::function<Icmp::Reply(const QString& address, int ttl, const std::atomic<bool>& stop)>;
    enum class Start { Started, Busy, NotAvailable };

    // Without a prober, ICMP echo requests (when the system allows them).
    explicit CRouteTracer(HWND notify, Prober prober = nullptr);
    // Stops a running measurement (within one probe slice) and waits for its thread.
    ~CRouteTracer();
    CRouteTracer(const CRouteTracer&) = delete;
    CRouteTracer& operator=(const CRouteTracer&) = delete;

    Start StartRun(const QStringList& addresses);
    bool IsRunning() const { return m_running; }
    // The last run's (address, result) pairs, handed over once; false while a run is
    // measuring or when there is nothing new.
    bool TakeResults(QList<QPair<QString, QString>>& results);

    // The text of one address: one ",ttl,address,ms" group per probe, up to the
    // first that reached the address.
    static QString Trace(const QString& address, const Prober& probe, const std::atomic<bool>& stop);

private:
    void Run(QStringList addresses);

    HWND m_notify;
    Prober m_prober;
    bool m_useIcmp;
    std::thread m_thread;
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_stop{false};
    std::mutex m_lock; // guards m_results
    QList<QPair<QString, QString>> m_results;
    bool m_fresh = false;
};
