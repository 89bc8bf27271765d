// CGlobal: opening every window kind (rights, the per-kind limit, the single-instance kinds, the
// open-window lists) and the desktop restore chain that reopens the windows of "OpenApps" one
// after another. The windows themselves are made by the window layer (CWindowHost).
#include <QTimer>

#include "core/cache/WindowHost.h"
#include "core/global/Global.h"
#include "core/session/IniTranslate.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "protocol/transport/DataSocket.h"

namespace {

struct CWindowKind {
    int type;
    quint32 templateId;
    const char* section;
};

// Window type code, document template and section name of every kind the opening knows.
constexpr CWindowKind kKinds[] = {
    {101, 376, "OrderEntry"},      {102, 419, "LevelTwo"},         {104, 281, "StockWatch"},
    {105, 366, "TimeAndSales"},    {106, 482, "PositionSummary"},  {107, 244, "ActivityLog"},
    {108, 240, "Messenger"},       {109, 245, "OrderHistory"},     {111, 135, "TradeMaint"},
    {112, 136, "OrderMaint"},      {115, 281, "MarketWatch"},      {116, 238, "Clock"},
    {118, 0, "Chart"},             {120, 362, "News"},             {122, 361, "MdxStatus"},
    {123, 367, "Alerts"},          {124, 377, "MiniOe"},           {125, 246, "FunData"},
    {126, 327, "TopTen"},          {129, 386, "TradeSummary"},     {132, 511, "Basket"},
    {134, 307, "Desk"},            {135, 301, "Dome"},             {136, 330, "Loe"},
    {137, 352, "Aoe"},             {138, 415, "CardedTe"},         {139, 416, "OptionsChain"},
    {141, 448, "OptionsOe"},       {143, 244, "NotifLog"},         {145, 504, "OptionsRisk"},
    {150, 633, "LocateMonitor"},   {152, 644, "RSS"},              {153, 672, "BookOfBrokers"},
    {156, 239, "SingleMonitor"},   {158, 695, "ImbalanceMonitor"}, {159, 696, "SeekingAlpha"},
    {161, 375, "Scanner"},         {162, 563, "StockChart"},       {163, 646, "AlgoOE"},
    {164, 712, "AccountValues"},
};

const CWindowKind* FindKind(int type)
{
    for (const CWindowKind& k : kKinds)
        if (k.type == type) return &k;
    return nullptr;
}

constexpr int NoLimit = 99999;
constexpr int ChartWindowType = 162;
constexpr int ChartProgramType = 118;
constexpr int DdeServerType = 119;
constexpr int MarketWatchType = 115;
constexpr int TradingMonitorType = 156;

} // namespace

struct CGlobal::COpenRule {
    enum Limit { None, Single, Limited };
    Limit limit = Limited;
    bool fast = false;   // the 125 ms list
    bool second = false; // the 250 ms list
};

// ---------------------------------------------------------------- counts and limits

int CGlobal::CountWindowsOfType(int windowType)
{
    int count = GetWindowHost().CountFramesOfType(windowType);
    for (const CDataSocket* client : m_localClients)
        if (client->m_peerProcessType == windowType) ++count;
    return count;
}

CBaseFrame* CGlobal::FindFrameOfType(int windowType)
{
    return GetWindowHost().FindFrameOfType(windowType);
}

int CGlobal::GetWindowLimit() const
{
    return IsLiteMode() ? m_stationCfg.m_maxWndPerType : NoLimit;
}

QString CGlobal::GetWindowKindSection(int windowType)
{
    const CWindowKind* kind = FindKind(windowType);
    return kind ? QString::fromLatin1(kind->section) : QString();
}

quint32 CGlobal::GetWindowTemplateId(int windowType)
{
    const CWindowKind* kind = FindKind(windowType);
    return kind ? kind->templateId : 0;
}

int CGlobal::NextInstanceNumber(int windowType)
{
    if (windowType < 101 || windowType >= 101 + WindowKinds) return 0;
    return ++m_instanceCounts[size_t(windowType - 101)];
}

int CGlobal::InstanceNumber(int windowType) const
{
    if (windowType < 101 || windowType >= 101 + WindowKinds) return 0;
    return m_instanceCounts[size_t(windowType - 101)];
}

