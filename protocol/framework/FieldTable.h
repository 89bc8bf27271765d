#pragma once
// Declarative field tables: one table per message or item class lists its
// fields (tag, kind, member, unset value, when written, precision), and the same
// table drives Encode, Decode and Reset, so that the three cannot drift apart.
//
//   static const FieldTable<CFooMsg>& Table() {
//       static const FieldTable<CFooMsg> t{{
//           FText(MsgTags::Acct, &CFooMsg::m_Acct),
//           FInt(MsgTags::Display, &CFooMsg::m_Display).Unset(-1),
//           FDouble(MsgTags::NetLiq, &CFooMsg::m_NetLiq).Precision(12),
//           FFlag(MsgTags::CoverPos, &CFooMsg::m_CoverPos).ReadOnPresence(),
//       }};
//       return t;
//   }
//
// A field is written in table order when its value differs from its unset value
// (a double whenever !(value == unset), so NaN is written), or always when marked
// Always(); When(fn) adds a condition of its own. A text list writes one field
// per text and reads one text per field. A flag whose unset value is on is written
// as 0 when off and not at all when on. A double marked NotNegative() is written
// when 0 or more, 0 as "0" (without the nudge).
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <initializer_list>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

#include "protocol/framework/BaseMsg.h"
#include "protocol/framework/FieldWriter.h"
#include "protocol/framework/TextBatch.h"

enum class FieldKind : quint8 { Text, Int, UInt, Char, Double, Flag, TextList };

// How a field is written and read, whatever member holds it.
struct FieldRules {
    int tag = 0;
    WireTag wireTag; // set by the table
    // The table's first field of its tag: its tag text as a word and the mask of its bytes,
    // for reading fields that come in table order (zero when the field is not the first).
    quint64 tagWord = 0;
    quint64 tagMask = 0;
    FieldKind kind = FieldKind::Int;
    QString unsetText; // a text equal to it is not written; Reset sets it
    qint32 unsetInt = 0;
    quint32 unsetUInt = 0;
    char unsetChar = 0;
    double unsetDouble = 0;
    bool unsetFlag = false;
    quint8 precision = 10;
    bool nudge = true;
    bool always = false;
    bool flagAsChar = false; // "%d=%c~" with '1'/'0' instead of "%d=1~"
    bool flagOnPresence = false;
    bool flagFirstChar = false; // a flag that is set when its value begins with '1'
    char doubleFormat = 'g';    // 'f' for a fixed number of decimals
    bool notNegative = false;
};

template <class C>
struct FieldDef : FieldRules {
    union {
        QString C::*text;
        qint32 C::*i;
        quint32 C::*u;
        char C::*c;
        double C::*d;
        bool C::*f;
        QStringList C::*texts;
    } m{};
    bool (*when)(const C&) = nullptr;

    FieldDef UnsetText(const QString& v) const { auto r = *this; r.unsetText = v; return r; }
    FieldDef Unset(qint32 v) const { auto r = *this; r.unsetInt = v; r.unsetUInt = quint32(v); return r; }
    FieldDef UnsetChar(char v) const { auto r = *this; r.unsetChar = v; return r; }
    FieldDef UnsetDouble(double v) const { auto r = *this; r.unsetDouble = v; return r; }
    FieldDef UnsetFlag(bool v) const { auto r = *this; r.unsetFlag = v; return r; }
    FieldDef Precision(int p) const { auto r = *this; r.precision = quint8(p); return r; }
    FieldDef NoNudge() const { auto r = *this; r.nudge = false; return r; }
    // Written even when unset (a flag then writes 0).
    FieldDef Always() const { auto r = *this; r.always = true; return r; }
    FieldDef AsChar() const { auto r = *this; r.flagAsChar = true; return r; }
    // A flag that is set by its tag's presence, whatever the value.
    FieldDef ReadOnPresence() const { auto r = *this; r.flagOnPresence = true; return r; }
    FieldDef ReadFirstChar() const { auto r = *this; r.flagFirstChar = true; return r; }
    // "%.<precision>lf" instead of "%.<precision>lg".
    FieldDef Fixed() const { auto r = *this; r.doubleFormat = 'f'; return r; }
    FieldDef When(bool (*fn)(const C&)) const { auto r = *this; r.when = fn; return r; }
    // A double written when 0 or more, whatever its unset value; 0 is written as "0".
    FieldDef NotNegative() const { auto r = *this; r.notNegative = true; return r; }
};

