/*
 * Turns numbers into text and back with std::to_chars and std::from_chars, which ignore locales.
 * The few doubles these can't settle go to the C library under one shared "C" locale object. The
 * integer readers share ScanDigits and differ in how they accumulate and clamp; they take over
 * when the inline short forms of the header don't match.
 */
#include "platform/WireFormat.h"

#include <charconv>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <locale.h>

namespace {

inline bool IsCSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Created on first use, with the thread-safe initialisation of a local static, and kept for the
// whole run, so callers must not free it.
locale_t WireCLocale()
{
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return loc;
}

// Reads sign and digits after white space; returns false when no digit follows.
template <class Fn>
void ScanDigits(const char* p, const char* end, Fn&& onDigit, bool& negative)
{
    while (p < end && IsCSpace(*p)) ++p;
    negative = false;
    if (p < end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    while (p < end && *p >= '0' && *p <= '9') {
        if (!onDigit(*p - '0')) break;
        ++p;
    }
}

} // namespace

namespace Wire {

void AppendInt(QByteArray& out, qint64 value)
{
    // Room enough: the longest value, the lowest qint64, takes 20 characters with its sign.
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, r.ptr - buf);
}

void AppendUInt(QByteArray& out, quint64 value)
{
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, r.ptr - buf);
}

char* WriteZeroPadded(char* p, qint64 value, int width)
{
    char* const start = p;
    if (value < 0) *p++ = '-';
    // Negated as unsigned, because the lowest qint64 has no positive counterpart and negating it
    // as signed would overflow.
    const quint64 mag = value < 0 ? 0 - static_cast<quint64>(value) : static_cast<quint64>(value);
    char digits[24];
    auto r = std::to_chars(digits, digits + sizeof digits, mag);
    const int nd = int(r.ptr - digits);
    // The sign counts towards the width: -42 with width 6 has 2 digits and 1 sign, so 3 zeros give
    // "-00042". A number wider than the width is written in full.
    for (int pad = width - nd - int(p - start); pad > 0; --pad)
        *p++ = '0';
    memcpy(p, digits, size_t(nd));
    return p + nd;
}

void AppendZeroPadded(QByteArray& out, qint64 value, int width)
{
    char buf[24 + 64];
    out.append(buf, WriteZeroPadded(buf, value, qMin(width, 64)) - buf);
}

void AppendDouble(QByteArray& out, double value, int precision, char format)
{
    char buf[400];
    std::chars_format fmt = format == 'f'   ? std::chars_format::fixed
                            : format == 'e' ? std::chars_format::scientific
                                            : std::chars_format::general;
    auto r = std::to_chars(buf, buf + sizeof buf, value, fmt, precision);
    // to_chars reports an error instead of writing a cut number. The largest doubles have 309
    // digits before the point, so a long precision can pass 400 characters.
    if (r.ec != std::errc()) {
        // Only a huge "%f" can overflow the buffer; the C library agrees with snprintf_l.
        char big[2048];
        const char pattern[] = {'%', '.', '*', format, 0};
        locale_t old = uselocale(WireCLocale());
        int n = snprintf(big, sizeof big, pattern, precision, value);
        // uselocale changes the calling thread's locale, so the previous one has to be put back
        // before returning.
        uselocale(old);
        out.append(big, qMin<int>(n, int(sizeof big) - 1));
        return;
    }
    out.append(buf, r.ptr - buf);
}

QByteArray FormatInt(qint64 value)
{
    QByteArray out;
    AppendInt(out, value);
    return out;
}

QByteArray FormatDouble(double value, int precision, char format)
{
    QByteArray out;
    AppendDouble(out, value, precision, format);
    return out;
}

QString FormatDoubleText(double value, int precision, char format)
{
    return QString::fromLatin1(FormatDouble(value, precision, format));
}


qint32 ToIntAny(const char* text, qsizetype len)
{
    qint64 acc = 0;
    bool neg = false;
    ScanDigits(
        text, text + len,
        [&](int d) {
            // Once acc passes 2^31 further digits are dropped, which keeps it far from overflowing
            // 64 bits while still marking the value as out of range. "99999999999" stops growing
            // after ten digits and gives INT_MAX.
            if (acc <= qint64(INT_MAX) + 1) acc = acc * 10 + d;
            return true;
        },
        neg);
    // The negative limit is one further out: "-2147483648" gives acc = 2^31, which still fits.
    if (neg) return acc > qint64(INT_MAX) + 1 ? INT_MIN : qint32(-acc);
    return acc > INT_MAX ? INT_MAX : qint32(acc);
}

quint32 ToUIntAny(const char* text, qsizetype len)
{
    quint64 acc = 0;
    bool overflow = false;
    bool neg = false;
    ScanDigits(
        text, text + len,
        [&](int d) {
            acc = acc * 10 + quint64(d);
            if (acc > UINT_MAX) overflow = true;
            // Pinned at UINT_MAX so that a long run of digits can't wrap the 64-bit accumulator;
            // the flag keeps the result even if later digits are zeros.
            if (overflow) acc = UINT_MAX;
            return true;
        },
        neg);
    if (overflow) return UINT_MAX;
    // " -1" negates modulo 2^32 to 4294967295.
    return neg ? quint32(0u - quint32(acc)) : quint32(acc);
}

double ToDoubleAny(const char* text, qsizetype len)
{
    const char* p = text;
    const char* end = text + len;
    while (p < end && IsCSpace(*p)) ++p;
    const char* q = p;
    bool neg = false;
    if (q < end && (*q == '+' || *q == '-')) {
        neg = *q == '-';
        ++q;
    }
    // One sign only: from_chars would take a second '-' as its own ("--3" reads nothing).
    if (q < end && (*q == '+' || *q == '-')) return 0.0;
    // from_chars doesn't take the "0x" prefix: it would read "0x10" as 0 and stop at the 'x'.
    const bool hex = end - q >= 2 && q[0] == '0' && (q[1] == 'x' || q[1] == 'X');
    if (!hex) {
        double v = 0;
        auto r = std::from_chars(q, end, v, std::chars_format::general);
        // Text after the number is ignored: "-2.5e3xyz" reads 2500 and the sign makes it -2500.
        if (r.ec == std::errc()) return neg ? -v : v;
        if (r.ec == std::errc::invalid_argument) return 0.0;
    }
    // Out of range or hexadecimal: the C library decides, under the "C" locale object,
    // on the whole text (zero-terminated).
    char buf[512];
    // Strictly less leaves a byte for the terminator. The copy starts at p, before the sign, so
    // strtod_l applies the sign itself.
    if (end - p < qsizetype(sizeof buf)) {
        memcpy(buf, p, size_t(end - p));
        buf[end - p] = 0;
        return strtod_l(buf, nullptr, WireCLocale());
    }
    const QByteArray copy(p, end - p);
    return strtod_l(copy.constData(), nullptr, WireCLocale());
}

qint32 ToInt(const QString& s)
{
    const QByteArray b = s.toLatin1();
    return ToInt(b.constData(), b.size());
}

double ToDouble(const QString& s)
{
    const QByteArray b = s.toLatin1();
    return ToDouble(b.constData(), b.size());
}

} // namespace Wire