// ---------------------------------------------------------------- the common opening pattern

CBaseFrame* CGlobal::OpenWindowOfKind(CWindowOpenArgs& args, const COpenRule& rule)
{
    CWindowHost& host = GetWindowHost();
    const int type = args.windowType;
    if (rule.limit == COpenRule::Single && CountWindowsOfType(type) >= 1) {
        host.ActivateFrame(FindFrameOfType(type));
        return nullptr;
    }
    if (rule.limit == COpenRule::Limited) {
        const int limit = GetWindowLimit();
        int count = CountWindowsOfType(type);
        if (type == ChartWindowType) count += CountWindowsOfType(ChartProgramType);
        if (limit >= 1 && count >= limit) {
            host.ActivateFrame(FindFrameOfType(type));
            return nullptr;
        }
    }
    if (args.section.isEmpty())
        args.section = GetWindowKindSection(type) + QLatin1Char('-') + QString::number(InstanceNumber(type));
    bool refused = false;
    CBaseFrame* frame = host.CreateWindowFrame(args, refused);
    if (!frame) {
        if (!refused) host.ShowMessageBox(LoadResString(IDS_FAILED_EMPTY_DOCUMENT), NoticeIcons::Exclamation);
        return nullptr;
    }
    SendWindowOpenedNotice(type);
    m_allFrames.append(frame);
    if (rule.fast) m_fastRefreshFrames.append(frame);
    if (rule.second) m_refreshFrames2.append(frame);
    host.ShowNewWindow(frame, args);
    return frame;
}

int CGlobal::CompanionMode(CWindowOpenArgs& args, const QString& settingsSection, const QString& key)
{
    CWindowHost& host = GetWindowHost();
    if (args.restoring || host.ReadSettingInt(settingsSection, key, 0) == 0) return 0;
    const bool autoLink = host.ReadSettingInt(settingsSection, QStringLiteral("AutoLink"), 0) != 0;
    if (autoLink && !host.IsLinkWindowsMode()) args.linkGroup = host.FindFreeLinkGroup();
    return autoLink ? 2 : 1;
}

void CGlobal::OpenCompanionWindows(int mode, const QString& symbol, bool withChart)
{
    if (mode == 0) return;
    const bool join = mode == 2;
    if (withChart) OpenChartWindow(join, symbol);
    OpenTasWindow(join, symbol);
}

// ---------------------------------------------------------------- the opening operations

namespace {
CWindowOpenArgs Args(int type, bool restoring = false)
{
    CWindowOpenArgs args;
    args.windowType = type;
    args.restoring = restoring;
    return args;
}
} // namespace

void CGlobal::OpenLevelOneWindow(bool restoring, const QString& symbol, const QString& presets,
                                 const QList<int>& creation, const COrderMsg* order)
{
    if (!CanOpenLevelOne()) return;
    CWindowOpenArgs args = Args(101, restoring);
    args.symbol = symbol;
    args.text1 = presets;
    args.order = order;
    const int companions = CompanionMode(args, QStringLiteral("OES-LevelOne"), QStringLiteral("OpenTasChart"));
    m_levelOneCreation = creation;
    args.values = creation;
    CBaseFrame* frame = OpenWindowOfKind(args, {COpenRule::Limited, false, true});
    m_levelOneCreation.clear();
    if (frame) OpenCompanionWindows(companions, symbol, true);
}

void CGlobal::OpenLevelTwoWindow(bool restoring, const QString& symbol, const QString& presets,
                                 const COrderUpdateItem* order)
{
    if (!CanOpenLevelTwo()) return;
    CWindowOpenArgs args = Args(102, restoring);
    args.symbol = symbol;
    args.text1 = presets;
    args.record = order;
    const int companions = CompanionMode(args, QStringLiteral("OES-LevelTwo"), QStringLiteral("OpenTasChart"));
    if (OpenWindowOfKind(args, {COpenRule::Limited, true, false})) OpenCompanionWindows(companions, symbol, true);
}

