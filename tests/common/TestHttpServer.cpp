/*
 * Serves prepared HTTP answers on a loopback port from a thread of its own. The test registers
 * answers by path, and Serve looks them up when a request is complete, sending one answer or
 * handing over to SendEndless. The mutex guards the answer tables and counters, which both threads
 * use. The server and its sockets belong to a context object on the server thread, so they are
 * created and destroyed through blocking calls to it. Listen has to succeed before Url gives a
 * usable address.
 */
#include "tests/common/TestHttpServer.h"

#include <QHostAddress>
#include <QMutexLocker>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

TestHttpServer::TestHttpServer()
{
    m_thread.setObjectName(QStringLiteral("TestHttpServer"));
    m_thread.start();
    m_context = new QObject;
    // Functions invoked on the context from now on run on the server thread.
    m_context->moveToThread(&m_thread);
}

TestHttpServer::~TestHttpServer()
{
    // The sockets, held or not, go with their context on the server's thread, their handlers first.
    QMetaObject::invokeMethod(
        m_context,
        [this] {
            for (QTcpSocket* s : m_context->findChildren<QTcpSocket*>()) {
                // With its handlers gone, the abort does not count as a close by the client.
                s->disconnect();
                s->abort();
            }
            delete m_context;
        },
        Qt::BlockingQueuedConnection);
    // The event loop ends after the cleanup, because it has to be running to carry that out.
    m_thread.quit();
    m_thread.wait();
}

bool TestHttpServer::Listen()
{
    bool ok = false;
    QMetaObject::invokeMethod(
        m_context,
        [this, &ok] {
            m_server = new QTcpServer(m_context);
            QObject::connect(m_server, &QTcpServer::newConnection, m_server, [this] {
                while (QTcpSocket* socket = m_server->nextPendingConnection()) {
                    socket->setParent(m_context);
                    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { Serve(socket); });
                }
            });
            // Port 0 lets the system choose a free port, which is read back below. The caller is
            // blocked meanwhile, so m_port is set before it goes on.
            ok = m_server->listen(QHostAddress::LocalHost, 0);
            m_port = m_server->serverPort();
        },
        Qt::BlockingQueuedConnection);
    return ok;
}

QString TestHttpServer::Url(const QString& path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path);
}

// Replaces an earlier route for the path. An endless answer for the same path still goes first in
// Serve.
void TestHttpServer::Set(const QString& path, const Route& route)
{
    const QMutexLocker lock(&m_mutex);
    m_routes[path] = route;
}

void TestHttpServer::SetBody(const QString& path, const QByteArray& body)
{
    Route r;
    r.body = body;
    Set(path, r);
}

void TestHttpServer::SetEndless(const QString& path, const QByteArray& chunk, int chunkMs)
{
    const QMutexLocker lock(&m_mutex);
    m_endless[path] = {chunk, chunkMs};
}

void TestHttpServer::SetEndlessHeader(const QString& path, int chunkMs)
{
    const QMutexLocker lock(&m_mutex);
    // Each piece is one complete header line of 1009 bytes: 7 for the name, 1000 of padding and 2
    // for the line end.
    m_endless[path] = {"X-Pad: " + QByteArray(1000, 'x') + "\r\n", chunkMs, true};
}

int TestHttpServer::Hits(const QString& path) const
{
    const QMutexLocker lock(&m_mutex);
    return m_hits.value(path);
}

// Counts the bytes given to the socket for an endless answer, chunk framing included but not the
// opening header. Other paths give 0.
qint64 TestHttpServer::Sent(const QString& path) const
{
    const QMutexLocker lock(&m_mutex);
    return m_sent.value(path);
}

// Counts closed connections of endless answers; ordinary ones are not counted.
int TestHttpServer::Closed(const QString& path) const
{
    const QMutexLocker lock(&m_mutex);
    return m_closed.value(path);
}

