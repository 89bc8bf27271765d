/*
 * Hosts the account values view in a window whose height is fixed by the view's lists while its
 * width stays free. OnCreate builds the status bar and the view and restores the place; InitFrame
 * then titles the window, selects the account, fixes the height and registers for position
 * updates. Server messages and a two-second tick both end in the view's Refresh. Whatever changes
 * the space around the lists, such as the menu or title bar, has to be followed by
 * ApplyFixedHeight.
 */
#include "windows/positions/AcctValuesFrame.h"

#include <QMainWindow>
#include <QStyle>

#include "app/frames/WindowManager.h"
#include "controls/JuxStatusBar.h"
#include "controls/PageUtil.h"
#include "core/cache/BaseCache.h"
#include "core/global/HotKeyRow.h"
#include "core/global/HotKeyTable.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SettingsFiles.h"
#include "core/global/SharedObjects.h"
#include "core/global/StationRights.h"
#include "platform/IniFile.h"
#include "platform/KeyState.h"
#include "platform/VirtualKeys.h"
#include "platformgui/Menu.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/accounts/PositionMsgs.h"
#include "protocol/framework/MsgTypes.h"
#include "protocol/session/SessionMsgs.h"
#include "windows/positions/AcctValuesIds.h"
#include "windows/positions/AcctValuesView.h"
#include "windows/positions/PosWindowUi.h"

using namespace AcctValuesIds;

namespace {

constexpr int kAvDefaultWidth = 570;
const UINT kAvIndicators[] = {ID_SEPARATOR, CBaseFrame::ID_INDICATOR_MAIL};
// Index of the mail indicator in kAvIndicators; the two must change together.
constexpr int kAvMailPane = 1;

} // namespace

CAcctValuesFrame::CAcctValuesFrame()
{
    m_nWindowType = WindowType;
    // The first window of its kind takes its place from the defaults section too, later ones only its size.
    m_bPlaceFromTemplate = OrderEntryWindowOps().CountWindowsOfType(WindowType) == 0;
    m_nTimerFlags = Tick2s;
    MapCommands();
}

CAcctValuesFrame::~CAcctValuesFrame() = default;

// Takes the title bar from the first entry and the menu bar from the second: "1,0,0,0" shows the
// title bar without a menu. A missing entry counts as on, but one that is not a number reads as 0
// and so as off. The later entries are not used, and the status bar is off whatever they say.
void CAcctValuesFrame::ReadBarSwitches()
{
    const QStringList parts = Ini::ReadString(m_strSection, QStringLiteral("ControlBars"), QStringLiteral("1,1,0,0"),
                                              SettingsFiles().m_desktopFile)
                                  .left(80)
                                  .split(u',');
    m_bShowTitleBar = parts.size() < 1 || parts[0].trimmed().toInt() != 0;
    m_bShowMenuBar = parts.size() < 2 || parts[1].trimmed().toInt() != 0;
    m_bShowStatusBar = false;
}

int CAcctValuesFrame::OnCreate()
{
    if (CBaseFrame::OnCreate() == -1) return -1;
    // The switches have to be read before the title switch is applied here and the menu bar is
    // decided further down.
    ReadBarSwitches();
    ApplyTitleSwitch();
    auto* bar = new CJuxStatusBar;
    bar->SetAutoDelete(true);
    if (!bar->Create(this) || !bar->SetIndicators(kAvIndicators, int(std::size(kAvIndicators)))) return -1;
    bar->SetPaneInfo(0, ID_SEPARATOR, SBPS_STRETCH, 0);
    bar->SetPaneInfo(kAvMailPane, ID_INDICATOR_MAIL, SBPS_NORMAL, 15);
    m_statusBar = bar;
    SetMailPane(m_statusBar, kAvMailPane);
    m_view = new CAcctValuesView;
    if (!m_view->Create(this)) return -1;
    SetClient(m_view);
    ShowControlBar(m_statusBar, false);
    // Clearing the menu first gives the toggle a known start, so one call turns the menu bar on.
    SetMenu(nullptr);
    if (m_bShowMenuBar) ToggleMenuBar();
    PlaceFromSection(QSize(kAvDefaultWidth, 160));
    // Read for its answer: it tells whether a stored place exists, which decides the widening at
    // the end.
    QRect place;
    const bool placed = ReadWindowPos(SettingsFiles().m_desktopFile, place);
    StepAsideFromDefaults();
    m_view->OnInitialUpdate();
    // Without a stored size the window is as wide as its columns.
    if (!placed)
        GetMainWindow()->resize(std::max(GetMainWindow()->width(), m_view->ColumnsWidth()), GetMainWindow()->height());
    return 0;
}

