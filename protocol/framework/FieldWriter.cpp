#include "protocol/framework/FieldWriter.h"

#include <array>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <cmath>
#include <cstring>

void FieldWriter::Grow(qsizetype n)
{
    if (m_len + n > m_out.size()) m_out.resize(qMax(m_len + n, 2 * m_out.size() + 1024));
    m_data = m_out.data();
    m_room = m_out.size();
}

void FieldWriter::AppendText(const WireTag& tag, const QString& value)
{
    const qsizetype n = value.size();
    const qsizetype limit = qMin<qsizetype>(n, Frame::MaxTextBytes);
    char* const text = Tag(Room(TagRoom + limit + 1), tag);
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
    if (p == text) return; // nothing left to write: no field at all
    *p++ = '~';
    Commit(p);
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
    // All precision digits, two at a time from the end, then the trailing zeros dropped.
    static constexpr auto pairs = [] {
        std::array<char, 200> t{};
        for (int i = 0; i < 100; ++i) {
            t[size_t(2 * i)] = char('0' + i / 10);
            t[size_t(2 * i + 1)] = char('0' + i % 10);
        }
        return t;
    }();
    // The precision digits, two at a time from the end (the low eight in 32 bits),
    // then the trailing zeros dropped.
    char digits[32];
    quint32 low = quint32(r % 100000000u);
    quint32 high = quint32(r / 100000000u);
    int i = precision;
    for (int n = 0; n < 4 && i >= 2; ++n, i -= 2) {
        memcpy(digits + i - 2, &pairs[size_t(low % 100) * 2], 2);
        low /= 100;
    }
    for (; i >= 2; i -= 2) {
        memcpy(digits + i - 2, &pairs[size_t(high % 100) * 2], 2);
        high /= 100;
    }
    if (i) digits[0] = char('0' + (precision > 8 ? high : low));
    int nd = precision;
    while (nd > 1 && digits[nd - 1] == '0') --nd;
    if (value < 0) *p++ = '-';
    if (e < 0) {
        *p++ = '0';
        *p++ = '.';
        for (int z = -1; z > e; --z)
            *p++ = '0';
        memcpy(p, digits, 16); // the caller leaves room for any text
        return p + nd;
    }
    if (nd <= e + 1) { // an integer: its digits, then zeros up to the point
        memcpy(p, digits, 16);
        p += nd;
        for (int z = nd; z <= e; ++z)
            *p++ = '0';
        return p;
    }
    memcpy(p, digits, 16);
    p += e + 1;
    *p++ = '.';
    memcpy(p, digits + e + 1, 16);
    p += nd - e - 1;
    return p;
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
