// CGlobal: small lookups over the symbol records, the per-market values, station records and the
// legs of spread orders.
#include "core/cache/BaseCache.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/Global.h"
#include "protocol/accounts/StationMsgs.h"
#include "protocol/orders/OrderMsgs.h"

int CGlobal::GetQuoteLotUnit(const QString& symbol)
{
    const CQuoteInfo* quote = GetCache().FindQuoteInfo(symbol, 0);
    return quote ? quote->m_lotUnit : 0;
}

// A round lot below 1 is reported as 0, the same answer as for a symbol without a quote record, so
// callers have one value to test before dividing.
int CGlobal::GetQuoteRoundLot(const QString& symbol)
{
    const CQuoteInfo* quote = GetCache().FindQuoteInfo(symbol, 0);
    return quote && quote->m_roundLot >= 1 ? quote->m_roundLot : 0;
}

QString CGlobal::GetSymbolDefaultAccount(const QString& symbol)
{
    const CQuoteInfo* quote = GetCache().FindQuoteInfo(symbol, 0);
    return quote ? quote->m_defaultAccount : QString();
}

// The quote record's own description wins; the symbol code names are tried only when it is missing
// or empty and m_bSymCode is set.
QString CGlobal::GetSymbolDescription(const QString& symbol)
{
    CBaseCache& cache = GetCache();
    if (const CQuoteInfo* quote = cache.FindQuoteInfo(symbol, 0); quote && !quote->m_description.isEmpty())
        return quote->m_description;
    if (!m_cmdInfo.m_bSymCode) return {};
    // The name is kept under the symbol's last part: after the last space or point.
    const qsizetype cut = std::max(symbol.lastIndexOf(u' '), symbol.lastIndexOf(u'.'));
    // With neither a space nor a point both searches give -1, so the cut starts at 0 and the whole
    // symbol is the key.
    const QStringView root = QStringView(symbol).mid(cut + 1);
    const auto it = cache.m_symCodes.find(root);
    return it != cache.m_symCodes.end() ? it->second : QString();
}

// The key is the market letters, an underscore and the name: "RY.TO" with "Lot" looks up "TO_Lot".
// Without a point, or with nothing after it, the result is empty.
QString CGlobal::GetMarketValue(const QString& symbol, const QString& name) const
{
    const QString server = ToServerSymbol(symbol);
    const qsizetype dot = server.lastIndexOf(u'.');
    if (dot < 0 || dot + 1 >= server.size()) return {};
    return m_marketValues.value(server.mid(dot + 1) + u'_' + name);
}

// The space is tested first, so "IBM 240119C100" gives "IBM"; "ABC.O" gives "ABC" by the second
// rule.
QString CGlobal::GetOptionRoot(const QString& symbol)
{
    if (const qsizetype space = symbol.indexOf(u' '); space >= 0) return symbol.left(space);
    if (symbol.endsWith(QLatin1String(".O"))) return symbol.left(symbol.indexOf(u'.'));
    return symbol;
}

// Bit 5 of m_Features3 moves the station to the lite limit with its own enabling bit. In both
// cases -1 means that the enabling bit is off, which differs from a limit of 0.
int CGlobal::GetAccountSymbolLimit(const CStationItem& station)
{
    if (TestModeBit(station.m_Features3, 1))
        return (station.m_Features3 & 0x10) ? station.m_SymbolLimitLite : -1;
    return (station.m_Features & (1u << 27)) ? station.m_SymbolLimit : -1;
}

int CGlobal::GetEditionBitmapId() const
{
    if (UsesSungardFeed()) return 699;
    return m_cmdInfo.m_bFerrow ? 615 : 684;
}

// Every side other than 'B' counts as a sell. With several legs on one side the last one stays,
// and a side without legs leaves its output untouched.
void CGlobal::SplitSpreadLegs(const COrderMsg& msg, CSpreadLegValues& buy, CSpreadLegValues& sell)
{
    for (const auto& leg : msg.m_Legs) {
        CSpreadLegValues& out = leg->m_LegSide == 'B' ? buy : sell;
        out.price = leg->m_LastPrice;
        out.quantity = leg->m_LegRatioQty;
    }
}

// Returns 'C' when either side has more than one leg, in which case buy and sell hold only the
// last leg of their side. One leg a side, or none, gives 0.
char CGlobal::SplitSpreadLegs(const COrderMsg& msg, COrderLegItem& buy, COrderLegItem& sell)
{
    int buys = 0, sells = 0;
    for (const auto& leg : msg.m_Legs) {
        const bool isBuy = leg->m_LegSide == 'B';
        COrderLegItem& out = isBuy ? buy : sell;
        ++(isBuy ? buys : sells);
        out.m_LegSym = leg->m_LegSym;
        out.m_LegRatioQty = leg->m_LegRatioQty;
    }
    return buys > 1 || sells > 1 ? 'C' : 0;
}
