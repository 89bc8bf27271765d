// COrderChecker's account limits and rules, buying power and margin, and the desk checks.
#include <QHash>
#include <cmath>

#include "core/cache/BaseCache.h"
#include "core/cache/ItemInfo.h"
#include "core/cache/QuoteInfo.h"
#include "core/cache/RecordForm.h"
#include "core/global/Global.h"
#include "core/orders/OrderChecker.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/accounts/RiskItem.h"
#include "protocol/admin/RiskListMsgs.h"
#include "protocol/marketinfo/SymbolMsgs.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/texts/Formatting.h"
#include "protocol/texts/OrderTexts.h"

namespace {
// Tolerance for comparing prices held as doubles, so that a price equal to its bound is not
// refused over a rounding error.
constexpr double kAcctEpsilon = 1e-10;
const QString kAcctSectionDesk = QStringLiteral("OES-Desk");

// One futures root's row of the futures margin check.
struct FUTEXPINFO {
    // Net position over all contracts of the root. The order quantities are kept apart from it,
    // because buys and sells are not assumed to fill together.
    qint32 net = 0;
    qint32 buys = 0;
    qint32 sells = 0; // 0 or negative
};

// A risk entry's limit applies when it is set: the wire leaves a zero field out, so a zero is a
// limit the server did not send (and a negative one is off).
bool AcctLimitSet(double limit)
{
    return limit > 0;
}

bool AcctIsReplace(const COrderMsg& msg)
{
    return msg.HasReason(MsgReasons::Replace);
}

// A replace counts with its leaves quantity, a new order with its full quantity.
qint32 AcctOrderQty(const COrderMsg& msg)
{
    return AcctIsReplace(msg) ? msg.m_LvsQty : msg.m_Qty;
}

// The candidate of the largest magnitude; a later one replaces an earlier only when strictly larger.
double AcctWorstCase(double position, double buys, double sells)
{
    // Three outcomes are compared: nothing fills, all buys fill, or all sells fill. Position 100,
    // buys 50 and sells -300 give 100, 150 and -200, so the result is -200. The sign is kept, and
    // callers take the absolute value.
    double worst = position;
    if (std::fabs(position + buys) > std::fabs(worst)) worst = position + buys;
    if (std::fabs(position + sells) > std::fabs(worst)) worst = position + sells;
    return worst;
}

qint32 AcctWorstCase(qint32 net, qint32 buys, qint32 sells)
{
    // The same choice in whole contracts, for the futures margin.
    qint32 worst = net;
    if (std::abs(net + buys) > std::abs(worst)) worst = net + buys;
    if (std::abs(net + sells) > std::abs(worst)) worst = net + sells;
    return worst;
}

bool AcctOpenOrderCounts(const COrderUpdateItem& order, const COrderMsg& msg)
{
    // Open orders count when they are on the same account. The order being replaced is left out,
    // or its old and new quantities would both be added.
    return order.m_Acct == msg.m_Acct && !(AcctIsReplace(msg) && CBaseCache::OrderMatchesMsg(order, msg));
}

// The quote record does not carry the reference date of its average volume yet: every quote
// counts as dated before today, so the rule always applies.
QString AcctAvgVolumeDate(const CQuoteInfo&)
{
    return QString();
}

} // namespace

// ---------------------------------------------------------------- the exposure report

void IOrderCheckUi::ShowExposureViolation(CDataSocket* client, CRegBase* window, const COrderMsg&, const QString& line,
                                          const ExposureViolation& v)
{
    // Margin takes precedence over floating when both are set. This word is reused in the
    // headline, the figures and the title, so the three agree.
    const QString kind = v.margin     ? QStringLiteral("Margin")
                         : v.floating ? QStringLiteral("Floating BP")
                                      : QStringLiteral("Buying Power");
    const QString owner = v.symbolLevel ? QStringLiteral("symbol's") : QStringLiteral("account's");
    // Without the order in the sum, the positions alone are over the limit, so the text says it
    // has been exceeded rather than that it would be.
    const QString headline =
        v.orderIncluded ? QStringLiteral("The following order would exceed your %1 %2 if processed:").arg(owner, kind)
                        : QStringLiteral("Your %1 %2 has been exceeded:").arg(owner, kind);
    QString used;
    if (v.margin)
        used = v.orderIncluded ? QStringLiteral("Margin used, including order:") : QStringLiteral("Margin used:");
    else if (v.floating)
        used = v.orderIncluded ? QStringLiteral("Floating BP used, including order:")
                               : QStringLiteral("Floating BP used:");
    else
        used = v.orderIncluded ? QStringLiteral("BP used, including order:") : QStringLiteral("BP used:");
    // Both amounts appear under the order line: first what is used, then what is available under
    // the same name.
    const QString figures =
        QStringLiteral("%1\n\n%2 %3\n%4: %5")
            .arg(line, used, FormatMoney(v.required, true, true), kind, FormatMoney(v.available, true, true));
    ShowReport(client, window, headline, figures, kind + QStringLiteral(" Exceeded"));
}

void COrderChecker::ShowExposureViolation(CDataSocket* client, CRegBase* window, const COrderMsg& msg, bool symbolLevel,
                                          double required, double available, bool margin, bool floating,
                                          bool orderIncluded)
{
    // The refusal is logged before the test for a receiver, so it leaves a trace even when there
    // is nobody to show it to.
    LogRefusal(margin ? QStringLiteral("Margin exceeded") : QStringLiteral("Buying power exceeded"),
               DescribeOrder(msg));
    if (!client && !window) return;
    IOrderCheckUi::ExposureViolation v;
    v.symbolLevel = symbolLevel;
    v.required = required;
    v.available = available;
    v.margin = margin;
    v.floating = floating;
    v.orderIncluded = orderIncluded;
    // Counts each report about to be shown. CheckAccountRules compares this count to find out
    // whether cached records may have changed while a report was up.
    ++m_questions;
    m_ui->ShowExposureViolation(client, window, msg, DescribeOrder(msg), v);
}

// ---------------------------------------------------------------- the instrument's checks

COrderChecker::AccountState COrderChecker::ReadAccountState(COrderMsg& msg, const CAcctItem& account, bool closing,
                                                            qint32 openQty)
{
    CBaseCache& cache = m_global.GetCache();
    AccountState state;
    state.closing = closing;
    state.openQty = openQty;
    state.aggregate = cache.FindAccountItemInfo(msg.m_Acct);
    if (state.aggregate) {
        // The totals are brought up to date before they are read. Without an aggregate the
        // realised and unrealised figures keep their defaults.
        state.aggregate->Recalculate(1, 0, 0);
        state.realised = state.aggregate->m_Real;
        state.unrealised = state.aggregate->m_Unreal;
    }
    const bool isBuy = IsBuySide(char16_t(msg.m_Side));
    state.position = cache.GetPositionQty(msg.m_Acct, msg.m_Sym, msg.m_Instrument, true);
    // Futures and other instruments use different account bits for counting pending orders. With
    // the bit off, the pending quantity stays 0 and the position is judged alone.
    state.pendingCounted = (account.m_Flags & (msg.m_Instrument == 'F' ? 0x8000 : 0x8)) != 0;
    state.pending = state.pendingCounted ? cache.GetPendingQty(msg, isBuy, !isBuy, !isBuy, true) : 0;
    return state;
}

