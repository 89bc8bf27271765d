// CGlobal: opening every window kind (rights, the per-kind limit, the single-instance kinds, the
// open-window lists) and the desktop restore chain that reopens the windows of "OpenApps" one
// after another. The windows themselves are made by the window layer (CWindowHost).
#include <QTimer>
#include <utility>

#include "core/cache/WindowHost.h"
#include "core/global/Global.h"
#include "core/global/LevelOneOpenValues.h"
#include "core/global/OptionsOeOpenValues.h"
#include "core/global/WindowKinds.h"
#include "platform/IniFile.h"
#include "core/session/IniTranslate.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "protocol/transport/DataSocket.h"

namespace {

// Outside lite mode the limit is this large number rather than a special value, so the count test
// in OpenWindowOfKind runs the same way and would need 99999 open windows to refuse one.
constexpr int NoLimit = 99999;
constexpr int MarketWatchType = 115;
constexpr int TradingMonitorType = 156;

} // namespace

// ---------------------------------------------------------------- counts and limits

int CGlobal::CountWindowsOfType(int windowType)
{
    // Two sources add up: the frames the window layer holds and the local clients whose process
    // type matches. Two frames and one connected client of a type give 3, so a window kept by
    // another process uses up the limit too.
    int count = GetWindowHost().CountFramesOfType(windowType);
    for (const CDataSocket* client : m_localClients)
        if (client->m_peerProcessType == windowType) ++count;
    return count;
}

CBaseFrame* CGlobal::FindFrameOfType(int windowType)
{
    return GetWindowHost().FindFrameOfType(windowType);
}

// In lite mode the figure comes from the station settings. A value of 0 or less there turns the
// limit off, because OpenWindowOfKind tests it only from 1 upwards.
int CGlobal::GetWindowLimit() const
{
    return IsLiteMode() ? m_stationCfg.m_maxWndPerType : NoLimit;
}

// Advances the counter of one type and returns the new number. The restore calls this once per
// entry before opening, and InstanceNumber then gives the same number to whatever builds the
// section name.
int CGlobal::NextInstanceNumber(int windowType)
{
    // Keeps the index inside the counter array: a type below FirstWindowType would give a negative
    // difference, which the cast to size_t turns into a huge index.
    if (windowType < FirstWindowType || windowType > LastWindowType) return 0;
    return ++m_instanceCounts[size_t(windowType - FirstWindowType)];
}

// Reads the counter without moving it, so asking twice while one window opens gives the same
// section both times.
int CGlobal::InstanceNumber(int windowType) const
{
    if (windowType < FirstWindowType || windowType > LastWindowType) return 0;
    return m_instanceCounts[size_t(windowType - FirstWindowType)];
}

// ---------------------------------------------------------------- the common opening pattern

bool CGlobal::MayOpen(int windowType, int record) const
{
    // An unknown type has no entry and counts as not allowed. OpenWindowOfKind relies on this, as
    // it dereferences the entry without a test of its own.
    const CWindowKind* kind = FindWindowKind(windowType);
    return kind && HasWindowRight(kind->right, record);
}

