#include "protocol/framework/FieldTable.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <new>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

template <class T> T& Member(void* o, const FieldEntry& d)
{
    return d.Ref<T>(o);
}
template <class T> const T& Member(const void* o, const FieldEntry& d)
{
    return d.Ref<T>(o);
}

bool WhenHolds(const FieldEntry& d, const void* o)
{
    return !d.when || d.whenCall(d.when, static_cast<const char*>(o) + d.whenOffset);
}

// The unset text as a string: it refers to the static text, nothing is copied.
QString UnsetTextOf(const FieldEntry& d)
{
    if (d.unsetText.isEmpty()) return QString();
    return QString::fromRawData(reinterpret_cast<const QChar*>(d.unsetText.utf16()), d.unsetText.size());
}

} // namespace

FieldTableCore::EncodeProbe FieldTableCore::ProbeOf(const FieldEntry& e)
{
    const EncodeProbe own{0, 1, 0, EncodeOp::Rules}; // (v & 0) != 1: the field's own rules decide
    if (e.when || e.always) return own;
    // The tested part: its end from the member's start, its width and its bits when unset.
    qsizetype end = 0, width = 0;
    quint64 unset = 0, mask = ~quint64(0);
    EncodeOp op = EncodeOp::Rules;
    switch (e.kind) {
    case FieldKind::Text:
        if (!e.unsetText.isEmpty()) return own;
        op = EncodeOp::Text;
        [[fallthrough]]; // an empty text, as an empty list, writes nothing
    case FieldKind::TextList:
        static_assert(sizeof(QString) == 24 && sizeof(QStringList) == 24); // size last
        end = 24, width = 8;
        break;
    case FieldKind::Int: end = width = 4, unset = quint32(e.unsetInt), op = EncodeOp::Int; break;
    case FieldKind::UInt: end = width = 4, unset = e.unsetUInt, op = EncodeOp::UInt; break;
    case FieldKind::Char: end = width = 1, unset = quint8(e.unsetChar), op = EncodeOp::Char; break;
    case FieldKind::Flag: end = width = 1, unset = e.unsetFlag ? 1 : 0, op = EncodeOp::Flag; break;
    case FieldKind::Double:
        if (e.notNegative || std::isnan(e.unsetDouble)) return own;
        if (e.doubleFormat == 'g') op = EncodeOp::DoubleG;
        end = width = 8;
        if (e.unsetDouble == 0) mask >>= 1; // -0 equals 0; any NaN has bits beside the sign
        else unset = std::bit_cast<quint64>(e.unsetDouble);
        break;
    }
    // Eight bytes ending at the part's end, or the object's first eight for a part within them.
    const qsizetype partEnd = qsizetype(e.offset) + end;
    const qsizetype at = partEnd < 8 ? 0 : partEnd - 8;
    const int shift = int(partEnd - width - at) * 8; // where the part's bytes lie in the word
    EncodeProbe p;
    p.at = quint32(at);
    p.mask = shift ? (mask << shift) : mask;
    p.unset = shift ? (unset << shift) : unset;
    p.op = op;
    return p;
}

