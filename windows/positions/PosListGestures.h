#pragma once
// CPosListGestures: a left drag without Alt in a position window's list, by [General] ClickDrag:
// 1 with Ctrl not held draws a band that selects the rows it spans; 0, or Ctrl held, drags the
// selected rows' symbols out (copy effect); any other value does nothing.
#include <QPoint>
#include <functional>

#include "controls/SymbolDragList.h"

class CListCtrl;

class CPosListGestures {
public:
    CPosListGestures(CListCtrl& list, std::function<CSymbolDragList()> dragList);

    // [General] ClickDrag, or clickDrag itself when it is not negative.
    static int ClickDragSetting(int clickDrag);

    // A press at a client point; true when it is taken and must not select: a plain press on a
    // row of a selection of several that may be dragged out (released unmoved, it selects that
    // row alone), unless the point is a cell with a click of its own (clickCell).
    bool Press(QPoint point, Qt::KeyboardModifiers mods, int clickDrag, bool clickCell = false);
    // True when the move was the gesture's.
    bool Move(QPoint point);
    // True when the press was taken.
    bool Release();
    // Esc: a band ends; false when none ran.
    bool CancelBand();

    bool IsBanding() const { return m_banding; }

    // The drag itself (DoDragSymbols by default).
    std::function<void(const CSymbolDragList&)> m_startDrag;

private:
    void SelectBand(QPoint point);

    CListCtrl& m_list;
    std::function<CSymbolDragList()> m_dragList;
    QPoint m_start;
    int m_pressItem = -1;
    bool m_banding = false;
    bool m_dragOutPending = false;
    bool m_pressTaken = false;
};
