/*
 * Holds small independent helpers that keep no state: a tag=value scanner, price offsets, comma
 * lists, symbol tests, a comparable version number, option names and a sale fee. ParsePriceOffset
 * and FormatPriceOffset work on the same "base sign number" layout, so a change to one needs the
 * other changed too.
 */
#include "protocol/texts/SmallUtils.h"

#include <cmath>

#include "platform/TextScan.h"
#include "platform/UserNumber.h"
#include "platform/WireFormat.h"
#include "protocol/texts/OrderTexts.h"

// Reads one "tag=value~" field at the start of text and returns the characters used, 0 at the end
// of the text, or -1 for a malformed field. "12=AB~" gives tag 12, value "AB" and 6, so a caller
// can step on by the result. The value is a view into text and is valid only while that text
// lives.
int ParseTagValueField(QStringView text, int& tag, QStringView& value, int maxLen)
{
    tag = 0;
    value = {};
    const qsizetype n = text.size();
    if (n == 0 || text[0] == QChar(0)) return 0;
    // Reads past the end as a null character, so a missing '=' or '~' ends in -1 instead of
    // running off the text.
    auto at = [&](qsizetype i) { return i < n ? text[i] : QChar(0); };
    qsizetype i = 0;
    int t = 0;
    for (; at(i) != u'='; ++i) {
        const QChar c = at(i);
        // At most six digits are taken, which keeps t below 1000000 and free of overflow.
        if (c < u'0' || c > u'9' || i == 6) return -1;
        t = t * 10 + (c.unicode() - u'0');
    }
    if (i == 0) return -1;
    const qsizetype start = ++i;
    for (; at(i) != u'~'; ++i) {
        // A value of exactly maxLen characters still passes, as its '~' ends the loop before this
        // test.
        if (at(i) == QChar(0) || i - start >= maxLen) return -1;
    }
    if (i == start) return -1;
    // The outputs are set only once the whole field has passed, so a failure leaves tag 0 and
    // value empty.
    tag = t;
    value = text.mid(start, i - start);
    return int(i + 1);
}

int ParseTagValueField(QStringView text, int& tag, QString& value, int maxLen)
{
    QStringView view;
    const int used = ParseTagValueField(text, tag, view, maxLen);
    value = view.toString();
    return used;
}

void ParsePriceOffset(const QString& text, QString& base, double& offset)
{
    // The shown text is in the user's decimal separator; the base comes out with '.'.
    base = UserNumber::ToPlain(text);
    offset = 0;
    if (!text.startsWith(u'(')) return;
    // The first space ends the base and the second comes right after the sign: "(Bid) - 0.05" with
    // '.' as separator gives base "(Bid)" and offset -0.05. If either space is missing the offset
    // stays 0.
    const qsizetype first = text.indexOf(u' ');
    if (first < 0) return;
    base = UserNumber::ToPlain(text.left(first));
    const qsizetype second = text.indexOf(u' ', first + 1);
    if (second < 0) return;
    offset = UserNumber::Leading(text.mid(second + 1));
    if (text[second - 1] == u'-') offset = -offset;
}

QString FormatPriceOffset(const QString& base, double offset)
{
    const QString shown = UserNumber::FromPlain(base);
    if (std::fabs(offset) <= 1e-10) return shown;
    QString magnitude = Wire::FormatDoubleText(std::fabs(offset) + 1e-15, 10, 'g');
    // The leading zero is dropped while the separator is still '.': an offset of -0.05 on "(Bid)"
    // shows as "(Bid) - .05" in a locale with a decimal point.
    if (magnitude.startsWith(QLatin1String("0."))) magnitude.remove(0, 1);
    return shown + (offset > 0 ? QStringLiteral(" + ") : QStringLiteral(" - ")) + UserNumber::FromPlain(magnitude);
}

QString JoinCommaList(const QStringList& list)
{
    QString out;
    for (const QString& s : list) {
        if (s.isEmpty()) continue;
        if (!out.isEmpty()) out += u',';
        out += s;
    }
    return out;
}

void SplitCommaList(const QString& text, QStringList& list)
{
    list.clear();
    // Empty parts and repeats are dropped and the first occurrence keeps its place: "A,,B,A" gives
    // A and B.
    for (const QString& part : text.split(u',', Qt::SkipEmptyParts)) {
        if (!list.contains(part)) list.append(part);
    }
}

