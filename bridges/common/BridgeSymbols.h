#pragma once
// The symbol functions both bridges compile in: share classes, exchange suffixes, currency
// pairs, futures, and the instrument and market letters of a symbol in orvix's notation.
// Pure functions of their texts.
#include <QString>

#include "protocol/texts/SmallUtils.h" // SplitShareClass, shared with orvix
// ABC, B -> ABC.B; ABC.LN, B -> ABC.B.LN; an empty root, or c 0 or '*', gives root.
QString JoinShareClass(const QString& root, QChar c);
// "." and two capital letters at the end of at least four characters.
bool HasExchangeSuffix(const QString& s);
// AAA/BBB before the first '@', no lower-case letter.
bool IsForexPair(const QString& s);
// root, month code and year digit (two year digits before an exchange suffix).
bool IsFuturesSymbol(const QString& s);
// 'O', 'X', 'F' or 'E'.
char GetInstrument(const QString& s);
// 'O', 'X', 'F' or 'S'.
char GetMarket(const QString& s);
