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

// ---------------------------------------------------------------- TestCa

bool TestCa::Run(const QStringList& args)
{
    QProcess p;
    p.setWorkingDirectory(m_dir.path());
    p.start(QStringLiteral("openssl"), args);
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool TestCa::Make()
{
    if (!m_dir.isValid()) return false;
    const QString d = m_dir.path() + '/';
    caFile = d + "ca.pem";
    otherCaFile = d + "other-ca.pem";
    certFile = d + "server.pem";
    keyFile = d + "server.key";
    wrongNameCert = d + "wrong.pem";
    auto makeCa = [&](const QString& name, const QString& cn) {
        return Run({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=" + cn, "-keyout",
                    name + ".key", "-out", name + ".pem"});
    };
    auto makeCert = [&](const QString& out, const QString& san) {
        QFile ext(d + out + ".ext");
        if (!ext.open(QIODevice::WriteOnly)) return false;
        ext.write(("subjectAltName=" + san + "\n").toLatin1());
        ext.close();
        return Run({"x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial",
                    "-days", "2", "-extfile", out + ".ext", "-out", out + ".pem"});
    };
    return makeCa("ca", "Orvix Test CA") && makeCa("other-ca", "Other CA") &&
           Run({"req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=orvix-sim", "-keyout", "server.key", "-out",
                "server.csr"}) &&
           makeCert("server", "IP:127.0.0.1") && makeCert("wrong", "DNS:wrong.example");
}

// ---------------------------------------------------------------- RawPeer

RawPeer::~RawPeer()
{
    Net::Close(client);
    Net::Close(m_listen);
}

bool RawPeer::Listen()
{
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
    while (done < bytes.size() && t.elapsed() < 5000) {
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
    QByteArray out;
    char buf[65536];
    for (;;) {
        const ssize_t n = ::recv(client, buf, sizeof buf, 0);
        if (n <= 0) break;
        out.append(buf, n);
    }
    return out;
}

void RawPeer::CloseClient()
{
    Net::Close(client);
}

QByteArray TextFrame(int type, const QByteArray& body)
{
    return "1=" + QByteArray::number(body.size()).rightJustified(6, '0') +
           "~2=" + QByteArray::number(type).rightJustified(4, '0') + "~" + body;
}

// ---------------------------------------------------------------- ZStream

ZStream::ZStream()
{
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
        deflate(z, Z_SYNC_FLUSH);
        out.append(chunk, qsizetype(sizeof chunk - z->avail_out));
    } while (z->avail_out == 0);
    return out;
}
