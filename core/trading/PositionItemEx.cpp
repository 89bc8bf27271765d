/*
 * Keeps a position's received fields, a saved copy of its nine money values as the server sent
 * them, and totals worked out from both. An update replaces the fields and the saved copy, and
 * RecalcTotals or Refresh then brings the totals up to date. The live money values may be changed
 * afterwards, so the saved copy is what restores or sends the server's figures. Recalculating or
 * copying values marks the item and raises a counter shared by all items.
 */
#include "core/trading/PositionItemEx.h"

#include <atomic>

#include "protocol/framework/FieldCopy.h"

namespace {
// One count for all items. Relaxed order is enough because it only counts and does not guard other
// data.
std::atomic<quint64> g_positionMarks{0};

// The nine money values of any position form, in one order.
template <class From> void PositionCopyMoney(const From& f, double (&t)[9])
{
    // The index is the only link between the four helpers below and this one. A value added or
    // moved here must take the same place in each, or amounts land in the wrong fields.
    t[0] = f.m_Real;
    t[1] = f.m_DollarsBot;
    t[2] = f.m_DollarsSld;
    t[3] = f.m_DollarsSldLong;
    t[4] = f.m_DollarsSldShort;
    t[5] = f.m_PositionCost;
    t[6] = f.m_DayPositionCost;
    t[7] = f.m_MarginReq;
    t[8] = f.m_MarginRelease;
}

template <class To> void PositionSetMoney(const double (&v)[9], To& t)
{
    t.m_Real = v[0];
    t.m_DollarsBot = v[1];
    t.m_DollarsSld = v[2];
    t.m_DollarsSldLong = v[3];
    t.m_DollarsSldShort = v[4];
    t.m_PositionCost = v[5];
    t.m_DayPositionCost = v[6];
    t.m_MarginReq = v[7];
    t.m_MarginRelease = v[8];
}

void PositionSetSaved(const double (&v)[9], CPositionDerived& d)
{
    d.m_NativeReal = v[0];
    d.m_NativeDollarsBot = v[1];
    d.m_NativeDollarsSld = v[2];
    d.m_NativeDollarsSldLong = v[3];
    d.m_NativeDollarsSldShort = v[4];
    d.m_NativePositionCost = v[5];
    d.m_NativeDayPositionCost = v[6];
    d.m_NativeMarginReq = v[7];
    d.m_NativeMarginRelease = v[8];
}

void PositionSavedValues(const CPositionDerived& d, double (&v)[9])
{
    v[0] = d.m_NativeReal;
    v[1] = d.m_NativeDollarsBot;
    v[2] = d.m_NativeDollarsSld;
    v[3] = d.m_NativeDollarsSldLong;
    v[4] = d.m_NativeDollarsSldShort;
    v[5] = d.m_NativePositionCost;
    v[6] = d.m_NativeDayPositionCost;
    v[7] = d.m_NativeMarginReq;
    v[8] = d.m_NativeMarginRelease;
}

// Sets the item's own flag and raises the common count, so a reader can compare MarkCount with an
// earlier result before looking at single items.
void PositionMarkChanged(bool& mark)
{
    mark = true;
    g_positionMarks.fetch_add(1, std::memory_order_relaxed);
}
} // namespace

// The saving has to come before the totals, because RecalcTotals takes cost and realized amounts
// from the saved values.
CPositionItemEx::CPositionItemEx(const CPositionItem& item)
{
    CopyWireFields(item);
    SaveServerValues(item);
    RecalcTotals();
}

CPositionItemEx::CPositionItemEx(const CPositionItemEx& other)
    : CPositionItem(other), CPositionDerived(other), m_position(other.m_position), m_close(other.m_close),
      m_cost(other.m_cost), m_real(other.m_real), m_marketValue(other.m_marketValue), m_share(other.m_share),
      m_exFlags(other.m_exFlags)
{
}

void CPositionItemEx::Reset()
{
    static_cast<CPositionDerived&>(*this) = CPositionDerived();
    m_position = 0;
    m_close = m_cost = m_real = 0;
    m_marketValue = 0;
    m_share = 0;
    m_exFlags = 0;
    m_valuation = -1;
    CPositionItem::Reset();
}

void CPositionItemEx::CopyWireFields(const CPositionItem& item)
{
    // The comparison must run before the assignment, since afterwards both sides would be equal. A
    // different symbol or instrument makes the stored valuation invalid, shown by -1.
    if (item.m_Sym != m_Sym || item.m_Instrument != m_Instrument) m_valuation = -1;
    // Assigns the base part only, so saved values and totals survive the copy.
    static_cast<CPositionItem&>(*this) = item;
}

void CPositionItemEx::SaveServerValues(const CPositionItem& item)
{
    double v[9];
    PositionCopyMoney(item, v);
    PositionSetSaved(v, *this);
}

void CPositionItemEx::SaveServerValues(const CPositionMsg& msg)
{
    double v[9];
    PositionCopyMoney(msg, v);
    PositionSetSaved(v, *this);
}

// Overwrites the live money values with the saved ones. Refresh first puts the live ones aside to
// keep them.
void CPositionItemEx::RestoreServerValues()
{
    double v[9];
    PositionSavedValues(*this, v);
    PositionSetMoney(v, *this);
}

