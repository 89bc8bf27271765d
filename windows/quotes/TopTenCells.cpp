/*
 * Produces the texts, colours and highlight borders of the Top Ten grid's cells from a row, its
 * quote and the window's settings. FillRowTexts formats the trade-based values once and stores
 * them with the change marks in the row; CellText returns those stored texts and formats bid, ask
 * and opening prices on each call. The colour methods read the same marks, 'U' for up and 'D' for
 * down, together with the row's flash counts, which CountDown lowers. FillRowTexts therefore has
 * to run again after the quote or the format changes, or cells show old texts and colours.
 */
#include "windows/quotes/TopTenCells.h"

#include <algorithm>
#include <cmath>

#include "controls/ColumnFit.h"
#include "controls/PageUtil.h"
#include "core/cache/MdxInfo.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/NumberFormat.h"
#include "core/trading/SwRow.h"
#include "platformgui/DrawTextFlags.h"
#include "protocol/texts/Formatting.h"
#include "windows/quotes/TopTenIds.h"
#include "windows/quotes/TopTenSettings.h"

namespace {

using namespace TopTenIds;

// One column's heading and alignment. With an id, the heading is looked up through PageUtil::Text,
// which is also handed the English text.
struct TtColumn {
    UINT id; // 0: a fixed text
    const char* english;
    int align;
};

// A column's number is its position in this table, so the entries must stay in the order of the
// Col constants. An entry put in the middle would shift the heading and alignment of each column
// after it.
const TtColumn kTtColumns[] = {
    {IdsTtColSym, "Sym", DT_LEFT},
    {IdsTtColLast, "Last", DT_RIGHT},
    {IdsTtColChg, "Chg", DT_RIGHT},
    {IdsTtColPctChg, "% Chg", DT_RIGHT},
    {IdsTtColBid, "Bid", DT_RIGHT},
    {IdsTtColAsk, "Ask", DT_RIGHT},
    {IdsTtColSize, "Size", DT_CENTER},
    {IdsTtColVol, "Vol", DT_RIGHT},
    {IdsTtColHigh, "High", DT_RIGHT},
    {IdsTtColLow, "Low", DT_RIGHT},
    {IdsTtColOpen, "Open", DT_RIGHT},
    {IdsTtColLastSz, "Last Sz", DT_RIGHT},
    {IdsTtColAlerts, "Alerts", DT_LEFT},
    {IdsTtColUpdated, "Updated", DT_RIGHT},
    {IdsTtColLastTrend, "Last Trend", DT_LEFT},
    {IdsTtColQuoteTrend, "Quote Trend", DT_LEFT},
    {IdsTtColClose, "Close", DT_RIGHT},
    {IdsTtColTrdSz1, "Trd/Sz 1", DT_RIGHT},
    {IdsTtColTrdSz2, "Trd/Sz 2", DT_RIGHT},
    {IdsTtColSpread, "Spread", DT_RIGHT},
    {IdsTtColOpnChg, "OpnChg", DT_RIGHT},
    {IdsTtColPctOpnChg, "% OpnChg", DT_RIGHT},
    {IdsTtColOpgBid, "Opg Bid", DT_RIGHT},
    {IdsTtColOpgAsk, "Opg Ask", DT_RIGHT},
    {IdsTtColBidSz, "Bid Sz", DT_RIGHT},
    {IdsTtColAskSz, "Ask Sz", DT_RIGHT},
    {IdsTtColDescription, "Description", DT_LEFT},
    {IdsTtCol52Hi, "52 Hi", DT_RIGHT},
    {IdsTtCol52Lo, "52 Lo", DT_RIGHT},
    {IdsTtColLrpHi, "LRP Hi", DT_RIGHT},
    {IdsTtColLrpLo, "LRP Lo", DT_RIGHT},
};

constexpr COLORREF kTtWhite = RGB(255, 255, 255);
constexpr COLORREF kTtBlack = RGB(0, 0, 0);
constexpr COLORREF kTtGreen = RGB(0, 255, 0);
constexpr COLORREF kTtRed = RGB(255, 0, 0);
constexpr COLORREF kTtDarkGreen = RGB(0, 64, 0);
constexpr COLORREF kTtDarkRed = RGB(64, 0, 0);

// A negative size means there is none and gives an empty text, while 0 is formatted like other
// sizes.
QString TtSize(qint32 size, const CTopTenFormat& f)
{
    return size < 0 ? QString() : FormatShareSize(size, f.sizeHundreds, false);
}

// The marks match the letters of the quote's tick fields, so TickColours can take either. Zero
// gives '?', which gets no highlight.
char16_t TtSign(double value)
{
    return value > 0 ? u'U' : value < 0 ? u'D' : u'?';
}

} // namespace

