#include "core/cache/OrderFix.h"

#include "protocol/texts/SmallUtils.h"

void COrderFix::Reset()
{
    *this = COrderFix();
}

bool COrderFix::ParseTags(const QString& text)
{
    QString fields = text;
    fields.replace(QLatin1Char('|'), QLatin1Char('~'));
    QStringView rest(fields);
    for (;;) {
        int tag = 0;
        QString value;
        const int n = ParseTagValueField(rest, tag, value);
        if (n <= 0) break;
        rest = rest.mid(n);
        switch (tag) {
        case 6019: m_minQtyFirst = value.toInt(); break;
        case 9310: m_openQty = value.toInt(); break;
        case 9311: m_closeQty = value.toInt(); break;
        case 9313: m_cleanupQty = value.toInt(); break;
        case 9144: m_postQty = value.toInt(); break;
        case 9116: m_refillQty = value.toInt(); break;
        case 9117: m_blockLimit = value.toInt(); break;
        case 6035: m_iWouldPct = value.toDouble(); break;
        case 6028: m_ialOffset = value.toDouble(); break;
        case 6040: m_itgValueA = value.toDouble(); break;
        case 6039: m_itgValueB = value.toDouble(); break;
        case 9146: m_refPrice = value.toDouble(); break;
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
