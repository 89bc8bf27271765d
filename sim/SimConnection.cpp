/*
 * Moves bytes between one client socket and the server's message handlers. Incoming bytes,
 * decrypted first under TLS, collect in one buffer, from which whole frames are cut, decoded and
 * dispatched in order. Outgoing bytes pass through the optional compressor into a second buffer
 * that is flushed as far as the socket accepts, the write notifier resuming the rest. Closing only
 * marks the connection and hands it to the server, so code further up the call stack must test the
 * closed flag after anything that may send or dispatch.
 */
#include "sim/SimConnection.h"

#include <QDateTime>
#include <QSocketNotifier>
#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/Net.h"
#include "protocol/transport/FrameCut.h"
#include "protocol/transport/ReceivedMsg.h"
#include "sim/SimServer.h"
#include "platform/SteadyClock.h"

namespace {
constexpr qsizetype kMaxPendingOut = 64 * 1024 * 1024;
}

SimConnection::SimConnection(SimServer& server, int fd, SSL_CTX* tls, const QString& peerIp, int peerPort)
    : m_peerIp(peerIp), m_peerPort(peerPort), m_server(server), m_fd(fd)
{
    Net::SetNoDelay(fd, true);
    m_read = new QSocketNotifier(qintptr(fd), QSocketNotifier::Read, this);
    m_write = new QSocketNotifier(qintptr(fd), QSocketNotifier::Write, this);
    // An idle socket is nearly always writable, so an enabled notifier would fire without pause;
    // Rearm turns it on when there is something to do.
    m_write->setEnabled(false);
    connect(m_read, &QSocketNotifier::activated, this, [this] { OnReadable(); });
    connect(m_write, &QSocketNotifier::activated, this, [this] { OnWritable(); });
    if (tls && !m_tls.Start(tls, fd, false, QByteArray())) {
        SimLog(QStringLiteral("TLS setup failed: %1").arg(QString::fromLatin1(m_tls.ErrorText())));
        Close();
    }
}

SimConnection::~SimConnection()
{
    if (m_compress) deflateEnd(&m_deflate);
    m_tls.End();
    Net::Close(m_fd);
}

SimRole SimConnection::Role() const
{
    return m_server.Role();
}

// Repeated calls do nothing, so the server is told once. The descriptor and the TLS state stay
// open until the destructor runs.
void SimConnection::Close()
{
    if (m_closed) return;
    m_closed = true;
    m_read->setEnabled(false);
    m_write->setEnabled(false);
    m_server.Drop(this);
}

// Bytes already queued stay uncompressed and leave ahead of the zlib stream. A repeated call keeps
// the running stream and its dictionary.
bool SimConnection::StartCompression()
{
    if (m_compress) return true;
    if (deflateInit(&m_deflate, Z_DEFAULT_COMPRESSION) != Z_OK) return false;
    m_compress = true;
    return true;
}

bool SimConnection::Send(CBaseMsg& msg)
{
    QByteArray bytes;
    if (!msg.Encode(bytes)) return false;
    return SendBytes(bytes);
}

bool SimConnection::SendBytes(const QByteArray& bytes)
{
    if (m_closed) return false;
    if (!m_compress) {
        m_out.append(bytes);
    } else {
        m_deflate.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
        m_deflate.avail_in = uInt(bytes.size());
        // A completely filled chunk may mean more output is waiting: 20000 compressed bytes take
        // two passes, 16384 and then 3616.
        do {
            char chunk[16384];
            m_deflate.next_out = reinterpret_cast<Bytef*>(chunk);
            m_deflate.avail_out = sizeof chunk;
            if (deflate(&m_deflate, Z_SYNC_FLUSH) == Z_STREAM_ERROR) {
                Close();
                return false;
            }
            m_out.append(chunk, qsizetype(sizeof chunk - m_deflate.avail_out));
        } while (m_deflate.avail_out == 0);
    }
    // Checked after appending, held bytes included: a backlog of exactly 67108864 bytes still
    // passes, one more drops the client.
    if (m_out.size() > kMaxPendingOut) {
        SimLog(QStringLiteral("client %1:%2 does not read; dropped").arg(m_peerIp).arg(m_peerPort));
        Close();
        return false;
    }
    if (!m_hold) Flush();
    return !m_closed;
}

void SimConnection::Hold(bool on)
{
    m_hold = on;
    if (!on) Flush();
}

