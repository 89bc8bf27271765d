#pragma once
// A small HTTP/1.0 server on 127.0.0.1 for the feed tests: each path answers with its status,
// content type and body, a redirect, a stall (the headers and part of the body, then nothing), or
// a chunked body or a header that never ends (HTTP/1.1), sent until the client closes the connection.
// It serves on a thread of its own, so that an endless answer keeps the client's socket full
// whatever the test's thread does; the routes and counts may be used from the test's thread.
#include <QByteArray>
#include <QMap>
#include <QMutex>
#include <QString>
#include <QThread>
#include <memory>

class QTcpServer;
class QTcpSocket;

class TestHttpServer {
public:
    struct Route {
        int status = 200;
        QByteArray contentType = "application/rss+xml";
        QByteArray body;
        QByteArray location;   // a redirect's target
        bool stall = false;    // send the headers and half the body, then hold the connection
        bool noLength = false; // no Content-Length: the body ends with the connection
    };

    TestHttpServer();
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;
    bool Listen();
    QString Url(const QString& path) const;
    void Set(const QString& path, const Route& route);
    void SetBody(const QString& path, const QByteArray& body);
    // The path answers 200 with the chunk as a chunked body over and over: as fast as the client
    // takes it, or one every chunkMs milliseconds.
    void SetEndless(const QString& path, const QByteArray& chunk, int chunkMs = 0);
    // The path answers a status line, then header lines for ever (the header never ends): as fast
    // as the client takes them, or one every chunkMs milliseconds.
    void SetEndlessHeader(const QString& path, int chunkMs = 0);
    // Requests answered so far, by path.
    int Hits(const QString& path) const;
    // Of the endless answers: bytes sent so far, and connections the client has closed.
    qint64 Sent(const QString& path) const;
    int Closed(const QString& path) const;

private:
    struct Endless {
        QByteArray chunk;
        int chunkMs = 0;
        bool header = false;
    };
    // What lives on the server's thread.
    void Serve(QTcpSocket* socket);
    void SendEndless(QTcpSocket* socket, const QString& path, const Endless& endless);

    QThread m_thread;
    QObject* m_context = nullptr; // on m_thread; parent of the server and its sockets
    QTcpServer* m_server = nullptr;
    quint16 m_port = 0;
    mutable QMutex m_mutex; // guards the maps below
    QMap<QString, Route> m_routes;
    QMap<QString, Endless> m_endless;
    QMap<QString, int> m_hits;
    QMap<QString, qint64> m_sent;
    QMap<QString, int> m_closed;
};
