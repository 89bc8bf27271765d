// CGlobal: share classes, market suffixes, futures symbols, instrument kinds, date
// texts and month names.
#include "core/global/Global.h"
#include "protocol/marketdata/QuoteItem.h"

namespace {
bool IsUpperAscii(QChar c)
{
    // Compared by code, so accented and other non-ASCII capitals do not count.
    return c.unicode() >= u'A' && c.unicode() <= u'Z';
}

bool IsDigitAscii(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

bool IsMonthCode(QChar c)
{
    static const char16_t codes[] = u"FGHJKMNQUVXZ";
    for (const char16_t* p = codes; *p; ++p)
        if (c.unicode() == *p) return true;
    return false;
}

// The length of a contract month (month code and one or two year digits) ending text at
// end; 0 when there is none.
qsizetype ContractMonthBefore(QStringView text, qsizetype end, bool twoDigits)
{
    const qsizetype digits = twoDigits ? 2 : 1;
    // Leaves room for the month code, so the index in the last line cannot fall below 0. For
    // "ESZ24" with two digits, end is 5, "24" are digits and Z is a month code: the result is 3.
    if (end < digits + 1) return 0;
    for (qsizetype i = end - digits; i < end; ++i)
        if (!IsDigitAscii(text[i])) return 0;
    return IsMonthCode(text[end - digits - 1]) ? digits + 1 : 0;
}

// The symbol up to "@" and without its market suffix.
QStringView FuturesBody(const QString& symbol)
{
    QStringView s(symbol);
    const qsizetype at = s.indexOf(u'@');
    if (at >= 0) s = s.left(at);
    // The part from "@" must go first, as the suffix is recognised only at the very end.
    if (CGlobal::HasMarketSuffix(s)) s.chop(3);
    return s;
}
} // namespace

QString CGlobal::JoinShareClass(const QString& symbol, QChar cls, bool force)
{
    // A null class adds nothing, and "*" stands for no class unless force is set.
    if (cls.unicode() == 0 || (cls == u'*' && !force)) return symbol;
    if (HasMarketSuffix(symbol)) {
        QString s = symbol;
        // The class goes before the market suffix: "ABC.TO" with B becomes "ABC.B.TO".
        s.insert(s.size() - 3, QString(QLatin1Char('.')) + cls);
        return s;
    }
    return symbol + u'.' + cls;
}

bool CGlobal::SplitShareClass(const QString& symbol, QString& root, QString& cls)
{
    root.clear();
    cls = QStringLiteral("*");
    if (symbol.isEmpty()) return false;
    QStringView body(symbol);
    QStringView suffix;
    // The suffix is set aside so that the class before it can be seen, then joined to the root
    // again: "ABC.B.TO" gives root "ABC.TO" and class "B". Without a class, cls stays "*".
    if (HasMarketSuffix(body)) {
        suffix = body.right(3);
        body.chop(3);
    }
    const qsizetype n = body.size();
    if (n >= 3 && body[n - 2] == u'.') {
        cls = body.right(1).toString();
        body.chop(2);
    }
    root = body.toString() + suffix.toString();
    return true;
}

bool CGlobal::HasMarketSuffix(QStringView s)
{
    const qsizetype n = s.size();
    // At least one character must stand before the dot. A single letter after it, as in "ABC.B",
    // is a share class and not a suffix.
    return n >= 4 && s[n - 3] == u'.' && IsUpperAscii(s[n - 2]) && IsUpperAscii(s[n - 1]);
}

bool CGlobal::IsFuturesSpreadSymbol(const QString& symbol)
{
    QStringView s(symbol);
    const qsizetype dot = s.indexOf(u'.');
    if (dot >= 0) s = s.left(dot);
    const qsizetype second = ContractMonthBefore(s, s.size(), true);
    // "ESZ24H25" ends in H25, and before that in Z24, so it is a spread. More than 6 characters
    // are needed so that a root is left before the two months.
    return second && s.size() > 6 && ContractMonthBefore(s, s.size() - second, true) != 0;
}

bool CGlobal::GetFuturesRoot(const QString& symbol, QString& root)
{
    const QStringView body = FuturesBody(symbol);
    qsizetype cut = 0;
    if (IsFuturesSpreadSymbol(body.toString())) {
        // Two contract months of three characters each.
        cut = 6;
    } else {
        cut = ContractMonthBefore(body, body.size(), true);
        if (!cut) cut = ContractMonthBefore(body, body.size(), false);
    }
    // A bare contract month such as "Z24" has no root and is refused; root is then left untouched.
    if (!cut || body.size() - cut < 1) return false;
    root = body.left(body.size() - cut).toString();
    QStringView whole(symbol);
    const qsizetype at = whole.indexOf(u'@');
    if (at >= 0) whole = whole.left(at);
    // The root keeps its market: the suffix that FuturesBody removed is added again.
    if (HasMarketSuffix(whole)) root += whole.right(3);
    return true;
}

bool CGlobal::IsFuturesSymbol(const QString& symbol)
{
    QString root;
    return GetFuturesRoot(symbol, root);
}

char CGlobal::GetInstrumentKind(const QString& symbol, char letter) const
{
    // One of these four letters settles the kind without a look at the symbol. Any other letter,
    // 'E' included, leaves it to the symbol, with futures tested before currency pairs.
    switch (letter) {
    case 'B':
    case 'F':
    case 'O':
    case 'X': return letter;
    default: break;
    }
    if (IsFuturesSymbol(symbol)) return 'F';
    if (IsForexPair(symbol, false)) return 'X';
    return 'E';
}

QString CGlobal::GetSymbolExchange(const CQuoteItem* record, bool second)
{
    if (!record) return {};
    const char c = second ? record->m_ListingExch : record->m_Exch;
    if (c == 0 || c == '*') return {};
    // Going through quint8 keeps a char above 127 from being sign-extended into a different
    // character.
    return QString(QChar(char16_t(quint8(c))));
}

bool CGlobal::IsValidDateText(const QString& text)
{
    // Only the first eight characters are tested, as year, month and day; anything after them is
    // accepted. The day is checked against 31 for every month.
    if (text.size() < 8) return false;
    for (int i = 0; i < 8; ++i)
        if (!IsDigitAscii(text[i])) return false;
    const int month = text.mid(4, 2).toInt();
    const int day = text.mid(6, 2).toInt();
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

QString CGlobal::GetMonthAbbrev(int month)
{
    static const char* const names[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                        "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    return month >= 1 && month <= 12 ? QString::fromLatin1(names[month - 1]) : QStringLiteral("???");
}

QString CGlobal::GetFuturesMonthName(QChar code)
{
    static const char16_t codes[] = u"FGHJKMNQUVXZ";
    // The codes stand in calendar order, so the position gives the month: Z is at index 11 and
    // yields month 12, "DEC".
    for (int i = 0; i < 12; ++i)
        if (code.unicode() == codes[i]) return GetMonthAbbrev(i + 1);
    return QStringLiteral("???");
}
