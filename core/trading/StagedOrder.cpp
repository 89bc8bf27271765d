/*
 * Turns an order held as numbered fields into one line of text and back. The tag lists drive both
 * directions: KindOf builds its table from them, the setters and ParseText use that table to pick
 * the array and the conversion for a tag, and Format walks the lists to write. Whole numbers,
 * flags and times share m_ints, while doubles and texts have arrays of their own. Format writes
 * the numbers first, because the texts are then cut to the room left in the line.
 */
#include "core/trading/StagedOrder.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <initializer_list>
#include <limits>
#include <string>

#include "platform/WireFormat.h"
#include "protocol/texts/DateTexts.h"
#include "protocol/texts/SmallUtils.h"

namespace {
// Format writes the tags in the order they stand here. Tags 1, 60 and 70 are written as whole
// numbers like the others, though KindOf marks them as flags. A tag that stands in no list is
// neither written nor read.
constexpr std::initializer_list<int> kStagedIntTags = {1,  2,  3,  4,  5,  6,  7,  8,  9,  24, 33, 34, 35,
                                                       36, 37, 38, 39, 40, 41, 42, 59, 60, 70, 65, 67};
// Kept apart because it is stored and written with all 64 bits, while SetInt clamps the tags above
// to 32.
constexpr int kStagedLongTag = 31;
constexpr std::initializer_list<int> kStagedDoubleTags = {32, 10, 11, 12, 25, 26, 43, 44, 45,
                                                          46, 47, 48, 49, 50, 61, 68, 69};
constexpr std::initializer_list<int> kStagedTextTags = {13, 14, 15, 16, 17, 18, 19, 20, 23, 27, 28, 29,
                                                        30, 51, 52, 53, 54, 55, 56, 57, 62, 63, 66};
constexpr std::initializer_list<int> kStagedTimeTags = {21, 22, 58, 64};
// Each time field is "tt=HHMMSS~".
constexpr int kTimeFieldLength = 10;

// One number field "tag=value~" appended to out.
void StagedDouble(std::string& out, int tag, double value)
{
    QByteArray field = QByteArray::number(tag) + '=';
    switch (tag) {
    // Tags 10 and 12 get two decimals, 25 and 26 ten significant digits, the rest four decimals.
    // The nudge lifts a value off a tie: 0.125 becomes slightly more and is written 0.13.
    case 10:
    case 12: Wire::AppendDouble(field, value != 0 ? value + 1e-15 : 0.0, 2, 'f'); break;
    case 25:
    case 26:
        // Where 1e-15 reaches the tenth significant digit the nudge would grow the value at each save.
        Wire::AppendDouble(field, std::fabs(value) >= 1e-5 ? value + 1e-15 : value, 10);
        break;
    default: Wire::AppendDouble(field, value != 0 ? value + 1e-15 : 0.0, 4, 'f'); break;
    }
    field += '~';
    const char* buf = field.constData();
    const int n = int(field.size());
    // A small negative value rounds to "-0.00": written without its sign, it reads back as the
    // same zero and is written the same way at the next save.
    const char* v = std::strchr(buf, '=') + 1;
    // In "-0.00~" the span after the sign covers four of five characters, all but the "~", so the
    // sign is dropped. In "-0.05~" it covers three of five and the sign stays.
    if (*v == '-' && std::strspn(v + 1, "0.") == std::strlen(v + 1) - 1) {
        out.append(buf, size_t(v - buf));
        out.append(v + 1, size_t(n - (v + 1 - buf)));
        return;
    }
    out.append(buf, size_t(n));
}

void StagedInt(std::string& out, int tag, long long value)
{
    // tag and value of at most 11 and 20 characters, '=' and '~'.
    std::array<char, 64> buf{};
    // to_chars writes no terminating zero, so the end it returns is what gives the length.
    char* end = std::to_chars(buf.data(), buf.data() + 12, tag).ptr;
    *end++ = '=';
    end = std::to_chars(end, end + 21, value).ptr;
    *end++ = '~';
    out.append(buf.data(), size_t(end - buf.data()));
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
    // Digits decide whether there is a number: a lone "-" or "." leaves n at 0 and gives an empty
    // result.
    qsizetype n = digits();
    if (floating) {
        if (i < v.size() && v[i] == u'.') {
            ++i;
            n += digits();
        }
        // An exponent counts only when digits follow it: "2e3" is taken whole, while "2e" and
        // "2e+" go back to the mark and give "2".
        if (n > 0 && i < v.size() && (v[i] == u'e' || v[i] == u'E')) {
            const qsizetype mark = i++;
            if (i < v.size() && (v[i] == u'+' || v[i] == u'-')) ++i;
            if (digits() == 0) i = mark;
        }
    }
    return n > 0 ? v.mid(start, i - start) : QStringView();
}

// The number as ASCII for from_chars, its '+' dropped; false when it does not fit.
bool AsciiNumber(QStringView number, std::array<char, 80>& buf, size_t& size)
{
    // from_chars accepts a leading minus but not a plus.
    if (number.startsWith(u'+')) number = number.mid(1);
    if (number.size() >= qsizetype(buf.size())) return false;
    for (qsizetype i = 0; i < number.size(); ++i)
        buf[size_t(i)] = char(number[i].unicode());
    size = size_t(number.size());
    return true;
}

// Reads "12.7" as 12 and a text without a leading number as 0. A number too large for 64 bits
// becomes the limit on its own side instead of 0, which SetInt then clamps further for a 32-bit
// tag.
qint64 ReadInt(QStringView v)
{
    const QStringView number = LeadingNumber(v, false);
    if (number.isEmpty()) return 0;
    std::array<char, 80> buf{};
    size_t size = 0;
    long long n = 0;
    if (AsciiNumber(number, buf, size) && std::from_chars(buf.data(), buf.data() + size, n).ec == std::errc()) return n;
    return number.startsWith(u'-') ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
}

// The leading number as a double; ok false when there is none or it is out of range.
double ReadDouble(QStringView v, bool& ok)
{
    ok = false;
    const QStringView number = LeadingNumber(v, true);
    std::array<char, 80> buf{};
    size_t size = 0;
    double d = 0;
    if (number.isEmpty() || !AsciiNumber(number, buf, size)) return 0;
    ok = std::from_chars(buf.data(), buf.data() + size, d).ec == std::errc();
    return ok ? d : 0;
}

} // namespace

