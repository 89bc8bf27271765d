#pragma once
// The texts of the position summary's cells and of its total row, from the values behind
// them (PosColumns::CellValue) in each column's format.
#include <QString>
#include <functional>

#include "windows/positions/PosColumns.h"

class CNumberFormat;
class CPositionRow;

namespace PosCellText {

struct Options {
    PosColumns::Options values;
    const CNumberFormat* numbers = nullptr; // the number settings (required)
    int avgPricePrec = 2;                   // AvgPricePrec
    bool sizeHundreds = false;              // SizeHundreds
    bool showLastTick = false;              // ShowLastTick
    // Whether the quote service's market is enabled for the station (the option values);
    // every market when empty.
    std::function<bool(int quoteService)> marketEnabled;
};

// A row's cell; empty without a position record with a symbol, for a quote column without a
// quote record, and for columns whose rule leaves them empty.
QString Cell(const CPositionRow& row, int column, const Options& options);
// A cell of the total row: only the total columns, in the same formats.
QString TotalCell(const CPositionRow& total, int column, const Options& options);
// The widest text a column can show in its format (empty for the text columns but the symbol, which
// holds an option's symbol whole: root, expiry, call or put and strike).
QString WidestText(int column, const Options& options);

} // namespace PosCellText