// Common end of the opening operations. The caller must have passed MayOpen for the type first.
// Null means that no new window came up: a single window was already open, the limit was reached,
// or creation failed. Callers use this to decide about companion windows. The arguments are not
// const because an empty section is filled in here.
CBaseFrame* CGlobal::OpenWindowOfKind(CWindowOpenArgs& args)
{
    CWindowHost& host = GetWindowHost();
    const int type = args.windowType;
    const CWindowKind& kind = *FindWindowKind(type);
    // For a single-instance kind the open window comes to the front and the new arguments are
    // dropped. An operation whose open window must take new values therefore deals with it before
    // coming here.
    if (kind.limit == WindowLimit::Single && CountWindowsOfType(type) >= 1) {
        host.ActivateFrame(FindFrameOfType(type));
        return nullptr;
    }
    if (kind.limit == WindowLimit::Limited) {
        const int limit = GetWindowLimit();
        int count = CountWindowsOfType(type);
        // Chart windows and the chart program share one limit: with a limit of 4, three chart
        // windows and one chart program already refuse the next chart window.
        if (type == ChartWindowType) count += CountWindowsOfType(ChartProgramType);
        // The window being opened is not in the count yet, hence "at least": a limit of 3 lets the
        // third window open and refuses the fourth.
        if (limit >= 1 && count >= limit) {
            host.ActivateFrame(FindFrameOfType(type));
            return nullptr;
        }
    }
    // The section ties the window to its saved settings: the kind's section name and instance 2
    // give "name-2". A section set by the caller is left alone.
    if (args.section.isEmpty())
        args.section = WindowKindSection(type) + QLatin1Char('-') + QString::number(InstanceNumber(type));
    bool refused = false;
    CBaseFrame* frame = host.CreateWindowFrame(args, refused);
    if (!frame) {
        // A null frame with the refused flag set stays silent; without the flag the user is told
        // that creation failed.
        if (!refused) host.ShowMessageBox(LoadResString(IDS_FAILED_EMPTY_DOCUMENT), NoticeIcons::Exclamation);
        return nullptr;
    }
    SendWindowOpenedNotice(type);
    // A frame may have listed itself while it was created (a refresh of its own): once in each list.
    const auto list = [frame](QList<CBaseFrame*>& frames) {
        if (!frames.contains(frame)) frames.append(frame);
    };
    // New frames go to the end of this list. RestoreNextWindow depends on that order: it takes the
    // frame at the old list size as the one its entry opened.
    list(m_allFrames);
    // The refresh value is a set of bits, so one frame can be in both the fast list and the second
    // list, or in neither.
    if (kind.refresh & CWindowKind::Fast) list(m_fastRefreshFrames);
    if ((kind.refresh & CWindowKind::Second) ||
        ((kind.refresh & CWindowKind::SecondUnlessManager) && !m_cmdInfo.m_bMgr))
        list(m_refreshFrames2);
    // Showing comes last, when the frame is already in its refresh lists and can be found through
    // m_allFrames.
    host.ShowNewWindow(frame, args);
    return frame;
}

// Decides what opens beside an order window: 0 nothing, 1 companions without a link, 2 companions
// that join the link group. With the key at 1, AutoLink at 1 gives 2 and AutoLink at 0 gives 1;
// with the key at 0 the result is 0 whatever AutoLink says. It must run before OpenWindowOfKind,
// since it may write the link group into the arguments.
int CGlobal::CompanionMode(CWindowOpenArgs& args, const QString& settingsSection, const QString& key)
{
    CWindowHost& host = GetWindowHost();
    // A restored window brings no companions, or the desktop would gain windows beyond those
    // listed in OpenApps.
    if (args.restoring || host.ReadSettingInt(settingsSection, key, 0) == 0) return 0;
    const bool autoLink = host.ReadSettingInt(settingsSection, QStringLiteral("AutoLink"), 0) != 0;
    if (autoLink && !host.IsLinkWindowsMode()) args.linkGroup = host.FindFreeLinkGroup();
    return autoLink ? 2 : 1;
}

// Runs after the main window exists, so that joining companions find its link group. Each
// companion passes its own rights test and limit, so a refused chart does not hold back the other
// window.
void CGlobal::OpenCompanionWindows(int mode, const QString& symbol, bool withChart)
{
    if (mode == 0) return;
    const bool join = mode == 2;
    if (withChart) OpenChartWindow(join, symbol);
    OpenTasWindow(join, symbol);
}

// ---------------------------------------------------------------- the opening operations

namespace {
// Sets the type and the restoring flag and leaves the other fields at their defaults; the opening
// operations fill in just what their kind uses.
CWindowOpenArgs Args(int type, bool restoring = false)
{
    CWindowOpenArgs args;
    args.windowType = type;
    args.restoring = restoring;
    return args;
}
} // namespace

