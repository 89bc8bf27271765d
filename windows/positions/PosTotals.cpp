/*
 * Keeps the total row's figures up to date without adding up all rows on each change. KindOf
 * decides whether a row counts, Count takes a snapshot of its values into the row and adds it to
 * the running sums, and Uncount subtracts that same snapshot. Finish then derives the total record
 * from the sums, so it has to follow any direct Count or Uncount; Rebuild and Update call it
 * themselves. The sums and the snapshots held by the rows must match, or later subtractions would
 * leave the total off.
 */
#include "windows/positions/PosTotals.h"

#include <cmath>

#include "core/cache/ItemInfo.h"

namespace {

using F = CPosTotalShare;

// Copies the values because the position record may have changed by the time the row is taken out
// again. The row must have a position record.
void TotalsShareOf(const CPositionRow& row, CPosTotals::Kind kind, CPosTotalShare& s)
{
    const CPositionItemEx& p = *row.m_position;
    double* v = s.m_value;
    v[F::Position] = p.m_position;
    v[F::DayPosition] = p.m_dayNet;
    v[F::Executions] = p.m_tickets;
    v[F::TotalQty] = p.m_totalShares;
    v[F::Unreal] = p.m_Unreal;
    v[F::Fees] = p.m_Fees;
    v[F::TotalPnl] = p.m_TotalPnl;
    v[F::NetPnl] = p.m_NetPnl;
    // Exposure is added as an absolute amount, so long and short do not cancel: 5000 and -3000
    // make 8000.
    v[F::Exposure] = std::fabs(p.m_CostValue);
    v[F::DayExposure] = std::fabs(p.m_DayCostValue);
    v[F::DailyPnl] = p.m_DayPnl;
    v[F::Value] = p.m_marketValue;
    v[F::BpUsed] = p.m_BpUsed;
    v[F::PctOfPort] = p.m_share;
    v[F::PosDelta] = p.m_Delta;
    v[F::PosGamma] = p.m_Gamma;
    v[F::PosTheta] = p.m_Theta;
    v[F::DeltaExp] = p.m_DeltaDollars;
    v[F::SharesBot] = p.m_SharesBot;
    v[F::DollarsBot] = p.m_DollarsBot;
    v[F::SharesSld] = p.m_SharesSld;
    v[F::DollarsSld] = p.m_DollarsSld;
    v[F::Real] = p.m_Real;
    v[F::OpeningPosition] = p.m_OpeningPosition;
    v[F::TicketsBot] = p.m_TicketsBot;
    v[F::TicketsSld] = p.m_TicketsSld;
    v[F::SharesSldLong] = p.m_SharesSldLong;
    v[F::DollarsSldLong] = p.m_DollarsSldLong;
    v[F::SharesSldShort] = p.m_SharesSldShort;
    v[F::DollarsSldShort] = p.m_DollarsSldShort;
    v[F::Locate] = p.m_Locate;
    v[F::Cost] = std::fabs(p.m_PositionCost);
    v[F::RealNc] = p.m_RealNative;
    v[F::UnrealNc] = p.m_UnrealNative;
    v[F::TotalNc] = p.m_TotalPnlNative;
    v[F::NetNc] = p.m_NetPnlNative;
    v[F::BpUsedNc] = p.m_BpUsedNative;
    // Averages are weighted by absolute position. Example: 100 shares gaining 0.50 and 300 gaining
    // 0.10 give (50 + 30) / 400 = 0.20.
    const double weight = kind == CPosTotals::Counted ? std::abs(p.m_position) : 0.0;
    v[F::Weight] = weight;
    v[F::WeightedGain] = weight * p.m_GainPerShare;
    // A row whose account has no value adds nothing to either side of the leverage ratio, so
    // exposure is never set against accounts missing from the divisor.
    const bool valued = row.m_aggregate && std::fabs(row.m_aggregate->m_AccountValue) > 1e-10;
    s.m_account = valued ? row.m_aggregate : nullptr;
    v[F::LevExposure] = valued ? std::fabs(p.m_CostValue) : 0.0;
    v[F::LevDeltaExp] = valued ? std::fabs(p.m_DeltaDollars) : 0.0;
    v[F::Unvalued] = (p.m_exFlags & CPositionItemEx::Unvalued) ? 1.0 : 0.0;
}

double TotalsAverage(double dollars, double shares)
{
    return shares >= 1 ? dollars / shares : 0;
}

} // namespace