// A price shows its own decimals: at least two, trailing zeros trimmed, up to the window's; with
// MinPrecision up to six, at least the window's.
QString CTopTenCells::PriceText(double value, const CTopTenFormat& f)
{
    if (value < 0) return {};
    if (f.minPrecision) return FormatPriceDecimals(value, f.decimals, false, true);
    // The smaller of 2 and the window's decimals keeps the minimum from exceeding the maximum.
    // With 4 decimals the limits are 2 and 4, with 1 decimal they are 1 and 1.
    return NumberFormat().FormatNumber(value, std::min(2, f.decimals), f.decimals, false);
}

// Unlike PriceText, a negative value is valid here. The number is formatted without its sign and
// the sign is put on afterwards, so -1.5 at two decimals becomes "(1.50)" or "-1.50". A gain gets
// no plus sign.
QString CTopTenCells::ChangeText(double value, const CTopTenFormat& f)
{
    if (f.minPrecision) return FormatPriceDecimals(value, f.decimals, f.parentheses, true);
    const QString text = NumberFormat().FormatNumber(std::abs(value), std::min(2, f.decimals), f.decimals, false);
    if (value >= 0) return text;
    return f.parentheses ? u'(' + text + u')' : u'-' + text;
}

// Checks only that there is a quote. The bid/ask entitlement is checked by CellText before it
// calls this, and another caller has to do the same.
QString CTopTenCells::BidSizeText(const CSwRow& row, const CTopTenFormat& f)
{
    return row.m_pQuote ? TtSize(row.m_pQuote->m_BidSize, f) : QString();
}

QString CTopTenCells::AskSizeText(const CSwRow& row, const CTopTenFormat& f)
{
    return row.m_pQuote ? TtSize(row.m_pQuote->m_AskSize, f) : QString();
}

QString CTopTenCells::ColumnTitle(int column)
{
    if (column < 0 || column >= int(std::size(kTtColumns))) return {};
    const TtColumn& c = kTtColumns[column];
    return c.id ? PageUtil::Text(c.id, c.english) : QString::fromLatin1(c.english);
}

// Gives a sample text to measure a column's width by, not a value of a row. An empty result means
// the column has no sample, as for Sym or Description.
QString CTopTenCells::WidestText(int column, const CTopTenFormat& format)
{
    // MinPrecision can show more decimals than the window's setting, so room for at least four is
    // kept: a setting of 2 is measured as 4, a setting of 5 stays 5.
    const int decimals = format.minPrecision ? std::max(format.decimals, 4) : format.decimals;
    switch (column) {
    // The tick prefix is counted in even when showLastTick is off, so switching it does not change
    // the sample.
    case ColLast: return ColumnFit::WidestPrice(decimals, 5, QStringLiteral("+ "));
    case ColChg:
    case ColOpnChg:
        return format.parentheses ? ColumnFit::WidestPrice(decimals, 4, QStringLiteral("(")) + u')'
                                  : ColumnFit::WidestPrice(decimals, 4, QStringLiteral("-"));
    case ColPctChg:
    case ColPctOpnChg: return QStringLiteral("-999.99");
    case ColBid:
    case ColAsk:
    case ColHigh:
    case ColLow:
    case ColOpen:
    case ColClose:
    case ColOpgBid:
    case ColOpgAsk:
    case Col52Hi:
    case Col52Lo:
    case ColLrpHi:
    case ColLrpLo: return ColumnFit::WidestPrice(decimals);
    case ColSpread: return ColumnFit::WidestPrice(decimals, 3);
    case ColSize: return QStringLiteral("9999x9999");
    case ColVol: return QStringLiteral("999,999,999");
    case ColLastSz:
    case ColTrdSz1:
    case ColTrdSz2:
    case ColBidSz:
    case ColAskSz: return QStringLiteral("9,999,999");
    case ColUpdated: return QStringLiteral("99:99:99");
    default: return {};
    }
}

