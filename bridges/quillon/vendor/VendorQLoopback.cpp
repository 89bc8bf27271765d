/*
 * Carries the library's requests and events over one framed channel per service. For an open,
 * Forward only stores the address, user and flags, which Opened needs when it starts the channel.
 * Later requests are matched to a channel by their handle and pass through Send, which holds them
 * until the connect completes. Events that arrive go into the base class's queue. After a loss,
 * ChannelLost sets a timer that runs StartChannel again with the stored login values.
 */
#include "bridges/quillon/vendor/VendorQLoopback.h"

#include <QTcpSocket>

#include "bridges/common/LoopbackFrame.h"
#include "bridges/common/QuillonWire.h"

using namespace VendorQ;

CVendorQLoopback::CVendorQLoopback() = default;

CVendorQLoopback::~CVendorQLoopback()
{
    m_password.fill('\0');
}

// Splits at the last colon, so "host:5000" gives "host" and 5000. Without a colon the outputs stay
// untouched, but a bad port such as "host:70000" returns false with both already written, so
// callers use them only on true.
bool CVendorQLoopback::ParseHostPattern(const QByteArray& pattern, QString& host, int& port)
{
    const qsizetype colon = pattern.lastIndexOf(':');
    if (colon <= 0) return false;
    bool ok = false;
    port = pattern.mid(colon + 1).toInt(&ok);
    host = QString::fromLatin1(pattern.left(colon));
    return ok && port > 0 && port < 65536;
}

bool CVendorQLoopback::QueryBuild(const QByteArray& hostPattern, int timeoutMs)
{
    QString host;
    int port = 0;
    if (!ParseHostPattern(hostPattern, host, port)) return false;
    QTcpSocket socket;
    socket.connectToHost(host, quint16(port));
    if (!socket.waitForConnected(timeoutMs)) return false;
    socket.write(Loopback::CFrameWriter(Loopback::HelloKind).PutU8(quint8(Loopback::QuillonService)).Frame() +
                 Loopback::CFrameWriter(QuillonWire::Info).Frame());
    Loopback::CFrameDecoder decoder;
    // The timeout bounds each wait, not the whole exchange. One read may hold part of a frame or
    // several, so the decoder keeps its bytes between reads and the inner loop skips frames of
    // other kinds until the build arrives.
    while (socket.waitForReadyRead(timeoutMs)) {
        decoder.Feed(socket.readAll());
        quint16 kind = 0;
        QByteArray body;
        while (decoder.Next(kind, body)) {
            Loopback::CFrameReader r(body);
            qint32 build = 0;
            if (kind == QuillonWire::Build && r.GetI32(build)) {
                SetLibraryBuild(build);
                return true;
            }
        }
        if (decoder.Failed()) return false;
    }
    return false;
}

int CVendorQLoopback::Forward(const Call& call)
{
    // An open sends nothing here. Flags are kept per service, but pattern and user only once, so a
    // reopened channel uses those of the latest open.
    if (call.name == "DbcOpenConnection") {
        QString host;
        int port = 0;
        if (!ParseHostPattern(call.symbol, host, port)) return ErrBadArgument;
        m_pattern = call.symbol;
        m_user = call.text;
        m_pendingFlags[int(call.numbers.value(0))] = call.numbers.value(1);
        return Ok;
    }
    // Zero stands for "not found", which works because the service numbers start at 1.
    int service = 0;
    for (const auto& [s, c] : m_channels)
        if (HandleOf(s) == call.handle) service = s;
    if (service == 0) return ErrBadHandle;
    Loopback::CFrameWriter w(QuillonWire::Request);
    w.PutBytes(call.name).PutBytes(call.symbol).PutI32(qint32(qMin<qsizetype>(call.numbers.size(), 16)));
    for (qsizetype i = 0; i < call.numbers.size() && i < QuillonWire::MaxNumbers; ++i)
        w.PutI64(call.numbers[i]);
    w.PutBytes(call.text);
    // Ok means the request was handed to Send, not that the service has answered it.
    Send(service, w.Frame());
    return Ok;
}

void CVendorQLoopback::Send(int service, const QByteArray& frame)
{
    auto it = m_channels.find(service);
    if (it == m_channels.end()) return;
    if (it->second.connected)
        it->second.channel->Send(frame);
    else
        it->second.waiting << frame;
}

