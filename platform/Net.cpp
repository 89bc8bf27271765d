#include "platform/Net.h"

#include <QFile>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Net {

int NewTcpSocket()
{
    return ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
}

bool Resolve(const QByteArray& host, int port, sockaddr_in& addr)
{
    addr = {};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(quint16(port));
    if (inet_pton(AF_INET, host.constData(), &addr.sin_addr) == 1) return true;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* res = nullptr;
    if (getaddrinfo(host.constData(), nullptr, &hints, &res) != 0 || !res) return false;
    addr.sin_addr = reinterpret_cast<sockaddr_in*>(res->ai_addr)->sin_addr;
    freeaddrinfo(res);
    return true;
}

int StartConnect(int fd, const QByteArray& host, int port)
{
    sockaddr_in addr;
    if (!Resolve(host, port, addr)) return EHOSTUNREACH;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 || errno == EINPROGRESS) return 0;
    return errno;
}

int ListenLoopback(int port, int backlog, int* failedStep)
{
    if (failedStep) *failedStep = 1;
    const int fd = NewTcpSocket();
    if (fd < 0) return -1;
    const int one = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(quint16(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    if (::listen(fd, backlog) != 0) {
        if (failedStep) *failedStep = 2;
        ::close(fd);
        return -1;
    }
    if (failedStep) *failedStep = 0;
    return fd;
}

namespace {
void ToText(const sockaddr_in& a, QString& ip, int& port)
{
    char buf[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &a.sin_addr, buf, sizeof buf);
    ip = QString::fromLatin1(buf);
    port = ntohs(a.sin_port);
}
} // namespace

int AcceptOne(int listenFd, QString* peerIp, int* peerPort)
{
    sockaddr_in a{};
    socklen_t len = sizeof a;
    const int fd = ::accept4(listenFd, reinterpret_cast<sockaddr*>(&a), &len, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd >= 0 && peerIp && peerPort) ToText(a, *peerIp, *peerPort);
    return fd;
}

int SendNow(int fd, const char*& data, int& len)
{
    while (len > 0) {
        const ssize_t n = ::send(fd, data, size_t(len), MSG_NOSIGNAL);
        if (n > 0) {
            data += n;
            len -= int(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return 0;
        } else {
            return n < 0 ? errno : EPIPE;
        }
    }
    return 0;
}

namespace {
// The socket's address that getName (getsockname or getpeername) gives, as text and port.
bool SocketAddress(int fd, QString& ip, int& port, int (*getName)(int, sockaddr*, socklen_t*))
{
    sockaddr_in a{};
    socklen_t len = sizeof a;
    if (getName(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0) return false;
    ToText(a, ip, port);
    return true;
}
} // namespace

bool LocalAddress(int fd, QString& ip, int& port)
{
    return SocketAddress(fd, ip, port, getsockname);
}

bool PeerAddress(int fd, QString& ip, int& port)
{
    return SocketAddress(fd, ip, port, getpeername);
}

QString ComputerName()
{
    char buf[256] = {};
    if (gethostname(buf, sizeof buf - 1) != 0) return QString();
    return QString::fromLocal8Bit(buf);
}

bool SetNoDelay(int fd, bool on)
{
    const int v = on ? 1 : 0;
    return setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &v, sizeof v) == 0;
}

bool GetNoDelay(int fd)
{
    int v = 0;
    socklen_t len = sizeof v;
    return getsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &v, &len) == 0 && v != 0;
}

bool SetBufferSizes(int fd, int receive, int send)
{
    return setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receive, sizeof receive) == 0 &&
           setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &send, sizeof send) == 0;
}

void SetLingerReset(int fd)
{
    linger l{1, 0};
    setsockopt(fd, SOL_SOCKET, SO_LINGER, &l, sizeof l);
}

int PendingError(int fd)
{
    int err = 0;
    socklen_t len = sizeof err;
    if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0) return errno;
    return err;
}

void Close(int& fd)
{
    if (fd >= 0) ::close(fd);
    fd = -1;
}

// ---------------------------------------------------------------- socket owners

namespace {
// The address as the kernel's tables print it: each 32-bit word of the address, in memory
// order, as the machine reads it, in upper-case hex.
QByteArray TableWord(const void* bytes)
{
    quint32 word;
    memcpy(&word, bytes, sizeof word);
    return QByteArray::number(word, 16).toUpper().rightJustified(8, '0');
}
} // namespace

qint64 SocketOwnerInTable(const QByteArray& table, const QString& ip, int port)
{
    in_addr v4{};
    if (inet_pton(AF_INET, ip.toLatin1().constData(), &v4) != 1 || port <= 0 || port > 65535) return -1;
    static const unsigned char mappedPrefix[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
    const QByteArray word = TableWord(&v4.s_addr);
    const QByteArray portHex = QByteArray::number(port, 16).toUpper().rightJustified(4, '0');
    const QByteArray plain = word + ':' + portHex;
    const QByteArray mapped =
        TableWord(mappedPrefix) + TableWord(mappedPrefix + 4) + TableWord(mappedPrefix + 8) + word + ':' + portHex;
    for (const QByteArray& line : table.split('\n')) {
        const QList<QByteArray> f = line.simplified().split(' ');
        // sl local rem st tx:rx tr:when retrnsmt uid ...; a socket in TIME_WAIT (06) has no owner.
        if (f.size() < 8 || !f[0].endsWith(':') || f[3] == "06") continue;
        const QByteArray local = f[1].toUpper();
        if (local != plain && local != mapped) continue;
        bool ok = false;
        const qint64 uid = f[7].toLongLong(&ok);
        if (ok && uid >= 0) return uid;
    }
    return -1;
}

qint64 LoopbackSocketOwner(const QString& ip, int port)
{
    for (const char* path : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        QFile f(QString::fromLatin1(path));
        if (!f.open(QIODevice::ReadOnly)) continue;
        const qint64 uid = SocketOwnerInTable(f.readAll(), ip, port);
        if (uid >= 0) return uid;
    }
    return -1;
}

} // namespace Net
