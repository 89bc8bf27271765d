#pragma once
// CMsgHandler: every message from the servers, the quote-feed bridges and the local
// client programs is turned into its typed class and handed to the handler of its
// type, which updates the cache and hands the message on to who wants it. Two entry
// points: one per message of a data socket (the data server, local clients), one per
// entry of the global received list (the quote connections and bridges).
// User-interface thread only.
#include <QString>
#include <memory>

#include "core/cache/QuoteRoutes.h"
#include "platform/WindowMessages.h"
#include "protocol/session/LoginMsgs.h"

class CAcctItem;
struct CUnconfirmedOrder;
class CAcctMaintRqstMsg;
class CAcctRplyMsg;
class CAcctRqstMsg;
class CCommListRplyMsg;
class CEpMaintRplyMsg;
class CInterestRateMaintRplyMsg;
class CInterestRateRplyMsg;
class CMarginTierRplyMsg;
class CRiskListRplyMsg;
class CStationListRplyMsg;
class CStationMaintRqstMsg;
class CAlert2Msg;
class CBaseMsg;
struct CReportNotice;
class CBasketOrderMsg;
class CBasketUpdateMsg;
class CBookRplyMsg;
class CBookUpdateMsg;
class CChartRplyMsg;
class CChartRqstMsg;
class CConnectInfoMsg;
class CGeneralEventMsg;
class CGeneralMsg;
class CIdentifyMsg;
class CMailMsg;
class CNewMailMsg;
class CPropDestListRplyMsg;
class CRegisterMsg;
class CDataSocket;
class CFuturesSymListRplyMsg;
class CGlobal;
class CLogMsg;
class CLogoutMsg;
class CMdxListRply2Msg;
class CMdxListRqst2Msg;
class CNewsHeadlineMsg;
class COrderIdMsg;
class COrderListRplyMsg;
class COrderMsg;
class COrderUpdateMsg;
class CPositionMsg;
class CPositionRplyMsg;
class CPositionRqstMsg;
class CQuote2Msg;
class CQuoteMsg;
class CQuoteItem;
class CQuoteRplyMsg;
class CQuoteRqstMsg;
class CQuoteStatusMsg;
class CRegBase;
class CScannerMsg;
class CSymInfoRplyMsg;
class CSymLookupRplyMsg;
class CTopTenMsg;
class CSocketThread;
class CStationConfigMsg;
class CTradeListRplyMsg;
class CTradeUpdateMsg;

class CMsgHandler {
public:
    static constexpr int DrainBatch = 1001;

    explicit CMsgHandler(CGlobal& global);
    virtual ~CMsgHandler();
    CMsgHandler(const CMsgHandler&) = delete;
    CMsgHandler& operator=(const CMsgHandler&) = delete;

    // The caller keeps received and deletes it afterwards.
    void HandleMessage(CBaseMsg* received, CDataSocket* link);
    int HandleQueuedMessage(CBaseMsg* received, CSocketThread* link);
    void ReturnToRequester(CBaseMsg* msg);

    // The data-server session has ended (logout, closed or replaced connection): the
    // next login requests the accounts and every list again.
    void OnDataSessionEnded();

    // ---- login reply, station configuration and logout
    // The session answers the login reply; the cache's part follows each accepted login
    // (the session's logged-in listener): again is true from the second login of the run,
    // whose lists replace what the cache held of the session before.
    void OnLoginReply(CLoginMsg* reply, CDataSocket* link);
    void OnLoggedIn(const CLoginMsg& reply, bool again);
    // The order and execution lists of the instruments that the station trades.
    void RequestLists();
    void OnStationConfig(CStationConfigMsg* msg, CDataSocket* link);
    void OnLogout(CLogoutMsg* msg, CDataSocket* client, CSocketThread* quoteLink);