// For kinds that need no values beyond the type. Without the right it returns silently, as the
// other opening operations do.
void CGlobal::OpenKindAsIs(int windowType, bool restoring)
{
    if (!MayOpen(windowType)) return;
    CWindowOpenArgs args = Args(windowType, restoring);
    OpenWindowOfKind(args);
}

// Packs symbol and order into a values object for the full overload. That object lives on this
// stack frame, so pointers to it hold until the call returns.
void CGlobal::OpenLevelOneWindow(bool restoring, const QString& symbol, const QString& presets,
                                 const QList<int>& creation, const COrderMsg* order)
{
    CLevelOneOpenValues values;
    values.symbol = symbol;
    values.order = order;
    OpenLevelOneWindow(restoring, values, presets, creation);
}

void CGlobal::OpenLevelOneWindow(const CLevelOneOpenValues& values)
{
    OpenLevelOneWindow(false, values, QString(), {});
}

void CGlobal::OpenLevelOneWindow(bool restoring, const CLevelOneOpenValues& values, const QString& presets,
                                 const QList<int>& creation)
{
    if (!MayOpen(101)) return;
    CWindowOpenArgs args = Args(101, restoring);
    const QString symbol = values.symbol;
    args.symbol = symbol;
    args.text1 = presets;
    args.order = values.order;
    // The arguments point at the caller's values instead of copying them, so they must be read
    // while the window is being opened.
    args.levelOne = &values;
    const int companions = CompanionMode(args, QStringLiteral("OES-LevelOne"), QStringLiteral("OpenTasChart"));
    // The creation list is published in this member as well as in the arguments, for the time of
    // the opening. It is cleared afterwards whether or not a window came up, so the next opening
    // does not find an old list.
    m_levelOneCreation = creation;
    args.values = creation;
    CBaseFrame* frame = OpenWindowOfKind(args);
    m_levelOneCreation.clear();
    // When an existing window was activated or the opening failed, frame is null and no companions
    // appear.
    if (frame) OpenCompanionWindows(companions, symbol, true);
}

void CGlobal::OpenLevelTwoWindow(bool restoring, const QString& symbol, const QString& presets,
                                 const COrderUpdateItem* order, const CDeskWorkValues* desk)
{
    if (!MayOpen(102)) return;
    CWindowOpenArgs args = Args(102, restoring);
    args.symbol = symbol;
    args.text1 = presets;
    args.record = order;
    // The desk values belong to an order; without one they are not passed on.
    args.desk = order ? desk : nullptr;
    const int companions = CompanionMode(args, QStringLiteral("OES-LevelTwo"), QStringLiteral("OpenTasChart"));
    if (OpenWindowOfKind(args)) OpenCompanionWindows(companions, symbol, true);
}

// Here the presets text becomes the side and the order becomes the desk order of the full
// overload.
void CGlobal::OpenOptionsOeWindow(bool restoring, const QString& symbol, const QString& presets,
                                  const COrderUpdateItem* order)
{
    COptionsOeOpenValues values;
    values.symbol = symbol;
    values.side = presets;
    values.deskOrder = order;
    OpenOptionsOeWindow(restoring, values);
}

void CGlobal::OpenOptionsOeWindow(bool restoring, const COptionsOeOpenValues& values)
{
    if (!MayOpen(141)) return;
    CWindowOpenArgs args = Args(141, restoring);
    args.symbol = values.symbol;
    args.text1 = values.side;
    args.record = values.deskOrder;
    args.optionsOe = &values;
    const int companions = CompanionMode(args, QStringLiteral("OES-Ooe"), QStringLiteral("OpenTas"));
    // The last argument is false, so this window brings no chart, unlike the windows of types 101
    // and 102.
    if (OpenWindowOfKind(args)) OpenCompanionWindows(companions, values.symbol, false);
}

