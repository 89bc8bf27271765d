#pragma once
// Column widths from the font: wide enough for a column's heading and for the widest value the
// column can show, so that no number is cut at the window's default widths.
#include <QFont>
#include <QString>

namespace ColumnFit {

// The cell's margins (6 pixels each side) and its grid line.
constexpr int CellPadding = 14;
// The header's margins and its sort mark.
constexpr int HeadingPadding = 22;

// The width that shows both texts whole in the font; at least minimum.
int Width(const QFont& font, const QString& heading, const QString& widest, int minimum = 0);

// The width a cell needs to show the value whole in the font.
int ValueWidth(const QFont& font, const QString& value);

// The widest text of a price with the decimals and the integer digits given, with an optional
// prefix (a tick sign "+ ", a minus "-").
QString WidestPrice(int decimals, int digits = 5, const QString& prefix = QString());

} // namespace ColumnFit
