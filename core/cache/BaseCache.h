#pragma once
// CBaseCache: the one in-memory store of the workstation. Everything the servers report
// and everything the trader keeps locally lives in its containers; it is a member of
// CGlobal and is used on the user-interface thread only.
//
// Lifecycle: built with CGlobal (the containers empty, the start-up files loaded);
// Shutdown() saves the files and clears the containers in a fixed order, called by
// the program's orderly exit while the rest of the program still runs. The destructor
// only frees what is left: it saves nothing and tells nobody, so a cache that is
// destroyed during static destruction touches nothing else.
#include <set>
#include <QList>
#include <QPair>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/cache/Alert.h"
#include "core/cache/CacheContainers.h"
#include "core/cache/OrderHold.h"
#include "core/cache/PsFee.h"
#include "core/cache/QuoteInfo.h"
#include "core/trading/RssChannel.h"
#include "platform/WindowMessages.h"

class CAckMsg;
class CAcctItem;
class CAlert2Msg;
class CMdxListRply2Msg;
class CQuoteRqstMsg;
class CMdx2Item;
class CQuoteMsg;
class CBaseMsg;
class CGeneralMsg;
class CPositionMsg;
class CRegBase;
class CCommItem;
class CDataSocket;
class CGeneralEventMsg;
class CGlobal;
class CLogItem;
class CMarginTierItem;
class COrderIdMsg;
class COrderListRplyMsg;
class COrderMsg;
class COrderUpdateItem;
class COrderUpdateMsg;
class CPositionMsg;
class CPositionRplyMsg;
struct CPositionFields;
class CQuoteRplyMsg;
class CRegBase;
class CRiskItem;
class CSocketThread;
class CStationConfigItem;
class CStationConfigMsg;
class CSymItem;
class CTradeListRplyMsg;
struct CTradeUpdateFields;
class CTradeUpdateItem;
class CTradeUpdateMsg;

// ---- accounts
class CAcctMaintRqstMsg;
class CAcctRplyMsg;
class CCommListRplyMsg;
class CInterestRateRplyMsg;
class CLogMsg;
class CMarginTierRplyMsg;
class CRiskListRplyMsg;
class CStationListRplyMsg;

// Records of other parts of the cache, declared here and owned through COwned.
class CAlert;
class CAlgoStrat;
class CCancelIndex;
class CDeskStageOrder;
class CItemInfo;
class CLevelTwoInfo;
class CListExchInfo;
class CLocalAcctInfo;
class CMasterGroup;
class CMdxInfo;
class COrderCxlInfo;
class COrderFix;
class CPosRow;
class CPositionValuations;
class CPositionItemEx;
class CPropDestItemEx;
class CPropDestListRplyMsg;
class CSpreadInfo;
class CSwipeOrder;
class CSymInfoItem;

// ---- books
class CBookRplyMsg;
class CBookUpdateMsg;
class CQuoteMsg;
class CRegBase;
struct CSwipeList;

// One row of a built-in tick-size table: prices up to the bound (-1: no bound) move by tick.
struct CTickSizeRow {
    QString m_market;
    double m_upperBound = 0;
    double m_tick = 0;
};

// The companion record of every cached order (COrderUpdateItem::m_CacheLink).
struct COrderCompanion {
    qint32 m_value1 = 0;
    qint32 m_value2 = 0;
    // ---- orders: holds (COrderHold) and whether the cache let go of the order while held
    qint32 m_holds = 0;
    bool m_released = false;
};

// An order that went out and that the server has not confirmed yet.
struct CUnconfirmedOrder {
    COwned<COrderMsg> order{nullptr, nullptr}; // as it went out
    qint64 sentAt = 0;                         // server time of the send
    bool crossedLogin = false;                 // sent before the current session's login
};

// Where the lists that the data server sends in blocks stand. Orders per E, F, O, X, B;
// executions per E, F, O, X.
struct CListProgress {
    qint32 m_positionRequestStart = 0;
    qint32 m_lastOrderId[5] = {};
    qint32 m_lastTradeId[4] = {};
    bool m_orderListContinues[5] = {};
    bool m_tradeListContinues[4] = {};
    bool m_orderListRequested[5] = {};
    bool m_orderListComplete[5] = {};
    bool m_positionListRequested = false;
    bool m_positionListComplete = false;
    bool m_accountsLoaded = false;
    bool m_tradeListRequested[4] = {};
    bool m_tradeListComplete[4] = {};
    quint8 m_positionRequestType = 0;
    bool m_futuresTreeBuilt = false;
};

class CBaseCache {
public:
    static constexpr int OrderPageSize = 250;
    static constexpr int TradePageSize = 250;

    // Order maps per instrument: E, F, O, X, B (-1 for any other instrument).
    static int OrderIndex(char instrument);
    // Execution maps: E, F, O, X.
    static int TradeIndex(char instrument);

    using COrderMap = CCountedTextMap<COrderUpdateItem*>;
    using CTradeMap = std::unordered_map<qint32, std::unique_ptr<CTradeUpdateItem>>;

    explicit CBaseCache(CGlobal& global);
    virtual ~CBaseCache();
    CBaseCache(const CBaseCache&) = delete;
    CBaseCache& operator=(const CBaseCache&) = delete;

    // The orderly end: saves the files, then clears the containers in their fixed order.
    // Once only; the containers stay usable (empty) afterwards.
    void Shutdown();
    bool IsShutDown() const { return m_shutDown; }
    // A new run of the application after a Shutdown: the files are kept again from its first
    // change on, and the desk file of the working folder is read afresh.
    void Reopen();

    int NextStageId();
    // A local client waiting for the positions snapshot or the account list; once each.
    int AddPositionWaiter(CDataSocket* client);
    int AddAccountWaiter(CDataSocket* client);
    int CountStations() const;
    // The names the station list replies gave each account, by account name.
    QList<QPair<QString, QStringList>> AccountStationLists() const;

    // ---- list progress
    CListProgress& Lists() { return m_lists; }
    // A session has ended (logout, lost or replaced data-server connection): every list
    // must be asked for again by the next login, and nothing is applied on top of the
    // old lists until then.
    void ResetListProgress();

