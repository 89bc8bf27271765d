/*
 * Reads the quote bar's highlight settings from one fixed section of the given settings file into
 * a plain value that the caller owns.
 */
#include "controls/QuoteBarHilite.h"

#include "platform/IniFile.h"

QuoteBarHilite QuoteBarHilite::Read(const QString& file)
{
    const QString section = QStringLiteral("StockWatch-0");
    const auto num = [&](const char* key, int def) { return Ini::ReadInt(section, QLatin1String(key), def, file); };
    const auto flag = [&](const char* key, bool def) { return num(key, def) != 0; };
    // The struct's own initial values double as the defaults, so a key that is absent leaves its
    // member as declared. Flags are read as integers, and a number other than 0 counts as true.
    QuoteBarHilite h;
    h.symbol = flag("HiliteSymbol", h.symbol);
    h.last = flag("HiliteLast", h.last);
    h.bidAsk = flag("HiliteBidAsk", h.bidAsk);
    h.hiLow = flag("HiliteHiLow", h.hiLow);
    h.finite = flag("FiniteHilite", h.finite);
    h.duration = num("HiliteDuration", h.duration);
    h.type = num("HiliteType", h.type);
    h.mode = num("Hilite", h.mode);
    h.basedOn = num("BasedOn", h.basedOn);
    h.alerts = flag("HiliteAlerts", h.alerts);
    h.buy = flag("HiliteBuy", h.buy);
    h.sell = flag("HiliteSell", h.sell);
    h.opgInd = flag("HiliteOpgInd", h.opgInd);
    h.buyDay = flag("HiliteBuyDay", h.buyDay);
    h.sellDay = flag("HiliteSellDay", h.sellDay);
    return h;
}
