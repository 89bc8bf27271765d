#pragma once
// The Alerts cell of a Top Ten row: 13 by 13 pixel icons at the top of the cell, 14 pixels apart
// from its left edge + 1: news, a fired price alert, then one per trading-status group that is
// set. A click on an icon acts on the row and names the window it opens.
#include <QChar>
#include <QString>

class CSwRow;
class QPainter;
class QRect;

namespace TopTenAlertIcons {

constexpr int Pitch = 14;
constexpr int Size = 13;

// The icons from the left: 'N' news, 'A' a price alert, 'M' closing imbalance, 'I' intraday
// imbalance, 'H' trading state, 'O' opening imbalance, 'P' opening indication.
QString Icons(const CSwRow& row);
void Draw(QPainter& p, const QRect& cell, const CSwRow& row);
// The icon at x pixels from the cell's left edge; a null QChar where there is none.
QChar IconAt(const CSwRow& row, int x);

// What a click on the cell does to the row and what it opens.
enum class Click { Nothing, News, Alerts, ExchangeAlerts };
// The news icon clears its flag; the price-alert icon clears its flag (unless alerts may not be
// opened); elsewhere every trading-status group set is marked seen.
Click TakeClick(CSwRow& row, int x, bool mayOpenAlerts);

} // namespace TopTenAlertIcons
