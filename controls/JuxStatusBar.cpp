/*
 * Paints a status bar whose panes hold text, a gauge or a mail picture. The setters only store
 * each pane's look in m_panes and do not repaint. A paint event runs PaintBar, which lays the
 * background and then has DrawPane draw each pane over it, with DrawGauge filling the gauges.
 */
#include "controls/JuxStatusBar.h"

#include <QPainter>
#include <QWidget>

#include "platform/MessageIds.h"
#include "platformgui/Dialog.h"
#include "platformgui/MailPicture.h"

CJuxStatusBar::CJuxStatusBar() : m_font(QStringLiteral("Segoe UI"), 9)
{
    m_bOwnerPaint = true;
    m_boldFont = m_font;
    m_boldFont.setWeight(QFont::Bold);
}

int CJuxStatusBar::SetPaneTextFormat(int pane, unsigned format)
{
    // The pane indexes the array directly, so it must lie within the array's bounds.
    m_panes[size_t(pane)].format = format;
    return pane;
}

void CJuxStatusBar::SetPaneGauge(int pane, bool on, bool leftToRight, const QColor& start, const QColor& end)
{
    PaneLook& look = m_panes[size_t(pane)];
    look.gauge = on;
    look.leftToRight = leftToRight;
    look.start = start;
    look.end = end;
}

void CJuxStatusBar::SetPaneGaugeValue(int pane, int value, int maximum)
{
    m_panes[size_t(pane)].value = value;
    m_panes[size_t(pane)].maximum = maximum;
}

int CJuxStatusBar::HitTestPane(QPoint* point) const
{
    if (!point) return -1;
    CWnd* parent = GetParent();
    if (parent && dynamic_cast<CDialog*>(parent) && parent->GetWidget() && m_pWidget)
        *point = m_pWidget->mapFrom(parent->GetWidget(), *point);
    for (int i = 0; i < GetCount(); ++i) {
        if (GetItemRect(i).contains(*point)) return i;
    }
    return -1;
}

void CJuxStatusBar::OnLButtonDblClk(UINT nFlags, QPoint point)
{
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_LBUTTONDBLCLK, WPARAM(nFlags), MAKELPARAM(unsigned(point.x()), unsigned(point.y())));
    CStatusBar::OnLButtonDblClk(nFlags, point);
}

namespace {
int StatusGaugeChannel(int start, int end, int k, int n)
{
    // The end value itself is not reached, as k stops at n - 1: from 0 to 200 with n = 4 gives 0,
    // 50, 100 and 150. The caller's loop does not run when n is 0, so there is no division by
    // zero.
    return start + (end - start) * k / n;
}
} // namespace

void CJuxStatusBar::DrawGauge(QPainter& p, const PaneLook& look, const QRect& r, QRect& t) const
{
    // Without a maximum t stays the whole pane, so DrawPane then draws all the text in the pane's
    // own colour.
    if (look.maximum < 1) return;
    const int w = r.width();
    const double x = double(look.value) / double(look.maximum) * w;
    // A value of 30 out of 120 in a pane 200 wide fills 50 columns; values below zero or above the
    // maximum are held to 0 and the full width. The colours run over the filled part alone.
    const int n = qMax(0, qMin(w, int(x)));
    for (int k = 0; k < n; ++k) {
        const QColor c(StatusGaugeChannel(look.start.red(), look.end.red(), k, n),
                       StatusGaugeChannel(look.start.green(), look.end.green(), k, n),
                       StatusGaugeChannel(look.start.blue(), look.end.blue(), k, n));
        // Rectangles as the platform's: the right edge is exclusive, so the fill from the right
        // starts at the column x = right - k with right = r.left() + w.
        const int column = look.leftToRight ? r.left() + k : r.left() + w - k;
        p.fillRect(QRect(column, r.top(), 1, r.height()), c);
    }
    if (look.leftToRight)
        t.setWidth(n);
    else
        t.setLeft(t.left() + t.width() - n + 1);
}

void CJuxStatusBar::DrawPane(QPainter& p, int i, QRect rect) const
{
    if (i < 0 || i >= MaxPanes) return;
    const PaneLook& look = m_panes[size_t(i)];
    p.save();
    p.setFont(look.bold ? m_boldFont : m_font);
    // rect as the platform's: right edge r exclusive.
    const int r = rect.left() + rect.width();
    // For an item at 0 and 100 wide, the pane covers columns 0 to 98 and the separator stands at
    // 100.
    QRect pane(rect.left(), rect.top(), r - 1 - rect.left(), rect.height());
    p.fillRect(pane, look.back);
    p.fillRect(QRect(r, rect.top(), 1, rect.height()), QColorFromRef(0x1E1E1E));
    // A mail value of zero or more replaces text and gauge; the early return needs its own
    // restore.
    if (const int mail = GetPaneMail(i); mail >= 0) {
        MailPicture::Paint(p, pane, mail != 0, look.bold ? m_boldFont : m_font);
        p.restore();
        return;
    }
    const QString text = GetPaneText(i);
    const int align = int(AlignmentFromDrawText(look.format));
    if (!look.gauge) {
        if (look.format == DT_LEFT) pane.setLeft(pane.left() + 1);
        if (look.format == DT_RIGHT) pane.setRight(r - 2 - 1);
        p.setPen(look.text);
        p.drawText(pane, align, text);
    } else {
        p.setPen(QColorFromRef(0xE6E6E6));
        // The text is drawn twice. This light copy remains visible beside the gauge; the fill then
        // covers part of it, and the second copy, clipped to the filled part, puts the pane's
        // colour there.
        p.drawText(pane, align, text);
        QRect t = pane;
        DrawGauge(p, look, pane, t);
        p.setClipRect(t);
        p.setPen(look.text);
        p.drawText(pane, align, text);
    }
    p.restore();
}

void CJuxStatusBar::PaintBar(QPainter& p) const
{
    if (!m_pWidget) return;
    const QRect all = m_pWidget->rect();
    // The background must come first, since the panes are drawn on top and do not cover the whole
    // bar.
    p.fillRect(all, QColorFromRef(0x2D2D2D));
    p.fillRect(QRect(all.left(), all.top(), all.width(), 1), QColorFromRef(0x1E1E1E));
    for (int i = 0; i < GetCount(); ++i)
        DrawPane(p, i, GetItemRect(i));
}

bool CJuxStatusBar::OnPaintEvent(QPaintEvent*)
{
    QPainter p(m_pWidget);
    PaintBar(p);
    return true;
}
