#include "protocol/FieldWriter.h"

#include <cmath>
#include <cstring>

void FieldWriter::AppendText(int tag, const QString& value)
{
    const qsizetype n = value.size();
    const qsizetype limit = qMin<qsizetype>(n, Frame::MaxTextBytes);
    char* const start = Room(12 + limit + 1);
    char* const text = Tag(start, tag);
    char* p = text;
    const char16_t* src = reinterpret_cast<const char16_t*>(value.constData());
    qsizetype converted = 0;
    for (qsizetype i = 0; i < n && converted < Frame::MaxTextBytes; ++i, ++converted) {
        const char16_t ch = src[i];
        char byte;
        if (ch < 0x80) {
            byte = char(ch);
        } else if (ch >= 0xD800 && ch <= 0xDBFF && i + 1 < n && src[i + 1] >= 0xDC00 && src[i + 1] <= 0xDFFF) {
            ++i; // a surrogate pair is one character without a byte
            byte = '?';
        } else {
            byte = char(Cp1252::FromUnicode(ch));
        }
        if (byte != '~' && byte != 0) *p++ = byte;
    }
    if (p == text) return; // nothing left to write: no field at all
    *p++ = '~';
    Commit(p);
}

char* FieldWriter::FormatDouble(char* p, double value, int precision)
{
    // The shortest digits that read back as value are what "%.*lg" prints whenever
    // there are at most precision of them (precision up to 15, below a double's 17);
    // others, subnormal values among them, go the long way.
    if (precision >= 1 && precision <= 15 && std::isnormal(value)) {
        char sci[40];
        const char* end = std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific).ptr;
        const char* s = sci;
        const bool neg = *s == '-';
        if (neg) ++s;
        char digits[20];
        int nd = 0;
        while (*s != 'e') {
            if (*s != '.') digits[nd++] = *s;
            ++s;
        }
        int exp = 0;
        std::from_chars(s + (s[1] == '+' ? 2 : 1), end, exp);
        if (nd <= precision) {
            if (exp < -4 || exp >= precision) {
                memcpy(p, sci, size_t(end - sci)); // "d.ddde+XX" is already the %g form
                return p + (end - sci);
            }
            if (neg) *p++ = '-';
            if (exp < 0) {
                *p++ = '0';
                *p++ = '.';
                for (int i = -1; i > exp; --i)
                    *p++ = '0';
                memcpy(p, digits, size_t(nd));
                return p + nd;
            }
            for (int i = 0; i <= exp; ++i)
                *p++ = i < nd ? digits[i] : '0';
            if (nd > exp + 1) {
                *p++ = '.';
                memcpy(p, digits + exp + 1, size_t(nd - exp - 1));
                p += nd - exp - 1;
            }
            return p;
        }
    }
    return std::to_chars(p, p + 400, value, std::chars_format::general, precision).ptr;
}
