/*
 * Drives a plain TCP socket on the thread of the test, so waiting is done by running the Qt event
 * loop, which lets a listener in the same process accept and read. A message is encoded first and
 * then takes the same path as raw bytes. Checking for the close is also what collects incoming
 * data into received. Connect has to come before the other calls.
 */
#include "core/HostileClient.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cerrno>
#include <sys/socket.h>

#include "platform/Net.h"
#include "protocol/framework/BaseMsg.h"

CHostileClient::~CHostileClient()
{
    Net::Close(m_fd);
}

bool CHostileClient::Connect(int port)
{
    m_fd = Net::NewTcpSocket();
    return m_fd >= 0 && Net::StartConnect(m_fd, "127.0.0.1", port) == 0;
}

bool CHostileClient::Send(const QByteArray& bytes)
{
    const char* data = bytes.constData();
    int left = int(bytes.size());
    QElapsedTimer clock;
    clock.start();
    while (left > 0 && !clock.hasExpired(5000)) {
        const ssize_t n = ::send(m_fd, data, size_t(left), MSG_NOSIGNAL);
        if (n > 0) {
            data += n;
            left -= int(n);
            continue;
        }
        // ENOTCONN is retried like a full socket, since the connect may still be under way.
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR && errno != ENOTCONN) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return left == 0;
}

bool CHostileClient::Send(CBaseMsg& msg)
{
    QByteArray bytes;
    return msg.Encode(bytes) && Send(bytes);
}

bool CHostileClient::Closed()
{
    char buf[65536];
    while (!m_closed) {
        const ssize_t n = ::recv(m_fd, buf, sizeof buf, 0);
        if (n > 0) {
            received.append(buf, n);
            continue;
        }
        // An orderly end (0) and a hard error such as a reset both count as closed, and the answer
        // then sticks.
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR && errno != ENOTCONN))
            m_closed = true;
        break;
    }
    return m_closed;
}

int CHostileClient::Port() const
{
    QString ip;
    int port = 0;
    Net::LocalAddress(m_fd, ip, port);
    return port;
}

QByteArray RawTextFrame(int type, const QByteArray& body)
{
    // The length counts the body alone: type 35 with "abc" gives "1=000003~2=0035~abc".
    return "1=" + QByteArray::number(body.size()).rightJustified(6, '0') +
           "~2=" + QByteArray::number(type).rightJustified(4, '0') + "~" + body;
}
