#pragma once
// CGlobal: the one global services object. It owns the connections to the servers,
// the received-message queue and the message factory, the login and the session
// state, the command line, the station configuration and the log.
//
// The main window, its console view, the window manager, the settings store and the
// drawing resources belong to the application layer: CGlobal holds pointers to them
// that the application sets, never owns them and never calls them. What the session
// needs of those layers goes through ISessionHost and ILoginUi (core/session/SessionUi.h).
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "core/session/CmdLineInfo.h"
#include "core/session/SessionUi.h"
#include "core/session/StationCfg.h"
#include "platform/ColorRef.h"
#include "platform/WindowMessages.h"
#include "protocol/framework/BaseMsg.h"
#include "protocol/session/LoginMsgs.h"

class CDataSocket;
class CListenSocket;
class CSocketThread;
class CStationConfigMsg;
class CRouteTracer;
class CSessionWnd;
class QFile;
class QTimer;
// Application layer, not owned.
class CMainFrame;
class COrvixView;
class CWindowManager;
class CSettingsStore;
class CBaseFrame;

// One entry of the received-message list; the list owns the message.
struct CReceivedMsg {
    CBaseMsg* m_msg;
    CSocketThread* m_link;
};

// One entry of the quote-server list. An entry with a region is chosen from the
// server list at each attempt; one without goes to its own host and port.
struct SOCKETINFO {
    QString host;
    int port = 0;
    QString redirectHost; // where a redirect moved the entry's connection
    int redirectPort = 0;
    QString region;
    bool inUse = false;
};

struct CServerAddress {
    QString host;
    int port = 0;
    bool IsSet() const { return !host.isEmpty(); }
    void Clear()
    {
        host.clear();
        port = 0;
    }
    bool operator==(const CServerAddress&) const = default;
};

// Operations of the data cache that the connections need; the cache connects them.
struct CSessionCacheHooks {
    // The quote connections that serve a subscription key (the cache's routing map).
    std::function<QList<CSocketThread*>(const QString& key)> findQuoteRoutes;
    // A connection leaves every key of the routing map; keys left empty go.
    std::function<void(CSocketThread* link)> removeQuoteRoutes;
    std::function<void()> clearQuoteRoutes;
    // CBaseCache::ResetQuoteConnection.
    std::function<void(CSocketThread* link)> resetQuoteConnection;
    // CBaseCache::CancelAllSwipeOrders, without asking.
    std::function<void()> cancelAllSwipeOrders;
};

class CGlobal {
public:
    static constexpr int DrainBatch = 1001;
    static constexpr int TlsPortFrom = 19050;
    static constexpr int TlsPortStep = 50;
    static constexpr int ReconnectPeriodMs = 6000;   // timer 1
    static constexpr int QuoteTimerPeriodMs = 10000; // timer 2
    static constexpr int SocketBufferSize = 2 * 1024 * 1024;
    static constexpr int WindowKinds = 64; // window type codes 101 to 164

    // The session's logout reasons.
    enum LogoutReason {
        LogoutRedirect = 3,
        LogoutLoginAgain = 5,
        LogoutResubscribe = 6,
        LogoutRelogin = 7,
        LogoutDecodeError = 8,
        LogoutStartLogin = 9,
        LogoutClosed = 11,
        LogoutTimedOut = 12,
        LogoutConnectFailed = 13,
        LogoutConnectionLost = 15,
        LogoutAccessDenied = 16,
        LogoutQuietServerList = 99,
    };

    // Messages of the queued road (quote connections), and of the direct road (the
    // data-server connection and the local clients).
    using MsgHandler = std::function<void(CBaseMsg& msg, CSocketThread* link)>;
    using ServerMsgHandler = std::function<void(CBaseMsg& msg, CDataSocket* link)>;
    using LogSink = std::function<void(const QString& line)>;
    // After every accepted login; again is false for the first of the run.
    using LoggedInListener = std::function<void(const CLoginMsg& reply, bool again)>;

    CGlobal();
    virtual ~CGlobal();
    CGlobal(const CGlobal&) = delete;
    CGlobal& operator=(const CGlobal&) = delete;

    // ---- Start-up and the layers above