    // ---- quotes and books (queued path)
    int OnQuote(CQuoteMsg* quote);
    int ProcessQuote(CQuoteMsg* quote);
    void OnQuote2(CQuote2Msg* msg);
    void OnQuoteReply(CQuoteRplyMsg* reply, CSocketThread* link);
    // The key a quote reply's item registers its requester under: the item's symbol, '@' and the
    // level's, the time and sales kind's or the quote's own exchange letter ('*' for none): the key its
    // updates carry.
    static QString ReplyItemKey(int level, char instrument, char timeSalesType, const CQuoteItem& item);
    void OnQuoteStatus(CQuoteStatusMsg* msg, CSocketThread* link = nullptr);
    void OnBookUpdate(CBookUpdateMsg* msg);
    void OnBookReply(CBookRplyMsg* reply);
    void OnBookSnapUpdate(CBookRplyMsg* msg);

    // ---- orders and executions (single path)
    void OnOrderUpdate(COrderUpdateMsg* update, char instrument);
    void OnBulletOrderUpdate(COrderUpdateMsg* update);
    void OnTradeUpdate(CTradeUpdateMsg* update, char instrument);
    void NotifyOrderUpdate(COrderUpdateMsg* update);
    void NotifyTradeUpdate(CTradeUpdateMsg* update);
    void OnLog(CLogMsg* msg);
    void OnAck(CBaseMsg* msg);
    void OnOrderId(COrderIdMsg* msg);
    void OnOrderListRply(COrderListRplyMsg* reply);
    void OnTradeListRply(CTradeListRplyMsg* reply);

    // A local client's quote request, or the unsubscription that a departing client leaves.
    void OnClientQuoteRequest(CQuoteRqstMsg* request, CDataSocket* client);

    // What the handlers keep.
    bool StationConfigReceived() const { return m_stationConfigReceived; }
    int QuoteRegisterCount() const { return m_quoteRegisterCount; }
    // Messages taken from the received list since the last reset (the quote-rate display).
    qint64 TakeQueuedCount();

