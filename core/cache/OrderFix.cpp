#include "core/cache/OrderFix.h"

#include <cmath>

#include "platform/WireFormat.h"
#include "protocol/texts/SmallUtils.h"

namespace {
// The reading buffer's size, its terminator left out: what lies beyond is not read.
constexpr qsizetype kOrderFixMaxText = 1023;

qint32 OrderFixInt(const QString& value)
{
    const QByteArray bytes = value.toLatin1();
    return Wire::ToInt(bytes.constData(), bytes.size());
}

// As atof; a value that is not a finite number reads as 0.
double OrderFixDouble(const QString& value)
{
    const QByteArray bytes = value.toLatin1();
    const double v = Wire::ToDouble(bytes.constData(), bytes.size());
    return std::isfinite(v) ? v : 0;
}
} // namespace

void COrderFix::Reset()
{
    *this = COrderFix();
}

bool COrderFix::ParseTags(const QString& text)
{
    QString fields = text.left(kOrderFixMaxText);
    fields.replace(QLatin1Char('|'), QLatin1Char('~'));
    QStringView rest(fields);
    for (;;) {
        int tag = 0;
        QString value;
        const int n = ParseTagValueField(rest, tag, value);
        if (n <= 0) break;
        rest = rest.mid(n);
        switch (tag) {
        case 6019: m_minQtyFirst = OrderFixInt(value); break;
        case 9310: m_openQty = OrderFixInt(value); break;
        case 9311: m_closeQty = OrderFixInt(value); break;
        case 9313: m_cleanupQty = OrderFixInt(value); break;
        case 9144: m_postQty = OrderFixInt(value); break;
        case 9116: m_refillQty = OrderFixInt(value); break;
        case 9117: m_blockLimit = OrderFixInt(value); break;
        case 6035: m_iWouldPct = OrderFixDouble(value); break;
        case 6028: m_ialOffset = OrderFixDouble(value); break;
        case 6040: m_itgValueA = OrderFixDouble(value); break;
        case 6039: m_itgValueB = OrderFixDouble(value); break;
        case 9146: m_refPrice = OrderFixDouble(value); break;
        case 6033: m_iWouldUnit = value; break;
        case 6022: m_ialIndex = value; break;
        case 6027: m_ialStart = value; break;
        case 6029: m_ialOffsetUnit = value; break;
        case 6021: m_dayChoice = value; break;
        case 6137: m_riskChoice = value; break;
        case 6037: m_neutrality = value; break;
        case 9312: m_cleanupType = value; break;
        case 9145: m_tracking = value; break;
        default: break;
        }
    }
    return true;
}

void COrderFix::FormatTags(QString& first, QString& second) const
{
    QString text;
    auto number = [&](int tag, qint32 value) {
        if (value != 0) text += QString::number(tag) + u'=' + QString::number(value) + u'|';
    };
    auto real = [&](int tag, double value, int decimals, bool always = false) {
        if (value == 0 && !always) return;
        const double nudged = value != 0 ? value + 1e-15 : value;
        text += QString::number(tag) + u'=' + Wire::FormatDoubleText(nudged, decimals, 'f') + u'|';
    };
    auto word = [&](int tag, const QString& value) {
        if (!value.isEmpty()) text += QString::number(tag) + u'=' + value + u'|';
    };
    number(6019, m_minQtyFirst);
    number(9310, m_openQty);
    number(9311, m_closeQty);
    number(9313, m_cleanupQty);
    number(9144, m_postQty);
    number(9116, m_refillQty);
    number(9117, m_blockLimit);
    real(6035, m_iWouldPct, 0);
    real(6040, m_itgValueA, 2);
    real(6039, m_itgValueB, 2);
    real(9146, m_refPrice, 4);
    if (m_sendZeroOffset) real(6028, m_ialOffset, 2, true);
    word(6033, m_iWouldUnit);
    word(6022, m_ialIndex);
    word(6027, m_ialStart);
    word(6029, m_ialOffsetUnit);
    word(6021, m_dayChoice);
    word(6137, m_riskChoice);
    word(6037, m_neutrality);
    word(9312, m_cleanupType);
    word(9145, m_tracking);
    if (text.size() <= 250) {
        first = text;
        return;
    }
    first = text.left(250);
    second = text.mid(250);
}
