#pragma once
// Locale-free numbers of the wire and the files.
//
// The writers give exactly what the C library's "%d", "%u", "%ld", "%0Nd",
// "%.Nlg" and "%.Nlf" give under the "C" locale; the readers read exactly as
// atoi, strtoul and atof do under it. Nothing here touches the process or thread
// locale, so they are safe on any thread whatever the user's locale.
#include <QByteArray>
#include <QString>
#include <cstdint>

namespace Wire {

void AppendInt(QByteArray& out, qint64 value);               // "%d", "%ld", "%lld"
void AppendUInt(QByteArray& out, quint64 value);             // "%u"
void AppendZeroPadded(QByteArray& out, qint64 value, int width); // "%0*d" (width up to 64)
// "%0*d" into p (room for 21 bytes or width, whichever is more); returns the end.
char* WriteZeroPadded(char* p, qint64 value, int width);
// "%.*lg" (format 'g'), "%.*lf" ('f') or "%.*le" ('e').
void AppendDouble(QByteArray& out, double value, int precision, char format = 'g');

QByteArray FormatInt(qint64 value);
QByteArray FormatDouble(double value, int precision, char format = 'g');
QString FormatDoubleText(double value, int precision, char format = 'g');

// The general readers behind ToInt, ToUInt and ToDouble.
qint32 ToIntAny(const char* text, qsizetype len);
quint32 ToUIntAny(const char* text, qsizetype len);
double ToDoubleAny(const char* text, qsizetype len);

// The value of text when it is nothing but an optional '-' and 1 to 9 digits,
// the form of nearly every wire number; false otherwise.
inline bool ReadShortDecimal(const char* text, qsizetype len, bool& neg, quint32& value)
{
    const char* p = text;
    const char* end = text + len;
    neg = p < end && *p == '-';
    if (neg) ++p;
    if (end - p < 1 || end - p > 9) return false;
    quint32 acc = 0;
    for (; p < end; ++p) {
        const unsigned d = unsigned(static_cast<unsigned char>(*p)) - '0';
        if (d > 9) return false;
        acc = acc * 10 + d;
    }
    value = acc;
    return true;
}

// A plain decimal ("-12.345", "7", "0.5", "5."; at most 15 digits): the digits as
// an integer divided by a power of ten, both exact doubles, so the one division
// rounds correctly, as the C library's reading does. False for any other form.
inline bool ReadPlainDecimal(const char* p, const char* end, double& value)
{
    static constexpr double pow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const bool neg = p < end && *p == '-';
    if (neg) ++p;
    const char* start = p;
    quint64 mantissa = 0;
    for (; p < end; ++p) {
        const unsigned d = unsigned(static_cast<unsigned char>(*p)) - '0';
        if (d > 9) break;
        mantissa = mantissa * 10 + d;
    }
    int digits = int(p - start);
    int fraction = 0;
    if (p < end) {
        if (*p != '.') return false;
        const char* f = ++p;
        for (; p < end; ++p) {
            const unsigned d = unsigned(static_cast<unsigned char>(*p)) - '0';
            if (d > 9) return false;
            mantissa = mantissa * 10 + d;
        }
        fraction = int(p - f);
        digits += fraction;
    }
    if (digits == 0 || digits > 15) return false;
    const double v = double(mantissa) / pow10[fraction];
    value = neg ? -v : v;
    return true;
}

// atoi: leading white space, an optional sign, decimal digits up to the first
// other byte; 0 when there are none. A value beyond the 32-bit range gives
// INT_MAX (or INT_MIN), as the platform's C library did.
inline qint32 ToInt(const char* text, qsizetype len)
{
    bool neg;
    quint32 v;
    if (ReadShortDecimal(text, len, neg, v)) return neg ? -qint32(v) : qint32(v);
    return ToIntAny(text, len);
}
// strtoul into 32 bits: as ToInt, a '-' negates modulo 2^32, overflow gives UINT_MAX.
inline quint32 ToUInt(const char* text, qsizetype len)
{
    bool neg;
    quint32 v;
    if (ReadShortDecimal(text, len, neg, v)) return neg ? 0u - v : v;
    return ToUIntAny(text, len);
}
// atof: strtod's syntax (decimal, exponent, hexadecimal, inf, nan; one sign), 0 when
// nothing reads.
inline double ToDouble(const char* text, qsizetype len)
{
    double v;
    if (ReadPlainDecimal(text, text + len, v)) return v;
    return ToDoubleAny(text, len);
}

inline qint32 ToInt(const QByteArray& s) { return ToInt(s.constData(), s.size()); }
inline quint32 ToUInt(const QByteArray& s) { return ToUInt(s.constData(), s.size()); }
inline double ToDouble(const QByteArray& s) { return ToDouble(s.constData(), s.size()); }
qint32 ToInt(const QString& s);
double ToDouble(const QString& s);

} // namespace Wire
