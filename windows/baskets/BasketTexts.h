#pragma once
// What a basket row stores and what the trader reads: a row keeps language-free codes ("<Default>",
// "<None>", "Order Qty", the English side, price and price-type words) and the windows show each
// in the language loaded.
#include <QString>

class QWidget;

namespace BasketText {

// The text shown for a stored code (the code itself when it is none of the words).
QString Shown(const QString& code);
// The code stored for a text shown in any language, or for the code itself (the text itself when it
// is none of the words).
QString Code(const QString& text);

// The side colours of a side field: white on blue, red or purple; false for no side.
bool SideFieldColours(const QString& sideCode, unsigned& text, unsigned& back);
// A side field (combo) in its side's colours, or in the theme's for no side.
void ApplySideColours(QWidget* field, const QString& sideCode);
// The side colour of a list cell (0 for no side).
unsigned SideCellColour(const QString& sideCode);

// A price text that holds "(", ")", a digit or a decimal point: a price, not a market word.
bool IsPriceLike(const QString& text);

} // namespace BasketText
