#pragma once
// CDragCheckListBox: a check list box whose items the user reorders by dragging them with the
// left button. While dragging, a marker line shows where the item goes: just before the item
// under the cursor. Dropping an item onto itself, onto the item right after it or below the
// last item changes nothing. A moved item keeps its text, check state and item data and
// becomes the selected item; the parent is told nothing and reads the order when it needs it.
#include "platformgui/CheckListBox.h"

class QWidget;

class CDragCheckListBox : public CCheckListBox {
public:
    CDragCheckListBox() = default;
    ~CDragCheckListBox() override;

    // Adds an item at the end with its check state and item data; its index.
    int AddItem(const QString& text, int check, quintptr data);
    // Moves the item at from to the place to (text, check and data); the selection follows it.
    bool MoveItem(int from, int to);

    // The item under a screen point, or -1; with autoScroll the list scrolls when the point lies
    // above or below it.
    int ItemFromPt(QPoint screen, bool autoScroll = true);
    // The drop of item source onto item dest (-1: none): it lands just before dest.
    void DropOnto(int source, int dest);

    // The drag, by screen points.
    virtual bool BeginDrag(QPoint screen);
    virtual void CancelDrag(QPoint screen);
    virtual bool Dragging(QPoint screen); // false: no item under the point (the stop cursor)
    virtual void Dropped(int source, QPoint screen);
    virtual void DrawInsert(int index);
    int GetInsertIndex() const { return m_nLast; }
    bool IsDragging() const { return m_dragSource >= 0 && m_bDragging; }

protected:
    explicit CDragCheckListBox(bool boxes) : CCheckListBox(boxes) {}
    void OnWidgetCreated(const QString& text) override;
    void OnLButtonDown(UINT nFlags, QPoint point) override;
    void OnMouseMove(UINT nFlags, QPoint point) override;
    void OnLButtonUp(UINT nFlags, QPoint point) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;

private:
    QPoint ToScreen(QPoint viewportPoint) const;
    int m_nLast = -1;      // the marker's item; -1 when none is shown
    int m_dragSource = -1; // the item pressed on
    QPoint m_pressAt;      // viewport point of the press
    bool m_bDragging = false;
    QWidget* m_marker = nullptr;
};

// CDragListBox: the same reordering by dragging, on a plain list box (its items carry no boxes).
class CDragListBox : public CDragCheckListBox {
public:
    CDragListBox() : CDragCheckListBox(false) {}
};
