#include "core/trading/StagedOrder.h"

#include <cmath>
#include <initializer_list>

namespace {
constexpr std::initializer_list<int> kStagedIntTags = {1,  2,  3,  4,  5,  6,  7,  8,  9,  24, 33, 34, 35,
                                                       36, 37, 38, 39, 40, 41, 42, 59, 60, 70, 65, 67};
constexpr int kStagedLongTag = 31;
constexpr std::initializer_list<int> kStagedDoubleTags = {32, 10, 11, 12, 25, 26, 43, 44, 45,
                                                          46, 47, 48, 49, 50, 61, 68, 69};
constexpr std::initializer_list<int> kStagedTextTags = {13, 14, 15, 16, 17, 18, 19, 20, 23, 27, 28, 29,
                                                        30, 51, 52, 53, 54, 55, 56, 57, 62, 63, 66};
constexpr std::initializer_list<int> kStagedDateTags = {21, 22, 58, 64};

bool StagedIn(std::initializer_list<int> tags, int tag)
{
    for (const int t : tags)
        if (t == tag) return true;
    return false;
}

QString StagedDouble(int tag, double value)
{
    switch (tag) {
    case 10:
    case 12: return QString::asprintf("%d=%.2f~", tag, value);
    case 25:
    case 26: return QString::asprintf("%d=%.10g~", tag, value);
    default: return QString::asprintf("%d=%.4f~", tag, value);
    }
}
} // namespace

CStagedOrder::Kind CStagedOrder::KindOf(int tag)
{
    if (StagedIn(kStagedIntTags, tag)) return Kind::Int;
    if (tag == kStagedLongTag) return Kind::Long;
    if (StagedIn(kStagedDoubleTags, tag)) return Kind::Double;
    if (StagedIn(kStagedTextTags, tag)) return Kind::Text;
    if (StagedIn(kStagedDateTags, tag)) return Kind::DateTime;
    return Kind::None;
}

void CStagedOrder::Reset()
{
    m_ints.fill(0);
    m_doubles.fill(0);
    for (QString& t : m_texts)
        t.clear();
    m_texts[TifText] = QStringLiteral("DAY");
}

void CStagedOrder::SetInt(int tag, qint64 value)
{
    if (Valid(tag)) m_ints[size_t(tag)] = KindOf(tag) == Kind::Int ? qint64(qint32(value)) : value;
}

void CStagedOrder::SetDouble(int tag, double value)
{
    if (Valid(tag)) m_doubles[size_t(tag)] = value;
}

void CStagedOrder::SetText(int tag, const QString& value)
{
    if (Valid(tag)) m_texts[size_t(tag)] = value.left(MaxValueLength);
}

QString CStagedOrder::FormatText() const
{
    QString out;
    for (const int tag : kStagedIntTags)
        out += QStringLiteral("%1=%2~").arg(tag).arg(qint32(m_ints[size_t(tag)]));
    out += QStringLiteral("%1=%2~").arg(kStagedLongTag).arg(m_ints[size_t(kStagedLongTag)]);
    for (const int tag : kStagedDoubleTags)
        if (m_doubles[size_t(tag)] != 0) out += StagedDouble(tag, m_doubles[size_t(tag)]);
    for (const int tag : kStagedTextTags)
        if (!m_texts[size_t(tag)].isEmpty()) out += QStringLiteral("%1=%2~").arg(tag).arg(m_texts[size_t(tag)]);
    for (const int tag : kStagedDateTags)
        if (!m_texts[size_t(tag)].isEmpty()) out += QStringLiteral("%1=%2~").arg(tag).arg(m_texts[size_t(tag)]);
    return out;
}

bool CStagedOrder::ParseText(QStringView text)
{
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype end = text.indexOf(u'~', pos);
        const QStringView field = text.mid(pos, (end < 0 ? text.size() : end) - pos);
        pos = end < 0 ? text.size() : end + 1;
        if (field.trimmed().isEmpty()) continue;
        const qsizetype eq = field.indexOf(u'=');
        if (eq <= 0 || eq > 4) return false;
        bool ok = false;
        const int tag = field.left(eq).toInt(&ok);
        const QStringView value = field.mid(eq + 1);
        if (!ok || value.size() > MaxValueLength) return false;
        switch (KindOf(tag)) {
        case Kind::Int:
        case Kind::Long: {
            const qint64 n = value.trimmed().toLongLong(&ok);
            if (!ok) return false;
            SetInt(tag, n);
            break;
        }
        case Kind::Double: {
            const double d = value.trimmed().toDouble(&ok);
            if (!ok || !std::isfinite(d)) return false;
            m_doubles[size_t(tag)] = d;
            break;
        }
        case Kind::Text:
        case Kind::DateTime:
            m_texts[size_t(tag)] = tag == Dest && value == u"CSFB" ? QStringLiteral("FBCO") : value.toString();
            break;
        case Kind::None: break;
        }
    }
    return true;
}
