/*
 * Carries a top-level window on a QMainWindow and ties its menu bar, accelerators, control bars,
 * client view and menu prompts together. Create makes the window first, because the menu, the icon
 * and the idle registration need it; LoadFrame builds on Create. The active view and the bar that
 * shows a prompt are kept as window handles and looked up again at use. A prompt borrows pane 0 of
 * a status bar, possibly another frame's, and EndMenuPrompt gives the pane back.
 */
#include "platformgui/FrameWnd.h"

#include <QCoreApplication>
#include <QIcon>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QProxyStyle>
#include <QToolBar>

#include "platform/KeyState.h"
#include "platform/VirtualKeys.h"
#include "platform/Resources.h"
#include "platformgui/ControlBar.h"
#include "platformgui/IdleUpdate.h"
#include "platformgui/Menu.h"
#include "platformgui/ResImages.h"
#include "platformgui/StatusBar.h"
#include "platformgui/View.h"
#include "platformgui/WndHost.h"

CFrameWnd::CFrameWnd()
{
    // The frame has to be made with new and not deleted by its creator as well.
    m_bAutoDelete = true;
}

CFrameWnd::~CFrameWnd()
{
    // OnDestroy does the same; this covers a frame that is deleted without passing through it.
    UnregisterIdleFrame(GetSafeHwnd());
}

QWidget* CFrameWnd::CreateWidget(QWidget* parent)
{
    auto* w = new CWndHost<QMainWindow>(this, parent);
    w->setDockNestingEnabled(false);
    return w;
}

QMainWindow* CFrameWnd::GetMainWindow() const
{
    // Null until the widget exists, which is why the callers test the result.
    return qobject_cast<QMainWindow*>(m_pWidget);
}

bool CFrameWnd::Create(const QString& title, quint32 style, const QRect& rect, CWnd* pParent, UINT nIDMenu,
                       quint32 exStyle)
{
    // WS_CHILD is masked out, so the frame stays a top-level window whatever style is passed.
    if (!CreateEx(exStyle, title, style & ~WS_CHILD, rect, pParent, 0)) return false;
    RegisterIdleFrame(GetSafeHwnd());
    if (nIDMenu) {
        CMenu menu;
        // A menu that cannot be loaded does not fail the creation. The local CMenu may go out of
        // scope because SetMenu detaches the bar from it.
        if (menu.LoadMenu(nIDMenu)) SetMenu(&menu);
    }
    return true;
}

bool CFrameWnd::LoadFrame(UINT nIDResource, quint32 style, CWnd* pParent)
{
    const QString title = LoadResString(nIDResource).section(u'\n', 0, 0);
    if (!Create(title, style, {}, pParent, nIDResource)) return false;
    // The window stands by now, so a missing accelerator table or icon no longer makes the load
    // fail.
    LoadAccelTable(nIDResource);
    const QPixmap icon = LoadResPixmap(ResTypes::Icon, nIDResource);
    if (!icon.isNull()) m_pWidget->setWindowIcon(QIcon(icon));
    return true;
}

namespace {

// A menu bar as high in every language: an item's line is its font's own, whatever face the text's glyphs
// come from (a Chinese text's line is a pixel taller in the Western font's fallback), so that a window
// keeps its height when the language changes.
class CMenuBarLineStyle : public QProxyStyle {
public:
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override
    {
        QSize line = size;
        // The height is only ever lowered: with a font line of 16, an item of 17 becomes 16 and
        // one of 15 stays 15.
        if (type == CT_MenuBarItem && widget) line.setHeight(qMin(size.height(), widget->fontMetrics().height()));
        return QProxyStyle::sizeFromContents(type, option, line, widget);
    }
};

void FrameMenuBarLook(QMenuBar* bar)
{
    // One style serves the menu bars of all frames. QWidget::setStyle takes no ownership, so the
    // application object is made the parent, and the QPointer turns null once the style is deleted
    // with it.
    static QPointer<CMenuBarLineStyle> style;
    if (!style) {
        style = new CMenuBarLineStyle;
        style->setParent(QCoreApplication::instance());
    }
    if (bar) bar->setStyle(style);
}

} // namespace

