/*
 * Turns the value behind a position column into the text a cell shows. Cell first works through
 * the reasons to leave a cell blank, then fetches the value with CellValue and hands it to
 * CellNumber in the format CellFormat picks for the column. TotalCell uses the same formats but a
 * shorter set of tests, and WidestText sends a made-up wide value down the same path, so a change
 * to a format reaches rows, totals and widths together. Nothing is kept between calls; settings
 * arrive in Options.
 */
#include "windows/positions/PosCellText.h"

#include <QChar>
#include <QLatin1String>
#include <cmath>

#include "core/cache/QuoteInfo.h"
#include "core/global/NumberFormat.h"
#include "protocol/texts/Formatting.h"
#include "windows/positions/PositionRow.h"

namespace PosCellText {

namespace {

using namespace PosColumns;

enum class Fmt {
    Text,
    Qty,
    QtyParens,
    Money,
    Price,
    Avg,
    Chg,
    Size,
    Pct,
    Decimals2,
    Decimals3,
    Decimals4,
    Vol,
    Strike
};

// A column without a case here is formatted as money, and MoneyHidden then applies to it too. A
// new column of another kind therefore needs its own case. Size also falls to the default, but
// Cell builds its text before asking for a format.
Fmt CellFormat(int c)
{
    switch (c) {
    case Sym:
    case Acct:
    case Group:
    case ExtraText:
    case Expiration:
    case Underlying:
    case CallPut:
    case Inst:
    case Description:
    case Currency:
    case AcctDesc:
    case LocateBroker:
    case BoGroup: return Fmt::Text;
    case QtyBot:
    case QtySld:
    case Exes:
    case QtySldLong:
    case QtySldShort:
    case TotalQty:
    case Located: return Fmt::Qty;
    case Pos:
    case OpgPos:
    case DayPos: return Fmt::QtyParens;
    case Last:
    case Opp:
    case Close:
    case PullBack:
    case Bid:
    case Ask:
    case Open:
    case High:
    case Low:
    case Vwap:
    case BuyVar:
    case SellVar:
    case PosPctChg:
    case High52:
    case Low52:
    case MarkToMkt: return Fmt::Price;
    case PosAvgPrc:
    case AepBot:
    case AepSld:
    case AepSldLong:
    case AepSldShort: return Fmt::Avg;
    case OppChg:
    case Chg:
    case OpenChg: return Fmt::Chg;
    case BidSize:
    case AskSize:
    case LastSize: return Fmt::Size;
    case PctChg:
    case PctOfPort: return Fmt::Pct;
    case ImpVol: return Fmt::Decimals2;
    case Delta:
    case Gamma:
    case Theta:
    case Vega:
    case Rho:
    case TheoPrice: return Fmt::Decimals3;
    case PnlPerShare: return Fmt::Decimals4;
    case Volume: return Fmt::Vol;
    case Strike: return Fmt::Strike;
    default: return Fmt::Money;
    }
}

// The ranges compare column numbers, both ends included, so they depend on the order of the
// PosColumns enumeration. A column inserted or moved inside a range becomes subject to the quote
// and market tests in Cell.
bool CellIsOptionValue(int c)
{
    return (c >= Expiration && c <= CallPut) || (c >= Delta && c <= PosDelta) || c == PosGamma ||
           (c >= PosTheta && c <= DeltaLev);
}

QString CellNumber(double v, Fmt fmt, const Options& o)
{
    // Bound before the switch, so the number settings must be present even for formats that never
    // read them.
    const CNumberFormat& nf = *o.numbers;
    switch (fmt) {
    // The cast drops any fraction toward zero, 149.9 becoming 149, and the value has to fit an
    // int.
    case Fmt::Qty: return FormatIntGrouped(int(v), true, false);
    case Fmt::QtyParens: return FormatIntGrouped(int(v), true, true);
    case Fmt::Money: return FormatMoney(v, false, true);
    case Fmt::Price: return nf.FormatPriceDefault(v);
    case Fmt::Avg: return nf.FormatAmount(v, o.avgPricePrec);
    case Fmt::Chg:
        return FormatPriceDecimals(v, nf.m_numberSettings.precision, nf.m_numberSettings.parentheses,
                                   nf.m_numberSettings.minPrecision);
    case Fmt::Size: return FormatShareSize(int(v), o.sizeHundreds, false);
    case Fmt::Pct: return FormatPriceDecimals(v, 2, false, false);
    // A stored 0.2534 is shown as 25.34.
    case Fmt::Decimals2: return nf.FormatAmount(v * 100, 2); // implied volatility as a percentage
    case Fmt::Decimals3: return nf.FormatAmount(v, 3);
    case Fmt::Decimals4: return nf.FormatAmount(v, 4);
    case Fmt::Vol:
        return FormatCountInThousands(int(v), nf.m_numberSettings.volThousands, int(nf.m_numberSettings.volThreshold));
    case Fmt::Strike: return FormatDoubleGrouped(v, false);
    case Fmt::Text: break;
    }
    // Reached for Text only, whose string Cell returns without coming here.
    return {};
}

// A value as wide as the column's format shows.
double WidestValue(Fmt fmt)
{
    switch (fmt) {
    case Fmt::Qty:
    case Fmt::Size: return 9999999;
    case Fmt::QtyParens: return -9999999;
    case Fmt::Money: return -99999999.99;
    case Fmt::Price:
    case Fmt::Avg: return 99999.9999;
    case Fmt::Chg: return -9999.9999;
    case Fmt::Pct: return -999.99;
    // Given before the scaling in CellNumber: -9.9999 times 100 is -999.99, the width wanted.
    case Fmt::Decimals2: return -9.9999;
    case Fmt::Decimals3:
    case Fmt::Decimals4: return -999.9999;
    case Fmt::Vol: return 999999999;
    case Fmt::Strike: return 9999.5;
    case Fmt::Text: break;
    }
    return 0;
}

// A row whose money is not valued (a futures contract without its point value) shows no money.
bool MoneyHidden(const CPositionItemEx& p, Fmt fmt)
{
    return fmt == Fmt::Money && (p.m_exFlags & CPositionItemEx::Unvalued);
}

// The quote's trade fields and its bid and ask fields: shown only for a market the station is
// entitled to (its trade and its quote entitlement are the one bit of the quote's service).
bool QuoteDataColumn(int c)
{
    switch (c) {
    case Last: case OppChg: case Chg: case Close: case Bid: case Ask: case Size: case BidSize: case AskSize:
    case LastSize: case Open: case High: case Low: case Volume: case OpenChg: case Vwap: case PctChg: case High52:
    case Low52: return true;
    default: return false;
    }
}

// The quote's instrument decides which option values a row shows.
bool CellShownForQuote(const CQuoteInfo& q, int c)
{
    // Expiration is tested as an option value too, yet it takes the default branch and so shows
    // for every instrument.
    const char inst = q.m_Instrument;
    switch (c) {
    case Strike:
    case CallPut:
    case Gamma:
    case Theta:
    case Vega:
    case Rho:
    case TheoPrice:
    case ImpVol: return inst == 'O';
    case Delta:
    case PosDelta:
    case PosGamma:
    case PosTheta:
    case DeltaExp:
    case DeltaLev: return inst == 'O' || inst == 'E';
    default: return true;
    }
}

} // namespace

QString Cell(const CPositionRow& row, int c, const Options& o)
{
    // This must come first: the position is dereferenced on the next line, and the later tests
    // expect a column number within range.
    if (!row.HasPosition() || c < 0 || c >= Count || c == Conver || c == Hedges) return {};
    const CPositionItemEx& p = *row.m_position;
    const CQuoteInfo* q = row.m_quote;
    if (IsBackOfficeColumn(c) && !o.values.backOffice) return {};
    if (IsQuoteColumn(c) && !q) return {};
    // An empty marketEnabled counts as every market enabled; it is tested before the call because
    // calling an empty std::function throws. Passing this line also guarantees a quote for the
    // Size branch below, which reads it unchecked.
    if (QuoteDataColumn(c) && (!q || (o.marketEnabled && !o.marketEnabled(q->m_QuoteService)))) return {};
    if (CellIsOptionValue(c) &&
        (!q || !CellShownForQuote(*q, c) || (o.marketEnabled && !o.marketEnabled(q->m_QuoteService))))
        return {};
    // An average over no shares has no meaning, so the buy and sell columns stay blank until at
    // least one share was traded on that side.
    if (c == BuyVar && p.m_SharesBot < 1) return {};
    if (c == SellVar && p.m_SharesSld < 1) return {};
    if (c == Size)
        return FormatShareSize(q->m_BidSize, o.sizeHundreds, false) + QLatin1String(" x ") +
               FormatShareSize(q->m_AskSize, o.sizeHundreds, false);
    const Fmt fmt = CellFormat(c);
    // Leverage has the money format as well, so on an unvalued row it is blank rather than N/A.
    if (MoneyHidden(p, fmt)) return {};
    const CellData v = CellValue(row, c, o.values);
    if (fmt == Fmt::Text) return v.text;
    if (c == Leverage && v.number == 0) return QStringLiteral("N/A");
    QString text = CellNumber(v.number, fmt, o);
    // Only an up or down tick adds a mark; any other tick value leaves the bare price.
    if (c == Last && o.showLastTick && q) {
        if (q->m_LastTick == 'U')
            text.prepend(QLatin1String("+ "));
        else if (q->m_LastTick == 'D')
            text.prepend(QLatin1String("- "));
    }
    return text;
}

// The total needs a record but does not go through HasPosition, and neither the quote nor the
// market entitlement is tested. IsTotalColumn alone decides which columns are filled.
QString TotalCell(const CPositionRow& total, int c, const Options& o)
{
    if (!total.m_position || !IsTotalColumn(c) || MoneyHidden(*total.m_position, CellFormat(c))) return {};
    const CellData v = CellValue(total, c, o.values);
    if (c == Leverage && v.number == 0) return QStringLiteral("N/A");
    return CellNumber(v.number, CellFormat(c), o);
}

QString WidestText(int column, const Options& options)
{
    // The symbol has the Text format, so without this line it would get the empty string of the
    // other text columns.
    if (column == Sym) return QStringLiteral("MMMM 270115C100");
    const Fmt fmt = CellFormat(column);
    // The settings are tested here because CellNumber dereferences them at once; without them the
    // result is empty.
    return fmt == Fmt::Text || !options.numbers ? QString() : CellNumber(WidestValue(fmt), fmt, options);
}

} // namespace PosCellText
