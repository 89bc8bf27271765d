#include "protocol/framework/FieldTable.h"

#include <algorithm>
#include <cstring>
#include <new>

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

void FieldTableCore::Build()
{
    int maxTag = 0;
    for (const FieldEntry& d : m_defs) maxTag = std::max(maxTag, d.tag);
    m_index.assign(size_t(maxTag) + 1, -1);
    m_texts.clear();
    for (size_t i = 0; i < m_defs.size(); ++i) {
        FieldEntry& d = m_defs[i];
        d.wireTag = WireTag(d.tag);
        d.tagWord = d.tagMask = 0;
        if (d.kind == FieldKind::Text && std::none_of(m_texts.begin(), m_texts.end(), [this, &d](quint16 t) {
                return m_defs[t].offset == d.offset;
            }))
            m_texts.push_back(quint16(i));
        if (m_index[size_t(d.tag)] >= 0) continue;
        m_index[size_t(d.tag)] = qint16(i);
        if (d.wireTag.len < 8) {
            d.tagMask = (quint64(1) << (8 * d.wireTag.len)) - 1;
            memcpy(&d.tagWord, d.wireTag.text, 8);
            d.tagWord &= d.tagMask;
        }
    }
}

// Writes the field d of o (a field of a built table: its tag is prepared).
[[gnu::always_inline]] static inline void EncodeField(const FieldEntry& d, const void* o, FieldWriter& out)
{
    if (d.when && !WhenHolds(d, o)) return;
    // The common kinds first, as plain tests: they predict better than one jump by kind.
    if (d.kind == FieldKind::Text) {
        const QString& v = Member<QString>(o, d);
        if (d.always || d.unsetText.isEmpty() || v != d.unsetText) out.Text(d.wireTag, v);
        return;
    }
    if (d.kind == FieldKind::Int) {
        const qint32 v = Member<qint32>(o, d);
        if (d.always || v != d.unsetInt) out.Int(d.wireTag, v);
        return;
    }
    switch (d.kind) {
    case FieldKind::Text:
    case FieldKind::Int:
        break; // written above
    case FieldKind::UInt: {
        const quint32 v = Member<quint32>(o, d);
        if (d.always || v != d.unsetUInt) out.UInt(d.wireTag, v);
        break;
    }
    case FieldKind::Char: {
        const char v = Member<char>(o, d);
        if (d.always || v != d.unsetChar) out.Char(d.wireTag, v);
        break;
    }
    case FieldKind::Double: {
        const double v = Member<double>(o, d);
        if (d.notNegative) {
            if (v >= 0) out.Double(d.wireTag, v, d.precision, d.nudge && v != 0, d.doubleFormat);
        } else if (d.always || !(v == d.unsetDouble)) {
            out.Double(d.wireTag, v, d.precision, d.nudge, d.doubleFormat);
        }
        break;
    }
    case FieldKind::Flag: {
        const bool v = Member<bool>(o, d);
        if (!d.always && v == d.unsetFlag) break; // a flag that is on when unset is written only when off
        if (v) out.Flag(d.wireTag);
        else out.Char(d.wireTag, '0');
        break;
    }
    case FieldKind::TextList:
        for (const QString& t : Member<QStringList>(o, d)) out.Text(d.wireTag, t);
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

void FieldTableCore::Encode(const void* o, FieldWriter& w) const
{
    for (const FieldEntry& d : m_defs) EncodeField(d, o, w);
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
    QArrayData* block = nullptr;
    int holders = 0;
    for (quint16 t : m_texts) {
        QArrayData* h = Member<QString>(o, m_defs[t]).data_ptr().d_ptr();
        if (!h) continue;
        if (!block) block = h;
        holders += h == block;
    }
    // Acquire: a holder on another thread that let go of the block is done with it.
    if (!block || block->ref_.loadAcquire() != holders) return;
    for (quint16 t : m_texts) {
        QStringPrivate& data = Member<QString>(o, m_defs[t]).data_ptr();
        if (data.d_ptr() == block) new (&data) QStringPrivate(); // its reference goes with the block
    }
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
    const FieldEntry* next = m_defs.data(); // the field expected next
    const FieldEntry* const last = m_defs.data() + m_defs.size();
    for (;;) {
        // A message's fields mostly come in table order: when the bytes at p begin with
        // the next field's tag, only its value needs reading.
        if (next < last && end - p >= 8) {
            quint64 w;
            memcpy(&w, p, 8);
            if (next->tagMask && (w & next->tagMask) == next->tagWord) {
                const char* value = p + next->wireTag.len;
                const int len = ScanMsgValue(value, end, limit);
                if (len < 0) return false;
                f.tag = next->tag;
                f.value = value;
                f.len = len;
                p = value + len + 1;
                DecodeValue(o, *next, f, &texts);
                ++next;
                continue;
            }
        }
        const int n = ParseMsgField(p, end, f, limit);
        if (n == 0) return true;
        if (n < 0) return false;
        p += n;
        if (const FieldEntry* d = Find(f.tag)) {
            DecodeValue(o, *d, f, &texts);
            next = d + 1;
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