int CTopTenCells::ColumnAlignment(int column)
{
    if (column < 0 || column >= int(std::size(kTtColumns))) return DT_LEFT;
    return kTtColumns[column].align;
}

// Clears the stored texts before the checks, so a row that has lost its quote or its trade
// entitlement shows blank cells and not its last values.
void CTopTenCells::FillRowTexts(CSwRow& row, const CTopTenFormat& f)
{
    row.ClearTexts();
    const CQuoteInfo* q = row.m_pQuote;
    if (!q || !(row.m_bFlags & CSwRow::TradeEntitled)) return;
    row.m_chChangeTick = TtSign(q->m_change);
    row.m_chOpenChgTick = TtSign(q->m_changeFromOpen);
    QString last = PriceText(q->m_LastPrice, f);
    // The prefix is added only to a price that exists, otherwise a missing price would show as a
    // lone sign. A last price of 25.5 on an up tick becomes "+ 25.50" at two decimals.
    if (f.showLastTick && !last.isEmpty()) {
        if (q->m_LastTick == 'U') last.prepend(QStringLiteral("+ "));
        if (q->m_LastTick == 'D') last.prepend(QStringLiteral("- "));
    }
    row.m_szLast.Set(last);
    row.m_szChange.Set(ChangeText(q->m_change, f));
    row.m_szPctChange.Set(FormatPriceDecimals(q->m_changePct, 2, false, false));
    row.m_szOpenChg.Set(ChangeText(q->m_changeFromOpen, f));
    row.m_szPctOpenChg.Set(FormatPriceDecimals(q->m_changeFromOpenPct, 2, false, false));
    row.m_szHigh.Set(PriceText(q->m_HighPrice, f));
    row.m_szLow.Set(PriceText(q->m_LowPrice, f));
    row.m_szOpen.Set(PriceText(q->m_OpenPrice, f));
    row.m_szClose.Set(PriceText(q->m_ClosePrice, f));
    row.m_szLastSize.Set(TtSize(q->m_LastSize, f));
    // The sign is tested before the cast, because a negative volume turned into a quint32 would
    // show as a huge number.
    row.m_szVolume.Set(q->m_CumVolume < 0 ? QString() : NumberFormat().FormatQuantity(quint32(q->m_CumVolume)));
    // The combined text needs both size and price; with one missing it stays empty. Its size is
    // written by FormatRoundLotSize, whatever sizeHundreds says.
    if (q->m_LastSize >= 0 && q->m_LastPrice >= 0)
        row.m_szLastTrade.Set(FormatRoundLotSize(q->m_LastSize) + QStringLiteral("  ") + PriceText(q->m_LastPrice, f));
}