void CGlobal::OpenStockWatch(bool marketWatch)
{
    // The two watch kinds have separate rights, so the type is chosen before the test and again
    // for the arguments.
    if (!MayOpen(marketWatch ? MarketWatchType : 104)) return;
    CWindowOpenArgs args = Args(marketWatch ? MarketWatchType : 104);
    args.marketWatch = marketWatch;
    // The Market Watch is one window with one section.
    if (marketWatch) args.section = QStringLiteral("MarketWatch-0");
    OpenWindowOfKind(args);
}

// There is no restoring parameter here. When the restore calls an operation like this one, the
// window finds its saved state through the instance number in its section.
void CGlobal::OpenTasWindow(bool join, const QString& symbol)
{
    if (!MayOpen(105)) return;
    CWindowOpenArgs args = Args(105);
    args.joinLinkGroup = join;
    args.symbol = symbol;
    OpenWindowOfKind(args);
}

void CGlobal::OpenPositionSummaryWindow(const QString& account, const QString& filter, int value)
{
    if (!MayOpen(106)) return;
    CWindowOpenArgs args = Args(106);
    args.text1 = account;
    args.text2 = filter;
    args.values = {value};
    OpenWindowOfKind(args);
}

void CGlobal::OpenActivityLog(bool restoring)
{
    OpenKindAsIs(107, restoring);
}

void CGlobal::OpenNotificationLog(bool restoring)
{
    if (!MayOpen(143)) return;
    CWindowOpenArgs args = Args(143, restoring);
    // The flag is up just while the window is made and drops again even when nothing opened, so
    // code running inside the opening can tell that it is under way.
    m_notificationLogOpening = true;
    OpenWindowOfKind(args);
    m_notificationLogOpening = false;
}

void CGlobal::OpenMessenger(bool restoring)
{
    OpenKindAsIs(108, restoring);
}

void CGlobal::OpenOrderHistoryWindow(int record1, int record2, int record3)
{
    if (!MayOpen(109)) return;
    CWindowOpenArgs args = Args(109);
    args.values = {record1, record2, record3};
    OpenWindowOfKind(args);
}

void CGlobal::OpenTradeMaintWindow(int record, const QString& key, int code)
{
    // The right is tested together with the record, so the answer can differ from one record to
    // another.
    if (!MayOpen(111, record)) return;
    CWindowOpenArgs args = Args(111);
    args.values = {record, code};
    args.text1 = key.trimmed();
    OpenWindowOfKind(args);
}

void CGlobal::OpenOrderMaintWindow(int record, const QString& key, int code)
{
    if (!MayOpen(112)) return;
    // Record 0 stands for "no order given" and is treated as a restore; RestoreWindowOfType calls
    // it that way.
    CWindowOpenArgs args = Args(112, record == 0);
    args.values = {record, code};
    args.text1 = key.trimmed();
    // One window, one section; opened again it takes the new order rather than keep the old one.
    args.section = QStringLiteral("OrderMaint-0");
    if (CBaseFrame* open = FindFrameOfType(112)) {
        // The open window gets the new arguments through ShowNewWindow. OpenWindowOfKind has no
        // step that hands new values to a window already open.
        GetWindowHost().ShowNewWindow(open, args);
        return;
    }
    OpenWindowOfKind(args);
}

void CGlobal::OpenClock(bool restoring)
{
    OpenKindAsIs(116, restoring);
}

void CGlobal::OpenNewsWindow(const QString& symbol)
{
    if (!MayOpen(120)) return;
    CWindowOpenArgs args = Args(120);
    args.symbol = symbol;
    OpenWindowOfKind(args);
}

void CGlobal::OpenMdxWindow(const QString& symbol)
{
    if (!MayOpen(122)) return;
    CWindowOpenArgs args = Args(122);
    args.symbol = symbol;
    OpenWindowOfKind(args);
}

void CGlobal::OpenAlerts(bool restoring)
{
    OpenKindAsIs(123, restoring);
}

