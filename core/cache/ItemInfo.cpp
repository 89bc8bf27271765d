/*
 * Keeps the running money sums of groups of positions (per account, per symbol and per hedge) and
 * acts on them. Recalculate walks a group's positions, takes the price, multiplier and currency of
 * each from the shared CPositionValuations, and adds the results to its own sums and, if asked, to
 * the symbol and hedge aggregates the position points to. For an account aggregate SumAccount then
 * writes the detailed values into the positions, derives totals and buying power from them and
 * runs the risk monitors. Valuations and exchange rates are held per generation, so one rebuild
 * values a symbol once; a Recalculate outside a rebuild starts a generation of its own. Positions
 * are shared between aggregates and point back to them with plain pointers, which an aggregate
 * clears before it goes.
 */
#include "core/cache/ItemInfo.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QSet>
#include <array>
#include <map>

#include "core/cache/BaseCache.h"
#include "core/cache/QuoteInfo.h"
#include "core/cache/RecordForm.h"
#include "core/cache/WindowHost.h"
#include "core/global/Global.h"
#include "core/orders/OrderCheckTextIds.h"
#include "platform/ResFormat.h"
#include "platform/Resources.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/marketinfo/SymbolMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "protocol/texts/Formatting.h"
#include "protocol/texts/OrderTexts.h"

namespace {
// How far ahead Recalculate fetches positions. It must stay above AggregatesAhead: the aggregate
// pointers are read out of a position that should have arrived by then. At i = 4 the loop reads
// the pointers of position 8, which it fetched at i = 0.
constexpr size_t PositionsAhead = 8;

// A warning's text in the trader's language, the English one where the string table has none.
QString ItemShown(quint32 id, const char* english)
{
    const QString shown = LoadResString(id);
    return shown.isEmpty() ? QString::fromUtf8(english) : shown;
}
constexpr size_t AggregatesAhead = 4;

// Shares or contracts times this give the position's money value.
double Multiplier(char instrument, const CQuoteInfo* quote)
{
    // A contract without a usable point value falls back to 1 for a future and 100 for an option.
    // A future whose point value is unknown does not get here from Refresh, which gives it 0
    // instead.
    switch (instrument) {
    case 'F': return quote && quote->m_pointValue > 0 ? quote->m_pointValue : 1.0;
    case 'O': return quote && quote->m_pointValue > 0 ? quote->m_pointValue : 100.0;
    default: return 1.0;
    }
}

// The three option values that the option totals weigh: delta, gamma and theta of the
// position's quote record (its option model's for an option; 1, 0 and 0 for a share);
// without the record a share counts 1, 0, 0 and an option nothing.
void OptionValues(char instrument, const CQuoteInfo* quote, double out[3])
{
    out[0] = quote ? quote->m_delta : instrument == 'E' ? 1.0 : 0.0;
    out[1] = quote ? quote->m_gamma : 0.0;
    out[2] = quote ? quote->m_theta : 0.0;
}
// What the server's money values of a position are multiplied by: a future's or an option's are per
// unit of the price, so their contract's multiplier (once its quote is in); 1 for the rest.
double MoneyMultiplier(const CPositionValuation& v)
{
    // The market value of an unvalued position is 0 through its multiplier; its cost and realised
    // money must drop out too, or the sums would show the bare cost as a loss.
    if (v.unvalued) return 0.0;
    return v.quote && (v.instrument == 'F' || v.instrument == 'O') ? v.multiplier : 1.0;
}

// A position's unrealised profit and loss in the account's currency, as the account sums value it:
// its quantity at the mark of its side plus its cost (negative for money paid; per contract of a
// future or option); 0 without a mark, except for an option or with valuing without a price.
double Unrealised(const CPositionItemEx& p, const CPositionValuation& v, double rate)
{
    if (p.m_cost == 0) return 0;
    // A flat position takes the short mark, which does no harm since the mark is multiplied by 0.
    double mark = p.m_position > 0 ? v.longMark : v.shortMark;
    if (!(mark > 0) && v.quote && v.instrument != 'O' && v.instrument != 'X') mark = p.m_close > 0 ? p.m_close : 0;
    if (!(mark > 0) && v.instrument != 'O' && !CItemInfo::Pricing().m_valueWithoutPrice) return 0;
    // Cost is negative for a long: 100 shares bought for -5000 at a mark of 52 give 5200 - 5000 =
    // 200. A short of 100 sold for +5000 at 48 gives -4800 + 5000 = 200.
    return (double(p.m_position) * mark * v.multiplier + p.m_cost * MoneyMultiplier(v)) * rate;
}
} // namespace

CItemInfo::CItemInfo(CBaseCache* cache, CAcctItem* acct, const QString& key1, const QString& key2)
    : m_cache(cache), m_acct(acct), m_key1(key1), m_key2(key2)
{
}

CItemInfo::~CItemInfo()
{
    ReleasePositions();
}

// Clears the back pointers before dropping the positions, since other holders can keep a position
// alive and Recalculate would then follow a pointer to a destroyed aggregate. A pointer that names
// another aggregate is left alone.
void CItemInfo::ReleasePositions()
{
    for (const PositionPtr& p : m_positions) {
        if (p->m_symbolTotal == this) p->m_symbolTotal = nullptr;
        if (p->m_hedgeTotal == this) p->m_hedgeTotal = nullptr;
    }
    m_positions.clear();
}

void CItemInfo::Reset()
{
    ResetSums();
    m_acct = nullptr;
    m_acctVersion = 0;
    m_BelowMinBalance = 0;
    // Arms the three risk monitors again; RaiseMonitor disarms each one when it fires.
    m_MaxLossArmed = m_MinBalanceArmed = m_LossFromMaxProfitArmed = 1;
    m_ValuesComplete = 0;
    m_PeakPnl = 0;
    // Emptied through the holders' count: a position no other aggregate holds goes with it.
    ReleasePositions();
}

// One settings object for the whole process, handed out by reference: a change to it takes effect
// at the next sum of any aggregate.
CItemPricing& CItemInfo::Pricing()
{
    static CItemPricing pricing;
    return pricing;
}

void CItemInfo::ResetSums()
{
    // Assigning through the base types replaces the sums alone; the keys, positions, monitor
    // arming and account pointer of the aggregate stay.
    static_cast<CItemSums&>(*this) = CItemSums();
    static_cast<CItemValues&>(*this) = CItemValues();
}

// Linear search. An empty account matches any, so the first position of the symbol and instrument
// is returned then; null when there is none.
CPositionItemEx* CItemInfo::Find(QStringView sym, char instrument, QStringView acct) const
{
    for (const PositionPtr& p : m_positions)
        if (p->m_Instrument == instrument && p->m_Sym == sym && (acct.isEmpty() || p->m_Acct == acct)) return p.get();
    return nullptr;
}

// Compares the object's address, so another position of the same symbol and account does not count
// as contained.
bool CItemInfo::Contains(const CPositionItemEx* position) const
{
    for (const PositionPtr& p : m_positions)
        if (p.get() == position) return true;
    return false;
}

