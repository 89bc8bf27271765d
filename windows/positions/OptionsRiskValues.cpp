/*
 * Turns one row, a hedge aggregate plus the underlying's quote record, into numbers, texts,
 * colours and a sort order, and sums rows for the totals. ValuesOf copies the aggregate's figures
 * into a COrValues; CellValue picks one of them, or a quote figure, by column, and the money
 * texts, the sign colours and the numeric sort build on that same number. HasQuoteData gates the
 * quote columns. Nothing is cached here, so a call sees the aggregate as it stands at that moment;
 * ToggleAutoHedge is the function that writes back to it.
 */
#include "windows/positions/OptionsRiskValues.h"

#include "core/global/NumberFormat.h"

#include "core/cache/ItemInfo.h"
#include "core/cache/QuoteInfo.h"
#include "protocol/texts/Formatting.h"

void COrValues::Add(const COrValues& o)
{
    posDelta += o.posDelta;
    posGamma += o.posGamma;
    posTheta += o.posTheta;
    real += o.real;
    unreal += o.unreal;
    daily += o.daily;
    netQty += o.netQty;
}

namespace OptionsRisk {

namespace {

// Zero takes the neutral text colour, and so does a NaN, because both comparisons fail.
Colour OrSign(double v, Colour above, Colour below)
{
    return v > 0 ? above : v < 0 ? below : Colour::Text;
}

} // namespace

COrValues ValuesOf(const CItemInfo& a)
{
    COrValues v;
    // The slots of m_optionTotals are positional: 0 delta, 1 gamma, 2 theta.
    v.posDelta = a.m_optionTotals[0];
    v.posGamma = a.m_optionTotals[1];
    v.posTheta = a.m_optionTotals[2];
    v.real = a.m_realized;
    v.unreal = a.m_unrealized;
    v.daily = a.m_DayPnl;
    v.netQty = double(a.m_netQty);
    return v;
}

bool HasQuoteData(const COptionsRiskRow& row)
{
    const CQuoteInfo* q = row.m_quote;
    // A record can exist before it holds data, so the pointer alone is not enough: one set bit in
    // one of the three flag words is required.
    return q && (q->m_ValidFlags[0] | q->m_ValidFlags[1] | q->m_ValidFlags[2]) != 0;
}

double CellValue(const COptionsRiskRow& row, int column)
{
    if (!row.m_aggregate) return 0;
    const COrValues v = ValuesOf(*row.m_aggregate);
    switch (column) {
    case OrColumns::PosDelta: return v.posDelta;
    case OrColumns::Real: return v.real;
    case OrColumns::Unreal: return v.unreal;
    case OrColumns::TotalPnl: return v.TotalPnl();
    case OrColumns::DailyPnl: return v.daily;
    case OrColumns::PosGamma: return v.posGamma;
    case OrColumns::PosTheta: return v.posTheta;
    // 1 or 0 lets the filter and the sort treat the switch like a number column.
    case OrColumns::AutoHedge: return row.m_aggregate->m_autoHedge ? 1 : 0;
    case OrColumns::Volatility: return HasQuoteData(row) ? row.m_quote->Volatility() : 0;
    case OrColumns::Last: return HasQuoteData(row) ? row.m_quote->m_LastPrice : 0;
    case OrColumns::Chg: return HasQuoteData(row) ? row.m_quote->m_change : 0;
    default: return 0;
    }
}

Colour CellColour(const COptionsRiskRow& row, int column, const ColourRules& rules)
{
    if (!row.m_aggregate) return Colour::Text;
    const COrValues v = ValuesOf(*row.m_aggregate);
    // One colour for the whole row, whatever the column: with rowBy 0 and a net quantity of -5
    // each cell gets Short. With rowBy 1 and no quote record the row stays in the text colour.
    if (rules.byRow) {
        if (rules.rowBy == 0) return OrSign(v.netQty, Colour::Long, Colour::Short);
        if (rules.rowBy == 1 && row.m_quote) {
            const char tick = row.m_quote->m_LastTick;
            return tick == 'D' ? Colour::Negative : tick == 'U' ? Colour::Positive : Colour::Text;
        }
        return Colour::Text;
    }
    switch (column) {
    case OrColumns::Sym:
    case OrColumns::Acct: return OrSign(v.netQty, Colour::Long, Colour::Short);
    // The column's own sign decides here, not the position's: a long row with a gamma of -12 shows
    // that gamma in Short.
    case OrColumns::PosDelta:
    case OrColumns::PosGamma:
    case OrColumns::PosTheta: return OrSign(CellValue(row, column), Colour::Long, Colour::Short);
    case OrColumns::Real:
    case OrColumns::Unreal:
    case OrColumns::TotalPnl:
    case OrColumns::DailyPnl:
    case OrColumns::Chg: return OrSign(CellValue(row, column), Colour::Positive, Colour::Negative);
    default: return Colour::Text;
    }
}

COrValues Totals(const std::vector<const COptionsRiskRow*>& rows, bool addHidden, const std::vector<bool>& accepted)
{
    COrValues total;
    for (size_t i = 0; i < rows.size(); ++i) {
        const COptionsRiskRow* row = rows[i];
        if (!row || !row->m_aggregate) continue;
        const COrValues v = ValuesOf(*row->m_aggregate);
        const bool listed = row->m_listIndex >= 0;
        // An unlisted row joins only when it is flat, and an index past the end of accepted counts
        // as not accepted. With addHidden on, an accepted hidden row with net quantity 0 and 120
        // realized adds 120 to real; the same row with net quantity 3 adds nothing.
        const bool hiddenFlat = !listed && addHidden && v.netQty == 0 && i < accepted.size() && accepted[i];
        if (listed || hiddenFlat) total.Add(v);
    }
    return total;
}

namespace {
// CellText and TotalText both ask this, so a new amount column must be added here as well as to
// their value switches or it stays empty.
bool OrIsMoneyColumn(int column)
{
    switch (column) {
    case OrColumns::PosDelta:
    case OrColumns::Real:
    case OrColumns::Unreal:
    case OrColumns::TotalPnl:
    case OrColumns::DailyPnl:
    case OrColumns::PosGamma:
    case OrColumns::PosTheta: return true;
    default: return false;
    }
}
} // namespace

QString CellText(const COptionsRiskRow& row, int column, const CellFormat& format)
{
    const CItemInfo* a = row.m_aggregate;
    if (!a || a->m_key1.isEmpty()) return {};
    switch (column) {
    case OrColumns::Sym: return a->m_key1;
    case OrColumns::Acct: return a->m_key2;
    case OrColumns::Volatility:
        // The record holds a fraction: 0.235 is formatted as 23.5 with two decimals. CellValue
        // returns the unscaled 0.235, so the filter and the sort work on that.
        return HasQuoteData(row) ? NumberFormat().FormatAmount(row.m_quote->Volatility() * 100.0, 2) : QString();
    case OrColumns::Last: {
        if (!HasQuoteData(row)) return {};
        const QString price =
            FormatPriceDecimals(row.m_quote->m_LastPrice, format.priceDecimals, format.parentheses, format.minPrecision);
        if (format.showLastTick && row.m_quote->m_LastTick == 'U') return QStringLiteral("+ ") + price;
        if (format.showLastTick && row.m_quote->m_LastTick == 'D') return QStringLiteral("- ") + price;
        return price;
    }
    case OrColumns::Chg:
        // The change takes the price decimals but not the parentheses or minimum precision
        // settings, which apply to the last price.
        return HasQuoteData(row) ? FormatPriceDecimals(row.m_quote->m_change, format.priceDecimals, false, false)
                                 : QString();
    // The auto-hedge column falls through to an empty text, since the view draws its state as a
    // box.
    default: return OrIsMoneyColumn(column) ? FormatMoney(CellValue(row, column), false, true) : QString();
    }
}

QString WidestText(int column, const CellFormat& format)
{
    switch (column) {
    case OrColumns::Sym:
    case OrColumns::Acct:
    case OrColumns::AutoHedge: return {};
    // Measured with the parentheses on, so the sample has both of them as well as its digits.
    case OrColumns::Volatility: return FormatPriceDecimals(-999.99, 2, true, false);
    case OrColumns::Last:
        return (format.showLastTick ? QStringLiteral("+ ") : QString()) +
               FormatPriceDecimals(99999.99, format.priceDecimals, false, false);
    case OrColumns::Chg: return FormatPriceDecimals(-9999.99, format.priceDecimals, false, false);
    default: return FormatMoney(-99999999.99, false, true);
    }
}

QString TotalText(const COrValues& t, int column, bool chosen)
{
    if (!chosen || !OrIsMoneyColumn(column)) return {};
    switch (column) {
    case OrColumns::PosDelta: return FormatMoney(t.posDelta, false, true);
    case OrColumns::Real: return FormatMoney(t.real, false, true);
    case OrColumns::Unreal: return FormatMoney(t.unreal, false, true);
    case OrColumns::TotalPnl: return FormatMoney(t.TotalPnl(), false, true);
    case OrColumns::DailyPnl: return FormatMoney(t.daily, false, true);
    case OrColumns::PosGamma: return FormatMoney(t.posGamma, false, true);
    case OrColumns::PosTheta: return FormatMoney(t.posTheta, false, true);
    default: return {};
    }
}

int Compare(const COptionsRiskRow& a, const COptionsRiskRow& b, int column)
{
    if (!a.m_aggregate || !b.m_aggregate) return 0;
    switch (column) {
    // Texts compare case-sensitively, the default of QString::compare, so "ABC" sorts before
    // "abc".
    case OrColumns::Sym: return a.m_aggregate->m_key1.compare(b.m_aggregate->m_key1);
    case OrColumns::Acct: return a.m_aggregate->m_key2.compare(b.m_aggregate->m_key2);
    case OrColumns::Volatility:
    case OrColumns::Last:
    case OrColumns::Chg:
        if (!a.m_quote || !b.m_quote) return 0;
        [[fallthrough]];
    default: {
        if (column < 0 || column >= OrColumns::Filler) return 0;
        const double x = CellValue(a, column), y = CellValue(b, column);
        // Compared rather than subtracted, because a difference cast to int would lose fractions:
        // 0.2 against 0.5 gives -1 here, not 0.
        return x < y ? -1 : x > y ? 1 : 0;
    }
    }
}

bool AutoHedgeLive(bool managerMode, unsigned stationFlags)
{
    return !managerMode && (stationFlags & 0x800000u) != 0;
}

bool ToggleAutoHedge(COptionsRiskRow& row)
{
    if (!row.m_aggregate) return false;
    row.m_aggregate->m_autoHedge = !row.m_aggregate->m_autoHedge;
    // False means either switched off or no aggregate; the caller recalculates on true, so both
    // cases need no further work.
    return row.m_aggregate->m_autoHedge;
}

} // namespace OptionsRisk