void FieldTableCore::Build(size_t objectSize)
{
    int maxTag = 0;
    for (const FieldEntry& d : m_defs) maxTag = std::max(maxTag, d.tag);
    m_index.assign(size_t(maxTag) + 1, -1);
    m_texts.clear();
    m_probeAt.clear();
    m_probeMask.clear();
    m_probeUnset.clear();
    m_ops.clear();
    // The probes read eight bytes of the object: one of fewer is left to the fields' own rules.
    m_probeAll = objectSize < 8;
    m_routingTags = 0;
    for (const FieldEntry& e : m_defs) {
        if (const quint32 bit = CBaseMsg::RoutingTagBit(e.tag); bit != CBaseMsg::OtherTag) m_routingTags |= bit;
        const EncodeProbe p = m_probeAll ? EncodeProbe{0, 1, 0, EncodeOp::Rules} : ProbeOf(e);
        m_probeAt.push_back(p.at);
        m_probeMask.push_back(p.mask);
        m_probeUnset.push_back(p.unset);
        m_ops.push_back(p.op);
    }
    while (m_probeAt.size() % 8) { // (v & 0) == 0: the object's first eight bytes, never written
        m_probeAt.push_back(0);
        m_probeMask.push_back(0);
        m_probeUnset.push_back(0);
    }
    m_after = std::make_unique<std::atomic<qint16>[]>(m_defs.size() + 1);
    for (size_t i = 0; i <= m_defs.size(); ++i) m_after[i].store(qint16(i), std::memory_order_relaxed);
    for (size_t i = 0; i < m_defs.size(); ++i) {
        FieldEntry& d = m_defs[i];
        d.wireTag = WireTag(d.tag);
        d.tagWord = d.tagMask = 0;
        if (d.kind == FieldKind::Text && std::find(m_texts.begin(), m_texts.end(), d.offset) == m_texts.end())
            m_texts.push_back(d.offset);
        if (m_index[size_t(d.tag)] >= 0) continue;
        m_index[size_t(d.tag)] = qint16(i);
        if (d.wireTag.len < 8) {
            d.tagMask = (quint64(1) << (8 * d.wireTag.len)) - 1;
            memcpy(&d.tagWord, d.wireTag.text, 8);
            d.tagWord &= d.tagMask;
        }
    }
}

namespace {

// The writer's cursor while a table's fields are written: where the next field goes and the end
// of the room there, kept out of the writer (in registers) from field to field.
struct Cursor {
    FieldWriter& w;
    char* p;
    char* limit;
    explicit Cursor(FieldWriter& writer) : w(writer)
    {
        w.Ensure(0);
        p = w.Cursor();
        limit = w.Limit();
    }
    void Room(qsizetype n)
    {
        if (limit - p < n) [[unlikely]] {
            w.Advance(p);
            w.Ensure(n);
            Reload();
        }
    }
    void Reload()
    {
        p = w.Cursor();
        limit = w.Limit();
    }
};

} // namespace

// Writes the field d of o (a field of a built table: its tag is prepared).
// Out of line: few fields keep to their own rules, and the loop over the probed ones stays small.
[[gnu::noinline]] static void EncodeField(const FieldEntry& d, const void* o, Cursor& c)
{
    if (d.when && !WhenHolds(d, o)) return;
    // The common kinds first, as plain tests: they predict better than one jump by kind.
    if (d.kind == FieldKind::Text) {
        const QString& v = Member<QString>(o, d);
        if (!v.isEmpty() && (d.always || d.unsetText.isEmpty() || v != d.unsetText)) {
            c.Room(FieldWriter::TextRoom(v));
            c.p = FieldWriter::PutText(c.p, d.wireTag, v);
        }
        return;
    }
    if (d.kind == FieldKind::Int) {
        const qint32 v = Member<qint32>(o, d);
        if (d.always || v != d.unsetInt) {
            c.Room(FieldWriter::NumberRoom);
            c.p = FieldWriter::PutNumber(c.p, d.wireTag, v);
        }
        return;
    }
    switch (d.kind) {
    case FieldKind::Text:
    case FieldKind::Int:
        break; // written above
    case FieldKind::UInt: {
        const quint32 v = Member<quint32>(o, d);
        if (d.always || v != d.unsetUInt) {
            c.Room(FieldWriter::NumberRoom);
            c.p = FieldWriter::PutNumber(c.p, d.wireTag, v);
        }
        break;
    }
    case FieldKind::Char: {
        const char v = Member<char>(o, d);
        if (d.always || v != d.unsetChar) {
            c.Room(FieldWriter::CharRoom);
            c.p = FieldWriter::PutChar(c.p, d.wireTag, v);
        }
        break;
    }
    case FieldKind::Double: {
        const double v = Member<double>(o, d);
        bool nudge = d.nudge;
        if (d.notNegative) {
            if (!(v >= 0)) break;
            nudge = nudge && v != 0;
        } else if (!d.always && v == d.unsetDouble) {
            break;
        }
        if (d.doubleFormat == 'g') {
            c.Room(FieldWriter::DoubleRoom);
            c.p = FieldWriter::PutDouble(c.p, d.wireTag, v, d.precision, nudge);
        } else {
            c.w.Advance(c.p);
            c.w.Double(d.wireTag, v, d.precision, nudge, d.doubleFormat);
            c.Reload();
        }
        break;
    }
    case FieldKind::Flag: {
        const bool v = Member<bool>(o, d);
        if (!d.always && v == d.unsetFlag) break; // a flag that is on when unset is written only when off
        c.Room(FieldWriter::CharRoom);
        c.p = FieldWriter::PutChar(c.p, d.wireTag, v ? '1' : '0');
        break;
    }
    case FieldKind::TextList:
        for (const QString& t : Member<QStringList>(o, d)) {
            if (t.isEmpty()) continue;
            c.Room(FieldWriter::TextRoom(t));
            c.p = FieldWriter::PutText(c.p, d.wireTag, t);
        }
        break;
    }
}

