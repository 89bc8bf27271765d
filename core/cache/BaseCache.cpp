#include "core/cache/BaseCache.h"

#include <QSet>
#include <algorithm>

#include "core/global/Global.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/accounts/RiskItem.h"
#include "protocol/accounts/StationConfigMsgs.h"
#include "protocol/admin/CommMsgs.h"
#include "protocol/admin/RiskListMsgs.h"
#include "protocol/marketinfo/SymbolMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "protocol/session/LogMsgs.h"

int CBaseCache::OrderIndex(char instrument)
{
    switch (instrument) {
    case 'E': return 0;
    case 'F': return 1;
    case 'O': return 2;
    case 'X': return 3;
    case 'B': return 4;
    default: return -1;
    }
}

int CBaseCache::TradeIndex(char instrument)
{
    const int i = OrderIndex(instrument);
    return i < 4 ? i : -1;
}

CBaseCache::CBaseCache(CGlobal& global) : m_global(global)
{
    InstallDeskRecordForm();
    SizeMap(m_priceAlerts, 127);
    SizeMap(m_marketAlertRules, 127);
    SizeMap(m_alertPopups, 127);
    SizeMap(m_alertPopupPlaces, 127);
    SizeMap(m_deskStages, 127);
    SizeMap(m_alertKeyFilter, 23);
    SizeMap(m_alertTypeFilter, 23);
    SizeMap(m_mdxInfo, 3301);
    SizeMap(m_cxlByRecordId, 127);
    SizeMap(m_cxlByClOrdId, 127);
    SizeMap(m_orderActionTimes, 127);
    m_quotes.Reserve(20011 / 2 + 1);
    SizeMap(m_quotedSymbols, 20011);
    SizeMap(m_registeredConnections, 127);
    SizeMap(m_optionsChains, 127);
    SizeMap(m_symInfo, 1201);
    SizeMap(m_spreads, 127);
    SizeMap(m_spreadNames, 127);
    SizeMap(m_swipeOrders, 127);
    SizeMap(m_swipeWaiting, 127);
    SizeMap(m_stationLists, 127);
    SizeMap(m_levelTwo, 127);
    SizeMap(m_commissions, 127);
    SizeMap(m_accountTotals, 1201);
    SizeMap(m_groupTotals, 23);
    SizeMap(m_symbolTotals, 1201);
    SizeMap(m_hedgeTotals, 1201);
    SizeMap(m_masterGroups, 127);
    SizeMap(m_waitingPositions, 1201);
    SizeMap(m_logItems, 127);
    SizeMap(m_allOrders[0], 100003);
    SizeMap(m_openOrders[0], 5003);
    for (int i = 1; i < 5; ++i) {
        SizeMap(m_allOrders[i], 5003);
        SizeMap(m_openOrders[i], 1201);
    }
    SizeMap(m_trades[0], 100003);
    for (int i = 1; i < 4; ++i)
        SizeMap(m_trades[i], 5003);
    SizeMap(m_spreadRows, 331);
    SizeMap(m_spreadIds, 127);
    SizeMap(m_optionsSpreadSymbols, 127);
    SizeMap(m_symCodes, 331);
    SizeMap(m_symbolInstruments, 101);
    SizeMap(m_futuresTreeTexts, 1201);
    SizeMap(m_futuresYears, 1201);
    SizeMap(m_symbolCurrencies, 1201);
    SizeMap(m_futuresSymbols, 127);
    SizeMap(m_riskItems, 127);
    SizeMap(m_symbolInfo, 331);
    SizeMap(m_buyMarginTiers, 127);
    SizeMap(m_sellMarginTiers, 127);
    SizeMap(m_serverInterestRates, 127);
    SizeMap(m_interestRates, 127);
    SizeMap(m_localAccounts, 127);
    SizeMap(m_tickSizes, 127);
    SizeMap(m_algoStrategies, 127);
    SizeMap(m_orderFix, 1201);
    SizeMap(m_limitedSymbols, 20011);

    LoadSymCodes();
    LoadLocalAccounts();
    LoadBuiltinTickSizes();
    LoadSpreadNames();
    LoadBrokerCodes();
    LoadAlgoStrategies();
    // ---- files: the day's triggered alerts at every login
    m_global.AddLoggedInListener([this](const CLoginMsg&, bool) { CheckTriggeredAlertsDay(); });
}

CBaseCache::~CBaseCache()
{
    // Memory only: the files were saved by Shutdown, or are not saved at all.
    for (int i = 0; i < 5; ++i) {
        m_openOrders[i].clear();
        for (auto& [key, order] : m_allOrders[i])
            FreeOrder(order);
        m_allOrders[i].clear();
    }
    for (COrderUpdateItem* order : m_deletedOrders)
        FreeOrder(order);
    m_deletedOrders.clear();
}

void CBaseCache::Reopen()
{
    m_shutDown = false;
    m_deskFileRead = false;
    m_deskFileDirty = false;
    m_deskBatchDepth = 0;
}