// Bid, ask and size texts need the bid/ask entitlement, description, update time and 52-week
// prices the trade entitlement. The stored texts need no check here, since FillRowTexts left them
// empty without the right. Columns with no case, such as Alerts, return an empty text.
QString CTopTenCells::CellText(const CSwRow& row, int column, const CTopTenFormat& f)
{
    if (row.m_strSymbol.isEmpty()) return {};
    const CQuoteInfo* q = row.m_pQuote;
    const bool quoteFields = q && (row.m_bEntitled & CSwRow::BidAskEntitled);
    const bool fundamentals = q && (row.m_bFlags & CSwRow::TradeEntitled);
    // A price of the row's opening record, when it has one.
    const auto openingPrice = [&](double CMdxInfo::*field) {
        // An opening field of 0 counts as not set and gives a blank cell, where PriceText alone
        // would print a zero price.
        const CMdxInfo* opening = q ? row.m_pImbalance : nullptr;
        return opening && opening->*field != 0 ? PriceText(opening->*field, f) : QString();
    };
    switch (column) {
    case ColSym: return row.m_strSymbol;
    case ColLast: return row.m_szLast.Text();
    case ColChg: return row.m_szChange.Text();
    case ColPctChg: return row.m_szPctChange.Text();
    case ColBid: return quoteFields ? PriceText(q->m_BidPrice, f) : QString();
    case ColAsk: return quoteFields ? PriceText(q->m_AskPrice, f) : QString();
    case ColSize:
        // Both sizes must be present, or the cell would show half a pair such as "x5".
        return quoteFields && q->m_BidSize >= 0 && q->m_AskSize >= 0
                   ? BidSizeText(row, f) + QLatin1Char('x') + AskSizeText(row, f)
                   : QString();
    case ColVol: return row.m_szVolume.Text();
    case ColHigh: return row.m_szHigh.Text();
    case ColLow: return row.m_szLow.Text();
    case ColOpen: return row.m_szOpen.Text();
    case ColLastSz: return row.m_szLastSize.Text();
    case ColUpdated: return fundamentals ? q->m_updateTime : QString();
    case ColClose: return row.m_szClose.Text();
    case ColTrdSz1: return row.m_szLastTrade.Text();
    case ColSpread: return quoteFields ? PriceText(q->m_spread, f) : QString();
    case ColOpnChg: return row.m_szOpenChg.Text();
    case ColPctOpnChg: return row.m_szPctOpenChg.Text();
    case ColOpgBid: return openingPrice(&CMdxInfo::IndicatorLow);
    case ColOpgAsk: return openingPrice(&CMdxInfo::IndicatorHigh);
    case ColLrpHi: return openingPrice(&CMdxInfo::SecondPriceHigh);
    case ColLrpLo: return openingPrice(&CMdxInfo::SecondPriceLow);
    case ColBidSz: return quoteFields ? BidSizeText(row, f) : QString();
    case ColAskSz: return quoteFields ? AskSizeText(row, f) : QString();
    case ColDescription:
        return fundamentals ? (q->m_description.isEmpty() ? q->m_CompanyName : q->m_description) : QString();
    case Col52Hi: return fundamentals && q->m_High52Week > 0 ? PriceText(q->m_High52Week, f) : QString();
    case Col52Lo: return fundamentals && q->m_Low52Week > 0 ? PriceText(q->m_Low52Week, f) : QString();
    default: return {};
    }
}

// Returns the text colour and writes back only for an up or down mark in the border or solid
// style. The caller must set back to the normal background first, as it is otherwise left
// untouched.
COLORREF CTopTenCells::TickColours(char16_t mark, const CTopTenSettings& s, COLORREF text, COLORREF& back)
{
    if (mark == u'U') {
        switch (s.Hilite) {
        case CTopTenSettings::StyleBorder: back = kTtDarkGreen; return kTtWhite;
        case CTopTenSettings::StyleSolid: back = kTtGreen; return kTtBlack;
        default: return s.SkinPosColor;
        }
    }
    if (mark == u'D') {
        switch (s.Hilite) {
        case CTopTenSettings::StyleBorder: back = kTtDarkRed; return kTtWhite;
        case CTopTenSettings::StyleSolid: back = kTtRed; return kTtWhite;
        default: return s.SkinNegColor;
        }
    }
    return text;
}

COLORREF CTopTenCells::RowColours(const CSwRow& row, const CTopTenSettings& s, COLORREF& back)
{
    const COLORREF t = s.SkinTextColor;
    const CQuoteInfo* q = row.m_pQuote;
    // A high or low flash comes before the tick colours, and the larger count wins: high 5 against
    // low 2 takes the high colour. Equal counts, including both 0, fall through to the mark.
    if (s.HiliteHiLow && row.m_nFlashHigh != row.m_nFlashLow) {
        const COLORREF c = row.m_nFlashHigh > row.m_nFlashLow ? s.SkinHighColor : s.SkinLowColor;
        switch (s.Hilite) {
        case CTopTenSettings::StyleBorder: back = kTtBlack; return kTtWhite;
        case CTopTenSettings::StyleSolid: back = c; return t;
        default: return c;
        }
    }
    // An open price of 0 is handled before the mark, so such a row gets the altered text colour
    // and no highlight background.
    if (s.BasedOn == CTopTenSettings::BasedOnLast && q && q->m_OpenPrice == 0) return Altered(t);
    return TickColours(RowMark(row, s), s, t, back);
}

