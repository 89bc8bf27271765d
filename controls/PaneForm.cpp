/*
 * Builds a dialog template's controls straight into a child window and stretches its grid over the
 * pane. CreatePane notes the grid's template corner in pixels and PlaceGrid starts from that
 * corner, so the pane has to be made first.
 */
#include "controls/PaneForm.h"

#include <algorithm>

#include "app/frames/WindowManager.h"
#include "controls/GridCtrl.h"
#include "platform/VirtualKeys.h"
#include "platform/Resources.h"
#include "platformgui/DialogTemplate.h"

bool CPaneForm::PreTranslateMessage(MSG* pMsg)
{
    const CWindowManager* manager = CWindowManager::Get();
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == WPARAM(VK_ESCAPE) && manager && manager->IsLinkWindowsOn())
        return false;
    return CFormView::PreTranslateMessage(pMsg);
}

bool CPaneForm::CreatePane(CWnd* parent, int nID)
{
    CDialogTemplate t;
    if (!parent || !LoadResDialog(GetTemplateId(), t)) return false;
    if (!CreateEx(0, {}, WS_CHILD | WS_VISIBLE, {}, parent, nID)) return false;
    const QFont font = DialogFont(t);
    GetWidget()->setFont(font);
    // Template coordinates are in dialog units, which depend on the font, so the font is settled
    // before anything is mapped.
    const CDialogUnits units(font);
    for (const auto& item : t.items)
        if (item.id == m_gridId) m_gridPlace = units.MapRect(item.x, item.y, item.cx, item.cy).topLeft();
    return CreateDialogControls(this, t, units);
}

void CPaneForm::PlaceGrid(CGridCtrl& grid, int cx, int cy)
{
    if (!grid.IsCreated()) return;
    // A grid cornered at (4, 30) in a 200 by 100 pane becomes 192 wide and 70 high.
    grid.MoveWindow(m_gridPlace.x(), m_gridPlace.y(), std::max(0, cx - 4 - m_gridPlace.x()),
                    std::max(0, cy - m_gridPlace.y()));
}
