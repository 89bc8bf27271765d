/*
 * Computes the numbers shown on the leg and group rows of a spread. RecalcLeg clears a leg's
 * record and rebuilds it in stages: sums over the executions, then figures that need the quote,
 * then a slice of the account position's profit and loss. RecalcGroup adds up finished legs, so it
 * has to run after RecalcLeg has been called on each of them. Both start from zeroed fields, which
 * makes it harmless to repeat them on the same record.
 */
#include "windows/positions/PosSpread.h"

#include <cstdlib>

#include "core/cache/PosRow.h"
#include "core/cache/QuoteInfo.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "windows/positions/PositionRow.h"

namespace {

// The values a spread row computes, back to 0 (the wire fields the executions fill, too).
void SpreadClear(CPositionItemEx& p)
{
    // The sums are built with += afterwards, so a field missing here would grow with each
    // recalculation. The account, symbol and instrument are left alone because RecalcLeg reads
    // them after clearing.
    p.m_ClosePrice = 0;
    p.m_position = p.m_dayNet = p.m_tickets = p.m_totalShares = 0;
    p.m_SharesBot = p.m_SharesSld = p.m_SharesSldLong = p.m_SharesSldShort = 0;
    p.m_TicketsBot = p.m_TicketsSld = p.m_TicketsSldLong = p.m_TicketsSldShort = 0;
    p.m_DollarsBot = p.m_DollarsSld = p.m_DollarsSldLong = p.m_DollarsSldShort = 0;
    p.m_avgBot = p.m_avgSld = p.m_avgSldLong = p.m_avgSldShort = 0;
    p.m_DeltaQty = p.m_Delta = p.m_Gamma = p.m_Theta = 0;
    p.m_BuyVsVwap = p.m_SellVsVwap = 0;
    p.m_Real = p.m_Unreal = p.m_TotalPnl = 0;
    p.m_RealNative = p.m_UnrealNative = p.m_TotalPnlNative = 0;
}

// Gives 0 instead of dividing by zero when nothing was traded on that side.
double SpreadAverage(double dollars, qint32 shares)
{
    return shares >= 1 ? dollars / shares : 0;
}

} // namespace

