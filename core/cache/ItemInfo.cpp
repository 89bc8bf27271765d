#include "core/cache/ItemInfo.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/cache/BaseCache.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/Global.h"
#include "protocol/accounts/AcctMsgs.h"

namespace {
constexpr size_t PositionsAhead = 8;
constexpr size_t AggregatesAhead = 4;

// Shares or contracts times this give the position's money value.
double Multiplier(char instrument, const CQuoteInfo* quote)
{
    switch (instrument) {
    case 'F': return quote && quote->m_pointValue > 0 ? quote->m_pointValue : 1.0;
    case 'O': return quote && quote->m_pointValue > 0 ? quote->m_pointValue : 100.0;
    default: return 1.0;
    }
}

// The three option values of a quote record that the option totals weigh (the first is
// the delta of an option, 1 for the underlying itself). The quote record carries no
// option pricing yet: an option counts 0.
void OptionValues(char instrument, const CQuoteInfo*, double out[3])
{
    out[0] = instrument == 'E' ? 1.0 : 0.0;
    out[1] = 0;
    out[2] = 0;
}
} // namespace

CItemInfo::CItemInfo(CBaseCache* cache, CAcctItem* acct, const QString& key1, const QString& key2)
    : m_cache(cache), m_acct(acct), m_key1(key1), m_key2(key2)
{
}

CItemInfo::~CItemInfo()
{
    for (const PositionPtr& p : m_positions) {
        if (p->m_symbolTotal == this) p->m_symbolTotal = nullptr;
        if (p->m_hedgeTotal == this) p->m_hedgeTotal = nullptr;
    }
}

void CItemInfo::ResetSums()
{
    static_cast<CItemSums&>(*this) = CItemSums();
}

CPositionItemEx* CItemInfo::Find(QStringView sym, char instrument, QStringView acct) const
{
    for (const PositionPtr& p : m_positions)
        if (p->m_Instrument == instrument && p->m_Sym == sym && (acct.isEmpty() || p->m_Acct == acct)) return p.get();
    return nullptr;
}

bool CItemInfo::Contains(const CPositionItemEx* position) const
{
    for (const PositionPtr& p : m_positions)
        if (p.get() == position) return true;
    return false;
}

inline void CItemSums::Add(const CPositionItemEx& p, const CPositionValuation& v, double value, double unrealized,
                           double rate)
{
    m_marketValue += value;
    m_longValue += value > 0 ? value : 0.0;
    m_shortValue += value < 0 ? value : 0.0;
    m_exposure += std::fabs(value);
    m_unrealized += unrealized;
    m_realized += p.m_real * rate;
    m_netQty += p.m_position;
    m_openPositions += p.m_position != 0;
    if (v.hedged) {
        const double weight = double(p.m_position) * v.multiplier * rate;
        m_optionTotals[0] += v.optionValues[0] * weight;
        m_optionTotals[1] += v.optionValues[1] * weight;
        m_optionTotals[2] += v.optionValues[2] * weight;
        m_hedgeQty += v.optionValues[0] * double(p.m_position) * v.hedgeMultiplier;
    }
}

