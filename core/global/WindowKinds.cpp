/*
 * Holds the constant table of window kinds and the searches over it. The rows are built at compile
 * time and never change, so callers may keep pointers to them and no start-up order matters. A
 * caller comes with a type code or a menu command, gets the row or null, and reads the rest from
 * it; the section and template helpers do this in one step and turn a missing row into an empty
 * value. The rows are filled by position, so their values have to follow the field order of
 * CWindowKind exactly.
 */
#include "core/global/WindowKinds.h"

#include "platform/ResourceIds.h"

namespace {

using R = WindowRight;
using L = WindowLimit;
// Short names for the table's columns. Refresh lists and flags are both quint8 bit sets with
// overlapping values: 2 is Second in the refresh column but FocusWindow in the flags column. The
// compiler does not notice a name put in the wrong column.
constexpr quint8 Fast = CWindowKind::Fast;
constexpr quint8 Second = CWindowKind::Second;
// Used by the position summary alone, in place of Second, so that its refresh can depend on
// manager mode.
constexpr quint8 SecondUnlessManager = CWindowKind::SecondUnlessManager;
// Two bits, not one: 1 | 2 gives 3, so every row marked with this name can also be the Focus
// Window. The enum value of the same name in CWindowKind is the single bit 1, and that is the one
// to pass to Has.
constexpr quint8 OrderEntry = CWindowKind::OrderEntry | CWindowKind::FocusWindow;
// For kinds that may be the Focus Window without being order-entry kinds, such as the stock watch
// and the two algo windows.
constexpr quint8 Focus = CWindowKind::FocusWindow;
// Set for the order history and the DDE server, which are therefore left out of the saved desktop.
constexpr quint8 NotSaved = CWindowKind::NotSaved;
// Combined with the names above by |. A Level II row has OrderEntry | Behind, which is 3 | 8 = 11,
// and still answers Has for each of its three bits.
constexpr quint8 Behind = CWindowKind::BehindForManager;

// type, section, template, frame class, view class, template name, name text, English name, icon,
// right, menu right, limit, refresh lists, menu command, flags, monitor filter
constexpr CWindowKind kKinds[] = {
    {151, nullptr, 128, "CMainFrame", "COrvixView", "Orvix", IDS_WND_MAIN, nullptr, 0, R::None, R::None, L::None, 0, 0,
     0, 0},
    {116, "Clock", 238, "CClockFrame", "CClockView", "Clock", IDS_WND_CLOCK, nullptr, 238, R::None, R::None, L::Single,
     0, ID_WND_CLOCK, 0, 0},
    {108, "Messenger", 240, "CMailMsgFrame", "CMailInView", "Messenger", IDS_WND_MESSENGER, nullptr, 240, R::None,
     R::None, L::Single, 0, ID_WND_MESSENGER, 0, 0},
    {107, "ActivityLog", 244, "CActLogFrame", "CActivityLogView", "Activity Log", IDS_WND_ACTIVITY_LOG, nullptr, 244,
     R::None, R::None, L::Single, 0, ID_WND_ACTIVITY_LOG, 0, 0},
    {109, "OrderHistory", 245, "COrderHistoryFrame", "COrderHistoryView", "Order History", IDS_WND_ORDER_HISTORY,
     nullptr, 245, R::None, R::None, L::None, 0, 0, NotSaved, 0},
    {125, "FunData", 246, "CFunDataFrame", "CFunDataView", "Fundamental Data", IDS_WND_FUNDAMENTALS, nullptr, 246,
     R::None, R::None, L::Limited, Second, ID_WND_FUNDAMENTAL_DATA, 0, 0},
    {104, "StockWatch", 281, "CStockWatchFrame", "CStockWatchView", "Stock Watch", IDS_WND_STOCK_WATCH, nullptr, 281,
     R::StockWatch, R::None, L::Limited, Second, ID_WND_STOCK_WATCH, Focus, 0},
    {158, "ImbalanceMonitor", 695, "CImbMonFrame", "CImbMonView", "Imbalance Monitor", IDS_WND_IMBALANCE_MONITOR,
     nullptr, 695, R::ImbalanceMonitor, R::ImbalanceMonitor, L::Single, 0, ID_WND_IMBALANCE_MONITOR, 0, 0},
    {135, "Dome", 301, "CDomeFrame", "CDomeView", "Futures", IDS_WND_FUTURES_OE, nullptr, 301, R::Futures, R::Futures,
     L::Limited, Second, ID_WND_FUTURES_OE, OrderEntry, 0},
    {134, "Desk", 307, "CDeskFrame", "CDeskOrderView", "Order Desk Manager", IDS_WND_DESK, nullptr, 307, R::OrderDesk,
     R::OrderDesk, L::Limited, 0, ID_WND_ORDER_DESK, 0, 0},
    {112, "OrderMaint", 136, "COrderMaintFrame", "COrderMaintView", "Order Maintenance", IDS_WND_ORDER_MAINT, nullptr,
     136, R::OrderMaint, R::None, L::Single, 0, 0, 0, 0},
    // The menu's rule for Trade Maintenance is its own (MainMenuRules).
    {111, "TradeMaint", 135, "CTradeMaintFrame", "CTradeMaintView", "Trade Maintenance", IDS_WND_TRADE_MAINT, nullptr,
     135, R::TradeMaint, R::None, L::Single, 0, ID_WND_TRADE_MAINT, 0, 0},
    {126, "TopTen", 327, "CTopTenFrame", "CTopTenView", "Top Ten", IDS_WND_TOP_TEN, nullptr, 327, R::None, R::None,
     L::Limited, Second, ID_WND_TOP_TEN, 0, 0},
    {136, "Loe", 330, "CLoeFrame", "CLoeView", "List Order Entry", IDS_WND_LIST_OE, nullptr, 330, R::ListOe, R::ListOe,
     L::Limited, Second, ID_WND_LIST_OE, OrderEntry, 0},
    {137, "Aoe", 352, "CAoeFrame", "CTmView", "Algo Order Entry", IDS_WND_ALGO_OE, nullptr, 1883, R::AlgoOrders,
     R::AlgoOrders, L::Single, 0, ID_WND_CLASSIC_ALGO_OE, Focus, 0},
    {163, "AlgoOE", 646, "CAlgoFrame", "CAlgoView", "Algo Order Entry", IDS_WND_ALGO_OE, nullptr, 1883, R::AlgoOrders,
     R::AlgoOrders, L::None, Second, ID_WND_ALGO_OE, Focus | Behind, 0},
    {122, "MdxStatus", 361, "CMdxFrame", "CMdxView", "Exchange Alerts", IDS_WND_EXCHANGE_ALERTS, nullptr, 361,
     R::ExchangeAlerts, R::ExchangeAlerts, L::Limited, 0, ID_WND_EXCHANGE_ALERTS, 0, 0},
    {120, "News", 362, "CNewsFrame", "CNewsHeadlineView", "News", IDS_WND_NEWS, nullptr, 362, R::None, R::None,
     L::Limited, 0, ID_WND_NEWS, 0, 0},
    {152, "RSS", 644, "CRssFeedFrame", nullptr, "RSS Feeds", IDS_WND_RSS, nullptr, 644, R::None, R::None, L::Single, 0,
     ID_WND_RSS_FEEDS, 0, 0},
    {159, "SeekingAlpha", 696, "CSeekingAlphaFrame", "CSeekingAlphaListView", "Seeking Alpha", IDS_WND_SEEKING_ALPHA,
     nullptr, 696, R::None, R::None, L::Single, 0, ID_WND_SEEKING_ALPHA, 0, 0},
    {153, "BookOfBrokers", 672, "CBOBFrame", "CBOBView", "Book of Brokers", IDS_WND_BROKERS_BOOK, nullptr, 672, R::None,
     R::BmfRegion, L::Single, 0, ID_WND_BOOK_OF_BROKERS, 0, 0},
    {105, "TimeAndSales", 366, "CTasFrame", "CTasGridView", "Time and Sales", IDS_WND_TIME_SALES, nullptr, 366, R::Tas,
     R::Tas, L::Limited, Fast, ID_WND_TAS, 0, 0},
    {161, "Scanner", 375, "CScannerFrame", "CScannerView", "Scanner", IDS_WND_SCANNER, nullptr, 375, R::None, R::None,
     L::Limited, Second, ID_WND_SCANNER, 0, 0},
    {123, "Alerts", 367, "CAlertsFrame", "CAlertsView", "Alerts", IDS_WND_ALERTS, nullptr, 367, R::None, R::None,
     L::Single, 0, ID_WND_ALERTS, 0, 0},
    {129, "TradeSummary", 386, "CTradeSumFrame", "CTradeSumView", "Trade Summary", IDS_WND_TRADE_SUMMARY, nullptr, 386,
     R::NotPositionsOnly, R::None, L::Limited, 0, ID_WND_TRADE_SUMMARY, 0, 0},
    {101, "OrderEntry", 376, "CLevelOneFrame", "CLevelOneView", "Level I", IDS_WND_LEVEL1_OE, nullptr, 376, R::LevelOne,
     R::LevelOne, L::Limited, Second, ID_WND_LEVEL_ONE, OrderEntry | Behind, 0},
    // The menu's rule for Carded Trade Entry is its own (MainMenuRules).
    {138, "CardedTe", 415, "CCardedTeFrame", "CCardedTeView", "Carded Trade Entry", IDS_WND_CARDED_TRADE, nullptr, 415,
     R::CardedTrade, R::None, L::Limited, 0, ID_WND_CARDED_TRADE_ENTRY, 0, 0},
    {124, "MiniOe", 377, "CMiniOeFrame", "CMiniOeView", "Mini", IDS_WND_MINI_OE, nullptr, 377, R::MiniOe, R::MiniOe,
     L::Limited, 0, ID_WND_MINI_OE, OrderEntry | Behind, 0},
    {102, "LevelTwo", 419, "CLevelTwoFrame", "CLevelTwoView", "Level II", IDS_WND_LEVEL2_OE, nullptr, 419, R::LevelTwo,
     R::LevelTwo, L::Limited, Fast, ID_WND_LEVEL_TWO, OrderEntry | Behind, 0},
    {139, "OptionsChain", 416, "COptionsChainFrame", "COptionsChainView", "Options Chain", IDS_WND_OPTIONS_CHAIN,
     nullptr, 1888, R::Options, R::Options, L::Limited, Second, ID_WND_OPTIONS_CHAIN, 0, 0},
    {141, "OptionsOe", 448, "COptionsOeFrame", "COptionsOeView", "Options Order Entry", IDS_WND_OPTIONS_OE, nullptr,
     448, R::Options, R::Options, L::Limited, Fast, ID_WND_OPTIONS_OE, OrderEntry | Behind, 0},
    {106, "PositionSummary", 482, "CPositionSummaryFrame", "CPositionSummaryView", "Position Summary",
     IDS_WND_POSITION_SUMMARY, nullptr, 482, R::None, R::None, L::Limited, SecondUnlessManager, ID_WND_POSITION_SUMMARY,
     0, 0},
    {132, "Basket", 511, "CBasketFrame", "CBasketTopView", "Basket", IDS_WND_BASKET, nullptr, 511, R::Basket, R::Basket,
     L::None, Fast | Second, ID_WND_BASKET, OrderEntry, 0},
    {156, "SingleMonitor", 239, "CSingleMonitorFrame", "CSingleMonitorView", "Trading Monitor", IDS_WND_TRADING_MONITOR,
     nullptr, 239, R::None, R::None, L::Limited, Fast | Second, ID_WND_TRADING_MONITOR, 0, 0},
    {145, "OptionsRisk", 504, "COptionsRiskFrame", "COptionsRiskView", "Options Risk", IDS_WND_OPTIONS_RISK, nullptr,
     504, R::Options, R::Options, L::Limited, 0, ID_WND_OPTIONS_RISK, 0, 0},
    {150, "LocateMonitor", 633, "CLocateFrame", "CLocateView", "Locate Monitor", IDS_WND_LOCATE_MONITOR, nullptr, 633,
     R::LocateMonitor, R::LocateMonitor, L::Single, Second, ID_WND_LOCATE_MONITOR, 0, 0},
    {164, "AccountValues", 712, "CAcctValuesFrame", "CAcctValuesView", "Account Values", IDS_WND_ACCOUNT_VALUES,
     nullptr, 712, R::None, R::None, L::None, Second, ID_WND_ACCOUNT_VALUES, 0, 0},
    {162, "StockChart", 563, "CChartFrame", "CChartView", "Chart", IDS_WND_STOCK_CHART, nullptr, 563, R::ChartWindow,
     R::ChartWindow, L::Limited, 0, ID_WND_CHART, 0, 0},
    // Kinds on another kind's template.
    {143, "NotifLog", 244, "CActLogFrame", "CActivityLogView", "Activity Log", IDS_WND_NOTIFICATION_LOG, nullptr, 490,
     R::None, R::None, L::Single, 0, ID_WND_NOTIFICATION_LOG, 0, 0},
    {115, "MarketWatch", 281, "CStockWatchFrame", "CStockWatchView", "Stock Watch", 0, nullptr, 0, R::StockWatch,
     R::None, L::Limited, Second, 0, 0, 0},
    // The satellites the workstation starts.
    {118, "Chart", 0, nullptr, nullptr, nullptr, IDS_WND_CHART, nullptr, 0, R::ChartProgram, R::ChartProgram, L::None,
     0, ID_WND_CLASSIC_CHART, 0, 0},
    {119, nullptr, 0, nullptr, nullptr, nullptr, IDS_WND_DDE_SERVER, nullptr, 0, R::None, R::None, L::None, 0,
     ID_DDE_SERVER, NotSaved, 0},
    // Older trading monitors of a desktop: restored as the trading monitor with their filter.
    {103, "TradingMonitor", 0, nullptr, nullptr, nullptr, 0, nullptr, 0, R::None, R::None, L::None, 0, 0, 0, 'E'},
    {128, "FuturesMonitor", 0, nullptr, nullptr, nullptr, 0, nullptr, 0, R::None, R::None, L::None, 0, 0, 0, 'F'},
    {140, "OptionsMonitor", 0, nullptr, nullptr, nullptr, 0, nullptr, 0, R::None, R::None, L::None, 0, 0, 0, 'O'},
    {144, "ForexMonitor", 0, nullptr, nullptr, nullptr, 0, nullptr, 0, R::None, R::None, L::None, 0, 0, 0, 'X'},
    // Codes with a name only.
    {121, nullptr, 0, nullptr, nullptr, nullptr, IDS_WND_KIND_121, nullptr, 0, R::None, R::None, L::None, 0, 0, 0, 0},
    {127, nullptr, 0, nullptr, nullptr, nullptr, IDS_WND_KIND_127, nullptr, 0, R::None, R::None, L::None, 0, 0, 0, 0},
    {130, nullptr, 0, nullptr, nullptr, nullptr, IDS_SHORT_PRODUCT_NAME, nullptr, 129, R::None, R::None, L::None, 0, 0,
     0, 0},
    {131, nullptr, 0, nullptr, nullptr, nullptr, IDS_ORIGIN_MANAGER, nullptr, 0, R::None, R::None, L::None, 0, 0, 0, 0},
    {133, nullptr, 0, nullptr, nullptr, nullptr, IDS_WND_KIND_133, nullptr, 296, R::None, R::None, L::None, 0, 0, 0, 0},
    {142, nullptr, 0, nullptr, nullptr, nullptr, IDS_WND_KIND_142, nullptr, 487, R::None, R::None, L::None, 0, 0, 0, 0},
    {146, nullptr, 0, nullptr, nullptr, nullptr, IDS_WND_KIND_146, nullptr, 566, R::None, R::None, L::None, 0, 0, 0, 0},
    {148, nullptr, 0, nullptr, nullptr, nullptr, IDS_WND_KIND_148, nullptr, 0, R::None, R::None, L::None, 0, 0, 0, 0},
};

} // namespace

