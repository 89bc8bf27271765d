#pragma once
// CDataSocket: a message connection of the user-interface thread (the data server,
// a satellite program), driven by the event loop. Received frames are posted to the
// owner window one by one; sends go out at once or wait in a queue of 64 KiB buffers.
// The connection can be switched to TLS after it has connected.
//
// Owner notifications (wParam the socket): WM_APP+0 connect done (lParam the error
// code), WM_APP+1 message received (lParam a CBaseMsg* that the receiver deletes),
// WM_APP+2 peer closed, WM_APP+3 failure (lParam a static text, never freed).
//
// CListenSocket: a listener on 127.0.0.1; it sends (not posts) WM_APP+5 for an
// incoming connection and WM_APP+6 for an accept error, wParam the listener.
#include <QList>
#include <QObject>
#include <QString>
#include <memory>

#include "platform/Tls.h"
#include "platform/WindowMessages.h"
#include "platform/MessageIds.h"
#include "protocol/framework/BaseMsg.h"
#include "protocol/transport/SendBuf.h"

class QSocketNotifier;
class CMsgType;

// What an owner attaches to an accepted satellite connection; deleted with the socket.
class CDataSocketUserData {
public:
    virtual ~CDataSocketUserData() = default;
};

class CDataSocket : public QObject {
public:
    static constexpr int ReceiveBufferSize = 1 << 20;
    static constexpr int QueueLimit = 320;

    explicit CDataSocket(HWND owner = 0);
    ~CDataSocket() override;

    // A new TCP socket with the given system buffer sizes (0: the system's).
    bool Create(int receiveBuffer = 0, int sendBuffer = 0);
    // Starts an asynchronous connect; WM_APP+0 reports its end.
    bool Connect(const QString& host, int port);
    // Takes an accepted connection handle over; with arm set, starts reading.
    void Attach(int fd, bool arm = true);

    bool SendMsg(CBaseMsg& msg, bool reportErrors = true);
    // len below 1: up to the terminating zero byte. False when the bytes cannot be
    // sent (the socket is Bad, or becomes so).
    bool SendData(const char* data, int len, bool reportErrors = true);
    bool QueueData(const char* data, int len);
    void FillSourceInfo(CBaseMsg& msg) const;

    // Switches the connected socket to a TLS client connection (ctx: owned from now
    // on; null for the default client context). The handshake runs on the event loop;
    // sends wait in the queue until it has completed. False (and Bad, WM_APP+3) when
    // the session cannot be set up.
    bool StartTls(SSL_CTX* ctx = nullptr);
    void EndTls();
    bool TlsReady() const { return m_tls.Ready(); }
    const QByteArray& TlsErrorText() const { return m_tls.ErrorText(); }

    static bool IsLive(const CDataSocket* socket);
    // Asks for the read, write and close notifications again (they follow the state).
    void AsyncSelect() { ArmNotifiers(); }

    int Handle() const { return m_fd; }
    int QueuedBuffers() const { return m_queue.Count(); }
    int MissingCount() const { return m_missing; }

    int m_state = 0; // SocketStates
    HWND m_owner = 0;
    QString m_connectHost;
    QString m_localHostName;
    QString m_localIp;
    int m_localPort = 0;
    QString m_peerIp;
    int m_peerPort = 0;
    // Peer identity of a satellite (from its identify message).
    QString m_peerPid;
    int m_peerProcessType = 0;
    qint64 m_peerThreadId = 0;
    QString m_peerHostName;
    QString m_peerAddress;
    int m_peerAddressPort = 0;
    // A satellite has identified itself; its frames before that are dropped, the first one logged.
    bool m_peerIdentified = false;
    int m_droppedBeforeIdentify = 0;
    // The most bytes of an unfinished frame the socket holds; more fails the connection
    // ("Msg too long").
    int m_unfinishedLimit = ReceiveBufferSize - 1;
    qint64 m_lastReceiveTime = 0;
    QList<CMsgType*> m_registrations; // not owned
    std::unique_ptr<CDataSocketUserData> m_userData;
    int m_lastTlsError = 0;

    void OnConnect(int error);
    void OnReceive(int error);
    void OnSend(int error);
    void OnClose(int error);

private:
    void ArmNotifiers();
    void Fail(const char* text);
    void PostClosed(const char* text);
    bool SendPlain(const char* data, int len, bool reportErrors);
    bool SendTls(const char* data, int len, bool reportErrors);
    bool QueueTls(const char* data, int len);
    void SendQueuedData();
    void SendQueuedDataSsl();
    void ContinueHandshake();
    void ReadTls();
    int ReceiveRoom() const;
    void Received(int n);
    void ProcessReceivedData();

    int m_fd = -1;
    bool m_connecting = false;
    std::unique_ptr<char[]> m_buffer;
    int m_held = 0;
    int m_missing = 0;
    CSendQueue<CJuxSendBuf> m_queue;
    SSL_CTX* m_tlsContext = nullptr;
    Tls::CTlsChannel m_tls;
    bool m_tlsWantsWrite = false;
    QSocketNotifier* m_readNotifier = nullptr;
    QSocketNotifier* m_writeNotifier = nullptr;
};

class CListenSocket : public QObject {
public:
    // Out of descriptors, a pending connection is asked for again after this pause.
    static constexpr int AcceptPauseMs = 100;

    explicit CListenSocket(HWND owner = 0);
    ~CListenSocket() override;

    // Listens on 127.0.0.1 (port 0: one the system chooses). After a failure FailedStep()
    // is 1 when the socket could not be made or bound, 2 when it could not listen.
    bool Listen(int port = 0, int backlog = 30);
    int FailedStep() const { return m_failedStep; }
    int Port() const { return m_port; }
    int Handle() const { return m_fd; }

    // During WM_APP+5: accepts into a data socket (reading armed when the flag is set).
    bool Accept(CDataSocket& socket);
    // During WM_APP+5: the accepted handle for a socket of another kind; -1 on failure.
    int AcceptHandle(QString* peerIp = nullptr, int* peerPort = nullptr);

    HWND m_owner = 0;
    bool m_armAccepted = true;

private:
    void OnAccept();

    int m_fd = -1;
    int m_port = 0;
    bool m_accepted = false;
    int m_failedStep = 0;
    QSocketNotifier* m_notifier = nullptr;
};