// "20240105093000" is cut to "093000" and read as 09:30:00. The date is dropped, so the result
// does not depend on it.
qint64 CStagedOrder::ReadTimeText(QStringView v)
{
    if (v.size() < 6) return 0;
    if (v.size() >= 14) v = v.right(6);
    // Each part is checked by itself, so one bad part does not spoil the others: "256130" becomes
    // "000030".
    auto part = [&](qsizetype at, int top) {
        const int n = int(std::clamp<qint64>(ReadInt(v.mid(at, 2)), -1, 99));
        return n >= 0 && n <= top ? n : 0;
    };
    return ParseTimeHms(QString::asprintf("%02d%02d%02d", part(0, 23), part(2, 59), part(v.size() - 2, 59)));
}

// The table is built at the first call and then only read. Slot 0 stays None, and a tag outside 1
// to 70 never reaches the array.
CStagedOrder::Kind CStagedOrder::KindOf(int tag)
{
    static const std::array<Kind, MaxTag + 1> kinds = [] {
        std::array<Kind, MaxTag + 1> k{};
        k.fill(Kind::None);
        for (const int t : kStagedIntTags)
            k[size_t(t)] = Kind::Int;
        k[size_t(kStagedLongTag)] = Kind::Long;
        for (const int t : kStagedDoubleTags)
            k[size_t(t)] = Kind::Double;
        for (const int t : kStagedTextTags)
            k[size_t(t)] = Kind::Text;
        for (const int t : kStagedTimeTags)
            k[size_t(t)] = Kind::Time;
        // Must come after the whole-number loop, which has already marked these three as Int; the
        // later entry wins.
        for (const int t : {int(Selected), int(OrderFlags100), int(OrderFlags1000000)})
            k[size_t(t)] = Kind::Flag;
        return k;
    }();
    return Valid(tag) ? kinds[size_t(tag)] : Kind::None;
}

void CStagedOrder::Reset()
{
    m_ints.fill(0);
    m_doubles.fill(0);
    for (QString& t : m_texts)
        t.clear();
    // With this default, even a record that was just reset writes "28=DAY~", and a parsed line
    // without the field leaves it in place.
    m_texts[Tif] = QStringLiteral("DAY");
}

// A tag of another kind is ignored. Any nonzero value for a flag is stored as 1, so equal flags
// compare equal, and 3000000000 for a 32-bit tag becomes 2147483647.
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