    // ---- orders
    COrderMap* GetOrderMap(char instrument);
    COrderMap* GetOpenOrderMap(char instrument);
    COrderUpdateItem* AddSentOrder(const COrderMsg& msg);
    COrderUpdateItem* UpdateOrder(const COrderUpdateMsg& update, char instrument);
    // Whether an update of an order sent from here is waiting under its TempId.
    bool HasSentOrder(const COrderUpdateMsg& update, char instrument);
    qint32 LoadOrderListReply(COrderListRplyMsg& reply);
    void DropUnconfirmedOrder(const COrderMsg& msg);
    // ---- orders that went out and that the server has not confirmed yet, by TempId
    // (BaseCacheSentOrders.cpp). Kept from the send until an update, a list or a return of
    // the server names the TempId; those that crossed a new login and are not in the next
    // complete order list are reported as not received (never sent again).
    void NoteOrderOnWire(const COrderMsg& msg);
    void ConfirmOrderOnWire(const QString& tempId);
    // A new login: what is still unconfirmed is judged by the session's order lists.
    void MarkUnconfirmedForRelogin();
    // The unconfirmed orders of the instrument that crossed a login, taken out of the journal.
    std::vector<CUnconfirmedOrder> TakeOrdersNotReceived(char instrument);
    size_t CountUnconfirmedOrders() const { return m_unconfirmedOrders.size(); }
    // The order's record as rejected (not received), under its TempId; null without one.
    COrderUpdateItem* AddNotReceivedOrder(const CUnconfirmedOrder& lost);
    void RequestOrderList(qint32 start, char instrument);
    COrderUpdateItem* FindOrder(qint32 recordId);
    // The order of that record id among the instrument's orders only.
    COrderUpdateItem* FindOrder(qint32 recordId, char instrument);
    COrderUpdateItem* FindOpenOrder(qint32 recordId);
    COrderUpdateItem* FindOrderByKey(QStringView key);
    const std::vector<COrderUpdateItem*>& DeletedOrders() const { return m_deletedOrders; }
    void WriteOrderJournal();

    // ---- executions
    CTradeMap* GetTradeMap(char instrument);
    CTradeUpdateItem* UpdateTrade(const CTradeUpdateMsg& update);
    qint32 LoadTradeReply(CTradeListRplyMsg& reply);
    void RequestTradeList(qint32 start, char instrument);
    // The blocks of the order lists (E, O, F, X, B) and execution lists (E, O, F, X) that
    // continue: each asked for from its last record id, then no longer marked.
    void RequestContinuedLists();

    // ---- quotes
    // The quote key: the symbol, or with a class character other than 0 and '*', the
    // symbol joined with it (before a market suffix).
    static QString QuoteKey(QStringView symbol, char16_t classChar);
    CQuoteInfo* FindQuoteInfo(QStringView symbol, char16_t classChar);
    CQuoteInfo* FindQuoteInfoByKey(QStringView key);
    // Stores a record under its key (the cache takes it over); the stored record.
    CQuoteInfo* AddQuoteInfo(const QString& key, std::unique_ptr<CQuoteInfo> record);
    // quiet: the records take the items without updating spreads or options.
    void ApplyQuoteReply(CQuoteRplyMsg& reply, CSocketThread* link, bool quiet = false);
    void ResetQuoteConnection(CSocketThread* link);
    int QuoteCount() const { return int(m_quotes.size()); }
    bool IsQuotedSymbol(QStringView symbol) const { return m_quotedSymbols.count(symbol) != 0; }
    // The last holder of a quote key went: its record and its symbol's quoted mark go; true when
    // there was a record.
    bool ForgetQuote(const QString& key);
    // The quote connections that announced a subscription key.
    void AddRegisteredConnection(const QString& key, CSocketThread* link);
    void RemoveRegisteredConnection(CSocketThread* link);
    const QList<CSocketThread*>* RegisteredConnections(QStringView key) const;
    QString GetBookKey(const QString& origin) const;
    double TickSize(const QString& market, double price) const;

    // ---- station configuration
    // A copy of the configuration's key/value entries.
    void ReplaceStationConfig(const CStationConfigMsg& msg);
    const std::vector<std::unique_ptr<CStationConfigItem>>* StationConfig() const { return m_stationConfig.get(); }

    // ---- clearing
    void ClearAccounts();
    void ClearStationLists();
    void ClearPriceAlerts();
    void ClearMarketAlertRules();
    void ClearAlgoStrategies();
    void ClearFuturesSymbols();
    void ClearOptionsChains();
    void ClearCommissions();
    void ClearDeletedOrders();
    void ClearDeletedTrades();
    void ClearDeskStageOrders();
    void ClearOrders(char instrument);
    void ClearTrades(char instrument);
    // A new list replaces the instrument's orders (executions): the open windows hear it first
    // (OnOrderListReset, OnTradeListReset) and let go of the records, which are then freed.
    void ResetOrders(char instrument);
    void ResetTrades(char instrument);
    void ClearWaitingPositions();
    void ClearSymbolInfoItems();
    void ClearLevelTwo();
    void ClearListExchInfo();
    void ClearLocalAccounts();
    void ClearMarginTiers();
    void ClearMasterGroups();
    void ClearMdxInfo();
    void ClearOrderActionTimes();
    void ClearOrderFix();
    void ClearGroupTotals();
    void ClearAccountTotals();
    void ClearSymbolTotals();
    void ClearHedgeTotals();
    void ClearDestProperties();
    void ClearRegisteredConnections();
    void ClearQuotes();
    void ClearCxlInfo();
    void ClearLogItems();
    void ClearRiskItems();
    void ClearRssChannels();
    void ClearFeedChannels();
    void ClearSpreads();
    void ClearSpreadRows();
    void ClearStationConfig();
    void ClearSwipeOrders();
    void ClearSwipeWaiting();
    void ClearSymInfo();
    void ClearTickSizes();

    // ---- data files: the start-up loads and the saves of the orderly end
    void LoadSymCodes();
    void LoadLocalAccounts();
    void LoadBuiltinTickSizes();
    void LoadSpreadNames();
    void LoadBrokerCodes();
    void LoadAlgoStrategies();
    void SaveSymInfo();
    void SaveLocalAccounts();
    void SaveMasterGroups();
    // A group's member account aggregates (accounts whose GroupId, for member kind 1 BoGroupId,
    // is a member), then its sums: the members' totals, the exposure of their executions and
    // open orders, the four values measured against the limits with their peaks and percentages.
    void RecalcMasterGroup(CMasterGroup& group);
    // Every group (nothing while the master-group option is off: the map is empty).
    void RecalcMasterGroups();
    void SaveAutoHedges();
    void SaveDeskFile();
    void SaveTriggeredAlerts();