// Adds one valued position. value and unrealized arrive already in the account's currency; the
// rest is converted here with rate. Short value is kept negative in these sums, unlike in
// CItemValues, where it is positive.
inline void CItemSums::Add(const CPositionItemEx& p, const CPositionValuation& v, double value, double unrealized,
                           double rate)
{
    m_marketValue += value;
    m_longValue += value > 0 ? value : 0.0;
    m_shortValue += value < 0 ? value : 0.0;
    m_exposure += std::fabs(value);
    m_unrealized += unrealized;
    m_realized += p.m_real * MoneyMultiplier(v) * rate;
    m_netQty += p.m_position;
    m_openPositions += p.m_position != 0;
    if (v.hedged) {
        const double weight = double(p.m_position) * v.multiplier * rate;
        m_optionTotals[0] += v.optionValues[0] * weight;
        m_optionTotals[1] += v.optionValues[1] * weight;
        m_optionTotals[2] += v.optionValues[2] * weight;
        // A count of shares, so no currency rate is applied. Two option contracts with delta 0.5
        // and multiplier 100 give 0.5 * 2 * 100 = 100; a short of 100 shares with delta 1 brings
        // the sum back to 0.
        m_hedgeQty += v.optionValues[0] * double(p.m_position) * v.hedgeMultiplier;
    }
}

// Tells whether a hedge order is to be sent now. The second key names the account, which must
// exist and be an equity one. force skips just the test for a change; without it the hedge
// quantity must have moved by more than 1, so 100 to 101 sends nothing and 100 to 101.5 does.
bool CItemInfo::HedgeDue(bool force, const CQuoteInfo* quote) const
{
    if (!m_autoHedge || m_HedgeInProgress || !quote || !m_cache || !m_cache->AutoHedgesOffered()) return false;
    const auto& accounts = std::as_const(m_cache->m_accounts);
    const auto it = accounts.find(QStringView(m_key2));
    if (it == accounts.end() || !it->second || it->second->m_Instrument != 'E') return false;
    return force || std::fabs(m_hedgeQty - m_hedgeQtyBefore) > 1;
}

// Rebuilds this aggregate's sums from its positions. writeValues stores market values in the
// positions and lets an account aggregate run SumAccount; fileSymbols also adds each position to
// its symbol total and to the cache total; hedgeArg forces a hedge order past the change test.
// Outside a rebuild the symbol totals and the cache total are added to as they stand, so filing
// the same positions twice counts them twice.
void CItemInfo::Recalculate(int writeValues, int fileSymbols, int hedgeArg)
{
    // Taken before ResetSums, which clears the hedge quantity; HedgeDue later compares the new
    // quantity with this one.
    const double hedgeBefore = m_hedgeQty;
    ResetSums();
    if (!m_cache) return;
    // Summed in locals: the stores into the positions and the other aggregates then need
    // no reloads of this aggregate's sums.
    CItemSums own;
    double cacheTotal = 0;
    CBaseCache& cache = *m_cache;
    CPositionValuations& valuations = cache.Valuations();
    // Inside a rebuild the aggregates share one generation and thus one valuation per symbol.
    // Outside, a new generation makes the prices and rates be read again. The generation number
    // below must be read after this step.
    if (!valuations.InRebuild()) valuations.NextGeneration();
    const bool inRebuild = valuations.InRebuild();
    const quint32 generation = valuations.Generation();
    // An account aggregate takes its account's record afresh (the account list may have
    // replaced it) and tells its positions their account's currency; the other aggregates
    // read it there.
    int ownCurrency = -1;
    if (m_accountAggregate) {
        const quint64 version = cache.m_accounts.Version();
        // The list's version tells cheaply whether the kept account pointer may be outdated; the
        // lookup by key runs only when it has changed.
        if (m_acctVersion != version) {
            const auto it = std::as_const(cache.m_accounts).find(QStringView(m_key1));
            m_acct = it == cache.m_accounts.end() ? nullptr : it->second.get();
            m_acctVersion = version;
        }
        // The id is taken again when the currency's text is another (an edit detaches it
        // from the copy kept here).
        static const QString usd = QStringLiteral("USD");
        const QString& text = m_acct && !m_acct->m_BaseCurrency.isEmpty() ? m_acct->m_BaseCurrency : usd;
        // Compares buffer addresses, not characters. The copy in m_currencyText shares the buffer
        // and keeps it alive, so the address cannot be reused for another text; a different buffer
        // with equal text merely costs one more lookup.
        if (m_currencyId < 0 || text.constData() != m_currencyText.constData() || text.size() != m_currencyText.size()) {
            m_currencyId = valuations.AccountCurrency(m_acct);
            m_currencyText = text;
        }
        ownCurrency = m_currencyId;
    }
    const bool inPass = inRebuild && fileSymbols;
    // The positions and the aggregates they are filed in lie all over the heap: each is
    // fetched a few positions ahead, the aggregates once their position has arrived.
    const size_t count = m_positions.size();
    // The loop below fetches from index 8 on, so the first eight are requested here. A shorter
    // list stops at its own size.
    for (size_t i = 0; i < std::min<size_t>(count, PositionsAhead); ++i)
        __builtin_prefetch(&m_positions[i]->m_position);
    for (size_t i = 0; i < count; ++i) {
        const PositionPtr& ptr = m_positions[i];
        if (i + PositionsAhead < count) __builtin_prefetch(&m_positions[i + PositionsAhead]->m_position);
        if (fileSymbols && i + AggregatesAhead < count) {
            const CPositionItemEx& next = *m_positions[i + AggregatesAhead];
            if (next.m_symbolTotal) __builtin_prefetch(next.m_symbolTotal, 1);
            if (next.m_hedgeTotal) __builtin_prefetch(next.m_hedgeTotal, 1);
            valuations.Prefetch(next);
        }
        CPositionItemEx& p = *ptr;
        const CPositionValuation& v = valuations.Of(p);
        // An account aggregate knows the currency and writes it into its positions. In another
        // aggregate a negative id means that nobody has set it yet; it is then looked up through
        // the position's account and kept in the position.
        if (ownCurrency >= 0) {
            p.m_acctCurrency = qint16(ownCurrency);
        } else if (p.m_acctCurrency < 0) {
            const auto it = std::as_const(cache.m_accounts).find(QStringView(p.m_Acct));
            p.m_acctCurrency =
                qint16(valuations.AccountCurrency(it == cache.m_accounts.end() ? nullptr : it->second.get()));
        }
        const double rate = valuations.Rate(v.currency, p.m_acctCurrency);
        // Without a last or close price in the quote, the position's own close is used. A short of
        // 200 at 50 with multiplier 1 is worth -10000 locally, and -12500 in the account's
        // currency at a rate of 1.25.
        const double local = double(p.m_position) * (v.price > 0 ? v.price : p.m_close) * v.multiplier;
        const double value = local * rate;
        const double unrealized = Unrealised(p, v, rate);
        if (writeValues) p.m_marketValue = value;
        own.Add(p, v, value, unrealized, rate);
        if (fileSymbols) {
            CItemInfo* total = p.m_symbolTotal;
            if (!total) {
                // Symbol totals are kept per symbol and instrument across accounts, under keys
                // such as "XYZ-E". The total is made when its first position turns up; the pointer
                // stored in the position spares later passes the key text and the lookup.
                const QString key = p.m_Sym + QLatin1Char('-') + QLatin1Char(p.m_Instrument);
                auto it = cache.m_symbolTotals.find(QStringView(key));
                if (it == cache.m_symbolTotals.end())
                    it = cache.m_symbolTotals.emplace(key, MakeOwned<CItemInfo>(&cache, nullptr, p.m_Sym)).first;
                total = it->second.get();
                total->m_symbolAggregate = true;
                total->AddPosition(ptr);
                p.m_symbolTotal = total;
            }
            // Summed afresh from its first position of the rebuild (written whole, not
            // reset and read back).
            if (inRebuild && total->m_sumGeneration != generation) {
                CItemSums first;
                first.Add(p, v, value, unrealized, rate);
                static_cast<CItemSums&>(*total) = first;
                // The detailed values must be emptied here as well: SumAccount runs after this
                // loop and adds each position's written values to the symbol total.
                static_cast<CItemValues&>(*total) = CItemValues();
                total->m_sumGeneration = generation;
            } else {
                total->Add(p, v, value, unrealized, rate);
            }
            // Sizes are summed, so longs and shorts do not cancel: 5000 long and 3000 short add
            // 8000.
            cacheTotal += std::fabs(value);
            if (inPass) {
                valuations.m_values.emplace_back(&p, std::fabs(value));
                if (p.m_changed) valuations.m_marked.push_back(ptr);
            }
            // The hedge aggregates' sums of a rebuild are taken in the same pass.
            if (CItemInfo* hedge = p.m_hedgeTotal; hedge && inRebuild) {
                if (hedge->m_sumGeneration != generation) {
                    CItemSums first;
                    first.Add(p, v, value, unrealized, rate);
                    // Must come before the next assignment, which overwrites the hedge quantity
                    // that this keeps for the comparison in HedgeDue.
                    hedge->m_hedgeQtyBefore = hedge->m_hedgeQty;
                    static_cast<CItemSums&>(*hedge) = first;
                    hedge->m_sumGeneration = generation;
                    valuations.m_hedgesSummed.push_back(hedge);
                    // Listed at the first position met in a generation, so an aggregate appears
                    // once however many positions it has.
                    if (hedge->m_autoHedge) valuations.m_autoHedgesMet.push_back(hedge);
                } else {
                    hedge->Add(p, v, value, unrealized, rate);
                }
            }
        }
    }
    static_cast<CItemSums&>(*this) = own;
    cache.m_cacheTotal += cacheTotal;
    // Has to follow the loop, which sets the account currency of the positions and starts the
    // symbol totals of this generation; SumAccount relies on both.
    if (m_accountAggregate && writeValues) SumAccount(true, fileSymbols != 0);
    if (!m_autoHedge) return;
    // The new sums are already in place, so the old quantity comes from the local copy taken at
    // the top.
    m_hedgeQtyBefore = hedgeBefore;
    const CQuoteInfo* quote = cache.FindQuoteInfo(m_key1, 0);
    if (HedgeDue(hedgeArg != 0, quote)) {
        if (inRebuild) valuations.m_hedgeOrderInPass = true;
        m_HedgeInProgress = 1; // sending may recalculate this aggregate again
        cache.SendAutoHedgeOrder(*this, quote);
        m_HedgeInProgress = 0;
    }
}

