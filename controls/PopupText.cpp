/*
 * Shows a single line of text in a frameless tooltip window driven by two timers. Create leaves
 * the window hidden and empty, SetWindowText measures the text and sizes the window, and
 * ShowDelayed starts the timer that shows it. That tick in turn starts the hiding timer when a
 * display time is set. The text is measured with the font held at that moment, so the font is set
 * before the text.
 */
#include "controls/PopupText.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QToolTip>
#include <QWidget>

CPopupText::CPopupText() : m_font(QFontDatabase::systemFont(QFontDatabase::GeneralFont)) {}

bool CPopupText::Create(QPoint point, CWnd* pParent, int option, int nID)
{
    m_option = option;
    if (!CreateEx(WS_EX_TOOLWINDOW, QString(), WS_POPUP | WS_BORDER, QRect(point, QSize(0, 0)), pParent, nID))
        return false;
    m_pWidget->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    m_pWidget->setAttribute(Qt::WA_ShowWithoutActivating);
    m_pWidget->move(point);
    m_pWidget->resize(0, 0);
    m_pWidget->hide();
    return true;
}

void CPopupText::SetWindowText(const QString& text)
{
    if (m_pWidget) {
        const QRect old = m_pWidget->geometry();
        const QSize textSize = QFontMetrics(m_font).size(Qt::TextSingleLine, text);
        const QSize size(textSize.width() + 2 * m_margins.width(), textSize.height() + 2 * m_margins.height());
        // Anchored right, the right edge stays put: a popup at 100 that is 60 wide moves to 70
        // when the new text needs 90.
        const int left = (m_option & OptionAnchorRight) ? old.left() + old.width() - size.width() : old.left();
        m_pWidget->setGeometry(QRect(QPoint(left, old.top()), size));
    }
    m_strText = text;
    if (m_pWidget) m_pWidget->update();
}

void CPopupText::ShowDelayed(int msec)
{
    // Without a delay the timer's handler is called directly, so the popup shows before this
    // returns.
    if (msec > 0)
        SetTimer(ShowTimer, UINT(msec));
    else
        OnTimer(ShowTimer);
}

void CPopupText::Cancel()
{
    KillTimer(ShowTimer);
    KillTimer(HideTimer);
    if (m_pWidget) m_pWidget->hide();
}

void CPopupText::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == ShowTimer) {
        if (m_pWidget) {
            m_pWidget->show();
            m_pWidget->repaint();
        }
        // Stopped here so that one delay shows the popup once.
        KillTimer(ShowTimer);
        if (m_displayTime > 0) SetTimer(HideTimer, UINT(m_displayTime));
    } else if (nIDEvent == HideTimer) {
        Cancel();
    } else {
        CWnd::OnTimer(nIDEvent);
    }
}

bool CPopupText::OnPaintEvent(QPaintEvent*)
{
    QPainter dc(m_pWidget);
    const QPalette pal = QToolTip::palette();
    // A one-pixel border round the tooltip-coloured client area.
    const QRect client = m_pWidget->rect().adjusted(1, 1, -1, -1);
    dc.fillRect(m_pWidget->rect(), pal.color(QPalette::ToolTipText));
    dc.fillRect(client, pal.color(QPalette::ToolTipBase));
    dc.setFont(m_font);
    dc.setPen(pal.color(QPalette::ToolTipText));
    dc.drawText(client, int(Qt::AlignCenter | Qt::TextSingleLine), m_strText);
    return true;
}