    // ---- accounts, stations, risk limits and margin tiers
    // The account list arrives in pages; a first page empties the account state (the
    // accounts, their groups and aggregates, the master groups) and marks the list as
    // not complete, so that nobody is served half of it.
    void ResetAccountState();
    // Stores a copy of every account of the page; the last account, empty when none.
    QString StoreAccounts(const CAcctRplyMsg& reply);
    void BuildAccountAggregates(const CAcctRplyMsg& reply);
    void StoreAccountGroups(const CAcctRplyMsg& reply);
    // Lends every cached account to msg's list: the sender empties the list before msg goes.
    void FillAccountListMsg(CAcctRplyMsg& msg);
    bool IsKnownAccount(QStringView acct) const;
    CAcctItem* FindAccount(QStringView acct);
    bool IsAccountListComplete() const { return m_lists.m_accountsLoaded; }
    void SetAccountListComplete(bool complete) { m_lists.m_accountsLoaded = complete; }
    // The station configuration as a local client gets it: the station's words and the
    // cached entries (copies, owned by msg), never a password.
    void FillStationConfigMsg(CStationConfigMsg& msg);
    static bool IsSecretConfigKey(QStringView key);
    // A copy of a received station configuration for local clients and windows: no
    // password field and no entry whose key names a password.
    static std::unique_ptr<CStationConfigMsg> StationConfigWithoutSecrets(const CStationConfigMsg& msg);
    // An account update (64): its risk limit entries and margin tiers, by its Action.
    void ApplyAccountRiskUpdate(CAcctMaintRqstMsg& update);
    void ApplyAccountMarginTiers(CAcctMaintRqstMsg& update);
    // A risk update (194): its first entry merged into the account's list by product;
    // the merged entry, null when the update has none.
    CRiskItem* ApplyRiskUpdate(const CAcctMaintRqstMsg& update);
    // The replies to the risk list and margin tier requests (taken over, added up).
    void AddRiskItems(CRiskListRplyMsg& reply);
    void AddMarginTiers(CMarginTierRplyMsg& reply);
    const CRiskItem* FindRiskItem(const COrderMsg& order, bool exactOnly) const;
    const CRiskItem* FindRiskItem(QStringView acct, const QString& sym, char instrument, bool exactOnly) const;
    const CMarginTierItem* FindMarginTier(char instrument, QStringView acct, double price, char side) const;
    // ---- the order checks' risk lookups (core/cache/BaseCacheRisk.cpp)
    // The order's account entry for a key other than its symbol (a futures root).
    const CRiskItem* FindRiskItem(const COrderMsg& order, const QString& key, bool exactOnly) const;
    // The account's aggregate, null when none.
    CItemInfo* FindAccountItemInfo(QStringView acct) const;
    // The account's day record, created empty on first use.
    CLocalAcctInfo& GetLocalAcctInfo(QStringView acct);
    // The symbol margin record of an equity, and the futures record of a root; null when none.
    const CSymItem* FindSymbolMargin(QStringView sym) const;
    const CSymItem* FindFuturesSymbol(QStringView root) const;
    // The station's commission schedules (taken over; a later name replaces an earlier).
    void ReplaceCommissions(CCommListRplyMsg& reply);
    const CCommItem* FindCommission(QStringView name) const;
    // The server's interest rates; the working table takes them all (serverWins) or
    // only the months it lacks.
    void ReplaceServerInterestRates(CInterestRateRplyMsg& reply, bool serverWins);
    // The station names of an account, kept from its first reply; false when the
    // reply changed nothing.
    bool StoreStationList(const CStationListRplyMsg& reply);
    // A log message of type 'R', filed by master group and record id; never null.
    CLogItem* StoreLogItem(const CLogMsg& msg);
    QString GetTradeCommissionText(const CTradeUpdateItem& trade);
    static QString GetCommUnitSuffix(char unit);
    // ---- orders: lookups, sums, cancel/replace tracking and order fix records
    // A held order (OrderFlags2 0x10) is never picked, counted as cancelable or cancelled in bulk.
    static bool IsHeldOrder(const COrderUpdateItem& order);
    // With "CxlAllByTrader" on, only the logged-in trader's own orders pass; a walk
    // reads the setting once (GetStationFilter) and tests each order.
    struct CStationFilter {
        bool on = false;
        QString trader;
        bool Passes(const COrderUpdateItem& order) const;
    };
    CStationFilter GetStationFilter();
    bool PassesStationFilter(const COrderUpdateItem& order);
    // Whether a cached order and an order message name the same order.
    static bool OrderMatchesMsg(const COrderUpdateItem& order, const COrderMsg& msg);
    // Keeps a cached order valid across a nested dispatch (see COrderHold).
    COrderHold HoldOrder(COrderUpdateItem* order) { return COrderHold(order); }
    COrderUpdateItem* FindOrderByClOrdId(QStringView clOrdId);
    COrderUpdateItem* FindOrderForMsg(const COrderMsg& msg);
    COrderUpdateItem* FindFirstOrderOfSymbol(QStringView symbol, char instrument);
    COrderUpdateItem* PickOpenOrder(QStringView symbol, char instrument, bool newest);
    // Sets the message's empty Station to the logged-in trader id first.
    COrderUpdateItem* FindRecentNysePlusOrder(COrderMsg& msg);
    bool IsBatchIdInUse(QStringView batchId);
    int CountOpenOrders(QStringView symbol, QStringView account, char instrument, bool buying);
    qint32 GetPendingQty(const COrderMsg& msg, bool buys, bool sells, bool shorts, bool byRoot);
    bool HasOpenSellOrder(const COrderMsg& msg);
    qint32 SumChildOrderQty(qint32 parent, char instrument);
    qint32 SumChildExecQty(qint32 parent, char instrument);
    qint32 SumChildLeavesQty(qint32 parent, char instrument, qint32 excluded);
    void ApplyOrderId(const COrderIdMsg& msg);
    void ApplyTriggerPrice(const CGeneralEventMsg& msg);
    // The locate confirmation of a hard-to-borrow order for a local client or a window: 0
    // when the trader confirmed (the locate taken over into the order), -17 otherwise.
    int ConfirmNysePlusOrder(COrderMsg& msg, CDataSocket* client, CRegBase* window);
    // The time of an order's last change or cancel (the once-per-second rule); the
    // purge drops those more than 4 seconds old.
    void SetOrderActionTime(const QString& recordId, qint64 secs) { m_orderActionTimes[recordId] = secs; }
    void PurgeOrderActionTimes();
    void PurgeOrderActionTimes(qint64 nowSecs);
    void CreateCxlInfosForAck(const CAckMsg& ack);
    void CreateCxlInfos(const COrderUpdateItem& order);
    void RemoveCxlInfos(const COrderUpdateItem& order);
    // A cancel or replace that names a client order id of its own: an unconfirmed record under
    // it, so that a request naming it as the old one waits for its confirmation.
    void NoteRequestClOrdId(const QString& clOrdId);
    // True: send the cancel or replace now; false: it waits for the confirmation.
    bool TrackCancelReplace(COrderMsg& msg, bool track);
    void OnCancelConfirmed(const COrderIdMsg& msg);
    void SendPendingReplace(const QString& clOrdId);
    void SendPendingReplace(qint32 recordId);
    bool IsOrderTimeStale(const COrderMsg& msg);
    bool IsOrderTimeStale(const COrderMsg& msg, qint64 nowSecs);
    // Every second: a held cancel or replace whose order has become 10 seconds old goes out
    // (logged); the confirmation then sends nothing more.
    void SendStaleHeldRequests();
    void SendStaleHeldRequests(qint64 nowSecs);
    void UpdateOrderFix(const COrderUpdateItem& order);
    COrderFix* FindOrderFix(qint32 recordId);
    COrderCxlInfo* FindCxlInfo(qint32 recordId);
    COrderCxlInfo* FindCxlInfo(QStringView clOrdId);
    // ---- books
    // The Level II book sources: book source code -> market name, book source code ->
    // subscription key (GetBookKey, above), market name -> book source code (the name
    // itself: the market has no book).
    static QString GetBookMarketName(const QString& code);
    static QString BookSourceFromMarketName(const QString& name);
    // The key of a symbol's book and swipe waiting list: the symbol, for 'O' its option form.
    static QString LevelTwoKey(const QString& symbol, char instrument);
    CLevelTwoInfo* FindLevelTwo(QStringView key);
    CLevelTwoInfo* FindOrAddLevelTwo(const QString& key);
    // Market data that reaches the main window, into the symbol's book.
    void ApplyBookReply(CBookRplyMsg& reply, bool keyByPrice);
    void ApplyBookUpdate(const CBookUpdateMsg& update);
    void ApplyLevelTwoQuote(const CQuoteMsg& msg);
    void ApplyQuoteReplyToBook(CQuoteRplyMsg& reply);

