#pragma once
// What the order windows' status bars show of the server's log, order and execution texts: which
// texts concern the window's symbol and in which colour each is shown.
#include <QString>

#include "platform/ColorRef.h"

namespace StatusTexts {
// The text names the symbol as a word of its own (a blank each side).
bool NamesSymbol(const QString& text, const QString& symbol);
// A log text: orange when bit 0 of its flags is set, else the window's text colour.
COLORREF LogColour(qint32 flags);
// An execution text: by the side for a new execution (kind 'N'), else the window's text colour.
COLORREF TradeColour(char subType, char side);
} // namespace StatusTexts
