#pragma once
// CStockWatchRows: the rows of a stock watch, in list order, and what happens to them without a
// window: symbol, title and blank rows, the limit on distinct symbols, sorting by a column (blank
// rows kept, after the sorted rows), quote updates into the rows' texts with their highlight
// countdowns, the cell texts, and the symbol list file (".stk": UTF-16 with a byte-order mark,
// one row a line, "*" and a title, "~~~" a blank row).
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "core/trading/SwRow.h"

class CQuoteInfo;
class CSpreadInfo;

// The settings the rows' texts and highlights follow.
struct CStockWatchLook {
    int hiliteType = 3; // 1 none, 2 row, 3 column
    bool finiteHilite = true;
    bool hiliteAll = true;
    bool hiliteHiLow = true;
    int hiliteDuration = 2; // seconds
    int precision = 2;
    bool sizeHundreds = true;
    bool showLastTick = true;
    bool prePostTrades = true;
    QStringList hiliteSymbols;
};

class CStockWatchRows {
public:
    static constexpr int ColumnCount = 61;
    static constexpr int DefaultMaxSymbols = 250;
    static constexpr int MaxLineLength = 50;
    static constexpr qsizetype MaxFileBytes = 1 << 20;

    // A row's change bits of one quote update (as the quote message's first flag byte).
    enum QuoteBits : int {
        LastChanged = 0x01,
        BidChanged = 0x02,
        AskChanged = 0x04,
        OpenChanged = 0x08,
        HighChanged = 0x10,
        LowChanged = 0x20,
        ExtTrade = 0x40,
    };
    struct QuoteChange {
        int bits = 0;
        int lastSize = -1;
        int extLastSize = -1;
        int bidSize = -1;
        int askSize = -1;
        qint64 volume = -1;
        char tick = '?';
    };

    // The column table: default widths (0 hides), alignment, whether a column sorts.
    static int DefaultColumnWidth(int column);
    static bool IsRightAligned(int column);
    static bool IsSortable(int column);

    int Count() const { return int(m_rows.size()); }
    CSwRow* Row(int index) const;
    // Inserts a row before index (negative or past the end: at the end); the index it got.
    int InsertSymbol(int index, const QString& symbol);
    int InsertTitle(int index, const QString& title);
    int InsertBlank(int index);
    // A spread row (its name the symbol; its value and change come from the spread's legs).
    int InsertSpread(int index, const QString& name);
    // A row's text changed by the trader: a title stays a title, a blank row becomes a symbol row.
    void SetRowText(int index, const QString& text);
    bool DeleteRow(int index);
    bool MoveRow(int from, int to);
    void Clear();
    bool IsBlank(int index) const;

    // Distinct symbols of the symbol rows.
    int SymbolCount() const;
    bool HasSymbol(const QString& symbol) const;
    // Whether a row for a further symbol may be added under the limit.
    bool CanAddSymbol(const QString& symbol, int limit) const;
    // The quote symbol of every row, in order (empty for titles and blank rows).
    QStringList RowSymbols() const;

    // Sorts by a column (text or value); rows without a symbol (blank rows) follow the sorted
    // rows in their old order. Columns that do not sort leave the order.
    void Sort(int column, bool ascending);
    static int CompareRows(const CSwRow& a, const CSwRow& b, int column);

    // The cache's record bound to a row (texts filled), or the binding dropped.
    void BindQuote(int index, CQuoteInfo* quote, const CStockWatchLook& look);
    // One quote update read from the bound record; false when the row has no record.
    bool ApplyQuote(int index, const QuoteChange& change, const CStockWatchLook& look);
    // The one-second countdown of the highlights; the rows whose highlight ended.
    std::vector<int> CountDown();
    void ResetHighlights(const CStockWatchLook& look);
    // Every row's texts again (the precision or the look changed).
    void RefreshTexts(const CStockWatchLook& look);
    // The spread rows of the spread's name take its value, change and change mark; their indexes.
    std::vector<int> ApplySpread(const CSpreadInfo& spread, const CStockWatchLook& look);
    static bool TakesHighlight(const CSwRow& row, const CStockWatchLook& look);

    QString CellText(int index, int column, const CStockWatchLook& look) const;

    // ---- symbol list files
    QByteArray EncodeList() const;
    // Rows of a file's bytes: at most limit symbol lines, a repeated symbol counting each time
    // (truncated set when the list was longer); lines cut at MaxLineLength; bytes beyond
    // MaxFileBytes ignored.
    static QStringList DecodeLines(const QByteArray& bytes);
    void LoadLines(const QStringList& lines, int limit, bool& truncated);
    // The path of a list name in the folder: null when the name is not a plain file name.
    static QString ListPath(const QString& folder, const QString& name);

private:
    int Insert(int index, std::unique_ptr<CSwRow> row);
    void FillTexts(CSwRow& row, const CStockWatchLook& look) const;
    std::vector<std::unique_ptr<CSwRow>> m_rows;
};
