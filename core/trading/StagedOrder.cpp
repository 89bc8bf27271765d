#include "core/trading/StagedOrder.h"

#include <cmath>
#include <initializer_list>
#include <limits>

#include "protocol/texts/DateTexts.h"
#include "protocol/texts/SmallUtils.h"

namespace {
constexpr std::initializer_list<int> kStagedIntTags = {1,  2,  3,  4,  5,  6,  7,  8,  9,  24, 33, 34, 35,
                                                       36, 37, 38, 39, 40, 41, 42, 59, 60, 70, 65, 67};
constexpr int kStagedLongTag = 31;
constexpr std::initializer_list<int> kStagedDoubleTags = {32, 10, 11, 12, 25, 26, 43, 44, 45,
                                                          46, 47, 48, 49, 50, 61, 68, 69};
constexpr std::initializer_list<int> kStagedTextTags = {13, 14, 15, 16, 17, 18, 19, 20, 23, 27, 28, 29,
                                                        30, 51, 52, 53, 54, 55, 56, 57, 62, 63, 66};
constexpr std::initializer_list<int> kStagedTimeTags = {21, 22, 58, 64};
// Each time field is "tt=HHMMSS~".
constexpr int kTimeFieldLength = 10;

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
    case 12: return QString::asprintf("%d=%.2f~", tag, value != 0 ? value + 1e-15 : 0.0);
    case 25:
    case 26:
        // Where 1e-15 reaches the tenth significant digit the nudge would grow the value at each save.
        return QString::asprintf("%d=%.10g~", tag, std::fabs(value) >= 1e-5 ? value + 1e-15 : value);
    default: return QString::asprintf("%d=%.4f~", tag, value != 0 ? value + 1e-15 : 0.0);
    }
}

// The leading decimal number of a value as atoi and atof read it (0 when there is none).
QStringView LeadingNumber(QStringView v, bool floating)
{
    qsizetype i = 0;
    while (i < v.size() && (v[i] == u' ' || v[i] == u'\t'))
        ++i;
    const qsizetype start = i;
    if (i < v.size() && (v[i] == u'+' || v[i] == u'-')) ++i;
    auto digits = [&] {
        const qsizetype from = i;
        while (i < v.size() && v[i] >= u'0' && v[i] <= u'9')
            ++i;
        return i - from;
    };
    qsizetype n = digits();
    if (floating) {
        if (i < v.size() && v[i] == u'.') {
            ++i;
            n += digits();
        }
        if (n > 0 && i < v.size() && (v[i] == u'e' || v[i] == u'E')) {
            const qsizetype mark = i++;
            if (i < v.size() && (v[i] == u'+' || v[i] == u'-')) ++i;
            if (digits() == 0) i = mark;
        }
    }
    return n > 0 ? v.mid(start, i - start) : QStringView();
}

qint64 ReadInt(QStringView v)
{
    bool ok = false;
    const QStringView number = LeadingNumber(v, false);
    const qint64 n = number.toLongLong(&ok);
    if (ok) return n;
    return number.startsWith(u'-') ? std::numeric_limits<qint64>::min()
           : number.isEmpty()      ? 0
                                   : std::numeric_limits<qint64>::max();
}

} // namespace

qint64 CStagedOrder::ReadTimeText(QStringView v)
{
    if (v.size() < 6) return 0;
    if (v.size() >= 14) v = v.right(6);
    auto part = [&](qsizetype at, int top) {
        const int n = int(std::clamp<qint64>(ReadInt(v.mid(at, 2)), -1, 99));
        return n >= 0 && n <= top ? n : 0;
    };
    return ParseTimeHms(QString::asprintf("%02d%02d%02d", part(0, 23), part(2, 59), part(v.size() - 2, 59)));
}

CStagedOrder::Kind CStagedOrder::KindOf(int tag)
{
    if (tag == Selected || tag == OrderFlags100 || tag == OrderFlags1000000) return Kind::Flag;
    if (StagedIn(kStagedIntTags, tag)) return Kind::Int;
    if (tag == kStagedLongTag) return Kind::Long;
    if (StagedIn(kStagedDoubleTags, tag)) return Kind::Double;
    if (StagedIn(kStagedTextTags, tag)) return Kind::Text;
    if (StagedIn(kStagedTimeTags, tag)) return Kind::Time;
    return Kind::None;
}