    // ---- smart swipe orders
    // An order to "SWIPE" past its checks, sent by a local client or a window (either may
    // be null); the cache takes a copy.
    void StartSwipeOrder(const COrderMsg& order, CDataSocket* client = nullptr, CRegBase* window = nullptr);
    // True when a child order was sent or the swipe ended.
    bool StepSwipeOrder(const QString& id, bool skipWhenBusy, bool allSources);
    void RetrySwipeOrders(const QString& symbol);
    void OnSwipeChildDone(const COrderUpdateMsg& update);
    void OnSwipeTimer();
    // filter: 59 any side, 60 buys, 61 long sales, 62 short sales, 63 any sale.
    void CancelSwipeOrders(const QString& symbol, int filter, const QString& account, char instrument);
    void CancelAllSwipeOrders(CDataSocket* client, CRegBase* window, bool confirm);
    void ReleaseSwipeSubscriptions(const QString& symbol, char instrument);
    void DropLevelTwoSubscriptions(const QString& symbol, char instrument);
    void SubscribeSwipeBooks(CSwipeOrder& swipe, CLevelTwoInfo* book);
    // The swipe list of that name from the order-entry settings; false when none.
    bool FindSwipeList(const QString& name, CSwipeList& list);
    CSwipeOrder* FindSwipeOrder(QStringView id);
    // Removes the swipe, reports it when the setting asks for it, drops its subscriptions.
    void EndSwipeOrder(const QString& id);
    // ---- quotes: keys, subscriptions, option recalculation, market information
    // The quote key of the rest of the program: an option's symbol joined with 'O' unless
    // it already holds ".O"; any other symbol unchanged.
    static QString QualifySymbol(const QString& symbol, char instrument);
    // The first reply that named an underlying keeps copies of its items.
    void KeepQuoteReplyItems(const CQuoteRplyMsg& reply);
    // A request for a kept options chain is answered here: the request's symbols are
    // emptied and the reply gets copies of the kept items.
    void AnswerQuoteRequestFromCache(CQuoteRplyMsg& reply, CQuoteRqstMsg& request);
    // Registers the main window for the symbol's quotes (no request to the server).
    void SubscribeQuote(const QString& symbol);
    void ReregisterAutomationQuotes();
    // The options of an underlying (empty: of every underlying) priced again.
    void RecalcOptionQuotes(const QString& underlying, bool force);
    void MergeInterestRates();
    void RefreshSpreads();
    CMdxInfo* FindMdxInfo(const QString& symbol, const QString& market);
    CMdxInfo* UpdateMdxInfoFromAlert(const CAlert2Msg& alert);
    void UpdateMdxInfoFromList(const CMdxListRply2Msg& reply);
    void UpdateMdxInfoFromQuote(const CQuoteItem& record);
    // The quote settings from the desktop settings (again after they change).
    void LoadQuoteSettings();
    const CQuoteInfo::CSettings& QuoteSettings() const { return m_quoteSettings; }
    CQuoteInfo::CSettings& QuoteSettings() { return m_quoteSettings; }
    bool UseServerInterestRates() const { return m_serverIntRates; }
    // The high, low and 52-week values of a record before a quote changes them, which the
    // price alerts compare against.
    struct CPrevQuoteValues {
        double m_high = 0;
        double m_low = 0;
        double m_high52 = 0;
        double m_low52 = 0;
    };
    void RememberPrevQuoteValues(const CQuoteItem& record)
    {
        m_prevQuoteValues = {record.m_HighPrice, record.m_LowPrice, record.m_High52Week, record.m_Low52Week};
    }
    const CPrevQuoteValues& PrevQuoteValues() const { return m_prevQuoteValues; }
    CGlobal& GetGlobal() { return m_global; }
    // An option record names its underlying: only such underlyings are scanned for.
    void NoteOptionUnderlying(const QString& underlying)
    {
        if (!m_optionUnderlyings.count(QStringView(underlying))) m_optionUnderlyings.insert(underlying);
    }
    qint64 m_optionRecalcTime = 0;
    QString m_optionRecalcDate;
    // ---- feeds
    // The quote service of the last chart reply of each symbol.
    CTextMap<qint32> m_chartServices;
    // The futures symbol list replies: how many the request expects, how many came
    // (-1 once the positions were asked for).
    int m_futuresListExpected = 0;
    int m_futuresListReplies = 0;
    // This session asks for no futures list (quotes through Quillon's bridge, a station without
    // the futures right, no quote server to ask): no contract's point value comes, as the
    // quote's own multiplier keeps only its low byte and the bridge gives none.
    bool m_futuresWithoutList = false;
    // The session may have the futures list but could not get it: no quote server was there to
    // ask, or the one asked went before it answered. The next quote server to connect is asked.
    bool m_futuresListOwed = false;
    // ---- bulk cancels (BaseCacheBulkCancel.cpp)
    // Side codes of the bulk cancels; the same numbers are the general message kinds of
    // a local client's cancel request.
    enum CancelSide : int { CxlAllSides = 59, CxlBuys = 60, CxlSells = 61, CxlShorts = 62, CxlSellsShorts = 63 };
    // Price-side modes of CancelBestPricedOrders.
    enum CancelPriceMode : int { CxlBestBoth = 54, CxlBestBuys = 55, CxlBestSells = 56 };
    // One cancel message for a cached order, sent at once.
    void SendCancelOrder(const COrderUpdateItem& order, char instrument);
    // Symbol and account empty: no filter. With a collector the selected orders are
    // appended to it and nothing is sent.
    void CancelOrders(const QString& symbol, int code, const QString& account, char instrument,
                      const COrderMsg* excluded = nullptr, std::vector<COrderUpdateItem*>* collector = nullptr);
    // Whether the order message replaces the cached order: only a replace names one. By the
    // order id texts when the message carries both its own and the old one (the cached order's id
    // is either), else by record number when the cached order has one, else by the temporary id.
    static bool OrderItemMatchesMsg(const COrderUpdateItem& order, const COrderMsg& msg);
    void CancelBestPricedOrders(const QString& symbol, char instrument, int mode);
    void CancelWorstPricedOrders(const QString& symbol, char instrument);
    // The newest (or oldest) cancelable order of the symbol, after the trader's yes where
    // the settings ask; window owns the question. True when a cancel went out.
    bool CancelLastOrder(const QString& symbol, char instrument, CRegBase* window, bool newest);
    void CancelOpeningOrders(const QString& symbol, const QString& account, char instrument);
    // cachedPosition: the account's position in the symbol before the message.
    void CancelOnPositionChange(qint64 cachedPosition, const CPositionMsg& msg);
    // A local client's requests (general message kinds 59 to 63, and cancel everything);
    // the client is answered with kind 15.
    void CancelSymbolOrdersForClient(const CGeneralMsg& msg, CDataSocket* client);
    void CancelAllOpenOrdersForSatellite(CDataSocket* client);
    void CancelAllOpenOrders();
    void CancelOpenOrdersOfInstrument(char instrument);
    // The open orders by symbol and by account, rebuilt when an open-order map has changed.
    std::shared_ptr<CCancelIndex> m_cancelIndex;