// ---------------------------------------------------------------- account sums

namespace {
// A position's nine money values in the account's currency (and per contract of a future or option).
void ItemConvertMoney(CPositionItemEx& p, double factor)
{
    // Computed from the native values, which stay untouched, so every pass can convert again at a
    // new rate. Converting in place would multiply the rates of successive passes.
    p.m_Real = p.m_NativeReal * factor;
    p.m_DollarsBot = p.m_NativeDollarsBot * factor;
    p.m_DollarsSld = p.m_NativeDollarsSld * factor;
    p.m_DollarsSldLong = p.m_NativeDollarsSldLong * factor;
    p.m_DollarsSldShort = p.m_NativeDollarsSldShort * factor;
    p.m_PositionCost = p.m_NativePositionCost * factor;
    p.m_DayPositionCost = p.m_NativeDayPositionCost * factor;
    p.m_MarginReq = p.m_NativeMarginReq * factor;
    p.m_MarginRelease = p.m_NativeMarginRelease * factor;
}

// The integer sums that a position adds, however its values were reached.
void ItemAddCounts(CItemValues& s, const CPositionItemEx& p)
{
    s.m_SharesBot += p.m_SharesBot;
    s.m_SharesSld += p.m_SharesSld;
    s.m_SharesTraded += p.m_SharesBot + p.m_SharesSld;
    s.m_SharesSldLong += p.m_SharesSldLong;
    s.m_SharesSldShort += p.m_SharesSldShort;
    s.m_AbsPosition += std::abs(p.m_position);
    s.m_NetPosition += p.m_position;
    s.m_TicketsBot += p.m_TicketsBot;
    s.m_TicketsSld += p.m_TicketsSld;
    s.m_TicketsSldLong += p.m_TicketsSldLong;
    s.m_TicketsSldShort += p.m_TicketsSldShort;
    s.m_AbsOpeningPosition += std::abs(p.m_OpeningPosition);
}

void ItemAddSides(CItemValues& s, int position)
{
    // Both sides are held as positive counts: a position of -300 adds 300 to the short shares. A
    // flat position takes the second branch and adds 0.
    if (position > 0)
        s.m_LongShares += position;
    else
        s.m_ShortShares -= position;
}

// The totals that follow from the sums: profit and loss, gross and net value, account value, ratios.
void ItemTotals(CItemValues& s, double base, double equity)
{
    // Needs the finished sums of profit, side values, shares and day profit. Both side values are
    // positive here: long 8000 and short 3000 give gross 11000 and net 5000. With an equity of
    // 5000 and a day profit of 500 the equity ratio is 5500 / 11000 = 0.5.
    s.m_TotalPnlNative = s.m_UnrealNative + s.m_RealNative;
    s.m_TotalPnl = s.m_Unreal + s.m_Real;
    s.m_GrossValue = s.m_LongValue + s.m_ShortValue;
    s.m_NetValue = s.m_LongValue - s.m_ShortValue;
    s.m_AccountValue = s.m_TotalPnl + base;
    s.m_AvgValuePerShare = s.m_AbsPosition ? s.m_GrossValue / s.m_AbsPosition : 0;
    s.m_EquityRatio = s.m_GrossValue > 0 ? (equity + s.m_DayPnl) / s.m_GrossValue : 0;
}

// Instrument 'X' is marked and costed like an option, yet the tests for 'E' and 'O' elsewhere keep
// it out of the delta sums and the hedge quantity.
bool ItemIsOptionLike(char instrument)
{
    return instrument == 'O' || instrument == 'X';
}
} // namespace

// The account's worth before the profit and loss summed here: a flag selects the maintenance
// excess in place of the net liquidation value. The account value, the loss in percent and margin
// buying power start from it.
double CItemInfo::BaseValue(const CAcctItem& account)
{
    return (account.m_Flags3 & 0x8000000) ? account.m_MaintExcess : account.m_NetLiq;
}

