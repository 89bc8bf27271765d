// CMainFrame: the main menu's commands with their enable rules, the menu fitted to the
// station's rights, and the window list popped up at the mouse.
#include <QCryptographicHash>
#include <QCursor>
#include <QMenu>
#include <QMenuBar>
#include <csignal>

#include "app/frames/WindowManager.h"
#include "app/shell/BaseApp.h"
#include "app/shell/LayoutsBar.h"
#include "app/shell/MainFrame.h"
// ---- dialogs
#include "app/frames/ModalDialog.h"
#include "app/session/EditPasswordDlg.h"
#include "app/session/PasswordDlg.h"
#include "app/session/ProfileDlg.h"
#include "app/settings/SettingsStore.h"
#include "app/shell/ClientSocketListDlg.h"
#include "app/shell/RegistrationTableDlg.h"
#include "app/shell/ServerInfoDlg.h"
// ---- end dialogs
#include "app/shell/MainMenuRules.h"
#include "core/global/Global.h"
#include "platform/IniFile.h"
#include "platform/ResFormat.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/FileDialog.h"
#include "platformgui/Menu.h"
#include "platformgui/MessageBox.h"
#include "protocol/transport/DataSocket.h"

namespace {

// Every command id of a menu and its popups.
void CollectCommands(CMenu& menu, QList<UINT>& ids)
{
    // Depth first, in menu order. The list is only appended to, so entries of the caller stay, and
    // a command that stands in two places is listed twice.
    for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
        if (CMenu* sub = menu.GetSubMenu(i)) {
            CollectCommands(*sub, ids);
            continue;
        }
        // A separator reports 0, and 0xFFFFFFFF is the menu API's answer for an item without a
        // command id. Neither may get into a list whose ids are later given enable rules.
        const UINT id = menu.GetMenuItemID(i);
        if (id != 0 && id != 0xFFFFFFFF) ids.append(id);
    }
}

// The position of the popup of menu that holds the command (searched in its popups), or -1.
int FindPopupHolding(CMenu& menu, UINT id)
{
    // The position counts the items of this menu, separators included, and holds only until an
    // item before it is added or deleted, so callers use it at once.
    for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
        CMenu* sub = menu.GetSubMenu(i);
        if (sub && sub->FindItem(id, MF_BYCOMMAND)) return i;
    }
    return -1;
}

} // namespace

// Put together anew on each call, so the enable rules see the present state and not one kept from
// start-up. Without a layouts bar its three fields keep the defaults of State.
MainMenuRules::State CMainFrame::MenuState() const
{
    const CGlobal& g = Global();
    MainMenuRules::State s;
    s.loginState = g.m_loginState;
    s.startupDone = m_bStartupDone;
    s.layoutSaveBusy = m_bLayoutSaveBusy;
    s.managerStation = g.m_cmdInfo.m_bMgr;
    s.trace = m_bTrace;
    if (m_pLayoutsBar) {
        s.layoutBarVisible = IsLayoutsBarVisible();
        s.layoutButtons = m_pLayoutsBar->ButtonCount();
        s.layoutSelected = m_pLayoutsBar->HasClickedButton();
    }
    s.ddeServerRunning = g.IsDdeServerRunning(); // satellites
    // The hook runs last: what it writes replaces the values set above.
    if (m_menuStateHook) m_menuStateHook(s);
    return s;
}

void CMainFrame::RemoveAdminMenu()
{
    CMenu* menu = GetMenu();
    if (!menu || Global().m_cmdInfo.m_bAdmin) return;
    // The popup is recognised by the server info command in it, not by caption or position, so a
    // reworded or reordered menu needs no change here.
    for (int i = 0; i < menu->GetMenuItemCount(); ++i) {
        CMenu* sub = menu->GetSubMenu(i);
        if (sub && sub->FindItem(ID_ADMIN_SERVER_INFO, MF_BYCOMMAND)) {
            // The delete moves later items down by one position and takes away the popup sub
            // points to, so the scan must stop here and not go on with the old i.
            menu->DeleteMenu(UINT(i), MF_BYPOSITION);
            break;
        }
    }
}