template <class C> FieldDef<C> FText(int tag, QString C::*m) { FieldDef<C> d; d.tag = tag; d.kind = FieldKind::Text; d.m.text = m; return d; }
template <class C> FieldDef<C> FInt(int tag, qint32 C::*m) { FieldDef<C> d; d.tag = tag; d.kind = FieldKind::Int; d.m.i = m; return d; }
template <class C> FieldDef<C> FUInt(int tag, quint32 C::*m) { FieldDef<C> d; d.tag = tag; d.kind = FieldKind::UInt; d.m.u = m; return d; }
template <class C> FieldDef<C> FChar(int tag, char C::*m) { FieldDef<C> d; d.tag = tag; d.kind = FieldKind::Char; d.m.c = m; return d; }
template <class C> FieldDef<C> FDouble(int tag, double C::*m) { FieldDef<C> d; d.tag = tag; d.kind = FieldKind::Double; d.m.d = m; return d; }
template <class C> FieldDef<C> FFlag(int tag, bool C::*m) { FieldDef<C> d; d.tag = tag; d.kind = FieldKind::Flag; d.m.f = m; return d; }
template <class C> FieldDef<C> FTextList(int tag, QStringList C::*m) { FieldDef<C> d; d.tag = tag; d.kind = FieldKind::TextList; d.m.texts = m; return d; }

// Reads one list item's fields from p up to and including the first field whose tag
// is closeTag or closeTag2 (whatever its value), handing every other field to fn.
// Returns the bytes consumed, the count so far when the text ends first, or -1 when
// a field is malformed.
template <class Fn>
int ReadItemFields(const char* p, const char* end, int closeTag, int closeTag2, int limit, Fn&& fn)
{
    const char* start = p;
    MsgField f;
    for (;;) {
        const int n = ParseMsgField(p, end, f, limit);
        if (n == 0) return int(p - start);
        if (n < 0) return -1;
        p += n;
        if (f.tag == closeTag || f.tag == closeTag2) return int(p - start);
        fn(f);
    }
}

template <class C> class FieldTable;

// Copies every field of src whose tag dst's table also has, with the same kind.
template <class D, class S>
void CopyFieldsAcross(const FieldTable<D>& dt, D& dst, const FieldTable<S>& st, const S& src)
{
    for (const auto& s : st.Defs()) {
        const auto* d = dt.Find(s.tag);
        if (!d || d->kind != s.kind) continue;
        switch (s.kind) {
        case FieldKind::Text: dst.*(d->m.text) = src.*(s.m.text); break;
        case FieldKind::Int: dst.*(d->m.i) = src.*(s.m.i); break;
        case FieldKind::UInt: dst.*(d->m.u) = src.*(s.m.u); break;
        case FieldKind::Char: dst.*(d->m.c) = src.*(s.m.c); break;
        case FieldKind::Double: dst.*(d->m.d) = src.*(s.m.d); break;
        case FieldKind::Flag: dst.*(d->m.f) = src.*(s.m.f); break;
        case FieldKind::TextList: dst.*(d->m.texts) = src.*(s.m.texts); break;
        }
    }
}

template <class C>
class FieldTable {
public:
    FieldTable(std::initializer_list<FieldDef<C>> defs) : m_defs(defs) { BuildIndex(); }
    FieldTable(const FieldTable&) = delete; // it points into its own fields
    FieldTable& operator=(const FieldTable&) = delete;

    // A table whose fields are written in the order of tags: each tag's field from
    // own, or else from the table of a base class B of C (whose fields carry no
    // When rule), so that classes sharing fields through a base define them once.
    // A field taken from the base keeps its whole definition.
    template <class B>
    FieldTable(std::initializer_list<FieldDef<C>> own, const FieldTable<B>& base, std::initializer_list<int> tags)
    {
        static_assert(std::is_base_of_v<B, C>);
        for (int tag : tags) {
            auto mine = std::find_if(own.begin(), own.end(), [tag](const FieldDef<C>& d) { return d.tag == tag; });
            if (mine != own.end()) {
                m_defs.push_back(*mine);
            } else if (const FieldDef<B>* b = base.Find(tag)) {
                Q_ASSERT(!b->when);
                FieldDef<C> d;
                static_cast<FieldRules&>(d) = *b; // the whole definition but the member
                switch (b->kind) {
                case FieldKind::Text: d.m.text = b->m.text; break;
                case FieldKind::Int: d.m.i = b->m.i; break;
                case FieldKind::UInt: d.m.u = b->m.u; break;
                case FieldKind::Char: d.m.c = b->m.c; break;
                case FieldKind::Double: d.m.d = b->m.d; break;
                case FieldKind::Flag: d.m.f = b->m.f; break;
                case FieldKind::TextList: d.m.texts = b->m.texts; break;
                }
                m_defs.push_back(d);
            }
        }
        BuildIndex();
    }

