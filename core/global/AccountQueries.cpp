// CGlobal: what the order checks and the order, position and account windows ask of an
// account (buying power, loss limit), of currencies (the rate into the account's base
// currency) and of destinations (records, their currency, real destination and defaults,
// and the listing exchange's routes).
#include <algorithm>

#include "core/cache/BaseCache.h"
#include "core/cache/PropDestItemEx.h"
#include "core/cache/QuoteInfo.h"
#include "core/cache/RecordForm.h"
#include "core/global/Global.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/orders/OrderMsgs.h"

namespace {

// Bit 0x4000 of m_Flags3 decides whether the Lite figures take part in the two buying powers and
// the loss limit below.
bool IsLiteAccount(const CAcctItem& account)
{
    return (account.m_Flags3 & 0x4000) != 0;
}

// Built on the first call and shared by reference afterwards. GetExchangeRate falls back to it on
// both sides of the pair.
const QString& Usd()
{
    static const QString usd = QStringLiteral("USD");
    return usd;
}

} // namespace

// ---------------------------------------------------------------- accounts

double CGlobal::GetDayBuyingPower(const CAcctItem& account)
{
    // The Lite figure can lower the result but not raise it: 50,000 with a Lite figure of 20,000
    // gives 20,000, and with a Lite figure of 80,000 it stays 50,000. A Lite figure of 0 is taken
    // as it is, not as "not set".
    return IsLiteAccount(account) ? std::min(account.m_DayBuyPower, account.m_DayBuyPowerLite) : account.m_DayBuyPower;
}

double CGlobal::GetNightBuyingPower(const CAcctItem& account)
{
    return IsLiteAccount(account) ? std::min(account.m_NightBuyPower, account.m_NightBuyPowerLite)
                                  : account.m_NightBuyPower;
}

// The number comes back without a sign of whether it is m_MaxLossPct or m_MaxLoss, so a caller has
// to test the same flags to read it: 0x400 for an ordinary account, 0x2000 for a Lite one. The two
// bits are not interchangeable, since 0x400 is not looked at once the account is Lite.
double GetAccountLossLimit(const CAcctItem& account)
{
    if (!IsLiteAccount(account)) return (account.m_Flags3 & 0x400) ? account.m_MaxLossPct : account.m_MaxLoss;
    if (account.m_Flags3 & 0x2000) return std::min(account.m_MaxLossPctLite, account.m_MaxLossPct);
    return std::min(account.m_MaxLossLite, account.m_MaxLoss);
}

// m_liteMode counts only while the feature bit is on; with the bit off the answer is 0, whatever
// m_liteMode holds.
char CStationRights::GetLimitedAccountKind() const
{
    return TestModeBit(m_stationCfg.m_features[2], 1) ? m_stationCfg.m_liteMode : 0;
}

// ---------------------------------------------------------------- currencies

namespace {

// The rate between two currencies as the account figures take it: 1.0 for the same
// currency (pence and pounds count as one), else the received quote of the pair; a pair
// without one is asked for in request (when given) and counts as missing.
double PairRate(CGlobal& g, const QString& from, const QString& to, CQuoteRqstMsg* request, bool* ok)
{
    // The normalized codes serve the comparison and the pair key. The raw from and to are still
    // needed at the end, where pence are told from pounds.
    const QString source = CGlobal::NormalizeCurrencyCode(from);
    const QString target = CGlobal::NormalizeCurrencyCode(to);
    double rate = 1.0;
    if (source != target) {
        const QString pair = CGlobal::MakeCurrencyPair(source, target);
        const CQuoteInfo* quote = g.GetCache().FindQuoteInfoByKey(pair);
        // A quote that is in the cache but not subscribed is treated like no quote, whatever its
        // m_mid holds.
        if (quote && quote->m_subscribed) {
            rate = quote->m_mid;
        } else {
            // Zero falls under the threshold below, so an absent quote and a quote without a
            // usable mid end in the same branch.
            rate = 0;
            // The pair is added to the caller's message once, however many symbols need it;
            // sending the message is left to the caller.
            if (request && g.m_multiCurrency) {
                const QString entry = pair + QStringLiteral("@*");
                if (!request->m_Sym.contains(entry)) request->m_Sym.append(entry);
            }
        }
        // This also catches a subscribed quote whose mid is still zero. Such a pair is reported as
        // missing but not requested again.
        if (rate < 1e-10) {
            // Never a silent 1.0: the caller hears it through ok, the log once per pair.
            rate = 1.0;
            // ok is written only on failure, so the caller must set it to true before the call.
            // One flag can then collect the outcome of several calls.
            if (ok) *ok = false;
            if (!g.m_missingRatePairs.contains(pair)) {
                g.m_missingRatePairs.insert(pair);
                g.WriteLog(QStringLiteral("No quote for the currency pair %1: its rate is missing and 1.0 is used "
                                          "until the quote arrives.")
                               .arg(pair));
            }
        } else {
            // Forgetting the pair once it has a rate lets a later loss of the quote be logged
            // again.
            g.m_missingRatePairs.remove(pair);
        }
    }
    // The factor of 100 is applied after the lookup, because the quote is for pounds. With a mid
    // of 1.25, GBX to USD gives 0.0125; with 0.8, USD to GBX gives 80. GBX to GBX divides and
    // multiplies, which leaves 1. The stand-by rate of 1.0 is scaled in the same way.
    if (from == QLatin1String("GBX")) rate /= 100;
    if (to == QLatin1String("GBX")) rate *= 100;
    return rate;
}

} // namespace