// Values that are not finite become 0 and large ones are clamped, whereas ParseText stops at a
// value over the limit.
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
    // Each character is replaced by one space, so the text keeps the length it was cut to.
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
    // The numbers are plain ASCII: built as bytes, widened once.
    std::string numbers;
    numbers.reserve(512);
    for (const int tag : kStagedIntTags)
        StagedInt(numbers, tag, qint32(m_ints[size_t(tag)]));
    StagedInt(numbers, kStagedLongTag, static_cast<long long>(m_ints[size_t(kStagedLongTag)]));
    for (const int tag : kStagedDoubleTags)
        StagedDouble(numbers, tag, m_doubles[size_t(tag)]);
    QString out;
    out.reserve(MaxLine + 1);
    out.append(QLatin1StringView(numbers.data(), qsizetype(numbers.size())));
    // The times come last but their room is set aside first, so that long texts cannot push them
    // out of the line.
    qsizetype timeRoom = 0;
    for (const int tag : kStagedTimeTags)
        if (m_ints[size_t(tag)] != 0) timeRoom += kTimeFieldLength;
    for (const int tag : kStagedTextTags) {
        const QString& text = m_texts[size_t(tag)];
        if (text.isEmpty()) continue;
        char head[8];
        char* end = std::to_chars(head, head + sizeof head - 1, tag).ptr;
        *end++ = '=';
        const qsizetype headSize = end - head;
        // With 900 characters written, two times set and tag 13 next, 1023 - 20 - 900 - 3 - 1
        // leaves 99 characters for the text.
        const qsizetype room = cut ? MaxLine - timeRoom - out.size() - headSize - 1 : text.size();
        // Once a text has been cut the line is full up to the room for the times, so the remaining
        // texts are left out whole.
        if (room <= 0) break;
        out.append(QLatin1StringView(head, headSize));
        out.append(QStringView(text).left(room));
        out.append(u'~');
    }
    for (const int tag : kStagedTimeTags)
        if (m_ints[size_t(tag)] != 0) {
            const QString hms = FormatTimeHms(m_ints[size_t(tag)]);
            if (!hms.isEmpty()) out += QString::number(tag) + u'=' + hms + u'~';
        }
    return out;
}

// Each pass takes one field off the front of the text. The record is changed as the walk goes, so
// a caller that needs all or nothing should parse into a copy.
bool CStagedOrder::ParseText(QStringView text)
{
    int tag = 0;
    QStringView value;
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
            const double d = ReadDouble(value, ok);
            // Leaves before storing, so the field keeps its earlier value.
            if (ok && std::fabs(d) > MaxMagnitude) return false;
            m_doubles[size_t(tag)] = ok && std::isfinite(d) ? d : 0.0;
            break;
        }
        case Kind::Text:
            // Only a Dest that is exactly "CSFB" is replaced, and the next write then carries
            // "FBCO".
            SetText(tag, tag == Dest && value == u"CSFB" ? QStringLiteral("FBCO") : value.toString());
            break;
        case Kind::Time: m_ints[size_t(tag)] = ReadTimeText(value); break;
        case Kind::None: break;
        }
    }
}

namespace {
// The level must be 1 to 10, since it indexes the array unchecked; AggressionCode tests it first.
// The texts live as long as the program, so the reference stays valid.
const QString& AggressionCodeOf(int level)
{
    static const QString codes[10] = {QStringLiteral("Passive (1)"),    QStringLiteral("Passive (2)"),
                                      QStringLiteral("Passive (3)"),    QStringLiteral("Neutral (4)"),
                                      QStringLiteral("Neutral (5)"),    QStringLiteral("Neutral (6)"),
                                      QStringLiteral("Aggressive (7)"), QStringLiteral("Aggressive (8)"),
                                      QStringLiteral("Aggressive (9)"), QStringLiteral("Aggressive (10)")};
    return codes[level - 1];
}
} // namespace

QString CStagedOrder::AggressionCode(int level)
{
    return level >= 1 && level <= 10 ? AggressionCodeOf(level) : QString();
}

// The match is exact, case and spaces included: "Neutral (5)" gives 5, "neutral (5)" gives 0.
int CStagedOrder::AggressionLevel(const QString& code)
{
    for (int level = 1; level <= 10; ++level)
        if (code == AggressionCodeOf(level)) return level;
    return 0;
}
