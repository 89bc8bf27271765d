#include "dde/server/DdeValues.h"

#include "dde/layer/DdeFrame.h"
#include "platform/WireFormat.h"

namespace JuxDde {

bool IsTextField(int field)
{
    return field == 14 || field == 27 || field == 30;
}

QByteArray LinkData(int field, double value, const QByteArray& text, quint16 format)
{
    if (format == Dde::Table) return IsTextField(field) ? Dde::TableCell(text) : Dde::TableCell(value);
    return IsTextField(field) ? text : Wire::FormatDouble(value, 6, 'f');
}

double RoundTo2(double value)
{
    return Wire::ToDouble(Wire::FormatDouble(value, 2, 'f'));
}

double PercentChange(double last, double close)
{
    // A close of 0 would divide by zero: the change then reads 0.
    if (close <= 0) return 0;
    return RoundTo2((last - close) / close * 100);
}

double UnrealizedPnl(double positionCost, double position, double last, double close)
{
    if (positionCost == 0) return 0;
    const double price = last > 0 ? last : close > 0 ? close : 0;
    if (price <= 0) return positionCost;
    return RoundTo2(positionCost + price * position);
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
    return (m_words[number / 32] >> (number % 32)) & 1u;
}

} // namespace JuxDde