void CMainFrame::SetUpMainMenu()
{
    QList<UINT> ids;
    // The ids come from a fresh copy of the menu resource and not from the window's own menu, so
    // an entry already removed from that menu still gets its rule.
    CMenu full;
    if (full.LoadMenu(IDR_MAINFRAME)) CollectCommands(full, ids);
    // The ids added by hand from here on supplement those collected from the menu resource. Both
    // ranges include their last id.
    for (UINT id = ID_LAYOUT_BAR_FIRST; id <= ID_LAYOUT_BAR_LAST; ++id)
        ids.append(id);
    for (UINT id = ID_LAYOUT_BUTTON_FIRST; id <= ID_LAYOUT_BUTTON_LAST; ++id)
        ids.append(id);
    ids.append(ID_PROMPT_LOGIN);
    ids.append(ID_EDIT_PROFILE_ALT);
    const CGlobal& g = Global();
    for (UINT id : ids) {
        // The default State only serves to ask whether the rules know the id; the enabled and
        // check values of this call are dropped. An id they don't handle gets no update handler
        // here.
        if (!MainMenuRules::CommandState(id, MainMenuRules::State(), g).handled) continue;
        // The id is captured by value because the loop variable is gone when the handler runs.
        // State and rights are read at each update, so a login or a trace switch shows without
        // registering again. HasCommandHandler is asked then too, which is why the commands may be
        // mapped after this loop.
        MapUpdateCommandUI(id, [this, id](CCmdUI* ui) {
            const MainMenuRules::Result r = MainMenuRules::CommandState(id, MenuState(), Global());
            // A command whose window or dialog is not part of this build stays grey.
            ui->Enable(r.enabled && HasCommandHandler(id));
            // A negative check stands for a command without a check state; its mark is left alone.
            if (r.check >= 0) ui->SetCheck(r.check);
        });
    }
    MapMenuCommands();
    MapSatelliteCommands(); // satellites
}

void CMainFrame::MapMenuCommands()
{
    MapCommand(ID_ADMIN_LISTEN_PORT, [this] {
        const CGlobal& g = Global();
        const QString text = QStringLiteral("Listen port:\t%1\neSignal port:\t%2\nSungard port:\t%3")
                                 .arg(g.m_generalPort)
                                 .arg(g.m_esignalPort)
                                 .arg(g.m_sungardPort);
        PlatformMessageBox(this, text, LoadResString(IDS_LISTEN_PORT_CAPTION), MB_OK | MB_ICONWARNING);
    });
    MapCommand(ID_ADMIN_ASYNC_SELECT, [] {
        if (CDataSocket* socket = Global().GetDataSocket()) socket->AsyncSelect();
    });
    MapCommand(ID_ADMIN_TRACE, [this] { m_bTrace = !m_bTrace; });
    MapCommand(ID_ADMIN_LEVEL_TWO_CACHE, [] {});
    MapCommand(ID_ADMIN_AUTOMATION_INFO, [] { Global().GetAutomationHost().ShowInfoDialog(); });
    MapCommand(ID_ADMIN_DISCONNECT,
               [] { Global().Logout(CGlobal::LogoutQuietServerList, -1, true, LoadResString(IDS_ADMIN_DISCONNECT)); });
    // An administrator's test of the crash report: the process ends through the crash handler.
    MapCommand(ID_ADMIN_CRASH, [] {
        // The log line has to come before the raise: the abort signal is meant to end the process,
        // so a line placed after it would not be written.
        Global().WriteLog(QStringLiteral("Crash requested from the Admin menu."));
        std::raise(SIGABRT);
    });
    MapCommand(ID_PROMPT_LOGIN, [] { Global().PromptLoginAndConnect(false); });
    MapWindowCommands();
    MapLayoutCommands();
    MapDialogCommands();
}

// ---- window commands: each opens its kind through the global object's opening operation
QString CMainFrame::MenuLinkSymbol(bool firstOnly) const
{
    // Without a window manager the result is an empty string. The link switch and both texts are
    // read on each call, nothing is kept between calls.
    const CWindowManager* manager = CWindowManager::Get();
    if (!manager) return {};
    return MainMenuRules::LinkSymbol(manager->IsLinkWindowsOn(), manager->LinkText1(), manager->LinkText2(),
                                     firstOnly);
}

