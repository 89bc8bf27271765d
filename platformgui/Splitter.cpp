/*
 * Lays panes out in one row or one column on a QSplitter. CreateStatic records the shape and
 * creates the window, and sizes then wait in m_ideal and m_min until RecalcLayout applies them to
 * the panes present. One index serves both directions, because either the rows or the columns
 * number 1.
 */
#include "platformgui/Splitter.h"

#include <QSplitter>

#include "platformgui/WndHost.h"

QWidget* CSplitterWnd::CreateWidget(QWidget* parent)
{
    auto* splitter = new CWndHost<QSplitter>(this, m_rows > 1 ? Qt::Vertical : Qt::Horizontal, parent);
    splitter->setChildrenCollapsible(true);
    return splitter;
}

bool CSplitterWnd::CreateStatic(CWnd* pParent, int nRows, int nCols, quint32 dwStyle, int nID)
{
    if (nRows < 1 || nCols < 1 || (nRows > 1 && nCols > 1) || !pParent) return false;
    // Set before CreateEx, because CreateWidget takes the orientation from m_rows.
    m_rows = nRows;
    m_cols = nCols;
    m_ideal = QList<int>(Count(), 0);
    m_min = QList<int>(Count(), 0);
    return CreateEx(0, {}, dwStyle | WS_CHILD, pParent->GetClientRect(), pParent, nID);
}

QSplitter* CSplitterWnd::Splitter() const
{
    return qobject_cast<QSplitter*>(m_pWidget);
}

CWnd* CSplitterWnd::GetPane(int row, int col) const
{
    const int index = m_rows > 1 ? row : col;
    QSplitter* s = Splitter();
    if (!s || index < 0 || index >= s->count()) return nullptr;
    return FromWidget(s->widget(index));
}

void CSplitterWnd::SetInfo(int index, int ideal, int min)
{
    if (index < 0 || index >= Count()) return;
    // Negative sizes become 0; nothing moves on screen until RecalcLayout.
    m_ideal[index] = qMax(0, ideal);
    m_min[index] = qMax(0, min);
}

void CSplitterWnd::GetInfo(int index, int& cur, int& min) const
{
    cur = min = 0;
    QSplitter* s = Splitter();
    if (index < 0 || index >= Count()) return;
    min = m_min[index];
    // The live size, so a bar the user dragged shows here; a pane without a window leaves 0.
    if (s && index < s->count()) cur = s->sizes().value(index);
}

void CSplitterWnd::SetColumnInfo(int col, int cxIdeal, int cxMin)
{
    SetInfo(col, cxIdeal, cxMin);
}

void CSplitterWnd::SetRowInfo(int row, int cyIdeal, int cyMin)
{
    SetInfo(row, cyIdeal, cyMin);
}

void CSplitterWnd::GetColumnInfo(int col, int& cxCur, int& cxMin) const
{
    GetInfo(col, cxCur, cxMin);
}

void CSplitterWnd::GetRowInfo(int row, int& cyCur, int& cyMin) const
{
    GetInfo(row, cyCur, cyMin);
}

void CSplitterWnd::RecalcLayout()
{
    QSplitter* s = Splitter();
    if (!s) return;
    QList<int> sizes;
    for (int i = 0; i < s->count() && i < Count(); ++i) {
        if (QWidget* pane = s->widget(i)) {
            if (s->orientation() == Qt::Horizontal)
                pane->setMinimumWidth(m_min[i]);
            else
                pane->setMinimumHeight(m_min[i]);
        }
        sizes.append(m_ideal[i]);
        // As the splitter grows or shrinks, the panes keep their sizes and the last one takes the change.
        s->setStretchFactor(i, i == Count() - 1 ? 1 : 0);
    }
    // QSplitter shares out its real extent in proportion when the sizes do not add up to it:
    // ideals of 100 and 300 in about 800 pixels become about 200 and 600.
    s->setSizes(sizes);
}