void CAcctValuesFrame::SetFrameTitle(const QString& text)
{
    CBaseFrame::SetFrameTitle(text);
}

// Runs again from OnStartupComplete, so its steps must bear repeating. The controls are arranged
// before the height is fixed, because the height is taken from where the lists end.
void CAcctValuesFrame::InitFrame()
{
    const QString name = StationRights().m_cmdInfo.m_strPid;
    SetFrameTitle(name.isEmpty() ? PageUtil::Text(IdsAvTitle, "Account Values") : name);
    if (!m_view) return;
    m_view->ArrangeControls();
    m_view->SelectAccount();
    ApplyFixedHeight();
    RegisterAccounts(true);
}

void CAcctValuesFrame::FitBeforeShowing()
{
    CBaseFrame::FitBeforeShowing();
    // Shown at the height its lists fix, which InitFrame keeps.
    if (m_view && GetMainWindow() && !GetMainWindow()->isVisible()) ApplyFixedHeight();
}

// Refilling the box can lose the selection, so the account is remembered and looked up again by
// its exact text. If it is no longer listed, the box stays as FillAccounts left it and InitFrame
// goes on from there.
void CAcctValuesFrame::OnStartupComplete()
{
    if (m_view) {
        const QString account = m_view->Account();
        m_view->FillAccounts();
        const int at = account.isEmpty() ? -1 : m_view->AccountBox().FindStringExact(-1, account);
        if (at >= 0) m_view->AccountBox().SetCurSel(at);
    }
    InitFrame();
}

// Cuts off the part of the view below its lists. With the view from 100 to 299 and ListsBottom at
// 150, the lists end at 249, so 50 is taken from the main window's height. Lists reaching past the
// view make the difference negative and the window grows. The result is at least 40, and equal
// minimum and maximum heights keep the window from being resized vertically.
void CAcctValuesFrame::ApplyFixedHeight()
{
    QMainWindow* main = GetMainWindow();
    if (!m_view || !main) return;
    const int below = m_view->GetWindowRect().bottom() - (m_view->GetWindowRect().top() + m_view->ListsBottom() - 1);
    const int height = std::max(main->height() - below, 40);
    main->setMinimumHeight(height);
    main->setMaximumHeight(height);
    main->resize(main->width(), height);
    // The height is the window's own, not one the section asked for and the system refused.
    m_nHeightDelta = 0;
}

void CAcctValuesFrame::RegisterAccounts(bool subscribe)
{
    RegisterAccountPositions(*this, subscribe);
}

void CAcctValuesFrame::SaveWindowPos()
{
    WriteWindowPos(SettingsFiles().m_desktopFile, true);
}

// ------------------------------------------------------------------------ server traffic

void CAcctValuesFrame::OnServerMessage(CBaseMsg& msg, void*)
{
    if (!m_view) return;
    switch (msg.GetType()) {
    case MsgTypes::PositionMsg:
        // A position message refreshes the view only if it is for the account shown; the two
        // message types below refresh it whatever account they concern.
        if (const auto* p = dynamic_cast<const CPositionMsg*>(&msg); p && p->m_Acct == m_view->Account())
            m_view->Refresh();
        break;
    case MsgTypes::StationConfigMsg:
    case MsgTypes::AcctUpdateMsg: m_view->Refresh(); break;
    default: break;
    }
}

// Picks up amounts that changed without one of the messages handled above.
void CAcctValuesFrame::OnTick2s()
{
    if (m_view) m_view->Refresh();
}

void CAcctValuesFrame::OnAccountListReset()
{
    // The view lets go of its aggregate at once instead of holding it until the next tick or
    // message.
    if (m_view) m_view->ForgetAggregate();
}

