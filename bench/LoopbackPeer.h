#pragma once
// The server's side of one of the program's connections, on loopback: it accepts the
// connection's connect and writes with blocking sends, so that a writer thread waits in the
// kernel rather than spinning for the CPU the connection's worker needs; and zlib's stream
// for what it writes on a compressed link.
#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <cerrno>
#include <fcntl.h>
#include <sys/socket.h>
#include <zlib.h>

#include "core/session/SocketThread.h"
#include "platform/Net.h"

// Every byte written to a blocking socket, or as many as it took before an error.
inline void WriteAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.constData() + done, size_t(bytes.size() - done), MSG_NOSIGNAL);
        if (n > 0)
            done += n;
        else if (n < 0 && errno != EINTR)
            return;
    }
}

// conn connected to a listener of its own on loopback; the accepted socket blocks. Both
// sockets are closed with it.
class LoopbackPeer {
public:
    explicit LoopbackPeer(CSocketThread& conn) : m_conn(conn)
    {
        QString ip;
        int port = 0;
        Net::LocalAddress(m_listenFd, ip, port);
        conn.Connect("127.0.0.1", port);
        while (m_peer < 0)
            m_peer = Net::AcceptOne(m_listenFd);
        ::fcntl(m_peer, F_SETFL, ::fcntl(m_peer, F_GETFL) & ~O_NONBLOCK);
        while (conn.GetState() != CSocketThread::Connected)
            QCoreApplication::processEvents();
    }
    ~LoopbackPeer()
    {
        Net::Close(m_peer);
        Net::Close(m_listenFd);
    }
    LoopbackPeer(const LoopbackPeer&) = delete;
    LoopbackPeer& operator=(const LoopbackPeer&) = delete;

    int Fd() const { return m_peer; }

    // The server's message that turns the link's compression on, and the connection's switch.
    void TurnOnCompression()
    {
        WriteAll(m_peer, "1=000017~2=0170~690=1~12=1~543=1~");
        while (!m_conn.IsCompressed())
            QCoreApplication::processEvents();
    }

private:
    CSocketThread& m_conn;
    int m_listenFd = Net::ListenLoopback(0, 1);
    int m_peer = -1;
};

// One zlib stream over everything written: each piece deflated and flushed to a byte boundary.
class Deflater {
public:
    Deflater() { deflateInit(&m_z, Z_DEFAULT_COMPRESSION); }
    ~Deflater() { deflateEnd(&m_z); }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    QByteArray Sync(const QByteArray& in)
    {
        QByteArray out(qsizetype(deflateBound(&m_z, uLong(in.size()))) + 64, Qt::Uninitialized);
        m_z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
        m_z.avail_in = uInt(in.size());
        m_z.next_out = reinterpret_cast<Bytef*>(out.data());
        m_z.avail_out = uInt(out.size());
        deflate(&m_z, Z_SYNC_FLUSH);
        out.truncate(out.size() - qsizetype(m_z.avail_out));
        return out;
    }

private:
    z_stream m_z{};
};