void CMainFrame::MapWindowCommands()
{
    // The handlers capture g by reference, which binds them to the global object and not to this
    // local name, so they stay valid after the function returns for as long as that object lives.
    CGlobal& g = Global();
    // MenuLinkSymbol is called inside the handler, so the symbol is the one linked at the click
    // and not the one at mapping time. The futures and the two options entries that take a symbol
    // pass true for firstOnly, the others that take one pass false.
    MapCommand(ID_WND_LEVEL_ONE, [this, &g] { g.OpenLevelOneWindow(false, MenuLinkSymbol(false)); });
    MapCommand(ID_WND_LEVEL_TWO, [this, &g] { g.OpenLevelTwoWindow(false, MenuLinkSymbol(false)); });
    MapCommand(ID_WND_MINI_OE, [this, &g] { g.OpenMiniOeWindow(MenuLinkSymbol(false)); });
    MapCommand(ID_WND_LIST_OE, [&g] { g.OpenLoeWindow(-1, -1); });
    MapCommand(ID_WND_TRADING_MONITOR, [&g] {
        // The section name reaches the opening through a shared member and not as an argument, so
        // it must be set before the call. It is cleared afterwards because a name left standing
        // would still be there at the next opening.
        g.m_monitorSectionName = QStringLiteral("SingleMonitor-0");
        g.OpenTradingMonitor();
        g.m_monitorSectionName.clear();
    });
    MapCommand(ID_WND_TRADE_SUMMARY, [&g] { g.OpenTradeSummary(); });
    MapCommand(ID_WND_POSITION_SUMMARY, [&g] { g.OpenPositionSummaryWindow(); });
    MapCommand(ID_WND_STOCK_WATCH, [&g] { g.OpenStockWatch(false); });
    MapCommand(ID_WND_TAS, [this, &g] { g.OpenTasWindow(false, MenuLinkSymbol(false)); });
    MapCommand(ID_WND_CHART, [this, &g] { g.OpenChartWindow(false, MenuLinkSymbol(false)); });
    MapCommand(ID_WND_TOP_TEN, [&g] { g.OpenTopTen(); });
    MapCommand(ID_WND_BOOK_OF_BROKERS, [&g] { g.OpenBookOfBrokers(); });
    MapCommand(ID_WND_FUNDAMENTAL_DATA, [&g] { g.OpenFundamentalData(); });
    MapCommand(ID_WND_NEWS, [&g] { g.OpenNewsWindow(); });
    MapCommand(ID_WND_RSS_FEEDS, [&g] { g.OpenRssReader(); });
    MapCommand(ID_WND_SEEKING_ALPHA, [&g] { g.OpenSeekingAlpha(); });
    MapCommand(ID_WND_IMBALANCE_MONITOR, [&g] { g.OpenImbalanceMonitor(); });
    MapCommand(ID_WND_EXCHANGE_ALERTS, [&g] { g.OpenMdxWindow(); });
    MapCommand(ID_WND_ALERTS, [&g] { g.OpenAlerts(false); });
    MapCommand(ID_WND_SCANNER, [&g] { g.OpenScanner(false); });
    MapCommand(ID_WND_FUTURES_OE, [this, &g] { g.OpenDomeWindow(MenuLinkSymbol(true)); });
    MapCommand(ID_WND_OPTIONS_OE, [this, &g] { g.OpenOptionsOeWindow(false, MenuLinkSymbol(true)); });
    MapCommand(ID_WND_OPTIONS_RISK, [&g] { g.OpenOptionsRisk(); });
    MapCommand(ID_WND_OPTIONS_CHAIN, [this, &g] { g.OpenOptionsChain(MenuLinkSymbol(true)); });
    MapCommand(ID_WND_LOCATE_MONITOR, [&g] { g.OpenLocateMonitor(); });
    MapCommand(ID_WND_ALGO_OE, [&g] { g.OpenAlgoOrderEntry(false); });
    MapCommand(ID_WND_CLASSIC_ALGO_OE, [&g] { g.OpenClassicAlgoOrderEntry(false); });
    MapCommand(ID_WND_ORDER_DESK, [&g] { g.OpenDesk(false); });
    MapCommand(ID_WND_BASKET, [&g] { g.OpenBasketWindow(); });
    MapCommand(ID_WND_ACCOUNT_VALUES, [&g] { g.OpenAccountValues(); });
    MapCommand(ID_WND_ACTIVITY_LOG, [&g] { g.OpenActivityLog(false); });
    MapCommand(ID_WND_NOTIFICATION_LOG, [&g] { g.OpenNotificationLog(false); });
    MapCommand(ID_WND_MESSENGER, [&g] { g.OpenMessenger(false); });
    MapCommand(ID_WND_CLOCK, [&g] { g.OpenClock(false); });
    MapCommand(ID_WND_TRADE_MAINT, [&g] { g.OpenTradeMaintWindow(0, QString(), 0); });
    MapCommand(ID_WND_CARDED_TRADE_ENTRY, [&g] { g.OpenCardedTradeEntry(); });
}

