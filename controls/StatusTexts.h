#pragma once
// What the order windows' status bars show of the server's log, order and execution texts (which
// texts concern the window's symbol and in which colour each is shown) and of the symbol's flags.
#include <QString>

#include "platform/ColorRef.h"

class CSwRow;

namespace StatusTexts {
// The text names the symbol as a word of its own (a blank each side).
bool NamesSymbol(const QString& text, const QString& symbol);
// A log text: orange when bit 0 of its flags is set, else the window's text colour.
COLORREF LogColour(qint32 flags);
// An execution text: by the side for a new execution (kind 'N'), else the window's text colour.
COLORREF TradeColour(char subType, char side);
// "SSR": the exchange-status record restricts short sales, else the quote does.
bool ShortSaleRestricted(const CSwRow& row);
} // namespace StatusTexts
