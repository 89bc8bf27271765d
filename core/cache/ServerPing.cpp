/*
 * Sends one echo request per address through a non-blocking socket of its own, then polls the
 * sockets still unanswered until none is left or the time is up. A Probe carries each address's
 * socket, send time and result from the first stage to the second. The results come back in the
 * order of the addresses, one for each.
 */
#include "core/cache/ServerPing.h"

#include <QElapsedTimer>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <algorithm>
#include <cstring>
#include <vector>

namespace {
struct Probe {
    int fd = -1;
    qint64 sentAt = 0;
    int rtt = -1;
};
} // namespace

QList<int> PingServers(const QStringList& addresses, int timeoutMs, int totalMs)
{
    QElapsedTimer clock;
    clock.start();
    std::vector<Probe> probes(size_t(addresses.size()));
    for (qsizetype i = 0; i < addresses.size(); ++i) {
        sockaddr_in to{};
        to.sin_family = AF_INET;
        // Only IPv4 literals pass; a skipped address keeps its default Probe, so it reports -1 and
        // still holds its place in the result.
        if (inet_pton(AF_INET, addresses[i].toLatin1().constData(), &to.sin_addr) != 1) continue;
        const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
        if (fd < 0) continue;
        icmphdr echo{};
        echo.type = ICMP_ECHO;
        echo.un.echo.sequence = htons(quint16(i + 1));
        if (::sendto(fd, &echo, sizeof echo, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to) < 0) {
            ::close(fd);
            continue;
        }
        probes[size_t(i)].fd = fd;
        probes[size_t(i)].sentAt = clock.elapsed();
    }
    // Counted from the clock's start, not from each send: with 2000 and 3000 the wait ends at 2001
    // ms.
    const qint64 deadline = std::min<qint64>(totalMs, timeoutMs + 1);
    for (;;) {
        std::vector<pollfd> waiting;
        for (const Probe& p : probes)
            if (p.fd >= 0 && p.rtt < 0) waiting.push_back(pollfd{p.fd, POLLIN, 0});
        const qint64 left = deadline - clock.elapsed();
        if (waiting.empty() || left <= 0) break;
        // A timeout or an interrupted poll goes round again, where the time left is worked out
        // anew.
        if (::poll(waiting.data(), nfds_t(waiting.size()), int(left)) <= 0) continue;
        for (const pollfd& w : waiting) {
            if (!(w.revents & POLLIN)) continue;
            for (Probe& p : probes) {
                if (p.fd != w.fd) continue;
                icmphdr reply{};
                char buf[288];
                const ssize_t n = ::recv(p.fd, buf, sizeof buf, 0);
                if (n >= ssize_t(sizeof reply)) {
                    memcpy(&reply, buf, sizeof reply);
                    // Other ICMP types leave rtt at -1, so the socket is polled again.
                    if (reply.type == ICMP_ECHOREPLY) p.rtt = int(std::max<qint64>(0, clock.elapsed() - p.sentAt));
                }
            }
        }
    }
    QList<int> times;
    for (Probe& p : probes) {
        times.append(p.rtt);
        if (p.fd >= 0) ::close(p.fd);
    }
    return times;
}
