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
#include <QList>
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
#include "core/cache/QuoteInfo.h"
#include "platform/WindowMessages.h"

class CAcctItem;
class CAlert2Msg;
class CMdx2Item;
class CQuoteMsg;
class CBaseMsg;
class CCommItem;
class CDataSocket;
class CGlobal;
class CLogItem;
class CMarginTierItem;
class COrderListRplyMsg;
class COrderMsg;
class COrderUpdateItem;
class COrderUpdateMsg;
class CQuoteRplyMsg;
class CRiskItem;
class CSocketThread;
class CStationConfigItem;
class CStationConfigMsg;
class CSymItem;
class CTradeListRplyMsg;
class CTradeUpdateItem;
class CTradeUpdateMsg;

// Records of other parts of the cache, declared here and owned through COwned.
class CAlert;
class CAlgoStrat;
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
class CPositionItemEx;
class CPropDestItemEx;
class CRssChannel;
class CSpreadInfo;
class CSwipeOrder;
class CSymInfo;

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

    using COrderMap = CTextMap<COrderUpdateItem*>;
    using CTradeMap = std::unordered_map<qint32, std::unique_ptr<CTradeUpdateItem>>;

    explicit CBaseCache(CGlobal& global);
    virtual ~CBaseCache();
    CBaseCache(const CBaseCache&) = delete;
    CBaseCache& operator=(const CBaseCache&) = delete;

    // The orderly end: saves the files, then clears the containers in their fixed order.
    // Once only; the containers stay usable (empty) afterwards.
    void Shutdown();
    bool IsShutDown() const { return m_shutDown; }

    int NextStageId();
    // A local client waiting for the positions snapshot or the account list; once each.
    int AddPositionWaiter(CDataSocket* client);
    int AddAccountWaiter(CDataSocket* client);
    int CountStations() const;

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
    void RequestOrderList(qint32 start, char instrument);
    COrderUpdateItem* FindOrder(qint32 recordId);
    COrderUpdateItem* FindOpenOrder(qint32 recordId);
    COrderUpdateItem* FindOrderByKey(QStringView key);
    const std::vector<COrderUpdateItem*>& DeletedOrders() const { return m_deletedOrders; }
    void WriteOrderJournal();

    // ---- executions
    CTradeMap* GetTradeMap(char instrument);
    CTradeUpdateItem* UpdateTrade(const CTradeUpdateMsg& update);
    qint32 LoadTradeReply(CTradeListRplyMsg& reply);
    void RequestTradeList(qint32 start, char instrument);

    // ---- quotes
    // The quote key: the symbol, or with a class character other than 0 and '*', the
    // symbol joined with it (before a market suffix).
    static QString QuoteKey(QStringView symbol, char16_t classChar);
    CQuoteInfo* FindQuoteInfo(QStringView symbol, char16_t classChar);
    CQuoteInfo* FindQuoteInfoByKey(QStringView key);
    // Stores a record under its key (the cache takes it over); the stored record.
    CQuoteInfo* AddQuoteInfo(const QString& key, std::unique_ptr<CQuoteInfo> record);
    void ApplyQuoteReply(CQuoteRplyMsg& reply, CSocketThread* link);
    void ResetQuoteConnection(CSocketThread* link);
    int QuoteCount() const { return int(m_quotes.size()); }
    bool IsQuotedSymbol(QStringView symbol) const { return m_quotedSymbols.count(symbol) != 0; }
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
    void SaveAutoHedges();
    void SaveDeskFile();
    void SaveTriggeredAlerts();

    // ---- files
    // The data files' names in the working directory.
    static const QString DeskFile, LocalFile, MasterGroupsFile, BrokerCodesFile, SymInfoFile, SymCodeFile,
        SpreadsFile, AlertsFile, TriggerFile;
    // The options that the data files follow; the program's settings set them.
    struct CFileOptions {
        bool masterGroups = false; // cleared at start and set nowhere: master groups stay inert
        bool useProfiles = false;
        QString profileName;
        bool orderJournal = false;
        bool lastOrderQty = false;
        bool markQuoteRequests = false; // the cache's quote requests carry SpecialInst 1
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
    void LoadDeskFile();
    // Merges the day's staged orders of the desk file (once per run); false when the file
    // does not open or is of an earlier day.
    bool ReadDeskFile();
    bool m_deskFileRead = false;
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
    COldAlertValues m_oldAlertValues;
    bool m_alertsLoaded = false;
    bool m_triggeredLoaded = false;
    bool m_masterGroupsRead = false;
    bool m_symInfoRead = false;

    // ---- scalars
    double m_cacheTotal = 0;
    qint64 m_lastQuoteTime = 0;
    QString m_lastQuoteDate;
    int m_feedRequestCounter = 0;

    // ---- containers, in construction order
    QList<CDataSocket*> m_positionWaiters;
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
    CFlatTextMap<std::unique_ptr<CQuoteInfo>> m_quotes;
    CTextSet m_quotedSymbols;
    CTextMap<QList<CSocketThread*>> m_registeredConnections;
    CTextMap<std::vector<CQuoteItem>> m_optionsChains;
    CTextMap<COwned<CSymInfo>> m_symInfo;
    CTextMap<COwned<CSpreadInfo>> m_spreads;
    CTextSet m_spreadNames;
    CTextMap<COwned<CSwipeOrder>> m_swipeOrders;
    CTextMap<QStringList> m_swipeWaiting;
    CTextMap<std::unique_ptr<CAcctItem>> m_accounts;
    CTextMap<QStringList> m_stationLists;
    CTextMap<QString> m_accountGroups;
    CTextMap<COwned<CLevelTwoInfo>> m_levelTwo;
    std::vector<COwned<CPropDestItemEx>> m_destProperties;
    CTextMap<COwned<CListExchInfo>> m_listExchInfo;
    CTextMap<std::unique_ptr<CCommItem>> m_commissions;
    CTextMap<COwned<CItemInfo>> m_accountTotals;
    CTextMap<COwned<CItemInfo>> m_groupTotals;
    CTextMap<COwned<CItemInfo>> m_symbolTotals;
    CTextMap<COwned<CItemInfo>> m_hedgeTotals;
    CTextMap<COwned<CMasterGroup>> m_masterGroups;
    CTextMap<QList<CPositionItemEx*>> m_waitingPositions;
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
    CTextMap<QString> m_symbolCurrencies;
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
    CTextMap<COwned<CRssChannel>> m_rssChannels;
    CTextMap<COwned<CRssChannel>> m_feedChannels;

private:
    static void FreeOrder(COrderUpdateItem* order);
    // Stores an order under its key in the all-order map, freeing an order that stood
    // there, and in the open-order map while it has leaves.
    void StoreOrder(int index, const QString& key, COrderUpdateItem* order);
    void SendListRequest(CBaseMsg& request);

    CGlobal& m_global;
    int m_stageId = 0;
    CListProgress m_lists;
    std::unique_ptr<std::vector<std::unique_ptr<CStationConfigItem>>> m_stationConfig;
    bool m_shutDown = false;
};
