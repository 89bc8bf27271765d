#pragma once
// The servers' shared objects: what a message is addressed to (its Object) when it is about no
// account, station or symbol of its own.
#include <QString>

namespace ServerObjects {

inline QString Quotes() { return QStringLiteral("-QUOTES-"); }
inline QString FuturesQuotes() { return QStringLiteral("-CMEFQUOTE-"); }
inline QString News() { return QStringLiteral("-NEWS-"); }
inline QString Scanner() { return QStringLiteral("-SCANNER-"); }
inline QString Charts() { return QStringLiteral("-CHARTS-"); }
inline QString Alerts() { return QStringLiteral("-ALERT-"); }
inline QString InterestRates() { return QStringLiteral("-INTEREST-RATE-"); }

} // namespace ServerObjects