void CVendorQLoopback::Opened(int service)
{
    QString host;
    int port = 0;
    if (!ParseHostPattern(m_pattern, host, port)) return;
    m_channels[service].reopenMs = 0;
    StartChannel(service);
}

void CVendorQLoopback::StartChannel(int service)
{
    QString host;
    int port = 0;
    if (!ParseHostPattern(m_pattern, host, port)) return;
    Channel& c = m_channels[service];
    // The old channel loses its callbacks before it is replaced, so a late report from it cannot
    // be taken for one from the new channel.
    if (c.channel) {
        c.channel->onClosed = nullptr;
        c.channel->onFrame = nullptr;
    }
    c.channel = std::make_unique<Loopback::CChannel>();
    c.connected = false;
    Loopback::CChannel* channel = c.channel.get();
    channel->KeepAlive(m_timings.keepAliveMs, m_timings.silentMs);
    channel->onConnected = [this, service] {
        auto it = m_channels.find(service);
        if (it == m_channels.end()) return;
        it->second.connected = true;
        // The list is emptied as it is taken, so a later connect cannot send these frames twice.
        for (const QByteArray& frame : std::exchange(it->second.waiting, {}))
            it->second.channel->Send(frame);
    };
    channel->onFrame = [this, service](quint16 kind, const QByteArray& body) {
        if (kind != QuillonWire::Event) return;
        Loopback::CFrameReader r(body);
        Event e;
        qint32 type = 0, status = 0;
        // A body that is too short or has bytes left over is dropped without queuing an event.
        if (!r.GetI32(type) || !r.GetI32(status) || !r.GetBytes(e.symbol) || !r.GetBytes(e.data) || !r.AtEnd()) return;
        e.type = type;
        e.status = status;
        // The service answered the login: the next loss waits the shortest time again.
        if (type == 0) m_channels[service].reopenMs = 0;
        QueueEvent(service, std::move(e));
    };
    channel->onClosed = [this, service](const QString&) { ChannelLost(service); };
    Loopback::CFrameWriter login(QuillonWire::Login);
    login.PutI32(service).PutBytes(m_user).PutBytes(m_password).PutI64(m_pendingFlags[service]);
    Loopback::CFrameWriter hello(Loopback::HelloKind);
    hello.PutU8(quint8(Loopback::QuillonService));
    // Requests asked while a lost channel waited go after the new login.
    c.waiting.prepend(login.Frame());
    // Prepended last, the hello ends up first: hello, login, then the requests in the order they
    // were asked.
    c.waiting.prepend(hello.Frame());
    channel->Connect(host, port);
}

void CVendorQLoopback::ChannelLost(int service)
{
    auto it = m_channels.find(service);
    if (it == m_channels.end()) return;
    Channel& c = it->second;
    c.connected = false;
    // Frames of the lost channel (its login included) are not sent again.
    c.waiting.clear();
    // A lost service is reported as the library would: a lost-connection event.
    QueueEvent(service, Event{1, -1, {}, {}});
    // With a first wait of 500 ms and a maximum of 4000, successive losses wait 500, 1000, 2000,
    // 4000 and 4000 ms.
    c.reopenMs = c.reopenMs == 0 ? m_timings.reopenFirstMs : qMin(m_timings.reopenMaxMs, c.reopenMs * 2);
    // The restart goes through a timer because this runs inside the lost channel's own onClosed,
    // and StartChannel destroys that channel.
    if (!c.reopen) {
        c.reopen = std::make_unique<QTimer>();
        c.reopen->setSingleShot(true);
        QObject::connect(c.reopen.get(), &QTimer::timeout, [this, service] {
            if (m_channels.count(service)) StartChannel(service);
        });
    }
    c.reopen->start(c.reopenMs);
}

void CVendorQLoopback::Closed(int service)
{
    auto it = m_channels.find(service);
    if (it == m_channels.end()) return;
    if (it->second.reopen) it->second.reopen->stop();
    // The callbacks go first, so a close that was asked for is not handled as a loss, which would
    // queue an event and start the reopen timer.
    it->second.channel->onClosed = nullptr;
    it->second.channel->onFrame = nullptr;
    it->second.channel->Close();
    m_channels.erase(it);
}