void CGlobal::OpenMiniOeWindow(const QString& symbol, const QString& text)
{
    if (!MayOpen(124)) return;
    CWindowOpenArgs args = Args(124);
    args.symbol = symbol;
    args.text1 = text;
    OpenWindowOfKind(args);
}

void CGlobal::OpenFundamentalData()
{
    OpenKindAsIs(125);
}

void CGlobal::OpenTopTen()
{
    OpenKindAsIs(126);
}

void CGlobal::OpenTradeSummary()
{
    OpenKindAsIs(129);
}

void CGlobal::OpenBasketWindow(const QString& name, const void* basket)
{
    if (!MayOpen(132)) return;
    // With a basket given, an open basket window is reused: it loads the basket and comes to the
    // front. Without one, the request takes the common path and its limit rules.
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
    OpenWindowOfKind(args);
}

void CGlobal::OpenDesk(bool restoring)
{
    OpenKindAsIs(134, restoring);
}

void CGlobal::OpenDomeWindow(const QString& symbol, const QString& text1, const QString& text2, int value)
{
    if (!MayOpen(135)) return;
    CWindowOpenArgs args = Args(135);
    args.symbol = symbol;
    args.text1 = text1;
    args.text2 = text2;
    args.values = {value};
    OpenWindowOfKind(args);
}

CBaseFrame* CGlobal::OpenLoeWindow(int x, int y, const QString& side, const QStringList& symbols, bool restoring)
{
    if (!MayOpen(136)) return nullptr;
    CWindowOpenArgs args = Args(136, restoring);
    args.x = x;
    args.y = y;
    args.text1 = side;
    // The symbols travel as one text joined by commas, so A and B become "A,B".
    args.text2 = symbols.join(QLatin1Char(','));
    if (restoring) {
        // A restored window comes back only when it was saved with Keep.
        const int instance = InstanceNumber(136);
        // The number was taken before this test, so a skipped window still uses it up: if Loe-1
        // was saved without Keep and Loe-2 with it, the second entry still reads Loe-2. A missing
        // Keep counts as 0. Instance 0 skips the test.
        if (instance > 0 &&
            Ini::ReadInt(QStringLiteral("Loe-%1").arg(instance), QStringLiteral("Keep"), 0, m_desktopFile) == 0)
            return nullptr;
    } else {
        // A window opened on request uses the fixed section "Loe-0", apart from the numbered
        // sections of restored windows.
        args.section = QStringLiteral("Loe-0");
    }
    return OpenWindowOfKind(args);
}

void CGlobal::OpenBasketForSymbols(const QString& side, const QStringList& symbols)
{
    if (!MayOpen(132)) return;
    CWindowOpenArgs args = Args(132);
    // The side is the first piece and the symbols follow: side X with symbols A and B gives
    // "X,A,B". The receiver has to split it in that order.
    args.text2 = (QStringList(side) + symbols).join(QLatin1Char(','));
    // An open basket window takes side and list itself.
    if (!symbols.isEmpty())
        if (CBaseFrame* open = FindFrameOfType(132)) {
            CWindowHost& host = GetWindowHost();
            host.ActivateFrame(open);
            host.HandOpenValues(open, args);
            return;
        }
    OpenWindowOfKind(args);
}

void CGlobal::OpenClassicAlgoOrderEntry(bool restoring)
{
    OpenKindAsIs(137, restoring);
}

void CGlobal::OpenCardedTradeEntry()
{
    OpenKindAsIs(138);
}

void CGlobal::OpenOptionsChain(const QString& symbol)
{
    if (!MayOpen(139)) return;
    CWindowOpenArgs args = Args(139);
    args.symbol = symbol;
    OpenWindowOfKind(args);
}

void CGlobal::OpenOptionsRisk(const QString& account)
{
    if (!MayOpen(145)) return;
    CWindowOpenArgs args = Args(145);
    args.text1 = account;
    OpenWindowOfKind(args);
}

void CGlobal::OpenLocateMonitor()
{
    OpenKindAsIs(150);
}

