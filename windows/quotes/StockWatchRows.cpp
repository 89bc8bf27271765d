/*
 * Keeps the stock watch's rows in display order and turns each row's quote, imbalance, position or
 * spread record into cell texts, sort values, tick marks and flash counters. A row gets its record
 * through BindQuote; ApplyQuote then notes which texts a change has made stale, and CellText makes
 * those at the next read. The records are held by pointer and read again on later calls, so they
 * have to be updated before ApplyQuote runs and stay alive while a row points to them. Inserting,
 * deleting, moving and sorting all renumber the rows so that m_nIndex equals the position in the
 * list. The last part converts the list to and from its text file.
 */
#include "windows/quotes/StockWatchRows.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <array>
#include <cmath>

#include "core/cache/ItemInfo.h"
#include "core/cache/MdxInfo.h"
#include "core/cache/QuoteInfo.h"
#include "core/cache/RecordForm.h"
#include "core/cache/SpreadInfo.h"
#include "core/trading/SymbolListFile.h"
#include "protocol/texts/Formatting.h"

namespace {

// The fixed properties of one column, looked up by column id. A default width of 0 lies below the
// width the list paints, so such a column stays hidden until it is widened.
struct SwColumnDef {
    int width;
    bool right;
    bool sorts;
};

// Ids 0-60 in order (their headers are the window's resource texts): default width, right-aligned, sorts.
const std::array<SwColumnDef, CStockWatchRows::ColumnCount> kSwColumns{{
    {72, false, true},  {72, true, true}, {72, true, true},   {72, true, true},  {72, true, true}, {72, true, true},
    {72, false, false}, {90, true, true}, {72, true, true},   {72, true, true},  {0, true, true},  {0, true, true},
    {0, false, false},  {0, true, true},  {72, false, false}, {0, false, false}, {0, true, true},  {0, true, true},
    {0, true, true},    {0, true, true},  {0, true, true},    {0, true, true},   {0, true, false}, {0, true, false},
    {0, true, true},    {0, true, true},  {0, true, true},    {0, true, true},   {0, true, true},  {0, true, true},
    {0, true, true},    {0, true, true},  {0, true, true},    {0, true, true},   {0, true, true},  {0, false, true},
    {0, true, true},    {0, true, true},  {0, true, true},    {0, true, false},  {0, true, false}, {0, true, true},
    {0, true, true},    {0, true, true},  {0, true, true},    {0, true, true},   {0, true, true},  {0, true, true},
    {0, true, true},    {0, true, true},  {0, true, true},    {0, true, true},   {0, true, true},  {0, true, true},
    {0, true, true},    {0, true, true},  {0, true, true},    {0, false, true},  {0, true, true},  {0, false, true},
    {0, true, true},
}};

// The file line that stands for a blank row. LoadLines compares the whole line with it, and a
// title with this text is written with a leading "*", so the two are not confused.
const QString kSwBlankLine = QStringLiteral("~~~");

// Zero and NaN both give '?', since neither comparison holds for them; the list's colour rule
// leaves a mark other than 'U' or 'D' uncoloured.
char16_t SwSignTick(double value)
{
    return value > 0 ? u'U' : value < 0 ? u'D' : u'?';
}

// Zero or less counts as "no price" and gives an empty text. The finite check is still needed
// because NaN passes the first comparison.
QString SwPrice(double value, int decimals)
{
    if (value <= 0 || !std::isfinite(value)) return {};
    return QString::number(value, 'f', decimals);
}

// Unlike a price, a change may be zero or negative and is still shown; only a value that is not
// finite gives an empty text.
QString SwChange(double value, int decimals, bool minPrecision = false)
{
    if (!std::isfinite(value)) return {};
    // Up to six decimals, the zeros beyond the precision dropped.
    if (minPrecision) return FormatPriceDecimals(value, decimals, false, true);
    return QString::number(value, 'f', decimals);
}

// The value is already in percent and always gets two decimals, whatever precision is set for
// prices; no percent sign is added.
QString SwPercent(double value)
{
    if (!std::isfinite(value)) return {};
    return QString::number(value, 'f', 2);
}

QString SwGrouped(qint64 value)
{
    // Negative numbers come out empty, so a caller with a signed quantity has to take the sign off
    // first, as SwParenNegative does.
    if (value < 0) return {};
    QString digits = QString::number(value);
    // Works from the right so that the positions still to come do not shift: "1234567" gets a
    // comma at 4, then at 1, giving "1,234,567". With three digits or fewer the loop does not run.
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(','));
    return digits;
}

// In round lots with hundreds: "3" for 300, "150*" for an odd lot.
QString SwSize(qint32 size, bool hundreds)
{
    // A negative size means none is known and shows nothing; zero is a real size and is formatted.
    if (size < 0) return {};
    return FormatShareSize(size, hundreds, false);
}

// A quantity with its sign as parentheses: "(1,200)".
QString SwParenNegative(qint64 value)
{
    return value < 0 ? QLatin1Char('(') + SwGrouped(-value) + QLatin1Char(')') : SwGrouped(value);
}