// Passes no request, so a missing pair is logged and reported through known but not asked for. As
// in PairRate, known is left alone on success.
double CGlobal::GetCurrencyRate(const QString& from, const QString& to, bool* known)
{
    return PairRate(*this, from, to, nullptr, known);
}

double CGlobal::GetExchangeRate(QStringView symbol, const CQuoteInfo* quote, const CAcctItem* account,
                                CQuoteRqstMsg* request, bool* ok, QStringView defaultCurrency)
{
    // Without an account, or with a blank base currency, the target is the dollar.
    QString target = account ? account->m_BaseCurrency.trimmed() : QString();
    if (target.isEmpty()) target = Usd();
    CBaseCache& cache = GetCache();
    if (!quote) quote = cache.FindQuoteInfoByKey(symbol);
    // The common case first: nothing names another currency than the dollar.
    if ((!quote || quote->Currency().isEmpty()) && cache.m_symbolCurrencies.empty() && defaultCurrency.isEmpty() &&
        target == Usd())
        return 1.0;
    // ConversionCurrency weighs the symbol, its quote and the caller's default; an empty answer is
    // read as the dollar.
    QString source = cache.ConversionCurrency(symbol, quote, defaultCurrency);
    if (source.isEmpty()) source = Usd();
    return PairRate(*this, source, target, request, ok);
}

double CGlobal::GetAcctFxRate(QStringView symbol, const CQuoteInfo* quote, QStringView account,
                              QStringView defaultCurrency, CQuoteRqstMsg* request, bool* ok)
{
    CBaseCache& cache = GetCache();
    const auto it = cache.m_accounts.find(account);
    // An account that is not in the cache gives 1.0 and leaves ok and request untouched.
    if (it == cache.m_accounts.end()) return 1.0;
    return GetExchangeRate(symbol, quote, it->second.get(), request, ok, defaultCurrency);
}

// ---------------------------------------------------------------- destinations

CPropDestItemEx* CGlobal::FindDestination(const QString& route, char instrument)
{
    // Both route and instrument must match exactly, and the first match wins. The record stays
    // owned by the cache, so the pointer must not be deleted or kept past the record's life there.
    // m_Selected is not considered, unlike in ValidateDestination.
    for (auto& item : GetCache().m_destProperties)
        if (item->m_Dest == route && item->m_Instrument == instrument) return item.get();
    return nullptr;
}

namespace {

// A field of the route's record unless it is "*" or the record is missing; then the same
// field of the "*" route's record; else empty.
template <class Field> QString DestField(CGlobal& g, const QString& route, char instrument, Field field)
{
    // Only a literal "*" hands over to the wildcard record. An empty field in the route's own
    // record is returned empty and hides the wildcard's value.
    static const QString star = QStringLiteral("*");
    if (const CPropDestItemEx* item = g.FindDestination(route, instrument); item && item->*field != star)
        return item->*field;
    if (const CPropDestItemEx* item = g.FindDestination(star, instrument)) return item->*field;
    return {};
}

} // namespace

QString CGlobal::GetDestCurrency(const QString& route, char instrument)
{
    return DestField(*this, route, instrument, &CPropDestItemEx::m_Currency);
}