void CGlobal::OpenOptionsOeWindow(bool restoring, const QString& symbol, const QString& presets,
                                  const COrderUpdateItem* order)
{
    if (!CanTradeOptions()) return;
    CWindowOpenArgs args = Args(141, restoring);
    args.symbol = symbol;
    args.text1 = presets;
    args.record = order;
    const int companions = CompanionMode(args, QStringLiteral("OES-Ooe"), QStringLiteral("OpenTas"));
    if (OpenWindowOfKind(args, {COpenRule::Limited, true, false})) OpenCompanionWindows(companions, symbol, false);
}

void CGlobal::OpenStockWatch(bool marketWatch)
{
    if (!CanOpenStockWatch()) return;
    CWindowOpenArgs args = Args(marketWatch ? MarketWatchType : 104);
    args.marketWatch = marketWatch;
    // The Market Watch is one window with one section.
    if (marketWatch) args.section = QStringLiteral("MarketWatch-0");
    OpenWindowOfKind(args, {COpenRule::Limited, false, true});
}

void CGlobal::OpenTasWindow(bool join, const QString& symbol)
{
    if (!CanOpenTas()) return;
    CWindowOpenArgs args = Args(105);
    args.joinLinkGroup = join;
    args.symbol = symbol;
    OpenWindowOfKind(args, {COpenRule::Limited, true, false});
}

void CGlobal::OpenPositionSummaryWindow(const QString& account, const QString& filter, int value)
{
    CWindowOpenArgs args = Args(106);
    args.text1 = account;
    args.text2 = filter;
    args.values = {value};
    OpenWindowOfKind(args, {COpenRule::Limited, false, !m_cmdInfo.m_bMgr});
}

void CGlobal::OpenActivityLog(bool restoring)
{
    CWindowOpenArgs args = Args(107, restoring);
    OpenWindowOfKind(args, {COpenRule::Single});
}

void CGlobal::OpenNotificationLog(bool restoring)
{
    CWindowOpenArgs args = Args(143, restoring);
    m_notificationLogOpening = true;
    OpenWindowOfKind(args, {COpenRule::Single});
    m_notificationLogOpening = false;
}

void CGlobal::OpenMessenger(bool restoring)
{
    CWindowOpenArgs args = Args(108, restoring);
    OpenWindowOfKind(args, {COpenRule::Single});
}

void CGlobal::OpenOrderHistoryWindow(int record1, int record2, int record3)
{
    CWindowOpenArgs args = Args(109);
    args.values = {record1, record2, record3};
    OpenWindowOfKind(args, {COpenRule::None});
}

void CGlobal::OpenTradeMaintWindow(int record, const QString& key, int code)
{
    const quint32 word0 = m_stationCfg.m_features[0];
    const bool bit3 = (word0 & (1u << 3)) != 0;
    const bool bit18 = (word0 & (1u << 18)) != 0;
    const bool allowed = m_cmdInfo.m_bMgr ? bit3 : (record < 1 ? bit18 : bit3);
    if (!allowed) return;
    CWindowOpenArgs args = Args(111);
    args.values = {record, code};
    args.text1 = key.trimmed();
    OpenWindowOfKind(args, {COpenRule::Single});
}

void CGlobal::OpenOrderMaintWindow(int record, const QString& key, int code)
{
    if (!(m_stationCfg.m_features[0] & (1u << 3))) return;
    CWindowOpenArgs args = Args(112);
    args.values = {record, code};
    args.text1 = key.trimmed();
    OpenWindowOfKind(args, {COpenRule::Single});
}

void CGlobal::OpenClock(bool restoring)
{
    CWindowOpenArgs args = Args(116, restoring);
    OpenWindowOfKind(args, {COpenRule::Single});
}

void CGlobal::OpenNewsWindow(const QString& symbol)
{
    CWindowOpenArgs args = Args(120);
    args.symbol = symbol;
    OpenWindowOfKind(args, {COpenRule::Limited});
}

void CGlobal::OpenMdxWindow(const QString& symbol)
{
    if (!CanOpenExchangeAlerts()) return;
    CWindowOpenArgs args = Args(122);
    args.symbol = symbol;
    OpenWindowOfKind(args, {COpenRule::Limited});
}

void CGlobal::OpenAlerts(bool restoring)
{
    CWindowOpenArgs args = Args(123, restoring);
    OpenWindowOfKind(args, {COpenRule::Single});
}