void TestHttpServer::Serve(QTcpSocket* socket)
{
    // A request may arrive in several reads, so the part received so far is kept on the socket.
    QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", request);
    // Nothing is sent before the blank line that ends the headers, and the flag keeps later bytes
    // from bringing a second answer.
    if (!request.contains("\r\n\r\n") || socket->property("answered").toBool()) return;
    socket->setProperty("answered", true);
    // "GET /a?x=1 HTTP/1.1" gives the path "/a?x=1": a query is part of the key.
    const QList<QByteArray> words = request.left(request.indexOf("\r\n")).split(' ');
    const QString path = words.size() > 1 ? QString::fromLatin1(words[1]) : QString();
    Route route;
    {
        QMutexLocker lock(&m_mutex);
        ++m_hits[path];
        if (const auto endless = m_endless.constFind(path); endless != m_endless.constEnd()) {
            const Endless e = *endless;
            // SendEndless takes this mutex itself when it counts bytes, so it has to be released
            // first.
            lock.unlock();
            return SendEndless(socket, path, e);
        }
        if (const auto it = m_routes.constFind(path); it != m_routes.constEnd())
            route = *it;
        else {
            route.status = 404;
            route.contentType = "text/html";
            route.body = "<html><body>Not found</body></html>";
        }
    }
    QByteArray head = "HTTP/1.0 " + QByteArray::number(route.status) + " X\r\n";
    head += "Content-Type: " + route.contentType + "\r\n";
    if (!route.location.isEmpty()) head += "Location: " + route.location + "\r\n";
    // Without a length the client learns the end of the body from the close.
    if (!route.noLength) head += "Content-Length: " + QByteArray::number(route.body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    if (route.stall) {
        // The header promises the whole body but half is sent: for 10 bytes, 5 go out and the
        // client waits for the rest.
        socket->write(head + route.body.left(route.body.size() / 2));
        return; // held until the client goes, or the server
    }
    // Connected before the close is asked for, since the disconnect may come at once.
    // disconnectFromHost lets pending bytes go out first.
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    socket->write(head + route.body);
    socket->disconnectFromHost();
}

void TestHttpServer::SendEndless(QTcpSocket* socket, const QString& path, const Endless& endless)
{
    if (endless.header) {
        // No blank line follows, so the client goes on reading the pieces as headers.
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/rss+xml\r\n");
    } else {
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/rss+xml\r\nTransfer-Encoding: chunked\r\n\r\n");
    }
    // A chunk carries its size in hexadecimal: 26 bytes are sent after "1a" and a line end.
    const QByteArray chunk = endless.header ? endless.chunk
                                            : QByteArray::number(endless.chunk.size(), 16) + "\r\n" + endless.chunk + "\r\n";
    // Kept full: a chunk more whenever the socket takes one, so that the client always has bytes
    // to read until it closes the connection.
    auto more = [this, socket, path, chunk] {
        // At most about five pieces are queued, so a client that reads slowly does not make the
        // buffer grow without end.
        while (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() <= 4 * chunk.size()) {
            socket->write(chunk);
            {
                const QMutexLocker lock(&m_mutex);
                m_sent[path] += chunk.size();
            }
            if (!socket->flush()) break;
        }
    };
    auto once = [this, socket, path, chunk] {
        // A tick is skipped when the client lags more than four pieces behind.
        if (socket->state() != QAbstractSocket::ConnectedState || socket->bytesToWrite() > 4 * chunk.size()) return;
        socket->write(chunk);
        const QMutexLocker lock(&m_mutex);
        m_sent[path] += chunk.size();
    };
    QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket, path] {
        {
            const QMutexLocker lock(&m_mutex);
            ++m_closed[path];
        }
        socket->deleteLater();
    });
    if (endless.chunkMs > 0) {
        // The timer is the socket's child and goes with it. The first piece is sent at once, not
        // after the first interval.
        auto* timer = new QTimer(socket);
        QObject::connect(timer, &QTimer::timeout, socket, once);
        timer->start(endless.chunkMs);
        once();
    } else {
        // Each time bytes leave the buffer it is filled again; the direct call starts the cycle.
        QObject::connect(socket, &QTcpSocket::bytesWritten, socket, more);
        more();
    }
}
