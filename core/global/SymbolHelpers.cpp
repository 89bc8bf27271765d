// Symbols in server form and in the form a trader types, and what a symbol says
// about its market and instrument. Each works on the text itself; only the futures
// and currency tables are looked up.
#include <utility>

#include "core/cache/BaseCache.h"
#include "core/global/Global.h"
#include "protocol/marketdata/QuoteItem.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/texts/SmallUtils.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"

namespace {

// Only the ASCII digits count. QChar::isDigit would also accept the decimal digits of other
// scripts, and the year tests below would then take them for contract years.
inline bool IsAsciiDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// A text of three characters or fewer is compared whole.
inline bool EndsWith3(QStringView s, QStringView suffix)
{
    return s.size() <= 3 ? s == suffix : s.right(3) == suffix;
}

// The twelve delivery month letters, in capitals only, so "ESh5" fails the shape tests built on
// this while GetFuturesMonthName accepts either case.
inline bool IsSymbolMonthCode(QChar c)
{
    switch (c.unicode()) {
    case u'F': case u'G': case u'H': case u'J': case u'K': case u'M':
    case u'N': case u'Q': case u'U': case u'V': case u'X': case u'Z':
        return true;
    default:
        return false;
    }
}

} // namespace

// The suffix rule itself is in SymbolHasMarketSuffix. The conversions, the market code and the
// futures shape test all ask through here, so they agree on what counts as a market suffix.
bool CGlobal::HasMarketSuffixText(QStringView s)
{
    return SymbolHasMarketSuffix(s);
}

// The selector picks the bit: zero tests bit 14 of the word, any other value tests bit 5.
bool CStationRights::TestModeBit(quint32 word, int selector)
{
    return selector ? (word & (1u << 5)) != 0 : (word & (1u << 14)) != 0;
}

// Without a home market both forms are the same text. With home market "TO", "RY" becomes "RY.TO".
// The ".US" step is reached only by a text that HasMarketSuffixText accepts, and then "IBM.US"
// becomes "IBM". An empty symbol stays empty.
QString CGlobal::ToServerSymbol(const QString& symbol) const
{
    if (m_homeMarket.isEmpty()) return symbol;
    if (!symbol.isEmpty() && !HasMarketSuffixText(symbol)) return symbol + u'.' + m_homeMarket;
    // At least four characters are asked for, so a bare ".US" is not cut down to an empty symbol.
    if (symbol.size() >= 4 && QStringView(symbol).right(3) == u".US") return symbol.left(symbol.indexOf(u'.'));
    return symbol;
}

// The reverse of ToServerSymbol: with home market "TO", "RY.TO" is shown as "RY" and a plain "IBM"
// as "IBM.US", because on this station a symbol without a suffix means the home market.
QString CGlobal::ToDisplaySymbol(const QString& symbol) const
{
    if (m_homeMarket.isEmpty()) return symbol;
    const qsizetype n = symbol.size();
    // The length test comes first because it keeps the index n - 3 in range and leaves at least
    // one character after the cut. Only a home market of two letters is stripped.
    if (n >= 4 && m_homeMarket.size() == 2 && symbol[n - 3] == u'.' && QStringView(symbol).right(2) == m_homeMarket)
        return symbol.left(n - 3);
    if (!symbol.isEmpty() && !HasMarketSuffixText(symbol)) return symbol + QStringLiteral(".US");
    return symbol;
}

// With convert the symbol is read as typed by the trader, so a plain "RY" counts as having a
// suffix when the home market is "TO". Without convert only the given text is judged.
bool CGlobal::HasMarketSuffix(const QString& symbol, bool convert) const
{
    if (convert && !m_homeMarket.isEmpty()) return HasMarketSuffixText(ToServerSymbol(symbol));
    return HasMarketSuffixText(symbol);
}

// The suffixes are compared with their case, and exactly three characters are read from each
// pointer, so each entry has to be a point and two letters.
bool CGlobal::EndsWithMarket(const QString& symbol, bool convert, std::initializer_list<const char16_t*> suffixes) const
{
    // The converted text is held in a local because the view below points into it. A null string
    // marks that no conversion was made, and the view then falls back to the caller's symbol.
    const QString converted = convert && !m_homeMarket.isEmpty() ? ToServerSymbol(symbol) : QString();
    const QStringView text = converted.isNull() ? QStringView(symbol) : QStringView(converted);
    for (const char16_t* suffix : suffixes)
        if (EndsWith3(text, QStringView(suffix, 3))) return true;
    return false;
}