void SimConnection::SendPing(const QByteArray& ping)
{
    m_pingSentMs = SteadyClock::NowMSecs();
    SendBytes(ping);
}

void SimConnection::Flush()
{
    // Application data has to wait for the handshake; it stays queued and OnReadable flushes it
    // once the channel is ready.
    if (m_closed || (m_tls.Started() && !m_tls.Ready())) {
        Rearm();
        return;
    }
    while (!m_out.isEmpty()) {
        if (m_tls.Started()) {
            const int n = int(qMin<qsizetype>(m_out.size(), 16384));
            const Tls::Io r = m_tls.Write(m_out.constData(), n);
            if (r == Tls::Io::Ok) {
                m_out.remove(0, n);
                continue;
            }
            if (r == Tls::Io::WantRead || r == Tls::Io::WantWrite) break;
            Close();
            return;
        }
        // MSG_NOSIGNAL turns a write to a closed peer into an error return instead of a SIGPIPE. A
        // partial send removes just what was taken.
        const ssize_t n = ::send(m_fd, m_out.constData(), size_t(m_out.size()), MSG_NOSIGNAL);
        if (n > 0) {
            m_out.remove(0, n);
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) break;
        Close();
        return;
    }
    Rearm();
}

void SimConnection::Rearm()
{
    if (m_closed) return;
    m_write->setEnabled(!m_out.isEmpty() || (m_tls.Started() && !m_tls.Ready()));
}

void SimConnection::OnWritable()
{
    // A handshake may need to write as well as read, so both notifiers drive it through
    // OnReadable.
    if (m_tls.Started() && !m_tls.Ready()) {
        OnReadable();
        return;
    }
    Flush();
}

void SimConnection::OnReadable()
{
    if (m_closed) return;
    if (m_tls.Started() && !m_tls.Ready()) {
        const Tls::Io r = m_tls.Handshake();
        if (r == Tls::Io::Failed || r == Tls::Io::Closed) {
            SimLog(QStringLiteral("TLS handshake with %1:%2 failed: %3")
                       .arg(m_peerIp)
                       .arg(m_peerPort)
                       .arg(QString::fromLatin1(m_tls.ErrorText())));
            Close();
            return;
        }
        Rearm();
        if (!m_tls.Ready()) return;
        Flush();
    }
    for (;;) {
        char buf[65536];
        int n = 0;
        // TLS is read until it wants more, because decrypted bytes may wait inside the channel
        // where the socket notifier cannot see them.
        if (m_tls.Started()) {
            const Tls::Io r = m_tls.Read(buf, sizeof buf, n);
            if (r == Tls::Io::WantRead || r == Tls::Io::WantWrite) break;
            if (r != Tls::Io::Ok) {
                Close();
                return;
            }
        } else {
            const ssize_t got = ::recv(m_fd, buf, sizeof buf, 0);
            if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) break;
            if (got <= 0) {
                Close();
                return;
            }
            n = int(got);
        }
        m_in.append(buf, n);
        Cut();
        if (m_closed) return;
        if (!m_tls.Started()) break; // the notifier tells again while bytes wait
    }
}

// With frames of 100, 100 and 80 bytes and 250 received, two are dispatched and the last 50 bytes
// stay for the next read.
void SimConnection::Cut()
{
    qsizetype pos = 0;
    // A handler may close the connection during Dispatch; the frames behind it are then not
    // handled.
    while (!m_closed && pos < m_in.size()) {
        int total = 0;
        const FrameCut::Peek peek = FrameCut::PeekFrame(m_in.constData() + pos, int(m_in.size() - pos), total);
        if (peek == FrameCut::Peek::Bad) {
            SimLog(QStringLiteral("Msg header decode error from %1:%2").arg(m_peerIp).arg(m_peerPort));
            Close();
            return;
        }
        if (peek == FrameCut::Peek::NeedMore || m_in.size() - pos < total) break;
        const char* error = "";
        std::unique_ptr<CBaseMsg> msg = MakeReceivedMsg(m_in.mid(pos, total), &error);
        pos += total;
        if (!msg) {
            SimLog(QStringLiteral("%1 from %2:%3").arg(QString::fromLatin1(error), m_peerIp).arg(m_peerPort));
            Close();
            return;
        }
        m_server.Dispatch(*this, std::move(msg));
    }
    m_in.remove(0, pos);
}