void CGlobal::OpenRssReader()
{
    OpenKindAsIs(152);
}

void CGlobal::OpenBookOfBrokers()
{
    OpenKindAsIs(153);
}

void CGlobal::OpenTradingMonitor(const QString& account, const QString& symbol, char filter)
{
    if (!MayOpen(TradingMonitorType)) return;
    CWindowOpenArgs args = Args(TradingMonitorType);
    args.text1 = account;
    // Spaces in the symbol become hyphens, so "AB C" is passed as "AB-C". The copy leaves the
    // caller's text as it was.
    args.symbol = QString(symbol).replace(QLatin1Char(' '), QLatin1Char('-'));
    // Only these four letters pass as a filter; any other value becomes 0.
    args.filter = (filter == 'E' || filter == 'F' || filter == 'O' || filter == 'X') ? filter : 0;
    // The window is named by the section its caller chose (an older monitor's, or the template).
    args.section = m_monitorSectionName;
    // If no section was chosen the text is empty, and OpenWindowOfKind builds the name from this
    // type and its instance number.
    OpenWindowOfKind(args);
}

void CGlobal::OpenImbalanceMonitor()
{
    OpenKindAsIs(158);
}

void CGlobal::OpenSeekingAlpha()
{
    OpenKindAsIs(159);
}

void CGlobal::OpenScanner(bool join)
{
    if (!MayOpen(161)) return;
    CWindowOpenArgs args = Args(161);
    args.joinLinkGroup = join;
    OpenWindowOfKind(args);
}

void CGlobal::OpenChartWindow(bool join, const QString& symbol)
{
    if (!MayOpen(ChartWindowType)) return;
    CWindowOpenArgs args = Args(ChartWindowType);
    args.joinLinkGroup = join;
    args.symbol = QString(symbol).replace(QLatin1Char(' '), QLatin1Char('-'));
    OpenWindowOfKind(args);
}

void CGlobal::OpenAlgoOrderEntry(bool restoring, const COrderUpdateItem* preset)
{
    if (!MayOpen(163)) return;
    CWindowOpenArgs args = Args(163, restoring);
    args.record = preset;
    OpenWindowOfKind(args);
}

void CGlobal::OpenAccountValues()
{
    OpenKindAsIs(164);
}

// ---------------------------------------------------------------- desktop restore

void CGlobal::RestoreDesktop()
{
    // The flag is set at the end of the chain, not here, and an empty list returns without setting
    // it.
    if (m_desktopRestored) return;
    // Numbering has to start over before the first entry, or the windows would look for their
    // state under the wrong sections.
    ResetInstanceCounters();
    QString list;
    ReadIniString(*this, GetMainSectionName(), QStringLiteral("OpenApps"), QString(), list, 1024, m_desktopFile);
    if (list.isEmpty()) return;
    // One more than the number of spaces: "101 105 162" gives 3. It is used to size the progress
    // steps.
    const int n = int(list.count(QLatin1Char(' '))) + 1;
    {
        // The list is read as far as its bound: what lies beyond is named in the log.
        QString whole;
        ReadIniString(*this, GetMainSectionName(), QStringLiteral("OpenApps"), QString(), whole, 1 << 20, m_desktopFile);
        if (whole.size() > list.size()) {
            const int named = int(whole.split(QLatin1Char(' '), Qt::SkipEmptyParts).size());
            const int kept = int(list.split(QLatin1Char(' '), Qt::SkipEmptyParts).size());
            // The extra 1 counts an entry cut in two. With "101 105 162" read as "101 10", three
            // are named and two pieces kept, and the cut falls inside 105, so 3 - 2 + 1 = 2 are
            // reported. A cut exactly between entries adds nothing.
            WriteLog(QStringLiteral("Desktop: %1 of the %2 windows in OpenApps not opened (the list is read to %3 characters)")
                         .arg(named - kept + (whole.at(list.size()) != QLatin1Char(' ') && !list.endsWith(u' ') ? 1 : 0))
                         .arg(named)
                         .arg(list.size()));
        }
    }
    CWindowHost& host = GetWindowHost();
    host.CloseProgressWindow();
    // The divisor is capped at 1000 so that the step stays at least 1: 8 windows give steps of
    // 125, while 5000 would otherwise give 0.
    host.ShowProgressWindow(LoadResString(IDS_OPENING_APPS), 1000 / std::min(n, 1000));
    m_pendingWindowsText = list;
    RestoreNextWindow();
}