qsizetype FieldTableCore::Encode(const void* o, QByteArray& out) const
{
    const qsizetype start = out.size();
    FieldWriter w(out);
    Encode(o, w);
    w.Finish();
    return out.size() - start;
}

quint64 FieldTableCore::ProbeWrites(const char* base, size_t first, size_t n) const
{
    const quint32* const at = m_probeAt.data() + first;
    const quint64* const mask = m_probeMask.data() + first;
    const quint64* const unset = m_probeUnset.data() + first;
#ifdef __SSE2__
    // Eight fields a step, two to a register: their eight bytes side by side, masked, against their
    // unset bits. Each half of a field's word tells whether it is as unset, in a bit of its own;
    // the field is written unless both are.
    static_assert(__STDCPP_DEFAULT_NEW_ALIGNMENT__ >= 16); // the masks of two fields are one aligned load
    const __m128i zero = _mm_setzero_si128();
    const auto pair = [&](size_t k) {
        const __m128i words = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(base + at[k])),
                                                 _mm_loadl_epi64(reinterpret_cast<const __m128i*>(base + at[k + 1])));
        const __m128i diff =
            _mm_xor_si128(_mm_and_si128(words, _mm_load_si128(reinterpret_cast<const __m128i*>(mask + k))),
                          _mm_load_si128(reinterpret_cast<const __m128i*>(unset + k)));
        return _mm_cmpeq_epi32(diff, zero);
    };
    quint64 same = 0;
    for (size_t k = 0; k < n; k += 8) {
        const __m128i bytes =
            _mm_packs_epi16(_mm_packs_epi32(pair(k), pair(k + 2)), _mm_packs_epi32(pair(k + 4), pair(k + 6)));
        same |= quint64(unsigned(_mm_movemask_epi8(bytes))) << (2 * k);
    }
    quint64 writes = ~(same & (same >> 1)) & 0x5555555555555555ull;
#else
    quint64 writes = 0;
    for (size_t i = 0; i < n; ++i) {
        quint64 v;
        memcpy(&v, base + at[i], sizeof v);
        writes |= quint64((v & mask[i]) != unset[i]) << (2 * i);
    }
#endif
    return n < 32 ? writes & ((quint64(1) << (2 * n)) - 1) : writes;
}

