#pragma once
// The loopback framing both vendor layers speak to the simulated vendor: a frame is a 32-bit
// little-endian body length, a 16-bit kind and the body; a body is a sequence of fixed-width
// little-endian numbers and length-prefixed byte strings. Readers check every length against
// what is left before they read; a frame longer than MaxBody fails the stream.
#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <functional>

class QTcpSocket;
class QTimer;

namespace Loopback {

constexpr int HeaderBytes = 6;
// Frame kinds: the hello that opens every connection to the simulated vendor (one byte: the
// service letter), then 100 to 199 Tessaro's service, 200 to 299 Quillon's.
constexpr quint16 HelloKind = 1;
// A keep-alive: the client sends it, the service sends it back (no body).
constexpr quint16 KeepAliveKind = 2;
constexpr char TessaroService = 'T';
constexpr char QuillonService = 'Q';
constexpr quint32 MaxBody = 16u << 20;

// How a vendor layer's connection watches its service and opens again when it is lost: a
// keep-alive every keepAliveMs, the connection ended when nothing came for silentMs, and a new
// connection after reopenFirstMs, the wait doubling up to reopenMaxMs while the service stays away.
struct CLinkTimings {
    int keepAliveMs = 5000;
    int silentMs = 15000;
    int reopenFirstMs = 1000;
    int reopenMaxMs = 30000;
};

class CFrameWriter {
public:
    explicit CFrameWriter(quint16 kind);
    CFrameWriter& PutU8(quint8 v);
    CFrameWriter& PutI32(qint32 v);
    CFrameWriter& PutI64(qint64 v);
    CFrameWriter& PutF64(double v);
    CFrameWriter& PutBytes(const QByteArray& bytes);
    // Latin-1 text: the bridges are 8-bit text programs.
    CFrameWriter& PutText(const QString& text) { return PutBytes(text.toLatin1()); }
    // The whole frame, header included.
    QByteArray Frame() const;

private:
    QByteArray m_frame;
};

class CFrameReader {
public:
    explicit CFrameReader(QByteArray body) : m_body(std::move(body)) {}
    bool GetU8(quint8& v);
    bool GetI32(qint32& v);
    bool GetI64(qint64& v);
    bool GetF64(double& v);
    bool GetBytes(QByteArray& bytes);
    bool GetText(QString& text);
    bool AtEnd() const { return m_pos == m_body.size(); }
    qsizetype Left() const { return m_body.size() - m_pos; }

private:
    bool Take(void* out, qsizetype n);
    QByteArray m_body;
    qsizetype m_pos = 0;
};

// Cuts a byte stream into frames.
class CFrameDecoder {
public:
    void Feed(const QByteArray& bytes) { m_buffer.append(bytes); }
    // The next whole frame; false when none is whole yet or the stream has failed.
    bool Next(quint16& kind, QByteArray& body);
    bool Failed() const { return m_failed; }

private:
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    bool m_failed = false;
};

// One framed connection on the calling thread's event loop: a connect to host:port, or an
// accepted socket. Frames and the end of the connection come back through the callbacks.
class CChannel : public QObject {
    Q_OBJECT
public:
    CChannel();
    explicit CChannel(QTcpSocket* accepted);
    ~CChannel() override;

    void Connect(const QString& host, int port);
    // While connected: a keep-alive every everyMs, and the channel ends ("no answer for N s")
    // when nothing at all came for silentMs. The peer's keep-alives are not passed on.
    void KeepAlive(int everyMs, int silentMs);
    bool Send(const QByteArray& frame);
    bool IsConnected() const;
    void Close();

    std::function<void()> onConnected;
    std::function<void(quint16 kind, const QByteArray& body)> onFrame;
    // Closed by the peer, failed, or a malformed stream (which closes the socket).
    std::function<void(const QString& reason)> onClosed;

private:
    void Wire();
    void ReadAll();
    void Ended(const QString& reason);

    void CheckAlive();

    QTcpSocket* m_socket;
    CFrameDecoder m_decoder;
    bool m_ended = false;
    QTimer* m_keepAlive = nullptr;
    int m_silentMs = 0;
    QElapsedTimer m_heard; // since the last bytes came
};

} // namespace Loopback
