#include "protocol/framework/FieldWriter.h"

#include <array>
#include <bit>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <cmath>
#include <cstring>
#include <type_traits>

void FieldWriter::Grow(qsizetype n)
{
    // The room is all the storage there is, taken without changing the output's length, which
    // Finish sets: a frame as long as the one before it takes the storage as it is, without a call to
    // the array. Before the storage changes, the output's length becomes the bytes written so far, so
    // that they move with it.
    QByteArray::DataPointer& d = m_out.data_ptr();
    if (m_data || m_len < d.size) d.size = m_len; // within storage of its own, or shorter
    else if (m_len > d.size) m_out.resize(m_len); // the output was cut since the writer held it
    const qsizetype need = m_len + n;
    if (d.needsDetach() || d.size + d.freeSpaceAtEnd() < need) {
        if (m_len == 0 && d.needsDetach()) m_out = QByteArray(); // nothing to copy out of shared storage
        m_out.reserve(qMax(need, 2 * m_len + 1024));
    }
    m_data = d.data();
    m_room = d.size + d.freeSpaceAtEnd();
}

[[gnu::noinline]] char* FieldWriter::PutOtherText(char* const at, const WireTag& tag, const QString& value)
{
    const qsizetype n = value.size();
    char* const text = Tag(at, tag);
    char* p = text;
    const char16_t* src = reinterpret_cast<const char16_t*>(value.constData());
    qsizetype i = 0;
    if (n <= Frame::MaxTextBytes) { // never cut: plain characters go straight through
        // Four units at a time while all are below 0x80 and none is '~' or zero.
        // The last four may overlap the ones before: nothing was left out up to here.
        const auto plainFour = [src](qsizetype at, char* to) {
#ifdef __SSE2__
            // Packed with unsigned saturation: a unit from 0x80 up gives a byte with the high bit
            // set, one from 0x8000 up a zero byte; either fails the test, as '~' and zero do.
            const __m128i units = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(src + at));
            const __m128i bytes = _mm_packus_epi16(units, units);
            const int bad = _mm_movemask_epi8(bytes) |
                            _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('~'))) |
                            _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_setzero_si128()));
            if (bad & 0xF) return false;
            const quint32 four = quint32(_mm_cvtsi128_si32(bytes));
#else
            constexpr quint64 ones = 0x0001000100010001ull, highs = 0x8000800080008000ull;
            quint64 w;
            memcpy(&w, src + at, 8);
            const quint64 t = w ^ (ones * '~');
            if ((w & (ones * 0xFF80)) | ((w - ones) & ~w & highs) | ((t - ones) & ~t & highs)) return false;
            const quint32 four =
                quint32((w & 0xFF) | ((w >> 8) & 0xFF00) | ((w >> 16) & 0xFF0000) | ((w >> 24) & 0xFF000000));
#endif
            memcpy(to, &four, 4);
            return true;
        };
        while (n - i >= 4 && plainFour(i, p)) {
            i += 4;
            p += 4;
        }
        if (i < n && n >= 4 && n - i < 4 && plainFour(n - 4, text + n - 4)) {
            i = n;
            p = text + n;
        }
        for (; i < n; ++i) {
            const char16_t ch = src[i];
            if (ch >= 0x80) break;
            *p = char(ch);
            p += int(ch != '~') & int(ch != 0);
        }
    }
    for (qsizetype converted = i; i < n && converted < Frame::MaxTextBytes; ++i, ++converted) {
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
    if (p == text) return at; // nothing left to write: no field at all
    *p++ = '~';
    return p;
}