namespace PosSpread {

void RecalcLeg(CPositionRow& leg, CPosRowLookups& lookups)
{
    if (!leg.m_position) return;
    CPositionItemEx& p = *leg.m_position;
    SpreadClear(p);
    if (leg.m_legRecord)
        for (const CTradeUpdateItem* t : leg.m_legRecord->m_trades) {
            const char side = t->m_Side;
            // B, C and M raise the position; the other sides lower it. S and P below are long
            // sales and what remains counts as short. Example: B 300 then S 100 gives position
            // 200, total 400, long sold 100.
            const bool buy = side == 'B' || side == 'C' || side == 'M';
            const double dollars = double(t->m_Qty) * t->m_ExecPrice;
            p.m_tickets += 1;
            p.m_position += buy ? t->m_Qty : -t->m_Qty;
            p.m_totalShares += t->m_Qty;
            if (buy) {
                p.m_TicketsBot += 1;
                p.m_SharesBot += t->m_Qty;
                p.m_DollarsBot += dollars;
            } else {
                p.m_TicketsSld += 1;
                p.m_SharesSld += t->m_Qty;
                p.m_DollarsSld += dollars;
                const bool longSale = side == 'S' || side == 'P';
                (longSale ? p.m_TicketsSldLong : p.m_TicketsSldShort) += 1;
                (longSale ? p.m_SharesSldLong : p.m_SharesSldShort) += t->m_Qty;
                (longSale ? p.m_DollarsSldLong : p.m_DollarsSldShort) += dollars;
            }
        }
    p.m_dayNet = p.m_position;
    // The averages are taken before the dollars are multiplied below, so they stay in quoted price
    // units. Example: 2 contracts at 1.50 make 3.00 dollars and an average of 1.50; a multiplier
    // of 100 then turns the dollars into 300.
    p.m_avgBot = SpreadAverage(p.m_DollarsBot, p.m_SharesBot);
    p.m_avgSld = SpreadAverage(p.m_DollarsSld, p.m_SharesSld);
    p.m_avgSldLong = SpreadAverage(p.m_DollarsSldLong, p.m_SharesSldLong);
    p.m_avgSldShort = SpreadAverage(p.m_DollarsSldShort, p.m_SharesSldShort);

    const double rate = lookups.AcctFxRate(p.m_Sym, leg.m_quote, p.m_Acct);
    if (const CQuoteInfo* q = leg.m_quote) {
        const double mult = q->ContractMultiplier() > 0 ? q->ContractMultiplier() : 1.0; // a share's is 1
        // With 2 contracts, multiplier 100 and rate 1 this is 200, and a quote delta of 0.5 gives
        // a position delta of 100.
        p.m_DeltaQty = p.m_position * mult * rate;
        p.m_Delta = p.m_DeltaQty * q->m_delta;
        p.m_Gamma = p.m_DeltaQty * q->m_gamma;
        p.m_Theta = p.m_DeltaQty * q->m_theta;
        // Both differences are positive when the fill beat the VWAP: bought at 10.00 against 10.20
        // gives 0.20. An untraded side stays 0, since its zero average would otherwise show the
        // whole VWAP as a difference.
        if (p.m_SharesBot > 0) p.m_BuyVsVwap = q->m_vwap - p.m_avgBot;
        if (p.m_SharesSld > 0) p.m_SellVsVwap = p.m_avgSld - q->m_vwap;
        if (p.m_Instrument == 'F' || p.m_Instrument == 'O')
            for (double* d : {&p.m_DollarsBot, &p.m_DollarsSld, &p.m_DollarsSldLong, &p.m_DollarsSldShort})
                *d *= mult;
    }
    if (const CPositionItemEx* own = lookups.FindPosition(p.m_Acct, p.m_Sym, p.m_Instrument)) {
        p.m_ClosePrice = own->m_ClosePrice;
        const qint32 ownQty = own->m_SharesBot + own->m_SharesSld;
        // Without a traded quantity in the account's position there is nothing to share.
        if (ownQty > 0) {
            // The leg's part is measured by traded quantity, not by net position. Example: 100
            // traded here out of 300 bought and 100 sold in the account gives 0.25, so 80 realized
            // becomes 20. The cast avoids integer division.
            const double share = double(p.m_totalShares) / ownQty;
            p.m_Real = own->m_Real * share;
            p.m_Unreal = own->m_Unreal * share;
        }
        p.m_TotalPnl = p.m_Unreal + p.m_Real;
        if (rate != 0) {
            // The rate leads from the symbol's currency to the account's, so dividing goes back:
            // 50 at a rate of 1.25 is 40.
            p.m_RealNative = p.m_Real / rate;
            p.m_UnrealNative = p.m_Unreal / rate;
        }
        p.m_TotalPnlNative = p.m_RealNative + p.m_UnrealNative;
    }
}

void RecalcGroup(CPositionRow& group, const std::vector<const CPositionRow*>& legs, CPosRowLookups& lookups)
{
    if (!group.m_position) return;
    CPositionItemEx& g = *group.m_position;
    SpreadClear(g);
    for (const CPositionRow* row : legs) {
        if (!row || !row->m_position) continue;
        const CPositionItemEx& l = *row->m_position;
        g.m_tickets += l.m_tickets;
        g.m_dayNet += l.m_dayNet;
        g.m_totalShares += l.m_totalShares;
        g.m_TicketsBot += l.m_TicketsBot;
        g.m_TicketsSld += l.m_TicketsSld;
        g.m_TicketsSldLong += l.m_TicketsSldLong;
        g.m_TicketsSldShort += l.m_TicketsSldShort;
        g.m_SharesBot += l.m_SharesBot;
        g.m_SharesSld += l.m_SharesSld;
        g.m_SharesSldLong += l.m_SharesSldLong;
        g.m_SharesSldShort += l.m_SharesSldShort;
        g.m_DollarsBot += l.m_DollarsBot;
        g.m_DollarsSld += l.m_DollarsSld;
        g.m_DollarsSldLong += l.m_DollarsSldLong;
        g.m_DollarsSldShort += l.m_DollarsSldShort;
        // A spread's price is the sum of its legs' prices.
        g.m_avgBot += l.m_avgBot;
        g.m_avgSld += l.m_avgSld;
        g.m_avgSldLong += l.m_avgSldLong;
        g.m_avgSldShort += l.m_avgSldShort;
        g.m_DeltaQty += l.m_DeltaQty;
        g.m_Delta += l.m_Delta;
        g.m_Gamma += l.m_Gamma;
        g.m_Theta += l.m_Theta;
        g.m_BuyVsVwap += l.m_BuyVsVwap;
        g.m_SellVsVwap += l.m_SellVsVwap;
        g.m_Real += l.m_Real;
        g.m_Unreal += l.m_Unreal;
        g.m_TotalPnl += l.m_TotalPnl;
        g.m_RealNative += l.m_RealNative;
        g.m_UnrealNative += l.m_UnrealNative;
        g.m_TotalPnlNative += l.m_TotalPnlNative;

        // The position is not summed: it comes from the first leg that yields a nonzero value, and
        // later legs leave it alone. This test has to stay behind the sums, because its continue
        // ends the pass for the leg. The empty check protects front() below.
        if (g.m_position != 0 || l.m_tickets == 0 || !row->m_legRecord || row->m_legRecord->m_trades.empty())
            continue;
        const COrderUpdateItem* order = lookups.FindOrder(row->m_legRecord->m_trades.front()->m_OrderRecordId);
        // Example: a leg position of -20 with ratio 2 means 10 spreads. The absolute value drops
        // the direction.
        if (order && order->m_LegRatioQty != 0) g.m_position = std::abs(l.m_position / order->m_LegRatioQty);
    }
}

} // namespace PosSpread
