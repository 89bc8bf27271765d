#pragma once
// The painted cells of a watch-list row that more than one window shows: the indicator icons of the
// "Alerts" cell and the ten-slice trend bars of the last trades and of the quotes.
#include <QChar>
#include <QRect>
#include <QString>

#include "platform/ColorRef.h"

class CSwRow;
class QPainter;

namespace SwRowPaint {

// Icons are 13 pixels square, one every IconPitch pixels from the cell's left edge + 1.
constexpr int IconPitch = 14;

// The icons of the row from the left: 'N' news, 'A' a fired alert, then one per exchange-alert
// indicator ('M' MOC imbalance, 'I' intraday imbalance, 'H' trading state, 'O' open imbalance,
// 'P' opening indicator).
QString AlertIcons(const CSwRow& row);
// The icon a click at x pixels from the cell's left edge is on (null when none).
QChar AlertIconAt(const CSwRow& row, int x);
// One icon: its letter (as AlertIcons gives) on the colour of its code (an indicator's code: buy,
// sell, viewed; 0 for news and alerts). The caller sets the font.
void DrawAlertIcon(QPainter& p, const QRect& icon, QChar letter, int code);
// Centred on the cell's height, or (atTop) one pixel below its top, the last icon cut at the edge.
void DrawAlertIcons(QPainter& p, const QRect& cell, const CSwRow& row, bool atTop = false);
// The last trades' ticks (newest at the left) over the cell's height; with quotes, the bid ticks in
// the upper half and the ask ticks in the lower half.
void DrawTrend(QPainter& p, const QRect& cell, const CSwRow& row, bool quotes);

// The row's quote comes from a bridge whose feed is down (a symbol row with a quote only): its
// cells are drawn in StaleText, the look's grey text, on the row's plain background.
bool IsStale(const CSwRow& row);
bool IsStale(const QString& symbol);
COLORREF StaleText();

} // namespace SwRowPaint
