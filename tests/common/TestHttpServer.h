#pragma once
// A small HTTP/1.0 server on 127.0.0.1 for the feed tests: each path answers with its status,
// content type and body, a redirect, or a stall (the headers and part of the body, then nothing).
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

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
    bool Listen();
    QString Url(const QString& path) const;
    void Set(const QString& path, const Route& route) { m_routes[path] = route; }
    void SetBody(const QString& path, const QByteArray& body);
    // Requests answered so far, by path.
    int Hits(const QString& path) const { return m_hits.value(path); }

private:
    void Serve(QTcpSocket* socket);

    QTcpServer m_server;
    QMap<QString, Route> m_routes;
    QMap<QString, int> m_hits;
    QList<QPointer<QTcpSocket>> m_held;
};