std::optional<QString> COrderChecker::RunInstrumentChecks(COrderMsg& msg, CAcctItem& account, CDataSocket* client,
                                                          CRegBase* window, bool closing, qint32 openQty,
                                                          bool equityDeskRules)
{
    // No value means that the order may go on. An empty text means it was refused and the refusal
    // already reported by the check. The sale and options checks return their own result directly.
    const char instrument = msg.m_Instrument;
    // A local pointer, because the equity and futures checks may read the account again and change
    // it; the sale and options checks below must use the newer record.
    CAcctItem* acct = &account;
    m_lastSaleRefusal = 0;
    if (instrument == 'E' || instrument == 'F') {
        AccountState state = ReadAccountState(msg, account, closing, openQty);
        // Futures end here: the desk, sale and options rules further down do not apply to them.
        if (instrument == 'F') {
            if (!CheckFuturesLimits(msg, acct, client, window, state)) return QString();
            return std::nullopt;
        }
        if (!CheckEquityLimits(msg, acct, client, window, state)) return QString();
    }
    // Desk rules apply to options in every case, but to equities just when the caller asks for
    // them.
    if ((instrument == 'O' || (instrument == 'E' && equityDeskRules)) && !CheckDeskRules(msg, client, window))
        return QString();
    if (instrument == 'E') {
        const char16_t side = char16_t(msg.m_Side);
        // Orders on these four sides go through the sale rules; other equity sides are done at
        // this point.
        if (side == u'E' || side == u'T' || side == u'P' || side == u'S')
            return CheckSaleRules(msg, *acct, client, window);
    }
    if (instrument == 'O') return CheckOptionsOrder(msg, *acct, client, window, closing, openQty);
    return std::nullopt;
}

// ---------------------------------------------------------------- equity and futures limits

bool COrderChecker::CheckEquityLimits(COrderMsg& msg, CAcctItem*& account, CDataSocket* client, CRegBase* window,
                                      AccountState& state)
{
    CBaseCache& cache = m_global.GetCache();
    // Reports and returns false, so that a failed rule can be written as a single return.
    const auto refuse = [&](const QString& text, const QString& title) {
        Refuse(client, window, msg, text, title);
        return false;
    };
    const bool isBuy = IsBuySide(char16_t(msg.m_Side));
    // This pending quantity has its own account bit and feeds the risk entry's limits. It is
    // separate from state.pending, which follows another bit.
    const qint32 pending2 = (account->m_Flags3 & 0x1) ? cache.GetPendingQty(msg, isBuy, !isBuy, !isBuy, true) : 0;
    qint32 openQty2 = 0;
    // Fills openQty2 with the part of the order that opens a position and tells whether the order
    // just closes.
    const bool closing2 = IsClosingOrder(msg, openQty2, state.position, state.position + pending2);
    // With no opening part reported, the whole order quantity is used for the limits below.
    if (openQty2 < 1) openQty2 = msg.m_Qty;
    const CRiskItem* risk = cache.FindRiskItem(msg, false);

    // Stands before the test for closing orders, so it applies to them as well. A replace is
    // exempt because it adds no order to the side. With a limit of 3 and three orders open, the
    // next one is refused.
    if (risk && AcctLimitSet(risk->m_OpenOrderLmt) && !AcctIsReplace(msg) &&
        cache.CountOpenOrders(msg.m_Sym, msg.m_Acct, 'E', isBuy) >= risk->m_OpenOrderLmt)
        return refuse(
            QStringLiteral("Order would exceed the maximum Open Orders Per Side for this symbol/account if processed."),
            QStringLiteral("Maximum Open Orders Per Side Violation"));

    // The remaining limits of the entry concern orders that open a position. A closing order
    // passes them, so a holder above the limit can still get out.
    if (risk && !closing2) {
        if (AcctLimitSet(risk->m_QtyLmt) && openQty2 > risk->m_QtyLmt)
            return refuse(QStringLiteral("Quantity exceeds the maximum Order Quantity for this symbol/account."),
                          QStringLiteral("Maximum Order Quantity Violation"));
        if (AcctLimitSet(risk->m_DollarLmt)) {
            // ComputeOrderValue leaves its result in m_ApproxPrice. The field is saved, read and
            // put back, so that this test leaves no mark on the order.
            const double saved = msg.m_ApproxPrice;
            const bool known = ComputeOrderValue(msg, openQty2);
            const double value = msg.m_ApproxPrice;
            msg.m_ApproxPrice = saved;
            if (known && value > risk->m_DollarLmt)
                return refuse(QStringLiteral("Order value exceeds the Dollar Limit for this symbol/account."),
                              QStringLiteral("Dollar Limit Violation"));
            // An unknown value passes unless the feature bit demands a quote.
            if (!known && (Features(1) & 0x200000))
                return refuse(
                    QStringLiteral("Quote unavailable - unable to enforce Dollar Limit for this symbol/account."),
                    QStringLiteral("Quote Unavailable - Dollar Limit"));
        }
        const qint32 held = state.position + pending2;
        if (AcctLimitSet(risk->m_PosLmt)) {
            // The order is added with its sign to position and pending. Just an increase can be
            // refused: with a limit of 1000 and 1500 held, selling 200 gives 1300 and passes,
            // while buying 200 gives 1700 and fails.
            const qint32 n = std::abs((isBuy ? msg.m_Qty : -msg.m_Qty) + held);
            if (n > std::abs(held) && n > risk->m_PosLmt)
                return refuse(
                    QStringLiteral("Order would exceed the maximum Position for this symbol/account if processed."),
                    QStringLiteral("Maximum Position Violation"));
        }
        if (AcctLimitSet(risk->m_PositionCostLmt)) {
            const CPositionItemEx* position = cache.FindPosition(msg.m_Acct, msg.m_Sym, 'E');
            // The cost is signed: a buy lowers it and a sell raises it. A cost of -5000 and a buy
            // worth 1000 give -6000, tested as 6000 against the limit.
            double v = position ? position->m_PositionCost : 0;
            const bool known = ComputeOrderValue(msg, 0);
            if (known) v += isBuy ? -msg.m_ApproxPrice : msg.m_ApproxPrice;
            if ((account->m_Flags3 & 0x1) && cache.GetOpenOrderMap('E')) {
                for (const auto& [key, order] : *cache.GetOpenOrderMap('E')) {
                    // Open orders count here when they have the same symbol and the same side as
                    // this order, and are not the one it replaces.
                    if (order->m_Sym != msg.m_Sym || !AcctOpenOrderCounts(*order, msg) ||
                        IsBuySide(order->m_Side) != isBuy)
                        continue;
                    const CQuoteInfo* quote = cache.FindQuoteInfoByKey(CBaseCache::QualifySymbol(order->m_Sym, 'E'));
                    const double rate = m_global.GetAcctFxRate(order->m_Sym, quote, msg.m_Acct, msg.m_Currency);
                    // Valued at the order's own price, or a quote price if it has none, times the
                    // currency rate, so that it adds up in the same currency as this order.
                    const double value = order->m_LvsQty * OpenOrderPrice(*order, isBuy, quote) * rate;
                    v += isBuy ? -value : value;
                }
            }
            if (std::fabs(v) > risk->m_PositionCostLmt)
                return refuse(
                    QStringLiteral(
                        "Order would exceed the maximum Position Value for this symbol/account if processed."),
                    QStringLiteral("Maximum Position Value Violation"));
            // Tested after the limit, so that a position already too large is reported as such
            // even when this order's value is unknown.
            if (!known && (Features(1) & 0x200000))
                return refuse(
                    QStringLiteral(
                        "Quote unavailable - unable to enforce maximum Position Value for this symbol/account."),
                    QStringLiteral("Quote Unavailable - Maximum Position Value"));
        }
    }
    // The closing state here comes from the caller, not from the pending quantity above. A closing
    // order skips the account rules and the exposure check.
    if (state.closing) return true;
    // May replace the account pointer, so the exposure check comes after it and uses the record it
    // leaves.
    if (!CheckAccountRules(msg, account, client, window, state, true)) return false;
    return CheckEquityExposure(msg, *account, client, window, state);
}

