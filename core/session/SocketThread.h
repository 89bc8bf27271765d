#pragma once
// CSocketThread: one quote connection (a quote server, or a quote-feed bridge that
// connected to us), with a worker thread that waits on its CBaseSocket in rounds of
// 100 ms, reads, cuts frames into the global received list and drains the send
// queue. Notifications to the owner window, wParam the connection: SocketMsgs::Connect (lParam 0
// connected, -1 connect failed), SocketMsgs::Received received list no longer empty, SocketMsgs::Closed
// peer closed, SocketMsgs::Failed failure (lParam a static text naming it, never freed).
// A notice can arrive after its connection was deleted: the owner takes the connection
// from wParam through FromNotice, which gives null for one that is gone.
//
// The worker cuts the frames and builds each message's class and decodes its body
// itself, outside the connection's lock, so that the user-interface thread only
// handles them; a message whose body does not decode is queued in its base form.
#include <QString>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/WindowMessages.h"
#include "protocol/transport/BaseSocket.h"

class CGlobal;
class CListenSocket;

class CSocketThread : public CQuoteLink {
public:
    enum State { New = 0, Connecting = 1, Connected = 2, Identified = 3, Bad = 4 };

    explicit CSocketThread(HWND owner, CGlobal* global = nullptr);
    // Whether the connection still exists (created and not yet deleted).
    static bool IsLive(const CSocketThread* link);
    static CSocketThread* FromNotice(WPARAM wParam);
    // Stops the worker (it sees the request within one round) and waits for it.
    virtual ~CSocketThread();
    CSocketThread(const CSocketThread&) = delete;
    CSocketThread& operator=(const CSocketThread&) = delete;

    bool Connect(const QString& host, int port);
    bool AcceptConnection(CListenSocket& listener);
    // User-interface thread. False without a socket or when the send fails (the
    // connection is then Bad).
    bool SendMsg(CBaseMsg& msg);
    void FillSourceInfo(CBaseMsg& msg);
    qint64 GetLastPingTime();
    int GetState();
    void SetState(int state);
    bool IsCompressed();

    HWND m_owner;
    QString m_computerName;
    QString m_serverAddress;
    int m_serverPort = 0;
    QString m_localAddress;
    int m_localPort = 0;

    // CQuoteLink, called by the socket under the connection's lock.
    void SetLinkBad(const char* text) override;
    void SetPeerAddress(const QString& ip, int port) override;
    void QueueReceived(const std::vector<CBaseMsg*>& msgs) override;

private:
    bool StartWorker();
    template <class Open> bool Open(const Open& open);
    void ThreadProc();
    void Post(UINT msg, LPARAM lParam);
    // Builds the classes of the messages cut in one pass and queues them. Worker only.
    void PassOn(std::vector<CBaseMsg*>& msgs);

    CGlobal* m_global;
    std::mutex m_lock; // guards the socket, its buffers and the state
    std::unique_ptr<CBaseSocket> m_socket;
    int m_state = New;
    bool m_connectFailed = false; // reported once; the state stays Connecting
    const char* m_failText = nullptr;
    std::thread m_worker;
    std::atomic<bool> m_stop{false};
    std::vector<CBaseMsg*> m_cut; // cut under the lock, passed on after it
};
