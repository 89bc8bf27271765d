#include "bridges/common/LoopbackFrame.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <QtEndian>
#include <cstring>

namespace Loopback {

CFrameWriter::CFrameWriter(quint16 kind)
{
    m_frame.resize(HeaderBytes);
    qToLittleEndian<quint16>(kind, m_frame.data() + 4);
}

CFrameWriter& CFrameWriter::PutU8(quint8 v)
{
    m_frame.append(char(v));
    return *this;
}

CFrameWriter& CFrameWriter::PutI32(qint32 v)
{
    char b[4];
    qToLittleEndian<qint32>(v, b);
    m_frame.append(b, 4);
    return *this;
}

CFrameWriter& CFrameWriter::PutI64(qint64 v)
{
    char b[8];
    qToLittleEndian<qint64>(v, b);
    m_frame.append(b, 8);
    return *this;
}

CFrameWriter& CFrameWriter::PutF64(double v)
{
    quint64 bits;
    std::memcpy(&bits, &v, 8);
    return PutI64(qint64(bits));
}

CFrameWriter& CFrameWriter::PutBytes(const QByteArray& bytes)
{
    PutI32(qint32(bytes.size()));
    m_frame.append(bytes);
    return *this;
}

QByteArray CFrameWriter::Frame() const
{
    QByteArray frame = m_frame;
    qToLittleEndian<quint32>(quint32(frame.size() - HeaderBytes), frame.data());
    return frame;
}

bool CFrameReader::Take(void* out, qsizetype n)
{
    if (Left() < n) {
        m_pos = m_body.size();
        return false;
    }
    std::memcpy(out, m_body.constData() + m_pos, size_t(n));
    m_pos += n;
    return true;
}

bool CFrameReader::GetU8(quint8& v)
{
    return Take(&v, 1);
}

bool CFrameReader::GetI32(qint32& v)
{
    char b[4];
    if (!Take(b, 4)) return false;
    v = qFromLittleEndian<qint32>(b);
    return true;
}

bool CFrameReader::GetI64(qint64& v)
{
    char b[8];
    if (!Take(b, 8)) return false;
    v = qFromLittleEndian<qint64>(b);
    return true;
}

bool CFrameReader::GetF64(double& v)
{
    qint64 bits;
    if (!GetI64(bits)) return false;
    std::memcpy(&v, &bits, 8);
    return true;
}

bool CFrameReader::GetBytes(QByteArray& bytes)
{
    qint32 n;
    if (!GetI32(n)) return false;
    if (n < 0 || n > Left()) {
        m_pos = m_body.size();
        return false;
    }
    bytes = m_body.mid(m_pos, n);
    m_pos += n;
    return true;
}

bool CFrameReader::GetText(QString& text)
{
    QByteArray bytes;
    if (!GetBytes(bytes)) return false;
    text = QString::fromLatin1(bytes);
    return true;
}

bool CFrameDecoder::Next(quint16& kind, QByteArray& body)
{
    if (m_failed || m_buffer.size() - m_pos < HeaderBytes) return false;
    const char* p = m_buffer.constData() + m_pos;
    const quint32 length = qFromLittleEndian<quint32>(p);
    if (length > MaxBody) {
        m_failed = true;
        m_buffer.clear();
        m_pos = 0;
        return false;
    }
    if (quint64(m_buffer.size() - m_pos) < quint64(HeaderBytes) + length) return false;
    kind = qFromLittleEndian<quint16>(p + 4);
    body = m_buffer.mid(m_pos + HeaderBytes, qsizetype(length));
    m_pos += HeaderBytes + qsizetype(length);
    // Drop what was read once it is most of the buffer.
    if (m_pos > 65536 && m_pos * 2 > m_buffer.size()) {
        m_buffer.remove(0, m_pos);
        m_pos = 0;
    } else if (m_pos == m_buffer.size()) {
        m_buffer.clear();
        m_pos = 0;
    }
    return true;
}

CChannel::CChannel() : m_socket(new QTcpSocket(this))
{
    Wire();
}

CChannel::CChannel(QTcpSocket* accepted) : m_socket(accepted)
{
    m_socket->setParent(this);
    Wire();
}

CChannel::~CChannel()
{
    m_ended = true;
    m_socket->abort();
}

void CChannel::Wire()
{
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    connect(m_socket, &QTcpSocket::connected, this, [this] {
        m_heard.start();
        if (m_keepAlive) m_keepAlive->start();
        if (onConnected) onConnected();
    });
    connect(m_socket, &QTcpSocket::readyRead, this, [this] { ReadAll(); });
    connect(m_socket, &QTcpSocket::disconnected, this, [this] { Ended(QStringLiteral("closed")); });
    connect(m_socket, &QTcpSocket::errorOccurred, this, [this] { Ended(m_socket->errorString()); });
}

void CChannel::Connect(const QString& host, int port)
{
    m_ended = false;
    m_socket->connectToHost(host, quint16(port));
}

void CChannel::KeepAlive(int everyMs, int silentMs)
{
    if (!m_keepAlive) {
        m_keepAlive = new QTimer(this);
        connect(m_keepAlive, &QTimer::timeout, this, [this] { CheckAlive(); });
    }
    m_keepAlive->setInterval(qMax(1, everyMs));
    m_silentMs = silentMs;
    if (IsConnected()) {
        m_heard.start();
        m_keepAlive->start();
    }
}

void CChannel::CheckAlive()
{
    if (m_ended || !IsConnected()) {
        m_keepAlive->stop();
        return;
    }
    if (m_heard.isValid() && m_heard.elapsed() >= m_silentMs) {
        m_keepAlive->stop();
        Ended(QStringLiteral("no answer for %1 s").arg(m_silentMs / 1000.0));
        m_socket->abort();
        return;
    }
    Send(CFrameWriter(KeepAliveKind).Frame());
}

bool CChannel::IsConnected() const
{
    return m_socket->state() == QAbstractSocket::ConnectedState;
}

bool CChannel::Send(const QByteArray& frame)
{
    if (!IsConnected()) return false;
    return m_socket->write(frame) == frame.size();
}

void CChannel::Close()
{
    m_socket->disconnectFromHost();
}

void CChannel::ReadAll()
{
    QPointer<CChannel> alive(this);
    m_decoder.Feed(m_socket->readAll());
    m_heard.start();
    quint16 kind;
    QByteArray body;
    while (alive && m_decoder.Next(kind, body)) {
        // A watched channel's keep-alives come back to it and go no further.
        if (m_keepAlive && kind == KeepAliveKind) continue;
        if (onFrame) onFrame(kind, body);
    }
    if (alive && m_decoder.Failed()) {
        Ended(QStringLiteral("malformed frame"));
        m_socket->abort();
    }
}

void CChannel::Ended(const QString& reason)
{
    if (m_ended) return;
    m_ended = true;
    if (m_keepAlive) m_keepAlive->stop();
    if (onClosed) onClosed(reason);
}

} // namespace Loopback
