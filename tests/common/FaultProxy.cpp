/*
 * Relays loopback connections to a target port on one background thread, which owns every link and
 * its buffers. The test's thread only sets flags and reads counters; each pass of the loop acts on
 * the flags, polls all sockets and moves bytes through two held buffers per link. A flood's unit
 * is handed over under a mutex, with an atomic flag to announce it.
 */
#include "common/FaultProxy.h"

#include <QElapsedTimer>
#include <QString>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

#include "platform/Net.h"

namespace {

// Both the most that one read takes and the level up to which a flood fills a client's buffer.
constexpr int kFaultChunk = 64 * 1024;

// A loopback connect completes at once or is refused; the wait is a bound only.
int ConnectTarget(int port)
{
    int fd = Net::NewTcpSocket();
    if (fd < 0) return -1;
    pollfd p{fd, POLLOUT, 0};
    if (Net::StartConnect(fd, QByteArrayLiteral("127.0.0.1"), port) != 0 || ::poll(&p, 1, 1000) != 1 ||
        Net::PendingError(fd) != 0)
        Net::Close(fd);
    return fd;
}

// Reads what the socket has into held, at most up to the bound; false at its end or error.
bool FaultRead(int fd, QByteArray& held)
{
    char buf[kFaultChunk];
    // With 1,040,000 bytes held, 8,576 are left of the 1,048,576 allowed. A full buffer counts as
    // success, so a hangup reported by poll doesn't end the link here.
    const qsizetype room = qMin<qsizetype>(sizeof buf, CFaultProxy::MaxHeldBytes - held.size());
    if (room <= 0) return true;
    const ssize_t n = ::recv(fd, buf, size_t(room), 0);
    if (n == 0) return false;
    if (n < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
    held.append(buf, n);
    return true;
}

// Writes what it can of held; false on error.
bool FaultWrite(int fd, QByteArray& held)
{
    // MSG_NOSIGNAL makes a closed peer an error return instead of a SIGPIPE that would end the
    // test program.
    const ssize_t n = ::send(fd, held.constData(), size_t(held.size()), MSG_NOSIGNAL);
    if (n < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
    held.remove(0, n);
    return true;
}

} // namespace

// One client connection and its server side. Each buffer is named for the end it goes to, and a
// negative client marks a closed link that waits to be erased.
struct CFaultProxy::Link {
    int client = -1, server = -1;
    QByteArray toClient, toServer;
    qint64 floodLeft = 0;
};

CFaultProxy::CFaultProxy(int port)
{
    m_listenFd = Net::ListenLoopback(port, 16);
    QString ip;
    if (m_listenFd < 0 || !Net::LocalAddress(m_listenFd, ip, m_port)) return;
    m_thread = std::thread([this] { Run(); });
}

CFaultProxy::~CFaultProxy()
{
    // The thread polls the listening socket, so it is joined before that is closed. It isn't
    // joinable when the constructor gave up early.
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
    if (m_listenFd >= 0) ::close(m_listenFd);
}

void CFaultProxy::Cut()
{
    // The wait is at most 200 times 5 ms, one second. The thread clears the flag last, after
    // Open() has become 0.
    m_cut = true;
    // Done once the thread has closed them (a link that never got its server is not open).
    for (int i = 0; i < 200 && m_cut; ++i)
        ::usleep(5000);
}

void CFaultProxy::Flood(const QByteArray& unit, qint64 bytes)
{
    if (unit.isEmpty()) return;
    std::lock_guard<std::mutex> lock(m_floodMutex);
    m_floodUnit = unit;
    // Rounded down to whole units: 1000 bytes of a 300-byte unit give 900. Until the thread takes
    // it over, this is the amount for each link.
    m_floodLeft = qMin(bytes, MaxFloodBytes) / unit.size() * unit.size();
    m_floodArmed = true;
}

bool CFaultProxy::FloodDone() const
{
    // The flag is read first: the thread clears it only once the total over all links is in place.
    return !m_floodArmed && m_floodLeft == 0;
}

void CFaultProxy::Run()
{
    std::vector<Link> links;
    QByteArray unit;
    QElapsedTimer life;
    life.start();
    const auto closeLink = [&](Link& l) {
        ::close(l.client);
        ::close(l.server);
        // What a closed link had yet to take leaves the total, or FloodDone() would never turn
        // true.
        m_floodLeft -= l.floodLeft;
        l.client = -1;
    };
    while (!m_stop && !life.hasExpired(LifetimeMs)) {
        if (m_cut) {
            for (Link& l : links)
                closeLink(l);
            links.clear();
            m_open = 0;
            m_cut = false;
        }
        if (m_floodArmed) {
            std::lock_guard<std::mutex> lock(m_floodMutex);
            unit = m_floodUnit;
            // The amount per link becomes a total: 900 with three links open gives 2700, with none
            // 0.
            const qint64 each = m_floodLeft;
            m_floodLeft = 0;
            for (Link& l : links) {
                l.floodLeft = each;
                m_floodLeft += each;
            }
            m_floodArmed = false;
        }
        const bool stalled = m_stalled;
        std::vector<pollfd> fds{{m_listenFd, POLLIN, 0}};
        for (const Link& l : links) {
            short toClient = 0, toServer = 0;
            if (!stalled) {
                if (l.toServer.size() < MaxHeldBytes) toClient |= POLLIN;
                if (!l.toClient.isEmpty() || l.floodLeft > 0) toClient |= POLLOUT;
                // Server bytes aren't read during a flood, so no unit lands in the middle of them.
                if (l.toClient.size() < MaxHeldBytes && l.floodLeft == 0) toServer |= POLLIN;
                if (!l.toServer.isEmpty()) toServer |= POLLOUT;
            }
            fds.push_back({l.client, toClient, 0});
            fds.push_back({l.server, toServer, 0});
        }
        // The 10 ms timeout lets flags be noticed when no socket stirs.
        if (::poll(fds.data(), nfds_t(fds.size()), 10) < 0 && errno != EINTR) break;
        for (size_t i = 0; i < links.size(); ++i) {
            Link& l = links[i];
            // Entry 0 is the listener and link i has entries 1 + 2i and 2 + 2i, so links are
            // erased and added only after this loop.
            const short c = fds[1 + 2 * i].revents, s = fds[2 + 2 * i].revents;
            bool ok = !((c | s) & (POLLERR | POLLNVAL));
            if (ok && (c & (POLLIN | POLLHUP))) {
                const qsizetype before = l.toServer.size();
                ok = FaultRead(l.client, l.toServer);
                m_fromClients += l.toServer.size() - before;
            }
            if (ok && (s & (POLLIN | POLLHUP))) {
                const qsizetype before = l.toClient.size();
                ok = FaultRead(l.server, l.toClient);
                // Only bytes just read from the server are changed, not those already held or
                // flood units.
                for (qsizetype at = before; at < l.toClient.size() && m_corrupt > 0; ++at, --m_corrupt)
                    l.toClient[at] = 'X';
            }
            if (ok && (c & POLLOUT)) {
                // The flood fills in whole units once the server's bytes are out.
                while (l.floodLeft > 0 && l.toClient.size() < kFaultChunk) {
                    l.toClient.append(unit);
                    l.floodLeft -= unit.size();
                    m_floodLeft -= unit.size();
                    m_flooded += unit.size();
                }
                ok = FaultWrite(l.client, l.toClient);
            }
            if (ok && (s & POLLOUT)) ok = FaultWrite(l.server, l.toServer);
            if (!ok) closeLink(l);
        }
        std::erase_if(links, [](const Link& l) { return l.client < 0; });
        if (fds[0].revents & POLLIN) {
            const int client = Net::AcceptOne(m_listenFd);
            if (client >= 0) {
                ++m_accepted;
                const int target = m_target;
                const int server = target > 0 ? ConnectTarget(target) : -1;
                if (server < 0)
                    ::close(client);
                else
                    links.push_back({client, server, {}, {}, 0});
            }
        }
        m_open = int(links.size());
    }
    for (Link& l : links)
        closeLink(l);
    m_open = 0;
}