void CStagedOrder::Reset()
{
    m_ints.fill(0);
    m_doubles.fill(0);
    for (QString& t : m_texts)
        t.clear();
    m_texts[Tif] = QStringLiteral("DAY");
}

void CStagedOrder::SetInt(int tag, qint64 value)
{
    switch (KindOf(tag)) {
    case Kind::Flag: m_ints[size_t(tag)] = value != 0 ? 1 : 0; break;
    case Kind::Int:
        m_ints[size_t(tag)] =
            std::clamp<qint64>(value, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
        break;
    case Kind::Long: m_ints[size_t(tag)] = value; break;
    default: break;
    }
}

void CStagedOrder::SetDouble(int tag, double value)
{
    if (KindOf(tag) != Kind::Double) return;
    m_doubles[size_t(tag)] = std::isfinite(value) ? std::clamp(value, -MaxMagnitude, MaxMagnitude) : 0.0;
}

void CStagedOrder::SetText(int tag, const QString& value)
{
    if (KindOf(tag) != Kind::Text) return;
    // The characters that end a field or a line would split the record when written.
    QString text = value.left(MaxValueLength);
    for (QChar& c : text)
        if (c == u'~' || c == u'\n' || c == u'\r' || c == QChar(0)) c = u' ';
    m_texts[size_t(tag)] = text;
}

void CStagedOrder::SetTime(int tag, qint64 value)
{
    if (KindOf(tag) == Kind::Time) m_ints[size_t(tag)] = value;
}

QString CStagedOrder::Format(bool cut) const
{
    QString out;
    out.reserve(MaxLine);
    for (const int tag : kStagedIntTags)
        out += QString::asprintf("%d=%d~", tag, qint32(m_ints[size_t(tag)]));
    out += QString::asprintf("%d=%lld~", kStagedLongTag, static_cast<long long>(m_ints[size_t(kStagedLongTag)]));
    for (const int tag : kStagedDoubleTags)
        out += StagedDouble(tag, m_doubles[size_t(tag)]);
    qsizetype timeRoom = 0;
    for (const int tag : kStagedTimeTags)
        if (m_ints[size_t(tag)] != 0) timeRoom += kTimeFieldLength;
    for (const int tag : kStagedTextTags) {
        const QString& text = m_texts[size_t(tag)];
        if (text.isEmpty()) continue;
        const QString head = QString::number(tag) + u'=';
        const qsizetype room = cut ? MaxLine - timeRoom - out.size() - head.size() - 1 : text.size();
        if (room <= 0) break;
        out += head + text.left(room) + u'~';
    }
    for (const int tag : kStagedTimeTags)
        if (m_ints[size_t(tag)] != 0) {
            const QString hms = FormatTimeHms(m_ints[size_t(tag)]);
            if (!hms.isEmpty()) out += QString::number(tag) + u'=' + hms + u'~';
        }
    return out;
}

bool CStagedOrder::ParseText(QStringView text)
{
    int tag = 0;
    QString value;
    for (;;) {
        const int used = ParseTagValueField(text, tag, value, MaxValueLength);
        if (used == 0) return true;
        if (used < 0) return false;
        text = text.mid(used);
        switch (KindOf(tag)) {
        case Kind::Flag:
        case Kind::Int:
        case Kind::Long: SetInt(tag, ReadInt(value)); break;
        case Kind::Double: {
            bool ok = false;
            const double d = LeadingNumber(value, true).toDouble(&ok);
            if (ok && std::fabs(d) > MaxMagnitude) return false;
            m_doubles[size_t(tag)] = ok && std::isfinite(d) ? d : 0.0;
            break;
        }
        case Kind::Text: SetText(tag, tag == Dest && value == u"CSFB" ? QStringLiteral("FBCO") : value); break;
        case Kind::Time: m_ints[size_t(tag)] = ReadTimeText(value); break;
        case Kind::None: break;
        }
    }
}

QString CStagedOrder::AggressionCode(int level)
{
    if (level >= 1 && level <= 3) return QStringLiteral("Passive (%1)").arg(level);
    if (level >= 4 && level <= 6) return QStringLiteral("Neutral (%1)").arg(level);
    if (level >= 7 && level <= 10) return QStringLiteral("Aggressive (%1)").arg(level);
    return {};
}

int CStagedOrder::AggressionLevel(const QString& code)
{
    for (int level = 1; level <= 10; ++level)
        if (code == AggressionCode(level)) return level;
    return 0;
}