    // ---- accounts and administration
    // The account list (single path): pages from the data server, the completion that
    // loads everything hanging off the accounts, a local client's request, an update.
    void OnAcctRply(CAcctRplyMsg* reply, CDataSocket* link);
    void FinishAccountList(CAcctRplyMsg* reply);
    void OnAcctRqst(CAcctRqstMsg* request, CDataSocket* link);
    void SendAccountList(CDataSocket* link);
    void OnAcctUpdate(CAcctMaintRqstMsg* update, CDataSocket* link);
    void NotifyAccountStatus(const CAcctMaintRqstMsg& update, const CAcctItem& account);
    // The main window's subscriptions to the data of every cached account.
    void RegisterAccountData(bool registering);
    // The lists that hang off the accounts and the station, and the maintenance answers.
    void OnCommListRply(CCommListRplyMsg* reply, CDataSocket* link);
    void OnInterestRateRply(CInterestRateRplyMsg* reply, CDataSocket* link);
    void OnInterestRateMaintRply(CInterestRateMaintRplyMsg* reply);
    void OnEpUpdate(CBaseMsg* msg);
    void OnEpMaintRply(CEpMaintRplyMsg* reply);
    void OnRiskListRply(CRiskListRplyMsg* reply, CDataSocket* link);
    void OnRiskUpdate(CAcctMaintRqstMsg* update);
    void OnMarginTierRply(CMarginTierRplyMsg* reply, CDataSocket* link);
    void OnStationListRply(CStationListRplyMsg* reply, CDataSocket* link);
    void OnStationUpdate(CStationMaintRqstMsg* update);
    // The station configuration to every local client without its passwords (and as it
    // came to the windows).
    void BroadcastStationConfig(CStationConfigMsg& msg);
    // The trader's right to maintain accounts, as the last update of the own station gave it.
    bool AllowsAcctMaint() const { return m_allowAcctMaint; }
    bool m_allowAcctMaint = false;
    bool m_accountDataRegistered = false;
    // ---- order lists, returned orders and baskets
    // An order from a local client goes through the order checks; one from the data
    // server is a returned order (OnReturnedOrder).
    void OnOrder(COrderMsg* order, CDataSocket* link);
    void OnReturnedOrder(COrderMsg& order);
    // The orders that went out before this session's login and that its complete order list
    // does not hold: each reported to its sender as not received (NotReceivedText).
    void ReportOrdersNotReceived(char instrument);
    void ReportOrderNotReceived(CUnconfirmedOrder& lost);
    static const QString& NotReceivedText();
    void OnOrderQueryRply(CBaseMsg* reply);
    void OnTradeQueryRply(CBaseMsg* reply);
    void OnBasketOrder(CBasketOrderMsg* basket, CDataSocket* link);
    void OnBasketUpdate(CBasketUpdateMsg* update);
    // Who asked for a returned message (its DestThreadId): a local client, else an open window.
    struct CRequester {
        CDataSocket* client = nullptr;
        CRegBase* window = nullptr;
        explicit operator bool() const { return client || window; }
    };
    CRequester FindRequester(qint32 id);
    // ---- feeds
    // A local client's chart, market alert list and futures list requests, to the quote
    // servers of their feed keys.
    void OnClientChartRequest(CChartRqstMsg* request, CDataSocket* link);
    void OnClientMdxListRequest(CMdxListRqst2Msg* request, CDataSocket* link);
    void OnClientFuturesListRequest(CBaseMsg* request, CDataSocket* link);
    // Market alerts and their lists, news, top ten lists, scanner hits, symbol lookups,
    // charts and futures symbol lists (queued path); the leveraged ETF list (single path).
    void OnExchangeAlert(CAlert2Msg* alert);
    void OnNasdaqAlert(CAlert2Msg* alert);
    void OnTmxAlert(CAlert2Msg* alert);
    void OnAlertListReply(CMdxListRply2Msg* reply);
    void OnNasdaqAlertListReply(CMdxListRply2Msg* reply);
    void OnNewsHeadline(CNewsHeadlineMsg* msg);
    void OnTopTen(CTopTenMsg* msg);
    void OnScanner(CScannerMsg* msg);
    void OnSymLookupReply(CSymLookupRplyMsg* reply);
    void OnChartReply(CChartRplyMsg* reply);
    void OnFuturesSymListReply(CFuturesSymListRplyMsg* reply);
    void OnLeveragedEtfList(CSymInfoRplyMsg* msg, CDataSocket* link);
    // The two year digits of a listed futures contract (the text before its first "."),
    // empty for a root of two characters or fewer.
    static QString FuturesContractYear(const QString& symbol, int currentYear);
    // ---- session messages (MsgHandlerSession.cpp): client is the data socket the
    // message came on (the data server or a local client), quoteLink the quote or bridge
    // connection; one of them is set.
    void OnRegisterMsg(CRegisterMsg* msg, CDataSocket* client, CSocketThread* quoteLink);
    void OnIdentify(CIdentifyMsg* msg, CDataSocket* client, CSocketThread* quoteLink);
    void OnGeneralMsg(CGeneralMsg* msg, CDataSocket* client, CSocketThread* quoteLink);
    void OnMail(CMailMsg* msg, CDataSocket* link);
    void OnNewMail(CNewMailMsg* msg, CDataSocket* link);
    void OnDestListReply(CPropDestListRplyMsg* msg, CDataSocket* link);
    void OnGeneralEvent(CGeneralEventMsg* msg, CDataSocket* link);
    void OnConnectInfo(CConnectInfoMsg* msg, CDataSocket* client, CSocketThread* quoteLink);
    // What the general messages set: the server's notice flag, delayed market data, the
    // time-zone offset (seconds), whether a quote-feed bridge has identified in this run.
    bool ServerNotice() const { return m_serverNotice; }
    bool MarketDataDelayed() const { return m_marketDataDelayed; }
    qint64 TimeZoneOffset() const;
    bool BridgeIdentified() const { return m_bridgeIdentified; }
    // The wait for the Tessaro bridge's first identify ran out (CGlobal::StartSungardFeed's
    // timer): once per run, the start-up ends when the positions are in.
    void OnSungardWaitOver();
    // ---- positions
    void OnPosition(CPositionMsg* update, CDataSocket* link);
    void OnPositionRply(CPositionRplyMsg* reply, CDataSocket* link);
    void OnPositionRqst(CPositionRqstMsg* request, CDataSocket* link);
    bool IsFromDataServer(const CBaseMsg& msg, const CDataSocket* link);

private:
    // Session messages are taken only from the data-server connection.
    bool IsSessionMessage(const CBaseMsg& msg) const;
    void DropForeignSessionMessage(const CBaseMsg& msg, const QString& from);
    void DispatchSingle(CBaseMsg* msg, CDataSocket* link);
    void DispatchQueued(CBaseMsg* msg, CSocketThread* link);
    bool IsApplied(char instrument, qint32 recordId, bool orders) const;
    int Setting(const char* section, const char* key, int defaultValue);
    // An event's beep and sound as the General settings ask: the warning beep when beepKey is on; when
    // soundKey is on, the file fileKey names, or the beep when none is named.
    void BeepAndSound(const char* beepKey, const char* soundKey, const char* fileKey);
    // A rejection: the reject beep and sound, and the notice when "RejectBox" is on (over the
    // requester when there is one, else over the main window).
    void NotifyReject(const CReportNotice& notice);
    void NotifyReject(const CReportNotice& notice, const CRequester& over);
    // A notice's text in the program's language, English without a language library.
    static QString NoticeText(quint32 id, const char* english);
    // A notice of a message's text under its heading, with its title (both in the program's language).
    static CReportNotice MessageNotice(quint32 headingId, const char* heading, const QString& text, quint32 titleId,
                                       const char* title);
    // A logged text's own notice: the alert box of an alert (flags bit 0; none when alertQuiet), else the
    // "Order Price Changed" box of a price change.
    void NotifyLogText(const QString& text, qint32 flags, bool single, bool alertQuiet = false);
    void ShowAlertNotice(const QString& text, qint32 flags, bool single);