// Works through m_pendingWindowsText, which holds the entries still to open, so the chain can stop
// at a satellite and go on later from the same place.
void CGlobal::RestoreNextWindow()
{
    // Whoever calls (the satellite that connected, or the end of the wait) ends a wait.
    if (m_restoreWaitTimer) m_restoreWaitTimer->stop();
    m_restoreWaitType = 0;
    CWindowHost& host = GetWindowHost();
    // Iterative: a long list must not nest one call per window.
    while (true) {
        if (m_pendingWindowsText.isEmpty()) {
            // A call that arrives after the restore has finished must not close, restack or post a
            // second time.
            if (m_desktopRestored) return;
            host.CloseProgressWindow();
            // Stacking needs all the frames to exist, so it waits for the end of the list.
            RestoreStacking();
            // Windows opened after the restore must not carry on from the numbers of the restored
            // ones.
            ResetInstanceCounters();
            m_desktopRestored = true;
            const CStationCfg& cfg = m_stationCfg;
            if (cfg.m_name.isEmpty() || cfg.m_email.isEmpty() || cfg.m_city.isEmpty() || cfg.m_state.isEmpty() ||
                cfg.m_country.isEmpty())
                host.PostMainWindowCommand(ID_EDIT_PROFILE_ALT);
            // The exchange empties the member before SaveLayout runs, so a postponed save is
            // carried out once.
            if (!m_layoutSaveAfterRestore.isEmpty()) SaveLayout(std::exchange(m_layoutSaveAfterRestore, QString()));
            return;
        }
        QString entry;
        const qsizetype space = m_pendingWindowsText.indexOf(QLatin1Char(' '));
        if (space <= 0) {
            entry = m_pendingWindowsText;
            m_pendingWindowsText.clear();
        } else {
            // From "101 105" this takes "101" and leaves "105"; the space between them is dropped.
            entry = m_pendingWindowsText.left(space);
            m_pendingWindowsText.remove(0, space + 1);
        }
        // Tells RestoreWindowOfType that the loop is in charge. Without it, each opening would
        // call back into this method.
        m_restoreInProgress = true;
        const qsizetype opened = m_allFrames.size();
        RestoreWindowOfType(entry.trimmed().toInt());
        // An entry that opened nothing still gets a null slot, so that the index stays the entry's
        // place in OpenApps. StackOrder refers to windows by that place.
        m_restoredByPlace.append(m_allFrames.size() > opened ? m_allFrames.at(opened) : nullptr);
        m_restoreInProgress = false;
        host.StepProgressWindow();
        if (m_restoreWaitType != 0) return; // the chain goes on when the satellite connects
    }
}