CPosTotals::CPosTotals()
{
    // Finish writes through m_row.m_position without a check, so the row needs its record from the
    // start.
    m_row.MakeTotal();
}

void CPosTotals::Clear()
{
    m_sum = CPosTotalShare();
    m_accounts.clear();
}

CPosTotals::Kind CPosTotals::KindOf(const CPositionRow& row, const Rules& rules)
{
    if (!row.m_position) return NotCounted;
    // A listed row never counts as hidden. In the spreads tab a listed leg is left out because its
    // group already contains its values.
    if (row.m_listIndex >= 0) return !rules.spreadsTab || row.m_spreadGroup ? Counted : NotCounted;
    // Without an accepts function, each hidden flat row that has a position passes.
    if (rules.addHiddenFlat && !row.m_leg && row.HasPosition() && row.m_position->m_position == 0 &&
        (!rules.accepts || rules.accepts(row)))
        return CountedHidden;
    return NotCounted;
}

void CPosTotals::Rebuild(const std::vector<CPositionRow*>& rows, const Rules& rules)
{
    Clear();
    // Clear has zeroed the sums but the rows still claim their old shares. Without this reset
    // Count would first subtract those from 0 and leave negative totals.
    for (CPositionRow* row : rows)
        row->m_totalKind = NotCounted;
    for (CPositionRow* row : rows)
        Count(*row, KindOf(*row, rules));
    Finish();
}

void CPosTotals::Update(CPositionRow& row, const Rules& rules)
{
    Count(row, KindOf(row, rules));
    Finish();
}

void CPosTotals::Add(const CPosTotalShare& share, double sign)
{
    for (int i = 0; i < F::FieldCount; ++i)
        m_sum.m_value[i] += sign * share.m_value[i];
    if (!share.m_account) return;
    for (auto it = m_accounts.begin(); it != m_accounts.end(); ++it)
        if (it->first == share.m_account) {
            // The number is how many counted rows use the account; at 0 the account leaves the
            // leverage divisor. The return right after matters, since erase invalidates the
            // iterator.
            it->second += sign > 0 ? 1 : -1;
            if (it->second <= 0) m_accounts.erase(it);
            return;
        }
    if (sign > 0) m_accounts.emplace_back(share.m_account, 1);
}

void CPosTotals::Count(CPositionRow& row, Kind kind)
{
    // Has to come before TotalsShareOf, which overwrites the share that must be subtracted. It
    // also makes counting a row twice harmless, and a row that no longer counts simply ends up
    // removed.
    Uncount(row);
    if (!row.m_position || kind == NotCounted) return;
    TotalsShareOf(row, kind, row.m_totalShare);
    row.m_totalKind = kind;
    Add(row.m_totalShare, 1);
}

void CPosTotals::Uncount(CPositionRow& row)
{
    if (row.m_totalKind == NotCounted) return;
    Add(row.m_totalShare, -1);
    // Marks the share as spent, so a second call does not subtract it again.
    row.m_totalKind = NotCounted;
}