bool CFrameWnd::SetMenu(CMenu* pMenu)
{
    QMainWindow* main = GetMainWindow();
    if (!main) return false;
    // The wrapper goes before the bar it wraps, since QMainWindow deletes its old menu bar when
    // another one is set.
    m_menu.reset();
    // A null menu and a menu without a bar both leave an empty, hidden bar, but only the null one,
    // where removal was asked for, returns true.
    if (!pMenu || !pMenu->GetMenuBar()) {
        main->setMenuBar(new QMenuBar);
        FrameMenuBarLook(main->menuBar());
        main->menuBar()->hide();
        return pMenu == nullptr;
    }
    // Detached first, so that the bar has one owner, the main window; m_menu is then attached as a
    // wrapper for GetMenu.
    auto* bar = qobject_cast<QMenuBar*>(pMenu->Detach());
    main->setMenuBar(bar);
    FrameMenuBarLook(bar);
    bar->show();
    m_menu = std::make_unique<CMenu>();
    m_menu->Attach(bar);
    return true;
}

CMenu* CFrameWnd::GetMenu()
{
    QMainWindow* main = GetMainWindow();
    // The hidden bar that SetMenu leaves behind counts as no menu. menuWidget() is asked because
    // menuBar() would create a bar where there is none, and isHidden() because it does not depend
    // on the frame itself being shown.
    if (!main || !main->menuWidget() || main->menuWidget()->isHidden()) return nullptr;
    // The wrapper is made anew when the main window has a different menu widget, so a pointer
    // returned earlier is good only until then or until the next SetMenu.
    if (!m_menu || m_menu->GetSafeWidget() != main->menuWidget()) {
        m_menu = std::make_unique<CMenu>();
        m_menu->Attach(main->menuWidget());
    }
    return m_menu.get();
}

bool CFrameWnd::LoadAccelTable(UINT nIDResource)
{
    CAccelTemplate table;
    // Loaded into a local table, so a failed load keeps the accelerators in use.
    if (!LoadResAccelerators(nIDResource, table)) return false;
    m_accel = table;
    return true;
}

bool CFrameWnd::TranslateAccelerator(MSG* pMsg)
{
    return TranslateAccelerator(this, m_accel, pMsg);
}

bool CFrameWnd::TranslateAccelerator(CWnd* target, const CAccelTemplate& table, MSG* pMsg)
{
    const ACCEL* a = FindAccelerator(target, table, pMsg);
    if (!a) return false;
    // The result tells that a key matched, not that a handler took the command.
    target->SendMessage(WM_COMMAND, MAKEWPARAM(a->cmd, 1), 0);
    return true;
}

const ACCEL* CFrameWnd::FindAccelerator(const CWnd* target, const CAccelTemplate& table, const MSG* pMsg)
{
    // A disabled frame (a modal dialog is up) translates nothing, as on the platform.
    if (!target || table.entries.isEmpty() || !target->IsWindowEnabled()) return nullptr;
    const bool keyDown = pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN;
    const bool charMsg = pMsg->message == WM_CHAR || pMsg->message == WM_SYSCHAR;
    if (!keyDown && !charMsg) return nullptr;
    // The modifiers are read from the key state at the time of this call, as wParam holds only the
    // key.
    const bool shift = Keys::IsKeyDown(VK_SHIFT);
    const bool ctrl = Keys::IsKeyDown(VK_CONTROL);
    const bool alt = Keys::IsKeyDown(VK_MENU);
    for (const ACCEL& a : table.entries) {
        if (a.fVirt & FVIRTKEY) {
            if (!keyDown || a.key != pMsg->wParam) continue;
            // The modifiers must match exactly: an entry for Ctrl+S does not answer to
            // Ctrl+Shift+S.
            if (bool(a.fVirt & FSHIFT) != shift || bool(a.fVirt & FCONTROL) != ctrl || bool(a.fVirt & FALT) != alt)
                continue;
        } else {
            if (!charMsg || a.key != pMsg->wParam) continue;
            // Shift and Ctrl already show in the character itself, so only Alt is compared, and
            // WM_SYSCHAR stands for it.
            if (bool(a.fVirt & FALT) != (pMsg->message == WM_SYSCHAR)) continue;
        }
        // The first match in table order wins. The pointer leads into the table and must not
        // outlive it.
        return &a;
    }
    return nullptr;
}

