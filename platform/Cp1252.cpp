/*
 * Converts between single bytes and UTF-16 units through one table of 32 entries, kHigh; outside
 * its range a byte and its unit have equal values. The reverse table is built from kHigh at
 * compile time, so a change there carries over to both directions. Decode returns a new string,
 * while DecodeInto fills memory that the caller provides. Encoding runs through AppendEncoded,
 * which sees the whole text and can treat surrogate pairs, where FromUnicode sees one unit.
 */
#include "platform/Cp1252.h"

#include <array>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// 0x80..0x9F: the only range where the code page differs from Latin-1.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

struct ReverseEntry {
    char16_t ch;
    unsigned char byte;
};

// The 27 characters above U+00FF that the code page holds, sorted for binary search.
constexpr auto kReverse = [] {
    std::array<ReverseEntry, 27> table{};
    int n = 0;
    for (int i = 0; i < 32; ++i) {
        // The five entries at or below 0xFF are the unassigned bytes, which leaves 32 - 5 = 27;
        // U+20AC at index 0 is stored with byte 0x80.
        if (kHigh[i] > 0xFF) table[n++] = {kHigh[i], static_cast<unsigned char>(0x80 + i)};
    }
    // Insertion sort by character: the binary search in FromUnicode would miss entries of an
    // unsorted table.
    for (int i = 1; i < n; ++i) {
        for (int j = i; j > 0 && table[j - 1].ch > table[j].ch; --j) {
            auto t = table[j];
            table[j] = table[j - 1];
            table[j - 1] = t;
        }
    }
    return table;
}();

bool IsUnassignedC1(char16_t ch)
{
    return ch == 0x81 || ch == 0x8D || ch == 0x8F || ch == 0x90 || ch == 0x9D;
}

} // namespace

namespace Cp1252 {

char16_t ToUnicode(unsigned char byte)
{
    if (byte < 0x80 || byte >= 0xA0) return byte;
    return kHigh[byte - 0x80];
}

unsigned char FromUnicode(char16_t ch)
{
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF)) return static_cast<unsigned char>(ch);
    if (IsUnassignedC1(ch)) return static_cast<unsigned char>(ch);
    // Finds the first entry not below ch; lo may end at 27, hence the bound check before the
    // comparison.
    size_t lo = 0, hi = kReverse.size();
    while (lo < hi) {
        size_t mid = (lo + hi) / 2;
        if (kReverse[mid].ch < ch) lo = mid + 1;
        else hi = mid;
    }
    if (lo < kReverse.size() && kReverse[lo].ch == ch) return kReverse[lo].byte;
    return '?';
}

QString Decode(const char* data, qsizetype len)
{
    // Outside 0x80..0x9F the code page is Latin-1, which Qt widens fast.
    unsigned special = 0;
    // The subtraction wraps for bytes below 0x80, so one comparison tests the range: 0x85 gives 5
    // and counts, 0x41 wraps to a huge number and 0xA0 gives 0x20, which do not.
    for (qsizetype i = 0; i < len; ++i) special |= unsigned(static_cast<unsigned char>(data[i]) - 0x80u < 0x20u);
    if (!special) return QString::fromLatin1(data, len);
    QString out(len, Qt::Uninitialized);
    char16_t* dst = reinterpret_cast<char16_t*>(out.data());
    for (qsizetype i = 0; i < len; ++i) dst[i] = ToUnicode(static_cast<unsigned char>(data[i]));
    return out;
}

void DecodeInto(char16_t* dst, const char* data, qsizetype len)
{
    static constexpr auto kUnits = [] {
        std::array<char16_t, 256> t{};
        for (int i = 0; i < 256; ++i) t[i] = i >= 0x80 && i < 0xA0 ? kHigh[i - 0x80] : char16_t(i);
        return t;
    }();
    qsizetype i = 0;
#ifdef __SSE2__
    // Sixteen bytes below 0x80 at a time: each byte is its own unit.
    for (; len - i >= 16; i += 16) {
        const __m128i zero = _mm_setzero_si128();
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        // The mask holds the top bit of each byte; at the first block with one set, i stays at the
        // block's start and the table loop takes the rest.
        if (_mm_movemask_epi8(bytes)) break;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_unpacklo_epi8(bytes, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i + 8), _mm_unpackhi_epi8(bytes, zero));
    }
#endif
    for (; i < len; ++i) dst[i] = kUnits[static_cast<unsigned char>(data[i])];
}

qsizetype AppendEncoded(QByteArray& out, const QString& text)
{
    const qsizetype n = text.size();
    const qsizetype start = out.size();
    // One byte per unit is the most that can be needed; a pair needs less, so the second resize
    // cuts the surplus.
    out.resize(start + n);
    char* dst = out.data() + start;
    const char16_t* src = reinterpret_cast<const char16_t*>(text.constData());
    qsizetype w = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t ch = src[i];
        if (ch >= 0xD800 && ch <= 0xDBFF && i + 1 < n && src[i + 1] >= 0xDC00 && src[i + 1] <= 0xDFFF) {
            ++i; // a surrogate pair is one character, and it has no byte: one '?'
            dst[w++] = '?';
            continue;
        }
        dst[w++] = static_cast<char>(FromUnicode(ch));
    }
    out.resize(start + w);
    return w;
}

QByteArray Encode(const QString& text)
{
    QByteArray out;
    AppendEncoded(out, text);
    return out;
}

} // namespace Cp1252