    const std::vector<FieldDef<C>>& Defs() const { return m_defs; }

    const FieldDef<C>* Find(int tag) const
    {
        if (tag < 0 || size_t(tag) >= m_index.size() || m_index[size_t(tag)] < 0) return nullptr;
        return &m_defs[size_t(m_index[size_t(tag)])];
    }

    // Appends the fields of o in table order; returns the number of bytes appended.
    qsizetype Encode(const C& o, QByteArray& out) const
    {
        const qsizetype start = out.size();
        FieldWriter w(out);
        for (const auto& d : m_defs) EncodeOne(d, o, w);
        w.Finish();
        return out.size() - start;
    }

    static void EncodeOne(const FieldDef<C>& d, const C& o, QByteArray& out)
    {
        FieldWriter w(out);
        EncodeOne(d, o, w);
    }

    static void EncodeOne(const FieldDef<C>& d, const C& o, FieldWriter& out)
    {
        if (d.when && !d.when(o)) return;
        if (d.wireTag.len == 0) { // a field that no table has prepared
            FieldDef<C> prepared = d;
            prepared.wireTag = WireTag(d.tag);
            return EncodeOne(prepared, o, out);
        }
        // The common kinds first, as plain tests: they predict better than one jump by kind.
        if (d.kind == FieldKind::Text) {
            if (d.always || d.unsetText.isEmpty() || o.*(d.m.text) != d.unsetText) out.Text(d.wireTag, o.*(d.m.text));
            return;
        }
        if (d.kind == FieldKind::Int) {
            if (d.always || o.*(d.m.i) != d.unsetInt) out.Int(d.wireTag, o.*(d.m.i));
            return;
        }
        switch (d.kind) {
        case FieldKind::Text:
        case FieldKind::Int:
            break; // written above
        case FieldKind::UInt:
            if (d.always || o.*(d.m.u) != d.unsetUInt) out.UInt(d.wireTag, o.*(d.m.u));
            break;
        case FieldKind::Char:
            if (d.always || o.*(d.m.c) != d.unsetChar) out.Char(d.wireTag, o.*(d.m.c));
            break;
        case FieldKind::Double: {
            const double v = o.*(d.m.d);
            if (d.notNegative) {
                if (v >= 0) out.Double(d.wireTag, v, d.precision, d.nudge && v != 0, d.doubleFormat);
            } else if (d.always || !(v == d.unsetDouble)) {
                out.Double(d.wireTag, v, d.precision, d.nudge, d.doubleFormat);
            }
            break;
        }
        case FieldKind::Flag: {
            const bool v = o.*(d.m.f);
            if (!d.always && v == d.unsetFlag) break; // a flag that is on when unset is written only when off
            if (v) out.Flag(d.wireTag);
            else out.Char(d.wireTag, '0');
            break;
        }
        case FieldKind::TextList:
            for (const QString& t : o.*(d.m.texts)) out.Text(d.wireTag, t);
            break;
        }
    }

    // Sets the member of f's tag; false when the tag is not in the table. With a
    // batch, a text member gets its value when the batch is flushed.
    bool Decode(C& o, const MsgField& f, TextBatch* batch = nullptr) const
    {
        const FieldDef<C>* d = Find(f.tag);
        if (!d) return false;
        DecodeValue(o, *d, f, batch);
        return true;
    }

    // Sets the member of the field d from f's value.
    [[gnu::always_inline]] static void DecodeValue(C& o, const FieldDef<C>& def, const MsgField& f, TextBatch* batch)
    {
        const FieldDef<C>* const d = &def;
        // The common kinds first, as plain tests: they predict better than one jump by kind.
        if (d->kind == FieldKind::Text && batch) {
            batch->Add(&(o.*(d->m.text)), f.value, f.len);
            return;
        }
        if (d->kind == FieldKind::Int) {
            o.*(d->m.i) = MsgRead::Int(f);
            return;
        }
        switch (d->kind) {
        case FieldKind::Text:
            if (batch) batch->Add(&(o.*(d->m.text)), f.value, f.len);
            else o.*(d->m.text) = MsgRead::Text(f);
            break;
        case FieldKind::Int: break; // read above
        case FieldKind::UInt: o.*(d->m.u) = MsgRead::UInt(f); break;
        case FieldKind::Char: o.*(d->m.c) = MsgRead::Char(f); break;
        case FieldKind::Double: o.*(d->m.d) = MsgRead::Double(f); break;
        case FieldKind::Flag:
            o.*(d->m.f) = d->flagOnPresence || (d->flagFirstChar ? MsgRead::Char(f) == '1' : MsgRead::FlagIsOne(f));
            break;
        case FieldKind::TextList: (o.*(d->m.texts)).append(MsgRead::Text(f)); break;
        }
    }