    // ---- sale position rules (BaseCacheSales.cpp)
    // Whether the order's account has an open long sale ('S' or 'P') in its symbol.
    bool HasOpenSellOrders(const COrderMsg& msg);
    // Cancels the orders of those record ids that are still open (picked earlier by CancelOrders
    // with a collector); the number of cancels sent.
    int CancelOrdersById(const std::vector<qint32>& recordIds, char instrument);

    // ---- desk staged orders (BaseCacheDesk.cpp)
    // Numbers, stores and announces a staged order; the cache takes it over.
    CDeskStageOrder* AddDeskStageOrder(std::unique_ptr<CDeskStageOrder> order);
    // Announces, removes and frees one staged order; the caller must not use it afterwards.
    void DeleteDeskStageOrder(CDeskStageOrder* order);
    // A staged order changed in the desk's list: the windows are told.
    void AnnounceDeskStageChange(CDeskStageOrder* order);
    // Every addition, change and deletion rewrites the desk file at once; inside a batch
    // (a split, a send of several rows) it is rewritten once when the batch ends.
    class CDeskStageBatch {
    public:
        explicit CDeskStageBatch(CBaseCache& cache);
        ~CDeskStageBatch();
        CDeskStageBatch(const CDeskStageBatch&) = delete;
        CDeskStageBatch& operator=(const CDeskStageBatch&) = delete;