// ---- dialogs: the commands that open the session's and the diagnostic dialogs
void CMainFrame::MapDialogCommands()
{
    MapCommand(ID_FILE_CREATE_BACKUP, [this] {
        const QString folder = CFileDialog::BrowseForFolder(LoadResString(IDS_BACKUP_SAVE_FOLDER), this);
        // An empty path ends the command with nothing done; the restore below follows the same
        // rule.
        if (!folder.isEmpty()) Global().BackupSettings(folder);
    });
    MapCommand(ID_FILE_RESTORE_BACKUP, [this] {
        const QString folder = CFileDialog::BrowseForFolder(LoadResString(IDS_BACKUP_RESTORE_FOLDER), this);
        if (!folder.isEmpty()) Global().RestoreSettings(folder);
    });
    MapCommand(ID_EDIT_PASSWORD, [this] { RunEditPasswordCommand(this); });
    // "Settings...": the sheet belongs to the order-entry settings family; a build without it
    // leaves the command grey.
    if (CSettingsStore::HasOrderSettingsSheetRunner())
        MapCommand(ID_VIEW_SETTINGS, [] {
            // Whether a runner exists is asked once, at mapping, but the store is fetched at each
            // click. With no application object or no store the click does nothing.
            if (CSettingsStore* store = TheApp() ? TheApp()->Settings() : nullptr) store->RunOrderSettingsSheet();
        });
    MapCommand(ID_EDIT_PROFILE, [this] { EditProfile(0, this); });
    MapCommand(ID_EDIT_PROFILE_ALT, [this] { EditProfile(1, this); });
    MapCommand(ID_ADMIN_SERVER_INFO, [this] {
        CServerInfoDlg dlg(this);
        DoModalDialog(dlg, true);
    });
    MapCommand(ID_ADMIN_REGISTRATION_TABLE, [this] { CRegistrationTableDlg::Open(this); });
    MapCommand(ID_ADMIN_CLIENT_SOCKETS, [this] {
        CClientSocketListDlg dlg(Global().GetClientList(), this);
        DoModalDialog(dlg, true);
    });
    MapCommand(ID_ADMIN_CONVERT_LOG, [this] { RunConvertLogCommand(this); });
    // The dialogs the window families registered (View, Tick Sizes...).
    if (CBaseApp* app = TheApp())
        for (const auto& [id, run] : app->MenuDialogs())
            MapCommand(id, [this, run = run] { run(this); });
}

// Convert Log File: the installation's log-conversion password first, then the file. The
// password is kept as its SHA-256 (hex) in [SpecialValues] "LogPasswordHash" of the values file,
// never in the clear; without one configured, or with a wrong entry, the command ends silently.
bool CMainFrame::RunConvertLogCommand(CWnd* parent)
{
    CGlobal& g = Global();
    // The comparison below is exact and toHex gives lower-case digits, so the configured value is
    // trimmed and lowered first; a hash entered in capitals still matches.
    const QString expected =
        Ini::ReadString(QStringLiteral("SpecialValues"), QStringLiteral("LogPasswordHash"), QString(), g.m_valuesFile)
            .trimmed()
            .toLower();
    // The dialog comes up even when no hash is configured; that case is turned down only after the
    // entry.
    CPasswordDlg dlg(parent);
    if (DoModalDialog(dlg, true) != IDOK) return false;
    // The hash is taken over the UTF-8 bytes, so the configured one must be made from the same
    // encoding, without a line end.
    QByteArray entry = dlg.m_strPassword.toUtf8();
    // The order counts: the dialog's text is blanked only after its bytes are taken, and the bytes
    // are zeroed only after they are hashed. Moved up, either fill would make the hash that of the
    // filler.
    dlg.m_strPassword.fill(QLatin1Char(' '));
    const QString hash =
        QString::fromLatin1(QCryptographicHash::hash(entry, QCryptographicHash::Sha256).toHex());
    entry.fill('\0');
    // A SHA-256 in hex has 64 digits, so an empty expected value could not match anyway; the first
    // test states that rule outright.
    if (expected.isEmpty() || hash != expected) return false;
    CFileDialog open(true, LoadResString(IDS_TEXT_FILE_EXT), QString(), OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST,
                     LoadResString(IDS_TEXT_FILE_FILTER), parent);
    if (open.DoModal() != IDOK) return false;
    g.ConvertLogFile(open.GetPathName());
    return true;
}
// ---- end dialogs