void CGlobal::OpenMiniOeWindow(const QString& symbol, const QString& text)
{
    if (!CanOpenMiniOe()) return;
    CWindowOpenArgs args = Args(124);
    args.symbol = symbol;
    args.text1 = text;
    OpenWindowOfKind(args, {COpenRule::Limited});
}

void CGlobal::OpenFundamentalData()
{
    CWindowOpenArgs args = Args(125);
    OpenWindowOfKind(args, {COpenRule::Limited, false, true});
}

void CGlobal::OpenTopTen()
{
    CWindowOpenArgs args = Args(126);
    OpenWindowOfKind(args, {COpenRule::Limited, false, true});
}

void CGlobal::OpenTradeSummary()
{
    if (m_positionsOnly) return;
    CWindowOpenArgs args = Args(129);
    OpenWindowOfKind(args, {COpenRule::Limited});
}

void CGlobal::OpenBasketWindow(const QString& name, const void* basket)
{
    if (!IsBasketAllowed()) return;
    if (basket) {
        if (CBaseFrame* open = FindFrameOfType(132)) {
            CWindowHost& host = GetWindowHost();
            host.LoadBasketInto(open, name, basket);
            host.ActivateFrame(open);
            return;
        }
    }
    CWindowOpenArgs args = Args(132);
    args.text1 = name;
    args.record = basket;
    OpenWindowOfKind(args, {COpenRule::None, true, true});
}

void CGlobal::OpenDesk(bool restoring)
{
    if (!CanUseOrderDesk()) return;
    CWindowOpenArgs args = Args(134, restoring);
    OpenWindowOfKind(args, {COpenRule::Limited});
}

void CGlobal::OpenDomeWindow(const QString& symbol, const QString& text1, const QString& text2, int value)
{
    if (!CanTradeFutures()) return;
    CWindowOpenArgs args = Args(135);
    args.symbol = symbol;
    args.text1 = text1;
    args.text2 = text2;
    args.values = {value};
    OpenWindowOfKind(args, {COpenRule::Limited, false, true});
}

CBaseFrame* CGlobal::OpenLoeWindow(int x, int y, const QString& listName, int value)
{
    if (!m_cmdInfo.m_bListOe) return nullptr;
    CWindowOpenArgs args = Args(136);
    args.x = x;
    args.y = y;
    args.text1 = listName;
    args.values = {value};
    return OpenWindowOfKind(args, {COpenRule::Limited, false, true});
}

void CGlobal::OpenClassicAlgoOrderEntry(bool restoring)
{
    if (!CanUseAlgoOrders()) return;
    CWindowOpenArgs args = Args(137, restoring);
    OpenWindowOfKind(args, {COpenRule::Single});
}

void CGlobal::OpenCardedTradeEntry()
{
    if (!m_cmdInfo.m_bMgr && !(m_stationCfg.m_features[0] & (1u << 18))) return;
    CWindowOpenArgs args = Args(138);
    OpenWindowOfKind(args, {COpenRule::Limited});
}

void CGlobal::OpenOptionsChain(const QString& symbol)
{
    if (!CanTradeOptions()) return;
    CWindowOpenArgs args = Args(139);
    args.symbol = symbol;
    OpenWindowOfKind(args, {COpenRule::Limited, false, true});
}

void CGlobal::OpenOptionsRisk(const QString& account)
{
    if (!CanTradeOptions()) return;
    CWindowOpenArgs args = Args(145);
    args.text1 = account;
    OpenWindowOfKind(args, {COpenRule::Limited});
}

void CGlobal::OpenLocateMonitor()
{
    if (!CanOpenLocateMonitor()) return;
    CWindowOpenArgs args = Args(150);
    OpenWindowOfKind(args, {COpenRule::Single, false, true});
}

void CGlobal::OpenRssReader()
{
    CWindowOpenArgs args = Args(152);
    OpenWindowOfKind(args, {COpenRule::Single});
}

void CGlobal::OpenBookOfBrokers()
{
    CWindowOpenArgs args = Args(153);
    OpenWindowOfKind(args, {COpenRule::Single});
}