// Takes the side at which the position could be closed, the bid for a long and the ask otherwise,
// then the position's close. 0 means that there is no price.
double CItemInfo::GetMarkPrice(const CQuoteInfo& quote, const CPositionItemEx& position)
{
    const double side = position.m_position > 0 ? quote.m_BidPrice : quote.m_AskPrice;
    if (side > 0) return side;
    return position.m_ClosePrice > 0 ? position.m_ClosePrice : 0;
}

// The mid price when both sides are quoted: 1.20 and 1.40 give 1.30. With one side missing it
// takes the closing side and has no close to fall back on, so with a bid of 0 and an ask of 0.05 a
// long gets 0 and a short 0.05.
double CItemInfo::GetOptionMarkPrice(const CQuoteInfo& quote, const CPositionItemEx& position)
{
    if (quote.m_BidPrice > 0 && quote.m_AskPrice > 0) return (quote.m_BidPrice + quote.m_AskPrice) / 2;
    return position.m_position > 0 ? quote.m_BidPrice : quote.m_AskPrice;
}

// With recompute the values of each position are worked out, stored in it and summed, then the
// account totals, buying power and monitors follow. Without it the values that an earlier pass
// wrote are merely added up through AddPosition, and the method ends before buying power and the
// monitors.
void CItemInfo::SumAccount(bool recompute, bool addToSymbolTotals)
{
    static_cast<CItemValues&>(*this) = CItemValues();
    // Assumed complete until a position shows otherwise. One missing rate, price or multiplier
    // clears the flag, which keeps the risk monitors from firing on partial sums.
    m_ValuesComplete = 1;
    if (!m_acct || !m_cache) return;
    const CAcctItem& acct = *m_acct;
    CBaseCache& cache = *m_cache;
    CGlobal& g = cache.GetGlobal();
    const CItemPricing& pricing = Pricing();
    CPositionValuations& valuations = cache.Valuations();
    std::map<QString, qint64> roots; // a futures root's net quantity
    double gainSum = 0;
    double close = 0;
    QString root;
    for (const PositionPtr& ptr : m_positions) {
        CPositionItemEx& p = *ptr;
        const char instrument = p.m_Instrument;
        // The quote and the currency as the sums of this pass read them (a missing pair is
        // subscribed by the position's update, not again here).
        const CPositionValuation& v = valuations.Of(p);
        const CQuoteInfo* quote = v.quote;
        bool rateKnown = true;
        const double rate = valuations.Rate(v.currency, p.m_acctCurrency, &rateKnown);
        if (!rateKnown) m_ValuesComplete = 0;
        const CQuoteInfo* underlying = nullptr;
        const CSymItem* futures = nullptr;
        if (instrument == 'E') {
            underlying = quote;
        } else if (instrument == 'O') {
            if (quote && !quote->m_Underlying.isEmpty()) underlying = cache.FindQuoteInfo(quote->m_Underlying, 0);
        } else if (instrument == 'F' && g.GetFuturesRoot(p.m_Sym, root)) {
            const auto it = cache.m_futuresSymbols.find(QStringView(root));
            if (it != cache.m_futuresSymbols.end()) futures = it->second.get();
            // Until the futures list is in, a contract's multiplier may be its quote's low byte only.
            if (!futures && cache.m_futuresListReplies >= 0 && cache.m_futuresListExpected > 0) m_ValuesComplete = 0;
        }
        if (!recompute) {
            AddPosition(p, futures, quote, rate);
            continue;
        }
        const double mult = v.multiplier;
        const int pos = p.m_position;
        // Many fields below are written only under a condition, so the values of the last pass
        // must go first; otherwise an old profit would be summed again once the quote is gone.
        p.ClearWrittenValues();
        if (v.unvalued) {
            // The flag stays on the position so that AddPosition can count it in the symbol total
            // too.
            p.m_exFlags |= CPositionItemEx::Unvalued;
            m_ValuesComplete = 0;
            ++m_UnvaluedPositions;
        } else {
            p.m_exFlags &= ~CPositionItemEx::Unvalued;
        }
        ItemAddCounts(*this, p);
        // Filled in before the mark, the day cost and the reference price below, which read the
        // position's own close.
        if (quote && p.m_ClosePrice <= 0 && quote->m_ClosePrice >= 0) p.m_ClosePrice = quote->m_ClosePrice;
        ItemConvertMoney(p, rate * MoneyMultiplier(v));
        // Dividing by the rate leads back to the instrument's currency but keeps the contract
        // multiplier. A native 2 with multiplier 50 and rate 1.25 gives m_Real 125 and
        // m_RealNative 100.
        p.m_RealNative = p.m_Real / rate;
        m_RealNative += p.m_RealNative;
        m_Real += p.m_Real;
        m_DollarsBot += p.m_DollarsBot;
        m_DollarsSld += p.m_DollarsSld;
        m_DollarsSldLong += p.m_DollarsSldLong;
        m_DollarsSldShort += p.m_DollarsSldShort;
        m_MarginRelease += p.m_MarginRelease;
        const double avg = p.AvgPrice();
        const double last = quote ? quote->m_LastPrice : 0;
        // A cost of 0 is taken as no open position: the position has no side, no unrealised profit
        // and no buying power in use, while its realised and day values still count.
        if (p.m_PositionCost != 0) {
            ItemAddSides(*this, pos);
            // futures is set only when this same turn of the loop filled root, so the name cannot
            // be one left by an earlier position.
            if (instrument == 'F' && futures) roots[root] += pos;
            double value = 0;
            if (quote) {
                double mark;
                if (ItemIsOptionLike(instrument))
                    mark = pricing.m_optionMarkMode == 1 ? GetOptionMarkPrice(*quote, p)
                                                         : (pos > 0 ? quote->m_BidPrice : quote->m_AskPrice);
                else
                    mark = pricing.m_equityMarkMode == 2 && last > 0 ? last : GetMarkPrice(*quote, p);
                // The value of one share or contract in the account's currency, not of the whole
                // position.
                value = mult * mark * rate;
            }
            // An option may really be worth 0, so its zero mark is accepted. For other instruments
            // a value that is not above 0 counts as a missing price.
            if (!quote || !(value > 0 || instrument == 'O')) m_ValuesComplete = 0;
            if (value > 0 || instrument == 'O' || pricing.m_valueWithoutPrice) {
                // Two option contracts with multiplier 100 at a mark of 1.30 and a cost of -240
                // give 2 * 130 - 240 = 20.
                p.m_Unreal = pos * value + p.m_PositionCost;
                p.m_UnrealNative = p.m_Unreal / rate;
            }
            const bool margin = acct.m_Flags & 0x4000;
            if (instrument == 'E') {
                p.m_CostValue = -p.m_PositionCost;
                // The cost less the opening position at the previous close leaves what the day
                // added. 300 shares that cost -15300, 100 of them held at the open with a close of
                // 50, give 15300 - 5000 = 10300.
                p.m_DayCostValue = -p.m_PositionCost - p.m_OpeningPosition * p.m_ClosePrice * rate;
                // The cost value of a short is negative, so subtracting it keeps m_ShortValue
                // positive.
                if (pos > 0)
                    m_LongValue += p.m_CostValue;
                else
                    m_ShortValue -= p.m_CostValue;
                p.m_BpUsed = (acct.m_Flags & 0x40000000) ? std::fabs(p.m_DayPositionCost)
                             : margin                   ? p.m_MarginReq
                                                        : 0;
            } else if (instrument == 'F' && futures) {
                // A future counts with its margin per contract, not its full price. It is left out
                // of the long and short values here, because those are netted per root after the
                // loop.
                p.m_CostValue = pos * futures->m_Margin * rate;
                p.m_DayCostValue = p.m_dayNet * futures->m_Margin * rate;
                if (margin) p.m_BpUsed = std::fabs(p.m_CostValue);
            } else if (ItemIsOptionLike(instrument) && quote) {
                p.m_CostValue = pos * avg * mult * rate;
                p.m_DayCostValue = p.m_dayNet * avg * mult * rate;
                if (margin) p.m_BpUsed = p.m_MarginReq;
                if (pos > 0)
                    m_LongValue += p.m_CostValue;
                else
                    m_ShortValue -= p.m_CostValue;
            }
            p.m_BpUsedNative = p.m_BpUsed / rate;
            const double high = quote ? quote->m_HighPrice : 0;
            const double low = quote ? quote->m_LowPrice : 0;
            const double ref = last > 0 ? last : p.m_ClosePrice > 0 ? p.m_ClosePrice : 0;
            // Gains are positive when the price moved in the position's favour, and the distance
            // from the day's best is negative. A long at 48 with a last of 50 and a high of 51 has
            // 2 and -1; a short at 52 with a low of 49 has the same.
            if (pos > 0 && ref > 0) {
                p.m_GainPerShare = ref - avg;
                p.m_OffBestPerShare = quote ? ref - high : 0;
            } else if (pos < 0 && ref > 0) {
                p.m_GainPerShare = avg - ref;
                p.m_OffBestPerShare = quote ? low - ref : 0;
            }
            gainSum += std::abs(pos) * p.m_GainPerShare;
        }
        // Runs for positions without cost too, since one that was closed during the day still has
        // a day profit and trades to compare with the average price. Better than average is
        // positive: bought at 49.90 against 50 gives 0.10.
        if (quote) {
            if (p.m_SharesBot > 0) p.m_BuyVsVwap = quote->m_vwap - p.m_avgBot;
            if (p.m_SharesSld > 0) p.m_SellVsVwap = p.m_avgSld - quote->m_vwap;
            if (instrument == 'E' || instrument == 'O') {
                p.m_DeltaQty = pos * mult * rate;
                const bool equity = instrument == 'E';
                p.m_Delta = (equity ? 1.0 : quote->m_delta) * p.m_DeltaQty;
                p.m_Gamma = (equity ? 0.0 : quote->m_gamma) * p.m_DeltaQty;
                p.m_Theta = (equity ? 0.0 : quote->m_theta) * p.m_DeltaQty;
                p.m_DeltaDollars = underlying ? p.m_Delta * underlying->m_LastPrice : 0;
            }
            double price;
            if (instrument == 'O') {
                price = GetOptionMarkPrice(*quote, p);
                // Settings other than 1 take the quote's close.
                close = pricing.m_optionCloseSource == 1 ? p.m_ClosePrice : quote->m_ClosePrice;
            } else if (instrument == 'X') {
                price = GetOptionMarkPrice(*quote, p);
                close = quote->m_ClosePrice;
            } else {
                price = last;
                close = quote->m_ClosePrice;
            }
            // The day profit is the value now less the opening value, less purchases, plus sales.
            // 100 held at a close of 50, 40 sold for 2080 and 60 left at 53 give 3180 - 5000 +
            // 2080 = 260. Without a close there is no opening value, so it stays unset.
            if ((price > 0 || instrument == 'O') && close > 0)
                p.m_DayPnl = pos * mult * price * rate - p.m_OpeningPosition * mult * close * rate - p.m_DollarsBot +
                             p.m_DollarsSld;
        }
        if (avg > 0) {
            const double now = last > 0 ? last : p.m_ClosePrice > 0 ? p.m_ClosePrice : 0;
            // The move of the price, not the gain of the position: from 40 to 42 is 5 for a long
            // and a short alike.
            if (now > 0) p.m_ChangeFromAvgPct = (now - avg) / avg * 100;
        }
        p.m_TotalPnlNative = p.m_UnrealNative + p.m_RealNative;
        p.m_TotalPnl = p.m_Real + p.m_Unreal;
        // CalcPositionFees stores charges as negative amounts, so fees are added.
        p.m_NetPnlNative = p.m_TotalPnlNative + p.m_Fees;
        p.m_NetPnl = p.m_Fees + p.m_TotalPnl;
        m_UnrealNative += p.m_UnrealNative;
        m_Unreal += p.m_Unreal;
        m_BpUsedNative += p.m_BpUsedNative;
        m_BpUsed += p.m_BpUsed;
        m_DayPnl += p.m_DayPnl;
        m_Delta += p.m_Delta;
        m_Gamma += p.m_Gamma;
        m_Theta += p.m_Theta;
        m_DeltaDollars += p.m_DeltaDollars;
        m_DeltaQty += p.m_DeltaQty;
        // Comes last in the loop because the symbol total adds up the fields just written into the
        // position.
        if (addToSymbolTotals && p.m_symbolTotal) p.m_symbolTotal->AddPosition(p, futures, quote, rate);
    }
    if (!recompute) return;

    // Months of one root offset each other in a futures account. 3 long and 2 short contracts with
    // a margin of 1000 net to 1, which adds 1000 to the long value.
    if (acct.m_Instrument == 'F')
        for (const auto& [name, q] : roots) {
            const auto it = cache.m_futuresSymbols.find(QStringView(name));
            if (it == cache.m_futuresSymbols.end()) continue;
            const double margin = double(q) * it->second->m_Margin;
            if (q >= 1)
                m_LongValue += margin;
            else
                m_ShortValue -= margin;
        }
    const double base = BaseValue(acct);
    // The side values must be final here, as the gross and net values come from them.
    ItemTotals(*this, base, acct.m_Equity);
    m_AvgGainPerShare = m_AbsPosition ? gainSum / m_AbsPosition : 0;
    CLocalAcctInfo& day = DayRecord();
    day.m_PeakA = std::max(day.m_PeakA, m_BpUsed);
    m_PeakBpUsed = day.m_PeakA;
    // The order matters: buying power needs the gross value from ItemTotals, the weights need the
    // account value, and the monitors need the totals and the completeness flag.
    SumBuyingPower(base);
    ComputeWeights();
    CheckMaxLoss();
    CheckMinBalance();
    CheckLossFromMaxProfit();
}

