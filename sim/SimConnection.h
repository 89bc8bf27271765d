#pragma once
// One client connection of a simulated server: frames in (text and binary), messages
// out, optionally under TLS (server side) and with a zlib-compressed outgoing stream.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <zlib.h>

#include "platform/Tls.h"
#include "protocol/framework/BaseMsg.h"
#include "sim/SimHandlers.h"

class QSocketNotifier;
class SimServer;

class SimConnection : public QObject {
public:
    SimConnection(SimServer& server, int fd, SSL_CTX* tls, const QString& peerIp, int peerPort);
    ~SimConnection() override;

    SimServer& Server() { return m_server; }
    SimRole Role() const;
    bool Send(CBaseMsg& msg);
    bool SendBytes(const QByteArray& bytes);
    // While held, sends only collect their bytes; the release sends them together.
    void Hold(bool on);
    bool Holding() const { return m_hold; }
    // Sends the server's own ping (the encoded ping frame).
    void SendPing(const QByteArray& ping);
    // From now on every byte sent is part of one zlib stream (Z_SYNC_FLUSH per send).
    bool StartCompression();
    void Close(); // the server deletes the connection later

    QString m_peerIp;
    int m_peerPort = 0;
    QString m_user;          // logged in as
    QString m_pendingChange; // authenticated, password must change first
    qint64 m_lastPingAnswerMs = 0;
    qint64 m_pingSentMs = 0; // the server's ping whose answer has not come back yet

private:
    void OnReadable();
    void OnWritable();
    void Flush();
    void Cut();
    void Rearm();

    SimServer& m_server;
    int m_fd;
    Tls::CTlsChannel m_tls;
    bool m_closed = false;
    bool m_compress = false;
    bool m_hold = false;
    z_stream m_deflate{};
    QByteArray m_in;
    QByteArray m_out;
    QSocketNotifier* m_read = nullptr;
    QSocketNotifier* m_write = nullptr;
};