    private:
        CBaseCache& m_cache;
    };
    void DeleteStagedOrdersOfParent(qint32 parentRecordId);
    int SumStagedQty(qint32 parentRecordId) const;
    CDeskStageOrder* FindDeskStageOrder(int stageId) const;
    // Every staged order, by stage id.
    std::vector<CDeskStageOrder*> DeskStageOrders() const;
    // ---- positions
    CGlobal& GetGlobal() const { return m_global; }
    // Positions are shared between the aggregates that hold them (see CItemInfo).
    using CPositionPtr = std::shared_ptr<CPositionItemEx>;
    // The close request of CBaseCache::FlattenPositions, filled by the calling window.
    struct CFlattenRequest {
        char instrument = 'E';
        char optionType = 0; // 'P' or 'C'
        int percent = 100;
        bool marketOnClose = false;
        bool usePriceSettings = false;
        QString symbol;
        QString account; // empty: every account
        QString dest;
        QString tif;
    };
    static constexpr int PositionPageSize = 1000;
    void RequestPositionList(qint32 start);
    qint32 LoadPositionReply(CPositionRplyMsg& reply);
    // A position or execution from the server with a field no record holds (UnsoundPositionField,
    // UnsoundTradeField) is refused where it is read, with this line in the log.
    void LogUnsoundPosition(const CPositionFields& position, const QString& field);
    void LogUnsoundTrade(const CTradeUpdateFields& trade, const QString& field);
    // The cached position after the update; null when the update was merged or refused.
    CPositionItemEx* UpdatePosition(const CPositionMsg& msg);
    // Files a position (the cache takes it); null when refused. deleted: the record was
    // merged into one held already and is gone.
    CItemInfo* StorePosition(CPositionPtr position, const CPositionMsg* msg, bool& deleted);
    bool FileHedgePosition(const CPositionPtr& position, const CQuoteInfo* quote);
    void FileWaitingPositions();
    void RebuildAccountTotals(int hedgeArg = 0);
    // The futures list is in: every cached future takes its root's point value, and the
    // positions are valued again when one changed (a quote may have come before the list).
    void ApplyFuturesPointValues();
    // A futures symbol whose point value has no source this session (m_futuresWithoutList and
    // its root not in the futures list): its positions are not valued in money.
    bool FuturesPointValueUnknown(const QString& symbol) const;
    // Takes the session's futures list state (RequestFuturesSymbols); the positions are valued
    // again when it changed.
    void SetFuturesWithoutList(bool without);
    void RecalcAllPositions();
    void RecalcHedgeAggregate(const CPositionItemEx* position, const CQuoteInfo* quote);
    void RecalcHedgeAggregates(int hedgeArg);
    void UpdatePositionShares();
    void RecalcSpreadRows();
    void ResetSymbolAggregates();
    void ClearChangeMarks();
    void ClearQuoteChangeMarks(); // and the spread ids' marks
    void SubscribeCurrencyRates();
    void SubscribePositionCurrencyRates();
    CPositionItemEx* FindPosition(QStringView acct, QStringView sym, char instrument) const;
    int GetPositionQty(QStringView acct, QStringView sym, char instrument, bool byRoot) const;
    int SumRootPositionQty(QStringView acct, QStringView root) const;
    int SumPositionQty(QStringView key, QStringView sym, char instrument, bool byRoot) const;
    int CountPositions() const;
    // Positions with a quantity (the exit question's count).
    int CountOpenPositions() const;
    // One of the three option totals (0, 1, 2) of the hedge aggregates of an underlying
    // in an account (every account when empty).
    double SumHedgeTotal(QStringView underlying, QStringView acct, int which) const;
    // The position delta, gamma or theta (the model value times the position) of the option
    // positions of an underlying in an account (every account when empty); 0 when there is none.
    double SumPositionDelta(QStringView underlying, QStringView acct);
    double SumPositionGamma(QStringView underlying, QStringView acct);
    double SumPositionTheta(QStringView underlying, QStringView acct);
    CTradeUpdateItem* FindTrade(qint32 recordId);
    QString LookupStringValue(QStringView sym) const;
    // The quote record of a position's symbol (options under their option key).
    CQuoteInfo* FindPositionQuote(QStringView sym, char instrument);
    // The currency of a position's symbol, as its subscriptions take it: its latest execution's,
    // else its quote record's, else fallback, else "USD".
    QString SymbolCurrency(QStringView sym, const CQuoteInfo* quote, QStringView fallback = {}) const;
    // The currency a value of the symbol is converted from: its quote record's, else its latest
    // execution's, else fallback, else "USD".
    QString ConversionCurrency(QStringView sym, const CQuoteInfo* quote, QStringView fallback = {}) const;
    // A snapshot of every position for a local client, in the private snapshot folder;
    // its full path, empty on failure (the trader is told).
    QString WritePositionSnapshot();
    // The folder of the snapshots: private to the user (0700), made when missing.
    static QString PositionSnapshotDir();
    // A local client's read of a snapshot named by a reply: the file goes once read.
    static std::unique_ptr<CPositionRplyMsg> TakePositionSnapshot(const QString& fileName);
    void RemovePositionSnapshots();
    // Spread legs: a new execution of a spread files in its leg's row; a deleted one leaves it.
    void FileSpreadExecution(CTradeUpdateItem* trade, const QString& currencyBefore);
    void RemoveSpreadExecution(CTradeUpdateItem* trade);
    void DropSpreadExecutions(char instrument);
    // Flattening and default accounts.
    void FlattenPositions(const CFlattenRequest& request, int filter, CRegBase* window);
    void SendFlattenOrder(const CPositionItemEx& position, const CFlattenRequest& request, CRegBase* window);
    QString FindAccountForSymbol(QStringView sym) const;
    QString FindAccountByLargestPosition(QStringView root) const;
    QString FindAccountByLargestVolume(QStringView root) const;
    // Algorithmic strategies and automatic hedges.
    void LoadAlgoStrategy(const QString& broker, const QString& strategy, const QString& defaultText);
    CAlgoStrat* GetAlgoStrategy(const QString& broker, const QString& strategy);
    // Writes the record's text form into section "AlgoOE" of the global settings file.
    bool SaveAlgoStrategy(const QString& broker, const QString& strategy);
    void LoadAutoHedges();
    void ClearAutoHedgeFlags();
    void SendAutoHedgeOrder(CItemInfo& aggregate, const CQuoteInfo* quote);
    // The station offers automatic hedges: a pass of the totals hedges the marked aggregates only then.
    bool AutoHedgesOffered() const;
    bool HasOpenAutoHedgeOrder(const CItemInfo& aggregate, const CQuoteInfo* quote);
    int RoundHedgeQty(int qty);
    QStringList m_positionSnapshots; // written this run, removed at the end when still there
    // What values the positions of one symbol (price, multiplier, currency), made on first use.
    CPositionValuations& Valuations();
    COwned<CPositionValuations> m_valuations{nullptr, nullptr};
    // ---- files
    // The data files' names in the working directory.
    static const QString DeskFile, LocalFile, MasterGroupsFile, BrokerCodesFile, SymInfoFile, SymCodeFile, SpreadsFile,
        AlertsFile, TriggerFile;
    // The options that the data files follow; the program's settings set them.
    struct CFileOptions {
        bool masterGroups = false; // cleared at start and set nowhere: master groups stay inert
        bool useProfiles = false;
        QString profileName;
        bool orderJournal = false;
        bool lastOrderQty = false;
    };
    CFileOptions m_fileOptions;
    // The staged order's record form, given by the staged order's own code.
    struct CDeskRecordForm {
        std::function<COwned<CDeskStageOrder>(const QString& line)> parse; // null: no record
        std::function<QString(const CDeskStageOrder&)> format;
        std::function<int(const CDeskStageOrder&)> stageId;
        std::function<void(CDeskStageOrder&, int)> setStageId;
        std::function<QString(const CDeskStageOrder&)> symbol;
    };
    CDeskRecordForm m_deskRecordForm;
    // The desk staged order's own record form (the constructor installs it).
    void InstallDeskRecordForm();
    void LoadDeskFile();
    // Merges the day's staged orders of the desk file (once per run); false when the file
    // does not open or is of an earlier day.
    bool ReadDeskFile();
    bool m_deskFileRead = false;
    int m_deskBatchDepth = 0;
    bool m_deskFileDirty = false;
    void DeskStagesChanged();
    void SubscribeDeskQuotes(bool subscribe);
    void LoadMasterGroups();
    void LoadSymInfo();
    void RecordLastOrderQty(const COrderMsg& order);
    bool IsSpreadSymbol(QStringView symbol) const { return m_spreadNames.count(symbol) != 0; }
    // Empty when the profile name is not a plain name (nothing is then read or written).
    QString GetMasterGroupsFileName() const;
    // One order's line at the end of the day's journal (an order update).
    void AppendOrderJournal(const COrderUpdateItem& order);
    static QString FormatJournalLine(const COrderUpdateItem& order, char instrument);
    QString OrderJournalFileName() const;

