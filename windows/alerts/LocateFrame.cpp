/*
 * Hosts the locate view in a frame and connects it to menu commands, settings, server messages and
 * the status counts. OnCreate builds the status bar and the view first, since the settings and
 * counts need them. Register asks the server for order updates for the cached accounts;
 * OnServerMessage passes these to the view and refreshes the counts. When the account list or the
 * order list is replaced, the rows are detached first and loaded again by a later notification.
 */
#include "windows/alerts/LocateFrame.h"

#include <QMainWindow>

#include "app/frames/WindowManager.h"
#include "controls/JuxStatusBar.h"
#include "controls/MailStatusBar.h"
#include "controls/ReportPrint.h"
#include "core/cache/BaseCache.h"
#include "core/global/HotKeyRow.h"
#include "core/global/HotKeyTable.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SettingsFiles.h"
#include "core/global/SharedObjects.h"
#include "core/global/StationRights.h"
#include "platform/IniFile.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/HeaderCtrl.h"
#include "platformgui/Menu.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/framework/MsgTypes.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/session/SessionMsgs.h"
#include "protocol/texts/Formatting.h"
#include "windows/alerts/AlertsHeaderMenu.h"
#include "windows/alerts/AlertsShared.h"
#include "windows/alerts/LocateIds.h"
#include "windows/alerts/LocateView.h"

using namespace LocateIds;

namespace {

const QString kLmSection = QStringLiteral("LocateMonitor-0");
// Pane 0 is the stretching one in front; these numbers must agree with the pane order set up in
// OnCreate.
constexpr int kLmOrdersPane = 1, kLmAcceptedPane = 2, kLmMailPane = 3;

QString LocateGrouped(qint64 value)
{
    // The formatter takes an int, so a larger total is held at the limit instead of wrapping:
    // 3000000000 shows as 2,147,483,647.
    return FormatIntGrouped(int(std::clamp<qint64>(value, INT_MIN, INT_MAX)), true, false);
}

} // namespace

CLocateFrame::CLocateFrame() : COneSectionFrame(WindowType, kLmSection, Tick2s, IdrLmMenu) {}

CLocateFrame::~CLocateFrame() = default;

int CLocateFrame::OnCreate()
{
    // A result of -1 reports failure to the caller, here and at the two later checks for the
    // status bar and the view.
    if (COneSectionFrame::OnCreate() == -1) return -1;
    const QString file = SettingsFiles().m_desktopFile;
    ReadControlBars(file, 80, true);
    ApplyTitleSwitch();
    m_status = MailStatusBar::CreateWithPanes(*this, kLmMailPane);
    if (!m_status) return -1;
    // Both count panes are as wide as a nine-digit sample text in the main window's font plus 8
    // pixels, so the panes need not change width as the numbers grow.
    const int paneWidth = QFontMetrics(GetMainWindow() ? GetMainWindow()->font() : QFont())
                              .horizontalAdvance(QStringLiteral("999,999,999 Open Contracts")) +
                          8;
    m_status->SetPaneInfo(0, ID_SEPARATOR, SBPS_STRETCH, 0);
    m_status->SetPaneInfo(kLmOrdersPane, ID_SEPARATOR, SBPS_NORMAL, paneWidth);
    m_status->SetPaneInfo(kLmAcceptedPane, ID_SEPARATOR, SBPS_NORMAL, paneWidth);
    if (!m_bShowStatusBar) m_status->ShowWindow(SW_HIDE);

    m_view = new CLocateView(*this);
    if (!m_view->Create(this)) return -1;
    SetClient(m_view);
    ShowMenuBarBySwitch();
    // Runs after m_view is set, because the command handlers use it without a check.
    MapCommands();
    AlertsShared::PlaceAtSavedRect(*this, file, QSize(568, 460));
    m_view->OnInitialUpdate();
    // Settings are loaded once the view has been created; LoadSettings would return at once
    // without one.
    LoadSettings();
    RefreshCounts();
    return 0;
}

