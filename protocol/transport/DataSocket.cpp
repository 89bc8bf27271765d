/*
 * Runs data and listening sockets from Qt notifiers and reports to an owner window by messages. A
 * data socket connects or is attached to an accepted descriptor, may then start TLS, and from
 * there OnReceive fills one buffer from which whole frames are cut and posted, while OnSend drains
 * the queue. ArmNotifiers derives from the current state which notifications are wanted, so it has
 * to follow each change of that state. A socket in state Bad neither sends nor reads. The listener
 * asks its owner synchronously to take a connection and closes one that nobody took.
 */
#include "protocol/transport/DataSocket.h"

#include <QDateTime>
#include <QSet>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/Cp1252.h"
#include "platform/Net.h"
#include "protocol/transport/FrameCut.h"
#include "platform/SteadyClock.h"

namespace {
// The live-socket set; data sockets live on the user-interface thread only.
QSet<const CDataSocket*>& LiveSockets()
{
    static QSet<const CDataSocket*> live;
    live.reserve(503);
    return live;
}
} // namespace

// ---------------------------------------------------------------- CDataSocket

CDataSocket::CDataSocket(HWND owner) : m_owner(owner), m_buffer(new char[ReceiveBufferSize])
{
    m_buffer[0] = 0;
    m_peerThreadId = gettid();
    LiveSockets().insert(this);
}

CDataSocket::~CDataSocket()
{
    // The notifiers go before the descriptor is closed, since they must not watch a closed one,
    // and TLS ends while its descriptor is still open.
    LiveSockets().remove(this);
    delete m_readNotifier;
    delete m_writeNotifier;
    EndTls();
    if (m_fd >= 0) ::shutdown(m_fd, SHUT_RDWR);
    Net::Close(m_fd);
    m_registrations.clear();
}

// Looks up the address only and never reads through it, so the pointer may belong to a socket that
// has since been deleted, as one carried by a posted message can.
bool CDataSocket::IsLive(const CDataSocket* socket)
{
    return LiveSockets().contains(socket);
}

bool CDataSocket::Create(int receiveBuffer, int sendBuffer)
{
    Net::Close(m_fd);
    m_fd = Net::NewTcpSocket();
    if (m_fd < 0) return false;
    // Both sizes must be positive, otherwise the system's defaults stay.
    if (receiveBuffer > 0 && sendBuffer > 0) Net::SetBufferSizes(m_fd, receiveBuffer, sendBuffer);
    return true;
}

bool CDataSocket::Connect(const QString& host, int port)
{
    if (m_fd < 0 && !Create()) return false;
    // Kept for StartTls, which hands the host name to the TLS session.
    m_connectHost = host;
    if (Net::StartConnect(m_fd, Cp1252::Encode(host), port) != 0) return false;
    // While this is set only the write notifier is on: a finished attempt, good or bad, shows as a
    // writable socket, and OnSend passes its result to OnConnect.
    m_connecting = true;
    ArmNotifiers();
    return true;
}

// Takes the descriptor over; the destructor closes it. With arm false no notifier exists until
// something calls ArmNotifiers, for example a send that has to queue.
void CDataSocket::Attach(int fd, bool arm)
{
    Net::Close(m_fd);
    m_fd = fd;
    Net::LocalAddress(fd, m_localIp, m_localPort);
    Net::PeerAddress(fd, m_peerIp, m_peerPort);
    m_localHostName = Net::ComputerName();
    if (arm) ArmNotifiers();
}

// Safe to call repeatedly: the notifiers are made once, and after that only switched.
void CDataSocket::ArmNotifiers()
{
    if (m_fd < 0) return;
    if (!m_readNotifier) {
        m_readNotifier = new QSocketNotifier(qintptr(m_fd), QSocketNotifier::Read, this);
        connect(m_readNotifier, &QSocketNotifier::activated, this, [this] { OnReceive(0); });
        m_writeNotifier = new QSocketNotifier(qintptr(m_fd), QSocketNotifier::Write, this);
        connect(m_writeNotifier, &QSocketNotifier::activated, this, [this] { OnSend(0); });
    }
    const bool bad = m_state == SocketStates::Bad;
    m_readNotifier->setEnabled(!m_connecting && !bad);
    // An idle socket is nearly always writable, so this notifier may be on only when there is
    // something to do, or it would fire without end. Data queued during a TLS handshake does not
    // count yet; only the handshake itself may ask for writing.
    m_writeNotifier->setEnabled(
        !bad && (m_connecting || m_tlsWantsWrite || (!m_queue.Empty() && (!m_tls.Started() || m_tls.Ready()))));
}