// Needs both the account and the cache set. The record belongs to the cache and is created at
// first use, so the day's peaks outlive a reset of this aggregate.
CLocalAcctInfo& CItemInfo::DayRecord()
{
    auto& records = m_cache->m_localAccounts;
    auto it = records.find(QStringView(m_acct->m_Acct));
    if (it == records.end()) {
        it = records.emplace(m_acct->m_Acct, MakeOwned<CLocalAcctInfo>()).first;
        it->second->m_Acct = m_acct->m_Acct;
    }
    return *it->second;
}

void CItemInfo::SumBuyingPower(double base)
{
    const CAcctItem& acct = *m_acct;
    const bool day = Pricing().m_daySession;
    // Flags of the account decide whether realised and unrealised profit raise or lower its buying
    // power.
    const double add = ((acct.m_Flags & 0x10000) ? m_Real : 0.0) + ((acct.m_Flags & 0x20000) ? m_Unreal : 0.0);
    double bp;
    if (acct.m_Instrument == 'E' && (acct.m_Flags & 0x40000000)) {
        // Profit counts with the account's multiplier: 500 at a multiplier of 4 adds 2000. A
        // multiplier that is not above 0 counts as 1.
        m_DayBp = CGlobal::GetDayBuyingPower(acct) + add * (acct.m_DayMulti > 0 ? acct.m_DayMulti : 1.0);
        m_NightBp = CGlobal::GetNightBuyingPower(acct) + add * (acct.m_NightMulti > 0 ? acct.m_NightMulti : 1.0);
        if (acct.m_Flags3 & 0x100) m_FloatBp = add + (day ? acct.m_DayFloatBp : acct.m_NightFloatBp);
        bp = day ? m_DayBp : m_NightBp;
    } else if (acct.m_Instrument == 'E' && (acct.m_Flags & 0x4000)) {
        m_MarginBp = base + add + ((acct.m_Flags3 & 0x40) ? m_MarginRelease : 0.0);
        bp = m_MarginBp;
    } else if (acct.m_Instrument == 'F' && (acct.m_Flags & 0x4000)) {
        m_DayBp = acct.m_ExposureLmt + add;
        m_NightBp = m_DayBp;
        bp = m_DayBp;
    } else {
        return;
    }
    m_ExposureRemaining = std::max(0.0, bp - m_GrossValue);
    m_BpRemaining = std::max(0.0, bp - m_BpUsed);
    // This case goes first and also catches a buying power of 0 or less, which counts as fully
    // used. Otherwise 30000 used of 120000 gives 0.25.
    if (m_BpUsed >= bp)
        m_BpUsedRatio = 1;
    else if (bp != 0)
        m_BpUsedRatio = m_BpUsed / bp;
}