    CGlobal& m_global;
    bool m_stationConfigReceived = false;
    int m_quoteRegisterCount = 0;
    CDataSocket* m_loginLink = nullptr; // while the session answers a login reply
    qint64 m_queuedCount = 0;
    // ---- feeds
    // The requester of a local client's request: the thread id the client identified
    // itself with, not the one its message claims.
    qint32 ClientRequester(const CBaseMsg& request, const CDataSocket* client) const;

public:
    // Sends a batched quote request once it holds 100 symbols, or at the last symbol.
    void FlushQuoteRequest(CQuoteRqstMsg& request, bool last, qint32 requester);
    // ---- window manager: the market split shared by local clients' and windows' requests
    // The request's symbols (already subscribed) leave split by market, at most 100 a message:
    // equities under the request's object, forex, futures and options under their own, symbols
    // with a market suffix under objects with it. The request's object is kept.
    void SendQuoteRequestByMarket(CQuoteRqstMsg& request, qint32 requester);
    // A chart request under the object of its symbol's market (option: an option's chart).
    void SendChartRequestToServers(CChartRqstMsg& request, qint32 requester, bool option);

private:
    // The cache's market information records, the alert rules and the automation
    // server's quote objects (their parts join here).
    void RecordMdxAlert(CAlert2Msg& alert, int nasdaq);
    void RecordMdxList(CMdxListRply2Msg& reply, int nasdaq);
    void RunMarketAlertRules(CAlert2Msg& alert);
    // A level 1 quote's cache record and subscription entry, through its key's route when it has one.
    CQuoteInfo* QuoteRecordOf(const CQuoteMsg& quote, CQuoteRoutes::Slot* route);
    const CRegEntry* QuoteEntryOf(const CQuoteMsg& quote, CQuoteRoutes::Slot* route);
    CQuoteRoutes m_routes;
    // ---- session messages
    bool m_serverNotice = false;
    bool m_marketDataDelayed = false;
    bool m_bridgeIdentified = false;
    bool m_sungardWaitOver = false;
    // The last station configuration as local clients get it.
    std::unique_ptr<CStationConfigMsg> m_clientStationConfig;
};
