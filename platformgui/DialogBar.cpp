/*
 * Fills a bar of the frame with a dialog template's controls and docks it there. Create loads the
 * template and hands it to CreateIndirect, which sizes the bar in the template's units, makes the
 * controls and docks the bar last. OnUpdateCmdUI then passes the controls that have an id through
 * one CCmdUI against the frame.
 */
#include "platformgui/DialogBar.h"

#include <QMainWindow>
#include <QToolBar>

#include "platform/Resources.h"
#include "platformgui/Button.h"
#include "platformgui/DialogTemplate.h"
#include "platformgui/FrameWnd.h"

bool CDialogBar::Create(CWnd* pParentWnd, UINT nIDTemplate, quint32 nStyle, int nID)
{
    CDialogTemplate t;
    if (!LoadResDialog(nIDTemplate, t)) return false;
    return CreateIndirect(pParentWnd, t, nStyle, nID);
}

bool CDialogBar::CreateIndirect(CWnd* pParentWnd, const CDialogTemplate& t, quint32 nStyle, int nID)
{
    auto* frame = dynamic_cast<CFrameWnd*>(pParentWnd);
    if (!frame || !frame->GetMainWindow()) return false;
    m_barStyle = nStyle;
    const QFont font = DialogFont(t);
    const CDialogUnits units = DialogUnits(t);
    m_size = units.MapSize(t.cx, t.cy);
    if (!CreateEx(0, {}, WS_CHILD | WS_VISIBLE, QRect(QPoint(0, 0), m_size), frame, nID)) return false;
    m_pWidget->setFont(font);
    m_pWidget->setFixedHeight(m_size.height());
    m_pWidget->setMinimumWidth(m_size.width());
    CreateDialogControls(this, t, units);
    // The bar sits in a fixed toolbar of the frame.
    m_dock = DockInFrame(frame);
    return true;
}

void CDialogBar::OnUpdateCmdUI(CFrameWnd* pTarget, bool bDisableIfNoHndler)
{
    CCmdUI state;
    state.m_pOther = nullptr;
    for (CWnd* c : GetChildren()) {
        const int id = c->GetDlgCtrlID();
        // A control with an id of 0 or below, such as -1, has no command to ask about.
        if (id <= 0) continue;
        state.m_nID = UINT(id);
        state.m_pOther = c;
        auto* button = dynamic_cast<CButton*>(c);
        // Disabling for want of a handler is kept to push buttons; otherwise edits and labels
        // would be greyed out as well.
        state.DoUpdate(pTarget, bDisableIfNoHndler && button && button->IsPushButton());
    }
}

QWidget* CDialogBar::GetDockWidget() const
{
    return m_dock;
}
