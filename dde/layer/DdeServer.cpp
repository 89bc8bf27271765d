#include "dde/layer/DdeServer.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <algorithm>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/SingleInstance.h"
#include "platform/SteadyClock.h"

namespace Dde {
qint64 SocketPeerUid(qintptr fd)
{
    ucred cred{};
    socklen_t len = sizeof cred;
    if (fd < 0 || ::getsockopt(int(fd), SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || len != sizeof cred) return -1;
    return qint64(cred.uid);
}
} // namespace Dde

char* CDdeConversation::Room(qsizetype n)
{
    if (m_out.size() - m_outUsed < n) m_out.resize(std::max({m_out.size() * 2, m_outUsed + n, qsizetype(4096)}));
    char* at = m_out.data() + m_outUsed;
    m_outUsed += n;
    return at;
}

template <class Write> bool CDdeConversation::Queue(qsizetype size, Write&& write)
{
    if (!m_socket) return false;
    // Nothing is written between the first frame queued and the write: what the socket held then
    // bounds what it holds until the write (its buffer only drains meanwhile), and a socket that
    // ends meanwhile is dropped through the event loop, taking what was queued with it.
    if (m_outUsed == 0) {
        if (m_socket->state() != QLocalSocket::ConnectedState) return false;
        m_unsent = m_socket->bytesToWrite();
    }
    if (size <= 0) return false;
    if (m_unsent + m_outUsed + size > m_server->m_maxUnsent) {
        // The peer reads nothing: it is dropped (the disconnect comes through the event loop).
        m_out.clear();
        m_outUsed = 0;
        m_socket->abort();
        return false;
    }
    write(Room(size));
    if (!m_queued) m_server->QueueWrite(this);
    return true;
}

bool CDdeConversation::Send(const Dde::Frame& frame)
{
    const QByteArray bytes = Dde::Encode(frame);
    if (!Queue(bytes.size(), [&bytes](char* at) { memcpy(at, bytes.constData(), size_t(bytes.size())); })) return false;
    // An answer is not held: it goes with the values before it at the turn's end.
    if (!m_urgent) {
        m_urgent = true;
        m_server->PostWrite();
    }
    return true;
}

bool CDdeConversation::Advise(const QByteArray& item, quint16 format, const QByteArray& data)
{
    return Queue(Dde::AdviseDataSize(item, data), [&](char* at) { Dde::WriteAdviseData(at, format, item, data); });
}

int CDdeConversation::AdviseFrames(const char* frames, const qsizetype* ends, int count, bool allMade)
{
    if (count <= 0) return -1;
    const qsizetype total = ends[count - 1];
    if (allMade)
        if (char* at = AdviseRoom(total)) {
            memcpy(at, frames, size_t(total));
            return -1;
        }
    int first = -1;
    qsizetype at = 0;
    for (int i = 0; i < count; ++i) {
        const qsizetype size = ends[i] - at;
        const char* frame = frames + at;
        if (!Queue(size > 0 ? size : -1, [frame, size](char* to) { memcpy(to, frame, size_t(size)); }) && first < 0)
            first = i;
        at = ends[i];
    }
    return first;
}

char* CDdeConversation::AdviseRoom(qsizetype total)
{
    // Queue's own checks, once for the lot: the frames go together when none would be refused.
    if (total <= 0 || !m_socket || (m_outUsed == 0 && m_socket->state() != QLocalSocket::ConnectedState))
        return nullptr;
    if (m_outUsed == 0) m_unsent = m_socket->bytesToWrite();
    if (m_unsent + m_outUsed + total > m_server->m_maxUnsent) return nullptr;
    char* at = Room(total);
    if (!m_queued) m_server->QueueWrite(this);
    return at;
}

void CDdeConversation::Reply(quint32 number, bool hasData, quint16 format, const QByteArray& data)
{
    Dde::Frame f;
    f.kind = Dde::Reply;
    f.number = number;
    f.result = hasData ? 1 : 0;
    f.format = format;
    if (hasData) f.data = data;
    Send(f);
}

CDdeServer::CDdeServer(IDdeHandler& handler, QObject* parent) : QObject(parent), m_handler(handler) {}

CDdeServer::~CDdeServer()
{
    while (!m_conversations.empty())
        Drop(m_conversations.back().get());
    delete m_server;
}

QString CDdeServer::SocketPath(const QString& service)
{
    const QString folder = UserRuntimeFolder();
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + service;
}

bool CDdeServer::Listen(const QString& path)
{
    if (path.isEmpty()) return false;
    delete m_server;
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(path);
    if (!m_server->listen(path)) return false;
    connect(m_server, &QLocalServer::newConnection, this, [this] { OnNewConnection(); });
    return true;
}

void CDdeServer::OnNewConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        const qintptr fd = socket->socketDescriptor();
        const qint64 uid = peerUid ? peerUid(fd) : Dde::SocketPeerUid(fd);
        if (uid < 0 || uid != qint64(::getuid())) {
            ++m_refusedPeers;
            socket->abort();
            socket->deleteLater();
            continue;
        }
        auto conv = std::make_unique<CDdeConversation>();
        conv->m_server = this;
        conv->m_socket = socket;
        conv->m_id = m_nextId++;
        CDdeConversation* c = conv.get();
        m_conversations.push_back(std::move(conv));
        connect(socket, &QLocalSocket::readyRead, this, [this, c] { OnReadyRead(c); });
        connect(
            socket, &QLocalSocket::disconnected, this, [this, c] { Drop(c); }, Qt::QueuedConnection);
        if (socket->bytesAvailable() > 0) OnReadyRead(c);
    }
}

