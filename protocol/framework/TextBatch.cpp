#include "protocol/framework/TextBatch.h"

#include "platform/Cp1252.h"

#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

void TextBatch::Assign()
{
    const int count = m_count;
    m_count = 0;
    const qsizetype units = m_units;
    m_units = 0;
    if (count == 1) {
        *m_items[0].target = Cp1252::Decode(m_items[0].bytes, m_items[0].len);
        return;
    }
    auto [header, data] = QTypedArrayData<char16_t>::allocate(units);
    if (!header) {
        for (int i = 0; i < count; ++i) *m_items[i].target = Cp1252::Decode(m_items[i].bytes, m_items[i].len);
        return;
    }
    // One reference per string; nobody else sees the block yet.
    header->ref_.storeRelaxed(count);
    char16_t* w = data;
    for (int i = 0; i < count; ++i) {
        const Item& it = m_items[i];
        const auto* bytes = reinterpret_cast<const unsigned char*>(it.bytes);
        int k = 0;
#ifdef __SSE2__
        // Eight bytes below 0x80 at a time, each its own unit; the last eight may overlap the ones
        // before, which were all plain.
        const auto plainEight = [bytes, w](int at) {
            const __m128i b = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bytes + at));
            if (_mm_movemask_epi8(b)) return false;
            _mm_storeu_si128(reinterpret_cast<__m128i*>(w + at), _mm_unpacklo_epi8(b, _mm_setzero_si128()));
            return true;
        };
        while (it.len - k >= 8 && plainEight(k)) k += 8;
        if (k < it.len && it.len >= 8 && it.len - k < 8 && plainEight(it.len - 8)) k = it.len;
#endif
        const auto plainFour = [bytes, w](int at) { // four bytes below 0x80, each its own unit
            quint32 x;
            memcpy(&x, bytes + at, 4);
            if (x & 0x80808080u) return false;
#ifdef __SSE2__
            const __m128i b = _mm_cvtsi32_si128(int(x));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(w + at), _mm_unpacklo_epi8(b, _mm_setzero_si128()));
#else
            const quint64 units = (x & 0xFFu) | (quint64(x & 0xFF00u) << 8) | (quint64(x & 0xFF0000u) << 16) |
                                  (quint64(x & 0xFF000000u) << 24);
            memcpy(w + at, &units, 8);
#endif
            return true;
        };
        while (it.len - k >= 4 && plainFour(k)) k += 4;
        if (k < it.len && it.len >= 4 && it.len - k < 4 && plainFour(it.len - 4)) k = it.len; // overlapping
        for (; k < it.len; ++k) {
            if (bytes[k] >= 0x80) { // the rest through the code page's table
                Cp1252::DecodeInto(w + k, it.bytes + k, it.len - k);
                break;
            }
            w[k] = bytes[k];
        }
        w[it.len] = 0;
        *it.target = QString(QStringPrivate(header, w, it.len));
        w += it.len + 1;
    }
}
