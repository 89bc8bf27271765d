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
#include <QTime>
#include <QStringList>
#include <array>
#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <vector>

#include "core/cache/AutomationHost.h"
#include "core/global/Conversion.h"
#include "core/global/DisplayNames.h"
#include "core/global/HotKeyTexts.h"
#include "core/global/NumberFormat.h"
#include "core/global/OrderEntryOps.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SettingsFiles.h"
#include "core/global/StationRights.h"
#include "core/global/WindowKinds.h"
#include "core/orders/OrderChecker.h"
#include "core/session/CmdLineInfo.h"
#include "core/session/SessionUi.h"
#include "core/session/StationCfg.h"
#include "platform/ColorRef.h"
#include "platform/WindowMessages.h"
#include "protocol/framework/BaseMsg.h"
#include "protocol/session/LoginMsgs.h"

class CAcctItem;
class CQuoteItem;
class CPositionItemEx;
class CQuoteInfo;
class CAcctMaintRqstMsg;
class CLogItem;
class CLogMsg;
class COrderLegItem;
class CStationItem;
class COrderMaintRqstMsg;
class COrderRecordRplyMsg;
class CPositionItem;
class CPositionMsg;
class CQuoteRplyMsg;
class CTradeMaintRqstMsg;
class CTradeRecordRplyMsg;
class CTradeUpdateItem;
class CTradeUpdateMsg;
class CQuoteRqstMsg;
class COrderMsg;
class COrderUpdateItem;
class COrderUpdateMsg;
class CDataSocket;
class CListenSocket;
class CSocketThread;
class CStationConfigMsg;
class CQuoteRqstMsg;

// Two contract months before any "." (a calendar spread); see the symbol forms of CGlobal.
bool IsFuturesSpreadSymbol(const QString& symbol);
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
struct CWindowOpenArgs;
struct CDeskWorkValues;
struct CLevelOneOpenValues;
struct COptionsOeOpenValues;
class CListExchInfo;
class CPropDestItemEx;
class CRegBase;

void CopyOrderUpdateToItem(COrderUpdateItem* item, const COrderUpdateMsg* msg);
// The text without its ',' characters read as a decimal integer (0 without digits).
int ParseIntNoCommas(const QString& text);
// Half up to places decimals.
double RoundToDecimals(double value, int places);
void ParseFlagLettersEFG(const QString& text, bool& e, bool& f, bool& g);
// The account's effective loss limit: in percent or as an amount, the smaller of the lite and
// plain limits in lite mode (core/global/AccountQueries.cpp).
double GetAccountLossLimit(const CAcctItem& account);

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