namespace {

constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr quint64 kPow10Int[] = {1ull,         10ull,         100ull,         1000ull,         10000ull,
                                 100000ull,    1000000ull,    10000000ull,    100000000ull,    1000000000ull,
                                 10000000000ull, 100000000000ull, 1000000000000ull, 10000000000000ull,
                                 100000000000000ull, 1000000000000000ull};

// "%.<precision>lg" for values from 1e-4 up to below 10^precision, where the
// text has no exponent: the value scaled to precision digits and rounded. Null
// when the scaled value lies too near a rounding tie to decide from one
// multiplication (the exact decimal expansion decides those), or out of range.
char* FormatGeneralFast(char* p, double value, int precision)
{
    const double a = std::fabs(value);
    if (!(a >= 1e-4) || a >= kPow10[precision]) return nullptr;
    // 10^e <= a < 10^(e+1): from the binary exponent (log10(2) ~ 1233 / 4096), refined
    // below against the scaled value.
    quint64 bits;
    memcpy(&bits, &a, sizeof bits);
    int e = qMax(-4, ((int((bits >> 52) & 0x7FF) - 1023) * 1233) >> 12); // at most one too low
    const double lo = double(kPow10Int[precision - 1]);
    const double hi = double(kPow10Int[precision]);
    double m = 0;
    for (int tries = 0;; ++tries) {
        const int k = precision - 1 - e;
        if (k < 0 || k > 22 || e < -4 || tries > 2) return nullptr;
        m = a * kPow10[k];
        if (m < lo) --e;
        else if (m >= hi) ++e;
        else break;
    }
    const double whole = double(quint64(m)); // m is positive: truncation is the floor
    const double frac = m - whole; // exact: m is below 2^53
    const double err = m * 0x1p-52;  // the multiplication's error, with room
    if (std::fabs(frac - 0.5) <= err) return nullptr;
    quint64 r = quint64(whole) + (frac > 0.5 ? 1 : 0);
    if (r == kPow10Int[precision]) {
        r = kPow10Int[precision - 1];
        if (++e >= precision) return nullptr; // "1e+<precision>": the exponent form
    }
    // Beyond eight digits, the ones past the eighth are mostly zeros that the text leaves out (a price
    // of a few decimals): r without them fits one word of digits. Not when they are needed before the
    // point.
    if (precision > 8 && e < 8) {
        const auto dropZeros = [&r, &precision](auto divisor) {
            if (r % divisor) return;
            r /= divisor;
            precision = 8;
        };
        switch (precision) { // constant divisors: a multiplication each, no division
        case 9: dropZeros(std::integral_constant<quint64, 10ull>()); break;
        case 10: dropZeros(std::integral_constant<quint64, 100ull>()); break;
        case 11: dropZeros(std::integral_constant<quint64, 1000ull>()); break;
        case 12: dropZeros(std::integral_constant<quint64, 10000ull>()); break;
        case 13: dropZeros(std::integral_constant<quint64, 100000ull>()); break;
        case 14: dropZeros(std::integral_constant<quint64, 1000000ull>()); break;
        case 15: dropZeros(std::integral_constant<quint64, 10000000ull>()); break;
        }
    }
    if (value < 0) *p++ = '-';
    if (e < 0) {
        *p++ = '0';
        *p++ = '.';
        for (int z = -1; z > e; --z)
            *p++ = '0';
    }
    // The precision digits as one 16-byte text, the first in the lowest byte, eight digits at a
    // time, and the trailing zeros counted from the same words; the point goes in between two
    // stores (the caller leaves room beyond). Nothing is read back from memory: a
    // read across stores just made would wait for them to reach the cache.
    __extension__ using Text16 = unsigned __int128;
    const quint64 lowDigits = FieldWriter::Digits8(quint32(r / 10000 % 10000), quint32(r % 10000));
    Text16 text;
    int nd;
    if (precision <= 8) {
        const int lead = 8 - precision; // the zeros in front of r's digits
        const quint64 word = lowDigits >> (8 * lead);
        text = word + (FieldWriter::AsciiZeros >> (8 * lead));
        nd = precision - (std::countl_zero(word) / 8 - lead); // word is not 0: r's first digit is not
    } else {
        const int lead = 16 - precision;
        const quint64 high = r / 100000000u;
        const quint64 highWord = FieldWriter::Digits8(quint32(high / 10000), quint32(high % 10000)) >> (8 * lead);
        text = Text16(highWord + (FieldWriter::AsciiZeros >> (8 * lead))) |
               Text16(lowDigits + FieldWriter::AsciiZeros) << (8 * (8 - lead));
        nd = lowDigits ? precision - std::countl_zero(lowDigits) / 8
                       : precision - 8 - (std::countl_zero(highWord) / 8 - lead);
    }
    // An integer has its digits up to the point already (e < precision), zeros included.
    memcpy(p, &text, sizeof text);
    if (e < 0) return p + nd;
    if (nd <= e + 1) return p + e + 1;
    // The digits after the point stored again one place on, over the first store.
    const Text16 fraction = text >> (8 * (e + 1)); // below 120: e + 1 < nd <= 15
    p[e + 1] = '.';
    memcpy(p + e + 2, &fraction, sizeof fraction);
    return p + nd + 1;
}

} // namespace

char* FieldWriter::FormatDouble(char* p, double value, int precision)
{
    if (precision >= 1 && precision <= 15) {
        if (char* q = FormatGeneralFast(p, value, precision)) return q;
    }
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