    // Parses the program's arguments (without its name) into m_cmdInfo, takes the
    // password from ORVIX_PASSWORD and the extra trusted CA file from ORVIX_CA_FILE,
    // and keeps the password-free form of the line for the log.
    void ParseCommandLine(const QStringList& args);
    void SetLoginUi(ILoginUi* ui) { m_loginUi = ui; }
    void SetSessionHost(ISessionHost* host) { m_host = host; }
    // Where the messages of the direct road go (CMsgHandler::HandleMessage).
    void SetMessageHandler(ServerMsgHandler handler) { m_msgHandler = std::move(handler); }
    // Where the messages of the queued road go (CMsgHandler::HandleQueuedMessage).
    void SetQueuedMessageHandler(MsgHandler handler) { m_queuedMsgHandler = std::move(handler); }
    void AddLoggedInListener(LoggedInListener listener) { m_loggedInListeners.push_back(std::move(listener)); }
    CSessionCacheHooks m_cacheHooks;
    // Ends the session's connections, timers and route measurement; called while the
    // event loop still runs (before the application object goes).
    void ShutdownSession();
    // The window that the quote connections and the route measurement notify: the one
    // set here (the main window, which drains the received list and hands the other
    // notices to OnSessionWindowMessage), else the session's own.
    void SetNotifyWindow(HWND hWnd) { m_notifyWnd = hWnd; }
    HWND GetSessionWindow();
    // A notice of a quote connection, the route measurement or the session's deferred steps.
    void OnSessionWindowMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // The message handlers of the two roads.
    void HandleServerMessage(CBaseMsg& msg, CDataSocket* link)
    {
        if (m_msgHandler) m_msgHandler(msg, link);
    }
    void HandleQueuedMessage(CBaseMsg& msg, CSocketThread* link)
    {
        if (m_queuedMsgHandler) m_queuedMsgHandler(msg, link);
    }

    // ---- Received-message queue and message factory

    // Takes the message over; returns the number of entries now in the list. Any thread.
    int QueueReceivedMsg(CBaseMsg* msg, CSocketThread* link);
    // The same for several messages of one connection under one lock; returns the
    // number of entries that the list held before.
    int QueueReceivedMsgs(const std::vector<CBaseMsg*>& msgs, CSocketThread* link);
    // Hands at most max entries to handle, in order; returns the entries left. The
    // handled messages go back to their connections' workers to be freed or reused; an
    // entry of a connection that has gone meanwhile is dropped unhandled.
    // User-interface thread.
    int DrainReceivedMsgs(const MsgHandler& handle, int max = DrainBatch);
    // SocketMsgs::Received from a quote connection at window hWnd: one batch, and SocketMsgs::Received to
    // hWnd again while entries remain.
    void OnQuoteMsgReceived(HWND hWnd, const MsgHandler& handle);
    // Deletes the entries of a connection that goes away.
    void DropReceivedMsgs(const CSocketThread* link);
    // Deletes every entry.
    void ClearReceivedMsgs();
    int ReceivedCount();

    // The class of the received message's type, built from it and decoded; symbols
    // and time texts brought to the workstation's form. A type without a class stays
    // a plain base message. A failed decode is reported (ReportDecodeError) and the
    // half-decoded object returned unconverted; link is the connection the message
    // came on (a quote connection, a local client, the data server), if known.
    std::unique_ptr<CBaseMsg> CreateMessageOfType(CBaseMsg& received, const void* link = nullptr);
    // A body that did not decode, once the message has been handled: a quote
    // connection or a local client is dropped; a message of the data server (or of
    // an unknown connection) ends the data-server session with "Decode Error (%s).".
    void ReportDecodeError(const void* link, int type);
    // Server time to local time ("YYYYMMDDhhmmss" or "hhmmss"), and back.
    QString ShiftTimeTextFromServer(const QString& text) const;
    QString ShiftTimeText(const QString& text) const;
    // The symbol as a trader types it (the home market's suffix dropped).
    QString ToDisplaySymbol(const QString& symbol) const;
    bool IsForexPair(const QString& symbol, bool convert) const;

    bool IsLiveSocket(const CDataSocket* socket) const;

    // ---- Log file

    // Opens the day's log in the working directory (a log of an earlier day is
    // replaced) and writes the date and the command line.
    void OpenLogFile();
    void CloseLogFile();
    bool IsLogOpen() const;
    // One line, flushed at once; nothing while no log is open.
    void WriteLog(const QString& text);
    // Also hands every line to sink (tests, a console).
    void SetLogSink(LogSink sink);
    void ConvertLogFile(const QString& path);
    static QString ConvertLogLine(const QString& line);

    // ---- Server connections

