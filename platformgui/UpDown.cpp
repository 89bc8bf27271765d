/*
 * Mouse presses, timer ticks and arrow keys all move the position through Step, which asks the
 * parent, applies the range and reports the result. SetPos32 and SetRange32 change the position
 * without a message. m_held links the input to the painting: it names the arrow that the timer
 * repeats and that is drawn sunken, and 0 means none.
 */
#include "platformgui/UpDown.h"

#include <QPainter>
#include <QStyleOption>
#include <QWidget>

#include "platform/VirtualKeys.h"
#include "platformgui/WndHost.h"

namespace {
constexpr UINT_PTR kUpDownRepeatTimer = 1;
// The longer first delay keeps a short click to a single step before the faster repeat begins.
constexpr UINT kUpDownFirstDelay = 400;
constexpr UINT kUpDownRepeat = 80;
} // namespace

QWidget* CSpinButtonCtrl::CreateWidget(QWidget* parent)
{
    return new CWndHost<QWidget>(this, parent);
}

void CSpinButtonCtrl::ApplyStyle()
{
    CWnd::ApplyStyle();
    // Without a tab stop the control must still take focus by a click, or the arrow keys would not
    // reach it. This follows the base call so that its policy is the one that stays.
    if (m_pWidget && (m_style & UDS_ARROWKEYS) && !(m_style & WS_TABSTOP)) m_pWidget->setFocusPolicy(Qt::ClickFocus);
}

void CSpinButtonCtrl::SetRange32(int lower, int upper)
{
    m_lower = lower;
    m_upper = upper;
    // Setting the same position again pulls it into the new range.
    SetPos32(m_pos);
}

int CSpinButtonCtrl::SetPos32(int pos)
{
    const int old = m_pos;
    // qBound needs its limits in order, but the range may be reversed: with 10 to 0, position 12
    // becomes 10.
    m_pos = qBound(qMin(m_lower, m_upper), pos, qMax(m_lower, m_upper));
    return old;
}

// With a range of 100 to 0 and position 40, Step(1) turns the delta into -1 and gives 39, one
// closer to upper.
bool CSpinButtonCtrl::Step(int delta)
{
    // The range may run either way: the up arrow moves towards upper.
    const int signedDelta = m_upper >= m_lower ? delta : -delta;
    NMUPDOWN nm;
    nm.iPos = m_pos;
    nm.iDelta = signedDelta;
    if (SendNotifyToParent(nm.hdr, UDN_DELTAPOS)) return false;
    const int lo = qMin(m_lower, m_upper);
    const int hi = qMax(m_lower, m_upper);
    // The delta is read back from nm, so a change the parent made to it counts. In a range of 0 to
    // 9, a step from 9 gives 10, which becomes 0 with UDS_WRAP and stays at 9 without it.
    int pos = m_pos + nm.iDelta;
    if (pos > hi) pos = (m_style & UDS_WRAP) ? lo : hi;
    if (pos < lo) pos = (m_style & UDS_WRAP) ? hi : lo;
    m_pos = pos;
    if (CWnd* parent = IsTopLevel() ? nullptr : GetParent()) {
        const UINT msg = (m_style & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL;
        parent->SendMessage(msg, MAKEWPARAM(unsigned(SB_THUMBPOSITION), unsigned(m_pos)), LPARAM(GetSafeHwnd()));
    }
    return true;
}

int CSpinButtonCtrl::ArrowAt(QPoint point) const
{
    if (!m_pWidget) return 0;
    if (m_style & UDS_HORZ) return point.x() >= m_pWidget->width() / 2 ? 1 : -1;
    return point.y() < m_pWidget->height() / 2 ? 1 : -1;
}

void CSpinButtonCtrl::OnLButtonDown(UINT, QPoint point)
{
    if (!IsWindowEnabled()) return;
    m_held = ArrowAt(point);
    Invalidate();
    Step(m_held);
    SetTimer(kUpDownRepeatTimer, kUpDownFirstDelay);
}

void CSpinButtonCtrl::OnLButtonUp(UINT, QPoint)
{
    KillTimer(kUpDownRepeatTimer);
    m_held = 0;
    Invalidate();
}

void CSpinButtonCtrl::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kUpDownRepeatTimer) return CWnd::OnTimer(nIDEvent);
    // If the button was released while Step was still running in OnLButtonDown, the timer was
    // started after the release; this stops it at its first tick.
    if (!m_held) {
        KillTimer(kUpDownRepeatTimer);
        return;
    }
    Step(m_held);
    // Setting the timer again under the same id replaces the first delay with the shorter
    // interval.
    SetTimer(kUpDownRepeatTimer, kUpDownRepeat);
}

void CSpinButtonCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (m_style & UDS_ARROWKEYS) {
        if (nChar == VK_UP || nChar == VK_RIGHT) {
            Step(1);
            return;
        }
        if (nChar == VK_DOWN || nChar == VK_LEFT) {
            Step(-1);
            return;
        }
    }
    CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

bool CSpinButtonCtrl::OnPaintEvent(QPaintEvent*)
{
    QWidget* w = m_pWidget;
    QPainter painter(w);
    const bool horz = m_style & UDS_HORZ;
    const QRect all = w->rect();
    // The split must match ArrowAt. A height of 21 gives the first arrow rows 0 to 9 and the
    // second the remaining 11.
    const QRect first = horz ? QRect(0, 0, all.width() / 2, all.height()) : QRect(0, 0, all.width(), all.height() / 2);
    const QRect second = horz ? QRect(first.right() + 1, 0, all.width() - first.width(), all.height())
                              : QRect(0, first.bottom() + 1, all.width(), all.height() - first.height());
    struct Arrow {
        QRect rect;
        int dir;
        QStyle::PrimitiveElement glyph;
    };
    const Arrow arrows[] = {
        {first, horz ? -1 : 1, horz ? QStyle::PE_IndicatorArrowLeft : QStyle::PE_IndicatorArrowUp},
        {second, horz ? 1 : -1, horz ? QStyle::PE_IndicatorArrowRight : QStyle::PE_IndicatorArrowDown},
    };
    for (const Arrow& a : arrows) {
        QStyleOptionButton button;
        button.initFrom(w);
        button.rect = a.rect;
        button.state |= (m_held == a.dir) ? QStyle::State_Sunken : QStyle::State_Raised;
        w->style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &button, &painter, w);
        QStyleOption glyph;
        glyph.initFrom(w);
        glyph.rect = a.rect.adjusted(2, 2, -2, -2);
        w->style()->drawPrimitive(a.glyph, &glyph, &painter, w);
    }
    return true;
}