    // Empties the text members before o goes away. When they alone hold the block of
    // texts that a decode gave them (the usual case), the block is freed once instead of
    // each string dropping its reference in turn; otherwise nothing changes.
    void ReleaseTexts(C& o) const
    {
        QArrayData* block = nullptr;
        int holders = 0;
        for (const FieldDef<C>* d : m_texts) {
            QArrayData* h = (o.*(d->m.text)).data_ptr().d_ptr();
            if (!h) continue;
            if (!block) block = h;
            holders += h == block;
        }
        if (!block || block->ref_.loadRelaxed() != holders) return;
        for (const FieldDef<C>* d : m_texts) {
            QStringPrivate& data = (o.*(d->m.text)).data_ptr();
            if (data.d_ptr() == block) new (&data) QStringPrivate(); // its reference goes with the block
        }
        QTypedArrayData<char16_t>::deallocate(block);
    }

    // Copies every field of the table from src to dst.
    void Copy(C& dst, const C& src) const { CopyFieldsAcross(*this, dst, *this, src); }

    // Every field of the table back to its unset value.
    void Reset(C& o) const
    {
        for (const auto& d : m_defs) {
            switch (d.kind) {
            case FieldKind::Text: o.*(d.m.text) = d.unsetText; break;
            case FieldKind::Int: o.*(d.m.i) = d.unsetInt; break;
            case FieldKind::UInt: o.*(d.m.u) = d.unsetUInt; break;
            case FieldKind::Char: o.*(d.m.c) = d.unsetChar; break;
            case FieldKind::Double: o.*(d.m.d) = d.unsetDouble; break;
            case FieldKind::Flag: o.*(d.m.f) = d.unsetFlag; break;
            case FieldKind::TextList: (o.*(d.m.texts)).clear(); break;
            }
        }
    }

    // Reads a message body to its end: tags of the table set members; every other
    // field goes to other(field, p) or other(field, p, end), which may read further
    // (list items) by moving p and returns false when what it read is malformed.
    // True when the body was read to its end.
    template <class Other>
    bool DecodeBody(C& o, const char* p, const char* end, Other&& other, int limit = Frame::ValueLimit) const
    {
        MsgField f;
        TextBatch texts; // the members are set before other runs and before returning
        const FieldDef<C>* next = m_defs.data(); // the field expected next
        const FieldDef<C>* const last = m_defs.data() + m_defs.size();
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
            if (const FieldDef<C>* d = Find(f.tag)) {
                DecodeValue(o, *d, f, &texts);
                next = d + 1;
                continue;
            }
            texts.Flush();
            if constexpr (std::is_invocable_v<Other, const MsgField&, const char*&, const char*>) {
                if (!other(f, p, end)) return false;
            } else {
                if (!other(f, p)) return false;
            }
        }
    }

    // Reads one list item's fields from p up to and including the first field whose
    // tag is closeTag or closeTag2 (whatever its value); unknown tags are skipped.
    // Returns the bytes consumed, the count so far when the text ends first, or -1
    // when a field is malformed.
    int DecodeItem(C& o, const char* p, const char* end, int closeTag, int closeTag2 = -1,
                   int limit = Frame::ValueLimit) const
    {
        TextBatch texts;
        return ReadItemFields(p, end, closeTag, closeTag2, limit, [&](const MsgField& f) { Decode(o, f, &texts); });
    }

