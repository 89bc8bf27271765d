#pragma once
// The text colours of the monitor's cells (the first rule that applies): whole rows by side or by
// a partial fill on the tabs that colour rows, the side, status and date columns, and executions
// not yet cleared. Widget-free.
#include <QString>

#include "platform/ColorRef.h"

class CTmOrderRow;
class CTmTradeRow;
struct CTmSettings;

namespace TmColours {

constexpr COLORREF RowText = 0xFFFFFFFFu; // no rule applies: the row's own text colour

// today: "yyyyMMdd". id: the cell's column id (not the "Cxl" cell nor the lead cell).
COLORREF OrderCell(const CTmOrderRow& row, int tab, int id, const CTmSettings& settings, const QString& today);
COLORREF TradeCell(const CTmTradeRow& row, int tab, int id, const CTmSettings& settings, const QString& today);

} // namespace TmColours