// StackOrder lists places in OpenApps from bottom to top, with -1 for the main window. "2 -1 0"
// puts the third window lowest, then the main window, then the first window on top.
void CGlobal::RestoreStacking()
{
    QString order;
    ReadIniString(*this, GetMainSectionName(), QStringLiteral("StackOrder"), QString(), order, 1024, m_desktopFile);
    QList<CBaseFrame*> bottomToTop;
    bool any = false;
    for (const QString& piece : order.split(u' ', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int place = piece.toInt(&ok);
        if (!ok) continue;
        if (place == -1) {
            bottomToTop.append(nullptr); // the main window
        } else if (place >= 0 && place < m_restoredByPlace.size() && m_restoredByPlace.at(place) &&
                   m_allFrames.contains(m_restoredByPlace.at(place))) {
            bottomToTop.append(m_restoredByPlace.at(place));
            any = true;
        }
    }
    // With the main window alone in the order there is nothing to arrange.
    if (any) GetWindowHost().RestackWindows(bottomToTop);
}

void CGlobal::OnSatelliteIdentified(int appType)
{
    // satellites: a DDE server on the link is watched by its link from now on (it ends with it).
    if (appType == DdeServerType) m_ddeServerPid = 0;
    // Another satellite connecting meanwhile does not move the chain on; it has to be the type
    // waited for.
    if (m_restoreWaitType != 0 && m_restoreWaitType == appType) RestoreNextWindow();
}

void CGlobal::RestoreWindowOfType(int windowType)
{
    // Every numbered kind takes the number it was saved under; the Market Watch has one section
    // and the DDE server none.
    if (windowType != MarketWatchType && windowType != DdeServerType) NextInstanceNumber(windowType);
    // Read before opening, to know at the end whether the loop goes on by itself or has to be
    // started from here.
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
    case 112: OpenOrderMaintWindow(0, QString(), 0); break; // the order it showed
    case 111: OpenTradeMaintWindow(0, QString(), 0); break; // a blank form where it was
    case 116: OpenClock(true); break;
    case 120: OpenNewsWindow(); break;
    case 122: OpenMdxWindow(); break;
    case 123: OpenAlerts(true); break;
    case 124: OpenMiniOeWindow(); break;
    case 125: OpenFundamentalData(); break;
    case 126: OpenTopTen(); break;
    case 129: OpenTradeSummary(); break;
    case 132: OpenBasketWindow(); break;
    case 134: OpenDesk(true); break;
    case 135: OpenDomeWindow(); break;
    case 136: OpenLoeWindow(-1, -1, {}, {}, true); break;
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
        // These types share the trading monitor window, each with its own section name and filter
        // from the kind table. The section goes through a member because OpenTradingMonitor has no
        // parameter for it.
        const CWindowKind& kind = *FindWindowKind(windowType);
        m_monitorSectionName = QStringLiteral("%1-%2").arg(QLatin1String(kind.section)).arg(InstanceNumber(windowType));
        OpenTradingMonitor(QString(), QString(), kind.monitorFilter);
        // Cleared so that a monitor opened later on request does not take over this section.
        m_monitorSectionName.clear();
        break;
    }
    case ChartProgramType:
    case DdeServerType: {
        // The chain waits for the satellite to connect, but not for ever: one that never comes
        // (not installed, failed to start) must not leave the rest of the desktop closed.
        const UINT command = windowType == ChartProgramType ? ID_WND_CLASSIC_CHART : ID_DDE_SERVER;
        // No wait begins if the command could not run, or outside the chain, where no loop is
        // there to resume.
        if (!GetWindowHost().RunMainWindowCommand(command) || !chained) break;
        m_restoreWaitType = windowType;
        if (!m_restoreWaitTimer) {
            m_restoreWaitTimer = std::make_unique<QTimer>();
            m_restoreWaitTimer->setSingleShot(true);
            // The timer is made once and reused for later waits. It is a member, so the captured
            // pointer does not outlive this object through it.
            QObject::connect(m_restoreWaitTimer.get(), &QTimer::timeout, [this] {
                if (m_restoreWaitType == 0) return;
                WriteLog(QStringLiteral("Desktop restore: %1 did not connect; the restore goes on without it.")
                             .arg(GetWindowTypeName(m_restoreWaitType)));
                // This call also resets the wait type; the log line above has to read it first.
                RestoreNextWindow();
            });
        }
        m_restoreWaitTimer->start(m_satelliteWaitMs);
        break;
    }
    // A number without a case opens nothing, and the chain simply moves to the next entry.
    default: break;
    }
    // Called alone (not from the chain), the chain is continued as the restore does.
    if (!chained && m_restoreWaitType == 0) RestoreNextWindow();
}
