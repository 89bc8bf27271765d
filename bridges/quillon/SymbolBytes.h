/*
 * Lets QByteArray callers use the QString symbol functions: arguments are widened as Latin-1 and
 * texts narrowed the same way, which keeps each byte as it was.
 */
#pragma once
// The bridges' shared symbol functions on Quillon's 8-bit texts.
#include <QByteArray>
#include <QString>

#include "bridges/common/BridgeSymbols.h"

namespace BridgeSymbols {
// root and cls are overwritten even when the answer is false, with whatever the QString function
// left in them.
inline bool SplitShareClass(const QByteArray& s, QByteArray& root, QByteArray& cls)
{
    QString r, c;
    const bool split = ::SplitShareClass(QString::fromLatin1(s), r, c);
    root = r.toLatin1();
    cls = c.toLatin1();
    return split;
}
inline QByteArray JoinShareClass(const QByteArray& root, char c)
{
    // The leading :: is needed, as the bare name would find this namespace's own function.
    return ::JoinShareClass(QString::fromLatin1(root), QChar::fromLatin1(c)).toLatin1();
}
inline bool HasExchangeSuffix(const QByteArray& s)
{
    return ::HasExchangeSuffix(QString::fromLatin1(s));
}
inline bool IsForexPair(const QByteArray& s)
{
    return ::IsForexPair(QString::fromLatin1(s));
}
inline bool IsFuturesSymbol(const QByteArray& s)
{
    return ::IsFuturesSymbol(QString::fromLatin1(s));
}
inline char GetInstrument(const QByteArray& s)
{
    return ::GetInstrument(QString::fromLatin1(s));
}
inline char GetMarket(const QByteArray& s)
{
    return ::GetMarket(QString::fromLatin1(s));
}
} // namespace BridgeSymbols
