/*
 * Builds a single-column tree without a header as a frame's client and gives it the dark expand
 * buttons.
 */
#include "controls/JuxTreeView.h"

#include <QTreeWidget>

#include "controls/JuxTreeCtrl.h"
#include "platformgui/WndHost.h"

bool CJuxTreeView::Create(CFrameWnd* pFrame, int nID)
{
    if (!CView::Create(pFrame, nID)) return false;
    ModifyStyle(0, WS_BORDER);
    // The frame is set only after the base Create has succeeded, as GetTreeWidget gives null while
    // there is no widget.
    if (QTreeWidget* tree = GetTreeWidget()) tree->setFrameShape(QFrame::StyledPanel);
    return true;
}

QWidget* CJuxTreeView::CreateWidget(QWidget* parent)
{
    auto* tree = new CScrollHost<QTreeWidget>(this, parent);
    tree->setColumnCount(1);
    tree->setHeaderHidden(true);
    UseDarkExpandButtons(tree);
    return tree;
}

QTreeWidget* CJuxTreeView::GetTreeWidget() const
{
    return qobject_cast<QTreeWidget*>(m_pWidget);
}