bool COrderChecker::CheckFuturesLimits(COrderMsg& msg, CAcctItem*& account, CDataSocket* client, CRegBase* window,
                                       AccountState& state)
{
    CBaseCache& cache = m_global.GetCache();
    const auto refuse = [&](const QString& text, const QString& title) {
        Refuse(client, window, msg, text, title);
        return false;
    };
    QString root;
    m_global.GetFuturesRoot(msg.m_Sym, root);
    const CRiskItem* rootRisk = cache.FindRiskItem(msg, root, false);
    // A futures contract needs an entry for its root. A missing entry means the account may not
    // trade it, whereas an equity without an entry simply has no such limits.
    if (!rootRisk)
        return refuse(QStringLiteral("Account not enabled for this contract."), QStringLiteral("Restricted Contract"));

    const bool isBuy = IsBuySide(char16_t(msg.m_Side));
    const qint32 flags = account->m_Flags;
    // The two limits of one risk entry against a position and its pending quantity.
    const auto checkLimits = [&](const CRiskItem& risk, qint32 openQty, qint32 held, const QString& qtyText,
                                 const QString& posText) {
        // Both limits here need the account bit as well as a value above 0; either one missing
        // switches the limit off.
        if ((flags & 0x200000) && AcctLimitSet(risk.m_QtyLmt) && risk.m_QtyLmt < openQty)
            return refuse(qtyText, QStringLiteral("Maximum Order Quantity Violation"));
        if ((flags & 0x100000) && AcctLimitSet(risk.m_PosLmt)) {
            const qint32 q = AcctOrderQty(msg);
            const qint32 n = std::abs((isBuy ? q : -q) + held);
            // As for equities, an order that does not enlarge the position passes even above the
            // limit.
            if (n > std::abs(held) && n > risk.m_PosLmt)
                return refuse(posText, QStringLiteral("Maximum Position Violation"));
        }
        return true;
    };
    const QString contractQty =
        QStringLiteral("Quantity exceeds the maximum order quantity for this contract/account.");
    const QString contractPos =
        QStringLiteral("Order would exceed the maximum position for this contract/account if processed.");

    const qint32 position1 = cache.GetPositionQty(msg.m_Acct, msg.m_Sym, 'F', false);
    // The entry of the exact contract is tested against figures read with false as the last
    // argument, and the root's entry against those in state, which were read with true.
    const qint32 pending1 = state.pendingCounted ? cache.GetPendingQty(msg, isBuy, !isBuy, !isBuy, false) : 0;
    qint32 openQty = state.openQty;
    // May change openQty, and the changed value is also what the root's quantity limit is tested
    // with further down.
    const bool closing1 = IsClosingOrder(msg, openQty, position1, position1 + pending1);
    // The contract's own entry is optional. It is tested before the root's, so its refusal is
    // reported first.
    if (!closing1)
        if (const CRiskItem* exact = cache.FindRiskItem(msg, msg.m_Sym, true))
            if (!checkLimits(*exact, openQty, position1 + pending1, contractQty, contractPos)) return false;
    // A closing order leaves before the root limits, the account rules and the margin.
    if (state.closing) return true;
    if (!checkLimits(*rootRisk, openQty, state.position + state.pending, contractQty, contractPos)) return false;

    if (!CheckAccountRules(msg, account, client, window, state, false)) return false;
    // Without this account bit, futures margin is not controlled at all.
    if (!(account->m_Flags & 0x4000)) return true;
    // The account may have been read again: the root's entry with it.
    rootRisk = cache.FindRiskItem(msg, root, false);
    if (!rootRisk)
        return refuse(QStringLiteral("Account not enabled for this contract."), QStringLiteral("Restricted Contract"));
    // Realised and unrealised results enter under separate bits. With 500 realised and -200
    // unrealised, both bits give 300 and the first alone gives 500.
    const double marginBase =
        ((account->m_Flags & 0x10000) ? state.realised : 0.0) + ((account->m_Flags & 0x20000) ? state.unrealised : 0.0);
    return CheckFuturesMargin(root, msg, *account, rootRisk, client, window, state.pendingCounted, marginBase,
                              state.position + state.pending);
}

// ---------------------------------------------------------------- account rules

