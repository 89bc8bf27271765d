#include "windows/futures/DomeStatusBar.h"

#include "platform/ResFormat.h"
#include "platform/Resources.h"
#include "platformgui/Wnd.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "protocol/texts/OrderTexts.h"
#include "windows/futures/DomeWindowIds.h"

using namespace DomeWindowIds;

COLORREF CDomeStatusBar::SideColour(char side)
{
    switch (side) {
    case 'B':
    case 'C': return RGB(0x58, 0xB8, 0xFE);
    case 'S': return RGB(0xFF, 0x48, 0x48);
    case 'T':
    case 'M': return RGB(0xFF, 0x50, 0xFF);
    default: return RGB(230, 230, 230);
    }
}

void CDomeStatusBar::ShowText(const QString& text, COLORREF colour)
{
    m_text = text;
    m_colour = colour;
    if (m_line) m_line->SetWindowText(text);
}

void CDomeStatusBar::ShowOrderText(const COrderUpdateItem& order)
{
    const QString price = order.m_LmtPrice > 0 ? QString::number(order.m_LmtPrice, 'f', 2) : QStringLiteral("MKT");
    ShowText(ResFormat(LoadResString(IdsDomeOrderText), order.m_Acct, GetSideText(char16_t(quint8(order.m_Side))),
                       order.m_LvsQty, order.m_Sym, price),
             SideColour(order.m_Side));
}

void CDomeStatusBar::ShowTradeText(const CTradeUpdateItem& trade)
{
    ShowText(ResFormat(LoadResString(IdsDomeTradeText), trade.m_Acct, GetSideText(char16_t(quint8(trade.m_Side))),
                       trade.m_Qty, trade.m_Sym, QString::number(trade.m_ExecPrice, 'f', 2)),
             SideColour(trade.m_Side));
}

void CDomeStatusBar::ShowLogMessage(const QString& text, bool warning)
{
    ShowText(text.left(512), warning ? RGB(255, 165, 0) : RGB(230, 230, 230));
}