    void ConnectDataSocket(bool pick);
    bool SelectServer(const QString& type, const QString& region, QString& host, int& port);
    void ConnectQuoteSocket(SOCKETINFO& entry, int port, CSocketThread* previous);
    // The same to a given address (a redirect); previous is replaced.
    void ConnectQuoteSocket(const QString& host, int port, CSocketThread* previous);
    void ConnectQuoteFeeds();
    void ReconnectQuoteServers();
    void OnSocketConnected(CDataSocket* socket, int error);
    void OnSocketConnected(CSocketThread* link, int error);
    void OnSocketClosed(CDataSocket* socket);
    void OnSocketClosed(CSocketThread* link);
    bool Relogin();
    // messageReason negative: none.
    void Logout(int reason, int messageReason, bool notice, const QString& text);
    bool IsQuoteConnection(const void* link) const;
    void RemoveQuoteConnection(CSocketThread* link);
    void CloseQuoteConnections();
    bool SendToServer(CBaseMsg& msg);
    bool SendToQuoteServers(CBaseMsg& msg, const QString& key, qint32 sourceThreadId, bool convert);
    void SendToAllQuoteConns(CBaseMsg& msg);
    void BroadcastGeneralMsg(int action, CDataSocket* client);
    void SendToAppType(CBaseMsg& msg, int appType);
    void SendToOtherAppKinds(CBaseMsg& msg, int appType);
    void SendWindowOpenedNotice(int windowType);
    bool IsEsignalMode() const { return m_esignalMode; }
    bool AllQuoteServersInUse() const;
    void AddQuoteServerEntry(const QString& host, int port, const QString& region);
    QString GetQuoteServersText();
    static QString GetVersionText();
    // "10.10.1" -> 10100100: two digits per part, four parts.
    static qint32 ParseVersionNumber(const QString& text);
    void StartPingThread();
    void ReportPingResults();
    void RequestAccounts(const QString& account);
    void RequestAccountDetails(bool detailsWanted);
    void RequestPropDestList();
    void RequestRiskList();
    void RequestMarginTiers();
    void RequestInterestRates();
    void RequestCommissionList();
    // One request per account of the cache's account map.
    void RequestStationLists(const QStringList& accounts, char stationType);
    // False when no request went out (the positions are then asked for at once).
    bool RequestFuturesSymbols();
    // The timers' ticks: 1 reconnects the data server, 2 runs the resubscribe pass
    // and reconnects quote servers.
    void OnReconnectTimer();
    void OnQuoteTimer();
    void SetReconnectTimer();
    void KillReconnectTimer();
    void SetQuoteTimer();
    // Shorter periods for tests.
    void SetTimerPeriods(int reconnectMs, int quoteMs);

    // ---- Login

    bool StartLogin();
    void PromptLoginAndConnect(bool force);
    void SendLogin(CDataSocket* socket, const QString& newPassword);
    void ShowLoginProgress(const QString& text);
    void AddLoginProgress(const QString& text, bool highlighted);
    // The progress window's "Cancel": the program ends.
    void OnLoginProgressCancelled();
    // The login reply in the order it is tested, and its cases one by one.
    void OnLoginReply(const CLoginMsg& reply);
    void OnPasswordChangeReply(const CLoginMsg& reply);
    void OnLoginRejected(const CLoginMsg& reply);
    void OnNewPasswordRequired(const CLoginMsg& reply);
    void OnServerListReceived(const CLoginMsg& reply);
    void OnLoginAccepted(const CLoginMsg& reply);
    // The text of the rejection dialog; exitOnly when only "Exit" may be chosen.
    static QString LoginRejectText(const CLoginMsg& reply, bool& exitOnly);
    // The login dialog's and the new-password dialog's checks: 0 when the entries
    // pass, else the text id to show; field is 0 for the first edit, 1 the second.
    static int CheckLoginEntries(const QString& trader, const QString& password, int& field);
    static int CheckNewPasswordEntries(const QString& first, const QString& second, int& field);
    static bool IsValidNewPassword(const QString& text);
    bool HasRememberedPassword() const { return !m_password.isEmpty(); }
    void ForgetPassword();
    bool IsLoggedIn() const { return m_loginState != 0; }

    // ---- SCSD servers (the server-list file)

    bool LoadScsdServers();
    bool SelectNextScsdServer();

    // ---- Small rights of the station