void CGlobal::OpenTradingMonitor(const QString& account, const QString& symbol, char filter)
{
    CWindowOpenArgs args = Args(TradingMonitorType);
    args.text1 = account;
    args.symbol = QString(symbol).replace(QLatin1Char(' '), QLatin1Char('-'));
    args.filter = (filter == 'E' || filter == 'F' || filter == 'O' || filter == 'X') ? filter : 0;
    // The window is named by the section its caller chose (an older monitor's, or the template).
    args.section = m_monitorSectionName;
    OpenWindowOfKind(args, {COpenRule::Limited, false, true});
}

void CGlobal::OpenImbalanceMonitor()
{
    if (!CanOpenImbalanceMonitor()) return;
    CWindowOpenArgs args = Args(158);
    OpenWindowOfKind(args, {COpenRule::Single});
}

void CGlobal::OpenSeekingAlpha()
{
    CWindowOpenArgs args = Args(159);
    OpenWindowOfKind(args, {COpenRule::Single});
}

void CGlobal::OpenScanner(bool join)
{
    CWindowOpenArgs args = Args(161);
    args.joinLinkGroup = join;
    OpenWindowOfKind(args, {COpenRule::Limited, false, true});
}

void CGlobal::OpenChartWindow(bool join, const QString& symbol)
{
    if (!CanOpenChartWindow()) return;
    CWindowOpenArgs args = Args(ChartWindowType);
    args.joinLinkGroup = join;
    args.symbol = QString(symbol).replace(QLatin1Char(' '), QLatin1Char('-'));
    OpenWindowOfKind(args, {COpenRule::Limited});
}

void CGlobal::OpenAlgoOrderEntry(bool restoring, const COrderUpdateItem* preset)
{
    if (!CanUseAlgoOrders()) return;
    CWindowOpenArgs args = Args(163, restoring);
    args.record = preset;
    OpenWindowOfKind(args, {COpenRule::None});
}

void CGlobal::OpenAccountValues()
{
    CWindowOpenArgs args = Args(164);
    OpenWindowOfKind(args, {COpenRule::None, false, true});
}

// ---------------------------------------------------------------- desktop restore

void CGlobal::RestoreDesktop()
{
    if (m_desktopRestored) return;
    ResetInstanceCounters();
    QString list;
    ReadIniString(*this, GetMainSectionName(), QStringLiteral("OpenApps"), QString(), list, 1024, m_desktopFile);
    if (list.isEmpty()) return;
    const int n = int(list.count(QLatin1Char(' '))) + 1;
    CWindowHost& host = GetWindowHost();
    host.CloseProgressWindow();
    host.ShowProgressWindow(LoadResString(IDS_OPENING_APPS), 1000 / std::min(n, 1000));
    m_pendingWindowsText = list;
    RestoreNextWindow();
}

void CGlobal::RestoreNextWindow()
{
    // Whoever calls (the satellite that connected, or the end of the wait) ends a wait.
    if (m_restoreWaitTimer) m_restoreWaitTimer->stop();
    m_restoreWaitType = 0;
    CWindowHost& host = GetWindowHost();
    // Iterative: a long list must not nest one call per window.
    while (true) {
        if (m_pendingWindowsText.isEmpty()) {
            if (m_desktopRestored) return;
            host.CloseProgressWindow();
            ResetInstanceCounters();
            m_desktopRestored = true;
            const CStationCfg& cfg = m_stationCfg;
            if (cfg.m_name.isEmpty() || cfg.m_email.isEmpty() || cfg.m_city.isEmpty() || cfg.m_state.isEmpty() ||
                cfg.m_country.isEmpty())
                host.PostMainWindowCommand(ID_EDIT_PROFILE_ALT);
            return;
        }
        QString entry;
        const qsizetype space = m_pendingWindowsText.indexOf(QLatin1Char(' '));
        if (space <= 0) {
            entry = m_pendingWindowsText;
            m_pendingWindowsText.clear();
        } else {
            entry = m_pendingWindowsText.left(space);
            m_pendingWindowsText.remove(0, space + 1);
        }
        m_restoreInProgress = true;
        RestoreWindowOfType(entry.trimmed().toInt());
        m_restoreInProgress = false;
        host.StepProgressWindow();
        if (m_restoreWaitType != 0) return; // the chain goes on when the satellite connects
    }
}

void CGlobal::OnSatelliteIdentified(int appType)
{
    if (m_restoreWaitType != 0 && m_restoreWaitType == appType) RestoreNextWindow();
}

