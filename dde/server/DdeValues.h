#pragma once
// The values behind juxdde's links: how a value reads on a link, the quote entitlement test, the
// two-decimal rule and the unrealised profit and loss.
#include <QByteArray>
#include <QtGlobal>

namespace JuxDde {

// Fields whose value is a text: update time, ex-dividend date, CUSIP.
inline bool IsTextField(int field)
{
    return field == 14 || field == 27 || field == 30;
}

// Why the server will never serve an advise of item on topic ("Q", "P", "R"): the reason, or empty
// when it serves it. The server takes such an advise and never sends a value for it.
QByteArray WhyNotServed(const QByteArray& topic, const QByteArray& item);

// A link's data in the asked format: text ("%f" as the C library writes it under the C locale, or
// the text of a text field, without a terminating zero) or the one-cell table.
QByteArray LinkData(int field, double value, const QByteArray& text, quint16 format);

// Printed with two decimals and read back.
double RoundTo2(double value);

// (last - close) / close * 100 to two decimals; 0 when close is not positive.
double PercentChange(double last, double close);

// 0 for no position cost; else (cost + price * position) * multiplier to two decimals, the price being
// last when positive, else close when positive; without either, the cost times the multiplier. A
// position record's money is per unit of the price: the multiplier makes it dollars.
double UnrealizedPnl(double positionCost, double position, double last, double close, double multiplier = 1);

// The station configuration's 128 quote-entitlement bits.
class CEntitlements {
public:
    void Set(quint32 word0, quint32 word1, quint32 word2, quint32 word3);
    // Number 127 needs none; 0 to 126 its bit; anything else is not entitled.
    bool Test(int number) const;

private:
    quint32 m_words[4] = {0, 0, 0, 0};
};

} // namespace JuxDde
