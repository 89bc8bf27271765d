/*
 * Translates exchange suffixes through a fixed table and classifies symbols by their endings.
 */
#include "bridges/tessaro/TessaroSymbols.h"

#include <QHash>

#include "bridges/common/BridgeSymbols.h"

namespace {

const QHash<QString, QString>& ExchangeSuffixMap()
{
    static const QHash<QString, QString> map = {
        {".AX", ".AX"},  {".BB", ".BRU"}, {".FP", ".PA"},  {".GR", ".F"},   {".HK", ".HK"},      {".IE", ".DUB"},
        {".IM", ".MI"},  {".JP", ".T"},   {".LI", ".LIS"}, {".LN", ".L"},   {".MC", "-TPL.MCS"}, {".NA", ".AS"},
        {".NK", ".NIK"}, {".NO", ".OL"},  {".OM", ".OMX"}, {".PL", ".WAS"}, {".SH", ".SH"},      {".SM", ".MAC"},
        {".SW", ".S"},   {".SZ", ".SZ"},  {".VI", ".VIE"},
    };
    return map;
}

} // namespace

void ToVendorExchangeSuffix(QString& s)
{
    // The key is the last three characters with the dot, so a replacement may put something before
    // the dot: SAN.MC becomes SAN-TPL.MCS.
    const QString last = s.right(3);
    const auto it = ExchangeSuffixMap().constFind(last);
    if (it != ExchangeSuffixMap().constEnd()) s.replace(last, *it);
}

QString GetExchangeSuffix(const QString& s)
{
    return HasExchangeSuffix(s) ? s.right(2) : QString();
}

bool IsChinaSuffix(const QString& s)
{
    return s.endsWith(QStringLiteral(".SH")) || s.endsWith(QStringLiteral(".SZ"));
}

bool IsDepthQuoteSymbol(const QString& s)
{
    return !s.isEmpty() && s.contains(u'.') && s.endsWith(u'2');
}

bool IsDepthQuoteMarket(const QString& suffix)
{
    // These are orvix's two-letter codes without the dot, as GetExchangeSuffix returns them; its
    // empty result for a symbol without a suffix gives false.
    static const QStringList markets = {"BB", "FP", "HK", "JP", "LI", "MC", "NA", "OM", "PL", "SH", "SZ"};
    return markets.contains(suffix);
}
