#pragma once
// Writes text fields ("tag=value~") straight into the output's storage: the same
// bytes as MsgWrite's writers, without growing the output field by field.
#include <QByteArray>
#include <QString>
#include <charconv>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "platform/Cp1252.h"
#include "platform/WireFormat.h"
#include "protocol/framework/FrameLimits.h"

// A tag as written: its digits and '=', ready to copy.
struct WireTag {
    char text[15] = {};
    quint8 len = 0;
    WireTag() = default;
    // constexpr: a table of the tags a writer uses on every frame is made when the program is.
    explicit constexpr WireTag(int tag)
    {
        char digits[12] = {};
        int n = 0;
        // Digits of the magnitude in an unsigned value: INT_MIN has no positive int.
        quint32 v = tag < 0 ? 0u - quint32(tag) : quint32(tag);
        do {
            digits[n++] = char('0' + v % 10);
            v /= 10;
        } while (v);
        int at = 0;
        if (tag < 0) text[at++] = '-';
        while (n) text[at++] = digits[--n];
        text[at++] = '=';
        len = quint8(at);
    }
};

class FieldWriter {
public:
    explicit FieldWriter(QByteArray& out) : m_out(out), m_len(out.size()) {}
    ~FieldWriter() { Finish(); }
    FieldWriter(const FieldWriter&) = delete;
    FieldWriter& operator=(const FieldWriter&) = delete;

    // Gives the output its real length; the writer may go on afterwards.
    void Finish()
    {
        if (m_data) {
            // The storage is the output's own and holds m_len bytes and the zero after them: its
            // length is set in place, without a call.
            QByteArray::DataPointer& d = m_out.data_ptr();
            d.size = m_len;
            m_data[m_len] = 0;
        } else if (m_out.size() != m_len) {
            m_out.resize(m_len);
        }
        m_data = nullptr; // the next field takes its storage again
        m_room = 0;
    }
    // Starts the output again from nothing, its storage kept.
    void Clear() { m_len = 0; }
    // The bytes written so far (the output's length once finished).
    qsizetype Size() const { return m_len; }
    const char* Data() const { return m_out.constData(); }
    // Bytes as they are, and n copies of c.
    void Raw(const char* bytes, qsizetype n)
    {
        char* p = Room(n);
        memcpy(p, bytes, size_t(n));
        Commit(p + n);
    }
    void Fill(char c, qsizetype n)
    {
        char* p = Room(n);
        memset(p, c, size_t(n));
        Commit(p + n);
    }

    void Int(int tag, qint64 value) { Int(WireTag(tag), value); }
    void UInt(int tag, quint64 value) { UInt(WireTag(tag), value); }
    void Char(int tag, char value) { Char(WireTag(tag), value); }
    void Flag(int tag) { Char(WireTag(tag), '1'); }
    void Double(int tag, double value, int precision, bool nudge, char format = 'g')
    {
        Double(WireTag(tag), value, precision, nudge, format);
    }
    void Text(int tag, const QString& value) { Text(WireTag(tag), value); }

    // 32-bit values have their own overloads: their digits are cheaper to make.
    void Int(const WireTag& tag, qint32 value) { Number(tag, value); }
    void UInt(const WireTag& tag, quint32 value) { Number(tag, value); }
    void Int(const WireTag& tag, qint64 value) { Number(tag, value); }
    void UInt(const WireTag& tag, quint64 value) { Number(tag, value); }
    void Char(const WireTag& tag, char value) { Commit(PutChar(Room(CharRoom), tag, value)); }
    void Flag(const WireTag& tag) { Char(tag, '1'); }
    // value + 1e-15 (when nudge) with "%.<precision>lg" (format 'g') or "%.<precision>lf" ('f').
    void Double(const WireTag& tag, double value, int precision, bool nudge, char format = 'g')
    {
        if (format == 'g') {
            Commit(PutDouble(Room(DoubleRoom), tag, value, precision, nudge));
            return;
        }
        char* p = Tag(Room(DoubleRoom), tag);
        const double v = nudge ? value + 1e-15 : value;
        const auto r = std::to_chars(p, p + 400, v, std::chars_format::fixed, precision);
        if (r.ec != std::errc()) {
            Commit(p);
            Finish();
            Wire::AppendDouble(m_out, v, precision, format); // beyond 400 characters
            m_len = m_out.size();
            m_room = 0;
            p = Room(1);
        } else {
            p = r.ptr;
        }
        *p++ = '~';
        Commit(p);
    }
    // As MsgWrite::Text, which calls it: converted, cut at 65,535 bytes, '~' and zero bytes left out,
    // nothing at all when nothing is left.
    void Text(const WireTag& tag, const QString& value)
    {
        if (!value.isEmpty()) Commit(PutText(Room(TextRoom(value)), tag, value));
    }