// Picks the mark that colours a whole row by what the highlight is based on. Only the last-price
// basis looks at the flash count: with FiniteHilite its mark turns to '?' once the count is 0,
// while the change marks stay as long as the change does.
char16_t CTopTenCells::RowMark(const CSwRow& row, const CTopTenSettings& s, bool lookAtOpen)
{
    const CQuoteInfo* q = row.m_pQuote;
    switch (s.BasedOn) {
    case CTopTenSettings::BasedOnLast:
        if (!q || (lookAtOpen && q->m_OpenPrice == 0)) return u'?';
        return s.FiniteHilite && row.m_nFlashLast == 0 ? u'?' : char16_t(quint8(q->m_LastTick));
    case CTopTenSettings::BasedOnChange: return row.m_chChangeTick;
    case CTopTenSettings::BasedOnOpenChg: return row.m_chOpenChgTick;
    default: return u'?';
    }
}

// Gives only a text colour, so no background comes from here. The order of tests follows
// RowColours, flash first and then the mark, and a change in one usually needs the same change in
// the other.
COLORREF CTopTenCells::SizeColour(const CSwRow& row, const CTopTenSettings& s)
{
    const COLORREF t = s.SkinTextColor;
    if (s.HiliteType != CTopTenSettings::HiliteRow || !row.m_pQuote) return t;
    const bool border = s.Hilite == CTopTenSettings::StyleBorder, text = s.Hilite == CTopTenSettings::StyleText;
    if (s.HiliteHiLow && row.m_nFlashHigh != row.m_nFlashLow)
        return border ? kTtWhite : text ? (row.m_nFlashHigh > row.m_nFlashLow ? s.SkinHighColor : s.SkinLowColor) : t;
    // Passing false keeps the tick mark even when the open price is 0.
    switch (RowMark(row, s, false)) {
    case u'D': return border ? kTtWhite : text ? s.SkinNegColor : kTtWhite;
    case u'U': return border ? kTtWhite : text ? s.SkinPosColor : kTtBlack;
    default: return t;
    }
}

// Places the size text so that the middle of its "x" falls on the middle of the cell. With left
// 100, width 80, a bid size 24 wide and halfX 3 it starts at 100 + 40 - 24 - 3 = 113. A bid size
// 50 wide would start at 87 and is held at 100, so the start is never cut off.
int CTopTenCells::SizeTextLeft(const QRect& cell, qreal bidSizeWidth, qreal halfX)
{
    return std::max(cell.left(), int(std::lround(cell.left() + cell.width() / 2.0 - bidSizeWidth - halfX)));
}

// Column -1 stands for a border round the whole row. Row mode gives at most one border, column
// mode one for each highlighted cell, and styles other than the border style give none.
std::vector<CTopTenCells::Border> CTopTenCells::HighlightBorders(const CSwRow& row, const CTopTenSettings& s)
{
    std::vector<Border> borders;
    const CQuoteInfo* q = row.m_pQuote;
    if (s.Hilite != CTopTenSettings::StyleBorder || !q) return borders;
    const auto add = [&](int column, char16_t mark) {
        if (mark == u'U' || mark == u'D') borders.push_back({column, mark == u'U' ? kTtGreen : kTtRed});
    };
    const auto tick = [](char mark) { return char16_t(quint8(mark)); };
    if (s.HiliteType == CTopTenSettings::HiliteRow) {
        if (s.HiliteHiLow && row.m_nFlashHigh != row.m_nFlashLow)
            borders.push_back({-1, row.m_nFlashHigh > row.m_nFlashLow ? s.SkinHighColor : s.SkinLowColor});
        else
            add(-1, RowMark(row, s));
        return borders;
    }
    if (s.HiliteType != CTopTenSettings::HiliteColumn) return borders;
    const bool finite = s.FiniteHilite;
    if (s.HiliteLast && (!finite || row.m_nFlashLast > 0)) {
        add(ColLast, tick(q->m_LastTick));
        add(ColTrdSz1, tick(q->m_LastTick));
        add(ColTrdSz2, row.m_chPrevTick);
    }
    if (s.HiliteBidAsk) {
        if (!finite || row.m_nFlashBid > 0) add(ColBid, tick(q->m_BidTick));
        if (!finite || row.m_nFlashAsk > 0) add(ColAsk, tick(q->m_AskTick));
    }
    if (s.HiliteHiLow) {
        // High and low need a running count even without FiniteHilite, unlike the last, bid and
        // ask borders above, which then stay on. CellColours follows the same rule, so border and
        // background agree.
        if (row.m_nFlashHigh > 0) add(ColHigh, u'U');
        if (row.m_nFlashLow > 0) add(ColLow, u'D');
    }
    return borders;
}

