#include "core/cache/ItemInfo.h"

#include <cmath>

#include "core/cache/BaseCache.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/Global.h"
#include "protocol/accounts/AcctMsgs.h"

namespace {
// Shares or contracts times this give the position's money value.
double Multiplier(char instrument, const CQuoteInfo* quote)
{
    switch (instrument) {
    case 'F': return quote && quote->m_pointValue > 0 ? quote->m_pointValue : 1.0;
    case 'O': return quote && quote->m_pointValue > 0 ? quote->m_pointValue : 100.0;
    default: return 1.0;
    }
}

double ValuePrice(const CPositionItemEx& p, const CQuoteInfo* quote)
{
    if (quote) {
        if (quote->m_LastPrice > 0) return quote->m_LastPrice;
        if (quote->m_ClosePrice > 0) return quote->m_ClosePrice;
    }
    return p.m_ClosePrice;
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
    if (m_symbolAggregate)
        for (const PositionPtr& p : m_positions)
            if (p->m_symbolTotal == this) p->m_symbolTotal = nullptr;
}

void CItemInfo::ResetSums()
{
    m_hedgeQty = 0;
    m_marketValue = m_longValue = m_shortValue = m_exposure = 0;
    m_unrealized = m_realized = m_dollarsBot = m_dollarsSld = 0;
    m_netQty = m_sharesBot = m_sharesSld = 0;
    m_openPositions = 0;
    m_optionTotals[0] = m_optionTotals[1] = m_optionTotals[2] = 0;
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

void CItemInfo::Add(const CPositionItemEx& p, double value, double unrealized, double rate)
{
    m_marketValue += value;
    (value >= 0 ? m_longValue : m_shortValue) += value;
    m_exposure += std::fabs(value);
    m_unrealized += unrealized;
    m_realized += p.m_Real * rate;
    m_dollarsBot += p.m_DollarsBot * rate;
    m_dollarsSld += p.m_DollarsSld * rate;
    m_netQty += p.m_position;
    m_sharesBot += p.m_SharesBot;
    m_sharesSld += p.m_SharesSld;
    if (p.m_position != 0) ++m_openPositions;
}

void CItemInfo::Recalculate(int writeValues, int fileSymbols, int hedgeArg)
{
    (void)hedgeArg;
    ResetSums();
    if (!m_cache) return;
    CBaseCache& cache = *m_cache;
    CGlobal& global = cache.GetGlobal();
    for (const PositionPtr& ptr : m_positions) {
        CPositionItemEx& p = *ptr;
        const CQuoteInfo* quote = cache.FindPositionQuote(p.m_Sym, p.m_Instrument);
        const CAcctItem* acct = m_acct;
        if (!acct || acct->m_Acct != p.m_Acct) {
            const auto it = cache.m_accounts.find(QStringView(p.m_Acct));
            acct = it == cache.m_accounts.end() ? nullptr : it->second.get();
        }
        const double rate = global.GetExchangeRate(p.m_Sym, acct, quote);
        const double mult = Multiplier(p.m_Instrument, quote);
        const double local = double(p.m_position) * ValuePrice(p, quote) * mult;
        const double value = local * rate;
        const double unrealized = (local - p.m_PositionCost) * rate;
        if (writeValues) {
            p.m_marketValue = value;
            p.m_unrealized = unrealized;
        }
        Add(p, value, unrealized, rate);
        if (p.m_Instrument == 'E' || p.m_Instrument == 'O') {
            double values[3];
            OptionValues(p.m_Instrument, quote, values);
            const double weight = double(p.m_position) * mult * rate;
            for (int i = 0; i < 3; ++i)
                m_optionTotals[i] += values[i] * weight;
            m_hedgeQty += values[0] * double(p.m_position) * (p.m_Instrument == 'O' ? mult : 1.0);
        }
        if (fileSymbols) {
            CItemInfo* total = p.m_symbolTotal;
            if (!total) {
                CKeyBuf key;
                key.Add(p.m_Sym).Add(u'-').Add(char16_t(quint8(p.m_Instrument)));
                const QString text = key.Truncated() ? p.m_Sym + QLatin1Char('-') + QLatin1Char(p.m_Instrument)
                                                     : key.View().toString();
                auto it = cache.m_symbolTotals.find(QStringView(text));
                if (it == cache.m_symbolTotals.end())
                    it = cache.m_symbolTotals.emplace(text, MakeOwned<CItemInfo>(&cache, nullptr, p.m_Sym)).first;
                total = it->second.get();
                total->m_symbolAggregate = true;
                total->AddPosition(ptr);
                p.m_symbolTotal = total;
            }
            total->Add(p, value, unrealized, rate);
            cache.m_cacheTotal += std::fabs(value);
        }
    }
    if (m_autoHedge) cache.SendAutoHedgeOrder(*this, cache.FindQuoteInfo(m_key1, 0));
}
