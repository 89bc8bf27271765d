/*
 * Keeps one line of text with its colour and copies both to a label once Attach has supplied one.
 * The message methods filter by symbol and sub-type, cut the text to 1024 characters and pass it
 * to ShowText, which stores it first, so Text and Colour answer without a window too.
 */
#include "windows/futures/DomeStatusBar.h"

#include <QEvent>
#include <QWidget>

#include "app/frames/BaseFrame.h"
#include "app/shell/DrawingResources.h"
#include "app/frames/WindowManager.h"
#include "core/trading/SideColours.h"
#include "platform/Appearance.h"
#include "platform/KeyThemeUtils.h"
#include "platform/ResourceIds.h"
#include "platformgui/MailPicture.h"
#include "platformgui/Static.h"
#include "platformgui/Wnd.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "protocol/session/LogMsgs.h"

COLORREF CDomeStatusBar::ThemeText()
{
    return GetDarkThemeColor(8);
}

COLORREF CDomeStatusBar::SideColour(char side)
{
    return SideColourOf(side, ThemeText());
}

void CDomeStatusBar::ShowText(const QString& text, COLORREF colour)
{
    m_text = text;
    m_colour = colour;
    if (!m_line) return;
    m_line->SetWindowText(text);
    if (QWidget* w = m_line->GetWidget())
        w->setStyleSheet(QStringLiteral("color: rgb(%1, %2, %3);")
                             .arg(GetRValue(colour))
                             .arg(GetGValue(colour))
                             .arg(GetBValue(colour)));
}

void CDomeStatusBar::UpdateMailIndicator(bool newMail)
{
    // The stored state starts at -1, so the first call draws whichever picture applies. The state
    // is recorded even with no picture attached, so Attach has to come first.
    const int shown = newMail ? 1 : 0;
    if (shown == m_mailShown) return;
    m_mailShown = shown;
    if (auto* picture = dynamic_cast<CStatic*>(m_mail)) MailPicture::ShowIn(*picture, newMail);
}

bool CDomeStatusBar::ShowLogMessage(const CLogMsg& log, const QString& symbol)
{
    if (symbol.isEmpty() || log.m_SubType == 'C') return false;
    // The blanks keep a short symbol from matching inside a longer one: ES is not found in " ESZ5
    // ". A symbol at the very start or end of the text does not match either.
    if (!log.m_LogMsg.contains(QLatin1Char(' ') + symbol + QLatin1Char(' '))) return false;
    ShowText(log.m_LogMsg.left(1024), (log.m_Flags & 1) ? Orange : ThemeText());
    return true;
}

bool CDomeStatusBar::ShowOrderText(const COrderUpdateMsg& update, const QString& symbol)
{
    if (update.m_Sym != symbol || update.m_LogMsg.isEmpty() || update.m_SubType == 'C') return false;
    ShowText(update.m_LogMsg.left(1024), ThemeText());
    return true;
}

bool CDomeStatusBar::ShowTradeText(const CTradeUpdateMsg& trade, const QString& symbol)
{
    if (trade.m_Sym != symbol || trade.m_LogMsg.isEmpty() || trade.m_SubType == 'C') return false;
    // Only sub-type 'N' takes the side's colour; other accepted sub-types use the theme's text
    // colour.
    ShowText(trade.m_LogMsg.left(1024), trade.m_SubType == 'N' ? SideColour(trade.m_Side) : ThemeText());
    return true;
}

void CDomeStatusBar::Attach(CWnd* line, CWnd* mail)
{
    m_line = line;
    m_mail = mail;
    if (m_mail && IsUnskinnedBuild()) m_mail->ModifyStyle(0, SS_CENTERIMAGE); // the picture keeps the cell's size
    if (m_mail && m_mail->GetWidget()) m_mail->GetWidget()->installEventFilter(&m_mailClicks);
}

void CDomeStatusBar::OpenMessenger()
{
    if (CWindowManager* manager = CWindowManager::Get())
        if (CBaseFrame* main = manager->MainWindow()) main->SendMessage(WM_COMMAND, ID_WND_MESSENGER, 0);
}

bool CDomeStatusBar::CMailClicks::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) OpenMessenger();
    // The double click is passed on, so the picture still gets it.
    return QObject::eventFilter(watched, event);
}
