// Master groups: their member account aggregates and their sums.
#include <algorithm>

#include "core/cache/BaseCache.h"
#include "core/cache/ItemInfo.h"
#include "core/cache/QuoteInfo.h"
#include "core/cache/RecordForm.h"
#include "core/global/Global.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "protocol/texts/OrderTexts.h"

namespace {
// An open order's price: its limit, else its stop, else the quote (ask for a buying side,
// bid otherwise, else the last, else the close); 0 without any.
double MasterGroupOrderPrice(const COrderUpdateItem& order, const CQuoteInfo* quote)
{
    // The limit is tested first, so an order with a limit of 10 and a stop of 9.50 is valued at
    // 10.
    if (order.m_LmtPrice > 0) return order.m_LmtPrice;
    if (order.m_StpPrice > 0) return order.m_StpPrice;
    if (!quote) return 0;
    const double side = IsBuySide(char16_t(order.m_Side)) ? quote->m_AskPrice : quote->m_BidPrice;
    // Prices of zero or below count as missing: with a bid of 0, a last of 0 and a close of 12, a
    // sell order is valued at 12.
    for (double price : {side, quote->m_LastPrice, quote->m_ClosePrice})
        if (price > 0) return price;
    return 0;
}
} // namespace

void CBaseCache::RecalcMasterGroup(CMasterGroup& group)
{
    group.Reset();
    CTextSet members;
    for (const auto& [acct, aggregate] : std::as_const(m_accountTotals)) {
        const CAcctItem* account = FindAccount(acct);
        if (!account) continue;
        const QString& id = group.m_MemberKind == 1 ? account->m_BoGroupId : account->m_GroupId;
        // The empty id is refused before the lookup, so an account without a group id cannot join
        // through an empty entry in the member list.
        if (id.isEmpty() || !group.m_Members.contains(id)) continue;
        // The group only borrows this pointer; the aggregate stays owned by m_accountTotals and
        // must outlive its entry here.
        group.m_memberTotals.append(aggregate.get());
        members.insert(acct);
        group.m_realized += aggregate->m_Real;
        group.m_unrealized += aggregate->m_Unreal;
        group.m_totalPnl += aggregate->m_TotalPnl;
        group.m_marketValue += aggregate->m_marketValue;
        group.m_sum[CMasterGroup::BpUsed] += aggregate->m_BpUsed;
    }
    // Without members the walks over all executions and orders are skipped, and the three
    // exposures stay as Reset left them.
    if (!members.empty()) {
        double execs = 0, orders = 0;
        // No side enters the product, so buys and sells add up instead of offsetting: 100 bought
        // at 10 and 100 sold at 11 make 2100 at a rate of 1.
        for (const CTradeMap& map : m_trades)
            for (const auto& [id, trade] : map)
                if (members.count(QStringView(trade->m_Acct)))
                    execs += trade->m_Qty * trade->m_ExecPrice *
                             m_global.GetAcctFxRate(trade->m_Sym, FindQuoteInfo(trade->m_Sym, 0), trade->m_Acct);
        for (const COrderMap& map : m_openOrders)
            for (const auto& [key, order] : map) {
                if (!members.count(QStringView(order->m_Acct))) continue;
                const CQuoteInfo* quote = FindQuoteInfo(order->m_Sym, 0);
                // Only the quantity still open counts. An order for which no price is found adds
                // 0.
                orders += order->m_LvsQty * MasterGroupOrderPrice(*order, quote) *
                          m_global.GetAcctFxRate(order->m_Sym, quote, order->m_Acct);
            }
        group.m_sum[CMasterGroup::ExecExposure] = execs;
        group.m_sum[CMasterGroup::OrderExposure] = orders;
        group.m_sum[CMasterGroup::TotalExposure] = execs + orders;
    }
    // This step can raise a peak but not lower it. A sum of 250 against a limit of 1000 gives 25
    // percent; a limit of 0 gives 0 percent instead of a division by zero.
    for (int i = 0; i < 4; ++i) {
        group.m_Peak[i] = std::max(group.m_Peak[i], group.m_sum[i]);
        group.m_pct[i] = group.m_Limit[i] != 0 ? group.m_sum[i] / group.m_Limit[i] * 100 : 0;
    }
}

void CBaseCache::RecalcMasterGroups()
{
    // Each group walks the accounts anew, and the executions and open orders too if it has
    // members, so the cost grows with the number of groups.
    for (auto& [name, group] : m_masterGroups)
        RecalcMasterGroup(*group);
}
