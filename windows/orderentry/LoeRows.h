#pragma once
// The List order entry window's texts without a window: a row's order values and their saved
// form (a staged-order line in the "Order%d" keys), the entry fields' "Fields" key, the grid's
// column set-up ("Cols", "Widths") and the default quantity of a row. Every reader bounds what it takes from outside.
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

class CStagedOrder;

struct CLoeRowValues {
    bool send = true;
    qint32 qty = 0;
    QString sym;
    QString priceText;
    int kind = 0;
    double offset = 0;
    double stopPrice = 0;
    QString typeText, tifText, dest, account;

    bool operator==(const CLoeRowValues&) const = default;
};

struct CLoeEntryFields {
    QString side;
    qint32 qty = 0;
    QString priceText, tifText, typeText;
    double stopPrice = 0;
    QString dest;
    int active = 0;

    bool operator==(const CLoeEntryFields&) const = default;
};

// One grid column: its logical id (0 Sym, 1 Qty, 2 Price, 3 S) and width.
struct CLoeColumn {
    int id = 0;
    int width = 0;
    bool operator==(const CLoeColumn&) const = default;
};
using CLoeColumns = std::array<CLoeColumn, 4>;

namespace LoeRows {
constexpr int MaxOrderLine = 1023;
constexpr int MaxFieldsLine = 511;
// The most rows a saved window or an opening text gives.
constexpr int MaxRows = 2000;

void ToStaged(const CLoeRowValues& row, CStagedOrder& order);
CLoeRowValues FromStaged(const CStagedOrder& order);

// The "Order%d" value of a row: the staged-order line with its texts escaped (so that "=",
// "|", "~" and "%" come back as they were) and every "=" written as "|"; at most MaxOrderLine
// characters (the longest texts cut to fit).
QString FormatOrderLine(const CLoeRowValues& row);
// False for an empty, overlong or malformed line (row untouched then). The row read is the row
// its next save writes: its line reads back as the same row.
bool ParseOrderLine(const QString& line, CLoeRowValues& row);

QString FormatFields(const CLoeEntryFields& fields);
// Fields the text does not supply keep their values.
void ParseFields(const QString& text, CLoeEntryFields& fields);

// The default columns (Sym 70, Qty 70, Price 121, S hidden).
CLoeColumns DefaultColumns();
// "Cols" and "Widths" onto the defaults. Every logical column appears once: repeated and
// unknown ids are dropped, missing ones follow in id order; widths are bounded.
CLoeColumns ReadColumns(const QString& cols, const QString& widths);
QString FormatColumnIds(const CLoeColumns& columns);
QString FormatColumnWidths(const CLoeColumns& columns);
// The column moved from one grid position to a drop position.
bool MoveColumn(CLoeColumns& columns, int from, int to);


// The default quantity of a row (the rules of the window's defaults, first that applies).
struct CQtyInputs {
    qint32 symbolOrderQty = 0;
    qint32 lotSize = 0;
    qint32 perSymbolQty = 0; // 0 when the per-symbol table is off or has none
    qint32 position = 0;
    bool buying = true;
    qint32 qtyToOpen = 1000;
    qint32 qtyToClose = -1000;
    qint32 qtyToInc = 1000;
    bool roundUp = false;
};
qint32 DefaultQuantity(const CQtyInputs& in);

QString EscapeText(const QString& text);
QString UnescapeText(const QString& text);
} // namespace LoeRows
