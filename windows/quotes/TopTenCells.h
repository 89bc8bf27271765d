#pragma once
// CTopTenCells: what a Top Ten row shows: the texts kept in the row (formatted when quotes
// change, never while drawing), the text of each of the 31 columns and the colours of a cell by
// the window's highlight type, style and countdowns.
#include <QRect>
#include <QString>
#include <vector>

#include "platform/ColorRef.h"

class CSwRow;
struct CTopTenSettings;

// How the texts are formatted: the window's decimals and the trader's quote settings.
struct CTopTenFormat {
    int decimals = 2;
    bool sizeHundreds = false;                          // [General] SizeHundreds: sizes in hundreds
    bool showLastTick = false;                          // ShowLastTick: "+ " or "- " before the last price
    bool minPrecision = false;                          // MinPrecision: up to 6 decimals, at least the window's
    bool parentheses = false;                           // negative changes as (magnitude)
    CTopTenFormat(int places = 2) : decimals(places) {} // NOLINT: a bare number is the decimals
};

class CTopTenCells {
public:
    enum Columns {
        ColSym = 0,
        ColLast = 1,
        ColChg = 2,
        ColPctChg = 3,
        ColBid = 4,
        ColAsk = 5,
        ColSize = 6,
        ColVol = 7,
        ColHigh = 8,
        ColLow = 9,
        ColOpen = 10,
        ColLastSz = 11,
        ColAlerts = 12,
        ColUpdated = 13,
        ColLastTrend = 14,
        ColQuoteTrend = 15,
        ColClose = 16,
        ColTrdSz1 = 17,
        ColTrdSz2 = 18,
        ColSpread = 19,
        ColOpnChg = 20,
        ColPctOpnChg = 21,
        ColOpgBid = 22,
        ColOpgAsk = 23,
        ColBidSz = 24,
        ColAskSz = 25,
        ColDescription = 26,
        Col52Hi = 27,
        Col52Lo = 28,
        ColLrpHi = 29,
        ColLrpLo = 30,
        ColFiller = 31,
    };

    // The header of a column (31: the filler, empty) and how its texts align (DT_LEFT ...).
    static QString ColumnTitle(int column);
    static int ColumnAlignment(int column);
    // The widest text a column can show (empty for the columns of icons, bars and names).
    static QString WidestText(int column, const CTopTenFormat& format);

    // The kept texts from the row's quote: all cleared, then filled when the row has a quote
    // and its trade fields are entitled.
    static void FillRowTexts(CSwRow& row, const CTopTenFormat& format);
    static QString CellText(const CSwRow& row, int column, const CTopTenFormat& format);
    // A price (none below 0) and a change in the window's decimals.
    static QString PriceText(double value, const CTopTenFormat& format);
    static QString ChangeText(double value, const CTopTenFormat& format);
    // The Size cell's two sizes ("%sx%s"), empty without them.
    static QString BidSizeText(const CSwRow& row, const CTopTenFormat& format);
    static QString AskSizeText(const CSwRow& row, const CTopTenFormat& format);

    // The text colour of a cell; back is the row's background and may change.
    static COLORREF CellColours(const CSwRow& row, int column, const CTopTenSettings& s, COLORREF& back);
    // The colours of highlight type Row for the whole row.
    static COLORREF RowColours(const CSwRow& row, const CTopTenSettings& s, COLORREF& back);
    // A tick mark's colours by the style: 'U' up, 'D' down, any other mark leaves both.
    static COLORREF TickColours(char16_t mark, const CTopTenSettings& s, COLORREF text, COLORREF& back);
    // The mark of highlight type Row by BasedOn ('?' for none); without lookAtOpen a last-based
    // mark is taken even before the open.
    static char16_t RowMark(const CSwRow& row, const CTopTenSettings& s, bool lookAtOpen = true);
    // The Size cell's text colour (its background is the cell's, as for the other cells).
    static COLORREF SizeColour(const CSwRow& row, const CTopTenSettings& s);
    // Where the Size text starts so that its "x" sits at the cell's centre: the centre less the
    // bid size's width and half the "x", but not left of the cell.
    static int SizeTextLeft(const QRect& cell, qreal bidSizeWidth, qreal halfX);
    // The borders of style Border: around a cell, or (column -1) around the row to the filler.
    struct Border {
        int column;
        COLORREF colour;
        bool operator==(const Border&) const = default;
    };
    static std::vector<Border> HighlightBorders(const CSwRow& row, const CTopTenSettings& s);
    // The text colour with its blue component inverted (a symbol that has not traded today).
    static COLORREF Altered(COLORREF text) { return text ^ RGB(0, 0, 255); }
    // Counts the row's highlight countdowns down; true when one reached 0 (the row repaints).
    static bool CountDown(CSwRow& row);
};