// The message carries the pointer, not a copy, so text must be a literal or otherwise outlive the
// message.
void CDataSocket::Fail(const char* text)
{
    m_state = SocketStates::Bad;
    ArmNotifiers();
    PostMessage(m_owner, SocketMsgs::Failed, WPARAM(this), LPARAM(text));
}

// Reports an end by the peer, apart from Failed: text is null for a plain socket and set for a TLS
// one.
void CDataSocket::PostClosed(const char* text)
{
    m_state = SocketStates::Bad;
    ArmNotifiers();
    PostMessage(m_owner, SocketMsgs::Closed, WPARAM(this), LPARAM(text));
}

void CDataSocket::OnConnect(int error)
{
    m_connecting = false;
    if (error == 0) {
        m_localHostName = Net::ComputerName().left(128);
        Net::LocalAddress(m_fd, m_localIp, m_localPort);
        Net::PeerAddress(m_fd, m_peerIp, m_peerPort);
        Net::SetLingerReset(m_fd);
        // With m_connecting cleared, this turns reading on, and leaves writing on only if data was
        // queued during the attempt.
        ArmNotifiers();
    } else if (m_readNotifier) {
        // A failed attempt does not set the state to Bad, so ArmNotifiers would turn reading on;
        // both notifiers are switched off by hand instead.
        m_readNotifier->setEnabled(false);
        m_writeNotifier->setEnabled(false);
    }
    PostMessage(m_owner, SocketMsgs::Connect, WPARAM(this), LPARAM(error));
}

void CDataSocket::OnClose(int)
{
    PostClosed(nullptr);
}

// ---------------------------------------------------------------- sending

bool CDataSocket::SendMsg(CBaseMsg& msg, bool reportErrors)
{
    if (m_state == SocketStates::Bad) return false;
    QByteArray bytes;
    if (!msg.Encode(bytes)) return false;
    if (msg.GetType() != MsgTypes::LogoutMsg || m_fd < 0)
        return SendData(bytes.constData(), int(bytes.size()), reportErrors);
    // A logout leaves at once, before the connection is closed.
    const bool noDelay = Net::GetNoDelay(m_fd);
    // Without this, Nagle's algorithm could hold a small message back while earlier data is
    // unacknowledged. The previous setting is restored after the send.
    Net::SetNoDelay(m_fd, true);
    const bool ok = SendData(bytes.constData(), int(bytes.size()), reportErrors);
    Net::SetNoDelay(m_fd, noDelay);
    return ok;
}

bool CDataSocket::SendData(const char* data, int len, bool reportErrors)
{
    if (len < 1) len = data ? int(strlen(data)) : 0;
    if (m_state == SocketStates::Bad || m_fd < 0) return false;
    // Nothing to send counts as success, which includes null data without a length.
    if (len == 0) return true;
    return m_tls.Started() ? SendTls(data, len, reportErrors) : SendPlain(data, len, reportErrors);
}

bool CDataSocket::SendPlain(const char* data, int len, bool reportErrors)
{
    // A direct send needs an established connection and an empty queue, or bytes would go out of
    // order. SendNow moves data and len on: of 500 bytes with 300 taken, 200 are queued below.
    if (m_queue.Empty() && !m_connecting && Net::SendNow(m_fd, data, len) != 0) {
        m_state = SocketStates::Bad;
        ArmNotifiers();
        // Without reportErrors only the message is left out; the state is Bad and the result false
        // all the same.
        if (reportErrors) PostMessage(m_owner, SocketMsgs::Failed, WPARAM(this), LPARAM("Send error"));
        return false;
    }
    if (len == 0) return true;
    if (!QueueData(data, len)) {
        Fail("Msg queue too long");
        return false;
    }
    ArmNotifiers();
    return true;
}