void CBaseCache::Shutdown()
{
    if (m_shutDown) return;
    m_shutDown = true;
    FlushAlertsFile(true);
    SaveSymInfo();
    SaveLocalAccounts();
    SaveMasterGroups();
    ClearLocalAccounts();
    ClearTickSizes();
    ClearAlgoStrategies();
    ClearOrderFix();
    SaveAutoHedges();
    SaveDeskFile();
    ClearDeskStageOrders();
    m_futuresYears.clear();
    // Groups before accounts: the group aggregates share the positions of known accounts.
    ClearGroupTotals();
    ClearAccountTotals();
    ClearSymbolTotals();
    ClearHedgeTotals();
    ClearMasterGroups();
    ClearWaitingPositions();
    ClearAccounts();
    ClearDestProperties();
    ClearSymbolInfoItems();
    ClearListExchInfo();
    ClearCommissions();
    ClearStationConfig();
    ClearOptionsChains();
    ClearQuotes();
    ClearSymInfo();
    ClearSpreads();
    ClearSwipeOrders();
    ClearSwipeWaiting();
    ClearStationLists();
    ClearMdxInfo();
    ClearFuturesSymbols();
    ClearRiskItems();
    ClearLevelTwo();
    ClearCxlInfo();
    m_unconfirmedOrders.clear();
    ClearLogItems();
    ClearMarginTiers();
    ClearOrderActionTimes();
    for (char i : {'E', 'F', 'O', 'X'})
        ClearTrades(i);
    ClearDeletedTrades();
    ClearSpreadRows();
    for (char i : {'E', 'F', 'O', 'X', 'B'})
        ClearOrders(i);
    ClearDeletedOrders();
    ClearRssChannels();
    ClearFeedChannels();
    SaveTriggeredAlerts();
    m_positionWaiters.clear();
    m_positionClients.clear();
    m_accountWaiters.clear();
    RemovePositionSnapshots();
    ClearPriceAlerts();
    ClearMarketAlertRules();
}

int CBaseCache::NextStageId()
{
    m_stageId = m_stageId >= 999999 ? 1 : m_stageId + 1;
    return m_stageId;
}

int CBaseCache::AddPositionWaiter(CDataSocket* client)
{
    const qsizetype at = m_positionWaiters.indexOf(client);
    if (at >= 0) return int(at);
    m_positionWaiters.append(client);
    return int(m_positionWaiters.size() - 1);
}

int CBaseCache::AddAccountWaiter(CDataSocket* client)
{
    const qsizetype at = m_accountWaiters.indexOf(client);
    if (at >= 0) return int(at);
    m_accountWaiters.append(client);
    return int(m_accountWaiters.size() - 1);
}

int CBaseCache::CountStations() const
{
    QSet<QString> names;
    for (const auto& [acct, stations] : m_stationLists)
        for (const QString& s : stations)
            if (!s.isEmpty()) names.insert(s);
    return int(names.size());
}