// The span points at the static table and copies nothing, so it stays valid as long as the program
// runs. The order of the rows is part of what callers get: the main window comes first, and the
// rows that share a template follow the row that owns it. A new kind with its own template belongs
// in the first group, ahead of "NotifLog".
std::span<const CWindowKind> WindowKindTable()
{
    return kKinds;
}

// A linear search, which is enough for a table this short. No type code appears twice, so the
// first match is the only one; a second row with the same code would never be found. Codes inside
// the range can still have no row, for example 110 or 147, so callers have to test for null even
// after a range check.
const CWindowKind* FindWindowKind(int type)
{
    for (const CWindowKind& k : kKinds)
        if (k.type == type) return &k;
    return nullptr;
}

// The reverse path, from a menu command to the kind it opens. The result is null for commands that
// belong to something other than a window kind, so a command handler can use it as a test.
const CWindowKind* FindWindowKindByCommand(unsigned command)
{
    // Rows without a menu command hold 0, and the main window's row is the first of them. Without
    // this test a command of 0 would find that row and look like a request to open the main
    // window.
    if (command == 0) return nullptr;
    for (const CWindowKind& k : kKinds)
        if (k.menuCommand == command) return &k;
    return nullptr;
}

// Two cases end in the same empty string: a code without a row, such as 110, and a row whose
// section is null, such as the main window's 151. Callers that build "<section>-<n>" names
// therefore need to check for empty only once. The older monitors have a section though they have
// no template, so 140 gives "OptionsMonitor".
QString WindowKindSection(int type)
{
    const CWindowKind* kind = FindWindowKind(type);
    // The row has to be tested before its section is read, and the section before it is converted,
    // since either pointer can be null.
    return kind && kind->section ? QString::fromLatin1(kind->section) : QString();
}

// The id does not identify the kind, because templates are shared: 104 and 115 both give 281, and
// 107 and 143 both give 244. Code that needs the kind has to keep the type code and not work back
// from the template.
quint32 WindowKindTemplateId(int type)
{
    const CWindowKind* kind = FindWindowKind(type);
    // A missing row gives 0, the same value that rows without a template hold, such as 118. A
    // caller that has to tell the two apart needs FindWindowKind.
    return kind ? kind->templateId : 0;
}
