/*
 * Gives a splitter frame its menu and title bar switches, hot key routing and placement saving.
 * Derived windows supply SavePlacement, which runs both from the key writing and before a system
 * command that ends the normal placement.
 */
#include "controls/MenuSplitterFrame.h"

#include "platform/IniFile.h"

CMenuSplitterFrame::CMenuSplitterFrame(int windowType, int timerFlags, UINT menuId)
    : CSplitterFrame(windowType, timerFlags), m_menuId(menuId)
{
}

bool CMenuSplitterFrame::CreatePanes(std::initializer_list<GridPane::PaneRow> rows)
{
    m_splitter = CreateSplitter(int(rows.size()));
    if (!m_splitter || !GridPane::CreatePaneRows(*this, *m_splitter, rows)) return false;
    ApplyMenuBarSwitch(m_menuId);
    return true;
}

void CMenuSplitterFrame::MapBarCommands(UINT menuBarId, UINT titleBarId)
{
    MapMenuBarCommand(menuBarId, m_menuId);
    if (!titleBarId) return;
    MapCommand(titleBarId, [this] { ToggleTitleBar(); });
    MapUpdateCommandUI(titleBarId, [this](CCmdUI* ui) { ui->SetCheck(m_bShowTitleBar ? 1 : 0); });
}

void CMenuSplitterFrame::WriteBarsAndPlacement(const QString& section, const QString& file)
{
    const bool caption = (GetStyle() & WS_CAPTION) != 0;
    // A window with a title but no menu writes "1,0,0,0".
    Ini::WriteString(section, QStringLiteral("ControlBars"),
                     QStringLiteral("%1,%2,0,0").arg(caption ? 1 : 0).arg(GetMenu() ? 1 : 0), file);
    // Skipped while minimized or maximized, when the sizes are not the normal ones.
    if (!IsIconic() && !IsZoomed()) SavePlacement();
}

QString CMenuSplitterFrame::PaneSizeText(const CWnd& pane)
{
    const QRect r = pane.GetClientRect();
    return QStringLiteral("%1 %2").arg(r.width()).arg(r.height());
}

bool CMenuSplitterFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The base class still gets the command afterwards.
    RouteHotKeyCommand(LOWORD(wParam), [this](UINT row) { RunHotKey(row); });
    return CSplitterFrame::OnCommand(wParam, lParam);
}

void CMenuSplitterFrame::OnSysCommand(UINT nID, LPARAM lParam)
{
    // Saved before the base class acts, while the window still has its normal size.
    if (LeavesNormalPlacement(nID)) SavePlacement();
    CSplitterFrame::OnSysCommand(nID, lParam);
}