// Adds a position whose values SumAccount has already written, and works out the totals again
// after each one, so the aggregate is consistent between calls. A position whose account is not in
// the list adds nothing.
void CItemInfo::AddPosition(const CPositionItemEx& p, const CSymItem* futures, const CQuoteInfo*, double rate)
{
    if (!m_cache) return;
    const auto it = std::as_const(m_cache->m_accounts).find(QStringView(p.m_Acct));
    if (it == m_cache->m_accounts.end()) return;
    const CAcctItem& acct = *it->second;
    // Must be read before ItemAddCounts raises the share count; the running average below weights
    // the old average with it.
    const int absBefore = m_AbsPosition;
    ItemAddCounts(*this, p);
    if (p.m_exFlags & CPositionItemEx::Unvalued) ++m_UnvaluedPositions;
    m_DollarsBot += p.m_DollarsBot;
    m_DollarsSld += p.m_DollarsSld;
    m_DollarsSldLong += p.m_DollarsSldLong;
    m_DollarsSldShort += p.m_DollarsSldShort;
    m_RealNative += p.m_RealNative;
    m_Real += p.m_Real;
    m_UnrealNative += p.m_UnrealNative;
    m_Unreal += p.m_Unreal;
    m_DayPnl += p.m_DayPnl;
    m_Delta += p.m_Delta;
    m_Gamma += p.m_Gamma;
    m_Theta += p.m_Theta;
    m_DeltaDollars += p.m_DeltaDollars;
    m_DeltaQty += p.m_DeltaQty;
    double gain = 0;
    if (p.m_PositionCost != 0) {
        ItemAddSides(*this, p.m_position);
        if (p.m_Instrument == 'E') {
            if (p.m_position > 0)
                m_LongValue -= p.m_PositionCost;
            else
                m_ShortValue += p.m_PositionCost;
        } else if (futures) {
            const double margin = p.m_position * futures->m_Margin * rate;
            if (p.m_position > 0)
                m_LongValue += margin;
            else
                m_ShortValue -= margin;
        }
        gain = std::abs(p.m_position) * p.m_GainPerShare;
    }
    // Average weighted by shares: 100 shares gaining 2 each, then 300 gaining 1 each, give (100 *
    // 2 + 300) / 400 = 1.25.
    m_AvgGainPerShare = m_AbsPosition ? (absBefore * m_AvgGainPerShare + gain) / m_AbsPosition : 0;
    ItemTotals(*this, BaseValue(acct), acct.m_Equity);
}

void CItemInfo::ComputeWeights()
{
    // An account value of practically 0 would blow up the divisions, so the ratios and weights are
    // not computed then.
    if (std::fabs(m_AccountValue) <= 1e-10) return;
    m_Leverage = m_GrossValue / m_AccountValue;
    m_DeltaDollarsRatio = m_DeltaDollars / m_AccountValue;
    for (const PositionPtr& p : m_positions) {
        p->m_CostWeight = std::fabs(p->m_CostValue) / m_AccountValue;
        p->m_DeltaDollarsWeight = std::fabs(p->m_DeltaDollars) / m_AccountValue;
    }
}

// The monitors work only on complete data: a missing price or a position list still loading could
// look like a loss and set off a risk action.
bool CItemInfo::MonitorsOpen() const
{
    return m_acct && m_cache && Pricing().m_riskMonitors && m_ValuesComplete &&
           m_cache->Lists().m_positionListComplete;
}

void CItemInfo::RaiseMonitor(quint8& armed, char action, const QString& text, const QString& title, int kind)
{
    const CAcctItem& acct = *m_acct;
    // A notice that is held back here leaves the monitor armed, so it can still fire later, for
    // instance once the account's status no longer equals the one the action leads to.
    if (!armed || CGlobal::IsAccountStatusDisabled(acct.m_AcctStatus) || action == 'N' ||
        CGlobal::RiskActionToAccountStatus(action) == acct.m_AcctStatus)
        return;
    // Disarmed before the report and the action, so that a recalculation they set off cannot raise
    // the same notice again.
    armed = 0;
    CGlobal& g = m_cache->GetGlobal();
    CReportNotice notice;
    notice.text = text;
    notice.title = title;
    g.GetWindowHost().ShowReport(notice);
    g.ApplyRiskLimitAction(acct, text, kind);
}