bool CDataSocket::SendTls(const char* data, int len, bool reportErrors)
{
    // Before the handshake is done, or behind waiting data, bytes may only be queued.
    // ContinueHandshake or OnSend sends them later.
    if (!m_tls.Ready() || !m_queue.Empty()) {
        if (!QueueData(data, len)) {
            // A queue that cannot take the bytes fails the connection whatever the
            // report flag says: the bytes would be lost otherwise.
            Fail("Msg queue too long");
            return false;
        }
        ArmNotifiers();
        return true;
    }
    switch (m_tls.Write(data, len)) {
    case Tls::Io::Ok: return true;
    case Tls::Io::WantRead:
    case Tls::Io::WantWrite:
        m_tlsWantsWrite = true;
        // Write reports no partial count, so all len bytes are queued and presented again, not
        // just a remainder as in SendPlain.
        if (!QueueData(data, len)) {
            Fail("Msg queue too long");
            return false;
        }
        ArmNotifiers();
        return true;
    default:
        m_lastTlsError = m_tls.LastError();
        m_state = SocketStates::Bad;
        ArmNotifiers();
        if (reportErrors) PostMessage(m_owner, SocketMsgs::Failed, WPARAM(this), LPARAM("SSL send error"));
        return false;
    }
}

bool CDataSocket::QueueData(const char* data, int len)
{
    // Tested before adding, so a queue of exactly QueueLimit buffers still takes data.
    if (m_queue.Count() > QueueLimit) return false;
    if (m_tls.Started()) return QueueTls(data, len);
    m_queue.Append(data, len);
    return true;
}

bool CDataSocket::QueueTls(const char* data, int len)
{
    // The head buffer may be waiting for a retry, which must present the same bytes:
    // nothing is ever added to it.
    if (m_queue.Empty()) {
        CJuxSendBuf* b = m_queue.NewBuf();
        if (len <= CSendBuf::Size) {
            memcpy(b->m_data, data, size_t(len));
            b->m_used = len;
            b->m_unsent = len;
        } else {
            // Data too large for the buffer's own array gets a block of its own, so that it is
            // still presented as one write.
            b->m_block = new char[size_t(len)];
            memcpy(b->m_block, data, size_t(len));
            b->m_sendPtr = b->m_block;
            b->m_used = len;
            b->m_unsent = -1;
        }
        return true;
    }
    // With one buffer, head and tail are the same, so a second is made for Append to fill. With
    // two or more the tail is already separate. When the head is popped and one remains, that one
    // becomes untouchable in turn.
    if (m_queue.Count() == 1) m_queue.NewBuf();
    m_queue.Append(data, len);
    return true;
}

// A writable socket means one of three things, tested in this order: the connection attempt ended,
// the handshake can go on, or the queue can be drained.
void CDataSocket::OnSend(int)
{
    if (m_connecting) {
        OnConnect(Net::PendingError(m_fd));
        return;
    }
    if (m_state == SocketStates::Bad) return;
    if (m_tls.Started() && !m_tls.Ready()) {
        ContinueHandshake();
        return;
    }
    if (m_tls.Started())
        SendQueuedDataSsl();
    else
        SendQueuedData();
    // Turns the write notifier off again once the queue is empty.
    if (m_state != SocketStates::Bad) ArmNotifiers();
}

void CDataSocket::SendQueuedData()
{
    while (!m_queue.Empty()) {
        CJuxSendBuf* b = m_queue.Head();
        if (Net::SendNow(m_fd, b->m_sendPtr, b->m_unsent) != 0) {
            m_queue.PopHead();
            Fail("Send error");
            return;
        }
        // SendNow has moved m_sendPtr and m_unsent, so the next call goes on with the unsent rest
        // of this buffer.
        if (b->m_unsent > 0) return; // would block
        m_queue.PopHead();
    }
}

void CDataSocket::SendQueuedDataSsl()
{
    m_tlsWantsWrite = false;
    while (!m_queue.Empty()) {
        CJuxSendBuf* b = m_queue.Head();
        // Passes m_used, the full length, and not a remainder: a blocked write leaves the head as
        // it was, and the retry presents the same bytes.
        switch (m_tls.Write(b->m_sendPtr, b->m_used)) {
        case Tls::Io::Ok: m_queue.PopHead(); break;
        case Tls::Io::WantRead:
        case Tls::Io::WantWrite: m_tlsWantsWrite = true; return;
        default:
            m_lastTlsError = m_tls.LastError();
            m_queue.PopHead();
            Fail("SendQueuedDataSsl");
            return;
        }
    }
}

