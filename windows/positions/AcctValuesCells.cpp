/*
 * Turns an account's aggregate into the texts, signs and limit bar of two lists of values. A
 * column number indexes the header and width tables and picks the amount in the switches, so these
 * must follow the enums. LimitOf reads the account record, and both the limit columns and the bar
 * go by its answer. No state is kept between calls, and a missing aggregate or account record
 * gives an empty text, a sign of 0 or a bar reading N/A.
 */
#include "windows/positions/AcctValuesCells.h"

#include <cmath>

#include "core/cache/ItemInfo.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/texts/Formatting.h"

namespace AcctValues {

namespace {

struct AvColumn {
    const char* header;
    int width;
};
// Entries stand in the order of AcctColumn, which indexes them. One entry too few still compiles
// and leaves the last column with a null header and width 0.
constexpr AvColumn kAvAcctColumns[AcctColumnCount] = {
    {"Net Liq", 90},       {"Maint Excess", 90}, {"Margin Equity", 90}, {"Exch Surplus", 0}, {"SMA", 0},
    {"Cash Available", 0}, {"Margin", 90},       {"Day BP", 90},        {"Night BP", 90},
};
constexpr AvColumn kAvPosColumns[PosColumnCount] = {
    {"Real P/L", 90},       {"Unreal P/L", 90},      {"Daily P/L", 0},        {"Total P/L", 90},
    {"Long Pos Value", 90}, {"Short Pos Value", 90}, {"Total Pos Value", 90},
};

constexpr qint32 kAvMarginFlag = 0x4000;
constexpr qint32 kAvBuyingPowerFlag = 0x40000000;
// The realised and the unrealised P/L count towards the buying power.
constexpr qint32 kAvLimitTakesPnlFlags = 0x10000 | 0x20000;

// Folds two cases, no aggregate and no account record in it, into one null, so a non-null answer
// also means the aggregate can be dereferenced.
const CAcctItem* AvAccount(const CItemInfo* aggregate)
{
    return aggregate ? aggregate->m_acct : nullptr;
}

QString AvWhole(double amount)
{
    return FormatMoney(amount, false, false);
}

// An account holding a contract without its point value: its dollar figures are not known.
bool AvUnvalued(const CItemInfo& aggregate)
{
    return aggregate.m_UnvaluedPositions > 0;
}

} // namespace

const char* AcctHeader(int column)
{
    return column >= 0 && column < AcctColumnCount ? kAvAcctColumns[column].header : "";
}

const char* PosHeader(int column)
{
    return column >= 0 && column < PosColumnCount ? kAvPosColumns[column].header : "";
}

int AcctDefaultWidth(int column)
{
    return column >= 0 && column < AcctColumnCount ? kAvAcctColumns[column].width : 0;
}

int PosDefaultWidth(int column)
{
    return column >= 0 && column < PosColumnCount ? kAvPosColumns[column].width : 0;
}

// With instrument 'E' the margin flag is tested first, so an account with both flags gets Margin.
// With 'F' the same flag chooses BuyingPower instead. A null account or another instrument has no
// limit.
Limit LimitOf(const CAcctItem* account)
{
    if (!account) return Limit::None;
    const qint32 flags = account->m_Flags;
    if (account->m_Instrument == 'E') {
        if (flags & kAvMarginFlag) return Limit::Margin;
        if (flags & kAvBuyingPowerFlag) return Limit::BuyingPower;
    } else if (account->m_Instrument == 'F' && (flags & kAvMarginFlag)) {
        return Limit::BuyingPower;
    }
    return Limit::None;
}

bool IsPnlColumn(int column)
{
    // Relies on the P/L columns standing together in PosColumn: a column put between RealPnl and
    // TotalPnl would count as one.
    return column >= RealPnl && column <= TotalPnl;
}

QString AcctText(const CItemInfo* aggregate, int column, const QString& notApplicable)
{
    const CAcctItem* a = AvAccount(aggregate);
    if (!a) return {};
    const Limit limit = LimitOf(a);
    // A limit that takes the positions' P/L in is not known without a contract's.
    if ((column == Margin || column == DayBp || column == NightBp) && limit != Limit::None &&
        (a->m_Flags & kAvLimitTakesPnlFlags) && AvUnvalued(*aggregate))
        return {};
    switch (column) {
    case NetLiq: return AvWhole(a->m_NetLiq);
    case MaintExcess: return AvWhole(a->m_MaintExcess);
    case MarginEquity: return AvWhole(a->m_Equity);
    case ExchSurplus: return AvWhole(a->m_ExchSurplus);
    case Sma: return AvWhole(a->m_SMA);
    case CashAvailable: return AvWhole(a->m_CashAvailable);
    // An account limited by margin shows its amount here and notApplicable in both buying power
    // columns; one limited by buying power shows the reverse.
    case Margin: return limit == Limit::Margin ? AvWhole(aggregate->m_MarginBp) : notApplicable;
    case DayBp: return limit == Limit::BuyingPower ? AvWhole(aggregate->m_DayBp) : notApplicable;
    case NightBp: return limit == Limit::BuyingPower ? AvWhole(aggregate->m_NightBp) : notApplicable;
    default: return {};
    }
}

namespace {
double AvPosValue(const CItemInfo& g, int column)
{
    switch (column) {
    case RealPnl: return g.m_Real;
    case UnrealPnl: return g.m_Unreal;
    case DailyPnl: return g.m_DayPnl;
    case TotalPnl: return g.m_TotalPnl;
    case LongValue: return g.m_LongValue;
    case ShortValue: return g.m_ShortValue;
    case TotalValue: return g.m_GrossValue;
    default: return 0;
    }
}
} // namespace

QString PosText(const CItemInfo* aggregate, int column)
{
    // The range check matters because AvPosValue answers 0 for an unknown column, which would be
    // shown as a real amount.
    if (!AvAccount(aggregate) || column < 0 || column >= PosColumnCount) return {};
    // An account holding a contract without its point value has no dollar figure to show.
    if (AvUnvalued(*aggregate)) return {};
    return FormatMoney(AvPosValue(*aggregate, column), false, IsPnlColumn(column));
}

QString AcctWidestText(int)
{
    return AvWhole(-999999999);
}

QString PosWidestText(int column)
{
    return FormatMoney(-99999999.99, false, IsPnlColumn(column));
}

int PosSign(const CItemInfo* aggregate, int column)
{
    if (!AvAccount(aggregate) || !IsPnlColumn(column)) return 0;
    const double v = AvPosValue(*aggregate, column);
    return v > 0 ? 1 : v < 0 ? -1 : 0;
}

Bar BarOf(const CItemInfo* aggregate, bool daySession, const BarTexts& texts)
{
    Bar bar;
    const CAcctItem* a = AvAccount(aggregate);
    bar.limit = LimitOf(a);
    if (bar.limit == Limit::None) {
        bar.label = texts.none;
        bar.used = texts.used + texts.na;
        bar.left = texts.left + texts.na;
        return bar;
    }
    // LimitOf gives None for a null account, so the aggregate is not null from here on. The
    // session only matters for buying power.
    const double limit = bar.limit == Limit::Margin ? aggregate->m_MarginBp
                         : daySession               ? aggregate->m_DayBp
                                                    : aggregate->m_NightBp;
    const double used = aggregate->m_BpUsed;
    bar.label = bar.limit == Limit::Margin ? texts.margin : texts.buyingPower;
    // The amount used leaves a contract without its point value out: neither it nor what is left is known.
    if (AvUnvalued(*aggregate)) {
        bar.used = texts.used + texts.na;
        bar.left = texts.left + texts.na;
        return bar;
    }
    // With a limit of 100000, 25000 used gives 0.25 and 150000 used gives 1. A limit of 0 matches
    // neither branch, so nothing is divided by it and the fraction stays 0.
    if (used >= limit && limit != 0)
        bar.fraction = 1;
    else if (limit > 0)
        bar.fraction = used / limit;
    // An amount used of -5000 against 100000 gives -0.05, which becomes 0 for the bar, while the
    // text below still shows the negative amount.
    if (!std::isfinite(bar.fraction) || bar.fraction < 0) bar.fraction = 0;
    bar.used = texts.used + QStringLiteral("%1 (%2%)").arg(AvWhole(used)).arg(bar.fraction * 100.0, 0, 'f', 1);
    bar.left = texts.left + AvWhole(aggregate->m_BpRemaining);
    return bar;
}

} // namespace AcctValues
