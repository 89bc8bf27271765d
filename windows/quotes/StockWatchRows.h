#pragma once
// CStockWatchRows: the rows of a stock watch, in list order, and what happens to them without a
// window: symbol, title and blank rows, the limit on distinct symbols, sorting by a column (blank
// rows kept, after the sorted rows), quote updates into the rows' values with their highlight
// countdowns, the cell texts, and the symbol list file (".stk": UTF-16 with a byte-order mark,
// one row a line, "*" and a title, "~~~" a blank row). A quote update only marks the texts of the
// fields it changed; they are formatted when the row's texts are next read (the list paints the
// row), so a symbol quoted a hundred times between two paints is formatted once.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <algorithm>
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
    // [General] of the settings store: sizes in round lots, the last price's tick sign, extended-hours
    // trades counted as trades, change texts with up to six decimals.
    bool sizeHundreds = true;
    bool showLastTick = true;
    bool prePostTrades = true;
    bool minPrecision = false;
    // "OpgBidAsk": before the open, Bid and Ask show the imbalance record's opening bid and ask.
    bool opgBidAsk = false;
    QStringList hiliteSymbols;
};

class CStockWatchRows {
public:
    static constexpr int ColumnCount = 61;
    static constexpr int DefaultMaxSymbols = 250;
    // The most rows a list file brings, titles and blank rows counted (each row holds some 17 KB
    // of texts and states): also the most symbols "MaxStocks" may ask for.
    static constexpr int MaxRows = 2500;
    // The symbol limit of a configured "MaxStocks": within 0 and MaxRows.
    static int SymbolLimit(int configured) { return std::clamp(configured, 0, MaxRows); }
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
    // The second change byte: the up, unchanged and down volumes.
    enum VolumeBits : int { UpVolume = 0x01, UnchVolume = 0x02, DownVolume = 0x04 };
    struct QuoteChange {
        int bits = 0;
        int volumeBits = 0;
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

    // The cache's record bound to a row (its texts to be made), or the binding dropped; trades and
    // quotes: the station's entitlement to the record's trade data and to its bid and ask.
    void BindQuote(int index, CQuoteInfo* quote, const CStockWatchLook& look, bool trades = true, bool quotes = true);
    // One quote update read from the bound record: highlight countdowns, tick histories and the
    // values colours and sorting read, and the texts of the changed fields marked to be made;
    // false when the row has no record.
    bool ApplyQuote(int index, const QuoteChange& change, const CStockWatchLook& look);
    // The one-second countdown of the highlights; the rows whose highlight ended.
    std::vector<int> CountDown();
    void ResetHighlights(const CStockWatchLook& look);
    // Every row's texts to be made again (the precision or the look changed).
    void RefreshTexts(const CStockWatchLook& look);
    // The spread rows of the spread's name take its value, change and change mark; their indexes.
    std::vector<int> ApplySpread(const CSpreadInfo& spread, const CStockWatchLook& look);
    static bool TakesHighlight(const CSwRow& row, const CStockWatchLook& look);

    // A cell's text; the row's texts that updates left to make are made first.
    QString CellText(int index, int column, const CStockWatchLook& look) const;

    // ---- symbol list files
    QByteArray EncodeList() const;
    // Rows of a file's bytes: at most limit symbol lines, a repeated symbol counting each time,
    // and at most MaxRows rows of every kind (truncated set when the list was longer); lines cut
    // at MaxLineLength; bytes beyond MaxFileBytes ignored.
    static QStringList DecodeLines(const QByteArray& bytes);
    void LoadLines(const QStringList& lines, int limit, bool& truncated);
    // The path of a list name in the folder: null when the name is not a plain file name.
    static QString ListPath(const QString& folder, const QString& name);

private:
    // The preformatted texts a quote update may change, in groups made together.
    enum RowTexts : quint16 {
        TextLast = 0x001,
        TextChange = 0x002, // change and percent change
        TextLastSize = 0x004,
        TextHigh = 0x008,
        TextLow = 0x010,
        TextOpen = 0x020, // open and the gap from the close
        TextVolume = 0x040,
        TextOpenChg = 0x080,
        TextHighChg = 0x100,
        TextLowChg = 0x200,
        TextClose = 0x400, // close and average volume: the record's, not an update's
        TextUpDown = 0x800, // up, down and unchanged volume
        AllTexts = 0xFFF,
    };
    // A row with the texts its updates left to make.
    struct CWatchRow : CSwRow {
        quint16 m_staleTexts = 0;
    };

    int Insert(int index, std::unique_ptr<CWatchRow> row);
    CWatchRow* WatchRow(int index) const;
    // The change marks and the range, read by the colours and the sort at once.
    static void TakeValues(CSwRow& row);
    static void FillTexts(CSwRow& row, const CStockWatchLook& look, quint16 texts);
    std::vector<std::unique_ptr<CWatchRow>> m_rows;
};