void CItemInfo::CheckMaxLoss()
{
    if (!MonitorsOpen() || !(m_acct->m_Flags & 0x40000)) return;
    const CAcctItem& acct = *m_acct;
    double loss = (acct.m_Flags & 0x80000) ? m_TotalPnl : m_Real;
    const bool percent = CGlobal::IsLossLimitInPercent(acct);
    const double base = BaseValue(acct);
    const bool inPercent = percent && base > 0;
    // Losses are negative. -600 on a base of 20000 becomes -3, and a limit of 2.5 is exceeded
    // because -2.5 > -3.
    if (inPercent) loss = loss / base * 100;
    const double limit = GetAccountLossLimit(acct);
    if (!(-limit > loss)) return;
    const QString value = inPercent ? FormatMoney(loss, false, true) + u'%' : FormatMoney(loss, true, true);
    RaiseMonitor(m_MaxLossArmed, acct.m_MaxLossAction,
                 ResFormat(ItemShown(IDS_RISK_MAX_LOSS_TEXT,
                                     "The maximimum loss for account %s has been exceeded.\n\nCurrent value: %s\n\n"),
                           acct.m_Acct, value),
                 ItemShown(IDS_REFUSE_MAX_LOSS, "Maximum Loss Exceeded"), CGlobal::RiskMaxLoss);
}

void CItemInfo::CheckMinBalance()
{
    // The warning and the flag use different balances. The warning leaves out unrealised profit
    // unless the account's flag includes it; m_BelowMinBalance takes the full account value and is
    // set even while the monitors are closed. With a value of 10000, 800 of it unrealised, and a
    // minimum of 9500, the warning tests 9200 and fires, while the flag stays off.
    m_BelowMinBalance = 0;
    if (!m_acct || !(m_acct->m_Flags & 0x800000)) return;
    const CAcctItem& acct = *m_acct;
    if (MonitorsOpen()) {
        const double balance = m_AccountValue - ((acct.m_Flags & 0x1000000) ? 0.0 : m_Unreal);
        if (acct.m_MinBal > balance)
            RaiseMonitor(m_MinBalanceArmed, acct.m_MinBalAction,
                         ResFormat(ItemShown(IDS_RISK_MIN_BALANCE_TEXT, "The balance for account %s has fallen below "
                                                                        "the minimum.\n\nCurrent value: %s\n\n"),
                                   acct.m_Acct, FormatMoney(balance, true, true)),
                         ItemShown(IDS_REFUSE_MIN_BALANCE, "Minimum Balance Violation"), CGlobal::RiskMinBalance);
    }
    m_BelowMinBalance = acct.m_MinBal > m_AccountValue;
}

void CItemInfo::CheckLossFromMaxProfit()
{
    if (!m_acct || !m_cache) return;
    const CAcctItem& acct = *m_acct;
    CLocalAcctInfo& day = DayRecord();
    // The peaks are raised on every call, whether or not the monitor is in use.
    day.m_PeakB = std::max(day.m_PeakB, m_Real);
    day.m_PeakC = std::max(day.m_PeakC, m_TotalPnl);
    const bool total = acct.m_Flags2 & 0x100000;
    m_PeakPnl = total ? day.m_PeakC : day.m_PeakB;
    // The test for a peak above 0 also protects the division below.
    if (!MonitorsOpen() || !(acct.m_Flags2 & 0x80000) || !(m_PeakPnl > 0) || !(m_PeakPnl > acct.m_LmpThreshold))
        return;
    // The share of the peak that has been given back: a peak of 1000 and 600 now make 40 percent.
    const double percent = (m_PeakPnl - (total ? m_TotalPnl : m_Real)) / m_PeakPnl * 100;
    if (!(percent > acct.m_LmpPercent)) return;
    RaiseMonitor(m_LossFromMaxProfitArmed, acct.m_LmpAction,
                 ResFormat(ItemShown(IDS_RISK_LOSS_FROM_MAX_PROFIT_TEXT, "The loss from max profit for account %s has "
                                                                         "been exceeded.\n\nCurrent value: %.2lf%%\n\n"),
                           acct.m_Acct, percent),
                 ItemShown(IDS_REFUSE_LOSS_FROM_MAX_PROFIT, "Loss From Max Profit Exceeded"),
                 CGlobal::RiskLossFromMaxProfit);
}

// Works on the figures of the last SumAccount, so it belongs after one. When an equity account
// with the two flags has used up the buying power of the current session, its opening orders are
// cancelled.
void CItemInfo::CheckBuyingPowerUsed()
{
    if (!m_acct || !m_cache) return;
    const CAcctItem& acct = *m_acct;
    if (acct.m_Instrument != 'E' || !(acct.m_Flags & 0x40000000) || !(acct.m_Flags3 & 0x100)) return;
    if (m_BpUsed >= (Pricing().m_daySession ? m_DayBp : m_NightBp))
        m_cache->CancelOpeningOrders(QString(), acct.m_Acct, 'E');
}

// Sums the fees of a position from the trades of its symbol and account: charges are negative,
// credits positive. The net profit fields at the end build on totals that SumAccount has written.
// On a station of type 'S' the position is left untouched.
void CItemInfo::CalcPositionFees(CPositionItemEx& p)
{
    if (!m_cache || m_cache->GetGlobal().GetStationType() == 'S') return;
    p.m_Fees = 0;
    const char instrument = p.m_Instrument;
    if (instrument != 'E' && instrument != 'F' && instrument != 'O') return;
    const CFeeSettings& fees = m_cache->m_fees;
    // Per destination: billed, not billed, added, removed, routed out (X).
    std::map<QString, std::array<qint64, 5>> perDest;
    QSet<qint32> orders;
    if (const auto* trades = m_cache->GetTradeMap(instrument))
        for (const auto& [id, t] : *trades) {
            if (t->m_Sym != p.m_Sym || t->m_Acct != p.m_Acct) continue;
            if (instrument == 'F') {
                p.m_Fees -= t->m_Qty * fees.m_FutureComm;
                continue;
            }
            if (instrument == 'O') {
                p.m_Fees -= t->m_Qty * fees.m_OptionsComm;
                continue;
            }
            orders.insert(t->m_OrderRecordId);
            // A destination met for the first time starts with five zero counts. One trade can
            // count in two of them, once by billing and once by liquidity.
            auto& q = perDest[t->m_Dest];
            if (t->m_BillNoBill == 'B') q[0] += t->m_Qty;
            if (t->m_BillNoBill == 'N') q[1] += t->m_Qty;
            if (t->m_Liquidity == 'A') q[2] += t->m_Qty;
            if (t->m_Liquidity == 'R') q[3] += t->m_Qty;
            if (t->m_Liquidity == 'X') q[4] += t->m_Qty;
            // Charged on sales, rounded up to a hundredth. With a rate of 20, 1000 shares at 50
            // give 100 and a fee of 1.00; at 50.05 they give 100.1, which becomes 101 and a fee of
            // 1.01.
            if (fees.m_SecFee && !IsBuySide(char16_t(t->m_Side)))
                p.m_Fees -= std::trunc(fees.m_SecRate * t->m_Qty * t->m_ExecPrice / 10000 + 0.999999) / 100;
            if (fees.m_EquityCommKind == 0) p.m_Fees -= t->m_Qty * fees.m_EquityComm;
        }
    // This kind charges per order. The set holds each order's record id once, so an order filled
    // in five trades pays one commission.
    if (instrument == 'E' && fees.m_EquityCommKind == 1) p.m_Fees -= orders.size() * fees.m_EquityComm;
    // Added liquidity is credited and the other four counts are charged. A destination without a
    // rate entry changes nothing.
    for (const auto& [dest, q] : perDest)
        if (const CPsFee* rate = fees.FindCommRate(dest))
            p.m_Fees += -q[0] * rate->m_Amount[0] - q[1] * rate->m_Amount[1] + q[2] * rate->m_Amount[2] -
                        q[3] * rate->m_Amount[3] - q[4] * rate->m_Amount[4];
    p.m_NetPnlNative = p.m_TotalPnlNative + p.m_Fees;
    p.m_NetPnl = p.m_TotalPnl + p.m_Fees;
}