void CDataSocket::FillSourceInfo(CBaseMsg& msg) const
{
    msg.m_SourceHostName = m_localHostName;
    msg.m_SourceIp = m_localIp;
    msg.m_SourcePort = quint32(m_localPort);
    // A thread id that is already set is kept; only 0 is filled in.
    if (msg.m_SourceThreadId == 0) msg.m_SourceThreadId = qint32(gettid());
}

// ---------------------------------------------------------------- TLS

bool CDataSocket::StartTls(SSL_CTX* ctx)
{
    // Ends an earlier session first and frees its context.
    EndTls();
    // From here the socket owns ctx, even if the setup below fails: EndTls frees it. With null, a
    // client context is made.
    m_tlsContext = ctx;
    QByteArray error;
    if (!m_tlsContext) m_tlsContext = Tls::NewClientContext(&error);
    if (!m_tlsContext || m_fd < 0 || !m_tls.Start(m_tlsContext, m_fd, true, Cp1252::Encode(m_connectHost))) {
        Fail("SSL setup failed");
        return false;
    }
    ContinueHandshake();
    // True does not mean that the handshake is complete, only that it has not failed; the
    // notifiers carry it on.
    return m_state != SocketStates::Bad;
}

void CDataSocket::ContinueHandshake()
{
    m_tlsWantsWrite = false;
    switch (m_tls.Handshake()) {
    case Tls::Io::Ok:
        ArmNotifiers();
        // Sends what was queued while the handshake ran. This can fail the socket or leave it
        // blocked, hence the second arming afterwards.
        SendQueuedDataSsl();
        if (m_state != SocketStates::Bad) ArmNotifiers();
        break;
    case Tls::Io::WantWrite:
        m_tlsWantsWrite = true;
        ArmNotifiers();
        break;
    case Tls::Io::WantRead: ArmNotifiers(); break;
    default:
        m_lastTlsError = m_tls.LastError();
        Fail(m_tls.VerifyFailed() ? "SSL server certificate not trusted" : "SSL handshake failed");
        break;
    }
}

void CDataSocket::EndTls()
{
    // The session ends before its context is freed. Clearing the pointer lets this run again, as
    // it does when StartTls is followed by the destructor, without freeing twice.
    m_tls.End();
    if (m_tlsContext) Tls::FreeContext(m_tlsContext);
    m_tlsContext = nullptr;
}

// ---------------------------------------------------------------- receiving

void CDataSocket::OnReceive(int)
{
    if (m_state == SocketStates::Bad || m_fd < 0) return;
    if (m_tls.Started()) {
        if (!m_tls.Ready()) {
            ContinueHandshake();
            // Once the handshake is complete, reading goes on at once, because application data
            // may have arrived with its last bytes and already sit in the session.
            if (!m_tls.Ready()) return;
        }
        m_lastReceiveTime = SteadyClock::NowSecs();
        ReadTls();
        return;
    }
    m_lastReceiveTime = SteadyClock::NowSecs();
    const int room = ReceiveRoom();
    const ssize_t n = ::recv(m_fd, m_buffer.get() + m_held, size_t(room), 0);
    if (n > 0) {
        Received(int(n));
    } else if (n == 0) {
        // A result of 0 is the peer's orderly end. The errors exempted below are temporary: the
        // notifier fires again when data is there.
        PostClosed(nullptr);
    } else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
        Fail("Receive error");
    }
}

void CDataSocket::ReadTls()
{
    // Read until the session has nothing more: bytes it holds raise no notification.
    for (;;) {
        int n = 0;
        const int room = ReceiveRoom();
        const Tls::Io r = m_tls.Read(m_buffer.get() + m_held, room, n);
        if (r == Tls::Io::Ok) {
            Received(n);
            // IsLive comes first, because m_state may not be read once the socket is gone.
            if (!IsLive(this) || m_state == SocketStates::Bad) return;
            continue;
        }
        if (r == Tls::Io::WantRead) return;
        if (r == Tls::Io::WantWrite) {
            m_tlsWantsWrite = true;
            ArmNotifiers();
            return;
        }
        m_lastTlsError = m_tls.LastError();
        if (r == Tls::Io::Closed)
            PostClosed("SSL socket closed");
        else
            Fail("SSL read error");
        return;
    }
}