void CDdeServer::OnReadyRead(CDdeConversation* conv)
{
    if (!conv->m_socket) return;
    conv->m_reader.Append(conv->m_socket->readAll());
    Dde::Frame frame;
    for (;;) {
        const auto r = conv->m_reader.Next(frame);
        if (r == Dde::CFrameReader::Result::NeedMore) return;
        if (r == Dde::CFrameReader::Result::Bad || !Handle(*conv, frame)) {
            if (r == Dde::CFrameReader::Result::Bad || frame.kind != Dde::Disconnect) ++m_badFrames;
            Drop(conv);
            return;
        }
        // A peer dropped while its frames were handled (it read nothing): the rest it sent goes unread.
        if (conv->m_socket->state() == QLocalSocket::UnconnectedState) {
            Drop(conv);
            return;
        }
    }
}

bool CDdeServer::Handle(CDdeConversation& conv, const Dde::Frame& f)
{
    auto ack = [&conv](quint8 kind, bool ok, const QByteArray& item = {}) {
        Dde::Frame a;
        a.kind = Dde::Ack;
        a.answered = kind;
        a.result = ok ? 1 : 0;
        a.item = item;
        conv.Send(a);
    };
    if (!conv.m_connected) {
        if (f.kind != Dde::Connect) return false;
        const bool ok = f.service.compare(ServiceName, Qt::CaseInsensitive) == 0 && m_handler.OnConnect(conv, f.topic);
        ack(Dde::Connect, ok);
        if (!ok) {
            Write(conv); // the refusal goes before the end
            conv.m_socket->disconnectFromServer();
            return true;
        }
        conv.m_connected = true;
        conv.m_topic = f.topic;
        return true;
    }
    switch (f.kind) {
    case Dde::AdviseStart: ack(f.kind, m_handler.OnAdviseStart(conv, f.format, f.item), f.item); return true;
    case Dde::AdviseStop:
        m_handler.OnAdviseStop(conv, f.item);
        ack(f.kind, true, f.item);
        return true;
    case Dde::Request: m_handler.OnRequest(conv, f.number, f.format, f.item); return true;
    case Dde::Poke: ack(f.kind, m_handler.OnPoke(conv, f.item, f.data), f.item); return true;
    case Dde::Execute: ack(f.kind, false); return true;
    default: return false; // a second connect, a disconnect, or a kind of the server's
    }
}

