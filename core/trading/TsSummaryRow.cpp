/*
 * Works out the figures of a trade summary row, which stands for one side group of a position. The
 * TsSummary functions map sides to groups, build row keys and pick a group's shares and dollars.
 * Commission goes from executions to orders to the row: ExecutionRule finds the rule,
 * CalcExecutionCommission applies it, and RecalcCommission adds up by order and applies the
 * order's limits. RefreshCost and SetSideFigures do not update NetAmt, so CalcNetAmount or
 * RecalcCommission must follow them.
 */
#include "core/trading/TsSummaryRow.h"

#include "protocol/accounts/AcctMsgs.h"
#include "protocol/admin/CommMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "protocol/texts/SmallUtils.h"

namespace TsSummary {

// Several side codes share a group; an unlisted code gives an empty string, so callers can tell
// that it belongs to none.
QString SideGroup(char side)
{
    switch (side) {
    case 'B':
    case 'C':
    case 'M': return BuyGroup.toString();
    case 'S':
    case 'P': return SellGroup.toString();
    case 'T':
    case 'E': return ShortGroup.toString();
    default: return {};
    }
}

QString GroupKey(const QString& acct, const QString& sym, QStringView sideGroup, char16_t instrument)
{
    return acct + u'_' + sym + u'_' + sideGroup.toString() + u'_' + QChar(instrument);
}

CSideFigures SideFigures(const CPositionItem& position, QStringView sideGroup)
{
    if (sideGroup == BuyGroup) return {position.m_SharesBot, position.m_DollarsBot};
    if (sideGroup == SellGroup) return {position.m_SharesSldLong, position.m_DollarsSldLong};
    if (sideGroup == ShortGroup) return {position.m_SharesSldShort, position.m_DollarsSldShort};
    return {};
}

} // namespace TsSummary

namespace {

struct CCommRule {
    double rate = 0;
    char unit = 0;
    double min = 0;
    double max = 0;
    double addition = 0;
};

bool NamedRule(const QString& name, const CTsCommSource& source, CCommRule& rule)
{
    const CCommItem* comm = source.findCommission ? source.findCommission(name) : nullptr;
    if (!comm) return false;
    rule = {comm->m_Rate, comm->m_Unit, comm->m_Min, comm->m_Max, comm->m_Addition};
    return true;
}

// The rule of an execution; false when it has none (or names a schedule the cache lacks).
bool ExecutionRule(const CTradeUpdateItem& trade, const CTsCommSource& source, CCommRule& rule)
{
    if (!trade.m_CommName.isEmpty()) return NamedRule(trade.m_CommName, source, rule);
    if (trade.m_CommType != 0) {
        // A rate on the execution itself comes without minimum, maximum or addition.
        rule = {trade.m_CommRate, trade.m_CommType, 0, 0, 0};
        return true;
    }
    const COrderUpdateItem* order = source.findOrder ? source.findOrder(trade.m_OrderRecordId) : nullptr;
    if (order && !order->m_CommName.isEmpty()) return NamedRule(order->m_CommName, source, rule);
    const CAcctItem* acct = source.findAccount ? source.findAccount(trade.m_Acct) : nullptr;
    if (!acct) return false;
    // Options use the account's separate set of terms; every other instrument uses the general
    // one.
    if (trade.m_Instrument == 'O') {
        if (!acct->m_OptionsCommName.isEmpty()) return NamedRule(acct->m_OptionsCommName, source, rule);
        rule = {acct->m_OptionsRate, acct->m_OptionsUnit, acct->m_OptionsMin, acct->m_OptionsMax,
                acct->m_OptionsAddition};
        return true;
    }
    if (!acct->m_CommName.isEmpty()) return NamedRule(acct->m_CommName, source, rule);
    rule = {acct->m_Rate, acct->m_Unit, acct->m_Min, acct->m_Max, acct->m_Addition};
    return true;
}

} // namespace