void CLocateFrame::MapCommands()
{
    MapMenuBarToggle(IdcLmMenuBar);
    // The close is posted rather than sent, so the command handler returns before the window
    // starts to close.
    MapCommand(IdcLmExit, [this] { PostMessage(WM_CLOSE); });
    MapCommand(IdcLmCopy, [this] { m_view->CopySelection(); });
    MapUpdateCommandUI(IdcLmCopy, [this](CCmdUI* ui) { ui->Enable(m_view && m_view->List().GetSelectedCount() > 0); });
    MapCommand(IdcLmSelectAll, [this] { m_view->SelectAll(); });
    MapUpdateCommandUI(IdcLmSelectAll, [this](CCmdUI* ui) { ui->Enable(m_view && m_view->Rows().Count() > 0); });
    MapCommand(IdcLmHistory, [this] { m_view->OpenHistory(); });
    MapUpdateCommandUI(IdcLmHistory, [this](CCmdUI* ui) { ui->Enable(m_view && m_view->SelectedRow() >= 0); });
    ReportPrint::MapCommands(*this, {IdcLmPrint,
                                     IdcLmPrintPreview,
                                     IdcLmPrintSetup,
                                     [this] { return m_view && m_view->List().GetSelectedCount() > 0; },
                                     [this](bool selection) { return m_view->MakeReport(selection); },
                                     [this] { return m_view && m_view->Rows().Count() > 0; },
                                     {}});
    MapCommand(ID_SWITCH_TO_FOCUS_WINDOW, [this] {
        if (CWindowManager* manager = CWindowManager::Get()) manager->SwitchToFocusWindow(nullptr, this, QString());
    });
}

void CLocateFrame::LoadSettings()
{
    if (!m_view) return;
    const QString file = SettingsFiles().m_desktopFile;
    // the window's one section is a "-0" one, which the shared keys' reader passes over
    ReadSharedKeys(kLmSection, file);
    m_view->LoadSettings(kLmSection, file);
    // The columns are built from the settings just read, so this call has to come last.
    m_view->BuildColumns();
}

void CLocateFrame::SaveSettings()
{
    if (!m_view) return;
    const QString file = SettingsFiles().m_desktopFile;
    // The batch lives until the method returns and so spans all the writes below.
    Ini::Batch batch(file);
    // The status bar's actual visibility is saved, and a missing bar counts as hidden.
    WriteControlBars(kLmSection, file, m_status && m_status->IsWindowVisible());
    AlertsShared::WriteWindowKeys(SharedKeys(), kLmSection, file);
    // A minimised or maximised window keeps the position already in the file, so it reopens at its
    // last normal place.
    if (!IsIconic() && !IsZoomed()) WriteWindowPos(file, false);
    m_view->SaveSettings(kLmSection, file);
}

void CLocateFrame::RefreshCounts()
{
    if (!m_status || !m_view) return;
    m_status->SetPaneText(kLmOrdersPane, LoadResString(IdsLmOrders).arg(LocateGrouped(m_view->Rows().Count())));
    m_status->SetPaneText(kLmAcceptedPane,
                          LoadResString(IdsLmAccepted).arg(LocateGrouped(m_view->Rows().AcceptedQty())));
}

void CLocateFrame::Register()
{
    CWindowManager* manager = CWindowManager::Get();
    if (!manager) return;
    CRegisterMsg request;
    request.m_Registering = 1;
    request.AddMsgType(MsgTypes::BulletOrderUpdateMsg);
    // Each account key becomes one object of the request, and the empty key is left out. The
    // request reflects the cache at this moment, which is why OnStartupComplete registers again.
    for (const auto& [key, item] : std::as_const(GlobalCache().m_accounts))
        if (!key.isEmpty()) request.AddObject(key);
    manager->SendRegisterRequest(request, this);
}