void FieldTableCore::Encode(const void* o, FieldWriter& w) const
{
    const char* const base = static_cast<const char*>(o);
    const size_t count = m_defs.size();
    Cursor c(w);
    // Thirty-two fields at a time: which of them write (bit 2i for the field i), then those in table order.
    for (size_t first = 0; first < count; first += 32) {
        const size_t n = std::min<size_t>(32, count - first);
        quint64 writes = m_probeAll ? 0x5555555555555555ull & (n == 32 ? ~quint64(0) : (quint64(1) << (2 * n)) - 1)
                                    : ProbeWrites(base, first, n);
        const FieldEntry* const defs = m_defs.data() + first;
        const EncodeOp* const ops = m_ops.data() + first;
        for (; writes; writes &= writes - 1) {
            const size_t i = size_t(std::countr_zero(writes)) / 2;
            const FieldEntry& d = defs[i];
            switch (ops[i]) {
            case EncodeOp::Rules: EncodeField(d, o, c); break;
            case EncodeOp::Text: {
                const QString& v = Member<QString>(o, d);
                c.Room(FieldWriter::TextRoom(v));
                c.p = FieldWriter::PutText(c.p, d.wireTag, v);
                break;
            }
            case EncodeOp::Int:
                c.Room(FieldWriter::NumberRoom);
                c.p = FieldWriter::PutNumber(c.p, d.wireTag, Member<qint32>(o, d));
                break;
            case EncodeOp::UInt:
                c.Room(FieldWriter::NumberRoom);
                c.p = FieldWriter::PutNumber(c.p, d.wireTag, Member<quint32>(o, d));
                break;
            case EncodeOp::Char:
                c.Room(FieldWriter::CharRoom);
                c.p = FieldWriter::PutChar(c.p, d.wireTag, Member<char>(o, d));
                break;
            case EncodeOp::Flag:
                c.Room(FieldWriter::CharRoom);
                c.p = FieldWriter::PutChar(c.p, d.wireTag, Member<bool>(o, d) ? '1' : '0');
                break;
            case EncodeOp::DoubleG:
                c.Room(FieldWriter::DoubleRoom);
                c.p = FieldWriter::PutDouble(c.p, d.wireTag, Member<double>(o, d), d.precision, d.nudge);
                break;
            }
        }
    }
    w.Advance(c.p);
}

// Sets the member of the field d of o from f's value.
[[gnu::always_inline]] static inline void DecodeValue(void* o, const FieldEntry& d, const MsgField& f,
                                                     TextBatch* batch)
{
    // The common kinds first, as plain tests: they predict better than one jump by kind.
    if (d.kind == FieldKind::Text && batch) {
        batch->Add(&Member<QString>(o, d), f.value, f.len);
        return;
    }
    if (d.kind == FieldKind::Int) {
        Member<qint32>(o, d) = MsgRead::Int(f);
        return;
    }
    switch (d.kind) {
    case FieldKind::Text:
        if (batch) batch->Add(&Member<QString>(o, d), f.value, f.len);
        else Member<QString>(o, d) = MsgRead::Text(f);
        break;
    case FieldKind::Int: break; // read above
    case FieldKind::UInt: Member<quint32>(o, d) = MsgRead::UInt(f); break;
    case FieldKind::Char: Member<char>(o, d) = MsgRead::Char(f); break;
    case FieldKind::Double: Member<double>(o, d) = MsgRead::Double(f); break;
    case FieldKind::Flag:
        Member<bool>(o, d) =
            d.flagOnPresence || (d.flagFirstChar ? MsgRead::Char(f) == '1' : MsgRead::FlagIsOne(f));
        break;
    case FieldKind::TextList: Member<QStringList>(o, d).append(MsgRead::Text(f)); break;
    }
}

bool FieldTableCore::Decode(void* o, const MsgField& f, TextBatch* batch) const
{
    const FieldEntry* d = Find(f.tag);
    if (!d) return false;
    DecodeValue(o, *d, f, batch);
    return true;
}

void FieldTableCore::ReleaseTexts(void* o) const
{
    char* const base = static_cast<char*>(o);
    const auto text = [base](quint32 at) -> QStringPrivate& { return reinterpret_cast<QString*>(base + at)->data_ptr(); };
    const quint32* t = m_texts.data();
    const quint32* const end = t + m_texts.size();
    while (t < end && !text(*t).d_ptr()) ++t;
    if (t == end) return;
    QArrayData* const block = text(*t).d_ptr();
    // The members holding the block let go of it, all in one step. Acquire: a holder on another
    // thread that let go of the block is done with it. Once the members found hold every reference
    // there is, none after them can hold the block.
    const int refs = block->ref_.loadAcquire();
    int holders = 0;
    const auto letGo = [&](quint32 at) {
        QStringPrivate& data = text(at);
        if (data.d_ptr() != block) return;
        new (&data) QStringPrivate(); // its reference goes below
        ++holders;
    };
    // Four members a step while none of them holds the block, the common case between holders.
    while (end - t >= 4 && holders < refs) {
        if (text(t[0]).d_ptr() != block && text(t[1]).d_ptr() != block && text(t[2]).d_ptr() != block &&
            text(t[3]).d_ptr() != block) {
            t += 4;
            continue;
        }
        for (const quint32* const stop = t + 4; t < stop; ++t) letGo(*t);
    }
    for (; t < end && holders < refs; ++t) letGo(*t);
    // When the members held every reference, nobody else can be counting: the block goes without an
    // atomic step (a locked instruction waits for every store before it).
    if (holders == refs || block->ref_.fetchAndSubOrdered(holders) == holders)
        QTypedArrayData<char16_t>::deallocate(block);
}