bool CFrameWnd::IsAcceleratorKey(const MSG* pMsg) const
{
    return FindAccelerator(this, m_accel, pMsg) != nullptr;
}

bool CFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    // A message the base class takes never reaches the accelerators.
    if (CWnd::PreTranslateMessage(pMsg)) return true;
    return TranslateAccelerator(pMsg);
}

CView* CFrameWnd::GetActiveView() const
{
    return dynamic_cast<CView*>(FromHandle(m_hActiveView));
}

void CFrameWnd::SetActiveView(CView* pView)
{
    m_hActiveView = pView ? pView->GetSafeHwnd() : 0;
}

void CFrameWnd::SetClient(CWnd* pWnd)
{
    QMainWindow* main = GetMainWindow();
    if (!main || !pWnd || !pWnd->GetWidget()) return;
    // QMainWindow takes ownership of the widget and deletes the central widget it had before.
    main->setCentralWidget(pWnd->GetWidget());
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    // -1 restores a minimized frame and simply shows any other.
    if (nCmdShow == -1) nCmdShow = IsIconic() ? SW_RESTORE : SW_SHOW;
    ShowWindow(nCmdShow);
}

bool CFrameWnd::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI, bool probe)
{
    if (CView* view = GetActiveView(); view && view->OnCmdMsg(nID, nCode, pCmdUI, probe)) return true;
    if (CWnd::OnCmdMsg(nID, nCode, pCmdUI, probe)) return true;
    // A frame that is itself the program's target would, without the comparison with this, call
    // itself without end for a command nobody handles.
    if (CCmdTarget* app = GetAppCmdTarget(); app && app != this && app->OnCmdMsg(nID, nCode, pCmdUI, probe))
        return true;
    return false;
}

void CFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT, bool bSysMenu)
{
    // Brings the items up to date just before the popup shows; the system menu is left alone.
    if (!bSysMenu && pPopupMenu) pPopupMenu->UpdateCmdUI(this, m_bAutoMenuEnable);
}

void CFrameWnd::OnMenuSelect(UINT nItemID, UINT nFlags)
{
    // The platform reports a closed menu with these flags.
    if (nFlags == 0xFFFF) {
        EndMenuPrompt();
        return;
    }
    // A popup or a separator has no prompt: the line is blank while it is highlighted.
    ShowMenuPrompt(nFlags & (MF_POPUP | MF_SEPARATOR) ? 0 : nItemID);
}

CStatusBar* CFrameWnd::GetMessageBar() const
{
    for (HWND h : m_children) {
        auto* bar = dynamic_cast<CStatusBar*>(FromHandle(h));
        // Only a bar whose first pane has id 0 has a message pane. The count is tested before that
        // pane is read.
        if (!bar || bar->GetDlgCtrlID() != IDW_STATUS_BAR || bar->GetCount() == 0 || bar->GetItemID(0) != 0) continue;
        if (QWidget* dock = bar->GetDockWidget(); dock && !dock->isHidden()) return bar;
    }
    auto* main = dynamic_cast<CFrameWnd*>(GetMainWnd());
    // The comparison with this ends the search when the main window has no such bar either.
    return main && main != this ? main->GetMessageBar() : nullptr;
}