bool ArrayContainsText(const QString& text, const QStringList& list)
{
    return list.contains(text);
}

bool LooksLikeListedSymbol(const QString& symbol)
{
    // A pair such as "EUR/USD" would otherwise pass below, as three capitals followed by an
    // accepted '/'.
    if (symbol.size() == 7 && symbol[3] == u'/') return false;
    qsizetype caps = 0;
    while (caps < symbol.size() && symbol[caps] >= u'A' && symbol[caps] <= u'Z')
        ++caps;
    if (caps < 1 || caps > 3) return false;
    return caps == symbol.size() || QStringView(u"./prw").contains(symbol[caps]);
}

bool SymbolHasMarketSuffix(QStringView s)
{
    const auto capital = [](QChar c) { return c.unicode() >= u'A' && c.unicode() <= u'Z'; };
    const qsizetype n = s.size();
    // Four characters are the least, so something must stand before the dot: "A.TO" passes and
    // ".TO" does not.
    return n >= 4 && s[n - 3] == u'.' && capital(s[n - 2]) && capital(s[n - 1]);
}

bool SplitShareClass(const QString& symbol, QString& root, QString& shareClass)
{
    // These defaults stand when no class is found. The outputs must not be the same object as
    // symbol, which is read again after root is set.
    root = symbol;
    shareClass = QStringLiteral("*");
    const qsizetype p = symbol.lastIndexOf(u'.');
    // "AB.C" gives root "AB" and class "C"; p > 0 keeps the root from being empty.
    if (p > 0 && p == symbol.size() - 2 && !symbol.startsWith(u'=')) {
        root = symbol.left(p);
        shareClass = symbol.mid(p + 1);
        return true;
    }
    const qsizetype n = symbol.size();
    // Here the class stands before a market suffix, which stays with the root: "AB.C.TO" gives
    // "AB.TO" and "C".
    if (SymbolHasMarketSuffix(symbol) && n > 5 && symbol[n - 5] == u'.') {
        root = symbol.left(n - 5) + symbol.right(3);
        shareClass = symbol.mid(n - 4, 1);
        return true;
    }
    return false;
}

int ParseVersionNumber(const QString& text)
{
    int parts[4] = {0, 0, 0, 0};
    const int count = ScanInts(text, '.', parts, 4);
    if (count < 3) return 0;
    // Two digits per part make versions compare as integers: "1.2.3" gives 1020300, below "1.10.0"
    // with 1100000. This holds for parts from 0 to 99.
    return Wire::ToInt(QString::asprintf("%02d%02d%02d%02d", parts[0], parts[1], parts[2], parts[3]));
}

QString FormatOptionSymbolText(const QString& underlying, const QString& maturity, double strike, char16_t putCall,
                               const QString& symbol)
{
    static const char* const kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                          "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    // Without an underlying or a put/call code there is nothing to compose, so the plain symbol is
    // returned.
    if (underlying.isEmpty() || putCall == 0) return symbol;
    if (maturity.size() != 8) return QStringLiteral("???");
    for (QChar c : maturity) {
        if (c < u'0' || c > u'9') return QStringLiteral("???");
    }
    const int month = maturity.mid(4, 2).toInt();
    // Guards the index into kMonths. "ABC", "20250117", 50 and 'C' give "ABC JAN-25 50 CALL"; the
    // day has to be digits but is not shown.
    if (month < 1 || month > 12) return QStringLiteral("???");
    return underlying + u' ' + QLatin1String(kMonths[month - 1]) + u'-' + maturity.mid(2, 2) + u' ' +
           Wire::FormatDoubleText(strike + 1e-15, 10, 'g') + u' ' +
           (putCall == u'P' ? QStringLiteral("PUT") : QStringLiteral("CALL"));
}

double ComputeSaleFee(char16_t side, qint32 quantity, double price, double rate)
{
    if (rate == 0 || IsBuySide(side)) return 0;
    // The rate is charged per million of the sale amount, and short sides pay it too: 100 at 50
    // with rate 20.4 is 0.102, or 10.2 cents.
    const double cents = double(quantity) * price * rate / 1000000.0 * 100.0;
    // Rounds up to a whole cent, so 10.2 cents become 0.11. Adding slightly less than 1 keeps a
    // tiny floating-point excess over a whole cent from costing another cent.
    return std::trunc(cents + 0.999999) / 100.0;
}

QString FormatIntText(qint32 value)
{
    return QString::number(value);
}