bool COrderChecker::CheckAccountRules(COrderMsg& msg, CAcctItem*& account, CDataSocket* client, CRegBase* window,
                                      AccountState& state, bool priceRules)
{
    // Shared by equities and futures; just equities ask for the two price rules. The loss and
    // balance rules follow in a fixed order, and the first one that says no ends the check.
    CBaseCache& cache = m_global.GetCache();
    if (priceRules) {
        if (!CheckSymbolPriceRange(msg, *account, client, window)) return false;
        if (!CheckMinAvgDailyVolume(msg, *account, client, window)) return false;
    }
    // Each rule may report and let the order go on: the account is read again after it.
    int questions = m_questions;
    const auto reread = [&] {
        // With no new report since the last look, the pointers still hold and nothing is read
        // again.
        if (questions == m_questions) return true;
        questions = m_questions;
        // While a report is open, the cache may take in new data and drop the old record, so both
        // pointers are fetched again by account name.
        account = cache.FindAccount(msg.m_Acct);
        state.aggregate = cache.FindAccountItemInfo(msg.m_Acct);
        // An account that disappeared meanwhile refuses the order instead of leaving a null
        // pointer for the next rule.
        if (account) return true;
        Refuse(client, window, msg, QStringLiteral("Invalid Account"), CGlobal::GetProductTitle());
        return false;
    };
    const CRiskItem* risk = cache.FindRiskItem(msg, false);
    // The results are taken once, so the rules judge the same figures even if a report came
    // between them.
    const double real = state.realised, unreal = state.unrealised;
    // One bit switches the rule on and a second adds the unrealised result to the realised one.
    // The balance rule below follows the same pattern with its own pair of bits.
    if (account->m_Flags & 0x40000) {
        const double pnl = real + ((account->m_Flags & 0x80000) ? unreal : 0.0);
        if (!CheckMaxLoss(msg.m_Sym, msg, *account, risk, client, window, pnl, state.aggregate)) return false;
        if (!reread()) return false;
    }
    if (account->m_Flags & 0x800000) {
        const double pnl = real + ((account->m_Flags & 0x1000000) ? unreal : 0.0);
        if (!CheckMinBalance(msg.m_Sym, msg, *account, risk, client, window, pnl, state.aggregate)) return false;
        if (!reread()) return false;
    }
    // Both results are passed separately, because this rule picks by itself whether the unrealised
    // part counts.
    if (account->m_Flags2 & 0x80000) {
        if (!CheckLossFromMaxProfit(msg.m_Sym, msg, *account, risk, client, window, real, unreal, state.aggregate))
            return false;
        if (!reread()) return false;
    }
    return true;
}

bool COrderChecker::CheckSymbolPriceRange(COrderMsg& msg, const CAcctItem& account, CDataSocket* client,
                                          CRegBase* window)
{
    // A bound of 0 or less is off. With both off no quote is looked up, so an account without
    // these settings is not refused for lack of one.
    if (account.m_MinSymPrice <= 0 && account.m_MaxSymPrice <= 0) return true;
    const QString title = QStringLiteral("Symbol Price Enforcement");
    const CQuoteInfo* quote = LookUpQuote(msg);
    // With a bound set, a missing quote refuses the order regardless of the feature bit that
    // decides this for the value limits.
    if (!quote) {
        Refuse(client, window, msg,
               QStringLiteral("Quote unavailable - Unable to enforce the account's min/max price settings."), title);
        return false;
    }
    // Measured on the close price, not on the last trade or the order's limit price. With a
    // minimum of 5.00, a close of 5.00 passes and 4.99 is refused.
    const double close = quote->m_ClosePrice;
    if ((account.m_MinSymPrice > 0 && close < account.m_MinSymPrice - kAcctEpsilon) ||
        (account.m_MaxSymPrice > 0 && close > account.m_MaxSymPrice + kAcctEpsilon)) {
        Refuse(client, window, msg, QStringLiteral("Symbol violates the account's min/max price settings."), title);
        return false;
    }
    return true;
}

bool COrderChecker::CheckMinAvgDailyVolume(COrderMsg& msg, const CAcctItem& account, CDataSocket* client,
                                           CRegBase* window)
{
    // A setting below 1 turns the rule off.
    if (account.m_MinAvgDailyVol < 1) return true;
    const QString title = QStringLiteral("Minimum Average Daily Volume Enforcement");
    const CQuoteInfo* quote = LookUpQuote(msg);
    if (!quote) {
        Refuse(
            client, window, msg,
            QStringLiteral("Quote unavailable - Unable to enforce the account's minimum average daily volume setting."),
            title);
        return false;
    }
    // Year, month and day in this order make the text comparison below work as a date comparison.
    const QString today = m_clock->NowLocal().toString(QStringLiteral("yyyyMMdd"));
    // A volume equal to the minimum passes.
    if (AcctAvgVolumeDate(*quote) < today && quote->m_AvgVolume < account.m_MinAvgDailyVol) {
        Refuse(client, window, msg,
               QStringLiteral("Symbol violates the account's minimum average daily volume setting."), title);
        return false;
    }
    return true;
}

bool COrderChecker::RiskRulesReady(const CItemInfo* aggregate)
{
    // The three risk rules wait until the monitors are on, the aggregate's values are complete and
    // the position list has arrived. Until then they let the order pass, since a partial sum could
    // show a loss that is not there.
    return CItemInfo::Pricing().m_riskMonitors && aggregate && aggregate->m_ValuesComplete &&
           m_global.GetCache().Lists().m_positionListComplete;
}

bool COrderChecker::CheckMaxLoss(const QString&, COrderMsg& msg, const CAcctItem& account, const CRiskItem*,
                                 CDataSocket* client, CRegBase* window, double profitAndLoss,
                                 const CItemInfo* aggregate)
{
    // Action 'N' turns the rule off for the account.
    if (account.m_MaxLossAction == 'N' || !RiskRulesReady(aggregate)) return true;
    const double base = CItemInfo::BaseValue(account);
    const double limit = GetAccountLossLimit(account);
    // A percentage needs a base above 0 to divide by. Without one, the loss is compared as an
    // amount.
    const bool percent = CGlobal::IsLossLimitInPercent(account) && base > 0;
    const double value = percent ? profitAndLoss / base * 100 : profitAndLoss;
    // The loss is negative and the limit positive, hence the minus. On a base of 50,000 a result
    // of -1,500 is -3 percent; a limit of 2 is broken, while a limit of 3 is just met and passes.
    if (!(value < -limit)) return true;
    const QString amount =
        percent ? FormatMoney(value, false, false) + QLatin1Char('%') : FormatMoney(value, true, true);
    const QString text =
        QStringLiteral("The maximimum loss for account %1 has been exceeded: %2.  ").arg(account.m_Acct, amount);
    // Counted before the call because that call may put a question to the user. The caller then
    // knows that it has to read the account again.
    ++m_questions;
    // A broken limit is not refused outright: this call decides, and its answer is the result of
    // the rule.
    return m_global.CheckRiskLimitForOrder(client, window, msg, account, text, QString(), CGlobal::RiskMaxLoss,
                                           QStringLiteral("Maximum Loss Exceeded"));
}