void CFrameWnd::ShowMenuPrompt(UINT nID)
{
    if (m_promptIds.empty()) return;
    CStatusBar* bar = GetMessageBar();
    auto* shown = dynamic_cast<CStatusBar*>(FromHandle(m_hPromptBar));
    // If another bar has become the message bar since the last prompt, the old one gets its text
    // back first.
    if (shown && shown != bar) EndMenuPrompt();
    if (!bar) return;
    // The text is saved only for the first prompt of a run. With "Ready" in the pane, moving from
    // one item to the next leaves "Ready" saved, not the first item's prompt.
    if (!m_hPromptBar) {
        m_hPromptBar = bar->GetSafeHwnd();
        m_promptSaved = bar->GetPaneText(0);
    }
    m_prompt = m_promptIds.count(nID) ? LoadResString(nID).section(u'\n', 0, 0) : QString();
    bar->SetPaneText(0, m_prompt);
}

void CFrameWnd::EndMenuPrompt()
{
    auto* bar = dynamic_cast<CStatusBar*>(FromHandle(m_hPromptBar));
    // A text put into the line while the menu was open stays.
    if (bar && bar->GetPaneText(0) == m_prompt) bar->SetPaneText(0, m_promptSaved);
    // The state is cleared even when the bar is gone, so the next prompt saves afresh.
    m_hPromptBar = 0;
    m_promptSaved.clear();
    m_prompt.clear();
}

void CFrameWnd::OnDestroy()
{
    // The prompt may stand in the main window's bar, which outlives this frame, so it is taken
    // back here. The handle is needed for the next step, hence both come before the base class.
    EndMenuPrompt();
    UnregisterIdleFrame(GetSafeHwnd());
    CWnd::OnDestroy();
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, bool bShow, bool)
{
    QWidget* dock = pBar ? pBar->GetDockWidget() : nullptr;
    if (!dock) return;
    dock->setVisible(bShow);
    // The bar's own widget can be hidden apart from its dock; showing the dock alone would then
    // leave it empty.
    if (bShow && pBar->GetWidget()) pBar->GetWidget()->show();
}

void CFrameWnd::DockControlBar(CControlBar* pBar, CControlBar* pBefore)
{
    QMainWindow* main = GetMainWindow();
    auto* bar = pBar ? qobject_cast<QToolBar*>(pBar->GetDockWidget()) : nullptr;
    if (!main || !bar) return;
    // removeToolBar hides the bar and takes it out of its area, so both facts are read beforehand;
    // the visibility is put back at the end.
    const bool shown = !bar->isHidden();
    auto* before = pBefore ? qobject_cast<QToolBar*>(pBefore->GetDockWidget()) : nullptr;
    const Qt::ToolBarArea area = main->toolBarArea(bar);
    main->removeToolBar(bar);
    if (before && before != bar && main->toolBarArea(before) == area)
        main->insertToolBar(before, bar);
    else
        main->addToolBar(area == Qt::NoToolBarArea ? Qt::TopToolBarArea : area, bar);
    bar->setVisible(shown);
}

QList<CControlBar*> CFrameWnd::GetDockedBars(Qt::ToolBarArea area) const
{
    QList<CControlBar*> bars;
    QMainWindow* main = GetMainWindow();
    if (!main) return bars;
    QList<QPair<QPoint, CControlBar*>> placed;
    for (HWND h : m_children) {
        auto* bar = dynamic_cast<CControlBar*>(FromHandle(h));
        auto* dock = bar ? qobject_cast<QToolBar*>(bar->GetDockWidget()) : nullptr;
        if (dock && main->toolBarArea(dock) == area) placed.append({dock->pos(), bar});
    }
    // Sorted by y, then x: bars at (200,0), (0,30) and (0,0) come out as (0,0), (200,0), (0,30).
    // Bars at the same position keep their order among the children.
    std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) {
        return a.first.y() != b.first.y() ? a.first.y() < b.first.y() : a.first.x() < b.first.x();
    });
    for (const auto& p : placed) bars.append(p.second);
    return bars;
}
