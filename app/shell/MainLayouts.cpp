// CMainFrame: the layout commands of the main menu, the layouts bar and its buttons. The work is
// the global object's (CGlobal::LoadLayout, SaveLayout, CloseAllWindowsNoSave).
#include <QApplication>
#include <QMainWindow>
#include <QToolBar>

#include "app/frames/WindowManager.h"
#include "app/shell/LayoutsBar.h"
#include "app/shell/MainFrame.h"
#include "core/cache/WindowHost.h"
#include "core/global/Global.h"
#include "platform/ResourceIds.h"
#include "platformgui/ModalLoop.h"

bool CMainFrame::CreateLayoutsBar()
{
    m_pLayoutsBar = new CLayoutsBar;
    m_pLayoutsBar->SetAutoDelete(true); // goes with the main window
    if (!m_pLayoutsBar->Create(this)) return false;
    // The bar takes a line of its own under the toolbars.
    if (auto* dock = qobject_cast<QToolBar*>(m_pLayoutsBar->GetWidget()->parentWidget()))
        GetMainWindow()->insertToolBarBreak(dock);
    ShowLayoutsBar(false);
    // The main window's options load and save the bar's visibility and its buttons.
    m_isLayoutsBarVisible = [this] { return IsLayoutsBarVisible(); };
    m_showLayoutsBar = [this](bool show) {
        m_pLayoutsBar->LoadButtons();
        ShowLayoutsBar(show);
    };
    m_saveLayoutsBarState = [this] { m_pLayoutsBar->SaveButtons(); };
    return true;
}

bool CMainFrame::IsLayoutsBarVisible() const
{
    return m_pLayoutsBar && m_pLayoutsBar->GetWidget() && m_pLayoutsBar->GetWidget()->parentWidget() &&
           m_pLayoutsBar->GetWidget()->parentWidget()->isVisibleTo(GetWidget());
}

void CMainFrame::ShowLayoutsBar(bool show)
{
    // The bar lives in a dock of the frame: the dock is shown or hidden with it.
    if (!m_pLayoutsBar || !m_pLayoutsBar->GetWidget()) return;
    if (QWidget* dock = m_pLayoutsBar->GetWidget()->parentWidget()) dock->setVisible(show);
    m_pLayoutsBar->RebuildButtons();
}

namespace {

// The layout commands need no finished start-up: a save before the login's restore has begun would
// write a desktop without the windows the file lists. It waits for the restore (the end of the
// start-up runs it), as a save during the restore waits for its end.
void SaveLayoutOnceRestored(const QString& path)
{
    CGlobal& g = Global();
    const CWindowManager* windows = CWindowManager::Get();
    if (windows && !windows->m_bDesktopRestored)
        g.m_layoutSaveAfterRestore = path;
    else
        g.SaveLayout(path);
}

} // namespace

void CMainFrame::OnSaveLayoutAs()
{
    CGlobal& g = Global();
    const QString path = AskLayoutFile(false, g.m_layoutPath, this);
    if (!path.isEmpty()) SaveLayoutOnceRestored(path);
}

void CMainFrame::MapLayoutCommands()
{
    MapCommand(ID_FILE_LOAD_LAYOUT, [this] {
        const QString path = AskLayoutFile(true, QString(), this);
        if (!path.isEmpty()) Global().LoadLayout(path);
    });
    MapCommand(ID_FILE_SAVE_LAYOUT, [this] {
        CGlobal& g = Global();
        if (g.m_layoutPath.isEmpty())
            OnSaveLayoutAs();
        else
            SaveLayoutOnceRestored(g.m_layoutPath);
    });
    MapCommand(ID_FILE_SAVE_LAYOUT_AS, [this] { OnSaveLayoutAs(); });
    MapCommand(ID_CLOSE_ALL, [] {
        CWindowHost& host = Global().GetWindowHost();
        host.SetWaitCursor(true);
        if (Global().CloseAllWindowsNoSave()) host.WaitMs(500);
        host.SetWaitCursor(false);
    });
    MapCommand(ID_VIEW_LAYOUT_BAR, [this] { ShowLayoutsBar(!IsLayoutsBarVisible()); });
    MapCommand(ID_LAYOUT_BAR_ADD, [this] {
        if (m_pLayoutsBar) m_pLayoutsBar->OnAdd();
    });
    MapCommand(ID_LAYOUT_BAR_EDIT, [this] {
        if (m_pLayoutsBar) m_pLayoutsBar->OnEdit();
    });
    MapCommand(ID_LAYOUT_BAR_DELETE, [this] {
        if (m_pLayoutsBar) m_pLayoutsBar->OnDelete();
    });
    MapCommand(ID_LAYOUT_BAR_REORDER, [this] {
        if (m_pLayoutsBar) m_pLayoutsBar->OnReorder();
    });
    MapCommandRange(ID_LAYOUT_BUTTON_FIRST, ID_LAYOUT_BUTTON_LAST, [this](UINT id) {
        if (!m_pLayoutsBar) return;
        const QString path = m_pLayoutsBar->SlotPath(int(id - ID_LAYOUT_BUTTON_FIRST));
        if (!path.isEmpty()) Global().LoadLayout(path);
    });
}