bool COrderChecker::CheckMinBalance(const QString&, COrderMsg& msg, const CAcctItem& account, const CRiskItem*,
                                    CDataSocket* client, CRegBase* window, double profitAndLoss,
                                    const CItemInfo* aggregate)
{
    if (account.m_MinBalAction == 'N' || !RiskRulesReady(aggregate)) return true;
    double balance = 0;
    // The starting figure depends on the instrument: the account's base value for equities and
    // options, the exposure limit for futures. A base of 10,000 with a result of -3,000 gives
    // 7,000.
    if (msg.m_Instrument == 'E' || msg.m_Instrument == 'O')
        balance = CItemInfo::BaseValue(account) + profitAndLoss;
    else if (msg.m_Instrument == 'F')
        balance = account.m_ExposureLmt + profitAndLoss;
    // A balance equal to the minimum passes.
    if (!(balance < account.m_MinBal)) return true;
    const QString text = QStringLiteral("The balance for account %1 has fallen below the minimum: %2.  ")
                             .arg(account.m_Acct, FormatMoney(balance, true, true));
    ++m_questions;
    return m_global.CheckRiskLimitForOrder(client, window, msg, account, text, QString(), CGlobal::RiskMinBalance,
                                           QStringLiteral("Minimum Balance Violation"));
}

bool COrderChecker::CheckLossFromMaxProfit(const QString&, COrderMsg& msg, const CAcctItem& account, const CRiskItem*,
                                           CDataSocket* client, CRegBase* window, double realised, double unrealised,
                                           const CItemInfo* aggregate)
{
    if (account.m_LmpAction == 'N' || !RiskRulesReady(aggregate)) return true;
    // One bit picks both the peak and the current figure, so that like is compared with like:
    // m_PeakC with realised plus unrealised, m_PeakB with realised alone.
    const bool total = account.m_Flags2 & 0x100000;
    const CLocalAcctInfo& day = m_global.GetCache().GetLocalAcctInfo(account.m_Acct);
    const double maxProfit = total ? day.m_PeakC : day.m_PeakB;
    // The peak must be above 0, as it is the divisor below, and above the threshold, so that a
    // small early profit does not set off the rule.
    if (!(maxProfit > 0) || !(maxProfit > account.m_LmpThreshold)) return true;
    // The share of the peak that has been given back. A peak of 2,000 and a current 1,400 give 30
    // percent; a current -500 gives 125, so the figure can exceed 100.
    const double loss = (maxProfit - (total ? realised + unrealised : realised)) / maxProfit * 100;
    if (!(loss > account.m_LmpPercent)) return true;
    const QString text = QStringLiteral("The loss from max profit for account %1 has been exceeded: %2%.  ")
                             .arg(account.m_Acct, QString::number(loss, 'f', 2));
    ++m_questions;
    return m_global.CheckRiskLimitForOrder(client, window, msg, account, text, QString(),
                                           CGlobal::RiskLossFromMaxProfit,
                                           QStringLiteral("Loss From Max Profit Exceeded"));
}

// ---------------------------------------------------------------- buying power and margin

bool COrderChecker::CheckEquityExposure(COrderMsg& msg, CAcctItem& account, CDataSocket* client, CRegBase* window,
                                        const AccountState& state)
{
    const qint32 flags = account.m_Flags;
    // Two bits choose the method: buying power or margin. With neither set there is no exposure
    // check, and with both set buying power is used and margin is not tested.
    if (!(flags & 0x40000000) && !(flags & 0x4000)) return true;
    const double pnl = ((flags & 0x10000) ? state.realised : 0.0) + ((flags & 0x20000) ? state.unrealised : 0.0);
    // The value itself is not needed here, just whether it can be worked out, so the order's field
    // is put back at once.
    const double saved = msg.m_ApproxPrice;
    const bool known = ComputeOrderValue(msg, 0);
    msg.m_ApproxPrice = saved;
    const bool mustKnow = Features(1) & 0x200000;
    const CRiskItem* risk = m_global.GetCache().FindRiskItem(msg, false);

    if (flags & 0x40000000) {
        if (!known && mustKnow) {
            Refuse(client, window, msg, QStringLiteral("Quote unavailable - unable to enforce Buying Power."),
                   QStringLiteral("Quote Unavailable - Buying Power"));
            return false;
        }
        const bool day = CItemInfo::Pricing().m_daySession;
        const double buyingPower = day ? CGlobal::GetDayBuyingPower(account) : CGlobal::GetNightBuyingPower(account);
        double multiplier = day ? account.m_DayMulti : account.m_NightMulti;
        // Stays the account's own buying power unless the symbol's risk entry sets a multiplier.
        double symbolBuyingPower = buyingPower;
        const double floatingBp = day ? account.m_DayFloatBp : account.m_NightFloatBp;
        if (risk) {
            const double riskMultiplier = day ? risk->m_DayMulti : risk->m_NightMulti;
            if (AcctLimitSet(riskMultiplier)) {
                // The entry's multiplier also replaces the one applied to the profit. With a net
                // liquidation value of 10,000 and a multiplier of 2, the symbol may use 20,000.
                multiplier = riskMultiplier;
                symbolBuyingPower = account.m_NetLiq * riskMultiplier;
            }
        }
        // With floating buying power on, the first test counts the positions alone.
        const bool floating = account.m_Flags3 & 0x100;
        // Without floating buying power this is the complete test. With it, open orders and this
        // order are left out here and counted in the second test.
        if (!CheckBuyingPower(msg, client, window, buyingPower, symbolBuyingPower, multiplier, account, pnl,
                              state.pendingCounted && !floating, !floating, true))
            return false;
        // The second test takes the floating amount as its limit, adds open orders and this order,
        // and has no separate limit for the symbol. Both tests must pass.
        return !floating || CheckBuyingPower(msg, client, window, floatingBp, floatingBp, multiplier, account, pnl,
                                             true, true, false);
    }
    if (!known && mustKnow) {
        Refuse(client, window, msg, QStringLiteral("Quote unavailable - unable to enforce Margin Control."),
               QStringLiteral("Quote Unavailable - Margin Control"));
        return false;
    }
    // The released margin is added to the results and so raises the limit, if the account bit is
    // on and an aggregate exists.
    const double release = ((account.m_Flags3 & 0x40) && state.aggregate) ? state.aggregate->m_MarginRelease : 0.0;
    return CheckMarginControl(msg, client, window, CItemInfo::BaseValue(account), account, pnl + release,
                              state.pendingCounted, risk);
}

// Takes off the part of an order that closes the overnight position, which needs no new exposure.
// An order in the direction of the position is left as it is.
void COrderChecker::NetAgainstPosition(BPINFO& row, qint32& signedQty, qint32 qty, bool isBuy)
{
    if (row.overnightQty > 0 && !isBuy) {
        // Must come before the next line, because it needs the overnight quantity as it was. With
        // 300 overnight and a sell of 500, signedQty goes from -500 to -200 and the overnight
        // quantity to 0.
        signedQty = std::min(signedQty + row.overnightQty, 0);
        // The used part is gone for later orders: after the sell above, another sell of 100 counts
        // in full.
        row.overnightQty = std::max(row.overnightQty - qty, 0);
    } else if (row.overnightQty < 0 && isBuy) {
        // The mirror case for a short position: with -200 overnight, a buy of 150 needs nothing,
        // and -50 is left for the next buy.
        signedQty = std::max(signedQty + row.overnightQty, 0);
        row.overnightQty = std::min(qty + row.overnightQty, 0);
    }
}

