/*
 * Plays the remote end of a loopback connection and builds the plain and compressed bytes that
 * tests send through it. A RawPeer listens, accepts one client and then exchanges raw bytes with
 * it, in that order. A ZStream keeps its compression state between calls, so successive pieces
 * continue one stream.
 */
#include "transport/TransportHelpers.h"

#include <QCoreApplication>
#include <QThread>
#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include "core/global/Global.h"
#include "platform/Net.h"
#include "protocol/MsgTestUtil.h"

// ---------------------------------------------------------------- RawPeer

RawPeer::~RawPeer()
{
    Net::Close(client);
    Net::Close(m_listen);
}

bool RawPeer::Listen()
{
    // The system picks a free port, and LocalAddress reads it back into port.
    m_listen = Net::ListenLoopback(0, 5);
    QString ip;
    return m_listen >= 0 && Net::LocalAddress(m_listen, ip, port);
}

bool RawPeer::AcceptWithin(int timeoutMs)
{
    return WaitFor(
        [this] {
            client = Net::AcceptOne(m_listen);
            return client >= 0;
        },
        timeoutMs);
}

bool RawPeer::Write(const QByteArray& bytes)
{
    qsizetype done = 0;
    QElapsedTimer t;
    t.start();
    // Partial sends continue from done; a full buffer runs the event loop for up to 5 ms, so a
    // receiver on this thread can drain it.
    while (done < bytes.size() && t.elapsed() < 5000) {
        // Without MSG_NOSIGNAL, writing to a closed connection would kill the process with
        // SIGPIPE.
        const ssize_t n = ::send(client, bytes.constData() + done, size_t(bytes.size() - done), MSG_NOSIGNAL);
        if (n > 0)
            done += n;
        else if (n < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        else
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return done == bytes.size();
}

QByteArray RawPeer::ReadAvailable()
{
    return ReadAvailableBytes(client);
}

void RawPeer::CloseClient()
{
    Net::Close(client);
}

QByteArray TextFrame(int type, const QByteArray& body)
{
    return MsgTest::TextFrame(type, body, QByteArray()); // the routing part is the caller's, in body
}

QByteArray GeneralFrame(const QByteArray& value)
{
    return TextFrame(MsgTypes::GeneralMsg, "690=1~12=1~147=" + value + "~");
}

// ---------------------------------------------------------------- ZStream

ZStream::ZStream()
{
    // Zeroed allocator fields make zlib use its own.
    auto* z = new z_stream{};
    deflateInit(z, Z_DEFAULT_COMPRESSION);
    m_z = z;
}

ZStream::~ZStream()
{
    auto* z = static_cast<z_stream*>(m_z);
    deflateEnd(z);
    delete z;
}

QByteArray ZStream::Deflate(const QByteArray& in)
{
    auto* z = static_cast<z_stream*>(m_z);
    QByteArray out;
    z->next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
    z->avail_in = uInt(in.size());
    do {
        char chunk[65536];
        z->next_out = reinterpret_cast<Bytef*>(chunk);
        z->avail_out = sizeof chunk;
        // The flush makes all input so far decodable at once; a completely filled chunk means more
        // output may wait, so the loop repeats.
        deflate(z, Z_SYNC_FLUSH);
        out.append(chunk, qsizetype(sizeof chunk - z->avail_out));
    } while (z->avail_out == 0);
    return out;
}