// Money in cents with grouping: "-1,234.50".
QString SwMoney(double value, int decimals = 2)
{
    if (!std::isfinite(value)) return {};
    // The sign is taken off before grouping so that the loop counts digits only. With it left on,
    // "-123456.00" would get a comma right after the minus.
    const bool negative = value < 0;
    QString text = QString::number(std::abs(value), 'f', decimals);
    // With no decimals there is no point to find, so grouping starts from the end of the text.
    const qsizetype point = decimals > 0 ? text.indexOf(QLatin1Char('.')) : text.size();
    for (qsizetype i = point - 3; i > 0; i -= 3)
        text.insert(i, QLatin1Char(','));
    return negative ? QLatin1Char('-') + text : text;
}

// The value a numeric column sorts by.
double SwSortValue(const CSwRow& row, int column)
{
    // The imbalance and the position columns sort by their records; a row without one counts 0.
    const CItemInfo* pos = row.m_pPosition;
    // These columns come before the check for a quote, so a row that has a position or imbalance
    // but no quote still sorts by it.
    switch (column) {
    case 17: return row.m_pImbalance ? row.m_pImbalance->Imbalance : 0;
    case 26: return pos ? double(pos->m_netQty) : 0;
    case 27: return pos ? pos->m_realized : 0;
    case 28: return pos ? pos->m_unrealized : 0;
    case 29: return pos ? pos->m_realized + pos->m_unrealized : 0;
    case 30: return pos ? pos->m_AvgGainPerShare : 0;
    case 48: return pos ? pos->m_Delta : 0;
    case 49: return pos ? pos->m_Gamma : 0;
    case 56: return pos ? pos->m_Theta : 0;
    default: break;
    }
    const CQuoteInfo* q = row.m_pQuote;
    if (!q) {
        // A spread row: its value and its change.
        const CSpreadInfo* spread = row.m_pSpread;
        if (!spread) return 0;
        // A spread has only its value and change to sort by; in other columns it ties with the
        // rows that count 0.
        return column == 1 ? spread->m_value : column == 2 ? spread->m_change : 0;
    }
    switch (column) {
    case 1: return q->m_LastPrice;
    case 2: return q->m_change;
    case 3: return q->m_changePct;
    case 4: return q->m_BidPrice;
    case 5: return q->m_AskPrice;
    case 7: return q->m_CumVolume;
    case 8: return q->m_HighPrice;
    case 9: return q->m_LowPrice;
    case 10: return q->m_OpenPrice;
    case 11: return q->m_LastSize;
    case 16: return q->m_ClosePrice;
    case 18: return q->m_AvgVolume;
    case 19: return q->m_spread;
    case 20: return q->m_changeFromOpen;
    case 21: return q->m_changeFromOpenPct;
    case 24: return q->m_BidSize;
    case 25: return q->m_AskSize;
    case 31: return q->m_vwap;
    case 32: return q->UpVolume();
    case 33: return q->DownVolume();
    case 34: return q->UnchVolume();
    // Read from the row, not the quote: TakeValues works this percentage out each time the record
    // changes.
    case 36: return row.m_dPctRange;
    case 37: return q->m_High52Week;
    case 38: return q->m_Low52Week;
    case 41: return q->m_delta;
    case 42: return q->m_gamma;
    case 43: return q->m_theta;
    case 44: return q->m_vega;
    case 45: return q->m_rho;
    case 46: return q->m_theoPrice;
    case 47: return q->m_impliedVol;
    case 50: return q->m_changeFromHigh;
    case 51: return q->m_changeFromHighPct;
    case 52: return q->m_changeFromLow;
    case 53: return q->m_changeFromLowPct;
    case 54: return q->m_openChange;
    case 55: return q->m_openChangePct;
    case 58: return q->m_mid;
    default: return 0;
    }
}

// Columns compared as strings instead of numbers. The update time and the dividend date are among
// them, so they sort in character order of their stored text.
bool SwIsTextColumn(int column)
{
    return column == 0 || column == 13 || column == 35 || column == 57 || column == 59;
}

QString SwSortText(const CSwRow& row, int column)
{
    // The name needs no quote, so titles and spreads sort by it too. In the other text columns a
    // row without a quote gives an empty text, which comes first when ascending.
    if (column == 0) return row.m_strDisplay;
    const CQuoteInfo* q = row.m_pQuote;
    if (!q) return {};
    switch (column) {
    case 13: return q->m_updateTime;
    case 35: return q->m_CompanyName;
    case 57: return q->m_Underlying;
    case 59: return q->m_ExDivDate;
    default: return {};
    }
}

} // namespace

int CStockWatchRows::DefaultColumnWidth(int column)
{
    // The range is checked before the cast to size_t, because a negative id would turn into a huge
    // index. An unknown column has width 0, and the two lookups below answer false for it.
    return column >= 0 && column < ColumnCount ? kSwColumns[size_t(column)].width : 0;
}

bool CStockWatchRows::IsRightAligned(int column)
{
    return column >= 0 && column < ColumnCount && kSwColumns[size_t(column)].right;
}

