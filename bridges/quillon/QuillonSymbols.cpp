/*
 * Turns one symbol text into another by small in-place rules, one for each form of symbol, and
 * looks exchanges up in a single table. The For... functions test the form in a fixed order, the
 * first match choosing the rule, and return the converted text beside the form kept for replies.
 * The rules don't all reverse: a currency pair or an exchange suffix can't be rebuilt from the
 * service's text alone. CVendorSymbolMap therefore keeps the pairs and uses the character rules
 * only for a symbol it doesn't hold.
 */
#include "bridges/quillon/QuillonSymbols.h"

#include <QDate>
#include <charconv>
#include <cmath>

#include "bridges/quillon/SymbolBytes.h"

namespace QuillonSymbols {

namespace {
// Read in both directions, by code and by number or name, and the first matching row wins. A new
// row therefore needs a code and a number that no other row has.
constexpr ExchangeRow kExchanges[] = {
    {"NSDQ", 1, 5, ""},   {"NYB", 2, 2, "NYSE"}, {"ARB", 3, 1, "ARCA"},   {"TO", 10, 2, "TSX"},
    {"TV", 11, 2, "CL2"}, {"LN", 24, 2, "LON"},  {"BMFB", 79, 1, "BSP"},  {"BAB", 86, 1, "BATS"},
    {"JP", 92, 4, "TSE"}, {"JS", 113, 2, "JSE"}, {"ATB", 123, 1, "EDGA"}, {"NOB", 124, 1, "EDGX"},
};

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// "%2d": optional blanks, an optional sign and at most two characters in all; 0 when nothing parses.
bool ScanInt2(const char*& p, const char* end, int& out)
{
    // Blanks are skipped before start is set, so they don't count towards the two characters, but
    // a sign does: "-12" gives -1 and leaves the "2".
    while (p < end && IsSpace(*p))
        ++p;
    const char* start = p;
    bool neg = false;
    if (p < end && (*p == '-' || *p == '+')) {
        neg = *p == '-';
        ++p;
    }
    int v = 0;
    int digits = 0;
    while (p < end && p - start < 2 && IsDigit(*p)) {
        v = v * 10 + (*p - '0');
        ++p;
        ++digits;
    }
    if (digits == 0) {
        // Gives back a lone sign; the skipped blanks stay consumed.
        p = start;
        return false;
    }
    out = neg ? -v : v;
    return true;
}

// The text of s before its first "@".
QByteArray BeforeAt(const QByteArray& s)
{
    const qsizetype at = s.indexOf('@');
    return at < 0 ? s : s.left(at);
}

bool HasOptionMark(const QByteArray& s)
{
    return s.indexOf(".O", 1) > 0;
}

// The suffix test comes first, so a symbol with an exchange suffix is never treated as an option,
// even when option is true.
void ConvertGeneral(QByteArray& v, bool option)
{
    if (BridgeSymbols::HasExchangeSuffix(v))
        ToVendorExchangeSuffix(v);
    else if (option)
        ToVendorOptionSymbol(v);
    else if (BridgeSymbols::IsForexPair(v))
        ToVendorForexSymbol(v);
    else if (BridgeSymbols::IsFuturesSymbol(v))
        ToVendorFuturesSymbol(v);
    else
        ToVendorSymbolChars(v);
}
} // namespace

const QHash<QByteArray, QByteArray>& ExchangeSuffixMap()
{
    static const QHash<QByteArray, QByteArray> map = [] {
        QHash<QByteArray, QByteArray> m;
        m.reserve(127);
        m.insert(".TO", "-TC");
        m.insert(".TV", "-VC");
        m.insert(".BR", "-BSP");
        m.insert(".LN", "-LON");
        m.insert(".JP", "-TSE");
        m.insert(".JS", "-JSE");
        return m;
    }();
    return map;
}

void ToVendorExchangeSuffix(QByteArray& s)
{
    // The lookup uses the last three characters, so a key of another length in the map would never
    // match. "SHOP.TO" becomes "SHOP-TC"; an unlisted ending leaves s as it is.
    const QByteArray last = s.size() < 3 ? s : s.right(3);
    auto it = ExchangeSuffixMap().constFind(last);
    if (it != ExchangeSuffixMap().constEnd()) s.replace(last, *it);
}

// Exactly one rule applies. "BACpL" becomes "BAC/PL", "BRK/B" becomes "BRK.B" and "BRK.B" becomes
// "BRK=B". A "p" or "w" in first place doesn't count as a mark.
void ToVendorSymbolChars(QByteArray& s)
{
    const qsizetype p = s.indexOf('p');
    const qsizetype w = s.indexOf('w');
    if (p > 0)
        s.replace("p", "/P");
    else if (w > 0)
        s.replace("w", "/I");
    else if (s.size() > 2 && s[s.size() - 2] == '/')
        s.replace('/', '.');
    else
        s.replace('.', '=');
}

// Tests in the same order as ToVendorSymbolChars, so "BAC/PL" is recognised by its "/P" before the
// plainer rules are tried.
void FromVendorSymbolChars(QByteArray& s)
{
    if (s.indexOf("/P") > 0)
        s.replace("/P", "p");
    else if (s.indexOf("/I") > 0)
        s.replace("/I", "w");
    else if (s.indexOf('.') > 0)
        s.replace('.', '/');
    else
        s.replace('=', '.');
}

// Calls use A to L and other letters M to X: 'C' with month 3 gives 'C', 'P' with month 3 gives
// 'O'.
char OptionMonthCode(char letter, int month)
{
    if (month < 1 || month > 12) return '?';
    return char((letter == 'C' ? 'A' : 'M') + month - 1);
}

bool IsStandardExpiry(int day, int year, int month)
{
    // Two-digit years are taken as 2000 to 2099. An impossible date counts as not standard, so its
    // day gets written out.
    const QDate d(2000 + year, month, day);
    if (!d.isValid()) return false;
    const int wd = d.dayOfWeek(); // Monday 1 .. Sunday 7
    return (wd == 4 && day >= 14 && day <= 20) || (wd == 6 && day >= 16 && day <= 22);
}

// Reads root, yymmdd, letter and strike in thousandths. "AAPL 260117C150000" becomes "O:AAPL
// 26A150.00"; with 260109 it becomes "O:AAPL 26A150.00D9", as that day isn't a standard expiry.
// Parts that can't be read stay 0, so a bare "AAPL" still gives a text, with '?' for the month.
void ToVendorOptionSymbol(QByteArray& s)
{
    const char* p = s.constData();
    const char* end = p + s.size();
    while (p < end && IsSpace(*p))
        ++p;
    const char* rootStart = p;
    while (p < end && !IsSpace(*p))
        ++p;
    QByteArray root(rootStart, int(p - rootStart));
    root.truncate(23);
    int year = 0, month = 0, day = 0;
    char letter = 0;
    double strike = 0;
    // The order of the scans matters: each one moves p on, and the first failure skips the rest.
    if (p < end && ScanInt2(p, end, year) && ScanInt2(p, end, month) && ScanInt2(p, end, day) && p < end) {
        letter = *p++;
        while (p < end && IsSpace(*p))
            ++p;
        double v = 0;
        const auto r = std::from_chars(p, end, v);
        if (r.ec == std::errc() && std::isfinite(v)) strike = v;
    }
    strike /= 1000;
    const char m = OptionMonthCode(letter, month);
    QByteArray out =
        "O:" + root + ' ' + QByteArray::number(year).rightJustified(2, '0') + m + QByteArray::number(strike, 'f', 2);
    if (!IsStandardExpiry(day, year, month)) out += 'D' + QByteArray::number(day);
    s = out;
}

QByteArray FromVendorOptionSymbol(const QByteArray& root, const QByteArray& date, char letter, double strike)
{
    const double scaled = strike * 1000;
    // Converting a double that qint64 can't hold is undefined, so such a strike, or one that isn't
    // finite, is written as 0. Fractions are cut off, not rounded.
    const qint64 whole = std::isfinite(scaled) && std::fabs(scaled) < 9e18 ? qint64(scaled) : 0;
    QByteArray out = root + ' ' + date;
    if (letter) out += letter;
    return out + QByteArray::number(whole);
}

// A quote currency of USD is left out: "EUR/USD" becomes "EUR A0-FX" while "USD/JPY" becomes
// "USDJPY A0-FX".
void ToVendorForexSymbol(QByteArray& s)
{
    const qsizetype slash = s.indexOf('/');
    QByteArray base = (slash < 0 ? s : s.left(slash)).left(11);
    QByteArray quote;
    if (slash >= 0) {
        quote = s.mid(slash + 1);
        const qsizetype blank = quote.indexOf(' ');
        if (blank >= 0) quote.truncate(blank);
        quote.truncate(11);
    }
    s = (quote == "USD" ? base : base + quote) + " A0-FX";
}

void ToVendorFuturesSymbol(QByteArray& s)
{
    // Sets off the last two characters: "ESZ5" becomes "ES Z5".
    if (s.size() > 2) s.insert(s.size() - 2, ' ');
}

void GetVendorExchange(const QByteArray& code, int& number, int& bookType)
{
    const QByteArray c = code == "BR" ? QByteArray("BMFB") : code;
    for (const ExchangeRow& r : kExchanges)
        if (c == r.code) {
            number = r.number;
            bookType = r.bookType;
            return;
        }
}

int GetBookType(int number)
{
    for (const ExchangeRow& r : kExchanges)
        if (r.number == number) return r.bookType;
    return 0;
}

QByteArray FromVendorExchangeName(const QByteArray& name)
{
    if (name.isEmpty()) return name;
    for (const ExchangeRow& r : kExchanges)
        if (name == r.name) return r.code;
    return name;
}

QByteArray FromVendorExchangeNumber(int number)
{
    // Number 1 is listed but answers with an empty code, just as an unlisted number does, so
    // callers can't tell the two apart.
    if (number == 1) return {};
    for (const ExchangeRow& r : kExchanges)
        if (r.number == number) return r.code;
    return {};
}

Translated ForQuoteRequest(const QByteArray& entry, char instrument, int specialInst)
{
    QByteArray v = entry;
    // '@' becomes '.' only for the split. BeforeAt(entry) goes back to the untouched entry when
    // there is no split or no class letter A to Z.
    v.replace('@', '.');
    QByteArray root, cls;
    const bool split = BridgeSymbols::SplitShareClass(v, root, cls);
    if (split) {
        const char c = cls.isEmpty() ? 0 : cls[0];
        v = BridgeSymbols::JoinShareClass(root, c);
        if (c < 'A' || c > 'Z') v = BeforeAt(entry);
    } else {
        v = BeforeAt(entry);
    }
    // Both start alike and only vendor is converted. The tests below look at root and cls, not at
    // the joined text.
    Translated t{v, v};
    if (BridgeSymbols::HasExchangeSuffix(root))
        ToVendorExchangeSuffix(t.vendor);
    else if ((instrument == 'O' || cls == "O") && specialInst != 2)
        ToVendorOptionSymbol(t.vendor);
    else if (BridgeSymbols::IsForexPair(root))
        ToVendorForexSymbol(t.vendor);
    else if (BridgeSymbols::IsFuturesSymbol(root))
        ToVendorFuturesSymbol(t.vendor);
    else
        ToVendorSymbolChars(t.vendor);
    return t;
}

Translated ForChartRequest(const QByteArray& sym, char instrument, char exch)
{
    // Here the part from '@' on is dropped before any test; headline and book requests keep it.
    Translated t{BeforeAt(sym), BeforeAt(sym)};
    ConvertGeneral(t.vendor, instrument == 'O' || exch == 'O');
    return t;
}

Translated ForHeadlineRequest(const QByteArray& sym)
{
    Translated t{sym, sym};
    ConvertGeneral(t.vendor, t.vendor.size() > 2 && HasOptionMark(t.vendor));
    return t;
}

// Option, currency and futures rules aren't tried for books.
Translated ForBookRequest(const QByteArray& sym)
{
    Translated t{sym, sym};
    if (BridgeSymbols::HasExchangeSuffix(t.vendor))
        ToVendorExchangeSuffix(t.vendor);
    else
        ToVendorSymbolChars(t.vendor);
    return t;
}

} // namespace QuillonSymbols

bool CVendorSymbolMap::ToMainSymbol(const QByteArray& vendor, QByteArray& main) const
{
    auto it = m_map.constFind(vendor);
    if (it != m_map.constEnd()) {
        main = *it;
        return true;
    }
    // main is filled in even when the answer is false. An unlisted "SHOP-TC" comes back unchanged,
    // since the character rules know nothing of suffixes.
    main = vendor;
    QuillonSymbols::FromVendorSymbolChars(main);
    return false;
}

QByteArray CVendorSymbolMap::MainOf(const QByteArray& vendor) const
{
    QByteArray m;
    ToMainSymbol(vendor, m);
    return m;
}