// Order of choice: limit price, stop price, the quote's side price, last, close. A buy is valued
// at the ask and a sell at the bid. A result of 0 means that no price was found, and the order
// then adds no value.
double COrderChecker::OpenOrderPrice(const COrderFields& order, bool isBuy, const CQuoteInfo* quote)
{
    if (order.m_LmtPrice > 0) return order.m_LmtPrice;
    if (order.m_StpPrice > 0) return order.m_StpPrice;
    if (!quote) return 0;
    const double side = isBuy ? quote->m_AskPrice : quote->m_BidPrice;
    if (side > 0) return side;
    if (quote->m_LastPrice > 0) return quote->m_LastPrice;
    return quote->m_ClosePrice > 0 ? quote->m_ClosePrice : 0;
}

namespace {

// The exposure rows of one check, by symbol, from the account aggregate's positions.
QHash<QString, BPINFO> AcctExposureRows(const CItemInfo* aggregate, bool withOptions)
{
    QHash<QString, BPINFO> rows;
    if (!aggregate) return rows;
    for (const auto& p : aggregate->m_positions) {
        // Buying power leaves option positions out; the margin check asks for them.
        if (!withOptions && p->m_Instrument == 'O') continue;
        BPINFO& row = rows[p->m_Sym];
        row.instrument = char16_t(p->m_Instrument);
        row.symbol = p->m_Sym;
        // Taken from the opening position of the day, so orders are netted against what was held
        // then, not against what was bought since.
        row.overnightQty = p->m_DayOpeningPos;
        row.closePrice = p->m_ClosePrice;
        // The sign follows the position: 4,000 used by a short position is stored as -4,000, so
        // that buys can work against it in the worst case.
        row.positionRequirement = p->m_position > 0 ? p->m_BpUsed : -p->m_BpUsed;
    }
    return rows;
}

BPINFO& AcctExposureRow(QHash<QString, BPINFO>& rows, const QString& sym, char instrument)
{
    // Indexing inserts a missing row, and the empty symbol shows that it is new. Use the returned
    // reference before asking for another row, since a later insertion can move the rows of the
    // hash.
    BPINFO& row = rows[sym];
    if (row.symbol.isEmpty()) {
        row.symbol = sym;
        row.instrument = char16_t(instrument);
    }
    return row;
}

void AcctAddExposure(BPINFO& row, bool isBuy, double amount)
{
    // Sell amounts arrive negative, as AcctWorstCase expects.
    if (isBuy)
        row.buyExposure += amount;
    else
        row.sellExposure += amount;
}

} // namespace

bool COrderChecker::CheckBuyingPower(COrderMsg& msg, CDataSocket* client, CRegBase* window, double buyingPower,
                                     double symbolBuyingPower, double multiplier, const CAcctItem& account,
                                     double profitBase, bool includeOpenOrders, bool includeThisOrder,
                                     bool checkPerSymbol)
{
    CBaseCache& cache = m_global.GetCache();
    // An unset multiplier must not wipe out the profit or turn a loss into credit.
    if (multiplier <= 0) multiplier = 1;
    // The profit is scaled like the equity: buying power 100,000, multiplier 4 and a result of
    // -2,000 leave a limit of 92,000.
    const double totalLimit = buyingPower + multiplier * profitBase;
    const double symbolLimit = symbolBuyingPower + multiplier * profitBase;
    QHash<QString, BPINFO> rows = AcctExposureRows(cache.FindAccountItemInfo(account.m_Acct), false);

    if (includeOpenOrders && cache.GetOpenOrderMap('E')) {
        // Open orders come before this order, so they use up the overnight position first. With
        // 300 overnight and an open sell of 300, a new sell of 100 counts in full.
        for (const auto& [key, order] : *cache.GetOpenOrderMap('E')) {
            if (!AcctOpenOrderCounts(*order, msg)) continue;
            const bool buys = IsBuySide(order->m_Side);
            BPINFO& row = AcctExposureRow(rows, order->m_Sym, 'E');
            qint32 q = buys ? order->m_LvsQty : -order->m_LvsQty;
            NetAgainstPosition(row, q, order->m_LvsQty, buys);
            // An order that merely closes overnight quantity adds no exposure.
            if (q == 0) continue;
            const CQuoteInfo* quote = cache.FindQuoteInfoByKey(CBaseCache::QualifySymbol(order->m_Sym, 'E'));
            const double value = std::abs(q) * OpenOrderPrice(*order, buys, quote) *
                                 m_global.GetAcctFxRate(order->m_Sym, quote, account.m_Acct, order->m_Currency);
            AcctAddExposure(row, buys, buys ? value : -value);
        }
    }
    if (includeThisOrder) {
        const bool buys = IsBuySide(char16_t(msg.m_Side));
        BPINFO& row = AcctExposureRow(rows, msg.m_Sym, msg.m_Instrument);
        const qint32 qty = AcctOrderQty(msg);
        qint32 q = buys ? qty : -qty;
        NetAgainstPosition(row, q, qty, buys);
        if (q != 0) {
            const double saved = msg.m_ApproxPrice;
            // An unknown value counts as 0 here. Where the feature bit demands a quote,
            // CheckEquityExposure has already refused the order.
            const double value = ComputeOrderValue(msg, std::abs(q)) ? msg.m_ApproxPrice : 0.0;
            msg.m_ApproxPrice = saved;
            AcctAddExposure(row, buys, buys ? value : -value);
        }
    }

    double total = 0, symbolRequirement = 0;
    for (const BPINFO& row : std::as_const(rows)) {
        // Each symbol enters with its own worst case, so a long in one symbol does not offset a
        // short in another. For this order's symbol the figure is kept for the second limit.
        const double worst = std::fabs(AcctWorstCase(row.positionRequirement, row.buyExposure, row.sellExposure));
        total += worst;
        if (row.symbol == msg.m_Sym) symbolRequirement = worst;
    }
    // The account's limit is tested first, and using it up exactly is allowed.
    if (total > totalLimit) {
        // The test without a limit for the symbol is the floating one, so this flag also chooses
        // the wording of the report.
        ShowExposureViolation(client, window, msg, false, total, totalLimit, false, !checkPerSymbol, includeThisOrder);
        return false;
    }
    if (checkPerSymbol && symbolRequirement > symbolLimit) {
        ShowExposureViolation(client, window, msg, true, symbolRequirement, symbolLimit, false, !checkPerSymbol,
                              includeThisOrder);
        return false;
    }
    return true;
}