    // ---- alerts
    static constexpr int AlertsFileVersion = 101001;
    static int GetAlertsFileVersion() { return AlertsFileVersion; }
    void LoadAlerts();
    void ReloadAlertsAndSubscribe();
    void SubscribeAlertQuote(const CAlert& alert);
    void ImportAlertsFile(const QString& path);
    void ConvertAlertsFile(const QString& path);
    void ExportAlerts(const QString& path);
    CAlert* ApplyAlertEdit(char action, CAlert* alert, bool makeCopy);
    void SaveAlerts();
    // A firing rewrites the rule file at most once a second (a repeating rule fires on every
    // quote): a later one leaves it pending for this, called every second and at shutdown.
    void FlushAlertsFile(bool now);
    bool AlertsFileSavePending() const { return m_alertsSavePending; }
    int AlertsFileWrites() const { return m_alertsFileWrites; }
    // The day's triggered list keeps the newest entries up to this many (and so its file).
    static constexpr int MaxTriggeredAlerts = 10000;
    // The quote's highs and lows before an update, for the hits-a-new checks after it.
    void NoteQuoteBeforeUpdate(const CQuoteItem& quote) { m_oldAlertValues.Take(quote); }
    // extendedLast: the setting that takes pre- and post-market trades (bit 0x40) as last sales.
    void EvaluatePriceAlerts(const CQuoteMsg& update, CQuoteInfo& record, QStringView symbolKey,
                             bool extendedLast = false);
    void EvaluateMarketAlertRules(const CAlert2Msg& msg);
    void CheckTriggeredAlertsDay();
    void LoadTriggeredAlerts();
    void SubscribeMarketAlerts();
    void SetAlertKeyFilter(const QString& list);
    void SetAlertTypeFilter(const QString& list);
    bool PassesAlertFilter(const CAlert2Msg& msg) const;
    bool PassesMdxListFilter(const CMdx2Item& item, const QString& key) const;
    // The alert type of a market alert's category and extra bytes.
    static int AlertTypeOf(quint8 category, quint8 extra, bool listEntry);
    // Files an alert the cache takes over (a spread alert under both leg symbols). An alert
    // that 'D' (ApplyAlertEdit) takes out of the lists is freed with its last list.
    void FilePriceAlert(CAlert* alert);
    // The holder of a filed price alert; null when it is not filed.
    std::shared_ptr<CAlert> FindPriceAlert(const CAlert* alert) const;
    void FileMarketAlertRule(CAlert* alert);
    void RemoveAlertFromList(const CAlert* alert, QStringView symbol);
    void CloseAlertPopup(const CAlert* alert);
    void SetAllAlertsEnabled(bool enabled);
    // The triggered alert line: "%d,%s,%s, %s, %s".
    static QString FormatTriggeredLine(const CAlert& alert, const QString& when, const QString& what);
    // The two leg symbols of a user-defined spread of the spreads file.
    bool ReadSpreadLegs(const QString& name, QString& leg1, QString& leg2) const;
    void FirePriceAlert(CAlert& alert, CQuoteInfo* record, CSpreadInfo* spread);
    void RunAlertSounds(const CAlert& alert);
    void SaveAlertsAfterFiring();
    void AppendTriggeredLine(const QString& line);
    COldAlertValues m_oldAlertValues;
    bool m_alertsLoaded = false;
    bool m_alertsSavePending = false;
    int m_alertsFileWrites = 0;
    qint64 m_alertsSavedAt = 0; // of the monotonic clock, ms; 0 never
    bool m_triggeredLoaded = false;
    bool m_triggeredDirty = false; // lines appended since the file was written
    bool m_masterGroupsRead = false;
    bool m_symInfoRead = false;

    // A copy of every field of an order message, its routing part and legs included
    // (the frame stays with the source).
    static void CopyWholeOrderMsg(COrderMsg& to, const COrderMsg& from);

    // ---- the cache's own quote subscriptions
    // A level 1 request with snapshot and fundamentals for the main window, marked for
    // the servers when the option says so; subscribe false unsubscribes.
    void SendOwnQuoteRequest(CQuoteRqstMsg& request, bool subscribe, bool markRequest = true);
    // A symbol whose record streams already (not a future's) is only held by the main window;
    // any other goes into request by its root and share class.
    void SubscribeOrAskQuote(CQuoteRqstMsg& request, const QString& symbol);

    // ---- scalars
    double m_cacheTotal = 0;
    // A quote record may have been marked changed since the marks were last cleared (set
    // by the records as they mark themselves; a change of m_quotes counts as well).
    bool m_quoteMarksPending = true;
    quint64 m_quoteMarksGeneration = 0;
    qint64 m_lastQuoteTime = 0;
    QString m_lastQuoteDate;
    int m_feedRequestCounter = 0;

