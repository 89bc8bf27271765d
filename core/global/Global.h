#pragma once
// CGlobal: the one global services object. For now: the received-message list that
// the quote connections fill and the main window drains, the creation of message
// classes from received frames, the live-socket check and the log.
#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/WindowMessages.h"
#include "protocol/framework/BaseMsg.h"

class CDataSocket;
class CSocketThread;

// One entry of the received-message list; the list owns the message.
struct CReceivedMsg {
    CBaseMsg* m_msg;
    CSocketThread* m_link;
};

class CGlobal {
public:
    static constexpr int DrainBatch = 1001;
    using MsgHandler = std::function<void(CBaseMsg& msg, CSocketThread* link)>;
    using LogSink = std::function<void(const QString& line)>;

    CGlobal() = default;
    ~CGlobal();
    CGlobal(const CGlobal&) = delete;
    CGlobal& operator=(const CGlobal&) = delete;

    // Takes the message over; returns the number of entries now in the list. Any thread.
    int QueueReceivedMsg(CBaseMsg* msg, CSocketThread* link);
    // The same for several messages of one connection under one lock; returns the
    // number of entries that the list held before.
    int QueueReceivedMsgs(const std::vector<CBaseMsg*>& msgs, CSocketThread* link);
    // Hands at most max entries to handle, in order, and deletes them; returns the
    // entries left. User-interface thread.
    int DrainReceivedMsgs(const MsgHandler& handle, int max = DrainBatch);
    // SocketMsgs::Received from a quote connection at window hWnd: one batch, and SocketMsgs::Received to
    // hWnd again while entries remain.
    void OnQuoteMsgReceived(HWND hWnd, const MsgHandler& handle);
    // Deletes the entries of a connection that goes away.
    void DropReceivedMsgs(const CSocketThread* link);
    int ReceivedCount();

    // The class of the received message's type, built from it and decoded; a type
    // without a class stays a plain base message. A failed decode is logged.
    std::unique_ptr<CBaseMsg> CreateMessageOfType(CBaseMsg& received);

    bool IsLiveSocket(const CDataSocket* socket) const;

    void WriteLog(const QString& text);
    void SetLogSink(LogSink sink);

private:
    std::mutex m_receivedLock;
    std::deque<CReceivedMsg> m_received;
    std::mutex m_logLock;
    LogSink m_logSink;
};

// The one global services object.
CGlobal& Global();
