#pragma once
// CDomeStatusBar: the futures ladder's status line: the last order, trade or server log text of
// the window, an order's side in its side colour, a log entry flagged as a warning in orange.
#include <QString>

#include "platform/ColorRef.h"

class CWnd;
class COrderUpdateItem;
class CTradeUpdateItem;

class CDomeStatusBar {
public:
    void Attach(CWnd* line) { m_line = line; }
    void ShowText(const QString& text, COLORREF colour);
    void ShowOrderText(const COrderUpdateItem& order);
    void ShowTradeText(const CTradeUpdateItem& trade);
    void ShowLogMessage(const QString& text, bool warning);
    const QString& Text() const { return m_text; }
    COLORREF Colour() const { return m_colour; }
    // The side colours of the ladder: buying, selling, short, others.
    static COLORREF SideColour(char side);

private:
    CWnd* m_line = nullptr;
    QString m_text;
    COLORREF m_colour = RGB(230, 230, 230);
};
