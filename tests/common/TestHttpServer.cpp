#include "tests/common/TestHttpServer.h"

#include <QHostAddress>
#include <QTimer>

TestHttpServer::TestHttpServer()
{
    QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { Serve(socket); });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

TestHttpServer::~TestHttpServer()
{
    for (const QPointer<QTcpSocket>& s : m_held) {
        if (!s) continue;
        s->disconnect();
        s->abort();
    }
}

bool TestHttpServer::Listen()
{
    return m_server.listen(QHostAddress::LocalHost, 0);
}

QString TestHttpServer::Url(const QString& path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
}

void TestHttpServer::SetBody(const QString& path, const QByteArray& body)
{
    Route r;
    r.body = body;
    m_routes[path] = r;
}

void TestHttpServer::Serve(QTcpSocket* socket)
{
    QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", request);
    if (!request.contains("\r\n\r\n") || socket->property("answered").toBool()) return;
    socket->setProperty("answered", true);
    const QList<QByteArray> words = request.left(request.indexOf("\r\n")).split(' ');
    const QString path = words.size() > 1 ? QString::fromLatin1(words[1]) : QString();
    ++m_hits[path];
    if (const auto endless = m_endless.constFind(path); endless != m_endless.constEnd())
        return SendEndless(socket, path, *endless);
    Route route;
    if (const auto it = m_routes.constFind(path); it != m_routes.constEnd())
        route = *it;
    else {
        route.status = 404;
        route.contentType = "text/html";
        route.body = "<html><body>Not found</body></html>";
    }
    QByteArray head = "HTTP/1.0 " + QByteArray::number(route.status) + " X\r\n";
    head += "Content-Type: " + route.contentType + "\r\n";
    if (!route.location.isEmpty()) head += "Location: " + route.location + "\r\n";
    if (!route.noLength) head += "Content-Length: " + QByteArray::number(route.body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    if (route.stall) {
        socket->write(head + route.body.left(route.body.size() / 2));
        m_held.append(socket);
        return;
    }
    socket->write(head + route.body);
    socket->disconnectFromHost();
}

void TestHttpServer::SetEndless(const QString& path, const QByteArray& chunk, int chunkMs)
{
    m_endless[path] = {chunk, chunkMs};
}

void TestHttpServer::SetEndlessHeader(const QString& path, int chunkMs)
{
    m_endless[path] = {"X-Pad: " + QByteArray(1000, 'x') + "\r\n", chunkMs, true};
}

void TestHttpServer::SendEndless(QTcpSocket* socket, const QString& path, const Endless& endless)
{
    if (endless.header) {
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/rss+xml\r\n");
    } else {
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/rss+xml\r\nTransfer-Encoding: chunked\r\n\r\n");
    }
    const QByteArray chunk = endless.header ? endless.chunk
                                            : QByteArray::number(endless.chunk.size(), 16) + "\r\n" + endless.chunk + "\r\n";
    auto more = [this, socket, path, chunk] {
        if (socket->state() != QAbstractSocket::ConnectedState || socket->bytesToWrite() > 4 * chunk.size()) return;
        socket->write(chunk);
        m_sent[path] += chunk.size();
    };
    QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, path] { ++m_closed[path]; });
    m_held.append(socket); // ended, with its handlers, while the counts still exist
    if (endless.chunkMs > 0) {
        auto* timer = new QTimer(socket);
        QObject::connect(timer, &QTimer::timeout, socket, more);
        timer->start(endless.chunkMs);
    } else {
        QObject::connect(socket, &QTcpSocket::bytesWritten, socket, more);
    }
    more();
}
