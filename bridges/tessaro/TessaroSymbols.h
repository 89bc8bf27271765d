#pragma once
// Tessaro's symbol translation: orvix's two-letter exchange suffixes to the service's, and the
// service symbols of depth objects. The way back is only the map of what was asked
// (CTessaroState::vendorSymbols), never a rule.
#include <QString>

// VOD.LN -> VOD.L (in place); unchanged when the suffix is not in the table.
void ToVendorExchangeSuffix(QString& s);
// "LN" for VOD.LN; empty without an exchange suffix.
QString GetExchangeSuffix(const QString& s);
bool IsChinaSuffix(const QString& s);
// A depth quote object's symbol: not empty, a ".", and a "2" at the end (0005.HK2).
bool IsDepthQuoteSymbol(const QString& s);
// The markets whose depth the service delivers as a quote object of ten levels.
bool IsDepthQuoteMarket(const QString& suffix);
