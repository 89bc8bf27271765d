#pragma once
// The trading monitor's cell texts: every cell computed from its row's record by column id, the
// one source of the list, the copy, the export, printing and the filter made from a cell; and
// the texts that copy and export build from them.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "windows/monitor/TmColumns.h"

class CTemplateItem;
class CTmOrderRow;
class CTmTradeRow;
class COrderUpdateItem;
class CTradeUpdateItem;

// What the cell texts read besides the row: the view's settings and the station's rights.
struct CTmCellContext {
    bool abbrevSide = false;    // AbbrevSide: the short side texts
    int avgPricePrecision = 4;  // AvgPricePrec of section "General"
    int pricePrecision = 2;     // the price texts' decimals
    TmColumns::Rights rights;
};

namespace TmCells {

// At most this many characters (the record's texts stay within).
constexpr int MaxOrderCell = 259;
constexpr int MaxTradeCell = 255;

// Empty without a record and for an id of the other kind.
QString OrderCellText(const CTmOrderRow& row, int id, const CTmCellContext& context);
QString TradeCellText(const CTmTradeRow& row, int id, const CTmCellContext& context);

// "Expiration": a "YYYYMMDD" maturity as "Mon DD, YY"; empty when empty or no date.
QString ExpirationText(const QString& maturity);
// "$Real": the order's real amount in the account's currency.
double RealAmount(const COrderUpdateItem& order);
// The value of a column that the filter and the sort both take as the record's number (quantities,
// prices, ids, the algo fields, the execution flags as 0 or 1): false for another column.
bool OrderNumber(const COrderUpdateItem& order, int id, double& out);
bool TradeNumber(const CTmTradeRow& row, int id, double& out);
// "Comm" of an execution: the data cache's commission description.
QString TradeCommissionText(const CTradeUpdateItem& trade);

// The copy's text: the title line (titles of the columns wider than 0, tab-separated, "\r\n"
// after it when not empty), then one line per row of tab-separated cells, "\r\n" between
// lines and none after the last. No terminating NUL: the clipboard keeps the length.
QString CopyText(const QStringList& titles, const QList<int>& widths, const QList<QStringList>& rows);

// One export line from a row's cells (the lead and "Cxl" cells already left out, the filler's
// empty cell last): joined with ','; a cell holding ',', '"', CR or LF is quoted, its quotes
// doubled, so that a grouped amount stays one field.
QString ExportLine(const QStringList& cells);
// The export file's bytes: UTF-16 little-endian, no byte order mark, "\r\n" after every line
// but the last when the last line is the list's last row, no terminating NUL.
QByteArray ExportBytes(const QStringList& lines, bool lastIsListEnd);
// Writes the file whole; false when it cannot be created or written (the old file then stays).
bool WriteExportFile(const QString& path, const QStringList& lines, bool lastIsListEnd);
bool WriteFileWhole(const QString& path, const QByteArray& bytes);

// The basket row of an order (Export to Basket): symbol, side and time-in-force texts,
// account, destination, the price as its cell shows it, quantity, execution broker and display.
CTemplateItem BasketItem(const CTmOrderRow& row, const CTmCellContext& context);

} // namespace TmCells
