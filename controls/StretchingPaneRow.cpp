/*
 * Lays a row of panes out from a snapshot of its geometry, working from the snapshot at each new
 * width, so a pane squeezed to 0 regains its width when the bar widens.
 */
#include "controls/StretchingPaneRow.h"

#include <QWidget>
#include <algorithm>

#include "platformgui/Wnd.h"

void CStretchingPaneRow::Take(int barWidth, CWnd& stretching, std::initializer_list<CWnd*> moving)
{
    m_barWidth = barWidth;
    m_stretching = &stretching;
    m_stretchingWidth = stretching.GetWidget() ? stretching.GetWidget()->width() : 0;
    m_moving.clear();
    for (CWnd* pane : moving)
        m_moving.emplace_back(pane, pane->GetWidget() ? pane->GetWidget()->x() : 0);
}

void CStretchingPaneRow::Follow(int cx) const
{
    if (m_barWidth <= 0 || !m_stretching || !m_stretching->GetWidget()) return;
    // Taken at 400 with a 100 wide pane, cx 250 gives -150: the pane stops at 0, the others still
    // move 150 left.
    const int d = cx - m_barWidth;
    QWidget* stretching = m_stretching->GetWidget();
    stretching->resize(std::max(0, m_stretchingWidth + d), stretching->height());
    for (const auto& [pane, left] : m_moving)
        if (QWidget* w = pane->GetWidget()) w->move(left + d, w->y());
}