private:
    void BuildIndex()
    {
        int maxTag = 0;
        for (const auto& d : m_defs) maxTag = std::max(maxTag, d.tag);
        m_index.assign(size_t(maxTag) + 1, -1);
        for (size_t i = 0; i < m_defs.size(); ++i) {
            FieldDef<C>& d = m_defs[i];
            d.wireTag = WireTag(d.tag);
            d.tagWord = d.tagMask = 0;
            if (d.kind == FieldKind::Text &&
                std::none_of(m_texts.begin(), m_texts.end(), [&d](const FieldDef<C>* t) { return t->m.text == d.m.text; }))
                m_texts.push_back(&d);
            if (m_index[size_t(d.tag)] >= 0) continue;
            m_index[size_t(d.tag)] = qint16(i);
            if (d.wireTag.len < 8) {
                d.tagMask = (quint64(1) << (8 * d.wireTag.len)) - 1;
                memcpy(&d.tagWord, d.wireTag.text, 8);
                d.tagWord &= d.tagMask;
            }
        }
    }

    std::vector<FieldDef<C>> m_defs;
    std::vector<qint16> m_index;
    std::vector<const FieldDef<C>*> m_texts; // the text fields, one per member
};

// Helpers for messages whose body is a flat field table.
namespace MsgBody {

// The most items that one list of a received message may hold; a body with more
// makes Decode fail.
constexpr int MaxListItems = 65535;

// The body as it was received, read plain whatever Compressed says (requests that
// announce compression in their routing part but send a plain body).
inline CBaseMsg::Body PlainBody(const CBaseMsg& msg)
{
    CBaseMsg::Body b;
    const QByteArray& frame = msg.FrameBuffer();
    if (frame.isNull() || msg.m_bodyPos > frame.size()) {
        b.begin = b.end = "";
        b.ok = frame.isNull();
        return b;
    }
    b.begin = frame.constData() + msg.m_bodyPos;
    b.end = frame.constData() + frame.size();
    return b;
}

// The common shape of a class's Encode: routing part, own fields, then what more(body)
// appends (lists of items), all compressed (at zlib's level) when the class's
// compressed flag is set, header.
template <class C, class More>
bool EncodeWithTable(C& msg, const FieldTable<C>& table, QByteArray& out, More&& more, int level = 9)
{
    if (!msg.CBaseMsg::Encode(out)) return false;
    if (!msg.m_Compressed) {
        table.Encode(msg, out);
        more(out);
        return msg.FinishEncode(out);
    }
    QByteArray body;
    table.Encode(msg, body);
    more(body);
    return msg.AppendBodyAndFinish(out, body, level);
}

template <class C>
bool EncodeWithTable(C& msg, const FieldTable<C>& table, QByteArray& out)
{
    return EncodeWithTable(msg, table, out, [](QByteArray&) {});
}

// As EncodeWithTable with the body plain whatever Compressed says: a request that
// announces compression (OrigBodyLen 0) but sends a plain body.
template <class C, class More>
bool EncodePlainWithTable(C& msg, const FieldTable<C>& table, QByteArray& out, More&& more)
{
    if (!msg.CBaseMsg::Encode(out)) return false;
    msg.m_OrigBodyLen = 0;
    table.Encode(msg, out);
    more(out);
    return msg.FinishEncode(out);
}

template <class C>
bool EncodePlainWithTable(C& msg, const FieldTable<C>& table, QByteArray& out)
{
    return EncodePlainWithTable(msg, table, out, [](QByteArray&) {});
}

// The common shape of a class's Decode: the body (inflated when compressed) read
// through the table. A tag outside the table goes to other(field, p, end), which may
// read further (list items) by moving p and returns 1 when it took the field, 0 when
// not (the field then goes to DecodeCommonField), -1 when what it read is malformed.
template <class C, class Other>
bool DecodeTextWithTable(C& msg, const FieldTable<C>& table, const CBaseMsg::Body& body, Other&& other, int limit)
{
    if (!body.ok) return false;
    const char* end = body.end;
    return table.DecodeBody(
        msg, body.begin, end,
        [&](const MsgField& f, const char*& p) {
            const int r = other(f, p, end);
            if (r == 0) msg.DecodeCommonField(f);
            return r >= 0;
        },
        limit);
}

template <class C, class Other>
bool DecodeWithTable(C& msg, const FieldTable<C>& table, Other&& other, int limit = Frame::ValueLimit)
{
    return DecodeTextWithTable(msg, table, msg.GetBody(), other, limit);
}

template <class C>
bool DecodeWithTable(C& msg, const FieldTable<C>& table, int limit = Frame::ValueLimit)
{
    return DecodeWithTable(msg, table, [](const MsgField&, const char*&, const char*) { return 0; }, limit);
}

// As DecodeWithTable, reading the body plain whatever Compressed says.
template <class C, class Other>
bool DecodePlainWithTable(C& msg, const FieldTable<C>& table, Other&& other, int limit = Frame::ValueLimit)
{
    return DecodeTextWithTable(msg, table, PlainBody(msg), other, limit);
}

template <class C>
bool DecodePlainWithTable(C& msg, const FieldTable<C>& table, int limit = Frame::ValueLimit)
{
    return DecodePlainWithTable(msg, table, [](const MsgField&, const char*&, const char*) { return 0; }, limit);
}

// One framed list item: the opening field "begin=kind~", the item's own fields
// (item.Encode(out)), the closing field "close=kind~".
template <class Item>
void EncodeFramedItem(QByteArray& out, const Item& item, int kind, int beginTag = MsgTags::BeginListItem,
                      int closeTag = MsgTags::EndListItem)
{
    MsgWrite::Int(out, beginTag, kind);
    item.Encode(out);
    MsgWrite::Int(out, closeTag, kind);
}

template <class T> struct IsUniquePtr : std::false_type {};
template <class T> struct IsUniquePtr<std::unique_ptr<T>> : std::true_type {};

// Reads one item (item.Decode(p, end), p just after its opening field) and appends it
// to list, moving p past it. Returns 1, or -1 with nothing appended when the item is
// malformed or the list already holds MaxListItems (the results that DecodeWithTable's
// other expects). A list of pointers gets a new owned item.
template <class List>
int DecodeItemInto(List& list, const char*& p, const char* end)
{
    using Value = typename List::value_type;
    if (qsizetype(list.size()) >= MaxListItems) return -1;
    if constexpr (IsUniquePtr<Value>::value) {
        auto item = std::make_unique<typename Value::element_type>();
        const int n = item->Decode(p, end);
        if (n < 0) return -1;
        list.push_back(std::move(item));
        p += n;
    } else if constexpr (std::is_pointer_v<Value>) {
        auto* item = new std::remove_pointer_t<Value>;
        const int n = item->Decode(p, end);
        if (n < 0) {
            delete item;
            return -1;
        }
        list.push_back(item);
        p += n;
    } else {
        Value item;
        const int n = item.Decode(p, end);
        if (n < 0) return -1;
        list.push_back(std::move(item));
        p += n;
    }
    return 1;
}

// Moves p past an item that is not read (as SkipItem); 1, or -1 when a field is malformed:
// the results that DecodeWithTable's other expects.
int PassItem(const char*& p, const char* end, int closeTag = MsgTags::EndListItem, int closeTag2 = -1);

// Passes over the fields of an item that is not read, up to and including its closing
// field (closeTag or closeTag2); returns the bytes consumed as DecodeItem does.
inline int SkipItem(const char* p, const char* end, int closeTag = MsgTags::EndListItem, int closeTag2 = -1,
                    int limit = Frame::ValueLimit)
{
    return ReadItemFields(p, end, closeTag, closeTag2, limit, [](const MsgField&) {});
}

inline int PassItem(const char*& p, const char* end, int closeTag, int closeTag2)
{
    const int n = SkipItem(p, end, closeTag, closeTag2);
    if (n < 0) return -1;
    p += n;
    return 1;
}

// The shape of Decode for classes that read their frame from its first byte: the
// header and routing fields pass through the table too (a routing tag that the
// table has, such as DbsNo, sets the class's own field); other tags go to
// other as in DecodeBody. A compressed body (OrigBodyLen above 0) is read
// inflated after the routing part. False without a received frame.
template <class C, class Other>
bool DecodeFrameWithTable(C& msg, const FieldTable<C>& table, Other&& other, int limit = Frame::ValueLimit)
{
    if (!msg.HasFrame()) return false;
    const QByteArray& frame = msg.FrameBuffer();
    const char* begin = frame.constData();
    const char* end = begin + frame.size();
    if (!msg.m_Compressed || msg.m_OrigBodyLen == 0) return table.DecodeBody(msg, begin, end, other, limit);
    if (msg.m_bodyPos < 0 || msg.m_bodyPos > frame.size()) return false;
    if (!table.DecodeBody(msg, begin, begin + msg.m_bodyPos, other, limit)) return false;
    const CBaseMsg::Body body = msg.GetBody();
    return body.ok && table.DecodeBody(msg, body.begin, body.end, other, limit);
}

template <class C>
bool DecodeFrameWithTable(C& msg, const FieldTable<C>& table, int limit = Frame::ValueLimit)
{
    return DecodeFrameWithTable(
        msg, table,
        [&msg](const MsgField& f, const char*&) {
            msg.DecodeCommonField(f);
            return true;
        },
        limit);
}

} // namespace MsgBody
