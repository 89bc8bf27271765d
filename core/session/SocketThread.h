#pragma once
// CSocketThread: one quote connection (a quote server, or a quote-feed bridge that
// connected to us), with a worker thread that waits on its CBaseSocket in rounds of
// 100 ms, reads, cuts frames into the global received list and drains the send
// queue; a quiet link is read every QuietPauseMs, in batches. Notifications to the owner window, wParam the connection:
// SocketMsgs::Connect (lParam 0 connected, -1 connect failed), SocketMsgs::Received received list no longer empty,
// SocketMsgs::Closed peer closed, SocketMsgs::Failed failure (lParam a static text naming it, never freed). A notice
// can arrive after its connection was deleted: the owner takes the connection from wParam through FromNotice, which
// gives null for one that is gone.
//
// Beside its worker, the connection has a builder thread: the worker reads and cuts
// frames; the builder builds each message's class, decodes its body and queues it
// (a round of less than a chunk, while the builder is idle, the worker builds itself),
// so that the user-interface thread only handles them. Binary quotes are cut straight
// into reused quotes, which the builder decodes in place. A message whose body does not
// decode is queued in its base form. Handled messages come back to the connection and
// are freed, or kept for reuse, on the thread that made them.
#include <QString>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/WindowMessages.h"
#include "protocol/transport/BaseSocket.h"

class CGlobal;
class CListenSocket;
class CQuoteMsg;
class CBookUpdateMsg;

class CSocketThread : public CQuoteLink {
public:
    enum State { New = 0, Connecting = 1, Connected = 2, Identified = 3, Bad = 4 };
    // A quiet link is read in batches: after a round that brought fewer than QuietRound
    // messages the worker waits QuietPauseMs before it reads again, so that the worker
    // and the user-interface thread wake once for the messages of that time instead of
    // once each. A busy link is read on at once. A round of fewer than BuildChunk messages
    // the worker builds itself while the builder is idle.
    static constexpr size_t QuietRound = 64;
    static constexpr int QuietPauseMs = 20;

    explicit CSocketThread(HWND owner, CGlobal* global = nullptr);
    // Whether the connection still exists (created and not yet deleted).
    static bool IsLive(const CSocketThread* link);
    static CSocketThread* FromNotice(WPARAM wParam);
    // Goes up each time a connection is deleted.
    static quint64 Deletions();
    // Handled messages of this connection, freed by its worker: the messages were made
    // on that thread, and freeing them there keeps the two threads' heaps apart.
    // Any thread.
    void Recycle(std::vector<CBaseMsg*>& msgs);
    // Stops the worker (it sees the request within one round) and the builder, and waits
    // for both.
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
    // When the last whole frame arrived (a ping included; ms since 1970); 0 without a socket.
    qint64 GetLastFrameTime();
    int GetState();
    void SetState(int state);
    bool IsCompressed();

    HWND m_owner;
    QString m_computerName; // this computer's: the source of what the link sends
    QString m_serverAddress;
    int m_serverPort = 0;
    // What the quote server said of itself when it identified: its name, computer and address.
    QString m_serverPid;
    QString m_serverHostName;
    QString m_serverIp;
    QString m_localAddress;
    int m_localPort = 0;

    // CQuoteLink, called by the socket under the connection's lock.
    void SetLinkBad(const char* text) override;
    void SetPeerAddress(const QString& ip, int port) override;
    void QueueReceived(const std::vector<CBaseMsg*>& msgs) override;
    // A handled quote whose base fields the worker made blank (its own fields are reset by the
    // decoding thread before the next frame goes into it, and its routing key's text is kept for
    // reuse), or a new one: binary quote frames are cut into it.
    CQuoteMsg* TakeSpareQuote() override;
    // A handled book update whose base fields the worker made blank (its own fields are reset by the
    // decoding thread), or a new one: binary book update frames are cut into it.
    CBookUpdateMsg* TakeSpareBookUpdate() override;

private:
    // What the worker hands to the builder: the messages of one read, then the notice
    // of the failure that ended it, if any, so that the notice follows them.
    struct CBuildJob {
        std::vector<CBaseMsg*> msgs;
        UINT notice = 0;
        LPARAM param = 0;
    };
    static constexpr size_t BuildChunk = 512;
    static constexpr size_t QuotePoolSize = 65536;
    static constexpr size_t BookPoolSize = 16384;
    // Bounds between the stages: the builder waits while the received list holds this
    // many messages, the worker does not read while this many wait to be built; a
    // server faster than the user-interface thread then meets the socket's own flow
    // control instead of filling the memory.
    static constexpr int MaxQueued = 8192;
    static constexpr size_t MaxToBuild = 8192;
    static constexpr int ReadPieces = 32;

    bool StartWorker();
    template <class Open> bool Open(const Open& open);
    void ThreadProc();
    void BuilderProc();
    void Post(UINT msg, LPARAM lParam);
    // Worker: waits QuietPauseMs (see QuietRound).
    void Pause();
    // Worker: builds and delivers the messages itself while the builder is idle; false
    // (nothing done) while it is busy.
    bool BuildHere(std::vector<CBaseMsg*>& msgs);
    // Appends built messages to the received list (waiting while it is full).
    void Deliver(std::vector<CBaseMsg*>& msgs);
    void HandOver(std::vector<CBaseMsg*>& msgs, UINT notice = 0, LPARAM param = 0);
    // Worker: frees what the builder and the user-interface thread are done with; a
    // handled quote is emptied of what the worker made (its frame) and goes back to the
    // builder for reuse.
    void FreeSpent();
    // Builder: the classes of one chunk, built and decoded in place.
    void Build(std::vector<CBaseMsg*>& msgs, std::vector<CQuoteMsg*>& quotes, std::vector<CBaseMsg*>& shells);

    CGlobal* m_global;
    std::mutex m_lock; // guards the socket, its buffers and the state
    std::unique_ptr<CBaseSocket> m_socket;
    int m_state = New;
    bool m_connectFailed = false; // reported once; the state stays Connecting
    const char* m_failText = nullptr;
    std::thread m_worker;
    std::atomic<bool> m_stop{false};
    std::vector<CBaseMsg*> m_cut;          // cut under the lock, handed over after it
    std::vector<CQuoteMsg*> m_spareQuotes; // blank quotes for the cutting, under m_lock
    // Blank book updates for the cutting, under m_lock.
    std::vector<CBookUpdateMsg*> m_spareBooks;
    std::mutex m_spentLock;
    std::vector<CBaseMsg*> m_spent; // handled, back from the user-interface thread
    // The worker's own lists of FreeSpent, kept with their room from one round to the next.
    std::vector<CBaseMsg*> m_freeing, m_freeingShells;
    std::vector<CQuoteMsg*> m_freeingQuotes;
    std::vector<CBookUpdateMsg*> m_freeingBooks;
    std::thread m_builder;
    std::mutex m_buildLock; // guards the members below
    std::condition_variable m_buildWake;
    std::condition_variable m_pauseWake; // the worker's pause: the end, or bytes to send
    bool m_sendWaiting = false;
    bool m_building = false; // the builder works on a job
    std::deque<CBuildJob> m_jobs;
    size_t m_toBuild = 0;                          // messages in m_jobs
    std::vector<CQuoteMsg*> m_quotes;              // emptied quotes for the builder to reuse
    std::vector<CBaseMsg*> m_shells;               // received messages the builder has emptied
    std::vector<std::vector<CBaseMsg*>> m_vectors; // spare job vectors, with their capacity
};