void CAcctValuesFrame::OnBlink()
{
    if (!m_statusBar) return;
    UpdateMailIndicator(m_statusBar);
    if (QWidget* w = GetMainWindow()) w->update();
}

// ------------------------------------------------------------------ dragging and the menu

void CAcctValuesFrame::OnDragMouse(DragMouse what, QPoint screen)
{
    QMainWindow* main = GetMainWindow();
    if (!main) return;
    switch (what) {
    case DragPress: m_drag.Press(*main, screen); break;
    case DragMove: m_drag.Move(*main, screen); break;
    case DragRelease:
        // Release decides whether letting go of the button opens the context menu at the pointer
        // or just ends the drag.
        if (m_drag.Release(screen)) {
            CMenu popup;
            BuildContextMenu(popup);
            popup.TrackPopupMenu(TPM_LEFTBUTTON, screen.x(), screen.y(), this);
        }
        break;
    }
}

void CAcctValuesFrame::BuildContextMenu(CMenu& popup) const
{
    BuildWindowMenu(popup, IdrAvMenu, {{IdsAvActions, "Actions"}, {IdsAvView, "View"}}, IdcAvExit);
}

// ------------------------------------------------------------------------------ commands

void CAcctValuesFrame::ToggleMenuBar()
{
    CBaseFrame::ToggleMenuBar(IdrAvMenu);
    // The menu bar takes or gives back height, so the fixed height is worked out again, but only
    // once the view exists to be measured.
    if (m_view && m_view->IsCreated()) ApplyFixedHeight();
}

void CAcctValuesFrame::MapCommands()
{
    MapCommand(IdcAvMenuBar, [this] { ToggleMenuBar(); });
    MapUpdateCommandUI(IdcAvMenuBar, [this](CCmdUI* ui) { ui->SetCheck(GetMenu() ? 1 : 0); });
    MapCommand(IdcAvTitleBar, [this] {
        ToggleTitleBar();
        if (m_view) ApplyFixedHeight();
    });
    MapUpdateCommandUI(IdcAvTitleBar, [this](CCmdUI* ui) { ui->SetCheck(m_bShowTitleBar ? 1 : 0); });
    MapCommand(IdcAvSettings, [this] {
        if (m_view) m_view->OnSettings();
    });
    MapCommand(ID_SWITCH_TO_FOCUS_WINDOW, [this] {
        if (CWindowManager* manager = CWindowManager::Get()) manager->SwitchToFocusWindow(nullptr, this, QString());
    });
    // Posted rather than called, so the command handler returns before the window starts to close.
    MapCommand(IdcAvExit, [this] { PostMessage(WM_CLOSE); });
}

void CAcctValuesFrame::OnSysCommand(UINT nID, LPARAM lParam)
{
    // The placement helper gets the command before the base class acts on it.
    m_placement.OnSysCommand(*this, nID);
    CBaseFrame::OnSysCommand(nID, lParam);
}

void CAcctValuesFrame::RunHotKey(UINT id)
{
    const CHotKeyRow* row = GlobalHotKeyTable().FindRow(id);
    // An unknown id and rows of another type are passed over without a message.
    if (row && row->Type == CHotKeyRow::TypeSpecial) OrderEntryWindowOps().RunHotKeyAction(row->Action, this);
}

bool CAcctValuesFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    // Hot key ids are tried first; an id that is not claimed there goes on to the base class as an
    // ordinary command.
    if (RouteHotKeyCommand(id, [this](UINT row) { RunHotKey(row); })) return true;
    return CBaseFrame::OnCommand(wParam, lParam);
}

bool CAcctValuesFrame::PreTranslateMessage(MSG* pMsg)
{
    if (TranslateWindowKeys(pMsg)) return true;
    return CBaseFrame::PreTranslateMessage(pMsg);
}

// ------------------------------------------------------------------------------- saving

void CAcctValuesFrame::SaveSettings(bool defaultsCopy)
{
    // When a defaults copy is being saved, the view's own settings are left out.
    if (!defaultsCopy && m_view) m_view->SaveSettings();
}
