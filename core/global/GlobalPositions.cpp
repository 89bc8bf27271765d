// CGlobal: currencies, close quantities and default destinations of the cached positions.
#include <cmath>
#include <cstdlib>

#include "core/cache/BaseCache.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/Global.h"
#include "protocol/accounts/AcctMsgs.h"

// Answers small questions about a position from its instrument letter, currency codes or signed
// quantity, with any unlisted instrument letter falling back to the first default destination.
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
    // A position of 350 at 50 percent gives x = 175, which goes up to 200; 250 at 90 percent gives
    // 225, then 300, and is held to the 250 there are.
    if (m_roundCloseLots && a >= 100 && (a % 100 != 0 || x % 100 != 0)) qty = std::min(a, (x / 100 + 1) * 100);
    return int(qty);
}
