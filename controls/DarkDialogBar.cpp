/*
 * Remembers the chosen id, lets the base class build the bar, then gives the matching children a
 * palette in the stored colour. IsColoured decides which children match, and RebuildBrush does the
 * painting.
 */
#include "controls/DarkDialogBar.h"

#include <QPalette>
#include <QWidget>

bool CJuxDlgBar::Create(CWnd* pParentWnd, UINT nIDTemplate, quint32 nStyle, int nID, int colouredId)
{
    m_nColouredId = colouredId;
    // The children exist only after the base call, so the painting has to follow it.
    if (!CDialogBar::Create(pParentWnd, nIDTemplate, nStyle, nID)) return false;
    RebuildBrush();
    return true;
}

bool CJuxDlgBar::CreateIndirect(CWnd* pParentWnd, const CDialogTemplate& t, quint32 nStyle, int nID, int colouredId)
{
    m_nColouredId = colouredId;
    if (!CDialogBar::CreateIndirect(pParentWnd, t, nStyle, nID)) return false;
    RebuildBrush();
    return true;
}

bool CJuxDlgBar::IsColoured(const CWnd* control) const
{
    if (!control) return false;
    const int id = control->GetDlgCtrlID();
    // The test against -1 keeps a control whose own id is -1 from matching when no control was
    // chosen.
    return id == AlwaysColouredId || (m_nColouredId != -1 && id == m_nColouredId);
}

void CJuxDlgBar::RebuildBrush()
{
    for (CWnd* control : GetChildren()) {
        QWidget* widget = control->GetWidget();
        if (!widget || !IsColoured(control)) continue;
        QPalette pal = widget->palette();
        pal.setColor(QPalette::Window, m_colour);
        pal.setColor(QPalette::Base, m_colour);
        pal.setColor(QPalette::Button, m_colour);
        widget->setPalette(pal);
        widget->setAutoFillBackground(true);
        widget->update();
    }
}

void CJuxDlgBar::OnLButtonDown(UINT nFlags, QPoint point)
{
    // Each coordinate is cut to 16 bits before packing, so x = -2 travels as 0xFFFE and cannot
    // spill into y.
    if (CWnd* parent = GetParent())
        parent->PostMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(unsigned(point.x()) & 0xFFFF, unsigned(point.y()) & 0xFFFF));
    CDialogBar::OnLButtonDown(nFlags, point);
}