// Returns this execution's share and leaves the limits in terms for the caller, as they apply to
// the order's sum. For 100 shares at 50, 'C' with rate 0.01 gives 1, 'E' with rate 5 gives 5, and
// 'N' with rate 0.1 gives 5.
double CalcExecutionCommission(const CTradeUpdateItem* trade, const CTsCommSource& source, CCommTerms& terms)
{
    terms = {};
    CCommRule rule;
    if (!trade || !ExecutionRule(*trade, source, rule)) return 0;
    terms.min = rule.min;
    terms.max = rule.max;
    terms.addition = rule.addition;
    switch (rule.unit) {
    case 'C': return trade->m_Qty * rule.rate;
    case 'E': return rule.rate;
    case 'N': return trade->m_Qty * trade->m_ExecPrice * rule.rate / 100.0;
    // A charge for the whole order: returning it here would count it again with each fill.
    case 'D': terms.perOrder = rule.rate; return 0;
    default: return 0;
    }
}

void CTsSummaryRow::AddExecution(qint32 recordId, qint32 orderRecordId)
{
    TradeIds.append(recordId);
    // Makes the order known with a zero commission; the amount comes with the next
    // RecalcCommission.
    OrderCommissions[orderRecordId] = 0;
}

void CTsSummaryRow::RecalcCommission(const CTsCommSource& source)
{
    Commission = 0;
    // Zeroed but not removed, so the sums below start afresh and the orders stay listed.
    for (auto& [order, commission] : OrderCommissions)
        commission = 0;
    std::map<qint32, CCommTerms> terms;
    for (const qint32 id : TradeIds) {
        const CTradeUpdateItem* trade = source.findTrade ? source.findTrade(id) : nullptr;
        if (!trade) continue;
        CCommTerms these;
        OrderCommissions[trade->m_OrderRecordId] += CalcExecutionCommission(trade, source, these);
        terms[trade->m_OrderRecordId] = these; // the order's latest execution decides its terms
    }
    for (auto& [order, commission] : OrderCommissions) {
        const CCommTerms t = terms.count(order) ? terms[order] : CCommTerms();
        // A per-order charge replaces the sum of the executions. The limits follow, with 0 meaning
        // no limit, and the addition comes last, outside them: fills of 0.40 and 0.30 with minimum
        // 1 and addition 0.25 give 1.25.
        double c = t.perOrder > 0 ? t.perOrder : commission;
        if (t.min > 0 && c <= t.min) c = t.min;
        if (t.max > 0 && c >= t.max) c = t.max;
        c += t.addition;
        commission = c;
        Commission += c;
    }
    CalcNetAmount();
}

void CTsSummaryRow::CalcNetAmount()
{
    // Costs add to what a purchase takes and reduce what a sale brings: 1000 with fee 1 and
    // commission 5 gives 1006 or 994.
    if (Side == TsSummary::BuyGroup)
        NetAmt = TtlCost + SecFee + Commission;
    else
        NetAmt = TtlCost - (SecFee + Commission);
}

void CTsSummaryRow::RefreshCost()
{
    // The row does not own the position; the lock keeps it alive while it is read, and a position
    // that is gone counts as cost 0.
    const std::shared_ptr<CPositionItemEx> position = Position.lock();
    if (!position) {
        TtlCost = 0;
        return;
    }
    if (Side == TsSummary::BuyGroup)
        TtlCost = position->m_DollarsBot;
    else if (Side == TsSummary::SellGroup)
        TtlCost = position->m_DollarsSldLong;
    else
        TtlCost = position->m_DollarsSldShort;
}

void CTsSummaryRow::SetSideFigures(qint32 shares, double dollars, double multiplier, double fxRate, double secRate)
{
    Shares = shares;
    // Written as a negated test so that NaN also falls back to 1, as 0 and negative values do.
    if (!(multiplier > 0)) multiplier = 1;
    if (!(fxRate > 0)) fxRate = 1;
    // For example, 50000 for 100 shares with multiplier 100 and rate 1.25 gives 4. No shares gives
    // 0 and avoids the division.
    AvgPrice = shares > 0 ? dollars / shares / multiplier / fxRate : 0;
    // Needs the AvgPrice just set. Purchases carry no fee, and short sales are computed as 'S'
    // too.
    SecFee = Side == TsSummary::BuyGroup ? 0 : ComputeSaleFee(u'S', shares, AvgPrice, secRate);
}