void CLocateFrame::InitFrame()
{
    SetFrameTitle(StationRights().m_cmdInfo.m_strPid);
    Register();
    if (m_view) m_view->LoadRows();
}

void CLocateFrame::OnServerMessage(CBaseMsg& msg, void* item)
{
    // The type test must come before the casts, which are unchecked. Updates are dropped while
    // m_loaded is false, as it is after OnAccountListComplete.
    if (msg.m_type != MsgTypes::BulletOrderUpdateMsg || !m_loaded || !m_view) return;
    m_view->ApplyUpdate(static_cast<COrderUpdateMsg&>(msg), static_cast<COrderUpdateItem*>(item));
    RefreshCounts();
}

void CLocateFrame::OnOrderListReset(char instrument)
{
    // Only the lists of instrument 'B' concern this window. This detaches the rows, and
    // OnOrderListLoaded fills them again for the same instrument.
    if (instrument == 'B' && m_view) m_view->DetachRows();
}

void CLocateFrame::OnOrderListLoaded(char instrument)
{
    if (instrument == 'B' && m_view) m_view->LoadRows();
}

void CLocateFrame::OnBlink()
{
    // Menu and button states are worked out again on each blink, so Copy or History follows the
    // selection without a notification of its own.
    UpdateDialogControls();
    if (m_view) m_view->UpdateDialogControls();
    UpdateMailIndicator(m_status);
    if (QWidget* w = GetMainWindow()) w->update();
}

void CLocateFrame::RunHotKey(UINT id)
{
    const CHotKeyRow* row = GlobalHotKeyTable().FindRow(id);
    // An unknown id or a row of another type does nothing here.
    if (row && row->Type == CHotKeyRow::TypeSpecial) OrderEntryWindowOps().RunHotKeyAction(row->Action, this);
}

bool CLocateFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Hot keys are tried first, and a command they take does not reach the base class.
    if (RouteHotKeyCommand(LOWORD(wParam), [this](UINT row) { RunHotKey(row); })) return true;
    return CBaseFrame::OnCommand(wParam, lParam);
}

void CLocateFrame::OnAccountListComplete()
{
    // Cleared before the rows are detached, so that OnServerMessage ignores updates until the flag
    // is set again.
    m_loaded = false;
    if (m_view) {
        m_view->DetachRows();
        m_view->FillAccounts();
    }
}

void CLocateFrame::OnStartupComplete()
{
    if (!m_view) return;
    // Accounts and destinations are filled before the rows are loaded, and the registration is
    // repeated with the accounts now in the cache.
    m_view->FillAccounts();
    m_view->FillDestinations();
    Register();
    m_view->LoadRows();
}

void CLocateFrame::OnOrderSettingsChanged(int, const QString&)
{
    // Both arguments are ignored: any change of the order settings refills the destinations.
    if (m_view) m_view->FillDestinations();
}

bool CLocateFrame::TranslateHeaderRightButton(const MSG& msg)
{
    if (!m_view) return false;
    // m_drag and m_lastHeaderMenu are members because a right-button action runs over several
    // messages.
    return TrackHeaderRightButton(
        *this, m_drag, msg, {&m_view->List()},
        {IdrLmMenu,
         IdcLmExit,
         false,
         {IdsLmMenuActions, IdsLmMenuEdit, IdsLmMenuSystem, IdsLmMenuRestore, IdsLmMenuMove, IdsLmMenuSize,
          IdsLmMenuMinimize, IdsLmMenuMaximize, IDS_WORD_CLOSE, IdsLmMenuExit, IdsLmMenuExitAll}},
        IdsLmMenuView, m_lastHeaderMenu);
}

bool CLocateFrame::PreTranslateMessage(MSG* pMsg)
{
    // The first handler that takes the message ends the chain: heading clicks, then window keys,
    // then the base class.
    if (TranslateHeaderRightButton(*pMsg)) return true;
    if (TranslateWindowKeys(pMsg)) return true;
    return CBaseFrame::PreTranslateMessage(pMsg);
}
