#pragma once
// ICMP echo requests with a chosen time-to-live, for tracing the route to a server.
// They need a raw socket, which many systems give only to privileged programs:
// Open fails then, and the caller goes without.
#include <QString>
#include <QStringList>
#include <vector>
#include <atomic>

struct sockaddr_in;

namespace Icmp {

struct Reply {
    bool answered = false;      // some hop or the address replied in time
    bool reachedTarget = false; // the address itself answered
    QString from;               // the replying address, dotted; "0.0.0.0" without reply
    int rttMs = 0;
};

class CEchoSocket {
public:
    CEchoSocket() = default;
    ~CEchoSocket();
    CEchoSocket(const CEchoSocket&) = delete;
    CEchoSocket& operator=(const CEchoSocket&) = delete;

    // False when this process may not send ICMP requests.
    bool Open();
    bool IsOpen() const { return m_fd >= 0; }
    // One echo request without data to an IPv4 address; waits at most timeoutMs,
    // and less when stop becomes true (checked every 100 ms).
    Reply Probe(const QString& address, int ttl, int timeoutMs, const std::atomic<bool>* stop = nullptr);
    // Echo requests to several addresses sent together: each is waited for at most timeoutMs,
    // all of them at most totalMs. One reply per address, in their order.
    std::vector<Reply> ProbeAll(const QStringList& addresses, int ttl, int timeoutMs, int totalMs);

private:
    bool Send(const QString& address, int ttl, ::sockaddr_in& to, quint16& seq);

    int m_fd = -1;
    quint16 m_id = 0;
    quint16 m_seq = 0;
};

// Whether an echo socket can be opened here (it is opened and closed again).
bool Available();

} // namespace Icmp
