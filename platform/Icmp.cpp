#include "platform/Icmp.h"

#include <QElapsedTimer>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/Cp1252.h"
#include "platform/Net.h"

namespace Icmp {

namespace {

quint16 Checksum(const unsigned char* data, size_t len)
{
    quint32 sum = 0;
    for (size_t i = 0; i + 1 < len; i += 2)
        sum += quint32(data[i] << 8 | data[i + 1]);
    if (len & 1) sum += quint32(data[len - 1] << 8);
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return quint16(~sum);
}

struct EchoHeader {
    quint8 type, code;
    quint16 checksum, id, seq;
};

// The echo header inside an ICMP packet that starts at p (type, code, checksum,
// then 4 bytes, then the original IP header and the first 8 bytes of our request).
bool QuotedEcho(const unsigned char* p, ssize_t len, quint16& id, quint16& seq)
{
    if (len < 8 + 20 + 8) return false;
    const unsigned char* ip = p + 8;
    const int ihl = (ip[0] & 0x0F) * 4;
    if (ihl < 20 || len < 8 + ihl + 8 || ip[9] != IPPROTO_ICMP) return false;
    const unsigned char* echo = ip + ihl;
    if (echo[0] != ICMP_ECHO) return false;
    id = quint16(echo[4] << 8 | echo[5]);
    seq = quint16(echo[6] << 8 | echo[7]);
    return true;
}

} // namespace

CEchoSocket::~CEchoSocket()
{
    Net::Close(m_fd);
}

bool CEchoSocket::Open()
{
    if (m_fd >= 0) return true;
    m_fd = ::socket(AF_INET, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
    m_id = quint16(getpid() & 0xFFFF);
    return m_fd >= 0;
}

Reply CEchoSocket::Probe(const QString& address, int ttl, int timeoutMs, const std::atomic<bool>* stop)
{
    Reply reply;
    reply.from = QStringLiteral("0.0.0.0");
    sockaddr_in to{};
    if (m_fd < 0 || !Net::Resolve(Cp1252::Encode(address), 0, to)) return reply;
    if (setsockopt(m_fd, IPPROTO_IP, IP_TTL, &ttl, sizeof ttl) != 0) return reply;

    const quint16 seq = ++m_seq;
    unsigned char packet[8] = {ICMP_ECHO, 0, 0, 0, quint8(m_id >> 8), quint8(m_id), quint8(seq >> 8), quint8(seq)};
    const quint16 sum = Checksum(packet, sizeof packet);
    packet[2] = quint8(sum >> 8);
    packet[3] = quint8(sum);
    QElapsedTimer clock;
    clock.start();
    if (::sendto(m_fd, packet, sizeof packet, 0, reinterpret_cast<sockaddr*>(&to), sizeof to) < 0) return reply;

    unsigned char buf[1500];
    while (clock.elapsed() < timeoutMs) {
        if (stop && *stop) return reply;
        pollfd pfd{m_fd, POLLIN, 0};
        const int wait = int(std::min<qint64>(100, timeoutMs - clock.elapsed()));
        if (::poll(&pfd, 1, std::max(wait, 0)) <= 0) continue;
        sockaddr_in from{};
        socklen_t fromLen = sizeof from;
        const ssize_t n = ::recvfrom(m_fd, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from), &fromLen);
        if (n < 20) continue;
        const int ihl = (buf[0] & 0x0F) * 4;
        if (n < ihl + 8) continue;
        const unsigned char* icmp = buf + ihl;
        quint16 id = 0, rseq = 0;
        bool ours = false, target = false;
        if (icmp[0] == ICMP_ECHOREPLY) {
            id = quint16(icmp[4] << 8 | icmp[5]);
            rseq = quint16(icmp[6] << 8 | icmp[7]);
            ours = true;
            target = from.sin_addr.s_addr == to.sin_addr.s_addr;
        } else if (icmp[0] == ICMP_TIME_EXCEEDED || icmp[0] == ICMP_DEST_UNREACH) {
            ours = QuotedEcho(icmp, n - ihl, id, rseq);
        }
        if (!ours || id != m_id || rseq != seq) continue;
        char dotted[INET_ADDRSTRLEN] = {};
        inet_ntop(AF_INET, &from.sin_addr, dotted, sizeof dotted);
        reply.answered = true;
        reply.reachedTarget = target;
        reply.from = QString::fromLatin1(dotted);
        reply.rttMs = int(clock.elapsed());
        return reply;
    }
    return reply;
}

bool Available()
{
    CEchoSocket s;
    return s.Open();
}

} // namespace Icmp