    // Writing at a cursor: Cursor() and Limit() bound the room there is, Ensure(n) makes room for n
    // more bytes (the cursor taken first with Advance, and read again after), Advance(p) takes the
    // bytes up to p. The Put writers write one field at p, within the room their kind needs, and
    // return its end (p itself when nothing is written): a table's fields go one after another
    // without the writer's length going through memory at each.
    char* Cursor() const { return m_data + m_len; }
    char* Limit() const { return m_data + m_room; }
    void Ensure(qsizetype n) { Room(n); }
    void Advance(char* p) { Commit(p); }
    static constexpr qsizetype TagRoom = 15; // sizeof(WireTag::text)
    static constexpr qsizetype NumberRoom = TagRoom + 22, CharRoom = TagRoom + 2, DoubleRoom = TagRoom + 401;
    static qsizetype TextRoom(const QString& value) { return TagRoom + qMin<qsizetype>(value.size(), Frame::MaxTextBytes) + 1; }
    template <class T> static char* PutNumber(char* p, const WireTag& tag, T value)
    {
        p = Tag(p, tag);
        p = std::to_chars(p, p + 21, value).ptr;
        *p++ = '~';
        return p;
    }
    static char* PutChar(char* p, const WireTag& tag, char value)
    {
        if (value == '~' || value == 0) return p;
        p = Tag(p, tag);
        *p++ = value;
        *p++ = '~';
        return p;
    }
    // Format 'g' only.
    static char* PutDouble(char* p, const WireTag& tag, double value, int precision, bool nudge)
    {
        p = FormatDouble(Tag(p, tag), nudge ? value + 1e-15 : value, precision);
        *p++ = '~';
        return p;
    }
    // Nothing when nothing of the text is left.
    static char* PutText(char* p, const WireTag& tag, const QString& value)
    {
        // A short text of plain characters, the common one, here: up to sixteen units in one or two
        // overlapping loads, none of them '~', zero or from 0x80 up. Any other takes the general way.
        const qsizetype n = value.size();
        const char16_t* src = reinterpret_cast<const char16_t*>(value.constData());
        char* const text = Tag(p, tag);
#ifdef __SSE2__
        if (n >= 4 && n <= 16) {
            const bool eight = n >= 8;
            const int step = eight ? 8 : 4; // the units of each load
            const auto load = [eight](const char16_t* at) {
                return eight ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(at))
                             : _mm_loadl_epi64(reinterpret_cast<const __m128i*>(at));
            };
            // Packed with unsigned saturation: a unit from 0x80 up gives a byte with the high bit set,
            // one from 0x8000 up a zero byte; either fails the test, as '~' and zero do.
            const __m128i first = load(src), last = load(src + n - step);
            const __m128i bytes = eight ? _mm_packus_epi16(first, last)
                                        : _mm_packus_epi16(_mm_unpacklo_epi64(first, last), first);
            const int bad = _mm_movemask_epi8(bytes) | _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('~'))) |
                            _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_setzero_si128()));
            if (!(bad & (eight ? 0xFFFF : 0xFF))) {
                if (eight) {
                    _mm_storel_epi64(reinterpret_cast<__m128i*>(text), bytes);
                    _mm_storel_epi64(reinterpret_cast<__m128i*>(text + n - 8), _mm_unpackhi_epi64(bytes, bytes));
                } else {
                    const quint64 both = quint64(_mm_cvtsi128_si64(bytes));
                    const quint32 head = quint32(both), tail = quint32(both >> 32);
                    memcpy(text, &head, 4);
                    memcpy(text + n - 4, &tail, 4);
                }
                text[n] = '~';
                return text + n + 1;
            }
        } else
#endif
        if (n > 0 && n < 4) {
            int i = 0;
            for (; i < n; ++i) {
                const char16_t ch = src[i];
                if (ch >= 0x80 || ch == '~' || ch == 0) break;
                text[i] = char(ch);
            }
            if (i == n) {
                text[n] = '~';
                return text + n + 1;
            }
        }
        return PutOtherText(p, tag, value);
    }
    // Any text, as PutText writes it.
    static char* PutOtherText(char* p, const WireTag& tag, const QString& value);

    // "%.<precision>lg" of value, as Wire::AppendDouble writes it; returns the end.
    static char* FormatDouble(char* p, double value, int precision);
    // The eight decimal digits of hi * 10000 + lo (hi and lo below 10000), zeros in front, as the
    // values 0 to 9 one a byte, the first digit in the lowest byte: both halves at once, in a few
    // multiplications rather than a division a digit.
    static constexpr quint64 Digits8(quint32 hi, quint32 lo)
    {
        const quint64 merged = quint64(hi) | (quint64(lo) << 32);
        const quint64 top = ((merged * 10486u) >> 20) & ((quint64(0x7F) << 32) | 0x7F); // / 100
        const quint64 bottom = merged - 100 * top;                                      // % 100
        const quint64 hundreds = (bottom << 16) + top;
        quint64 tens = (hundreds * 103u) >> 10; // / 10
        tens &= (quint64(0xF) << 48) | (quint64(0xF) << 32) | (quint64(0xF) << 16) | 0xF;
        return tens + ((hundreds - 10 * tens) << 8);
    }
    static constexpr quint64 AsciiZeros = 0x3030303030303030ull;

private:
    // Storage for n more bytes. The output's storage is taken (detached, grown) once, not at every field.
    char* Room(qsizetype n)
    {
        if (m_len + n > m_room) Grow(n);
        return m_data + m_len;
    }
    void Grow(qsizetype n);
    static_assert(TagRoom == sizeof(WireTag::text));
    template <class T> void Number(const WireTag& tag, T value) { Commit(PutNumber(Room(NumberRoom), tag, value)); }
    void Commit(char* p) { m_len = p - m_data; }
    static char* Tag(char* p, const WireTag& tag)
    {
        memcpy(p, tag.text, sizeof tag.text);
        return p + tag.len;
    }

    QByteArray& m_out;
    qsizetype m_len;
    // The output's storage while the writer holds it (detached, its own): m_room bytes from m_data,
    // all the storage there is, of which the output's length counts only what was there before.
    char* m_data = nullptr;
    qsizetype m_room = 0;
};
