// CGlobal: currencies, close quantities and default destinations of the cached positions.
#include <cmath>
#include <cstdlib>

#include "core/cache/BaseCache.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/Global.h"
#include "protocol/accounts/AcctMsgs.h"

QString CGlobal::GetDefaultDest(char instrument) const
{
    switch (instrument) {
    case 'F': return m_defaultDest[1];
    case 'O': return m_defaultDest[2];
    case 'X': return m_defaultDest[3];
    default: return m_defaultDest[0];
    }
}

QString CGlobal::NormalizeCurrencyCode(const QString& code)
{
    return code == QLatin1String("GBX") ? QStringLiteral("GBP") : code;
}

QString CGlobal::MakeCurrencyPair(const QString& from, const QString& to)
{
    return NormalizeCurrencyCode(from) + QLatin1Char('/') + NormalizeCurrencyCode(to);
}

int CGlobal::GetCloseQuantity(int positionQty, int percent) const
{
    const qint64 a = std::llabs(qint64(positionQty));
    const qint64 x = qint64(double(percent) / 100.0 * double(a));
    qint64 qty = std::min(a, x);
    if (m_roundCloseLots && a >= 100 && (a % 100 != 0 || x % 100 != 0)) qty = std::min(a, (x / 100 + 1) * 100);
    return int(qty);
}

double CGlobal::GetCurrencyRate(const QString& from, const QString& to, bool* known)
{
    if (NormalizeCurrencyCode(from) == NormalizeCurrencyCode(to)) return 1.0;
    const CQuoteInfo* pair = GetCache().FindQuoteInfoByKey(MakeCurrencyPair(from, to));
    if (!pair || !pair->m_subscribed || pair->m_mid < 1e-10) {
        if (known) *known = false;
        return 1.0;
    }
    double rate = pair->m_mid;
    if (from == QLatin1String("GBX")) rate /= 100;
    if (to == QLatin1String("GBX")) rate *= 100;
    return rate;
}

double CGlobal::GetExchangeRate(QStringView symbol, const CAcctItem* acct, const CQuoteInfo* quote, bool* known,
                                QStringView currency)
{
    static const QString usd = QStringLiteral("USD");
    const QString& to = acct && !acct->m_BaseCurrency.isEmpty() ? acct->m_BaseCurrency : usd;
    CBaseCache& cache = GetCache();
    // The common case first: no execution has named another currency for the symbol.
    if (cache.m_symbolCurrencies.empty() && currency.isEmpty() && to == usd) return 1.0;
    return GetCurrencyRate(cache.SymbolCurrency(symbol, quote, currency), to, known);
}

double CGlobal::GetAcctFxRate(QStringView symbol, QStringView acct, const CQuoteInfo* quote, QStringView currency)
{
    CBaseCache& cache = GetCache();
    const auto it = cache.m_accounts.find(acct);
    if (it == cache.m_accounts.end()) return 1.0;
    return GetExchangeRate(symbol, it->second.get(), quote, nullptr, currency);
}