QString CGlobal::GetDestDefaultAccount(const QString& route, char instrument)
{
    return DestField(*this, route, instrument, &CPropDestItemEx::m_DefAcct);
}

QString CGlobal::GetDestDefaultTif(const QString& route, char instrument)
{
    return DestField(*this, route, instrument, &CPropDestItemEx::m_DefTif);
}

QString CGlobal::GetRealDest(const QString& route, char instrument) const
{
    // The cast is needed because FindDestination is not const; the record is only read here. There
    // is no fallback to the "*" record, so an unknown route gives an empty text.
    const CPropDestItemEx* item = const_cast<CGlobal*>(this)->FindDestination(route, instrument);
    return item ? item->m_RealDest : QString();
}

QString CGlobal::ValidateDestination(const QString& route, char instrument)
{
    // Searches by itself instead of through FindDestination, so that a selected record counts even
    // when an unselected one for the same route and instrument stands before it.
    for (auto& item : GetCache().m_destProperties)
        if (item->m_Dest == route && item->m_Instrument == instrument && item->m_Selected) return route;
    // This one route passes without a selected record; for other routes an empty result means "not
    // valid".
    const QString nsdq = LoadResString(IDS_DEST_NSDQ);
    return route == nsdq ? nsdq : QString();
}

int CGlobal::GetDestMaxFloor(const COrderMsg& order)
{
    const CPropDestItemEx* item = FindDestination(order.m_Dest, order.m_Instrument);
    // -1 means that no maximum floor is set, while 0 is a real value. The "*" record is not
    // consulted.
    return item && item->m_MaxFloor >= 0 ? item->m_MaxFloor : -1;
}

QString CGlobal::GetOrderCurrency(const CQuoteItem* record, const QString& route, char instrument)
{
    // The record's own text comes first, then the symbol's currency, then the destination's.
    if (record) {
        if (const QString quoted = record->m_AuxText2.trimmed(); !quoted.isEmpty()) return quoted;
        const QString own = GetCache().SymbolCurrency(record->m_Symbol, nullptr);
        // The symbol's currency counts only if m_symbolCurrencies has an entry for that very
        // symbol. Otherwise the destination decides, even if SymbolCurrency gave an answer.
        if (GetCache().m_symbolCurrencies.count(record->m_Symbol) && !own.isEmpty()) return own;
    }
    return GetDestCurrency(route, instrument);
}

CListExchInfo* CGlobal::FindListExchInfo(const QString& exchange, char instrument)
{
    CBaseCache& cache = GetCache();
    // Exchange "N" and instrument 'F' make the key "N_F". Going through quint8 keeps a char above
    // 127 from being sign-extended into another character.
    const QString key = exchange + u'_' + QChar(char16_t(quint8(instrument)));
    const auto it = cache.m_listExchInfo.find(QStringView(key));
    return it == cache.m_listExchInfo.end() ? nullptr : it->second.get();
}

namespace {

// Follows the fallback rule of DestField, with the record's exchange in place of the route: "*" or
// a missing entry leads to the "*" entry, an empty field does not.
QString ListExchField(CGlobal& g, const CQuoteItem* record, char instrument, QString CListExchInfo::*field)
{
    static const QString star = QStringLiteral("*");
    if (const CListExchInfo* info = g.FindListExchInfo(CGlobal::GetSymbolExchange(record), instrument);
        info && info->*field != star)
        return info->*field;
    if (const CListExchInfo* info = g.FindListExchInfo(star, instrument)) return info->*field;
    return {};
}

} // namespace

QString CGlobal::GetListingExchangeRoute(const CQuoteItem* record, char instrument)
{
    QString route = ListExchField(*this, record, instrument, &CListExchInfo::m_Dest);
    if (!route.isEmpty() || instrument != 'F') return route;
    // Futures without a listing route take the first server route, in list order, whose 'F' record
    // is selected. If none qualifies, the empty route is returned.
    for (const QString& dest : GetCache().m_serverFuturesRoutes)
        if (const CPropDestItemEx* item = FindDestination(dest, 'F'); item && item->m_Selected) return dest;
    return route;
}

QString CGlobal::LookupWildcardValue(const CQuoteItem* record, char instrument)
{
    return ListExchField(*this, record, instrument, &CListExchInfo::m_CoverDest);
}