// With a limit of 1000 and 400 bytes held, the room is 601, so the total can reach 1001 and
// Received can tell that the limit was passed. The last byte of the buffer stays free for the
// closing zero.
int CDataSocket::ReceiveRoom() const
{
    // One byte beyond the bound, so that an unfinished frame that passes it shows.
    return qMin(ReceiveBufferSize - 1, m_unfinishedLimit + 1) - m_held;
}

void CDataSocket::Received(int n)
{
    m_held += n;
    m_buffer[m_held] = 0;
    ProcessReceivedData();
    // Tested after the cutting, so only the unfinished remainder counts, not whole frames that
    // came with it.
    if (m_held > m_unfinishedLimit && IsLive(this) && m_state != SocketStates::Bad) Fail("Msg too long");
}

void CDataSocket::ProcessReceivedData()
{
    char* buf = m_buffer.get();
    const FrameCut::CutResult cut = FrameCut::CutFrames(
        buf, m_held,
        [this](std::unique_ptr<CBaseMsg> msg) {
            if (msg->GetType() == MsgTypes::PingMsg) return true; // consumed, never answered
            // The posted message takes ownership of the frame's message. Returning false stops the
            // cutting when the socket is gone or Bad.
            PostMessageOwning(m_owner, SocketMsgs::Received, WPARAM(this), msg.release());
            return IsLive(this) && m_state != SocketStates::Bad;
        },
        &m_missing);
    if (cut.error) Fail(cut.error);
    const int pos = cut.used;
    if (pos > 0) {
        // The unfinished tail moves to the front, where the next read continues it; the areas can
        // overlap, hence memmove.
        memmove(buf, buf + pos, size_t(m_held - pos));
        m_held -= pos;
        buf[m_held] = 0;
    }
}

// ---------------------------------------------------------------- CListenSocket

CListenSocket::CListenSocket(HWND owner) : m_owner(owner) {}

CListenSocket::~CListenSocket()
{
    delete m_notifier;
    Net::Close(m_fd);
}

bool CListenSocket::Listen(int port, int backlog)
{
    // Listening again replaces the old socket, whose notifier must go before its descriptor does.
    delete m_notifier;
    m_notifier = nullptr;
    Net::Close(m_fd);
    m_fd = Net::ListenLoopback(port, backlog, &m_failedStep);
    if (m_fd < 0) return false;
    QString ip;
    // Reads the port back, so that with a requested port of 0, where the system picks one, m_port
    // holds the real number.
    Net::LocalAddress(m_fd, ip, m_port);
    m_notifier = new QSocketNotifier(qintptr(m_fd), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] { OnAccept(); });
    return true;
}

void CListenSocket::OnAccept()
{
    m_accepted = false;
    const int error = Net::PendingError(m_fd);
    // SendMessage returns only after the owner has handled it, so the owner must accept within
    // that call; AcceptHandle notes success in m_accepted, which is cleared beforehand.
    SendMessage(m_owner, error == 0 ? SocketMsgs::Accept : SocketMsgs::AcceptError, WPARAM(this), 0);
    if (!m_accepted && m_fd >= 0 && error == 0) {
        // Nobody took the connection: refuse it rather than be told again and again.
        int fd = Net::AcceptOne(m_fd);
        if (fd < 0 && (errno == EMFILE || errno == ENFILE)) {
            // Out of descriptors: the connection stays pending; asked again after a pause
            // instead of at once, again and again.
            m_notifier->setEnabled(false);
            QTimer::singleShot(AcceptPauseMs, this, [this] {
                // Listen may have removed the notifier during the pause. With this as the timer's
                // context, nothing runs after the listener is destroyed.
                if (m_notifier) m_notifier->setEnabled(true);
            });
        }
        Net::Close(fd);
    }
}

// The caller owns the returned descriptor. A failed try leaves m_accepted false, so OnAccept then
// deals with the connection itself.
int CListenSocket::AcceptHandle(QString* peerIp, int* peerPort)
{
    const int fd = Net::AcceptOne(m_fd, peerIp, peerPort);
    if (fd >= 0) m_accepted = true;
    return fd;
}

bool CListenSocket::Accept(CDataSocket& socket)
{
    const int fd = AcceptHandle();
    if (fd < 0) return false;
    socket.Attach(fd, m_armAccepted);
    return true;
}