// ---------------------------------------------------------------- CPositionValuations

void CPositionValuations::NextGeneration()
{
    // Makes every valuation outdated at once without touching the entries. A rate of -1 means not
    // fetched in this generation.
    ++m_generation;
    m_hedgesSummed.clear();
    for (double& r : m_rates)
        r = -1;
}

// An id is the index in the list, which this method only appends to, so the ids stored in
// positions and valuations keep their meaning.
int CPositionValuations::CurrencyId(const QString& code)
{
    const qsizetype at = m_currencies.indexOf(code);
    if (at >= 0) return int(at);
    if (m_currencies.size() >= 30000) return 0; // ids fit a position's 16 bits; no market has as many
    m_currencies.append(code);
    return int(m_currencies.size() - 1);
}

namespace {
// The marks the account sums take: an option's mid price with the option mark mode 1 (when bid
// and ask are both above 0), else its bid for a long and its ask for a short; another
// instrument's last price with the equity mark mode 2 (when above 0), else its bid and ask.
void UnrealisedMarks(CPositionValuation& v)
{
    const CQuoteInfo* quote = v.quote;
    // Marks of 0 stand for no price, which is how Unrealised reads them.
    v.longMark = v.shortMark = 0;
    if (!quote) return;
    const CItemPricing& pricing = CItemInfo::Pricing();
    if (v.instrument == 'O' || v.instrument == 'X') {
        const bool mid = pricing.m_optionMarkMode == 1 && quote->m_BidPrice > 0 && quote->m_AskPrice > 0;
        v.longMark = mid ? (quote->m_BidPrice + quote->m_AskPrice) / 2 : quote->m_BidPrice;
        v.shortMark = mid ? v.longMark : quote->m_AskPrice;
    } else if (pricing.m_equityMarkMode == 2 && quote->m_LastPrice > 0) {
        v.longMark = v.shortMark = quote->m_LastPrice;
    } else {
        v.longMark = quote->m_BidPrice;
        v.shortMark = quote->m_AskPrice;
    }
}
} // namespace

// Brings the valuation of a position's symbol up to the current generation. Positions of the same
// symbol and instrument share one entry, whichever account they belong to; the position keeps its
// index, so the key text is built only when that index is missing or out of range.
const CPositionValuation& CPositionValuations::Refresh(CPositionItemEx& p)
{
    if (p.m_valuation < 0 || p.m_valuation >= int(m_entries.size())) {
        const QString key = p.m_Sym + QLatin1Char('-') + QLatin1Char(p.m_Instrument);
        auto it = m_index.find(QStringView(key));
        if (it == m_index.end()) {
            CPositionValuation entry;
            entry.sym = p.m_Sym;
            entry.instrument = p.m_Instrument;
            m_entries.push_back(entry);
            it = m_index.emplace(key, int(m_entries.size() - 1)).first;
        }
        p.m_valuation = it->second;
    }
    CPositionValuation& v = m_entries[size_t(p.m_valuation)];
    if (v.generation != m_generation) {
        const quint64 quotes = m_cache.m_quotes.Generation();
        // The record is looked up again only when the quote list's generation has changed. Its
        // prices are still read afresh below in every generation.
        if (v.quoteGeneration != quotes) {
            v.quote = m_cache.FindPositionQuote(v.sym, v.instrument);
            v.quoteGeneration = quotes;
        }
        const CQuoteInfo* quote = v.quote;
        v.price = 0;
        if (quote)
            v.price = quote->m_LastPrice > 0 ? quote->m_LastPrice : quote->m_ClosePrice > 0 ? quote->m_ClosePrice : 0;
        v.unvalued = v.instrument == 'F' && m_cache.FuturesPointValueUnknown(v.sym);
        v.multiplier = v.unvalued ? 0.0 : Multiplier(v.instrument, quote);
        v.hedged = v.instrument == 'E' || v.instrument == 'O';
        // Turns contracts into shares for the hedge quantity: an option counts with its
        // multiplier, a share with 1.
        v.hedgeMultiplier = v.instrument == 'O' ? v.multiplier : 1.0;
        OptionValues(v.instrument, quote, v.optionValues);
        UnrealisedMarks(v);
        const quint64 currencies = m_cache.m_symbolCurrencies.Version();
        // A record's currency comes with its fundamentals, which may follow the record's first reply.
        if (v.currencyQuotes != quotes || v.currencyVersion != currencies ||
            (quote && quote->Currency() != v.quoteCurrency)) {
            v.currency = CurrencyId(m_cache.ConversionCurrency(v.sym, quote));
            v.currencyQuotes = quotes;
            v.currencyVersion = currencies;
            v.quoteCurrency = quote ? quote->Currency() : QString();
        }
        v.generation = m_generation;
    }
    return v;
}

// Requests the price fields of the known quotes before they are read. Pointers from an earlier
// generation of the quote list are skipped, as their records may be gone.
void CPositionValuations::PrefetchQuotes() const
{
    const quint64 quotes = m_cache.m_quotes.Generation();
    for (const CPositionValuation& v : m_entries)
        if (v.quote && v.quoteGeneration == quotes) {
            __builtin_prefetch(&v.quote->m_LastPrice);
            __builtin_prefetch(&v.quote->m_ClosePrice);
            __builtin_prefetch(&v.quote->m_pointValue);
        }
}

int CPositionValuations::AccountCurrency(const CAcctItem* acct)
{
    static const QString usd = QStringLiteral("USD");
    return CurrencyId(acct && !acct->m_BaseCurrency.isEmpty() ? acct->m_BaseCurrency : usd);
}

// known is only ever set to false, so the caller must start it at true and can gather several
// results in one flag. Currencies with ids beyond the table are asked for directly each time.
double CPositionValuations::CrossRate(int currency, int to, bool* known)
{
    if (to >= RateSlots || currency >= RateSlots)
        return m_cache.GetGlobal().GetCurrencyRate(m_currencies[currency], m_currencies[to], known);
    const int at = currency * RateSlots + to;
    double& rate = m_rates[at];
    if (rate < 0) {
        bool found = true;
        rate = m_cache.GetGlobal().GetCurrencyRate(m_currencies[currency], m_currencies[to], &found);
        // Kept beside the rate, so that later reads from the table report an unknown pair as well.
        m_ratesKnown[at] = found;
    }
    if (known && !m_ratesKnown[at]) *known = false;
    return rate;
}