    bool CanTradeOptions() const;
    bool CanTradeFutures() const;
    bool UsesSungardFeed() const { return m_stationCfg.UsesSungardFeed(); }
    static bool IsOrderEntryWindowType(int windowType);

private:
    void DeleteDataSocket();
    void OnDataLinkMessage(CDataSocket* socket, UINT message, LPARAM lParam);
    void ConvertReceived(CBaseMsg& msg);
    SOCKETINFO* FindQuoteServerEntry(const QString& host, int port);
    CSocketThread* FindQuoteConnection(const SOCKETINFO& entry) const;
    void SendIdentify(CSocketThread* link);
    void ExitProgram(bool confirm);
    void NotifyLoggedIn(const CLoginMsg& reply);
    QString LogLine(const QString& text) const;
    void ConvertOutgoingMsg(CBaseMsg& msg);
    friend class CSessionWnd;
    friend class CDataLinkWnd;

    ILoginUi* m_loginUi = nullptr;
    ISessionHost* m_host = nullptr;
    ServerMsgHandler m_msgHandler;
    MsgHandler m_queuedMsgHandler;
    std::vector<LoggedInListener> m_loggedInListeners;

    QString m_password; // the session's password, sent in every login message

    std::unique_ptr<CSessionWnd> m_sessionWnd;
    HWND m_notifyWnd = 0;
    std::unique_ptr<CMsgProc> m_dataSocketWnd; // receives the data-server connection's notices
    std::unique_ptr<QTimer> m_reconnectTimer;
    std::unique_ptr<QTimer> m_quoteTimer;
    int m_reconnectPeriod = ReconnectPeriodMs;
    int m_quoteTimerPeriod = QuoteTimerPeriodMs;
    std::unique_ptr<CRouteTracer> m_routeTracer;
    bool m_routeUnavailableLogged = false;

    std::mutex m_receivedLock;
    std::deque<CReceivedMsg> m_received;

    mutable std::mutex m_logLock;
    std::unique_ptr<QFile> m_logFile;
    LogSink m_logSink;

public:
    // ---- Members

    // Application layer (not owned).
    COrvixView* m_pConsoleView = nullptr;
    CMainFrame* m_pMainFrame = nullptr;
    CWindowManager* m_pWindowManager = nullptr;
    CSettingsStore* m_pSettingsStore = nullptr;
    QList<CBaseFrame*> m_allFrames;
    QList<CBaseFrame*> m_fastRefreshFrames;
    QList<CBaseFrame*> m_refreshFrames2;

    // Connections (owned).
    CDataSocket* m_pDataSocket = nullptr;
    CSocketThread* m_pEsignalConn = nullptr;
    CSocketThread* m_pSungardConn = nullptr;
    CListenSocket* m_pListenSocket = nullptr;
    CListenSocket* m_pEsignalListen = nullptr;
    CListenSocket* m_pSungardListen = nullptr;
    QList<CSocketThread*> m_quoteConns;
    QList<CDataSocket*> m_localClients;
    QList<SOCKETINFO> m_quoteServers;     // the quote servers of the current round
    QList<CLoginServerItem> m_serverList; // the servers of the last server-list reply
    QStringList m_scsdServerList;         // the lines of the server-list file

    // Server addresses.
    CServerAddress m_dataServer; // where the next data-server connection goes
    CServerAddress m_chosenCs;   // the trader's choices: data server, quote server per region
    std::array<CServerAddress, 5> m_chosenQcs;
    CServerAddress m_csToAvoid; // denied access at the last attempt
    CServerAddress m_qcsToAvoid;
    int m_scsdAttempts = 0;
    int m_scsdIndex = 0;

    qint64 m_startTime = 0;
    int m_quoteMsgCount = 0;
    int m_quoteMsgTotal = 0;
    int m_generalPort = 0;
    int m_esignalPort = 0;
    int m_sungardPort = 0;

    // Session flags.
    int m_loginState = 0; // 0 logged out, 1 logged in, 2 logged in but quiet for a while
    bool m_dataReady = false;
    bool m_scsdMode = false;
    bool m_esignalMode = false;
    bool m_quoteFeedsStarted = false;
    bool m_resubscribePending = false; // the next quote timer tick runs the resubscribe pass
    bool m_freshLoginPending = false;  // that pass connects the data server anew
    bool m_reconnectPass = false;
    bool m_accountsReceived = false;
    bool m_replaceLogin = false;
    bool m_exiting = false;
    bool m_bWin10OrLater = false;
    char m_quoteProvider = 0;
    int m_loginCount = 0;

