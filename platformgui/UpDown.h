#pragma once
// The up-down control (spin button): two arrows that step a position within a range. A step asks
// the parent first (WM_NOTIFY UDN_DELTAPOS with NMUPDOWN; a non-zero result refuses it), then moves
// the position and tells the parent WM_VSCROLL (SB_THUMBPOSITION, the position; lParam the control).
// Holding an arrow repeats the step; with UDS_ARROWKEYS the Up and Down keys step too.
#include "platformgui/Wnd.h"

constexpr quint32 UDS_WRAP = 0x0001;
constexpr quint32 UDS_ARROWKEYS = 0x0020;
constexpr quint32 UDS_HORZ = 0x0040;

struct NMUPDOWN {
    NMHDR hdr;
    int iPos = 0;   // the position before the step
    int iDelta = 0; // +1 up, -1 down
};

class CSpinButtonCtrl : public CWnd {
public:
    CSpinButtonCtrl() = default;

    void SetRange32(int lower, int upper);
    void SetRange(short lower, short upper) { SetRange32(lower, upper); }
    void GetRange32(int& lower, int& upper) const
    {
        lower = m_lower;
        upper = m_upper;
    }
    int SetPos32(int pos); // the old position
    int SetPos(int pos) { return SetPos32(pos); }
    int GetPos32() const { return m_pos; }
    int GetPos() const { return m_pos; }
    // One step as a click on an arrow gives (+1 the up arrow); false when the parent refused it.
    bool Step(int delta);

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    bool OnPaintEvent(QPaintEvent* e) override;
    void OnLButtonDown(UINT nFlags, QPoint point) override;
    void OnLButtonUp(UINT nFlags, QPoint point) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnTimer(UINT_PTR nIDEvent) override;
    void ApplyStyle() override;

private:
    int ArrowAt(QPoint point) const; // +1 the up (or right) arrow, -1 the other
    int m_lower = 0;
    int m_upper = 100;
    int m_pos = 0;
    int m_held = 0; // the arrow held down
};