bool COrderChecker::CheckMarginControl(COrderMsg& msg, CDataSocket* client, CRegBase* window, double equity,
                                       const CAcctItem& account, double marginBase, bool includeOpenOrders,
                                       const CRiskItem* riskEntry)
{
    CBaseCache& cache = m_global.GetCache();
    // The account's base value plus the results and the release that the caller worked out.
    const double limit = equity + marginBase;
    QHash<QString, BPINFO> rows = AcctExposureRows(cache.FindAccountItemInfo(account.m_Acct), true);

    if (includeOpenOrders) {
        // Equity and option orders share one sum, just as the rows include option positions.
        for (const char instrument : {'E', 'O'}) {
            const CBaseCache::COrderMap* open = cache.GetOpenOrderMap(instrument);
            if (!open) continue;
            for (const auto& [key, order] : *open) {
                if (!AcctOpenOrderCounts(*order, msg)) continue;
                const bool buys = IsBuySide(order->m_Side);
                BPINFO& row = AcctExposureRow(rows, order->m_Sym, instrument);
                qint32 q = buys ? order->m_LvsQty : -order->m_LvsQty;
                NetAgainstPosition(row, q, order->m_LvsQty, buys);
                // Orders closing overnight quantity need no margin, so no risk entry is looked up
                // for them.
                if (q == 0) continue;
                // Each order by the entry of its own symbol.
                const CRiskItem* risk = cache.FindRiskItem(order->m_Acct, order->m_Sym, instrument, false);
                AcctAddExposure(row, buys, OrderMargin(*order, q, account, risk));
            }
        }
    }
    const bool buys = IsBuySide(char16_t(msg.m_Side));
    BPINFO& row = AcctExposureRow(rows, msg.m_Sym, msg.m_Instrument);
    const qint32 qty = AcctOrderQty(msg);
    qint32 q = buys ? qty : -qty;
    NetAgainstPosition(row, q, qty, buys);
    // This order is counted in every case, valued with the risk entry the caller passed in.
    if (q != 0) AcctAddExposure(row, buys, OrderMargin(msg, q, account, riskEntry));

    double total = 0;
    for (const BPINFO& r : std::as_const(rows))
        total += std::fabs(AcctWorstCase(r.positionRequirement, r.buyExposure, r.sellExposure));
    // There is a single limit, for the account as a whole; symbols have none in the margin check.
    if (total > limit) {
        ShowExposureViolation(client, window, msg, false, total, limit, true, false, true);
        return false;
    }
    return true;
}

namespace {

// The margin of signedQty of an order of one instrument: by the risk entry's adjustment, the
// symbol margin record, the account's margin tier, or the whole value.
double AcctOrderMargin(COrderChecker& checker, CGlobal& g, const COrderFields& order, char instrument, qint32 q,
                       const CAcctItem& account, const CRiskItem* risk)
{
    CBaseCache& cache = g.GetCache();
    const bool buys = IsBuySide(char16_t(order.m_Side));
    const CQuoteInfo* quote = cache.FindQuoteInfoByKey(CBaseCache::QualifySymbol(order.m_Sym, instrument));
    // The price is 0 without a price on the order or the quote, and the margin is then 0 as well.
    const double price = COrderChecker::OpenOrderPrice(order, buys, quote);
    const double multiplier = quote && quote->ContractMultiplier() > 0 ? quote->ContractMultiplier() : 1.0;
    // The quantity carries a sign, so the margin of a sell comes out negative and fits the sell
    // exposure of its row.
    const double value = q * price * multiplier * g.GetExchangeRate(order.m_Sym, quote, &account);
    // The risk entry comes first and settles the matter: an adjustment of 50 on a value of 10,000
    // gives 5,000.
    if (risk && risk->m_MarginAdj > 0) return value * risk->m_MarginAdj / 100;
    if (instrument == 'E') {
        const CSymItem* margin = cache.FindSymbolMargin(order.m_Sym);
        // Applied when the symbol's record has no percentage of its own. A buy worth 10,000 with a
        // multiplier of 2 gives 10,000 * 2 * 0.25 = 5,000; a sell of the same size gives 6,000 in
        // magnitude.
        const double sideRate = buys ? 0.25 : 0.30;
        if (margin && (account.m_Flags3 & 0x10))
            return margin->m_MarginPct > 0 ? value * margin->m_MarginPct / 100
                                           : value * margin->m_MarginMulti * sideRate;
        // A second account bit reads another pair of figures from the same record. If both bits
        // are set, the pair above wins.
        if (margin && (account.m_Flags3 & 0x10000000))
            return margin->m_MarginPctPm > 0 ? value * margin->m_MarginPctPm / 100
                                             : value * margin->m_MarginMultiPm * sideRate;
    }
    // Options come straight here unless the risk entry decided, and so do equities without a
    // symbol record or without either bit.
    if (const CMarginTierItem* tier = cache.FindMarginTier(instrument, account.m_Acct, price, order.m_Side))
        return checker.TierMargin(*tier, q, price, quote, order.m_Currency);
    // With no rule found the whole value is required, the strictest of the fallbacks that needs no
    // further data.
    return value;
}

} // namespace

// Both overloads lead to the same calculation, so a new order and an open one are measured alike;
// they differ in the record that supplies the instrument.
double COrderChecker::OrderMargin(const COrderMsg& msg, qint32 signedQty, const CAcctItem& account,
                                  const CRiskItem* riskEntry)
{
    return AcctOrderMargin(*this, m_global, msg, msg.m_Instrument, signedQty, account, riskEntry);
}

double COrderChecker::OrderMargin(const COrderUpdateItem& order, qint32 signedQty, const CAcctItem& account,
                                  const CRiskItem* riskEntry)
{
    return AcctOrderMargin(*this, m_global, order, order.m_Instrument, signedQty, account, riskEntry);
}

double COrderChecker::TierMargin(const CMarginTierItem& tier, qint32 qty, double price, const CQuoteInfo* quote,
                                 const QString& currency)
{
    // Type 'D' is an amount per unit and 'P' a percentage of the price. For 200 at 50, 'D' with
    // 1.5 gives 300 and 'P' with 30 gives 3,000. A value of 0 or less, or another type, gives 0.
    const auto part = [&](char type, double value) {
        if (!(value > 0)) return 0.0;
        if (type == 'D') return qty * value;
        if (type == 'P') return qty * price * value / 100;
        return 0.0;
    };
    // The two parts add up, so the pair above makes 3,300.
    double sum = part(tier.m_Type1, tier.m_Value1) + part(tier.m_Type2, tier.m_Value2);
    // The contract multiplier and the currency rate both depend on the quote; without one the
    // plain sum is returned.
    if (quote) {
        const double multiplier = quote->ContractMultiplier() > 0 ? quote->ContractMultiplier() : 1.0;
        sum *= multiplier * m_global.GetAcctFxRate(quote->m_Symbol, quote, tier.m_Acct, currency);
    }
    return sum;
}