bool CGlobal::IsCanadianSymbol(const QString& s, bool convert) const { return EndsWithMarket(s, convert, {u".TO", u".TV"}); }
bool CGlobal::IsBrazilSymbol(const QString& s, bool convert) const { return EndsWithMarket(s, convert, {u".BR"}); }
bool CGlobal::IsJapanSymbol(const QString& s, bool convert) const { return EndsWithMarket(s, convert, {u".JP"}); }
bool CGlobal::IsAustraliaSymbol(const QString& s, bool convert) const { return EndsWithMarket(s, convert, {u".AX"}); }
bool CGlobal::IsHongKongSymbol(const QString& s, bool convert) const { return EndsWithMarket(s, convert, {u".HK"}); }
bool CGlobal::IsChinaSymbol(const QString& s, bool convert) const { return EndsWithMarket(s, convert, {u".SH", u".SZ"}); }
bool CGlobal::IsRussiaSymbol(const QString& s, bool convert) const { return EndsWithMarket(s, convert, {u".MC"}); }
bool CGlobal::IsHongKongOrChinaSymbol(const QString& s, bool convert) const
{
    return EndsWithMarket(s, convert, {u".HK", u".SH", u".SZ"});
}
bool CGlobal::IsHongKongOrJapanSymbol(const QString& s, bool convert) const
{
    return EndsWithMarket(s, convert, {u".HK", u".JP"});
}

// Gives the code that GetMarketName turns into a name, or -1 when bit 14 of the feature word is
// off. The conversion comes first so that a plain home symbol gets its own market: with home
// market "TO", "RY" is tested as "RY.TO" and gives 1.
int CGlobal::GetSymbolMarket(const QString& symbol) const
{
    if (!TestModeBit(m_stationCfg.m_features[2], 0)) return -1;
    const QString converted = m_homeMarket.isEmpty() ? symbol : ToServerSymbol(symbol);
    const QStringView text(converted);
    // The same order of tests as the single ones above: the first suffix that matches.
    static constexpr std::pair<const char16_t*, int> markets[] = {
        {u".TO", 1}, {u".TV", 1}, {u".BR", 3}, {u".JP", 4}, {u".AX", 5},
        {u".HK", 6}, {u".SH", 7}, {u".SZ", 7}, {u".MC", 8},
    };
    for (const auto& [suffix, code] : markets)
        if (EndsWith3(text, QStringView(suffix, 3))) return code;
    // A suffix that is recognised but not in the table falls to 2, which GetMarketName shows as
    // Europe; no suffix at all gives 0, the US market.
    return HasMarketSuffixText(text) ? 2 : 0;
}

// The cases have to stay in step with the codes of GetSymbolMarket. Its -1 lands in the default
// and gives an empty name.
QString CGlobal::GetMarketName(int market)
{
    switch (market) {
    case 0: return LoadResString(IDS_MARKET_US);
    case 1: return LoadResString(IDS_MARKET_CANADA);
    case 2: return LoadResString(IDS_MARKET_EUROPE);
    case 3: return LoadResString(IDS_MARKET_LATIN_AMERICA);
    case 4: return LoadResString(IDS_MARKET_JAPAN);
    case 5: return LoadResString(IDS_MARKET_AUSTRALIA);
    case 6: return QStringLiteral("Hong Kong");
    case 7: return QStringLiteral("China");
    case 8: return QStringLiteral("Russia");
    default: return {};
    }
}

// Positions are counted from the end. With a market suffix the year has two digits: in "WINJ24.BR"
// n is 9, so the month is at 3 and the digits at 4 and 5. Without one the year has a single digit:
// in "ESH5" the month is at 2 and the digit at 3. The length tests leave at least one character
// for the root.
bool CGlobal::IsFuturesSymbolShape(QStringView text)
{
    const qsizetype n = text.size();
    if (HasMarketSuffixText(text))
        return n > 6 && IsSymbolMonthCode(text[n - 6]) && IsAsciiDigit(text[n - 5]) && IsAsciiDigit(text[n - 4]);
    return n > 2 && IsSymbolMonthCode(text[n - 2]) && IsAsciiDigit(text[n - 1]);
}

bool CGlobal::IsFuturesSymbol(const QString& symbol, bool convert) const
{
    const qsizetype at = symbol.indexOf(u'@');
    QString text = at >= 0 ? symbol.left(at) : symbol;
    if (convert) text = ToServerSymbol(text);
    // The contracts of the futures symbol lists (each listed symbol has its contract year).
    const auto& table = const_cast<CGlobal*>(this)->GetCache().m_futuresYears;
    // The table is looked up by display form, so the text is turned back even when convert has
    // just put it in server form.
    if (!table.empty()) return table.count(ToDisplaySymbol(text)) != 0;
    return IsFuturesSymbolShape(text);
}

// Looks for two contracts, each a month letter and two digits, at the end of the text before the
// first point. In "DI1F25F26" n is 9, so the months are at 3 and 6. Seven characters is the least
// that still leaves a root.
bool IsFuturesSpreadSymbol(const QString& symbol)
{
    const qsizetype dot = symbol.indexOf(u'.');
    const QStringView text = dot >= 0 ? QStringView(symbol).left(dot) : QStringView(symbol);
    const qsizetype n = text.size();
    if (n < 7) return false;
    return IsSymbolMonthCode(text[n - 6]) && IsAsciiDigit(text[n - 5]) && IsAsciiDigit(text[n - 4]) &&
           IsSymbolMonthCode(text[n - 3]) && IsAsciiDigit(text[n - 2]) && IsAsciiDigit(text[n - 1]);
}