bool CStockWatchRows::IsSortable(int column)
{
    return column >= 0 && column < ColumnCount && kSwColumns[size_t(column)].sorts;
}

CSwRow* CStockWatchRows::Row(int index) const
{
    return WatchRow(index);
}

// Null for an index outside the list, which the other methods use as their range check. Each row
// is its own heap object, so the pointer survives inserts, moves and sorts, but not the row's
// deletion or Clear.
CStockWatchRows::CWatchRow* CStockWatchRows::WatchRow(int index) const
{
    return index >= 0 && index < Count() ? m_rows[size_t(index)].get() : nullptr;
}

int CStockWatchRows::Insert(int index, std::unique_ptr<CWatchRow> row)
{
    // An index out of range means "at the end", which is why LoadLines passes -1. The index
    // returned is the one really used.
    if (index < 0 || index > Count()) index = Count();
    m_rows.insert(m_rows.begin() + index, std::move(row));
    // Rows from the insertion point on have shifted by one; those before it keep their numbers.
    for (int i = index; i < Count(); ++i)
        m_rows[size_t(i)]->m_nIndex = i;
    return index;
}

int CStockWatchRows::InsertSymbol(int index, const QString& symbol)
{
    auto row = std::make_unique<CWatchRow>();
    // Trimmed and in capitals, the form HasSymbol compares with. The row shows no values until
    // BindQuote gives it a record.
    row->m_strDisplay = row->m_strSymbol = row->m_strBaseSymbol = symbol.trimmed().toUpper();
    return Insert(index, std::move(row));
}

int CStockWatchRows::InsertTitle(int index, const QString& title)
{
    auto row = std::make_unique<CWatchRow>();
    // A title keeps its text as typed; the flag, not the text, sets it apart from a symbol.
    row->m_strDisplay = row->m_strSymbol = title;
    row->m_bFlags |= CSwRow::TitleRow;
    return Insert(index, std::move(row));
}

int CStockWatchRows::InsertBlank(int index)
{
    // A new row has empty texts, and the empty m_strSymbol is what makes it blank for IsBlank,
    // Sort and SymbolCount.
    return Insert(index, std::make_unique<CWatchRow>());
}

int CStockWatchRows::InsertSpread(int index, const QString& name)
{
    auto row = std::make_unique<CWatchRow>();
    // The case is kept, unlike a symbol's, because ApplySpread finds its rows by an exact match
    // with the spread's name.
    row->m_strDisplay = row->m_strSymbol = name.trimmed();
    row->m_bFlags |= CSwRow::SpreadRow;
    return Insert(index, std::move(row));
}

void CStockWatchRows::SetRowText(int index, const QString& text)
{
    CWatchRow* row = WatchRow(index);
    if (!row) return;
    // Read before Clear, as the row is filled anew below and has to remain a title if it was one.
    const bool title = row->IsTitle();
    row->Clear();
    // Nothing is pending for the new text; BindQuote marks all texts once it attaches a record.
    row->m_staleTexts = 0;
    row->m_nIndex = index;
    if (title) {
        row->m_bFlags |= CSwRow::TitleRow;
        row->m_strDisplay = row->m_strSymbol = text;
    } else {
        row->m_strDisplay = row->m_strSymbol = row->m_strBaseSymbol = text.trimmed().toUpper();
    }
}

bool CStockWatchRows::DeleteRow(int index)
{
    if (!Row(index)) return false;
    m_rows.erase(m_rows.begin() + index);
    for (int i = index; i < Count(); ++i)
        m_rows[size_t(i)]->m_nIndex = i;
    return true;
}

bool CStockWatchRows::MoveRow(int from, int to)
{
    // Here to is the row's final position, so it must be an existing index; Count() itself is
    // refused.
    if (!Row(from) || to < 0 || to >= Count() || from == to) return false;
    auto row = std::move(m_rows[size_t(from)]);
    m_rows.erase(m_rows.begin() + from);
    // The position counts after the removal: moving row 0 of A B C D to 2 leaves B C D, then gives
    // B C A D.
    m_rows.insert(m_rows.begin() + to, std::move(row));
    // Only the rows between the two positions have shifted, so the rest keep their numbers; in
    // that example 0 to 2 are renumbered and D stays 3.
    for (int i = std::min(from, to); i <= std::max(from, to); ++i)
        m_rows[size_t(i)]->m_nIndex = i;
    return true;
}

void CStockWatchRows::Clear()
{
    m_rows.clear();
}

bool CStockWatchRows::IsBlank(int index) const
{
    const CSwRow* row = Row(index);
    return row && row->m_strSymbol.isEmpty();
}

// Counts distinct symbols, so one shown in two rows counts once. LoadLines is stricter and counts
// every symbol line.
int CStockWatchRows::SymbolCount() const
{
    QSet<QString> symbols;
    for (const auto& row : m_rows)
        if (!row->IsTitle() && !row->m_strSymbol.isEmpty()) symbols.insert(row->m_strSymbol);
    return int(symbols.size());
}