bool COrderChecker::CheckFuturesMargin(const QString& root, COrderMsg& msg, const CAcctItem& account, const CRiskItem*,
                                       CDataSocket* client, CRegBase* window, bool includeOpenOrders, double marginBase,
                                       qint32 positionWithPending)
{
    // No exposure limit set means no margin check. The cover mark further down is then not set
    // either.
    if (account.m_ExposureLmt <= 0) return true;
    CBaseCache& cache = m_global.GetCache();
    const double limit = account.m_ExposureLmt + marginBase;
    QHash<QString, FUTEXPINFO> rows;
    QString r;
    // Positions are gathered by root, so contracts of different months offset each other. A symbol
    // without a futures root is skipped.
    if (const CItemInfo* aggregate = cache.FindAccountItemInfo(account.m_Acct))
        for (const auto& p : aggregate->m_positions)
            if (m_global.GetFuturesRoot(p->m_Sym, r)) rows[r].net += p->m_position;
    const auto add = [&](FUTEXPINFO& row, bool buys, qint32 qty) {
        if (buys)
            row.buys += qty;
        else
            row.sells -= qty;
    };
    const bool isBuy = IsBuySide(char16_t(msg.m_Side));
    // This order enters first with its full quantity. Its root gets a row even if the account
    // holds nothing in it.
    add(rows[root], isBuy, msg.m_Qty);
    if (includeOpenOrders && cache.GetOpenOrderMap('F'))
        for (const auto& [key, order] : *cache.GetOpenOrderMap('F')) {
            // Passes over orders of other accounts and the order being replaced, whose new
            // quantity is already in the row.
            if (!AcctOpenOrderCounts(*order, msg)) continue;
            m_global.GetFuturesRoot(order->m_Sym, r);
            add(rows[r], IsBuySide(order->m_Side), order->m_LvsQty);
        }

    double total = 0;
    for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
        const CSymItem* futures = cache.FindFuturesSymbol(it.key());
        const CRiskItem* risk = cache.FindRiskItem(msg, it.key(), false);
        // A root without a symbol record or a risk entry adds nothing to the total.
        if (!futures || !risk) continue;
        // An entry without an adjustment takes the exchange margin whole.
        const double adjustment = risk->m_MarginAdj > 0 ? risk->m_MarginAdj : 100;
        const qint32 n = AcctWorstCase(it->net, it->buys, it->sells);
        // Worst case of 3 contracts, an adjustment of 50 and an exchange margin of 5,000 give 3 *
        // 50 * 5,000 / 100 = 7,500.
        total += std::fabs(n * adjustment * futures->m_Margin / 100);
    }
    const qint32 net = rows.value(root).net;
    // An order against the net position of its root is marked as covering. This is written before
    // the limit is tested, so the mark is there whichever way the test ends.
    if ((net > 0 && !isBuy) || (net < 0 && isBuy)) msg.m_CoverPos = true;

    const qint32 after = std::abs((isBuy ? msg.m_Qty : -msg.m_Qty) + positionWithPending);
    // Over the limit, an order still passes if it does not enlarge the position: with 5 held,
    // selling 2 leaves 3. Selling 11 would leave 6 on the other side and counts as an increase.
    if (after <= std::abs(positionWithPending) || total <= limit) return true;
    ShowExposureViolation(client, window, msg, false, total, limit, false, false, true);
    return false;
}

// ---------------------------------------------------------------- desk

namespace {

// Null stands for no parent named, no orders of this instrument, or a parent that is not in the
// cache. The desk checks treat all three as nothing to enforce.
const COrderUpdateItem* AcctDeskParent(CBaseCache& cache, const COrderMsg& msg)
{
    if (msg.m_ParentRecordId == 0) return nullptr;
    CBaseCache::COrderMap* all = cache.GetOrderMap(msg.m_Instrument);
    if (!all) return nullptr;
    const auto it = all->find(QString::number(msg.m_ParentRecordId));
    return it == all->end() ? nullptr : it->second;
}

bool AcctIsPegType(int priceType)
{
    return priceType == 7 || priceType == 8;
}

} // namespace

bool COrderChecker::CheckDeskRules(COrderMsg& msg, CDataSocket* client, CRegBase* window)
{
    // Orders without the desk flag are not concerned by either rule.
    if (!(msg.m_OrderFlags & FlagDesk)) return true;
    // Each rule has its own setting, which is off when absent. The setting is read first, so the
    // parent is not looked up for a rule that is off.
    if (m_ui->ReadSettingInt(kAcctSectionDesk, QStringLiteral("EnforceQty"), 0) && !CheckDeskQty(msg)) {
        Refuse(client, window, msg, QStringLiteral("Total desk order quantity would be exceeded with this order."),
               QStringLiteral("Desk Order Quantity Enforcement"));
        return false;
    }
    if (m_ui->ReadSettingInt(kAcctSectionDesk, QStringLiteral("EnforcePrice"), 0) && !CheckDeskPrice(msg)) {
        Refuse(client, window, msg, QStringLiteral("Desk order price is outside of the allowable range."),
               QStringLiteral("Desk Order Price Enforcement"));
        return false;
    }
    return true;
}

bool COrderChecker::CheckDeskQty(const COrderMsg& msg)
{
    CBaseCache& cache = m_global.GetCache();
    const COrderUpdateItem* parent = AcctDeskParent(cache, msg);
    if (!parent) return true;
    const qint32 id = msg.m_ParentRecordId;
    // A replace leaves its old quantity out of the sum, because the new one is added through
    // AcctOrderQty.
    const qint32 excluded = AcctIsReplace(msg) ? msg.m_RecordId : 0;
    // Widened to 64 bits so that large quantities cannot overflow the sum. With a parent of 1000,
    // 400 executed and 300 open, a further 300 fits exactly and 301 does not.
    const qint64 children = qint64(cache.SumChildExecQty(id, msg.m_Instrument)) + AcctOrderQty(msg) +
                            cache.SumChildLeavesQty(id, msg.m_Instrument, excluded);
    return parent->m_Qty >= children;
}

bool COrderChecker::CheckDeskPrice(const COrderMsg& msg)
{
    const COrderUpdateItem* parent = AcctDeskParent(m_global.GetCache(), msg);
    // A comparison needs a limit price on both orders, and neither may be of a peg type. Otherwise
    // there is nothing to measure and the order passes.
    if (!parent || !(msg.m_LmtPrice > 0) || AcctIsPegType(msg.m_PriceType) || !(parent->m_LmtPrice > 0) ||
        AcctIsPegType(parent->m_PriceType))
        return true;
    // The child may be no worse for the parent than its own limit: under a parent at 10.00 a buy
    // at 10.05 fails and one at 9.95 passes. For a sell it is the other way round.
    if (IsBuySide(char16_t(msg.m_Side))) return msg.m_LmtPrice <= parent->m_LmtPrice + kAcctEpsilon;
    return msg.m_LmtPrice >= parent->m_LmtPrice - kAcctEpsilon;
}