// The narrow parts that the windows reach alone are its bases, each in its own header.
class CGlobal : public CStationRights,
                public CDisplayNames,
                public CHotKeyTexts,
                public CNumberFormat,
                public CSettingsFiles,
                public COrderEntryOps,
                public COrderEntryWindowOps {
public:
    static constexpr int DrainBatch = 1001;
    static constexpr int TlsPortFrom = 19050;
    static constexpr int TlsPortStep = 50;
    static constexpr int ReconnectPeriodMs = 6000;   // timer 1
    static constexpr int QuoteTimerPeriodMs = 10000; // timer 2
    static constexpr int SocketBufferSize = 2 * 1024 * 1024;
    static constexpr int WindowKinds = LastWindowType - FirstWindowType + 1;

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

    // Parses the program's arguments (without its name) into m_cmdInfo, in place of an earlier
    // line, takes the password from ORVIX_PASSWORD and the extra trusted CA file from
    // ORVIX_CA_FILE, and keeps the password-free form of the line for the log.
    void ParseCommandLine(const QStringList& args);
    void SetLoginUi(ILoginUi* ui) { m_loginUi = ui; }
    void SetSessionHost(ISessionHost* host) { m_host = host; }
    // Where the messages of the direct road go (CMsgHandler::HandleMessage).
    void SetMessageHandler(ServerMsgHandler handler) { m_msgHandler = std::move(handler); }
    // Where the messages of the queued road go (CMsgHandler::HandleQueuedMessage).
    void SetQueuedMessageHandler(MsgHandler handler) { m_queuedMsgHandler = std::move(handler); }
    void AddLoggedInListener(LoggedInListener listener) { m_loggedInListeners.push_back(std::move(listener)); }
    CSessionCacheHooks m_cacheHooks;
    // Ends the session's connections, timers and route measurement, the logged-in state
    // and the password; called while the event loop still runs (before the application object goes).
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
    // half-decoded object returned unconverted, with *decodeOk cleared: the caller drops
    // it. link is the connection the message came on (a quote connection, a bridge, a
    // local client, the data server), if known.
    std::unique_ptr<CBaseMsg> CreateMessageOfType(CBaseMsg& received, const void* link = nullptr,
                                                  bool* decodeOk = nullptr);
    // A body that did not decode, once the message has been handled: a quote
    // connection, a bridge or a local client is dropped; a message of the data server
    // (or of no known connection) ends the data-server session with "Decode Error (%s).";
    // a connection that has gone meanwhile changes nothing.
    void ReportDecodeError(const void* link, int type);
    // Server time to local time ("YYYYMMDDhhmmss" or "hhmmss"), and back.
    QString ShiftTimeTextFromServer(const QString& text) const;
    QString ShiftTimeText(const QString& text) const;

    // Just before a message is encoded for a server: its symbols to server form, its
    // time texts to server time, in place (core/global/OutgoingConversion.cpp).
    void ConvertOutgoingMsg(CBaseMsg& msg);

    // ---- Symbols and markets (core/global/SymbolHelpers.cpp)
    // Server form: a home market's own symbols carry its suffix, United States symbols
    // none. Display form: the home market's symbols bare, United States ones ".US".
    // Both are the symbol unchanged when there is no home market.
    QString ToServerSymbol(const QString& symbol) const override;
    QString ToDisplaySymbol(const QString& symbol) const;
    // '.' and two upper-case letters at the end of a text of at least 4 characters.
    static bool HasMarketSuffixText(QStringView text);
    // The tests below take the symbol to server form first when convert is set; a
    // text of three characters or fewer is compared whole with the suffix.
    bool HasMarketSuffix(const QString& symbol, bool convert) const;
    bool IsCanadianSymbol(const QString& symbol, bool convert) const override;
    bool IsBrazilSymbol(const QString& symbol, bool convert) const override;
    bool IsJapanSymbol(const QString& symbol, bool convert) const override;
    bool IsAustraliaSymbol(const QString& symbol, bool convert) const;
    bool IsHongKongSymbol(const QString& symbol, bool convert) const;
    bool IsChinaSymbol(const QString& symbol, bool convert) const;
    bool IsRussiaSymbol(const QString& symbol, bool convert) const;
    bool IsHongKongOrChinaSymbol(const QString& symbol, bool convert) const;
    bool IsHongKongOrJapanSymbol(const QString& symbol, bool convert) const;
    // -1 without the international-markets right; 0 US, 1 Canada, 2 other suffix,
    // 3 Brazil, 4 Japan, 5 Australia, 6 Hong Kong, 7 China, 8 Russia.
    int GetSymbolMarket(const QString& symbol) const override;
    static QString GetMarketName(int market);
    // With the futures symbol list loaded only its symbols are futures; before it, the
    // shape decides (a month code and year digits at the end, before any suffix).
    bool IsFuturesSymbol(const QString& symbol, bool convert) const override;
    // The shape alone: a month code and a year digit at the end, or a month and two year
    // digits before a market suffix.
    static bool IsFuturesSymbolShape(QStringView text);
    bool GetFuturesRoot(const QString& symbol, QString& root) const;
    static QString GetFuturesMonthName(QChar letter);
    bool IsForexPair(const QString& symbol, bool convert) const;
    static QString JoinShareClass(const QString& root, QChar letter, bool allowStar);

    // ---- Record copies (core/global/RecordCopies.cpp): target first, source second;
    // nothing happens when either is missing. The Copy...Msg forms and the login and
    // quote request copies take over the source's header and frame (TakeFrom).
    static void OrderMsgToItem(COrderUpdateItem* item, const COrderMsg* msg);
    static void OrderItemToMsg(COrderMsg* msg, const COrderUpdateItem* item);
    static void OrderUpdateToOrderMsg(COrderMsg* msg, const COrderUpdateMsg* update);
    static void OrderItemToUpdateMsg(COrderUpdateMsg* msg, const COrderUpdateItem* item);
    static void CopyOrderMsg(COrderMsg* target, COrderMsg* source);
    static void CopyOrderUpdateMsg(COrderUpdateMsg* target, COrderUpdateMsg* source);
    static void FillOrderFromLeg(COrderMsg* order, const COrderLegItem* leg, const COrderMsg* parent);
    static void OrderItemToMaintRqst(COrderMaintRqstMsg* rqst, const COrderUpdateItem* item);
    static void OrderRecordToMaintRqst(COrderMaintRqstMsg* rqst, const COrderRecordRplyMsg* record);
    static void CopyOrderRecordMsg(COrderRecordRplyMsg* target, const COrderRecordRplyMsg* source);
    static void CopyOrderItemToTradeRecord(CTradeMaintRqstMsg* rqst, const COrderUpdateItem* item);
    static void TradeItemToMaintRqst(CTradeMaintRqstMsg* rqst, const CTradeUpdateItem* item);
    static void TradeRecordToMaintRqst(CTradeMaintRqstMsg* rqst, const CTradeRecordRplyMsg* record);
    static void CopyTradeRecordMsg(CTradeRecordRplyMsg* target, const CTradeRecordRplyMsg* source);
    static void CopyTradeUpdateToItem(CTradeUpdateItem* item, const CTradeUpdateMsg* msg);
    static void PositionMsgToItem(CPositionItem* item, const CPositionMsg* msg);
    static void PositionItemToMsg(CPositionMsg* msg, const CPositionItem* item);
    // Also re-arms the account's risk-limit alerts unless the update disables it.
    void ApplyAcctUpdateToItem(CAcctItem* account, const CAcctMaintRqstMsg* update);
    // With the account's margin tiers of the cache.
    void AcctItemToMaintRqst(CAcctMaintRqstMsg* rqst, const CAcctItem* account);
    static void LogMsgToItem(CLogItem* item, const CLogMsg* msg);
    static void CopyLoginMsg(CLoginMsg* kept, CLoginMsg* received);
    static void CopyQuoteRqstMsg(CQuoteRqstMsg* target, CQuoteRqstMsg* source);
    static void QuoteRqstFromReply(CQuoteRqstMsg* rqst, CQuoteRplyMsg* reply);
    // The risk-limit alerts of an account that may still be raised (each once until re-armed).
    struct CRiskAlertState {
        bool maxLoss = true;
        bool minBalance = true;
        bool lossFromMaxProfit = true;
    };
    QHash<QString, CRiskAlertState> m_riskAlertStates;

    // ---- Display names: CDisplayNames (core/global/DisplayNames.h)
    // Stored setting words and their texts in the loaded language (INI translation).
    void BuildSettingTranslations();

    // ---- Small services (core/global/SmallServices.cpp)
    static QString AlgoParamText(const QString& value, const QString& strategy, const QString& broker);
    static int ParseUrgencyLevel(const QString& text);
    static QString GetAlgoStyleText(char style);
    static QString GetAggressionLevelText(int level);
    static int ParseAggressionLevel(const QString& text);
    static QString OrderOriginName(char origin);
    static QString GetOrderStatusText(const COrderUpdateItem& order);
    static QString BuildExecInst(bool allOrNone, bool doNotReduce, bool doNotIncrease);
    static int RiskActionToAccountStatus(char action);
    // True unless "CxlAllByTrader" is on and the order's station is not this trader's.
    bool PassesCxlAllByTrader(const QString& station);
    static QString GetSideTextForm(char side, bool shortForm);
    static QString GetExecSideTextForm(char side, bool shortForm);
    // Local midnight of a "YYYYMMDD" date; impossible parts fall back as the rules say.
    static qint64 ParseDateYmd(const QString& text);
    static QString FormatExpiryMonth(const QString& date);
    static QChar GetFirstChar(const QString& text);
    static void SetFlagLetter(QString& text, QChar letter, bool add);
    static void SortStringList(QStringList& list);
    double ParseMoneyText(const QString& text) const;
    // Dotted IPv4 text, else the first IPv4 address of the host name; 0 when none.
    static quint32 AddressToNumber(const QString& address);
    static QString FormatIPv4(quint32 address);
    QString NextListEntry(const QString& text) const;
    QString PrevListEntry(const QString& text) const;
    static COLORREF DarkenColor(COLORREF colour, int amount);
    static COLORREF LightenColor(COLORREF colour, int amount);
    static QString FormatColor(COLORREF colour);
    void AddWindowTypeCode(int windowType);
    // Before a desktop save lists the windows: where each open window and the main window stand in
    // the stacking now (closing the windows as they are saved moves the activation).
    void TakeStackingSnapshot();
    // A desktop save lists an open window's type and remembers where it stood in the stacking.
    void ListFrameInDesktop(CBaseFrame* frame, int windowType);
    void ResetInstanceCounters();
    // The open windows (the window layer's list): the window when open (the first of a type:
    // FindFrameOfType, with the window-opening operations).
    CRegBase* FindOpenFrame(CRegBase* window);
    bool IsOpenFrame(CRegBase* window) { return FindOpenFrame(window) != nullptr; }
    // The data-server connection when its server address is the text, else the first quote
    // connection of that address (null when none).
    void* FindConnectionByAddress(const QString& address);
    // A pane of the main window's status bar, repainted at once.
    void SetStatusText(int pane, const QString& text);
    static QString GetVendorName() { return QStringLiteral("Brevant"); }
    static int GetAppIconId() { return 128; }
    static int GetLoginBitmapId() { return 680; }
    static QString GetLoginDialogText() { return {}; }
    static QString GetMainSectionName() { return QStringLiteral("Base"); }
    static int GetOwnProcessType() { return 8; }
    static COLORREF GetViewBackgroundColor() { return RGB(52, 52, 52); }
    QStringList m_nextList;       // stepped forwards by NextListEntry
    QStringList m_prevList;       // stepped backwards by PrevListEntry
    QString m_openAppsText;       // "OpenApps" of the desktop or layout being saved
    QString m_pendingWindowsText; // the windows a desktop restore has still to open
    // The save's stacking: each listed window's rank (higher is further up) and its place in
    // "OpenApps"; the restore's windows by their place in the list (null: none opened).
    QList<QPair<quint64, int>> m_savedStacking;
    QHash<const CBaseFrame*, quint64> m_stackingSnapshot; // null: the main window
    QList<CBaseFrame*> m_restoredByPlace;

    // ---- Order rules (core/global/OrderRules.cpp)
    // A percentage of the magnitude, rounded by the hundreds-rounding setting.
    int PercentOfQuantity(int quantity, double percent) const;
    // 'B', 'F', 'O' and 'X' stay; otherwise futures 'F', currency pair 'X', else 'E'.
    char GetInstrumentKind(const QString& symbol, char letter) const;
    // The FIX settlement types by name; any other code itself.
    // A settlement code ('0' Regular ... '9' T+5) to its word and back; others pass as one character.
    static QString GetSettlementName(QChar code);
    static QChar SettlementTypeCode(const QString& text);
    static QString GetSettlementText(const COrderUpdateItem& order);
    static QString GetOrderMsgSettlementText(const COrderMsg& order);
    static QString GetOrderUpdateSettlementText(const COrderUpdateMsg& order);
    // The list colour of an order: roles 7 and 11 a text colour, 100 the background,
    // others the other text colour. No order: the window text colour.
    static COLORREF GetOrderColour(const COrderUpdateItem* order, int role);
    static int BookSourceLevel(int code);
    // The tick of the symbol's market table at its last price; the default without a
    // cached quote or a matching row.
    double GetTickSize(const QString& symbol, double defaultTick) override;
    // The price the option model takes for a position: the mid price with a two-sided
    // quote, else the ask for a flat or short position and the bid for a long one.
    static double GetModelPrice(const CQuoteInfo& quote, const CPositionItemEx& position);
    static double GetModelPriceOrClose(const CQuoteInfo& quote, const CPositionItemEx& position);
    // Futures and options: the cached quote's contract multiplier; 1 otherwise or without one.
    double GetContractMultiplier(const QString& symbol, char instrument);
    // The order entry's hundreds rounding (the settings store keeps it here).
    bool m_hundredsRounding = false;
    // The futures contract records by futures root: the price step of the price fields and the
    // second value the futures price ladder takes.
    struct CFuturesContract {
        double priceStep = 0;
        double value = 0;
    };
    QHash<QString, CFuturesContract> m_futuresContracts;
    double m_defaultPriceStep = 0.01; // the default step setting
    // A futures symbol's contract step, else the default step.
    double GetPriceStep(const QString& symbol) const override;
    // Both 0 unless the symbol is a futures symbol whose root has a contract record.
    void GetFuturesRootInfo(const QString& symbol, double& step, double& value) const;

    // ---- Price expressions (core/global/PriceExpressions.cpp)
    double EvalPriceText(const QString& text, const CQuoteItem* quote, IPriceDepth* depth = nullptr) const override;
    // The first base word found in base (percent forms first); 0 without a quote the
    // station is entitled to; no word: the number plus the offset.
    double ComputeRelativePrice(const QString& base, double offset, const CQuoteItem* quote) const;
    // The price description of a record ("MKT", "%s STP", "T-STP %s" ...), prices with the
    // decimals given; order messages and cached orders with their trailing amounts.
    static QString FormatMsgPrice(const COrderMsg& order, int decimals);
    static QString FormatOrderPrice(const COrderUpdateItem& order, int decimals);
    static QString FormatItemPriceText(const CTradeUpdateItem& trade, int decimals);
    static QString FormatTradePriceText(const CTradeRecordRplyMsg& trade, int decimals);
    // The opening quotes of symbols, keyed "symbol_exchange".
    struct COpeningQuote {
        double bid = 0;
        double ask = 0;
        int quoteService = 127;
    };
    QHash<QString, COpeningQuote> m_openingQuotes;

private:
    // Types 14, 96 and 177: each entry's root to server form and its share class after '@'.
    void RebuildQuoteSymbols(CQuoteRqstMsg& msg, bool convertPairs) const;
    bool EndsWithMarket(const QString& symbol, bool convert, std::initializer_list<const char16_t*> suffixes) const;

public:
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
    // A local client goes from the list with its subscriptions (the quote servers are told of
    // the symbols no one wants any more); false when it was not in the list. The caller deletes it.
    bool ForgetLocalClient(CDataSocket* client);
    void OnSocketClosed(CSocketThread* link);
    bool Relogin();
    // messageReason negative: none.
    void Logout(int reason, int messageReason, bool notice, const QString& text);
    bool IsQuoteConnection(const void* link) const;
    void RemoveQuoteConnection(CSocketThread* link);
    void CloseQuoteConnections();
    // unaddressed: no requester (SourceThreadId 0) once the connection has stamped it.
    bool SendToServer(CBaseMsg& msg, bool unaddressed = false) override;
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
    // Each server of the server list gets its ping time (-1: no answer), which chooses
    // the servers; the whole step takes at most about 3 s.
    void PingServerList();
    static constexpr int ServerPingTimeoutMs = 2000;
    static constexpr int ServerPingTotalMs = 3000;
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
    // Timer 2's life check: a quote link that has brought no whole frame (pings included) for
    // m_quoteSilenceMs is dead: logged and dropped, so that the indicator shows it and the same
    // tick connects its server again. The servers ping every 20 s. Returns the links dropped.
    static constexpr int QuoteSilenceMs = 60000;
    int m_quoteSilenceMs = QuoteSilenceMs;
    int CheckQuoteLinks();
    // A quote connection is still connecting or has not identified yet.
    bool QuoteServersIdentifying() const;
    static constexpr int kFreshLoginMaxWaits = 3;
    int m_freshLoginWaits = 0; // ticks the fresh login has waited for the quote servers
    void SetReconnectTimer();
    void KillReconnectTimer();
    void KillQuoteTimer();
    void SetQuoteTimer();
    bool IsQuoteTimerActive() const;
    // Shorter periods for tests.
    void SetTimerPeriods(int reconnectMs, int quoteMs);

    // ---- Login

    bool StartLogin();
    void PromptLoginAndConnect(bool force);
    void SendLogin(CDataSocket* socket, const QString& newPassword);
    void ShowLoginProgress(const QString& text);
    void AddLoginProgress(const QString& text, bool highlighted);
    bool IsLoginProgressShown() const override;
    // The initial data is in: the progress window closes and the windows are enabled again.
    void CloseLoginProgress();
    // The progress window's "Cancel": before the first login the program ends; once a login
    // has succeeded, the exit asks first.
    void OnLoginProgressCancelled();
    // The login reply in the order it is tested, and its cases one by one.
    void OnLoginReply(const CLoginMsg& reply);
    void OnPasswordChangeReply(const CLoginMsg& reply);
    void OnLoginRejected(const CLoginMsg& reply);
    void OnNewPasswordRequired(const CLoginMsg& reply);
    void OnServerListReceived(const CLoginMsg& reply);
    void OnLoginAccepted(const CLoginMsg& reply);
    // The server clock less the local one, in whole seconds, from the server's second stamp read at
    // now: the stamp stands for the middle of its second, and a half rounds toward 0, so that equal
    // clocks give 0 however early in the second the reply is read.
    static qint64 ServerClockOffset(const QDateTime& stamp, const QDateTime& now);
    // The text of the rejection dialog; exitOnly when only "Exit" may be chosen.
    static QString LoginRejectText(const CLoginMsg& reply, bool& exitOnly);
    // The login dialog's and the new-password dialog's checks: 0 when the entries
    // pass, else the text id to show; field is 0 for the first edit, 1 the second.
    static int CheckLoginEntries(const QString& trader, const QString& password, int& field);
    static int CheckNewPasswordEntries(const QString& first, const QString& second, int& field);
    static bool IsValidNewPassword(const QString& text);
    bool HasRememberedPassword() const { return !m_password.isEmpty(); }
    // ---- dialogs: the session's connection, password and profile dialogs
    // The Edit Password dialog's checks: 0 when the entries pass, else the text id to show
    // (captionId: its caption); field 0 the old password, 1 the new one, 2 the second entry.
    // strict: the station's stricter password rules (permission word 1, bit 17).
    int CheckEditPasswordEntries(const QString& oldPassword, const QString& newPassword, const QString& again,
                                 bool strict, int& field, int& captionId) const;
    static constexpr quint32 StrictPasswordRulesBit = 0x20000; // permission word 1
    bool HasStrictPasswordRules() const;
    // The six choices of the Login Connections dialog (CS, NA, LA, ASIA, EUROPE, OPT), each
    // "address:port": one that reads becomes that connection choice, any other is skipped.
    void ApplyConnectionChoices(const QStringList& choices);
    // Sends the station's new contact texts (a station maintenance request); false when no
    // data-server connection exists (nothing is sent then).
    bool SendProfileUpdate(const QString& name, const QString& email, const QString& city, const QString& state,
                           const QString& country);
    bool m_connectionsDlgDone = false; // the Login Connections dialog is offered once per run
    // ---- end dialogs
    void ForgetPassword();
    bool IsLoggedIn() const { return m_loginState != 0; }

    // ---- SCSD servers (the server-list file)

    bool LoadScsdServers();
    bool SelectNextScsdServer();

    // ---- Settings backup and restore (core/global/SettingsBackup.cpp)
    // Every settings file and folder of the working directory copied to a folder of the
    // trader's choice, or back; the outcome shown in a message box. True when all copied.
    bool BackupSettings(const QString& destination);
    bool RestoreSettings(const QString& source);
    // The file patterns in order, stopping at the first with a failed copy.
    bool BackupFilePatterns(const QString& destination);
    bool RestoreFilePatterns(const QString& source);
    // Every plain file of the working directory matching the pattern to the folder, or
    // from the folder to the working directory, each replacing its target at once.
    bool CopyFilesToFolder(const QString& destination, const QString& pattern);
    bool CopyFilesFromFolder(const QString& source, const QString& pattern);
    // Makes to + folder (an existing one will do) and copies the plain files of
    // from + folder into it; sub-folders are not copied. folder is "/Charts" and the like.
    bool CopySubfolder(const QString& from, const QString& to, const QString& folder);

    // ---- Small predicates (core/global/StationRights.cpp); the rights are CStationRights'.
    // The same rule on an account's own words.
    static bool AccountHasSymbolLimit(const CAcctItem& account);
    // A right that a window kind needs (its row of WindowKinds.h); record for WindowRight::TradeMaint.
    bool HasWindowRight(WindowRight right, int record = 0) const;

    static bool IsAccountStatusDisabled(int status) { return status == 1; }
    // The statuses in which an order still works.
    static bool IsOpenOrderStatus(int status);
    static bool IsOrderEntryWindowType(int windowType);
    static bool IsFlaggedTradeCondition(int condition, char instrument);
    static bool IsLossLimitInPercent(const CAcctItem& account);
    static bool IsValidDateText(const QString& text);
    static bool IsMdQuotesMode() { return false; }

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
    // The requests of the Tessaro bridge's markets made before the bridge first connected in
    // this run (the desktop's restore comes first): they wait for the bridge and go to it once it
    // connects; the ordinary quote servers never get them. Later, while the bridge is started
    // again, its markets' requests are dropped: its next identify subscribes every window again.
    struct HeldBridgeRequest {
        QByteArray frame;
        qint32 sourceThreadId = 0;
    };
    static constexpr int MaxHeldBridgeRequests = 4096;
    std::vector<HeldBridgeRequest> m_heldSungardRequests;
    bool m_sungardEverConnected = false;
    // A bridge's outside service stopped (its quote status said so, or the bridge's link went):
    // its quotes are stale until the bridge says they flow again or connects anew.
    bool m_tessaroFeedDown = false;
    bool m_quillonFeedDown = false;
    void SetBridgeFeedUp(const CSocketThread* link, bool up, const QString& name);
    // Sets one bridge's flag; the windows' titles and quote cells follow.
    void SetFeedDown(bool tessaro, bool down);
    // The key or symbol is of a market that Tessaro serves for this station.
    bool IsSungardKey(const QString& key) const;
    // The symbol's quotes come from a bridge whose feed is down: its windows show them as stale.
    bool IsQuoteStale(const QString& symbol) const;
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

    // Server time minus local time, in seconds: local time + offset = server time.
    qint64 m_serverTimeOffset = 0;
    // The time-zone offset the data server gave (hours x 3600), in seconds.
    qint64 m_timeZoneOffset = 0;
    // The market's open and close times of the last accepted login (server clock).
    QTime m_marketOpenTime, m_marketCloseTime;
    // The account list is asked for once a session, by whichever of the accepted login
    // and the station configuration comes second.
    bool m_accountsRequested = false;
    void RequestAccountsOnce();
    // The settings migration of a desktop taken into use (core/global/Conversion.h).
    CConversion m_conversion{*this};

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
    // The rate between two currency codes, as GetExchangeRate takes it (core/global/AccountQueries.cpp).
    double GetCurrencyRate(const QString& from, const QString& to, bool* known = nullptr);

    // ---- Data cache, subscription tables and message routing
public:
    // The objects that hold and route the server data (built in this order, after
    // the members above).
    class CRegTable& GetRegTable() override;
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
        class CRegBase* automation = nullptr; // a live automation object
        explicit operator bool() const { return client || window || automation; }
    };
    // toAutomation false: a reply for an automation object is not handed to it (its market is not entitled).
    CRequester RouteReplyToRequester(CBaseMsg& msg, bool toAutomation = true);
    int DistributeToSubscribers(CBaseMsg& msg, void* item = nullptr);
    int DistributeQuoteToSubscribers(CBaseMsg& msg, void* item = nullptr);
    void SendToClients(CBaseMsg& msg, CDataSocket* skip = nullptr);
    // origin: the connection or the window (CRegBase) that must not get the message back.
    void BroadcastMessage(CBaseMsg& msg, const void* origin = nullptr, void* item = nullptr);
    void DispatchToType(CBaseMsg& msg, int type, const void* origin = nullptr, void* item = nullptr);
    void OnOtherMessage(CBaseMsg& msg, const void* link);

    // ---- quotes
    // The record's exchange letter (second: its listing exchange); empty for none or '*'.
    static QString GetSymbolExchange(const CQuoteItem* record, bool second = false);

    // What the cache and its handlers read of the session.
    CDataSocket* GetDataSocket() const { return m_pDataSocket; }
    bool HasDataSocket() const { return m_pDataSocket != nullptr; }
    QList<CDataSocket*>& GetClientList() { return m_localClients; }
    bool IsClientSocket(const CDataSocket* socket) const;
    bool IsBridgeConnection(const void* link) const;
    QString GetTraderId() const { return m_cmdInfo.m_strPid; }
    char GetStationType() const { return m_stationType; }
    qint64 GetServerTime() const;
    // Whether the server's clock is inside the market hours of the last accepted login (true
    // while none are known); UpdateDaySession makes it the session whose buying power governs.
    bool IsDaySession() const;
    void UpdateDaySession() const;
    // The station's entitlement to a quote service (127: needs none).
    bool IsMarketEnabled(int quoteService) const override;
    // The automation server's subscriptions and live objects (none until it is installed).
    bool AxRegTableHoldsKey(const QString& key) const { return GetAutomationHost().AxRegTableHoldsKey(key); }
    CAutomationHost& GetAutomationHost() const
    {
        return m_automationHost ? *m_automationHost : CAutomationHost::None();
    }
    void SetAutomationHost(CAutomationHost* host) { m_automationHost = host; }
    void ConvertReceivedMsg(CBaseMsg& msg) { ConvertReceived(msg); }
    // The destination an order's route goes to: the record's RealDest, else the route itself.
    QString GetRoutedDest(const QString& dest, char instrument) const
    {
        const QString real = GetRealDest(dest, instrument);
        return real.isEmpty() ? dest : real;
    }

    // ---- feeds: the quote requests of local clients
    // Drops the new symbols beyond the station's quote symbol limit and tells the trader (over
    // window, else the main window); the number dropped (core/global/RiskLimits.cpp).
    int EnforceSymbolLimit(CQuoteRqstMsg& request, class CRegBase* window = nullptr);
    // The exchange code of the option symbols of a split quote request.
    QString m_defaultOptionsExch = QStringLiteral("O");

    // ---- hot-key actions (core/global/HotKeyActions.cpp; their texts are CHotKeyTexts')
    // The order-entry settings the quick order-entry windows' keys follow (the settings store
    // fills them).
    struct COrderEntryKeys {
        int keypadUnit = 0;     // 0: 100 (1000 alternate), 1: 1000 (100), 2: 10000 (1000)
        bool keypadQty = false; // keypad keys enter quantities
        bool ctrlDigitMode = false;
        bool shiftMode = false;
        bool altMode = false;
        bool keypadEnterNoSend = false; // the keypad's Enter does not send
        bool enterSends = false;        // the main Enter key sends
        QHash<QChar, QString> shortcutLetters;
    };
    COrderEntryKeys m_orderKeys;
    // digit (1 to 10) times the unit of the keypad-quantity choice, as decimal text.
    QString KeypadQtyText(int digit, bool alternate) const override;
    // The actions that belong to no single window; window: the one the key was pressed in.
    void RunHotKeyAction(int action, CRegBase* window) override;
    // A key message (WM_KEYDOWN or WM_SYSKEYDOWN) of the keypad as a quantity; true when used.
    bool HandleKeypadQty(UINT message, WPARAM key, LPARAM flags, IOrderEntryKeyFields& fields) override;
    void HandleOrderEntryKeys(UINT message, WPARAM key, LPARAM flags, IOrderEntryKeyFields& fields,
                              int positionQty) override;

    // ---- rules: account, currency and destination queries (core/global/AccountQueries.cpp)
    // Buying power; in lite mode the smaller of it and the lite figure.
    static double GetDayBuyingPower(const CAcctItem& account);
    static double GetNightBuyingPower(const CAcctItem& account);
    // The rate from a symbol's currency (its own, else defaultCurrency, else USD) into the
    // account's base currency (USD when empty). A pair without a received quote is asked for
    // in request (automatic currency quotes on) and gives 1.0 with ok cleared; the missing
    // pair is also written to the log once, so that a 1.0 is never taken silently.
    double GetExchangeRate(QStringView symbol, const CQuoteInfo* quote, const CAcctItem* account,
                           CQuoteRqstMsg* request = nullptr, bool* ok = nullptr, QStringView defaultCurrency = {});
    // The same by account name; 1.0 when the account is not in the cache.
    double GetAcctFxRate(QStringView symbol, const CQuoteInfo* quote, QStringView account,
                         QStringView defaultCurrency = {}, CQuoteRqstMsg* request = nullptr, bool* ok = nullptr);
    // The destination records, searched in list order; "*" is the fallback route.
    CPropDestItemEx* FindDestination(const QString& route, char instrument) override;
    QString GetDestCurrency(const QString& route, char instrument);
    QString GetRealDest(const QString& route, char instrument) const;
    QString GetDestDefaultAccount(const QString& route, char instrument);
    QString GetDestDefaultTif(const QString& route, char instrument);
    // The code when a selected record of it exists, "NSDQ" for that text, else empty.
    QString ValidateDestination(const QString& route, char instrument);
    // The order destination's max floor; -1 without a record or a value.
    int GetDestMaxFloor(const COrderMsg& order);
    // The symbol's own currency, else the destination's.
    QString GetOrderCurrency(const CQuoteItem* record, const QString& route, char instrument) override;
    CListExchInfo* FindListExchInfo(const QString& exchange, char instrument);
    // The listing exchange's default destination, and its destination for covering orders,
    // with the "*" exchange's record as fallback. A futures contract without a route of the
    // trader's takes the first futures destination the server listed that the trader has on.
    QString GetListingExchangeRoute(const CQuoteItem* record, char instrument) override;
    QString LookupWildcardValue(const CQuoteItem* record, char instrument) override;
    // Currency pairs already written to the log as missing.
    QSet<QString> m_missingRatePairs;

    // ---- rules: algorithmic order parameters and price texts (core/global/AlgoParams.cpp)
    // An urgency or start-time word to the code the broker expects.
    static QString EncodeAlgoParamValue(const QString& value, const QString& strategy, const QString& dest);
    // Fills the order's algorithmic fields from its (Dest, Strategy) definition; false (the
    // order untouched) without one.
    bool ApplyAlgoDefaults(COrderMsg& order) override;
    static QString GetPriceBaseText(char letter);
    static QString GetPegTypeText(const QString& text);
    // The display parts of an order's price: price text, price value and type text.
    static void GetOrderPriceTypeText(const COrderMsg& order, QString& priceText, double& priceValue,
                                      QString& typeText);
    static void GetOrderItemPriceTypeText(const COrderUpdateItem& order, QString& priceText, double& priceValue,
                                          QString& typeText);

    // ---- rules: risk-limit actions and quote symbol limits (core/global/RiskLimits.cpp)
    // Risk-limit kinds: 0 max loss, 1 min balance, 2 loss from max profit.
    enum RiskLimitKind { RiskMaxLoss = 0, RiskMinBalance = 1, RiskLossFromMaxProfit = 2 };
    // Reports the breach and restricts the account by its action letter; true when the
    // order may go on.
    bool CheckRiskLimitForOrder(CDataSocket* requester, CRegBase* window, const COrderMsg& order,
                                const CAcctItem& account, const QString& text, const QString& thirdText, int kind,
                                const QString& title = QString());
    // The same without an order and without a report (the account sums crossed a limit).
    void ApplyRiskLimitAction(const CAcctItem& account, const QString& text, int kind);
    // Asks the server to set the account's status; nothing without a data-server connection.
    void SendAccountStatusChange(const CAcctItem& account, int status, bool lite, const QString& text);
    // The station's quote symbol limit counts the watched symbols (those with a quote record in
    // the cache) and the recently requested ones (the cache's limited symbols, with the time of
    // the request). Drops recent symbols that are not watched and were requested more than 9 s ago.
    void PurgeRecentSymbols();
    // True when the automation server may not register quotes of the symbol.
    bool CheckAutomationSymbolLimit(const QString& symbol);

    // ---- rules: small shared operations (core/global/SharedOps.cpp; the combo box and list box
    // parts are app/frames/SharedWidgetOps.h)
    // The multi-destination list names of 'E' (equities) or 'O' (options), each without its
    // brackets, sorted, and offered as "[name]"; empty for other letters.
    QStringList GetMultiDestListTexts(char instrument);

    // ---- satellites: satellite programs and local listeners (core/global/Satellites.cpp)
    // Application types (window type codes) of the satellites on the local link.
    static constexpr int ChartProgramType = 118; // 'v'
    static constexpr int DdeServerType = 119;    // 'w'
    static constexpr int ChartWindowType = 162;
    static constexpr int ListenBacklog = 30;
    // Bounds of the local link: clients at once, time to identify, bytes of an unfinished
    // frame before the identify, and at most one refusal or accept failure logged a second.
    static constexpr int MaxLocalClients = 64;
    static constexpr int LocalIdentifyMs = 5000;
    static constexpr int LocalUnidentifiedBytes = 64 * 1024;
    static constexpr qint64 LocalRefusalLogMs = 1000;
    // Who owns the far end of a loopback connection (a user id, -1 when unknown): the kernel's
    // socket tables unless a test puts its own. Only the user's own programs are served.
    std::function<qint64(const QString& ip, int port)> m_localPeerOwner;
    int m_localIdentifyMs = LocalIdentifyMs;
    bool IsOwnLocalPeer(const QString& ip, int port) const;
    // A refused connection or a failed accept: logged, one line a second at most (with the
    // number left unlogged since), never a box.
    void LogLocalRefusal(const QString& line);
    qint64 m_localRefusalLogTime = 0;
    int m_localRefusalsUnlogged = 0;
    // (Re)create one listener on 127.0.0.1 and a port the system picks; false (and the error
    // box) when it cannot be opened.
    bool OpenListenSocket();
    bool OpenEsignalListenSocket();
    bool OpenSungardListenSocket();
    // One pending connection of that listener.
    void AcceptLocalClient(CListenSocket* listener);
    void AcceptEsignalBridge(CListenSocket* listener);
    void AcceptSungardBridge(CListenSocket* listener);
    // Sends the requests that waited for the Tessaro bridge on its new connection.
    void SendHeldSungardRequests();
    // A listener's notice (SocketMsgs::Accept, SocketMsgs::AcceptError): true when it was one of ours.
    bool OnListenerNotice(UINT message, CListenSocket* listener);
    // A bridge's connection closed: its program is started again.
    void OnBridgeClosed(CSocketThread* link);
    void StartSungardFeed();
    bool StartEsignalBridge();
    bool StartSungardBridge();
    // False when the chart program was not started (rights, limit, not installed).
    bool LaunchChartProgram(bool join, const QString& symbol) override;
    bool StartSheetQuoteServer();
    // The Basket Add-on command: the basket add-on (never on a lite station); a copy may already run.
    bool StartBasketAddon();
    // The DDE Server command: closes a running DDE server, else starts one (rights permitting).
    void ToggleDdeServer();
    bool StartDdeServer();
    // A client of type 119 is connected, the copy we started runs, or a copy holds the DDE
    // server's lock (CSingleInstance::DdeServerName).
    bool IsDdeServerRunning() const;
    // The session's end and the command's switching off: the copy we started is ended (SIGTERM) when
    // it has no link, since no close message reaches it; the copy is forgotten either way.
    void EndUnlinkedDdeServer();
    // The end of start-up's part (CWindowManager::FinishStartup): the sheet-quote add-on
    // when the command line asks for it, the DDE server when the station has the right and
    // "StartDDE" ([General] of "./$JuxValues.ini", default 1) is on.
    void StartSatellitesAtStartup();
    void CloseDdeServerWithoutRight();
    void SendGeneralMsgToAppType(int kind, int appType);
    // The command lines without any secret (the secrets go through LaunchInstalledProgram).
    QStringList QuillonArgs(const QString& user) const;
    QStringList TessaroArgs() const;
    QStringList ChartArgs(bool join, const QString& symbol, int linkGroup);
    QStringList JuxDdeArgs() const;
    // Starts a satellite from the install folder; false (logged, and shown when tell is set)
    // when it is not installed or does not start.
    bool StartSatellite(const QString& program, const QStringList& args, const QByteArray& secret, bool tell,
                        qint64* pid = nullptr);
    // The satellites' part of a desktop save: the counters and the list reset, every local
    // client's type listed and told to save (kind 8); then the caller's windows.
    void SaveLocalClientsState();
    // Trims the "OpenApps" list and writes it to the desktop file, with "StackOrder": the places
    // in that list of the windows from the bottom of the stacking to its top (-1 the main window).
    void WriteOpenAppsList();
    int CountConnectedClientsOfType(int appType) const;
    // The per-kind window limit reached by the open chart windows and connected chart programs
    // together (lite mode only: "MaxWndPerType").
    bool ChartLimitReached();
    // A satellite's error box (caption "Error", error icon) over the main window.
    void ShowSatelliteError(const QString& text);
    bool m_sungardNotUsed = false;
    // The wait for the Tessaro bridge's first identify (timer 14), restarted by every station
    // configuration of a station that uses its feed; the bridge's identify stops it, its end
    // goes to CMsgHandler::OnSungardWaitOver.
    static constexpr int SungardWaitMs = 10000;
    int m_sungardWaitMs = SungardWaitMs;
    std::unique_ptr<QTimer> m_sungardWaitTimer;
    void StopSungardWait();
    bool IsSungardWaitActive() const;
    // A quote-feed bridge that ends soon after every start is started again after a delay that
    // doubles from BridgeRestartFirstMs up to BridgeRestartMaxMs; a run of BridgeStableMs or
    // more starts the count over. Its process is watched, so that one that ends before it
    // connects back counts as well.
    struct BridgeRestart {
        qint64 pid = 0;
        qint64 startedMs = 0;
        int quickEnds = 0;
        std::unique_ptr<QTimer> restart; // running while a start waits
        std::unique_ptr<QTimer> watch;   // polls the process
    };
    static constexpr int BridgeRestartFirstMs = 1000;
    static constexpr int BridgeRestartMaxMs = 60000;
    static constexpr int BridgeStableMs = 30000;
    // The delay before the next start after that many quick ends in a row (0: at once).
    static int BridgeRestartDelayMs(int quickEnds);
    void OnBridgeEnded(bool tessaro);
    void WatchBridge(bool tessaro);
    BridgeRestart m_tessaroRestart;
    BridgeRestart m_quillonRestart;
    int m_bridgeWatchMs = 2000;
    qint64 m_ddeServerPid = 0;
    qint64 m_sheetQuotePid = 0;

    // ---- console view: the hot-key table (core/global/HotKeyTable.h)
    class CHotKeyTable& GetHotKeyTable();
    std::shared_ptr<class CHotKeyTable> m_hotKeyTable;

    // ---- main-window support (core/global/MainWindowSupport.cpp)
    // The main window's menu and toolbars fitted to the station's rights, once per run.
    void ShowToolbarButtonsByRights();
    bool m_toolbarRightsShown = false;
    // The quote of a symbol a new order desk stage uses goes to the main window: a streaming
    // record is only held, any other symbol is asked for by its root and class.
    void SubscribeStagedOrderSymbol(const QString& symbol);
    // The session takes positions only (the account registrations ask for nothing else).
    bool m_positionsOnly = false;
    // ---- gdi: shared drawing objects, futures windows and symbol record lookups
    // The brushes, pens, images and label font every window draws with, made once when the main
    // window is built; the window layer holds them (CWindowHost::CreateDrawingResources).
    void CreateGdiResources();
    bool m_gdiResourcesCreated = false;
    // After each station configuration: when the futures order-entry flag (bit 24 of permission
    // word 3) changed, every open futures ladder is saved as instance 1, 2, ..., closed and
    // opened again with that number.
    void RefreshFuturesWindows();
    bool m_futuresOeFlag = false;
    // The cached quote record's quantity units: the first, and the second when at least 1; 0
    // without a record.
    int GetQuoteLotUnit(const QString& symbol);
    int GetQuoteRoundLot(const QString& symbol);
    // The symbol record's default account; its description, else (with symbol codes on) the
    // symbol-code entry of the symbol's last part.
    QString GetSymbolDefaultAccount(const QString& symbol);
    QString GetSymbolDescription(const QString& symbol);
    // The per-market value "<market>_<name>", the market being the server form's text after its
    // last point; empty without a market.
    QString GetMarketValue(const QString& symbol, const QString& name) const;
    QHash<QString, QString> m_marketValues;
    // The text before the first space; of an option symbol (".O") the text before the first point.
    static QString GetOptionRoot(const QString& symbol);
    // A station record's authorised symbol count when its symbol limit is on (lite mode: lite word
    // bit 0x10 and the lite count; else main word bit 27), else -1.
    static int GetAccountSymbolLimit(const CStationItem& station);
    // The edition picture: 699 with the SunGard feed, 615 restricted ("Ferrow"), else 684.
    int GetEditionBitmapId() const;
    // A two-legged order's legs: the leg of side 'B' fills buy, any other sell.
    struct CSpreadLegValues {
        double price = 0;
        int quantity = 0;
    };
    static void SplitSpreadLegs(const COrderMsg& msg, CSpreadLegValues& buy, CSpreadLegValues& sell);
    // The same into leg records (symbol and ratio); 'C' when more than one leg of a side was met.
    static char SplitSpreadLegs(const COrderMsg& msg, COrderLegItem& buy, COrderLegItem& sell);

    // ---- window opening (core/global/WindowOpening.cpp)
    // Open windows of a type plus connected satellites of that application type.
    int CountWindowsOfType(int windowType) override;
    CBaseFrame* FindFrameOfType(int windowType);
    // The per-kind window limit: "MaxWndPerType" in lite mode, else 99999.
    int GetWindowLimit() const;
    // The kind's rights test (WindowKinds.h); record is the Trade Maintenance's trade record.
    bool MayOpen(int windowType, int record = 0) const;
    // Raises the kind's instance counter and returns it (0 for codes without one). Saves and
    // restores number every kind through it, so a window reopens from the section it was saved in.
    int NextInstanceNumber(int windowType);
    int InstanceNumber(int windowType) const;

    void OpenLevelOneWindow(bool restoring, const QString& symbol = {}, const QString& presets = {},
                            const QList<int>& creation = {}, const COrderMsg* order = nullptr) override;
    void OpenLevelOneWindow(const CLevelOneOpenValues& values) override;
    void OpenLevelOneWindow(bool restoring, const CLevelOneOpenValues& values, const QString& presets,
                            const QList<int>& creation);
    void OpenLevelTwoWindow(bool restoring, const QString& symbol = {}, const QString& presets = {},
                            const COrderUpdateItem* order = nullptr, const CDeskWorkValues* desk = nullptr) override;
    void OpenStockWatch(bool marketWatch);
    void OpenTasWindow(bool join, const QString& symbol = {}) override;
    void OpenPositionSummaryWindow(const QString& account = {}, const QString& filter = {}, int value = 0) override;
    void OpenActivityLog(bool restoring);
    void OpenMessenger(bool restoring);
    void OpenOrderHistoryWindow(int record1, int record2, int record3) override;
    void OpenTradeMaintWindow(int record, const QString& key, int code);
    // The Order Maintenance window for an order record (its account and instrument letter); the open
    // one takes the order. Record 0 reopens the order the window showed last.
    void OpenOrderMaintWindow(int record, const QString& key, int code);
    void OpenClock(bool restoring);
    void OpenNewsWindow(const QString& symbol = {}) override;
    void OpenMdxWindow(const QString& symbol = {}) override;
    void OpenAlerts(bool restoring);
    void OpenMiniOeWindow(const QString& symbol = {}, const QString& text = {}) override;
    void OpenFundamentalData();
    void OpenTopTen();
    void OpenTradeSummary();
    void OpenBasketWindow(const QString& name = {}, const void* basket = nullptr);
    void OpenDesk(bool restoring);
    void OpenDomeWindow(const QString& symbol = {}, const QString& text1 = {}, const QString& text2 = {},
                        int value = 0) override;
    // A List order entry window: rows for the symbols on the side, else (no side) the window its
    // section keeps ("Loe-0" unless restoring); a restored section without "Keep" opens nothing.
    CBaseFrame* OpenLoeWindow(int x, int y, const QString& side = {}, const QStringList& symbols = {},
                              bool restoring = false) override;
    void OpenBasketForSymbols(const QString& side, const QStringList& symbols) override;
    void OpenClassicAlgoOrderEntry(bool restoring);
    void OpenCardedTradeEntry();
    void OpenOptionsChain(const QString& symbol = {});
    void OpenOptionsOeWindow(bool restoring, const QString& symbol = {}, const QString& presets = {},
                             const COrderUpdateItem* order = nullptr) override;
    void OpenOptionsOeWindow(bool restoring, const COptionsOeOpenValues& values) override;
    void OpenNotificationLog(bool restoring);
    void OpenOptionsRisk(const QString& account = {});
    void OpenLocateMonitor();
    void OpenRssReader();
    void OpenBookOfBrokers();
    void OpenTradingMonitor(const QString& account = {}, const QString& symbol = {}, char filter = 0) override;
    void OpenImbalanceMonitor();
    void OpenSeekingAlpha();
    void OpenScanner(bool join);
    void OpenChartWindow(bool join, const QString& symbol = {}) override;
    void OpenAlgoOrderEntry(bool restoring, const COrderUpdateItem* preset = nullptr);
    void OpenAccountValues();

    // The desktop restore chain: the windows and satellites of "OpenApps", one after another.
    void RestoreDesktop();
    void RestoreNextWindow();
    void RestoreWindowOfType(int windowType);
    // A satellite (118, 119) identified itself: a restore waiting for it goes on.
    void OnSatelliteIdentified(int appType);
    bool m_desktopRestored = false;
    QString m_monitorSectionName;          // handed to the Trading Monitor being opened
    QList<int> m_levelOneCreation;         // held while a Level I window is created
    bool m_notificationLogOpening = false; // set while the Notification Log is created
    // How long a restore waits for a satellite it started before it goes on without it.
    int m_satelliteWaitMs = 15000;
    int m_restoreWaitType = 0; // the satellite a restore waits for, 0 none

    // ---- layouts (core/global/Layouts.cpp)
    // Closes every window and satellite without saving; true when a satellite was told.
    bool CloseAllWindowsNoSave();
    // Copies the layout over the desktop file (converted, and stored back converted) and reopens it.
    void LoadLayout(const QString& path);
    // Saves every window and satellite into the desktop file and copies it to the layout.
    void SaveLayout(const QString& path);
    // The last step of a layout save, once the satellites have saved themselves.
    void FinishLayoutSave();
    // A satellite answered the layout save's request.
    void OnSatelliteLayoutSaved(CDataSocket* client);
    // At start-up: "StartingLayout" of the section of ".\$JuxValues.ini" (the settings store's
    // StartingLayoutSection) copied over the desktop file, which is brought up to date.
    void CopyStartingLayout(const QString& section = QStringLiteral("General"));
    // At exit with "SaveExitLayout": the desktop file copied over the current layout file, when one is known.
    bool CopyDesktopToLayout();
    // Brings the desktop file written by an older version up to date (the settings migration).
    void ConvertDesktopFile();
    // The main window's title for a layout: "<trader> - [<file name>] ".
    QString LayoutTitle() const;
    QString m_layoutPath; // the current layout file
    // The restore has windows still to open; a layout save asked for meanwhile waits in
    // m_layoutSaveAfterRestore (its file) and runs when the restore is done.
    bool DesktopRestoreUnderWay() const;
    QString m_layoutSaveAfterRestore;
    bool m_layoutSaveInProgress = false;
    int m_layoutSaveWaiting = 0;    // satellites that have still to answer the save
    int m_layoutSaveWaitMs = 15000; // how long the save waits for them

