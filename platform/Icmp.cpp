/*
 * Sends ICMP echo requests with a given time-to-live over a raw socket and matches the packets
 * that come back by id and sequence number. Open must succeed first; without it a probe ends
 * unanswered. Send builds and sends one request, ReadAnswer reads one packet, and FillReply turns
 * a match into a Reply. Probe follows a single request, while ProbeAll follows many at once over
 * the same socket.
 */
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

// Sums big-endian 16-bit words, folds the carries back in and inverts the result. The packet 08 00
// 00 00 12 34 00 01 sums to 0x1A35 and gives 0xE5CA.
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
    // The least that can hold the quoted request: 8 bytes of ICMP, 20 of IP and 8 of echo header.
    // IP options lengthen the middle part, so the length is tested again once ihl is known.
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

namespace {
// One received packet read as the answer to an echo request of ours: its id and sequence, the
// replying address and whether it is the echo reply of the address itself (false: not ours).
struct Answer {
    quint16 id = 0, seq = 0;
    sockaddr_in from{};
    bool echoReply = false;
};

bool ReadAnswer(int fd, Answer& answer)
{
    unsigned char buf[1500];
    socklen_t fromLen = sizeof answer.from;
    const ssize_t n = ::recvfrom(fd, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&answer.from), &fromLen);
    if (n < 20) return false;
    // A raw IPv4 socket delivers the IP header too; the low four bits of its first byte count
    // 32-bit words, so 0x45 means 20 bytes.
    const int ihl = (buf[0] & 0x0F) * 4;
    if (n < ihl + 8) return false;
    const unsigned char* icmp = buf + ihl;
    if (icmp[0] == ICMP_ECHOREPLY) {
        answer.id = quint16(icmp[4] << 8 | icmp[5]);
        answer.seq = quint16(icmp[6] << 8 | icmp[7]);
        answer.echoReply = true;
        return true;
    }
    answer.echoReply = false;
    return (icmp[0] == ICMP_TIME_EXCEEDED || icmp[0] == ICMP_DEST_UNREACH) &&
           QuotedEcho(icmp, n - ihl, answer.id, answer.seq);
}

void FillReply(Reply& reply, const Answer& answer, const sockaddr_in& to, int rttMs)
{
    char dotted[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &answer.from.sin_addr, dotted, sizeof dotted);
    reply.answered = true;
    // A router's time-exceeded message counts as answered but not as the target reached.
    reply.reachedTarget = answer.echoReply && answer.from.sin_addr.s_addr == to.sin_addr.s_addr;
    reply.from = QString::fromLatin1(dotted);
    reply.rttMs = rttMs;
}
} // namespace

bool CEchoSocket::Send(const QString& address, int ttl, sockaddr_in& to, quint16& seq)
{
    if (m_fd < 0 || !Net::Resolve(Cp1252::Encode(address), 0, to)) return false;
    if (setsockopt(m_fd, IPPROTO_IP, IP_TTL, &ttl, sizeof ttl) != 0) return false;
    seq = ++m_seq;
    // The checksum bytes are 0 while the sum is taken and filled in after it; id and sequence go
    // out high byte first, as ReadAnswer reads them.
    unsigned char packet[8] = {ICMP_ECHO, 0, 0, 0, quint8(m_id >> 8), quint8(m_id), quint8(seq >> 8), quint8(seq)};
    const quint16 sum = Checksum(packet, sizeof packet);
    packet[2] = quint8(sum >> 8);
    packet[3] = quint8(sum);
    return ::sendto(m_fd, packet, sizeof packet, 0, reinterpret_cast<sockaddr*>(&to), sizeof to) >= 0;
}

Reply CEchoSocket::Probe(const QString& address, int ttl, int timeoutMs, const std::atomic<bool>* stop)
{
    Reply reply;
    reply.from = QStringLiteral("0.0.0.0");
    sockaddr_in to{};
    quint16 seq = 0;
    QElapsedTimer clock;
    clock.start();
    if (!Send(address, ttl, to, seq)) return reply;
    while (clock.elapsed() < timeoutMs) {
        if (stop && *stop) return reply;
        pollfd pfd{m_fd, POLLIN, 0};
        const int wait = int(std::min<qint64>(100, timeoutMs - clock.elapsed()));
        // Time may run out between the loop test and the subtraction; a negative wait would make
        // poll block without limit, so it is raised to 0.
        if (::poll(&pfd, 1, std::max(wait, 0)) <= 0) continue;
        Answer answer;
        // The raw socket also sees ICMP packets meant for other programs and late answers to
        // earlier probes: these are skipped and the wait goes on.
        if (!ReadAnswer(m_fd, answer) || answer.id != m_id || answer.seq != seq) continue;
        FillReply(reply, answer, to, int(clock.elapsed()));
        return reply;
    }
    return reply;
}

std::vector<Reply> CEchoSocket::ProbeAll(const QStringList& addresses, int ttl, int timeoutMs, int totalMs)
{
    const size_t count = size_t(addresses.size());
    std::vector<Reply> replies(count);
    std::vector<sockaddr_in> to(count);
    std::vector<quint16> seqs(count);
    std::vector<qint64> sentAt(count, -1); // -1: not sent, or done
    QElapsedTimer clock;
    clock.start();
    size_t waiting = 0;
    for (size_t i = 0; i < count; ++i) {
        replies[i].from = QStringLiteral("0.0.0.0");
        if (!Send(addresses[qsizetype(i)], ttl, to[i], seqs[i])) continue;
        // waiting equals the number of sentAt entries that are 0 or more; the two change together,
        // or the loop below would end early or run on until totalMs.
        sentAt[i] = clock.elapsed();
        ++waiting;
    }
    while (waiting > 0 && clock.elapsed() < totalMs) {
        // Requests past their own timeout are given up.
        for (size_t i = 0; i < count; ++i)
            if (sentAt[i] >= 0 && clock.elapsed() - sentAt[i] >= timeoutMs) {
                sentAt[i] = -1;
                --waiting;
            }
        if (waiting == 0) break;
        pollfd pfd{m_fd, POLLIN, 0};
        const int wait = int(std::min<qint64>(100, totalMs - clock.elapsed()));
        if (::poll(&pfd, 1, std::max(wait, 0)) <= 0) continue;
        Answer answer;
        if (!ReadAnswer(m_fd, answer) || answer.id != m_id) continue;
        for (size_t i = 0; i < count; ++i) {
            // An answer to a request already given up or answered finds -1 here and is dropped.
            if (sentAt[i] < 0 || seqs[i] != answer.seq) continue;
            FillReply(replies[i], answer, to[i], int(clock.elapsed() - sentAt[i]));
            sentAt[i] = -1;
            --waiting;
            break;
        }
    }
    return replies;
}

bool Available()
{
    CEchoSocket s;
    return s.Open();
}

} // namespace Icmp