// As in TickColours, back is written only where a highlight applies, so it must hold the normal
// background on entry.
COLORREF CTopTenCells::CellColours(const CSwRow& row, int column, const CTopTenSettings& s, COLORREF& back)
{
    const COLORREF t = s.SkinTextColor;
    const CQuoteInfo* q = row.m_pQuote;
    if (!q) return t;
    const auto bySign = [&](char16_t sign) {
        return sign == u'D' ? s.SkinNegColor : sign == u'U' ? s.SkinPosColor : t;
    };
    if (column == ColChg || column == ColPctChg || column == ColOpnChg || column == ColPctOpnChg) {
        if (s.HiliteType == CTopTenSettings::HiliteRow) return RowColours(row, s, back);
        // The change columns keep their sign colours when rows are not highlighted. The comparison
        // relies on ColChg and ColPctChg being numbered below both open-change columns.
        return bySign(column <= ColPctChg ? row.m_chChangeTick : row.m_chOpenChgTick);
    }
    if (s.HiliteType == CTopTenSettings::HiliteRow) return column == ColFiller ? t : RowColours(row, s, back);
    if (s.HiliteType != CTopTenSettings::HiliteColumn) return t;
    const bool finite = s.FiniteHilite;
    switch (column) {
    case ColSym: return s.HiliteSymbol ? bySign(row.m_chChangeTick) : t;
    case ColLast:
    case ColTrdSz1:
        // Without a highlight, an open price of 0 still shows, through the altered text colour.
        if (!s.HiliteLast || (finite && row.m_nFlashLast == 0)) return q->m_OpenPrice != 0 ? t : Altered(t);
        return TickColours(char16_t(quint8(q->m_LastTick)), s, t, back);
    case ColBid:
        if (s.HiliteBidAsk && (!finite || row.m_nFlashBid > 0))
            return TickColours(char16_t(quint8(q->m_BidTick)), s, t, back);
        return t;
    case ColAsk:
        if (s.HiliteBidAsk && (!finite || row.m_nFlashAsk > 0))
            return TickColours(char16_t(quint8(q->m_AskTick)), s, t, back);
        return t;
    case ColHigh:
    case ColLow: {
        const bool high = column == ColHigh;
        if (!s.HiliteHiLow || (high ? row.m_nFlashHigh : row.m_nFlashLow) <= 0) return t;
        switch (s.Hilite) {
        case CTopTenSettings::StyleBorder: back = high ? kTtDarkGreen : kTtDarkRed; return kTtWhite;
        case CTopTenSettings::StyleSolid: back = high ? kTtGreen : kTtRed; return high ? kTtBlack : kTtWhite;
        default: return high ? s.SkinPosColor : s.SkinNegColor;
        }
    }
    case ColTrdSz2:
        if (s.HiliteLast && (!finite || row.m_nFlashLast > 0)) return TickColours(row.m_chPrevTick, s, t, back);
        return t;
    default: return t;
    }
}

// Lowers the row's flash counts by one step and tells whether at least one of them just reached 0,
// which is when a highlight can end. A count going from 1 to 0 gives true, from 3 to 2 false. The
// loop does not stop at the first that ends, so the others keep pace.
bool CTopTenCells::CountDown(CSwRow& row)
{
    bool ended = false;
    for (qint32* c : {&row.m_nFlashLast, &row.m_nFlashBid, &row.m_nFlashAsk, &row.m_nFlashHigh, &row.m_nFlashLow,
                      &row.m_nFlashAlert}) {
        // Counts at 0 are skipped so they do not turn negative, and a count of 99999 is never
        // lowered, so its flash does not end here.
        if (*c <= 0 || *c == 99999) continue;
        if (--*c == 0) ended = true;
    }
    return ended;
}