bool CStockWatchRows::HasSymbol(const QString& symbol) const
{
    // The match is exact and case-sensitive; the caller brings the symbol into the stored form
    // first, as CanAddSymbol does.
    return std::any_of(m_rows.begin(), m_rows.end(),
                       [&](const auto& row) { return !row->IsTitle() && row->m_strSymbol == symbol; });
}

bool CStockWatchRows::CanAddSymbol(const QString& symbol, int limit) const
{
    // A symbol already in the list adds nothing to the distinct count, so it may be added again
    // even when the limit is reached.
    return HasSymbol(symbol.trimmed().toUpper()) || SymbolCount() < limit;
}

// One entry for every row, empty for titles, spreads and blank rows, so that a position in the
// result is also the row's index.
QStringList CStockWatchRows::RowSymbols() const
{
    QStringList symbols;
    symbols.reserve(Count());
    for (const auto& row : m_rows)
        symbols << (row->IsTitle() || row->IsSpread() ? QString() : row->m_strSymbol);
    return symbols;
}

int CStockWatchRows::CompareRows(const CSwRow& a, const CSwRow& b, int column)
{
    // A column that does not sort makes all rows equal instead of putting them in an arbitrary
    // order.
    if (!IsSortable(column)) return 0;
    if (SwIsTextColumn(column)) {
        const int c = QString::compare(SwSortText(a, column), SwSortText(b, column), Qt::CaseSensitive);
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    const double x = SwSortValue(a, column), y = SwSortValue(b, column);
    return x > y ? 1 : x < y ? -1 : 0;
}

void CStockWatchRows::Sort(int column, bool ascending)
{
    if (!IsSortable(column)) return;
    // Blank rows are the trader's separators: they stay, after the sorted rows.
    auto blanks = std::stable_partition(m_rows.begin(), m_rows.end(),
                                        [](const auto& row) { return !row->m_strSymbol.isEmpty(); });
    // Descending order turns the test round instead of reversing the result, so rows with equal
    // values keep their previous order in both directions.
    std::stable_sort(m_rows.begin(), blanks, [&](const auto& a, const auto& b) {
        const int c = CompareRows(*a, *b, column);
        return ascending ? c < 0 : c > 0;
    });
    for (int i = 0; i < Count(); ++i)
        m_rows[size_t(i)]->m_nIndex = i;
}

// BindQuote and ResetHighlights store this answer in the row's ValueHighlight flag, and ApplyQuote
// reads only the flag. After a change of these settings the flags are out of date until
// ResetHighlights runs.
bool CStockWatchRows::TakesHighlight(const CSwRow& row, const CStockWatchLook& look)
{
    return look.hiliteType != 1 && look.finiteHilite &&
           (look.hiliteAll || look.hiliteSymbols.contains(row.m_strSymbol));
}

void CStockWatchRows::TakeValues(CSwRow& row)
{
    const CQuoteInfo* q = row.m_pQuote;
    if (!q) return;
    row.m_chChangeTick = SwSignTick(q->m_change);
    row.m_chOpenChgTick = SwSignTick(q->m_changeFromOpen);
    const double range = q->m_HighPrice - q->m_LowPrice;
    // Where the last price lies in the day's range: low 10, high 12 and last 11.5 give 75. Without
    // a range, as when high equals low, it is 0 and the division is avoided.
    row.m_dPctRange = range > 0 ? (q->m_LastPrice - q->m_LowPrice) / range * 100 : 0;
}

// Makes only the groups of texts named in the mask and leaves the others as they are. It does not
// clear the mask; CellText does that afterwards.
void CStockWatchRows::FillTexts(CSwRow& row, const CStockWatchLook& look, quint16 texts)
{
    const CQuoteInfo* q = row.m_pQuote;
    // Spread rows leave here, which keeps the texts ApplySpread set on them.
    if (!q) return;
    // Without the entitlement to the market's trade data the row shows none of it.
    if (!(row.m_bFlags & CSwRow::TradeEntitled)) {
        row.ClearTexts();
        return;
    }
    const int dec = look.precision;
    const bool minPrec = look.minPrecision;
    if (texts & TextLast) {
        QString last = SwPrice(q->m_LastPrice, dec);
        // The tick sign and the marker are added only to a price that is shown: an uptick at 12.5
        // with the marker reads "+ 12.50*" at two decimals, while a missing price stays empty.
        if (look.showLastTick && !last.isEmpty()) {
            if (q->m_LastTick == 'D')
                last.prepend(QStringLiteral("- "));
            else if (q->m_LastTick == 'U')
                last.prepend(QStringLiteral("+ "));
        }
        // The quote's last trade carries a marker.
        if (!last.isEmpty() && q->m_AuctionPrice > 0) last += QLatin1Char('*');
        row.m_szLast.Set(last);
        row.m_szLastTrade.Set(q->m_LastSize >= 0 && q->m_LastPrice > 0
                                  ? FormatRoundLotSize(q->m_LastSize) + QStringLiteral("  ") + SwPrice(q->m_LastPrice, dec)
                                  : QString());
    }
    if (texts & TextChange) {
        // The change is left empty until there is a last price, since a difference from a missing
        // price means nothing. The change from the open below depends on the open price in the
        // same way.
        row.m_szChange.Set(q->m_LastPrice > 0 ? SwChange(q->m_change, dec, minPrec) : QString());
        row.m_szPctChange.Set(q->m_LastPrice > 0 ? SwPercent(q->m_changePct) : QString());
    }
    if (texts & TextHigh) row.m_szHigh.Set(SwPrice(q->m_HighPrice, dec));
    if (texts & TextLow) row.m_szLow.Set(SwPrice(q->m_LowPrice, dec));
    if (texts & TextOpen) {
        row.m_szOpen.Set(SwPrice(q->m_OpenPrice, dec));
        row.m_szOpenGap.Set(SwChange(q->m_openChange, dec, minPrec));
        row.m_szPctOpenGap.Set(SwPercent(q->m_openChangePct));
    }
    if (texts & TextLastSize) row.m_szLastSize.Set(SwSize(q->m_LastSize, look.sizeHundreds));
    if (texts & TextVolume) row.m_szVolume.Set(SwGrouped(q->m_CumVolume));
    if (texts & TextOpenChg) {
        row.m_szOpenChg.Set(q->m_OpenPrice > 0 ? SwChange(q->m_changeFromOpen, dec, minPrec) : QString());
        row.m_szPctOpenChg.Set(q->m_OpenPrice > 0 ? SwPercent(q->m_changeFromOpenPct) : QString());
    }
    if (texts & TextHighChg) {
        row.m_szHighChg.Set(SwChange(q->m_changeFromHigh, dec, minPrec));
        row.m_szPctHighChg.Set(SwPercent(q->m_changeFromHighPct));
    }
    if (texts & TextLowChg) {
        row.m_szLowChg.Set(SwChange(q->m_changeFromLow, dec, minPrec));
        row.m_szPctLowChg.Set(SwPercent(q->m_changeFromLowPct));
    }
    // ApplyQuote does not mark this group, so the close and the average volume are made again only
    // after BindQuote or RefreshTexts.
    if (texts & TextClose) {
        row.m_szClose.Set(SwPrice(q->m_ClosePrice, dec));
        row.m_szAvgVolume.Set(q->m_AvgVolume > 0 ? SwGrouped(q->m_AvgVolume) : QString());
    }
    if (texts & TextUpDown) {
        row.m_szUpVolume.Set(SwMoney(q->UpVolume()));
        row.m_szDownVolume.Set(SwMoney(q->DownVolume()));
        row.m_szUnchVolume.Set(SwMoney(q->UnchVolume()));
    }
}

void CStockWatchRows::BindQuote(int index, CQuoteInfo* quote, const CStockWatchLook& look, bool trades, bool quotes)
{
    CWatchRow* row = WatchRow(index);
    if (!row || row->IsTitle() || row->IsSpread()) return;
    row->m_pQuote = quote;
    if (!quote) return;
    // Each entitlement is set or cleared, so binding again also withdraws one that was lost. Trade
    // data and bid/ask have separate bits in separate fields.
    row->m_bFlags = quint8(trades ? row->m_bFlags | CSwRow::TradeEntitled : row->m_bFlags & ~CSwRow::TradeEntitled);
    row->m_bEntitled =
        quint8(quotes ? row->m_bEntitled | CSwRow::BidAskEntitled : row->m_bEntitled & ~CSwRow::BidAskEntitled);
    if (TakesHighlight(*row, look))
        row->m_bFlags |= CSwRow::ValueHighlight;
    else
        row->m_bFlags &= quint8(~CSwRow::ValueHighlight);
    // The ticks and the range percentage are taken at once because painting and sorting read them
    // from the row; the texts can wait for CellText.
    TakeValues(*row);
    row->m_staleTexts = AllTexts;
}

// The change tells what moved, while the new values are mostly read from the record itself.
// Returns false when the row has no quote to update.
bool CStockWatchRows::ApplyQuote(int index, const QuoteChange& change, const CStockWatchLook& look)
{
    CWatchRow* row = WatchRow(index);
    if (!row || row->IsSpread() || !row->m_pQuote) return false;
    const CQuoteInfo* q = row->m_pQuote;
    const bool flash = (row->m_bFlags & CSwRow::ValueHighlight) != 0;
    // A trade outside regular hours counts only when the settings include such trades; the same
    // holds for its size on the next line, where a negative size means the change brought none.
    const bool trade = (change.bits & LastChanged) || ((change.bits & ExtTrade) && look.prePostTrades);
    const bool sized = change.lastSize >= 0 || (change.extLastSize >= 0 && look.prePostTrades);
    quint16 texts = 0;
    if (trade || sized) {
        // A trade moves the last and every change from it; the day's first trade may set the open.
        texts |= TextLast | TextChange | TextOpen | TextOpenChg | TextHighChg | TextLowChg;
        if (sized) texts |= TextLastSize;
        if (trade) row->TakePrevLastPrice();
        if (sized) row->TakePrevLastSize();
        row->TakePrevTick();
        // The tick that came with the change wins if it is up or down; otherwise the record's last
        // tick is used.
        const char tick = change.tick == 'U' || change.tick == 'D' ? change.tick : q->m_LastTick;
        row->PushLastTickColor(char16_t(quint8(tick)));
        // Each trade sets the full duration again, so a flash still running starts over instead of
        // adding up.
        if (flash) row->m_nFlashLast = look.hiliteDuration;
    }
    // A new size alone counts as a bid update. No text is marked here or for the ask, because
    // CellText makes the bid, ask and size columns straight from the record.
    if ((change.bits & BidChanged) || change.bidSize >= 0) {
        row->PushBidTickColor(char16_t(quint8(q->m_BidTick)));
        if (flash) row->m_nFlashBid = look.hiliteDuration;
    }
    if ((change.bits & AskChanged) || change.askSize >= 0) {
        row->PushAskTickColor(char16_t(quint8(q->m_AskTick)));
        if (flash) row->m_nFlashAsk = look.hiliteDuration;
    }
    if (change.bits & (HighChanged | LowChanged)) {
        // High and low follow a rule of their own: without finiteHilite they flash in every row,
        // although TakesHighlight then refuses the row and its last, bid and ask do not flash.
        const bool hiLowFlash = look.hiliteHiLow && look.hiliteType != 1 &&
                                (!look.finiteHilite || look.hiliteAll || look.hiliteSymbols.contains(row->m_strSymbol));
        // A new high or low stays lit for at least 5 counts: a duration of 3 becomes 5, one of 8
        // stays 8.
        const int hiLowDuration = std::max(look.hiliteDuration, 5);
        if ((change.bits & HighChanged) && hiLowFlash) row->m_nFlashHigh = hiLowDuration;
        if ((change.bits & LowChanged) && hiLowFlash) row->m_nFlashLow = hiLowDuration;
    }
    if (change.bits & HighChanged) texts |= TextHigh | TextHighChg;
    if (change.bits & LowChanged) texts |= TextLow | TextLowChg;
    if (change.bits & OpenChanged) texts |= TextOpen | TextOpenChg;
    if (change.volume >= 0) texts |= TextVolume;
    if (change.volumeBits & (UpVolume | DownVolume | UnchVolume)) texts |= TextUpDown;
    TakeValues(*row);
    // Added to what is already pending, since several changes may arrive before the row is read;
    // assigning would lose the earlier ones.
    row->m_staleTexts |= texts;
    return true;
}

// Takes one step off each running flash and returns the rows where at least one ended. A row
// appears once even if several end together, and a counter already at 0 is not reported again.
std::vector<int> CStockWatchRows::CountDown()
{
    std::vector<int> ended;
    for (int i = 0; i < Count(); ++i) {
        CSwRow& row = *m_rows[size_t(i)];
        if (row.IsTitle()) continue;
        bool done = false;
        for (qint32* counter :
             {&row.m_nFlashLast, &row.m_nFlashBid, &row.m_nFlashAsk, &row.m_nFlashHigh, &row.m_nFlashLow})
            if (*counter > 0 && --*counter == 0) done = true;
        // An alert counter of 99999 is not counted down, so such an alert does not end here.
        if (row.m_nFlashAlert > 0 && row.m_nFlashAlert != 99999 && --row.m_nFlashAlert == 0) done = true;
        if (done) ended.push_back(i);
    }
    return ended;
}

void CStockWatchRows::ResetHighlights(const CStockWatchLook& look)
{
    for (const auto& row : m_rows) {
        if (row->IsTitle() || row->IsSpread() || !row->m_pQuote) continue;
        if (TakesHighlight(*row, look))
            row->m_bFlags |= CSwRow::ValueHighlight;
        else
            row->m_bFlags &= quint8(~CSwRow::ValueHighlight);
        // Running flashes stop at once so that none started under the old settings lives on. The
        // alert counter is left alone.
        row->m_nFlashLast = row->m_nFlashBid = row->m_nFlashAsk = row->m_nFlashHigh = row->m_nFlashLow = 0;
    }
}

// Only marks the texts stale; they are made with the settings passed to CellText at the next read,
// so those given here are not needed.
void CStockWatchRows::RefreshTexts(const CStockWatchLook&)
{
    for (const auto& row : m_rows) {
        if (row->IsTitle() || !row->m_pQuote) continue;
        TakeValues(*row);
        row->m_staleTexts = AllTexts;
    }
}

std::vector<int> CStockWatchRows::ApplySpread(const CSpreadInfo& spread, const CStockWatchLook& look)
{
    std::vector<int> changed;
    // All rows are searched, since the same spread may stand in more than one.
    for (int i = 0; i < Count(); ++i) {
        CSwRow& row = *m_rows[size_t(i)];
        if (!row.IsSpread() || row.m_strSymbol != spread.m_name) continue;
        // The row keeps pointing at the caller's object, and sorting reads it later, so it has to
        // outlive the row's use of it. The cast is needed because the field is not const.
        row.m_pSpread = const_cast<CSpreadInfo*>(&spread);
        // The spread's own value, without fixed decimals, and its change against the closes.
        row.m_chChangeTick = spread.m_tick;
        // Up to ten significant digits without trailing zeros, so 1.5 shows as "1.5" and not
        // "1.50".
        row.m_szLast.Set(QString::number(spread.m_value, 'g', 10));
        row.m_szChange.Set(SwChange(spread.m_change, look.precision));
        changed.push_back(i);
    }
    return changed;
}

QString CStockWatchRows::CellText(int index, int column, const CStockWatchLook& look) const
{
    CWatchRow* row = WatchRow(index);
    if (!row || row->m_strDisplay.isEmpty() || column < 0 || column >= ColumnCount) return {};
    // The name needs neither a quote nor an entitlement, so it is answered before any texts are
    // made.
    if (column == 0) return row->m_strDisplay;
    // The texts are a cache of the record's values: made here, at the row's first read after its updates.
    if (row->m_staleTexts) {
        FillTexts(*row, look, row->m_staleTexts);
        row->m_staleTexts = 0;
    }
    if (row->IsTitle()) return {};
    if (row->IsSpread()) {
        if (column == 1) return row->m_szLast.Text();
        if (column == 2) return row->m_szChange.Text();
        return {};
    }
    const CQuoteInfo* q = row->m_pQuote;
    const CMdxInfo* imb = row->m_pImbalance;
    const CItemInfo* pos = row->m_pPosition;
    const bool option = q && q->m_Instrument == 'O';
    const bool trades = (row->m_bFlags & CSwRow::TradeEntitled) != 0;
    const bool quotes = (row->m_bEntitled & CSwRow::BidAskEntitled) != 0;
    const int dec = look.precision;
    // Columns that return a row text use the cache filled above; the others are formatted from the
    // records at each call, so they need no stale bit but check the entitlement themselves.
    switch (column) {
    case 1: return row->m_szLast.Text();
    case 2: return row->m_szChange.Text();
    case 3: return row->m_szPctChange.Text();
    case 4:
    case 5:
        // Until the open price is set, and if the settings ask for it, bid and ask show the low
        // and high indicator of the imbalance record. An indicator of 0 falls through to the
        // quote's own price.
        if (look.opgBidAsk && q && q->m_OpenPrice <= 0 && imb) {
            const double opening = column == 4 ? imb->IndicatorLow : imb->IndicatorHigh;
            if (opening != 0) return SwPrice(opening, dec);
        }
        return q && quotes ? SwPrice(column == 4 ? q->m_BidPrice : q->m_AskPrice, dec) : QString();
    case 6:
        if (!q || !quotes) return {};
        // An unknown size counts as 0 here, so both sides of the "x" have a number; columns 24 and
        // 25 leave it empty instead.
        return SwSize(std::max(q->m_BidSize, 0), look.sizeHundreds) + QLatin1Char('x') +
               SwSize(std::max(q->m_AskSize, 0), look.sizeHundreds);
    case 7: return row->m_szVolume.Text();
    case 8: return row->m_szHigh.Text();
    case 9: return row->m_szLow.Text();
    case 10: return row->m_szOpen.Text();
    case 11: return row->m_szLastSize.Text();
    case 13: return q && trades ? q->m_updateTime : QString();
    case 16: return row->m_szClose.Text();
    case 18: return row->m_szAvgVolume.Text();
    // Both sides must have a price, or the difference would only be the size of the one that is
    // there.
    case 19: return q && quotes && q->m_BidPrice > 0 && q->m_AskPrice > 0 ? SwChange(q->m_spread, dec) : QString();
    case 20: return row->m_szOpenChg.Text();
    case 21: return row->m_szPctOpenChg.Text();
    case 24: return q && quotes ? SwSize(q->m_BidSize, look.sizeHundreds) : QString();
    case 25: return q && quotes ? SwSize(q->m_AskSize, look.sizeHundreds) : QString();
    case 31: return q && trades ? SwPrice(q->m_vwap, dec) : QString();
    case 32: return row->m_szUpVolume.Text();
    case 33: return row->m_szDownVolume.Text();
    case 34: return row->m_szUnchVolume.Text();
    case 35: return q && trades ? q->m_CompanyName : QString();
    case 36: return q && trades ? QString::number(row->m_dPctRange, 'f', 2) : QString();
    case 50: return row->m_szHighChg.Text();
    case 51: return row->m_szPctHighChg.Text();
    case 52: return row->m_szLowChg.Text();
    case 53: return row->m_szPctLowChg.Text();
    case 54: return row->m_szOpenGap.Text();
    case 55: return row->m_szPctOpenGap.Text();
    case 57: return q && trades ? q->m_Underlying : QString();
    case 58: return q && quotes ? SwPrice(q->m_mid, dec) : QString();
    case 59:
        if (!q || !trades) return {};
        // A text too short for a full date is shown as it came instead of being formatted.
        return q->m_ExDivDate.size() < 8 ? q->m_ExDivDate : FormatDateForDisplay(q->m_ExDivDate);
    // The sign is dropped because SwGrouped returns nothing for a negative number; no imbalance
    // shows as empty, not 0.
    case 17: return imb && imb->Imbalance ? SwGrouped(std::abs(qint64(imb->Imbalance))) : QString();
    case 22: return imb && imb->IndicatorLow > 0 ? SwPrice(imb->IndicatorLow, dec) : QString();
    case 23: return imb && imb->IndicatorHigh > 0 ? SwPrice(imb->IndicatorHigh, dec) : QString();
    case 26: return pos ? SwParenNegative(pos->m_netQty) : QString();
    case 27: return pos ? SwMoney(pos->m_realized) : QString();
    case 28: return pos ? SwMoney(pos->m_unrealized) : QString();
    case 29: return pos ? SwMoney(pos->m_realized + pos->m_unrealized) : QString();
    case 30: return QString::number(pos ? pos->m_AvgGainPerShare : 0.0, 'f', 4);
    case 37: return q && trades ? SwPrice(q->m_High52Week, dec) : QString();
    case 38: return q && trades ? SwPrice(q->m_Low52Week, dec) : QString();
    case 39: return imb && imb->SecondPriceHigh > 0 ? SwPrice(imb->SecondPriceHigh, dec) : QString();
    case 40: return imb && imb->SecondPriceLow > 0 ? SwPrice(imb->SecondPriceLow, dec) : QString();
    case 41: return option && trades ? QString::number(q->m_delta, 'f', 3) : QString();
    case 42: return option && trades ? QString::number(q->m_gamma, 'f', 3) : QString();
    case 43: return option && trades ? QString::number(q->m_theta, 'f', 3) : QString();
    case 44: return option && trades ? QString::number(q->m_vega, 'f', 3) : QString();
    case 45: return option && trades ? QString::number(q->m_rho, 'f', 3) : QString();
    case 46: return option && trades ? QString::number(q->m_theoPrice, 'f', 3) : QString();
    // The volatility is stored as a fraction: 0.25 shows as "25.00".
    case 47: return option && trades ? QString::number(q->m_impliedVol * 100, 'f', 2) : QString();
    case 48:
    case 49:
    case 56: {
        if (!q || !trades || (q->m_Instrument != 'O' && q->m_Instrument != 'E')) return {};
        // An instrument of these two kinds without a position shows zero, while others leave the
        // cell empty.
        if (!pos) return QStringLiteral("0.00");
        return SwMoney(column == 48 ? pos->m_Delta : column == 49 ? pos->m_Gamma : pos->m_Theta);
    }
    default: return {};
    }
}

QByteArray CStockWatchRows::EncodeList() const
{
    QStringList lines;
    for (const auto& row : m_rows) {
        // Titles are tested before empty names, so a title without text is written as "*" and not
        // as a blank row.
        if (row->IsTitle())
            lines << QLatin1Char('*') + row->m_strDisplay;
        else if (row->m_strDisplay.isEmpty())
            lines << kSwBlankLine;
        else
            lines << row->m_strDisplay;
    }
    return SymbolListFile::EncodeLines(lines);
}

QStringList CStockWatchRows::DecodeLines(const QByteArray& input)
{
    return SymbolListFile::DecodeLines(input, MaxLineLength, MaxFileBytes);
}

// Adds to the rows already there without clearing them. When truncated comes back true, the rows
// read before the bound was hit remain in the list.
void CStockWatchRows::LoadLines(const QStringList& lines, int limit, bool& truncated)
{
    truncated = false;
    // Every symbol line counts, a symbol shown twice too: the rows a file brings, and the work of
    // every quote of a symbol on them, stay within the limit however often a file repeats it.
    // Titles and blank rows count towards the bound on rows: each costs as much as a symbol's.
    int symbols = 0, rows = 0;
    for (const QString& line : lines) {
        // Tested before the row is made, so exactly MaxRows lines are taken and truncated is set
        // only when one more follows.
        if (rows++ >= MaxRows) {
            truncated = true;
            return;
        }
        if (line == kSwBlankLine) {
            InsertBlank(-1);
        } else if (line.startsWith(QLatin1Char('*'))) {
            InsertTitle(-1, line.mid(1));
        } else {
            // The first symbol over the limit ends the load, so titles and blank rows after it are
            // not taken either.
            if (symbols >= limit) {
                truncated = true;
                return;
            }
            ++symbols;
            InsertSymbol(-1, line.trimmed().toUpper());
        }
    }
}

QString CStockWatchRows::ListPath(const QString& folder, const QString& name)
{
    QString file = name.trimmed();
    // The ending is added only if missing in any case: "tech" becomes "tech.stk", while "Tech.STK"
    // stays as it is.
    if (!file.endsWith(QStringLiteral(".stk"), Qt::CaseInsensitive)) file += QStringLiteral(".stk");
    // An empty name has become just ".stk" by now and is refused along with any name that is not
    // plain; the caller gets an empty path.
    if (!DataFile::IsPlainName(file) || file == QStringLiteral(".stk")) return {};
    return QDir(folder).filePath(file);
}