void CGlobal::RestoreWindowOfType(int windowType)
{
    // Every numbered kind takes the number it was saved under; the Market Watch has one section
    // and the DDE server none.
    if (windowType != MarketWatchType && windowType != DdeServerType) NextInstanceNumber(windowType);
    const bool chained = m_restoreInProgress;
    switch (windowType) {
    case 101: OpenLevelOneWindow(true); break;
    case 102: OpenLevelTwoWindow(true); break;
    case 104: OpenStockWatch(false); break;
    case MarketWatchType: OpenStockWatch(true); break;
    case 105: OpenTasWindow(false); break;
    case 106: OpenPositionSummaryWindow(); break;
    case 107: OpenActivityLog(true); break;
    case 108: OpenMessenger(true); break;
    case 116: OpenClock(true); break;
    case 120: OpenNewsWindow(); break;
    case 122: OpenMdxWindow(); break;
    case 123: OpenAlerts(true); break;
    case 124: GetWindowHost().RunMainWindowCommand(ID_WND_MINI_OE); break;
    case 125: OpenFundamentalData(); break;
    case 126: OpenTopTen(); break;
    case 129: OpenTradeSummary(); break;
    case 132: OpenBasketWindow(); break;
    case 134: OpenDesk(true); break;
    case 135: OpenDomeWindow(); break;
    case 136: OpenLoeWindow(-1, -1); break;
    case 137: OpenClassicAlgoOrderEntry(true); break;
    case 138: OpenCardedTradeEntry(); break;
    case 139: OpenOptionsChain(); break;
    case 141: OpenOptionsOeWindow(true); break;
    case 143: OpenNotificationLog(true); break;
    case 145: OpenOptionsRisk(); break;
    case 150: OpenLocateMonitor(); break;
    case 152: OpenRssReader(); break;
    case 153: OpenBookOfBrokers(); break;
    case 158: OpenImbalanceMonitor(); break;
    case 159: OpenSeekingAlpha(); break;
    case 161: OpenScanner(false); break;
    case 162: OpenChartWindow(false); break;
    case 163: OpenAlgoOrderEntry(true); break;
    case 164: OpenAccountValues(); break;
    case 103:
    case 128:
    case 140:
    case 144:
    case TradingMonitorType: {
        const char* name = windowType == 103   ? "TradingMonitor"
                           : windowType == 128 ? "FuturesMonitor"
                           : windowType == 140 ? "OptionsMonitor"
                           : windowType == 144 ? "ForexMonitor"
                                               : "SingleMonitor";
        const char filter = windowType == 103   ? 'E'
                            : windowType == 128 ? 'F'
                            : windowType == 140 ? 'O'
                            : windowType == 144 ? 'X'
                                                : 0;
        m_monitorSectionName = QStringLiteral("%1-%2").arg(QLatin1String(name)).arg(InstanceNumber(windowType));
        OpenTradingMonitor(QString(), QString(), filter);
        m_monitorSectionName.clear();
        break;
    }
    case ChartProgramType:
    case DdeServerType: {
        // The chain waits for the satellite to connect, but not for ever: one that never comes
        // (not installed, failed to start) must not leave the rest of the desktop closed.
        const UINT command = windowType == ChartProgramType ? ID_WND_CLASSIC_CHART : ID_DDE_SERVER;
        if (!GetWindowHost().RunMainWindowCommand(command) || !chained) break;
        m_restoreWaitType = windowType;
        if (!m_restoreWaitTimer) {
            m_restoreWaitTimer = std::make_unique<QTimer>();
            m_restoreWaitTimer->setSingleShot(true);
            QObject::connect(m_restoreWaitTimer.get(), &QTimer::timeout, [this] {
                if (m_restoreWaitType == 0) return;
                WriteLog(QStringLiteral("Desktop restore: %1 did not connect; the restore goes on without it.")
                             .arg(GetWindowTypeName(m_restoreWaitType)));
                RestoreNextWindow();
            });
        }
        m_restoreWaitTimer->start(m_satelliteWaitMs);
        break;
    }
    default:
        break;
    }
    // Called alone (not from the chain), the chain is continued as the restore does.
    if (!chained && m_restoreWaitType == 0) RestoreNextWindow();
}
