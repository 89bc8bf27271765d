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

    // ---- Data cache, subscription tables and message routing
public:
    // The objects that hold and route the server data (built in this order, after
    // the members above).
    class CRegTable& GetRegTable();
    class COldRegistration& GetOldRegistration();
    class CBaseCache& GetCache();
    class CMsgHandler& GetMsgHandler();
    // The window layer; a host without windows until app/ installs its own (null: that one).
    class CWindowHost& GetWindowHost();
    void SetWindowHost(CWindowHost* host);

    // Who a reply reached: a local client connection, a window (the main window
    // included, whose hook is not called), or nobody.
    struct CRequester {
        CDataSocket* client = nullptr;
        class CRegBase* window = nullptr;
        explicit operator bool() const { return client || window; }
    };
    CRequester RouteReplyToRequester(CBaseMsg& msg);
    int DistributeToSubscribers(CBaseMsg& msg, void* item = nullptr);
    int DistributeQuoteToSubscribers(CBaseMsg& msg, void* item = nullptr);
    void SendToClients(CBaseMsg& msg, CDataSocket* skip = nullptr);
    // origin: the connection or the window (CRegBase) that must not get the message back.
    void BroadcastMessage(CBaseMsg& msg, const void* origin = nullptr, void* item = nullptr);
    void DispatchToType(CBaseMsg& msg, int type, const void* origin = nullptr, void* item = nullptr);
    void OnOtherMessage(CBaseMsg& msg, const void* link);
    // One batch of the received list for the message handler; the entries left. The
    // handled messages go back to their connections' workers to be freed; a message of a
    // connection that has gone meanwhile is dropped unhandled.
    int HandleReceivedBatch(int max = DrainBatch);

    // Session operations that the handlers call by name. Minimal stand-ins live in
    // GlobalSessionSeams.cpp until the session's own take their place; their state
    // is kept in CSessionSeams.
    struct CSessionSeams;
    CSessionSeams& Seams();
    CDataSocket* GetDataSocket();
    bool HasDataSocket();
    QList<CDataSocket*>& GetClientList();
    bool IsClientSocket(const CDataSocket* socket);
    bool IsQuoteConnection(const CSocketThread* link);
    bool IsBridgeConnection(const CSocketThread* link);
    bool IsLoggedIn();
    void SetLoggedIn(bool loggedIn);
    QString GetTraderId();
    char GetStationType();
    qint64 GetServerTime();
    bool IsMarketEnabled(int quoteService);
    bool AxRegTableHoldsKey(const QString& key);
    bool SendToServer(CBaseMsg& msg);
    void SendToQuoteServers(CBaseMsg& msg, const QString& key, qint32 requester, bool convert);
    void SendToAllQuoteConns(CBaseMsg& msg);
    void ConvertReceivedMsg(CBaseMsg& msg);
    void AddLoginProgress(const QString& text);
    void Logout(int reason, int msgReason, bool notify, const QString& text);
    void StartLogin();
    void Relogin();
    bool IsReloginPending();
    void SetReloginPending(bool pending);
    void PromptLoginAndConnect(int retry);
    void ConnectQuoteServers();
    void RequestAccounts(const QString& account);
    void CopyLoginMsg(class CLoginMsg& target, const CLoginMsg& source);
    void SendWindowOpenedNotice(int windowType);
    void RefreshFuturesWindows();
    void StartSungardBridge();
    void CloseDisallowedDdeServer();
    void RemoveQuoteConnection(CSocketThread* link, int reason);
    bool IsConnectionSelectionMode();
    bool IsManagerOnlyMode();
    void RememberRefusedServer(const QString& address, int port);
    void SetConnectionChoice(int index, const QString& address, int port);
    void KeepLoginState(const CLoginMsg& reply);
    QString GetLayoutFileName();
    void SetDefaultOptionsExchange(const QString& code);
    bool CanUseOrderDesk();
    QString GetRealDest(const QString& dest, char instrument);
    void StationCfgSetPermissionsFromLogin(const CLoginMsg& reply);
    void StationCfgLoadFromConfigMsg(const class CStationConfigMsg& msg);

private:
    struct CRoutingParts;
    struct CRoutingPartsDeleter {
        void operator()(CRoutingParts* parts) const;
    };
    static CRoutingParts* NewRoutingParts(CGlobal& global);
    std::unique_ptr<CRoutingParts, CRoutingPartsDeleter> m_routing{NewRoutingParts(*this)};
};

// The one global services object.
CGlobal& Global();