void CItemInfo::Recalculate(int writeValues, int fileSymbols, int hedgeArg)
{
    (void)hedgeArg;
    ResetSums();
    if (!m_cache) return;
    // Summed in locals: the stores into the positions and the other aggregates then need
    // no reloads of this aggregate's sums.
    CItemSums own;
    double cacheTotal = 0;
    CBaseCache& cache = *m_cache;
    CPositionValuations& valuations = cache.Valuations();
    if (!valuations.InRebuild()) valuations.NextGeneration();
    const bool inRebuild = valuations.InRebuild();
    const quint32 generation = valuations.Generation();
    // An account aggregate takes its account's record afresh (the account list may have
    // replaced it) and tells its positions their account's currency; the other aggregates
    // read it there.
    int ownCurrency = -1;
    if (m_accountAggregate) {
        const quint64 version = cache.m_accounts.Version();
        if (m_acctVersion != version) {
            const auto it = std::as_const(cache.m_accounts).find(QStringView(m_key1));
            m_acct = it == cache.m_accounts.end() ? nullptr : it->second.get();
            m_acctVersion = version;
        }
        // The id is taken again when the currency's text is another (an edit detaches it
        // from the copy kept here).
        static const QString usd = QStringLiteral("USD");
        const QString& text = m_acct && !m_acct->m_BaseCurrency.isEmpty() ? m_acct->m_BaseCurrency : usd;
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
        if (ownCurrency >= 0) {
            p.m_acctCurrency = qint16(ownCurrency);
        } else if (p.m_acctCurrency < 0) {
            const auto it = std::as_const(cache.m_accounts).find(QStringView(p.m_Acct));
            p.m_acctCurrency =
                qint16(valuations.AccountCurrency(it == cache.m_accounts.end() ? nullptr : it->second.get()));
        }
        const double rate = valuations.Rate(v.currency, p.m_acctCurrency);
        const double local = double(p.m_position) * (v.price > 0 ? v.price : p.m_close) * v.multiplier;
        const double value = local * rate;
        const double unrealized = (local - p.m_cost) * rate;
        if (writeValues) p.m_marketValue = value;
        own.Add(p, v, value, unrealized, rate);
        if (fileSymbols) {
            CItemInfo* total = p.m_symbolTotal;
            if (!total) {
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
                total->m_sumGeneration = generation;
            } else {
                total->Add(p, v, value, unrealized, rate);
            }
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
                    static_cast<CItemSums&>(*hedge) = first;
                    hedge->m_sumGeneration = generation;
                    valuations.m_hedgesSummed.push_back(hedge);
                    if (hedge->m_autoHedge) valuations.m_autoHedgesMet.push_back(hedge);
                } else {
                    hedge->Add(p, v, value, unrealized, rate);
                }
            }
        }
    }
    static_cast<CItemSums&>(*this) = own;
    cache.m_cacheTotal += cacheTotal;
    if (m_autoHedge) {
        if (inRebuild) valuations.m_hedgeOrderInPass = true;
        cache.SendAutoHedgeOrder(*this, cache.FindQuoteInfo(m_key1, 0));
    }
}

// ---------------------------------------------------------------- CPositionValuations

void CPositionValuations::NextGeneration()
{
    ++m_generation;
    m_hedgesSummed.clear();
    for (double& r : m_rates)
        r = -1;
}

int CPositionValuations::CurrencyId(const QString& code)
{
    const qsizetype at = m_currencies.indexOf(code);
    if (at >= 0) return int(at);
    if (m_currencies.size() >= 30000) return 0; // ids fit a position's 16 bits; no market has as many
    m_currencies.append(code);
    return int(m_currencies.size() - 1);
}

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
        if (v.quoteGeneration != quotes) {
            v.quote = m_cache.FindPositionQuote(v.sym, v.instrument);
            v.quoteGeneration = quotes;
        }
        const CQuoteInfo* quote = v.quote;
        v.price = 0;
        if (quote)
            v.price = quote->m_LastPrice > 0 ? quote->m_LastPrice : quote->m_ClosePrice > 0 ? quote->m_ClosePrice : 0;
        v.multiplier = Multiplier(v.instrument, quote);
        v.hedged = v.instrument == 'E' || v.instrument == 'O';
        v.hedgeMultiplier = v.instrument == 'O' ? v.multiplier : 1.0;
        OptionValues(v.instrument, quote, v.optionValues);
        const quint64 currencies = m_cache.m_symbolCurrencies.Version();
        if (v.currencyQuotes != quotes || v.currencyVersion != currencies) {
            v.currency = CurrencyId(m_cache.SymbolCurrency(v.sym, quote));
            v.currencyQuotes = quotes;
            v.currencyVersion = currencies;
        }
        v.generation = m_generation;
    }
    return v;
}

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

double CPositionValuations::CrossRate(int currency, int to)
{
    if (to >= RateSlots || currency >= RateSlots)
        return m_cache.GetGlobal().GetCurrencyRate(m_currencies[currency], m_currencies[to]);
    double& rate = m_rates[currency * RateSlots + to];
    if (rate < 0) rate = m_cache.GetGlobal().GetCurrencyRate(m_currencies[currency], m_currencies[to]);
    return rate;
}
