#pragma once
// A click on the "Alerts" cell of a watch-list row (the icons SwRowPaint draws): what it does to the
// row's marks and which window it opens, for every window that shows the cell.
#include <QString>

class CSwRow;

namespace SwAlertClick {

enum class Action { Nothing, News, Alerts, ExchangeAlerts };

struct Rules {
    // The price-alert icon does nothing (the Alerts window may not be opened from here).
    bool alertsBarred = false;
    // Outside the news and price-alert icons, any exchange indicator of the row counts; else only a
    // click on one of the indicators' icons.
    bool indicatorsAnywhere = false;
};

// The news icon clears its mark; the price-alert icon clears its mark unless barred; an exchange
// indicator marks every indicator of the row seen. Nothing happens on a row without a symbol.
Action Take(CSwRow& row, int x, const Rules& rules);
// Opens what the action names for the symbol: the news window, the Alerts window or the exchange
// alerts of the symbol.
void Open(Action action, const QString& symbol);
// Both: true when the click did something.
bool TakeAndOpen(CSwRow& row, int x, const Rules& rules);

} // namespace SwAlertClick