void CDdeServer::QueueWrite(CDdeConversation* conv)
{
    conv->m_queued = true;
    m_toWrite.push_back(conv);
    PostWrite();
}

void CDdeServer::PostWrite()
{
    if (m_writePosted) return;
    m_writePosted = true;
    QMetaObject::invokeMethod(
        this, [this] { WriteQueued(); }, Qt::QueuedConnection);
}

void CDdeServer::WriteQueued()
{
    m_writePosted = false;
    // Every conversation's frames go in the same pass: one conversation's values never come after
    // another's that were queued later. A pass waits while each of them was written less than the
    // interval ago and holds no answer.
    const qint64 now = SteadyClock::NowMSecs();
    qint64 due = -1; // the first held conversation's
    for (const CDdeConversation* conv : m_toWrite) {
        if (!conv->m_queued) continue; // written meanwhile
        const qint64 at = conv->m_writtenAt < 0 || conv->m_urgent ? now : conv->m_writtenAt + m_writeInterval;
        if (due < 0 || at < due) due = at;
    }
    if (due < 0) {
        m_toWrite.clear();
        return;
    }
    if (due <= now) {
        for (size_t i = 0; i < m_toWrite.size(); ++i)
            if (m_toWrite[i]->m_queued) Write(*m_toWrite[i]);
        m_toWrite.clear();
        return;
    }
    if (!m_heldTimer) {
        m_heldTimer = new QTimer(this);
        m_heldTimer->setSingleShot(true);
        m_heldTimer->setTimerType(Qt::PreciseTimer);
        connect(m_heldTimer, &QTimer::timeout, this, [this] { WriteQueued(); });
    }
    const int wait = int(due - now);
    if (!m_heldTimer->isActive() || m_heldTimer->remainingTime() > wait) m_heldTimer->start(wait);
}

void CDdeServer::Write(CDdeConversation& conv)
{
    conv.m_queued = false;
    conv.m_urgent = false;
    const qsizetype used = conv.m_outUsed;
    if (used == 0) return;
    conv.m_outUsed = 0;
    conv.m_writtenAt = SteadyClock::NowMSecs();
    ++m_writes;
    if (conv.m_socket && conv.m_socket->state() == QLocalSocket::ConnectedState) {
        // Straight to the socket when nothing waits before it; what it does not take (a full
        // socket, or an error, which the socket then finds itself) goes through its buffer.
        qsizetype done = 0;
        const qintptr fd = conv.m_socket->socketDescriptor();
        if (fd >= 0 && conv.m_socket->bytesToWrite() == 0) {
            const ssize_t n = ::send(int(fd), conv.m_out.constData(), size_t(used), MSG_DONTWAIT | MSG_NOSIGNAL);
            if (n > 0) done = n;
        }
        if (done < used) {
            conv.m_socket->write(conv.m_out.constData() + done, used - done);
            conv.m_socket->flush();
        }
    }
    // The room stays for the next turn, unless a burst made it large.
    if (conv.m_out.size() > (1 << 20)) conv.m_out.clear();
}

void CDdeServer::Drop(CDdeConversation* conv)
{
    std::erase(m_toWrite, conv);
    const auto it =
        std::find_if(m_conversations.begin(), m_conversations.end(), [conv](const auto& c) { return c.get() == conv; });
    if (it == m_conversations.end()) return;
    std::unique_ptr<CDdeConversation> owned = std::move(*it);
    m_conversations.erase(it);
    if (owned->m_connected) m_handler.OnDisconnect(*owned);
    QLocalSocket* socket = owned->m_socket;
    owned->m_socket = nullptr;
    if (socket) {
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
}
