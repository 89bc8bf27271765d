/*
 * Carries one conversation as typed frames over a local socket. Open starts connecting and, once
 * the socket is up, sends the stored Connect frame; the public calls then encode their frames
 * through Send, which drops them unless the socket is connected. Arriving bytes go through the
 * frame reader and out by the callbacks, while errors, disconnects and bad frames meet in Ended.
 */
#include "dde/layer/DdeClient.h"

#include <QLocalSocket>

CDdeClient::CDdeClient(QObject* parent) : QObject(parent) {}

CDdeClient::~CDdeClient()
{
    // The socket is a child, deleted by the QObject destructor when this class's members are
    // already gone, so its signals must not reach the handlers.
    if (m_socket) m_socket->disconnect(this);
}

void CDdeClient::Open(const QString& path, const QByteArray& topic, const QByteArray& service)
{
    delete m_socket;
    m_socket = new QLocalSocket(this);
    m_connected = false;
    m_answered = false;
    m_reached = false;
    m_ended = false;
    m_connect = {.kind = Dde::Connect, .service = service, .topic = topic};
    connect(m_socket, &QLocalSocket::connected, this, [this] {
        m_reached = true;
        Send(m_connect);
    });
    connect(m_socket, &QLocalSocket::readyRead, this, [this] { OnReadyRead(); });
    // Queued, so the handler runs from the event loop and not inside the socket call that raised
    // the signal.
    connect(
        m_socket, &QLocalSocket::disconnected, this, [this] { Ended(); }, Qt::QueuedConnection);
    connect(
        m_socket, &QLocalSocket::errorOccurred, this, [this] { Ended(); }, Qt::QueuedConnection);
    m_socket->connectToServer(path);
}

void CDdeClient::Send(const Dde::Frame& frame)
{
    if (!m_socket || m_socket->state() != QLocalSocket::ConnectedState) return;
    const QByteArray bytes = Dde::Encode(frame);
    if (!bytes.isEmpty()) m_socket->write(bytes);
}

void CDdeClient::AdviseStart(const QByteArray& item, quint16 format)
{
    Send({.kind = Dde::AdviseStart, .format = format, .item = item});
}

void CDdeClient::AdviseStop(const QByteArray& item)
{
    Send({.kind = Dde::AdviseStop, .item = item});
}

quint32 CDdeClient::Request(const QByteArray& item, quint16 format)
{
    // The number is used up even when Send drops the frame, and then no reply carries it.
    const quint32 number = m_nextNumber++;
    Send({.kind = Dde::Request, .format = format, .number = number, .item = item});
    return number;
}

void CDdeClient::Poke(const QByteArray& item, const QByteArray& data)
{
    Send({.kind = Dde::Poke, .item = item, .data = data});
}

void CDdeClient::Execute(const QByteArray& command)
{
    Send({.kind = Dde::Execute, .data = command});
}

void CDdeClient::Close()
{
    if (!m_socket) return;
    Send({.kind = Dde::Disconnect});
    m_socket->flush();
    m_socket->disconnectFromServer();
}

void CDdeClient::OnReadyRead()
{
    m_reader.Append(m_socket->readAll());
    Dde::Frame f;
    for (;;) {
        const auto r = m_reader.Next(f);
        if (r == Dde::CFrameReader::Result::NeedMore) return;
        if (r == Dde::CFrameReader::Result::Bad) {
            m_socket->abort();
            Ended();
            return;
        }
        // Only the first answer to Connect reports the connection.
        if (f.kind == Dde::Ack && f.answered == Dde::Connect && !m_answered) {
            m_answered = true;
            m_connected = f.result == 1;
            if (onConnected) onConnected(m_connected);
        } else if (f.kind == Dde::Ack) {
            if (onAck) onAck(f.answered, f.result == 1, f.item);
        } else if (f.kind == Dde::AdviseData) {
            if (onData) onData(f.item, f.format, f.data);
        } else if (f.kind == Dde::Reply) {
            if (onReply) onReply(f.number, f.result == 1, f.format, f.data);
        }
        if (!m_socket) return;
    }
}

void CDdeClient::Ended()
{
    // An error and a disconnect can both arrive for one end, so only the first counts. With
    // Connect still unanswered, onConnected(false) comes before onClosed.
    if (m_ended) return;
    m_ended = true;
    if (!m_answered && onConnected) onConnected(false);
    m_answered = true;
    if (onClosed) onClosed();
}