    // ---- containers, in construction order
    QList<CDataSocket*> m_positionWaiters;
    // The local clients that asked for the positions snapshot: a later session's list is theirs too.
    QList<CDataSocket*> m_positionClients;
    QList<CDataSocket*> m_accountWaiters;
    QStringList m_triggeredAlerts;
    CTextMap<std::vector<std::shared_ptr<CAlert>>> m_priceAlerts; // a spread alert under both legs
    CTextMap<std::vector<COwned<CAlert>>> m_marketAlertRules;
    std::unordered_map<const CAlert*, HWND> m_alertPopups;
    std::unordered_map<const CAlert*, QRect> m_alertPopupPlaces;
    std::unordered_map<int, COwned<CDeskStageOrder>> m_deskStages;
    CTextSet m_alertKeyFilter;
    std::unordered_set<int> m_alertTypeFilter;
    CTextMap<COwned<CMdxInfo>> m_mdxInfo;
    std::unordered_map<qint32, COwned<COrderCxlInfo>> m_cxlByRecordId;
    CTextMap<COwned<COrderCxlInfo>> m_cxlByClOrdId;
    CTextMap<qint64> m_orderActionTimes;
    CTextMap<CUnconfirmedOrder> m_unconfirmedOrders;
    CFlatTextMap<std::unique_ptr<CQuoteInfo>> m_quotes;
    CTextSet m_quotedSymbols;
    CTextMap<QList<CSocketThread*>> m_registeredConnections;
    CTextMap<std::vector<CQuoteItem>> m_optionsChains;
    // Keys of option records let go when their last window went (ForgetQuote): their series are
    // still listed, and their quotes are asked for again when a window picks one.
    std::set<QString> m_forgottenOptions;
    CTextMap<COwned<CSymInfoItem>> m_symInfo;
    CTextMap<COwned<CSpreadInfo>> m_spreads;
    CTextSet m_spreadNames;
    CTextMap<COwned<CSwipeOrder>> m_swipeOrders;
    CTextMap<QStringList> m_swipeWaiting;
    CVersionedTextMap<std::unique_ptr<CAcctItem>> m_accounts;
    CTextMap<QStringList> m_stationLists;
    CTextMap<QString> m_accountGroups;
    CTextMap<COwned<CLevelTwoInfo>> m_levelTwo;
    std::vector<COwned<CPropDestItemEx>> m_destProperties;
    // The futures destinations in the order the data server listed them (the broker's first is
    // its default route for futures).
    QStringList m_serverFuturesRoutes;
    CTextMap<COwned<CListExchInfo>> m_listExchInfo;
    CTextMap<std::unique_ptr<CCommItem>> m_commissions;
    CVersionedTextMap<COwned<CItemInfo>> m_accountTotals;
    CTextMap<COwned<CItemInfo>> m_groupTotals;
    CTextMap<COwned<CItemInfo>> m_symbolTotals;
    CTextMap<COwned<CItemInfo>> m_hedgeTotals;
    CTextMap<COwned<CMasterGroup>> m_masterGroups;
    CTextMap<std::vector<std::shared_ptr<CPositionItemEx>>> m_waitingPositions;
    CTextMap<std::unordered_map<qint32, std::unique_ptr<CLogItem>>> m_logItems;
    COrderMap m_allOrders[5];
    COrderMap m_openOrders[5];
    std::vector<COrderUpdateItem*> m_deletedOrders;
    CTradeMap m_trades[4];
    std::vector<std::unique_ptr<CTradeUpdateItem>> m_deletedTrades;
    CTextMap<CTextMap<COwned<CPosRow>>> m_spreadRows;
    CTextSet m_spreadIds;
    CTextMap<QString> m_optionsSpreadSymbols;
    CTextMap<QString> m_brokerCodes;
    CTextMap<QString> m_symCodes;
    CTextMap<QString> m_symbolInstruments;
    CTextMap<QString> m_futuresTreeTexts;
    CTextMap<QString> m_futuresYears;
    CVersionedTextMap<QString> m_symbolCurrencies;
    CTextMap<std::unique_ptr<CSymItem>> m_futuresSymbols;
    CTextMap<std::vector<std::unique_ptr<CRiskItem>>> m_riskItems;
    CTextMap<std::unique_ptr<CSymItem>> m_symbolInfo;
    CTextMap<std::vector<std::unique_ptr<CMarginTierItem>>> m_buyMarginTiers;
    CTextMap<std::vector<std::unique_ptr<CMarginTierItem>>> m_sellMarginTiers;
    CTextMap<double> m_serverInterestRates;
    CTextMap<double> m_interestRates;
    CTextMap<COwned<CLocalAcctInfo>> m_localAccounts;
    CTextMap<std::vector<CTickSizeRow>> m_tickSizes;
    CTextMap<COwned<CAlgoStrat>> m_algoStrategies;
    std::unordered_map<qint32, COwned<COrderFix>> m_orderFix;
    CTextMap<qint64> m_limitedSymbols;
    CRssChannelMap m_rssChannels;  // the RSS reader's, kept for the whole run
    CRssChannelMap m_feedChannels; // the news feed window's

    // ---- settings data files (core/cache/BaseCacheSettingsFiles.cpp): fees, the trader's
    // destinations, interest rates and listing-exchange defaults. The settings store's
    // operations of the same names call these.
    static const QString FeesFile, DestInfoFile, IntRatesFile, ListExchInfoFile;
    CFeeSettings m_fees;
    // Builds the fee file from the desktop file's older keys when it does not exist.
    void MigrateFeeSettings();
    // Reads the fee file into m_fees; a file that does not open changes nothing.
    void LoadFees();
    // Each writer shows "Could not open %s for writing" and returns false when the file
    // could not be replaced (the old file then stays as it was).
    bool SaveFees();
    // Reads the trader's destinations into m_destProperties, keeping those the reply
    // offers and "*"; false when the file carries the "*SelectDests" marker (the
    // trader's order), true otherwise (also when there is no file: it is written).
    bool LoadDestInfo(const CPropDestListRplyMsg& reply);
    bool SaveDestInfo();
    // Appends the record (the trader's order) unless sort is set or it is a "*" record;
    // then before the first record of a greater code, or of the same code and an
    // instrument name greater or equal.
    void InsertDestination(std::unique_ptr<CPropDestItemEx> item, bool sort);
    void LoadInterestRates();
    bool SaveInterestRates();
    // Reads the listing-exchange defaults (the desktop file's older keys when there is no
    // file, which is then written), then adds an empty "*" record per instrument missing.
    void LoadListExchInfo();
    bool SaveListExchInfo();
    void MigrateListExchInfo();

private:
    static void FreeOrder(COrderUpdateItem* order);
    // Stores an order under its key in the all-order map, freeing an order that stood
    // there, and in the open-order map while it has leaves.
    void StoreOrder(int index, const QString& key, COrderUpdateItem* order);
    void SendListRequest(CBaseMsg& request);
    void ShowRequestWaiting(const COrderMsg& msg);
    COrderUpdateItem* FindOrderOfRequest(const COrderMsg& msg);
    void SendStaleHeld(qint32 recordId, const QString& clOrdId, qint64 nowSecs);

    CGlobal& m_global;
    int m_stageId = 0;
    CListProgress m_lists;
    std::unique_ptr<std::vector<std::unique_ptr<CStationConfigItem>>> m_stationConfig;
    bool m_shutDown = false;
    // ---- quotes
    CQuoteInfo::CSettings m_quoteSettings;
    bool m_serverIntRates = true;
    CPrevQuoteValues m_prevQuoteValues;
    CTextSet m_optionUnderlyings;
};