void CPosTotals::Finish()
{
    CPositionItemEx& t = *m_row.m_position;
    const double* v = m_sum.m_value;
    // The sums are doubles, and rounding to nearest keeps a sum of 2.9999 from being cut to 2.
    const auto whole = [](double d) { return qint32(std::llround(d)); };
    t.m_position = whole(v[F::Position]);
    // A total with a row whose money is not valued is no dollar total either.
    if (v[F::Unvalued] > 0.5)
        t.m_exFlags |= CPositionItemEx::Unvalued;
    else
        t.m_exFlags &= ~CPositionItemEx::Unvalued;
    t.m_dayNet = whole(v[F::DayPosition]);
    t.m_tickets = whole(v[F::Executions]);
    t.m_totalShares = whole(v[F::TotalQty]);
    t.m_Unreal = v[F::Unreal];
    t.m_Fees = v[F::Fees];
    t.m_TotalPnl = v[F::TotalPnl];
    t.m_NetPnl = v[F::NetPnl];
    t.m_CostValue = v[F::Exposure];
    t.m_DayCostValue = v[F::DayExposure];
    t.m_DayPnl = v[F::DailyPnl];
    t.m_marketValue = v[F::Value];
    t.m_BpUsed = v[F::BpUsed];
    t.m_share = v[F::PctOfPort];
    t.m_Delta = v[F::PosDelta];
    t.m_Gamma = v[F::PosGamma];
    t.m_Theta = v[F::PosTheta];
    t.m_DeltaDollars = v[F::DeltaExp];
    t.m_SharesBot = whole(v[F::SharesBot]);
    t.m_DollarsBot = v[F::DollarsBot];
    t.m_SharesSld = whole(v[F::SharesSld]);
    t.m_DollarsSld = v[F::DollarsSld];
    t.m_Real = v[F::Real];
    t.m_OpeningPosition = whole(v[F::OpeningPosition]);
    t.m_TicketsBot = whole(v[F::TicketsBot]);
    t.m_TicketsSld = whole(v[F::TicketsSld]);
    t.m_SharesSldLong = whole(v[F::SharesSldLong]);
    t.m_DollarsSldLong = v[F::DollarsSldLong];
    t.m_SharesSldShort = whole(v[F::SharesSldShort]);
    t.m_DollarsSldShort = v[F::DollarsSldShort];
    t.m_Locate = whole(v[F::Locate]);
    t.m_PositionCost = v[F::Cost];
    t.m_RealNative = v[F::RealNc];
    t.m_UnrealNative = v[F::UnrealNc];
    t.m_TotalPnlNative = v[F::TotalNc];
    t.m_NetPnlNative = v[F::NetNc];
    t.m_BpUsedNative = v[F::BpUsedNc];

    const double w = v[F::Weight];
    // No weight means no average: a total of flat rows alone shows 0 here.
    t.m_GainPerShare = w > 0 ? v[F::WeightedGain] / w : 0;
    // The cost was summed as absolute amounts. Example: 100 shares costing 1000 and a short of 100
    // costing 2000 average 3000 / 200 = 15.
    t.m_avgPrice = w > 0 ? v[F::Cost] / w : 0;
    // Averages are worked out again from total dollars and shares, not from the rows' averages:
    // 100 at 10 and 300 at 20 give 17.50.
    t.m_avgBot = TotalsAverage(v[F::DollarsBot], v[F::SharesBot]);
    t.m_avgSld = TotalsAverage(v[F::DollarsSld], v[F::SharesSld]);
    t.m_avgSldLong = TotalsAverage(v[F::DollarsSldLong], v[F::SharesSldLong]);
    t.m_avgSldShort = TotalsAverage(v[F::DollarsSldShort], v[F::SharesSldShort]);

    double accountValue = 0;
    // An account is added once however many rows it has. Two rows with exposures 30000 and 20000
    // in an account worth 100000 give 0.5. The value is read now, so it can be newer than the
    // shares.
    for (const auto& [account, rows] : m_accounts)
        accountValue += account->m_AccountValue;
    const bool valued = std::fabs(accountValue) > 1e-10;
    t.m_CostWeight = valued ? v[F::LevExposure] / std::fabs(accountValue) : 0;
    t.m_DeltaDollarsWeight = valued ? v[F::LevDeltaExp] / std::fabs(accountValue) : 0;
}
