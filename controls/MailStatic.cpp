/*
 * Keeps the last mail state shown, so that a repeated ShowMail costs no repaint, and paints the
 * picture for that state over the cell's background.
 */
#include "controls/MailStatic.h"

#include <QPainter>

#include "platformgui/MailPicture.h"

bool CMailStatic::ShowMail(bool mailWaiting)
{
    const int wanted = mailWaiting ? 1 : 0;
    if (wanted == m_mail) return false;
    m_mail = wanted;
    const MailPicture::Look look = MailPicture::Of(mailWaiting);
    SetWindowText(look.text);
    if (look.back.isValid()) SetBkColour(look.back);
    if (look.textColour.isValid()) SetTextColour(look.textColour);
    if (m_pWidget) m_pWidget->update();
    return true;
}

bool CMailStatic::OnPaintEvent(QPaintEvent* e)
{
    // Until the first ShowMail the state is -1 and the cell paints as a plain static.
    if (m_mail < 0 || !m_pWidget) return CJuxStatic::OnPaintEvent(e);
    QPainter p(m_pWidget);
    QRect r = m_pWidget->rect();
    if (m_rightSeparator || (m_exStyle & WS_EX_STATICEDGE) || (m_style & SS_SUNKEN)) DrawFrame(p, r);
    p.fillRect(r, GetBkColour());
    MailPicture::Paint(p, r, m_mail != 0, GetLogFont());
    return true;
}