    // Session texts.
    QString m_desktopFile;
    QString m_productTitle;
    QString m_languageCode;
    QString m_titleLabel;      // the instance label of log lines
    QString m_homeMarket;      // CountryCode: empty for the United States
    QString m_commandLineText; // for the log: no password
    COLORREF m_accentColor = 0x2D2D2D;
    std::array<int, WindowKinds> m_instanceCounts{};
    // Stored setting word -> display text, and back (languages other than English).
    QHash<QString, QString> m_storedToDisplay;
    QHash<QString, QString> m_displayToStored;
    QSet<QString> m_currencyCodes; // the keys of the currency table

    CJxCmdLineInfo m_cmdInfo;
    CStationCfg m_stationCfg;
    // Server time minus local time, in seconds: local time + offset = server time.
    qint64 m_serverTimeOffset = 0;
    char m_stationType = 0;          // of the last accepted login
    bool m_orderDeskAllowed = false; // the station may use the order desk

    // ---- positions: the options and helpers of the cached positions, flattening and hedges
    // One set of close-order price settings: a price base text, an offset and a price
    // type code (1 "STP", 2 "S-STP", 3 "STP LMT", 4 "S-STP LMT", 5 "T-STP", else none).
    struct CClosePriceSet {
        QString base;
        double offset = 0;
        int type = 0;
    };
    bool m_multiCurrency = false;          // positions valued across currencies
    bool m_markCacheQuoteRequests = false; // the cache's quote requests carry SpecialInst 1
    bool m_fastTotals = false;             // totals rebuilt every 500 ms instead of 2 s
    bool m_roundCloseLots = false;         // close quantities in lots of 100
    bool m_defaultAcctByPosition = false;  // the default account by largest position, else by volume
    int m_hedgeThreshold = 0;              // shares an auto hedge lets pass
    bool m_closePriceEquity = false;
    bool m_closePriceOptions = false;
    // Equities: [buy, sell][no open price, open price]; options: [buy, sell].
    CClosePriceSet m_equityClosePrice[2][2];
    CClosePriceSet m_optionClosePrice[2];
    QString m_defaultDest[4]; // E, F, O, X
    QString GetDefaultDest(char instrument) const;
    static QString NormalizeCurrencyCode(const QString& code);
    static QString MakeCurrencyPair(const QString& from, const QString& to);
    int GetCloseQuantity(int positionQty, int percent) const;
    // The rate from a symbol's currency into the account's (1.0 when unknown or equal);
    // known is cleared when the pair has no live rate.
    double GetExchangeRate(QStringView symbol, const class CAcctItem* acct, const class CQuoteInfo* quote,
                           bool* known = nullptr, QStringView currency = {});
    double GetAcctFxRate(QStringView symbol, QStringView acct, const class CQuoteInfo* quote,
                         QStringView currency = {});
    // The rate between two currency codes, as GetExchangeRate takes it.
    double GetCurrencyRate(const QString& from, const QString& to, bool* known = nullptr);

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

    // What the cache and its handlers read of the session.
    CDataSocket* GetDataSocket() const { return m_pDataSocket; }
    bool HasDataSocket() const { return m_pDataSocket != nullptr; }
    QList<CDataSocket*>& GetClientList() { return m_localClients; }
    bool IsClientSocket(const CDataSocket* socket) const;
    bool IsBridgeConnection(const void* link) const;
    QString GetTraderId() const { return m_cmdInfo.m_strPid; }
    char GetStationType() const { return m_stationType; }
    qint64 GetServerTime() const;
    // The station's entitlement to a quote service (127: needs none).
    bool IsMarketEnabled(int quoteService) const;
    // The automation interface's subscriptions; it has none yet.
    bool AxRegTableHoldsKey(const QString&) const { return false; }
    void ConvertReceivedMsg(CBaseMsg& msg) { ConvertReceived(msg); }
    bool CanUseOrderDesk() const { return m_orderDeskAllowed; }
    QString GetRealDest(const QString& dest, char) const { return dest; }

private:
    // The session's cache hooks and logged-in listener, to the cache and its handler.
    void ConnectCacheHooks();
    struct CRoutingParts;
    struct CRoutingPartsDeleter {
        void operator()(CRoutingParts* parts) const;
    };
    static CRoutingParts* NewRoutingParts(CGlobal& global);
    std::unique_ptr<CRoutingParts, CRoutingPartsDeleter> m_routing{NewRoutingParts(*this)};
};

// The one global services object.
CGlobal& Global();
