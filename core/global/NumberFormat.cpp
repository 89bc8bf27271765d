// Prices, amounts, quantities and plain numbers as every window shows them. The
// number is printed under the C locale into a buffer on the stack and shaped there;
// one text is made at the end.
#include <algorithm>
#include <charconv>
#include <cmath>

#include <QLocale>

#include "core/global/NumberFormat.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platform/UserNumber.h"
#include "platform/WireFormat.h"

namespace {

// Wide enough for any double printed with up to MaxDecimals decimals.
constexpr int MaxDecimals = 30;
constexpr int BufferSize = 400;

// "%.*lf" of value into buf; the length.
int PrintFixed(char* buf, double value, int decimals)
{
    decimals = std::clamp(decimals, 0, MaxDecimals);
    if (!std::isfinite(value)) {
        const char* text = std::isnan(value) ? (std::signbit(value) ? "-nan" : "nan") : (value < 0 ? "-inf" : "inf");
        const int n = int(std::strlen(text));
        std::memcpy(buf, text, size_t(n));
        return n;
    }
    const auto r = std::to_chars(buf, buf + BufferSize, value, std::chars_format::fixed, decimals);
    return int(r.ptr - buf);
}

// The user's decimal separator when it is not '.'; empty for '.'.
QString ShownPoint()
{
    const QString dec = UserNumber::DecimalSeparator();
    return dec == QLatin1String(".") ? QString() : dec;
}

// The printed text with its '.' as the user's decimal separator.
QString Latin1(const char* p, int n)
{
    QString text = QString::fromLatin1(p, n);
    if (const QString dec = ShownPoint(); !dec.isEmpty()) text.replace(u'.', dec);
    return text;
}

// The thousands separator: the user's, read at start-up; the display locale's when that one is
// also the decimal separator (a number never shows one character in both places).
QString GroupSep(const QString& thousands)
{
    const QString dec = ShownPoint();
    return !dec.isEmpty() && thousands == dec ? QLocale().groupSeparator().left(4) : thousands;
}

// The digits of the integer part of text, from its start (after a '-') up to the
// point or the end, grouped by three with sep.
QString Grouped(const char* p, int n, QStringView sep)
{
    const int begin = (n > 0 && p[0] == '-') ? 1 : 0;
    int end = begin;
    while (end < n && p[end] >= '0' && p[end] <= '9')
        ++end;
    const int digits = end - begin;
    if (digits <= 3 || sep.isEmpty()) return Latin1(p, n);
    const int sepLen = int(std::min<qsizetype>(sep.size(), 4));
    char16_t out[BufferSize + BufferSize / 3 * 4 + 8];
    int k = 0;
    for (int i = 0; i < begin; ++i)
        out[k++] = char16_t(p[i]);
    for (int i = begin; i < end; ++i) {
        if (i > begin && (end - i) % 3 == 0)
            for (int j = 0; j < sepLen; ++j)
                out[k++] = sep[j].unicode();
        out[k++] = char16_t(p[i]);
    }
    const QString dec = ShownPoint();
    for (int i = end; i < n; ++i) {
        if (p[i] == '.' && !dec.isEmpty()) {
            for (const QChar c : dec)
                out[k++] = c.unicode();
            continue;
        }
        out[k++] = char16_t(uchar(p[i]));
    }
    return QString(reinterpret_cast<const QChar*>(out), k);
}

} // namespace

QString CNumberFormat::FormatNumber(double value, int minDecimals, int maxDecimals, bool group) const
{
    char buf[BufferSize];
    int n = PrintFixed(buf, value, maxDecimals);
    for (int trim = std::max(0, maxDecimals - minDecimals); trim > 0 && n > 0 && buf[n - 1] == '0'; --trim)
        --n;
    // The text is printed with '.', so that is the point to drop when nothing follows it.
    if (n > 0 && buf[n - 1] == '.') --n;
    if (!group) return Latin1(buf, n);
    return Grouped(buf, n, GroupSep(m_numberSettings.thousandsSep));
}

QString CNumberFormat::FormatQuantity(quint32 quantity) const
{
    const bool divide = m_numberSettings.volThousands && quantity >= m_numberSettings.volThreshold;
    if (divide) quantity /= 1000;
    char buf[16];
    const auto r = std::to_chars(buf, buf + sizeof buf, quantity); // unsigned: never shown negative
    QString text = Grouped(buf, int(r.ptr - buf), GroupSep(m_numberSettings.thousandsSep));
    if (divide) text += LoadResString(IDS_THOUSANDS_SUFFIX);
    return text;
}

QString CNumberFormat::FormatAmount(double value, int decimals) const
{
    char buf[BufferSize + 2];
    if (value < 0 && m_numberSettings.parentheses) {
        buf[0] = '(';
        int n = 1 + PrintFixed(buf + 1, -value, decimals);
        buf[n++] = ')';
        return Latin1(buf, n);
    }
    return Latin1(buf, PrintFixed(buf, value, decimals));
}

QString CNumberFormat::FormatPrice(double value, int decimals) const
{
    const bool wrap = value < 0 && m_numberSettings.parentheses;
    if (wrap) value = -value;
    char buf[BufferSize + 2];
    char* p = buf + 1;
    int n;
    if (!m_numberSettings.minPrecision) {
        n = PrintFixed(p, value, decimals);
    } else {
        n = PrintFixed(p, value, 6);
        const int length = n;
        for (int trim = 6 - decimals; trim > 0 && n > 0 && p[n - 1] == '0'; --trim)
            --n;
        // With no decimals asked for the position is the point's: only the whole part stays.
        const int cut = length - 7 + decimals;
        if (cut >= 0 && cut < n && p[cut] == '.') n = cut;
    }
    if (!wrap) return Latin1(p, n);
    buf[0] = '(';
    p[n] = ')';
    return Latin1(buf, n + 2);
}

int ParseIntNoCommas(const QString& text)
{
    QByteArray digits;
    digits.reserve(text.size());
    for (const QChar c : text)
        if (c != u',') digits += c.unicode() < 128 ? char(c.unicode()) : '?';
    return Wire::ToInt(digits);
}