QList<QPair<QString, QStringList>> CBaseCache::AccountStationLists() const
{
    QList<QPair<QString, QStringList>> lists;
    for (const auto& [acct, stations] : m_stationLists)
        lists.append({acct, stations});
    std::sort(lists.begin(), lists.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return lists;
}

void CBaseCache::ResetListProgress()
{
    const bool futuresTree = m_lists.m_futuresTreeBuilt;
    m_lists = CListProgress();
    m_lists.m_futuresTreeBuilt = futuresTree;
}

// ---------------------------------------------------------------- station configuration

void CBaseCache::ReplaceStationConfig(const CStationConfigMsg& msg)
{
    ClearStationConfig();
    m_stationConfig = std::make_unique<std::vector<std::unique_ptr<CStationConfigItem>>>();
    for (const CStationConfigItem* item : msg.m_items)
        m_stationConfig->push_back(std::make_unique<CStationConfigItem>(*item));
}

// ---------------------------------------------------------------- clearing

void CBaseCache::ClearAccounts()
{
    m_accounts.clear();
}

void CBaseCache::ClearStationLists()
{
    m_stationLists.clear();
}

void CBaseCache::ClearMarketAlertRules()
{
    m_marketAlertRules.clear();
}

void CBaseCache::ClearAlgoStrategies()
{
    m_algoStrategies.clear();
}

void CBaseCache::ClearFuturesSymbols()
{
    m_futuresSymbols.clear();
}

void CBaseCache::ClearOptionsChains()
{
    m_optionsChains.clear();
    m_forgottenOptions.clear();
}

void CBaseCache::ClearCommissions()
{
    m_commissions.clear();
}

void CBaseCache::ClearDeletedOrders()
{
    for (COrderUpdateItem* order : m_deletedOrders)
        FreeOrder(order);
    m_deletedOrders.clear();
}

void CBaseCache::ClearDeletedTrades()
{
    m_deletedTrades.clear();
}

void CBaseCache::ClearDeskStageOrders()
{
    m_deskStages.clear();
}

void CBaseCache::ClearOrders(char instrument)
{
    const int i = OrderIndex(instrument);
    if (i < 0) return;
    m_openOrders[i].clear();
    for (auto& [key, order] : m_allOrders[i])
        FreeOrder(order);
    m_allOrders[i].clear();
}

void CBaseCache::ClearTrades(char instrument)
{
    const int i = TradeIndex(instrument);
    if (i < 0) return;
    DropSpreadExecutions(instrument); // the rows only refer to the executions
    m_trades[i].clear();
}

void CBaseCache::ClearWaitingPositions()
{
    m_waitingPositions.clear();
}

void CBaseCache::ClearSymbolInfoItems()
{
    m_symbolInfo.clear();
}

void CBaseCache::ClearLevelTwo()
{
    m_levelTwo.clear();
}

void CBaseCache::ClearListExchInfo()
{
    m_listExchInfo.clear();
}

void CBaseCache::ClearLocalAccounts()
{
    m_localAccounts.clear();
}

void CBaseCache::ClearMarginTiers()
{
    m_buyMarginTiers.clear();
    m_sellMarginTiers.clear();
}

void CBaseCache::ClearMdxInfo()
{
    m_mdxInfo.clear();
}

void CBaseCache::ClearOrderActionTimes()
{
    m_orderActionTimes.clear();
}

void CBaseCache::ClearOrderFix()
{
    m_orderFix.clear();
}

void CBaseCache::ClearGroupTotals()
{
    m_groupTotals.clear();
}

void CBaseCache::ClearAccountTotals()
{
    m_accountTotals.clear();
}

void CBaseCache::ClearSymbolTotals()
{
    m_symbolTotals.clear();
}

void CBaseCache::ClearHedgeTotals()
{
    m_hedgeTotals.clear();
}

void CBaseCache::ClearDestProperties()
{
    m_destProperties.clear();
    m_serverFuturesRoutes.clear();
}

void CBaseCache::ClearRegisteredConnections()
{
    m_registeredConnections.clear();
}

void CBaseCache::ClearQuotes()
{
    m_quotes.clear();
    m_quotedSymbols.clear();
}

void CBaseCache::ClearCxlInfo()
{
    m_cxlByRecordId.clear();
    m_cxlByClOrdId.clear();
}

void CBaseCache::ClearLogItems()
{
    m_logItems.clear();
}

void CBaseCache::ClearRiskItems()
{
    m_riskItems.clear();
}

void CBaseCache::ClearRssChannels()
{
    m_rssChannels.clear();
}

void CBaseCache::ClearFeedChannels()
{
    m_feedChannels.clear();
}

void CBaseCache::ClearSpreads()
{
    m_spreads.clear();
}

void CBaseCache::ClearSpreadRows()
{
    m_spreadRows.clear();
}

void CBaseCache::ClearStationConfig()
{
    m_stationConfig.reset();
}

void CBaseCache::ClearSwipeOrders()
{
    m_swipeOrders.clear();
}

void CBaseCache::ClearSwipeWaiting()
{
    m_swipeWaiting.clear();
}

void CBaseCache::ClearSymInfo()
{
    m_symInfo.clear();
}

void CBaseCache::ClearTickSizes()
{
    m_tickSizes.clear();
}

// ---------------------------------------------------------------- data files

void CBaseCache::LoadBuiltinTickSizes()
{
    ClearTickSizes();
    const auto add = [this](const QString& market, std::initializer_list<std::pair<double, double>> rows) {
        std::vector<CTickSizeRow>& list = m_tickSizes[market];
        for (const auto& [bound, tick] : rows)
            list.push_back(CTickSizeRow{market, bound, tick});
    };
    add(QStringLiteral("HK"), {{0.25, 0.001},
                               {0.5, 0.005},
                               {10, 0.01},
                               {20, 0.02},
                               {100, 0.05},
                               {200, 0.1},
                               {500, 0.2},
                               {1000, 0.5},
                               {2000, 1.0},
                               {5000, 2.0},
                               {-1, 5.0}});
    add(QStringLiteral("JP"), {{1000, 0.1},
                               {5000, 0.5},
                               {10000, 1.0},
                               {50000, 5.0},
                               {100000, 10.0},
                               {500000, 50.0},
                               {1000000, 100.0},
                               {5000000, 500.0},
                               {10000000, 1000.0},
                               {50000000, 5000.0},
                               {-1, 10000.0}});
}

double CBaseCache::TickSize(const QString& market, double price) const
{
    const auto it = m_tickSizes.find(QStringView(market));
    if (it == m_tickSizes.end()) return 0;
    for (const CTickSizeRow& row : it->second)
        if (row.m_upperBound < 0 || price <= row.m_upperBound) return row.m_tick;
    return 0;
}
