/*
 * Tells from a symbol's text alone what kind of instrument it names, and joins share classes to
 * roots. GetInstrument and GetMarket share Classify and differ only in the letter for an equity.
 * Classify's tests run in a fixed order, and equity is what remains when none of them fits.
 */
#include "bridges/common/BridgeSymbols.h"

namespace {

bool IsMonthCode(QChar c)
{
    // The twelve futures month letters, from F for January to Z for December.
    return c.unicode() < 128 && QStringView(u"FGHJKMNQUVXZ").contains(c);
}

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

QStringView BeforeAt(const QString& s)
{
    const qsizetype at = s.indexOf(u'@');
    return at < 0 ? QStringView(s) : QStringView(s).left(at);
}

// The character n places from the end (1 is the last).
QChar FromEnd(QStringView s, qsizetype n)
{
    return s.at(s.size() - n);
}

// The instrument letter, with 'E' for an equity.
char Classify(const QString& s)
{
    // With an exchange suffix the class is split off first, so the futures test sees the root
    // without it. Currency pairs are not tested on this path.
    if (HasExchangeSuffix(s)) {
        QString root, cls;
        SplitShareClass(s, root, cls);
        if (cls == u"O") return 'O';
        return IsFuturesSymbol(root) ? 'F' : 'E';
    }
    // The search starts at 1, so a symbol that begins with ".O" does not match on those
    // characters.
    if (s.indexOf(u".O", 1) > 0) return 'O';
    if (IsForexPair(s)) return 'X';
    if (IsFuturesSymbol(s)) return 'F';
    return 'E';
}

} // namespace

bool HasExchangeSuffix(const QString& s)
{
    return SymbolHasMarketSuffix(s);
}

QString JoinShareClass(const QString& root, QChar c)
{
    if (root.isEmpty() || c.isNull() || c == u'*') return root;
    if (HasExchangeSuffix(root)) {
        QString joined = root;
        // Inserting at the last dot keeps the exchange suffix at the end, where HasExchangeSuffix
        // looks for it.
        joined.insert(root.lastIndexOf(u'.'), QStringLiteral(".") + c);
        return joined;
    }
    return root + u'.' + c;
}

bool IsForexPair(const QString& s)
{
    const QStringView t = BeforeAt(s);
    // EUR/USD passes: seven characters, the slash at index 3. Only a to z are refused below, so
    // digits pass too.
    if (t.size() != 7 || t.at(3) != u'/') return false;
    for (qsizetype i = 0; i < 7; ++i)
        if (i != 3 && t.at(i) >= u'a' && t.at(i) <= u'z') return false;
    return true;
}

bool IsFuturesSymbol(const QString& s)
{
    const QStringView t = BeforeAt(s);
    const qsizetype n = t.size();
    // ESZ24.LN has Z sixth from the end and 2 and 4 fifth and fourth; ESZ4 has Z second and 4
    // last. The length is tested first because FromEnd must not reach before the start, and it
    // leaves at least one character for the root.
    if (SymbolHasMarketSuffix(t)) return n >= 7 && IsMonthCode(FromEnd(t, 6)) && IsDigit(FromEnd(t, 5)) && IsDigit(FromEnd(t, 4));
    return n >= 3 && IsMonthCode(FromEnd(t, 2)) && IsDigit(FromEnd(t, 1));
}

char GetInstrument(const QString& s)
{
    return Classify(s);
}

char GetMarket(const QString& s)
{
    const char instrument = Classify(s);
    return instrument == 'E' ? 'S' : instrument;
}