// Works on a copy, so the live values of this item stay as they are.
CPositionItem CPositionItemEx::ServerItem() const
{
    CPositionItem item(*this);
    double v[9];
    PositionSavedValues(*this, v);
    PositionSetMoney(v, item);
    return item;
}

void CPositionItemEx::ToPositionMsg(CPositionMsg& msg, bool useSaved) const
{
    // With useSaved the message carries the server's amounts, otherwise the live ones, converted
    // or not.
    ToMsg(useSaved ? ServerItem() : static_cast<const CPositionItem&>(*this), msg);
}

quint64 CPositionItemEx::MarkCount()
{
    return g_positionMarks.load(std::memory_order_relaxed);
}

void CPositionItemEx::CopyValues(const CPositionItemEx& other)
{
    CopyWireFields(other);
    // The other item's saved values go into both the live and the saved fields here, so a
    // conversion applied to its live values is not taken over. The totals are copied as they
    // stand, not worked out again.
    double v[9];
    PositionSavedValues(other, v);
    PositionSetMoney(v, *this);
    PositionSetSaved(v, *this);
    m_position = other.m_position;
    m_dayNet = other.m_dayNet;
    m_tickets = other.m_tickets;
    m_totalShares = other.m_totalShares;
    m_avgPrice = other.m_avgPrice;
    m_avgBot = other.m_avgBot;
    m_avgSld = other.m_avgSld;
    m_avgSldLong = other.m_avgSldLong;
    m_avgSldShort = other.m_avgSldShort;
    m_close = other.m_close;
    m_cost = other.m_cost;
    m_real = other.m_real;
    PositionMarkChanged(m_changed);
}

void CPositionItemEx::UpdateFrom(const CPositionItem& item)
{
    // The totals still describe the earlier state after this call, until RecalcTotals or Refresh
    // runs.
    CopyWireFields(item);
    SaveServerValues(item);
}

void CPositionItemEx::UpdateFrom(const CPositionMsg& msg)
{
    // The plan is built on the first call and reused by later ones.
    static const CFieldCopyPlan plan = MakeFieldCopyPlan<CPositionItem, CPositionMsg>();
    if (msg.m_Sym != m_Sym || msg.m_Instrument != m_Instrument) m_valuation = -1;
    plan.Apply(static_cast<CPositionItem*>(this), &msg);
    m_Instrument = msg.m_Instrument; // the message carries it in its routing part
    // The saved values come from the message itself, so they hold what the server sent.
    SaveServerValues(msg);
}

void CPositionItemEx::RecalcTotals()
{
    m_totalsComputed = true;
    m_dayNet = m_SharesBot - m_SharesSld;
    // With 100 at opening, 300 bought and 200 sold, the day's net is 100 and the position 200.
    m_position = m_OpeningPosition + m_dayNet;
    m_tickets = m_TicketsBot + m_TicketsSld;
    m_totalShares = m_SharesBot + m_SharesSld;
    // The cost has the opposite sign to the position, so the minus makes the average positive: 200
    // shares with a cost of -5000 give 25, and so do -200 with 5000. A flat position gives 0
    // instead of dividing by zero.
    m_avgPrice = m_position != 0 ? m_PositionCost / -double(m_position) : 0;
    m_avgBot = m_SharesBot > 0 ? m_DollarsBot / m_SharesBot : 0;
    m_avgSld = m_SharesSld > 0 ? m_DollarsSld / m_SharesSld : 0;
    m_avgSldLong = m_SharesSldLong > 0 ? m_DollarsSldLong / m_SharesSldLong : 0;
    m_avgSldShort = m_SharesSldShort > 0 ? m_DollarsSldShort / m_SharesSldShort : 0;
    // The cache's totals read the server's values, whatever the aggregate converted.
    m_close = m_ClosePrice;
    m_cost = m_NativePositionCost;
    m_real = m_NativeReal;
    PositionMarkChanged(m_changed);
}

void CPositionItemEx::Refresh()
{
    // The averages read the live money fields, so the server's values are put there for the
    // calculation and the live ones are set back afterwards. Changing this order would mix
    // converted amounts into the averages or lose the conversion.
    double live[9];
    PositionCopyMoney(*this, live);
    RestoreServerValues();
    RecalcTotals();
    PositionSetMoney(live, *this);
}

void CPositionItemEx::ToMsg(const CPositionItem& item, CPositionMsg& msg)
{
    static const CFieldCopyPlan plan = MakeFieldCopyPlan<CPositionMsg, CPositionItem>();
    plan.Apply(&msg, &item);
    // As in the reading direction, the instrument is set by hand beside the field plan.
    msg.m_Instrument = item.m_Instrument;
}

void CPositionDerived::ClearWrittenValues()
{
    // Clears only these calculated results. The saved server values and the totals from
    // RecalcTotals are not touched.
    m_RealNative = m_Unreal = m_UnrealNative = m_TotalPnl = m_TotalPnlNative = 0;
    m_NetPnl = m_NetPnlNative = m_CostValue = m_DayCostValue = 0;
    m_BpUsed = m_BpUsedNative = m_GainPerShare = m_OffBestPerShare = m_DayPnl = 0;
    m_BuyVsVwap = m_SellVsVwap = m_ChangeFromAvgPct = 0;
    m_Delta = m_Gamma = m_Theta = m_DeltaDollars = m_DeltaQty = 0;
    m_CostWeight = m_DeltaDollarsWeight = 0;
}