// Takes the contract off and puts the suffix back: "WINJ24.BR" gives "WIN.BR", "DI1F25F26.BR"
// gives "DI1.BR", and "ESH5" on a station without a home market gives "ES".
bool CGlobal::GetFuturesRoot(const QString& symbol, QString& root) const
{
    // A symbol that fails the futures test comes back whole in root, together with false.
    root = symbol;
    if (!IsFuturesSymbol(symbol, true)) return false;
    const qsizetype lastDot = symbol.lastIndexOf(u'.');
    const QString suffix = lastDot >= 0 ? symbol.mid(lastDot) : QString();
    const qsizetype firstDot = symbol.indexOf(u'.');
    root = firstDot >= 0 ? symbol.left(firstDot) : symbol;
    const qsizetype n = root.size();
    // Spreads have to be tested before single contracts, since the three-character cut below would
    // turn "DI1F25F26" into "DI1F25" and leave the first contract in the root.
    if (IsFuturesSpreadSymbol(root) && n > 6) {
        root = root.left(n - 6) + suffix;
        return true;
    }
    // The converted form is asked, so "WINJ24" typed with home market "BR" also loses three
    // characters. Its suffix is empty, because that is taken from the symbol as given, and the
    // root is "WIN".
    if (HasMarketSuffix(symbol, true)) {
        if (n > 3) {
            root = root.left(n - 3) + suffix;
            return true;
        }
    } else if (n > 2) {
        root = root.left(n - 2) + suffix;
        return true;
    }
    return false;
}

// The place of the letter in the list is added to the January id, so the twelve month texts need
// consecutive ids in calendar order. "h" becomes "H" at place 2, which is March. Any other letter
// gives the question marks text.
QString CGlobal::GetFuturesMonthName(QChar letter)
{
    static constexpr char16_t months[] = u"FGHJKMNQUVXZ";
    const QChar upper = letter.toUpper();
    for (int i = 0; i < 12; ++i)
        if (upper == QChar(months[i])) return LoadResString(IDS_MONTH_JAN + i);
    return LoadResString(IDS_QUESTION_MARKS);
}

// The text before any "@" has to be two three-letter codes around a slash, as in "EUR/USD", and
// both codes have to be in the currency table; the shape alone is not enough.
bool CGlobal::IsForexPair(const QString& symbol, bool convert) const
{
    const QString converted = convert ? ToServerSymbol(symbol) : symbol;
    const qsizetype at = converted.indexOf(u'@');
    const QStringView text = at >= 0 ? QStringView(converted).left(at) : QStringView(converted);
    return text.size() == 7 && text[3] == u'/' && m_currencyCodes.contains(text.left(3).toString()) &&
           m_currencyCodes.contains(text.right(3).toString());
}

bool COrderEntryWindowOps::SplitShareClass(const QString& symbol, QString& root, QString& shareClass)
{
    // The leading :: picks the free function; without it the name would resolve to this method.
    return ::SplitShareClass(symbol, root, shareClass);
}

QString COrderEntryWindowOps::JoinShareClass(const QString& root, QChar letter, bool allowStar)
{
    return CGlobal::JoinShareClass(root, letter, allowStar);
}

void COrderEntryWindowOps::AddQuoteSymbol(CQuoteRqstMsg& request, const QString& symbol)
{
    QString root, shareClass;
    ::SplitShareClass(symbol, root, shareClass);
    // A symbol without a share class is asked for with "*" in its place.
    request.AddSymbol(root, shareClass.isEmpty() ? QStringLiteral("*") : shareClass);
}

// The key is read back from a throwaway request filled by AddQuoteSymbol, so it is written the
// same way as the symbol in a request made through that method.
QString COrderEntryWindowOps::QuoteSymbolKey(const QString& symbol)
{
    CQuoteRqstMsg request;
    AddQuoteSymbol(request, symbol);
    return request.m_Sym.value(0);
}

QString COrderEntryWindowOps::SymbolExchange(const CQuoteItem* record, bool second)
{
    return CGlobal::GetSymbolExchange(record, second);
}

// The class letter goes before a market suffix: "RCI.TO" with B gives "RCI.B.TO", and "BRK" with A
// gives "BRK.A". A star is put at the very end even after a suffix, and only when allowStar is
// set. An empty root or a null letter gives the root unchanged.
QString CGlobal::JoinShareClass(const QString& root, QChar letter, bool allowStar)
{
    if (root.isEmpty() || letter.isNull() || (letter == u'*' && !allowStar)) return root;
    if (HasMarketSuffixText(root) && letter != u'*') {
        const qsizetype dot = root.lastIndexOf(u'.');
        return root.left(dot) + u'.' + letter + root.mid(dot);
    }
    return root + u'.' + letter;
}

QString CGlobal::GetSymbolExchange(const CQuoteItem* record, bool second)
{
    if (!record) return {};
    const char c = second ? record->m_ListingExch : record->m_Exch;
    if (c == 0 || c == '*') return {};
    // The cast through quint8 keeps a character above 127 from being sign-extended into an
    // unrelated UTF-16 code where char is signed.
    return QString(QChar(char16_t(quint8(c))));
}