void FieldTableCore::Copy(void* dst, const void* src) const
{
    for (const FieldEntry& d : m_defs) {
        switch (d.kind) {
        case FieldKind::Text: Member<QString>(dst, d) = Member<QString>(src, d); break;
        case FieldKind::Int: Member<qint32>(dst, d) = Member<qint32>(src, d); break;
        case FieldKind::UInt: Member<quint32>(dst, d) = Member<quint32>(src, d); break;
        case FieldKind::Char: Member<char>(dst, d) = Member<char>(src, d); break;
        case FieldKind::Double: Member<double>(dst, d) = Member<double>(src, d); break;
        case FieldKind::Flag: Member<bool>(dst, d) = Member<bool>(src, d); break;
        case FieldKind::TextList: Member<QStringList>(dst, d) = Member<QStringList>(src, d); break;
        }
    }
}

void FieldTableCore::Reset(void* o) const
{
    for (const FieldEntry& d : m_defs) {
        switch (d.kind) {
        case FieldKind::Text: Member<QString>(o, d) = UnsetTextOf(d); break;
        case FieldKind::Int: Member<qint32>(o, d) = d.unsetInt; break;
        case FieldKind::UInt: Member<quint32>(o, d) = d.unsetUInt; break;
        case FieldKind::Char: Member<char>(o, d) = d.unsetChar; break;
        case FieldKind::Double: Member<double>(o, d) = d.unsetDouble; break;
        case FieldKind::Flag: Member<bool>(o, d) = d.unsetFlag; break;
        case FieldKind::TextList: Member<QStringList>(o, d).clear(); break;
        }
    }
}

bool FieldTableCore::DecodeBody(void* o, const char* p, const char* end, Other other, void* context,
                                int limit) const
{
    MsgField f;
    TextBatch texts; // the members are set before other runs and before returning
    const FieldEntry* const defs = m_defs.data();
    const size_t count = m_defs.size();
    std::atomic<qint16>* const after = m_after.get();
    size_t at = 0; // where the guess of the next field is kept: after the last field of the table read
    for (;;) {
        // When the bytes at p begin with the tag of the field guessed, only its value needs reading.
        const size_t guess = size_t(after[at].load(std::memory_order_relaxed));
        if (guess < count && end - p >= 8) {
            const FieldEntry& next = defs[guess];
            quint64 w;
            memcpy(&w, p, 8);
            if (next.tagMask && (w & next.tagMask) == next.tagWord) {
                const char* value = p + next.wireTag.len;
                const int len = ScanMsgValue(value, end, limit);
                if (len < 0) return false;
                f.tag = next.tag;
                f.value = value;
                f.len = len;
                p = value + len + 1;
                DecodeValue(o, next, f, &texts);
                at = guess + 1;
                continue;
            }
        }
        const int n = ParseMsgField(p, end, f, limit);
        if (n == 0) return true;
        if (n < 0) return false;
        p += n;
        if (const FieldEntry* d = Find(f.tag)) {
            DecodeValue(o, *d, f, &texts);
            const size_t found = size_t(d - defs);
            if (found != guess) after[at].store(qint16(found), std::memory_order_relaxed);
            at = found + 1;
            continue;
        }
        texts.Flush();
        if (!other(context, f, p, end)) return false;
    }
}

int FieldTableCore::DecodeItem(void* o, const char* p, const char* end, int closeTag, int closeTag2,
                               int limit) const
{
    TextBatch texts;
    return ReadItemFields(p, end, closeTag, closeTag2, limit, [&](const MsgField& f) {
        if (const FieldEntry* d = Find(f.tag)) DecodeValue(o, *d, f, &texts);
    });
}