void CMainFrame::FitWindowsMenuToRights(CMenu& windows, bool popupAtCursor)
{
    CGlobal& g = Global();
    // A manager station skips the sheet-quote, order desk and algo tests and keeps those entries
    // whatever the rights say. The options and futures tests further down apply to it like to any
    // other station.
    const bool manager = g.m_cmdInfo.m_bMgr;
    if (!manager) {
        // The sheet-quote entry is found where it stands, in whichever popup holds it.
        if (!g.m_cmdInfo.m_bSheetQuotes) windows.DeleteMenu(ID_SHEET_QUOTE_SERVER, MF_BYCOMMAND);
        if (!g.CanUseOrderDesk()) windows.DeleteMenu(ID_WND_ORDER_DESK, MF_BYCOMMAND);
        if (!g.CanUseAlgoOrders()) {
            windows.DeleteMenu(ID_WND_ALGO_OE, MF_BYCOMMAND);
            windows.DeleteMenu(ID_WND_CLASSIC_ALGO_OE, MF_BYCOMMAND);
        }
    }
    // The popup at the mouse leaves a manager station's locate entry as the menu has it.
    if (manager && popupAtCursor) {
    } else if (g.CanOpenLocateMonitor())
        windows.ModifyMenu(ID_WND_LOCATE_MONITOR, MF_BYCOMMAND | MF_STRING, ID_WND_LOCATE_MONITOR,
                           LoadResString(IDS_WND_LOCATE_MONITOR));
    else
        windows.DeleteMenu(ID_WND_LOCATE_MONITOR, MF_BYCOMMAND);
    // The region decides only in the main menu; the popup at the mouse keeps this entry. The flags
    // are a bit set, so other regions may be on at the same time.
    if (!popupAtCursor && !(g.m_stationCfg.m_regionFlags & CStationCfg::BmfFuturesRegionBit))
        windows.DeleteMenu(ID_WND_BOOK_OF_BROKERS, MF_BYCOMMAND);
    // The "Options" popup first, then "Futures" (which stands before it).
    if (!g.CanTradeOptions()) {
        // The popup is found by its order entry command and goes as a whole, with whatever other
        // entries it holds.
        const int at = FindPopupHolding(windows, ID_WND_OPTIONS_OE);
        // The -1 of a failed search must be caught before the cast: as an unsigned value it would
        // be 4294967295, which is no position.
        if (at >= 0) windows.DeleteMenu(UINT(at), MF_BYPOSITION);
    }
    if (!g.CanTradeFutures()) {
        // Searched only now, so the position fits the menu as the step above left it. With Futures
        // at 5 and Options at 6, deleting 6 leaves 5 as it was.
        const int at = FindPopupHolding(windows, ID_WND_FUTURES_OE);
        if (at >= 0) windows.DeleteMenu(UINT(at), MF_BYPOSITION);
    }
}

CMenu* CMainFrame::WindowsMenuOf(CMenu& menu)
{
    // The result is a popup inside the menu passed in, so that menu must outlive its use. Null
    // means that no popup holds the command.
    const int at = FindPopupHolding(menu, ID_WND_LEVEL_ONE);
    return at >= 0 ? menu.GetSubMenu(at) : nullptr;
}

UINT CMainFrame::ShowWindowsMenuAtCursor(bool returnCommand)
{
    // A copy of its own, loaded for each call: the entries removed and added below don't touch the
    // main window's menu. It must live until the tracking returns, since windows points into it.
    CMenu menu;
    if (!menu.LoadMenu(IDR_MAINFRAME)) return 0;
    CMenu* windows = WindowsMenuOf(menu);
    if (!windows) return 0;
    FitWindowsMenuToRights(*windows, true);
    windows->AppendMenu(MF_SEPARATOR);
    windows->AppendMenu(MF_STRING, ID_CLOSE_MENU, LoadResString(IDS_CLOSE_MENU));
    const QPoint at = QCursor::pos();
    // With TPM_RETURNCMD the tracking returns the chosen id, or 0 when nothing is chosen, and
    // sends no command. Without it the choice goes to this window as a command and the return
    // value is no command id.
    const UINT flags = TPM_LEFTBUTTON | (returnCommand ? TPM_RETURNCMD : 0u);
    return windows->TrackPopupMenu(flags, at.x(), at.y(), this);
}