private:
    // The session's cache hooks and logged-in listener, to the cache and its handler.
    void ConnectCacheHooks();
    struct CRoutingParts;
    struct CRoutingPartsDeleter {
        void operator()(CRoutingParts* parts) const;
    };
    static CRoutingParts* NewRoutingParts(CGlobal& global);
    std::unique_ptr<CRoutingParts, CRoutingPartsDeleter> m_routing{NewRoutingParts(*this)};
    CAutomationHost* m_automationHost = nullptr; // not owned
    // ---- window opening
    // The kind's limit, section and refresh lists from its row of WindowKinds.h.
    CBaseFrame* OpenWindowOfKind(CWindowOpenArgs& args);
    // A kind opened with nothing handed to it but whether it is restored.
    void OpenKindAsIs(int windowType, bool restoring = false);
    // The companion windows of an order-entry kind: 0 none, 1 wanted, 2 wanted and linked.
    int CompanionMode(CWindowOpenArgs& args, const QString& settingsSection, const QString& key);
    void OpenCompanionWindows(int mode, const QString& symbol, bool withChart);
    // The end of a restore: the reopened windows stacked as "StackOrder" saved them, the top one active.
    void RestoreStacking();
    bool m_restoreInProgress = false; // RestoreWindowOfType runs inside the chain
    std::unique_ptr<QTimer> m_restoreWaitTimer;
    std::unique_ptr<QTimer> m_layoutSaveTimer;

public:
    // The one road of every order, cancel and replace.
    COrderChecker& GetOrderChecker() override { return m_orderChecker; }

private:
    COrderChecker m_orderChecker{*this};
};

// The one global services object.
CGlobal& Global();
// The same once Global() has built it; null before and while it is being built (the files its
// members read at their start may log a refusal, which must not ask for it again).
CGlobal* BuiltGlobal();
