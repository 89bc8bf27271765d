/*
 * Tells which advise items can be served, turns a value into the bytes of a link, and does the
 * rounding and profit arithmetic behind the pushed numbers. PercentChange and UnrealizedPnl round
 * through RoundTo2, so what a link carries is the double its two-decimal text reads back as. The
 * one state kept here is the entitlement bits, which refuse every number but 127 until Set is
 * called.
 */
#include "dde/server/DdeValues.h"

#include <charconv>

#include "dde/layer/DdeFrame.h"
#include "dde/layer/DdeItems.h"
#include "platform/WireFormat.h"

namespace JuxDde {

namespace {
bool ServedQuoteField(int field)
{
    return field >= 1 && field <= 32 && field != 21;
}
bool ServedPositionField(int field)
{
    return (field >= 52 && field <= 61) || (field >= 65 && field <= 67);
}
} // namespace

QByteArray WhyNotServed(const QByteArray& topic, const QByteArray& item)
{
    const QByteArray name = DdeItems::NormaliseAdviseItem(item);
    const qsizetype comma = name.lastIndexOf(',');
    if (topic == "Q") {
        if (comma < 0) return "no field: a quote item is SYMBOL,FIELD";
        if (comma == 0) return "no symbol before the comma";
        DdeItems::QuoteItem q;
        if (!DdeItems::ParseQuoteItem(name, q)) return "the field is not a number from 1 to 32";
        if (!ServedQuoteField(q.field)) return "no quote field " + QByteArray::number(q.field) + " (1 to 20, 22 to 32)";
        return {};
    }
    if (topic == "P") {
        const qsizetype under = name.indexOf('_');
        // An empty symbol or account is refused, and so is a missing comma: in "IBM_,55" the
        // underscore is at 3 and the comma at 4, so 4 <= 3 + 1 holds.
        if (under <= 0 || comma <= under + 1) return "a position item is SYMBOL_ACCOUNT,FIELD";
        DdeItems::PositionItem p;
        if (!DdeItems::ParsePositionItem(name, p)) return "the field is not a number from 52 to 67";
        if (!ServedPositionField(p.field))
            return "no position field " + QByteArray::number(p.field) + " (52 to 61, 65 to 67)";
        return {};
    }
    return "topic " + topic + " serves no advise (quotes are on Q, positions on P)";
}

QByteArray LinkData(int field, double value, const QByteArray& text, quint16 format)
{
    if (format == Dde::Table) return IsTextField(field) ? Dde::TableCell(text) : Dde::TableCell(value);
    return IsTextField(field) ? text : Wire::FormatDouble(value, 6, 'f');
}

double RoundTo2(double value)
{
    // Wire::FormatDouble's text, on the stack (a huge value goes the long way).
    char text[64];
    // A value whose fixed text needs more than 64 characters, such as 1e70, makes to_chars report
    // an error, and the slower path takes over.
    const auto r = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2);
    if (r.ec != std::errc()) return Wire::ToDouble(Wire::FormatDouble(value, 2, 'f'));
    return Wire::ToDouble(text, r.ptr - text);
}

double PercentChange(double last, double close)
{
    // A close of 0 would divide by zero: the change then reads 0.
    if (close <= 0) return 0;
    return RoundTo2((last - close) / close * 100);
}

double UnrealizedPnl(double positionCost, double position, double last, double close, double multiplier)
{
    if (positionCost == 0) return 0;
    const double price = last > 0 ? last : close > 0 ? close : 0;
    if (price <= 0) return positionCost * multiplier;
    // A long position's cost is negative: 100 bought at 50 is -5000, so at a price of 52 this
    // gives (-5000 + 5200) * 1 = 200.
    return RoundTo2((positionCost + price * position) * multiplier);
}

void CEntitlements::Set(quint32 word0, quint32 word1, quint32 word2, quint32 word3)
{
    m_words[0] = word0;
    m_words[1] = word1;
    m_words[2] = word2;
    m_words[3] = word3;
}

bool CEntitlements::Test(int number) const
{
    if (number == 127) return true;
    if (number < 0 || number > 126) return false;
    // Number 37 is bit 5 of word 1.
    return (m_words[number / 32] >> (number % 32)) & 1u;
}

} // namespace JuxDde
