/*
 * Turns item names sent as text into symbols, accounts and field numbers. The two parsers expect
 * an item already put through NormaliseAdviseItem, split it at its separators and leave the number
 * to FieldNumber, where 0 means no valid field. Letter case follows plain ASCII rules, independent
 * of the locale.
 */
#include "dde/layer/DdeItems.h"

#include <QList>

namespace DdeItems {
namespace {

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

char Upper(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

bool IsCSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

QByteArray StarRule(const QByteArray& text)
{
    QByteArray out;
    out.reserve(text.size());
    // "A*BC" gives "AbC". The character after a star is taken without a further look, so "**"
    // leaves one star.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != '*') {
            out.append(text[i]);
        } else if (i + 1 < text.size()) {
            out.append(Lower(text[++i]));
        }
    }
    return out;
}

QByteArray NormaliseAdviseItem(const QByteArray& item)
{
    QByteArray upper = item;
    for (char& c : upper)
        c = Upper(c);
    // Has to follow the upper-casing, which would otherwise undo the lower case: "tx*f" becomes
    // "TX*F", then "TXf".
    return StarRule(upper);
}

int FieldNumber(const QByteArray& text)
{
    qsizetype i = 0;
    while (i < text.size() && IsCSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    qint64 v = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        v = v * 10 + (text[i] - '0');
        // Tested at each digit, so v cannot overflow however long the number is.
        if (v > 1000000) return 0;
    }
    return negative ? 0 : int(v);
}

bool ParseQuoteItem(const QByteArray& item, QuoteItem& out)
{
    out = QuoteItem();
    if (item.size() > MaxItemBytes) return false;
    const qsizetype comma = item.lastIndexOf(',');
    if (comma <= 0) return false;
    out.symbol = item.left(comma);
    out.field = FieldNumber(item.mid(comma + 1));
    return out.field != 0;
}

bool ParsePositionItem(const QByteArray& item, PositionItem& out)
{
    out = PositionItem();
    if (item.size() > MaxItemBytes) return false;
    const qsizetype under = item.indexOf('_');
    const qsizetype comma = item.lastIndexOf(',');
    // Covers missing separators too, as their index is -1. The first "_" and the last "," split:
    // "TXF_ab_1,5" gives TXF, AB_1 and 5.
    if (under <= 0 || comma <= under + 1) return false;
    out.symbol = item.left(under);
    out.account = item.mid(under + 1, comma - under - 1);
    for (char& c : out.account)
        c = Upper(c);
    out.field = FieldNumber(item.mid(comma + 1));
    return out.field != 0;
}

QList<QByteArray> RegArraySymbols(const QByteArray& data)
{
    QList<QByteArray> out;
    const QByteArray text = StarRule(data);
    qsizetype start = 0;
    for (qsizetype comma; (comma = text.indexOf(',', start)) >= 0; start = comma + 1)
        if (comma > start) out.append(text.mid(start, comma - start));
    return out;
}

} // namespace DdeItems
