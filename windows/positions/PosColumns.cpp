/*
 * Turns a position row and a column id into the raw value behind that cell, and sorts the column
 * ids by how they filter, whether they may be totalled and where their value comes from. CellValue
 * is the way in: it sends quote columns to the quote record and reads the rest from the position
 * item or from texts stored on the row. The functions keep no state, but they lean on the enum's
 * ids and their order, so a new column must be placed and listed with care.
 */
#include "windows/positions/PosColumns.h"

#include <QDate>
#include <QLocale>
#include <cmath>

#include "core/cache/ItemInfo.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/DisplayNames.h"
#include "windows/positions/PositionRow.h"

namespace PosColumns {

// The default branch makes an unlisted id a number column, so a new text column must be named
// here. Conver and Hedges land there too, with the plain 0 that CellValue gives them. Ids below 0
// or from Count up take no filter.
Mode FilterMode(int column)
{
    switch (column) {
    case Sym:
    case Acct:
    case Group:
    case Underlying:
    case Inst:
    case BoGroup: return ModeValueList;
    case ExtraText:
    case Expiration:
    case CallPut:
    case Description:
    case Currency:
    case AcctDesc:
    case LocateBroker: return ModeText;
    case Size: return ModeNone;
    default: return column >= 0 && column < Count ? ModeNumber : ModeNone;
    }
}

// The ranges follow the enum's order: QtyBot to TotalPnl are ids 2 to 11, and Last, id 12, is out.
// An id inserted inside a range becomes a total column without a change here. MarkToMkt lies
// between PosDelta and PosGamma and is left out, which is why those two are named singly.
bool IsTotalColumn(int c)
{
    return (c >= QtyBot && c <= TotalPnl) || (c >= PosAvgPrc && c <= Located) || (c >= PnlPerShare && c <= DayExposure) ||
           c == DailyPnl || c == Value || c == BpUsed || c == PctOfPort || c == PosDelta || c == PosGamma ||
           (c >= PosTheta && c <= BpUsedNc);
}

// CellValue asks this first, so the list has to match the cases of PosQuoteValue: an id listed
// here without a case there gives an empty cell, and a case there without its id here is not
// reached.
bool IsQuoteColumn(int c)
{
    switch (c) {
    case Last: case OppChg: case Chg: case Close: case Bid: case Ask: case BidSize: case AskSize: case LastSize:
    case Open: case High: case Low: case Volume: case OpenChg: case Vwap: case Expiration: case Underlying:
    case Strike: case CallPut: case PctChg: case Description: case High52: case Low52: case Delta: case Gamma:
    case Theta: case Vega: case Rho: case TheoPrice: case ImpVol: return true;
    default: return false;
    }
}

bool IsBackOfficeColumn(int c)
{
    return c == Group || c == LocateBroker || c == BoGroup;
}

namespace {

CellData PosNumber(double n)
{
    return CellData{QString(), n, false};
}

CellData PosText(const QString& t, bool matchCase = false)
{
    return CellData{t, 0, matchCase};
}

// An exposure of -500 gives 500 with abs set and stays -500 without it.
double PosMagnitude(double v, bool abs)
{
    return abs ? std::fabs(v) : v;
}

// "%b %d, %y" of a "YYYYMMDD" date in the user's locale; empty when it is not a date.
QString PosExpirationText(const QString& yyyymmdd)
{
    // The text must fit the pattern, so "20300105" gives "Jan 05, 30" in an English locale, while
    // an empty or partial date gives an empty text.
    const QDate d = QDate::fromString(yyyymmdd, QStringLiteral("yyyyMMdd"));
    return d.isValid() ? QLocale().toString(d, QStringLiteral("MMM dd, yy")) : QString();
}

// Reads through both pointers without a test; CellValue makes sure of the position and the quote
// before it calls.
CellData PosQuoteValue(const CPositionRow& row, int c)
{
    const CQuoteInfo& q = *row.m_quote;
    const CPositionItemEx& p = *row.m_position;
    switch (c) {
    case Last: return PosNumber(q.m_LastPrice);
    // OppChg measures from the position item's m_ClosePrice, not the quote's: last 52 against 50
    // gives 2.
    case OppChg: return PosNumber(q.m_LastPrice - p.m_ClosePrice);
    case Chg: return PosNumber(q.m_change);
    case Close: return PosNumber(q.m_ClosePrice);
    case Bid: return PosNumber(q.m_BidPrice);
    case Ask: return PosNumber(q.m_AskPrice);
    case BidSize: return PosNumber(q.m_BidSize);
    case AskSize: return PosNumber(q.m_AskSize);
    case LastSize: return PosNumber(q.m_LastSize);
    case Open: return PosNumber(q.m_OpenPrice);
    case High: return PosNumber(q.m_HighPrice);
    case Low: return PosNumber(q.m_LowPrice);
    case Volume: return PosNumber(q.m_CumVolume);
    case OpenChg: return PosNumber(q.m_LastPrice - q.m_OpenPrice);
    case Vwap: return PosNumber(q.m_vwap);
    case Expiration: return PosText(PosExpirationText(q.m_Maturity));
    case Underlying: return PosText(q.m_Underlying, true);
    case Strike: return PosNumber(q.m_StrikePrice);
    // A zero m_PutCall gives an empty text here instead of a text holding a null character.
    case CallPut: return PosText(q.m_PutCall ? QString(QChar(q.m_PutCall)) : QString());
    case PctChg: return PosNumber(q.m_changePct);
    case Description: return PosText(q.m_description);
    case High52: return PosNumber(q.m_High52Week);
    case Low52: return PosNumber(q.m_Low52Week);
    case Delta: return PosNumber(q.m_delta);
    case Gamma: return PosNumber(q.m_gamma);
    case Theta: return PosNumber(q.m_theta);
    case Vega: return PosNumber(q.m_vega);
    case Rho: return PosNumber(q.m_rho);
    case TheoPrice: return PosNumber(q.m_theoPrice);
    case ImpVol: return PosNumber(q.m_impliedVol);
    default: return {};
    }
}

} // namespace

// Without a position item the cell is empty even for a quote column, because OppChg needs both
// records. o.backOffice isn't read, so the back-office columns give their values either way and
// hiding them is up to the caller.
CellData CellValue(const CPositionRow& row, int c, const Options& o)
{
    if (!row.m_position) return {};
    const CPositionItemEx& p = *row.m_position;
    if (IsQuoteColumn(c)) return row.m_quote ? PosQuoteValue(row, c) : CellData{};
    switch (c) {
    case Sym: return PosText(p.m_Sym, true);
    case Acct: return PosText(p.m_Acct);
    case QtyBot: return PosNumber(p.m_SharesBot);
    case QtySld: return PosNumber(p.m_SharesSld);
    case Pos: return PosNumber(p.m_position);
    case Unreal: return PosNumber(p.m_Unreal);
    case Real: return PosNumber(p.m_Real);
    case Exes: return PosNumber(p.m_tickets);
    case DollarsBot: return PosNumber(p.m_DollarsBot);
    case DollarsSld: return PosNumber(p.m_DollarsSld);
    case OpgPos: return PosNumber(p.m_OpeningPosition);
    case TotalPnl: return PosNumber(p.m_TotalPnl);
    case Group: return PosText(row.m_groupId);
    case Opp: return PosNumber(p.m_ClosePrice);
    case PosAvgPrc: return PosNumber(p.m_avgPrice);
    case QtySldLong: return PosNumber(p.m_SharesSldLong);
    case QtySldShort: return PosNumber(p.m_SharesSldShort);
    case DollarsSldLong: return PosNumber(p.m_DollarsSldLong);
    case DollarsSldShort: return PosNumber(p.m_DollarsSldShort);
    case AepBot: return PosNumber(p.m_avgBot);
    case AepSld: return PosNumber(p.m_avgSld);
    case AepSldLong: return PosNumber(p.m_avgSldLong);
    case AepSldShort: return PosNumber(p.m_avgSldShort);
    case TotalQty: return PosNumber(p.m_totalShares);
    case Fees: return PosNumber(p.m_Fees);
    case NetPnl: return PosNumber(p.m_NetPnl);
    case Located: return PosNumber(p.m_Locate);
    case PnlPerShare: return PosNumber(p.m_GainPerShare);
    case DayPos: return PosNumber(p.m_dayNet);
    case Leverage: return PosNumber(p.m_CostWeight);
    case Exposure: return PosNumber(PosMagnitude(p.m_CostValue, o.expAbs));
    case DayExposure: return PosNumber(PosMagnitude(p.m_DayCostValue, o.expAbs));
    case ExtraText: return PosText(row.m_extraText);
    case PullBack: return PosNumber(p.m_OffBestPerShare);
    case BuyVar: return PosNumber(p.m_BuyVsVwap);
    case SellVar: return PosNumber(p.m_SellVsVwap);
    case PosPctChg: return PosNumber(p.m_ChangeFromAvgPct);
    case DailyPnl: return PosNumber(p.m_DayPnl);
    case Value: return PosNumber(p.m_marketValue);
    case Inst: return PosText(CDisplayNames::InstrumentName(p.m_Instrument));
    case BpUsed: return PosNumber(p.m_BpUsed);
    case PctOfPort: return PosNumber(p.m_share);
    case PosDelta: return PosNumber(p.m_Delta);
    case MarkToMkt: return PosNumber(p.m_MarkToMkt);
    case PosGamma: return PosNumber(p.m_Gamma);
    case Currency: return PosText(row.m_currency);
    case AcctDesc: return PosText(row.m_acctDescription);
    case LocateBroker: return PosText(p.m_LocateBroker);
    case PosTheta: return PosNumber(p.m_Theta);
    case DeltaExp: return PosNumber(p.m_DeltaDollars);
    case DeltaLev: return PosNumber(p.m_DeltaDollarsWeight);
    case RealNc: return PosNumber(p.m_RealNative);
    case UnrealNc: return PosNumber(p.m_UnrealNative);
    case TotalNc: return PosNumber(p.m_TotalPnlNative);
    case NetNc: return PosNumber(p.m_NetPnlNative);
    case BpUsedNc: return PosNumber(p.m_BpUsedNative);
    case BoGroup: return PosText(row.m_boGroupId);
    default: return {}; // Conver, Hedges, Size and numbers outside the columns
    }
}

} // namespace PosColumns
