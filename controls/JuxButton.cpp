/*
 * Draws a push button itself around one piece of state, m_bHot, which says whether the mouse is
 * over it. OnMouseMove sets the flag and asks for a repaint, OnWndMsg clears it through the same
 * method when the mouse leaves, and DrawItem reads it to choose face, border and caption colour.
 */
#include "controls/JuxButton.h"
#include "platform/Appearance.h"
#include "platformgui/QtColour.h"

#include <QAbstractButton>
#include <QPainter>
#include <QStyleOptionButton>
#include <QWidget>

// The unskinned build's caption is the system's button text: the window-frame colour the platform gives
// is its shadow grey, in which an enabled button would look greyed.
COLORREF CJuxButton::DefaultText()
{
    constexpr int kButtonText = 18; // COLOR_BTNTEXT
    COLORREF text = 0;
    // When the system colour cannot be read the caption falls back to black, not to the skinned
    // build's light grey.
    if (IsUnskinnedBuild()) return ReadSystemColor(kButtonText, text) ? text : 0x000000;
    return 0xE6E6E6;
}

void CJuxButton::OnWidgetCreated(const QString& text)
{
    CButton::OnWidgetCreated(text);
    if (m_pWidget) m_pWidget->setAttribute(Qt::WA_Hover, true);
}

void CJuxButton::OnMouseMove(UINT nFlags, QPoint point)
{
    CButton::OnMouseMove(nFlags, point);
    const bool hot = GetClientRect().contains(point);
    // Only a change of state goes further, so moves within the button neither repaint it nor ask
    // again for the leave message.
    if (hot == m_bHot) return;
    m_bHot = hot;
    Invalidate();
    if (hot) TrackMouseLeave();
}

bool CJuxButton::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_MOUSELEAVE) {
        // The point (-1, -1) lies outside the client rectangle, so OnMouseMove finds the button no
        // longer hot and repaints it.
        OnMouseMove(0, QPoint(-1, -1));
        *pResult = 0;
        return true;
    }
    return CButton::OnWndMsg(message, wParam, lParam, pResult);
}

void CJuxButton::DrawItem(DRAWITEMSTRUCT* pDrawItem)
{
    if (!pDrawItem || !pDrawItem->hDC || !m_pWidget) return;
    QPainter& painter = *pDrawItem->hDC;
    QWidget* w = m_pWidget;
    const UINT state = pDrawItem->itemState;
    // The style's push button in the item's state; the rectangle becomes its content.
    QStyleOptionButton option;
    option.initFrom(w);
    option.rect = pDrawItem->rcItem;
    // initFrom fills these bits from the widget; they are cleared so that itemState alone decides
    // the bevel. Disabled outranks pressed, and pressed outranks hot.
    option.state &= ~(QStyle::State_MouseOver | QStyle::State_Sunken | QStyle::State_Raised | QStyle::State_HasFocus);
    if (state & ODS_DISABLED)
        option.state &= ~QStyle::State_Enabled;
    else if (state & ODS_SELECTED)
        option.state |= QStyle::State_Sunken;
    else if (state & ODS_HOTLIGHT)
        option.state |= QStyle::State_MouseOver | QStyle::State_Raised;
    else
        option.state |= QStyle::State_Raised;
    w->style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, w);
    QRect rect = w->style()->subElementRect(QStyle::SE_PushButtonContents, &option, w);
    if (state & ODS_SELECTED) rect.translate(1, 1);
    if (m_bHot) {
        painter.fillRect(rect, QColorFromRef(kHotBorder));
        // The border is what the second fill leaves uncovered: contents of 80 by 20 are filled
        // whole, then the face covers 78 by 18. Caption and focus rectangle use the smaller
        // rectangle too.
        rect.adjust(1, 1, -1, -1);
        painter.fillRect(rect, QColorFromRef(kHotFace));
    } else if (m_crFace != kStyleFace) {
        rect.adjust(1, 1, -1, -1);
        painter.fillRect(rect, QColorFromRef(m_crFace));
    }
    painter.save();
    if (state & ODS_DISABLED)
        painter.setPen(w->palette().color(QPalette::Disabled, QPalette::ButtonText));
    else
        painter.setPen(QColorFromRef(m_bHot ? kHotText : m_crText));
    QString caption = GetWindowText();
    painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, caption);
    painter.restore();
    // The bevel shows no focus: a focus rectangle does, for the trader who works by keyboard.
    if (state & ODS_FOCUS) {
        QStyleOptionFocusRect focus;
        focus.initFrom(w);
        focus.rect = rect.adjusted(2, 2, -2, -2);
        // Some styles draw no focus rectangle unless this flag is set.
        focus.state |= QStyle::State_KeyboardFocusChange;
        w->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, w);
    }
}
