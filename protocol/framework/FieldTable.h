#pragma once
// Declarative field tables: one table per message or item class lists its
// fields (tag, kind, member, unset value, when written, precision), and the same
// table drives Encode, Decode and Reset, so that the three cannot drift apart.
//
//   const FieldTable<CFooMsg>& CFooMsg::Table() {
//       static const FieldTable<CFooMsg> t{
//           FText(MsgTags::Acct, &CFooMsg::m_Acct),
//           FInt(MsgTags::Display, &CFooMsg::m_Display).Unset(-1),
//           FDouble(MsgTags::NetLiq, &CFooMsg::m_NetLiq).Precision(12),
//           FFlag(MsgTags::CoverPos, &CFooMsg::m_CoverPos).ReadOnPresence(),
//       };
//       return t;
//   }
//
// A field is written in table order when its value differs from its unset value
// (a double whenever !(value == unset), so NaN is written), or always when marked
// Always(); When(fn) adds a condition of its own. A text list writes one field
// per text and reads one text per field. A flag whose unset value is on is written
// as 0 when off and not at all when on. A double marked NotNegative() is written
// when 0 or more, 0 as "0" (without the nudge).
//
// The engine (FieldTableCore, FieldTable.cpp) knows a field by the offset of its
// member in the object and is compiled once; FieldTable<C> and FieldDef<C> are the
// typed front that keeps a class's table to members of that class.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <atomic>
#include <bit>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <type_traits>
#include <vector>

#include "protocol/framework/BaseMsg.h"
#include "protocol/framework/FieldWriter.h"
#include "protocol/framework/TextBatch.h"

enum class FieldKind : quint8 { Text, Int, UInt, Char, Double, Flag, TextList };

// One field of a table: its tag and kind, where its member lies in the object, and
// how it is written and read.
struct FieldEntry {
    int tag = 0;
    FieldKind kind = FieldKind::Int;
    quint32 offset = 0; // of the member from the start of the table's object
    WireTag wireTag;    // set by the table
    // The table's first field of its tag: its tag text as a word and the mask of its bytes,
    // for reading fields that come in table order (zero when the field is not the first).
    quint64 tagWord = 0;
    quint64 tagMask = 0;
    QStringView unsetText; // static text; a text equal to it is not written; Reset sets it
    qint32 unsetInt = 0;
    quint32 unsetUInt = 0;
    char unsetChar = 0;
    double unsetDouble = 0;
    bool unsetFlag = false;
    quint8 precision = 10;
    bool nudge = true;
    bool always = false;
    bool flagOnPresence = false;
    bool flagFirstChar = false; // a flag that is set when its value begins with '1'
    char doubleFormat = 'g';    // 'f' for a fixed number of decimals
    bool notNegative = false;
    // The When rule: when(object) through whenCall, the object whenOffset bytes into the table's.
    void (*when)() = nullptr;
    bool (*whenCall)(void (*when)(), const void* object) = nullptr;
    qint32 whenOffset = 0;

    // The member of this field in o, an object of the table's class.
    template <class T> T& Ref(void* o) const { return *reinterpret_cast<T*>(static_cast<char*>(o) + offset); }
    template <class T> const T& Ref(const void* o) const
    {
        return *reinterpret_cast<const T*>(static_cast<const char*>(o) + offset);
    }
};
static_assert(std::is_trivially_copyable_v<FieldEntry>);

// The offset of a data member in its class: a data member pointer holds it (Itanium C++ ABI).
template <class C, class T> quint32 MemberOffset(T C::*member)
{
    static_assert(sizeof(member) == sizeof(std::ptrdiff_t));
    return quint32(std::bit_cast<std::ptrdiff_t>(member));
}

// Where the base B lies in an object of class C (a non-virtual base).
template <class B, class C> std::ptrdiff_t BaseOffset()
{
    static_assert(std::is_base_of_v<B, C>);
    alignas(C) unsigned char storage[sizeof(C)]; // no object is made: converting its address needs none
    C* c = reinterpret_cast<C*>(storage);
    B* b = c;
    return reinterpret_cast<unsigned char*>(b) - storage;
}

// A field of class C's table. A field of a base class's member converts to it.
template <class C>
struct FieldDef : FieldEntry {
    FieldDef() = default;
    FieldDef(int t, FieldKind k, quint32 off)
    {
        tag = t;
        kind = k;
        offset = off;
    }
    template <class B>
        requires(std::is_base_of_v<B, C> && !std::is_same_v<B, C>)
    FieldDef(const FieldDef<B>& b) : FieldDef(Shifted(b, BaseOffset<B, C>()))
    {
    }
    // A field of a base class's table, as a field of C whose base lies shift bytes into
    // it: its whole definition, its offsets moved.
    static FieldDef Shifted(const FieldEntry& b, std::ptrdiff_t shift)
    {
        FieldDef d;
        static_cast<FieldEntry&>(d) = b;
        d.offset = quint32(d.offset + shift);
        d.whenOffset = qint32(d.whenOffset + shift);
        return d;
    }

    // The text must be of static storage (a literal).
    template <qsizetype N> FieldDef UnsetText(const char16_t (&v)[N]) const
    {
        auto r = *this;
        r.unsetText = QStringView(v, N - 1);
        return r;
    }
    FieldDef Unset(qint32 v) const { auto r = *this; r.unsetInt = v; r.unsetUInt = quint32(v); return r; }
    FieldDef UnsetChar(char v) const { auto r = *this; r.unsetChar = v; return r; }
    FieldDef UnsetDouble(double v) const { auto r = *this; r.unsetDouble = v; return r; }
    FieldDef UnsetFlag(bool v) const { auto r = *this; r.unsetFlag = v; return r; }
    FieldDef Precision(int p) const { auto r = *this; r.precision = quint8(p); return r; }
    FieldDef NoNudge() const { auto r = *this; r.nudge = false; return r; }
    // Written even when unset (a flag then writes 0).
    FieldDef Always() const { auto r = *this; r.always = true; return r; }
    // A flag that is set by its tag's presence, whatever the value.
    FieldDef ReadOnPresence() const { auto r = *this; r.flagOnPresence = true; return r; }
    FieldDef ReadFirstChar() const { auto r = *this; r.flagFirstChar = true; return r; }
    // "%.<precision>lf" instead of "%.<precision>lg".
    FieldDef Fixed() const { auto r = *this; r.doubleFormat = 'f'; return r; }
    FieldDef When(bool (*fn)(const C&)) const
    {
        auto r = *this;
        r.when = reinterpret_cast<void (*)()>(fn);
        r.whenCall = &CallWhen;
        r.whenOffset = 0;
        return r;
    }
    // A double written when 0 or more, whatever its unset value; 0 is written as "0".
    FieldDef NotNegative() const { auto r = *this; r.notNegative = true; return r; }

private:
    static bool CallWhen(void (*fn)(), const void* o)
    {
        return reinterpret_cast<bool (*)(const C&)>(fn)(*static_cast<const C*>(o));
    }
};

template <class C> FieldDef<C> FText(int tag, QString C::*m) { return {tag, FieldKind::Text, MemberOffset(m)}; }
template <class C> FieldDef<C> FInt(int tag, qint32 C::*m) { return {tag, FieldKind::Int, MemberOffset(m)}; }
template <class C> FieldDef<C> FUInt(int tag, quint32 C::*m) { return {tag, FieldKind::UInt, MemberOffset(m)}; }
template <class C> FieldDef<C> FChar(int tag, char C::*m) { return {tag, FieldKind::Char, MemberOffset(m)}; }
template <class C> FieldDef<C> FDouble(int tag, double C::*m) { return {tag, FieldKind::Double, MemberOffset(m)}; }
template <class C> FieldDef<C> FFlag(int tag, bool C::*m) { return {tag, FieldKind::Flag, MemberOffset(m)}; }
template <class C> FieldDef<C> FTextList(int tag, QStringList C::*m) { return {tag, FieldKind::TextList, MemberOffset(m)}; }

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

// Hands every field of a received body to fn; false when the body does not inflate or a field is
// malformed.
template <class Fn> bool ReadBodyFields(const CBaseMsg::Body& body, Fn&& fn)
{
    return body.ok && ReadItemFields(body.begin, body.end, -1, -1, Frame::ValueLimit, fn) >= 0;
}

// The engine of a table: every object is given by its address, every member by its
// offset (FieldEntry). Built once through Add and Build.
class FieldTableCore {
public:
    FieldTableCore() = default;
    FieldTableCore(const FieldTableCore&) = delete; // its fields index themselves
    FieldTableCore& operator=(const FieldTableCore&) = delete;

    void Add(const FieldEntry& d) { m_defs.push_back(d); }
    // Prepares the tags and the lookup for objects of objectSize bytes; after it the table does not
    // change.
    void Build(size_t objectSize);

    const std::vector<FieldEntry>& Defs() const { return m_defs; }
    // CBaseMsg::RoutingTagBit of the table's tags that a frame's header or routing part may carry.
    quint32 RoutingTags() const { return m_routingTags; }
    const FieldEntry* Find(int tag) const
    {
        if (tag < 0 || size_t(tag) >= m_index.size() || m_index[size_t(tag)] < 0) return nullptr;
        return &m_defs[size_t(m_index[size_t(tag)])];
    }

    qsizetype Encode(const void* o, QByteArray& out) const;
    void Encode(const void* o, FieldWriter& w) const;
    bool Decode(void* o, const MsgField& f, TextBatch* batch) const;
    void ReleaseTexts(void* o) const;
    void Copy(void* dst, const void* src) const;
    void Reset(void* o) const;

    // other(context, field, p, end) takes a field outside the table; false: malformed.
    using Other = bool (*)(void* context, const MsgField& f, const char*& p, const char* end);
    bool DecodeBody(void* o, const char* p, const char* end, Other other, void* context, int limit) const;
    int DecodeItem(void* o, const char* p, const char* end, int closeTag, int closeTag2, int limit) const;

private:
    // How Encode tells, from the member alone, that a field writes nothing: most of a table's
    // fields are unset in most messages, and one test of eight bytes passes over them. The
    // eight bytes end where the member's tested part ends (a text's or list's size, a number),
    // or are the object's first eight for a part within them; a field is written whenever its
    // bits under mask differ from unset. A field its own rules decide has mask 0 and unset 1.
    // A field the probe decides is then written by its kind alone (op); the others by their rules.
    enum class EncodeOp : quint8 { Rules, Text, Int, UInt, Char, Flag, DoubleG };
    struct EncodeProbe {
        quint64 mask;
        quint64 unset;
        quint32 at; // where the eight bytes begin, from the start of the object
        EncodeOp op;
    };
    static EncodeProbe ProbeOf(const FieldEntry& e);
    // Bit 2i set when field first + i of the n from first on (n at most 32) is to be written, as its
    // probe says; no other bit.
    quint64 ProbeWrites(const char* object, size_t first, size_t n) const;

    std::vector<FieldEntry> m_defs;
    std::vector<qint16> m_index;
    // The field a decode expects next: at 0 the first of a body, at i + 1 the one after field i, as
    // the last body read here had them (the table's next one until then). A message's fields come in
    // table order, the unset ones left out, and a kind of message mostly leaves out the same: the
    // guess is the field that came next last time. Only a guess, checked against the bytes: the
    // threads reading one table share it without an order between them.
    std::unique_ptr<std::atomic<qint16>[]> m_after;
    std::vector<quint32> m_texts; // the offsets of the text members, one per member
    // The probes, one per field in table order, their parts apart so that eight fields are probed in
    // one step; up to seven more, that never write, to make the count a multiple of eight.
    std::vector<quint32> m_probeAt;
    std::vector<quint64> m_probeMask, m_probeUnset;
    std::vector<EncodeOp> m_ops;       // the same fields' ops, apart: read only for the fields written
    bool m_probeAll = false; // an object below eight bytes is not probed: every field keeps to its rules
    quint32 m_routingTags = 0;
};

template <class C>
class FieldTable {
public:
    FieldTable(std::initializer_list<FieldDef<C>> defs)
    {
        for (const FieldDef<C>& d : defs) m_core.Add(d);
        m_core.Build(sizeof(C));
    }
    // The same from fields put together in steps (a field group that a class takes in at its place).
    explicit FieldTable(const std::vector<FieldDef<C>>& defs)
    {
        for (const FieldDef<C>& d : defs) m_core.Add(d);
        m_core.Build(sizeof(C));
    }
    FieldTable(const FieldTable&) = delete;
    FieldTable& operator=(const FieldTable&) = delete;

    // The fields of a base class of C, for a table that takes them over.
    class Base {
    public:
        template <class B>
            requires std::is_base_of_v<B, C>
        Base(const FieldTable<B>& table) : m_table(&table.Core()), m_shift(BaseOffset<B, C>())
        {
        }

    private:
        friend class FieldTable;
        const FieldTableCore* m_table;
        std::ptrdiff_t m_shift;
    };

    // A table whose fields are written in the order of tags: each tag's field from
    // own, or else from the first of the tables of base classes of C that has it, so
    // that classes sharing fields through a base define them once. A field taken from
    // a base keeps its whole definition.
    FieldTable(std::initializer_list<FieldDef<C>> own, std::initializer_list<Base> bases,
               std::initializer_list<int> tags)
    {
        std::vector<bool> taken(own.size());
        for (int tag : tags) {
            // A tag named twice takes own's next field of the tag.
            size_t mine = 0;
            while (mine < own.size() && (taken[mine] || own.begin()[mine].tag != tag)) ++mine;
            if (mine < own.size()) {
                taken[mine] = true;
                m_core.Add(own.begin()[mine]);
                continue;
            }
            for (const Base& b : bases) {
                if (const FieldEntry* d = b.m_table->Find(tag)) {
                    m_core.Add(FieldDef<C>::Shifted(*d, b.m_shift));
                    break;
                }
            }
        }
        m_core.Build(sizeof(C));
    }
    template <class B>
    FieldTable(std::initializer_list<FieldDef<C>> own, const FieldTable<B>& base, std::initializer_list<int> tags)
        : FieldTable(own, {Base(base)}, tags)
    {
    }
    // Every field of a base class's table, in its order.
    template <class B>
        requires(!std::is_same_v<B, C>)
    explicit FieldTable(const FieldTable<B>& base)
    {
        const Base b(base);
        for (const FieldEntry& d : base.Defs()) m_core.Add(FieldDef<C>::Shifted(d, b.m_shift));
        m_core.Build(sizeof(C));
    }

    const std::vector<FieldEntry>& Defs() const { return m_core.Defs(); }
    const FieldEntry* Find(int tag) const { return m_core.Find(tag); }
    const FieldTableCore& Core() const { return m_core; }

    // Appends the fields of o in table order; returns the number of bytes appended.
    qsizetype Encode(const C& o, QByteArray& out) const { return m_core.Encode(&o, out); }
    // The same with the frame's writer.
    void Encode(const C& o, FieldWriter& w) const { m_core.Encode(&o, w); }

    // Sets the member of f's tag; false when the tag is not in the table. With a
    // batch, a text member gets its value when the batch is flushed.
    bool Decode(C& o, const MsgField& f, TextBatch* batch = nullptr) const { return m_core.Decode(&o, f, batch); }

    // Empties the text members before o goes away: those sharing the block of texts that a decode
    // gave them (the first text's block) let go of it in one step, instead of each string dropping
    // its reference in turn; the block is freed when they were its last holders. Other texts stay.
    void ReleaseTexts(C& o) const { m_core.ReleaseTexts(&o); }

    // Copies every field of the table from src to dst.
    void Copy(C& dst, const C& src) const { m_core.Copy(&dst, &src); }

    // Every field of the table back to its unset value.
    void Reset(C& o) const { m_core.Reset(&o); }

    // Reads a message body to its end: tags of the table set members; every other
    // field goes to other(field, p) or other(field, p, end), which may read further
    // (list items) by moving p and returns false when what it read is malformed.
    // True when the body was read to its end.
    template <class Other>
    bool DecodeBody(C& o, const char* p, const char* end, Other&& other, int limit = Frame::ValueLimit) const
    {
        using F = std::remove_reference_t<Other>;
        const auto call = [](void* context, const MsgField& f, const char*& at, const char* stop) -> bool {
            F& fn = *static_cast<F*>(context);
            if constexpr (std::is_invocable_v<F&, const MsgField&, const char*&, const char*>) return fn(f, at, stop);
            else return fn(f, at);
        };
        void* context = const_cast<void*>(static_cast<const void*>(std::addressof(other)));
        return m_core.DecodeBody(&o, p, end, call, context, limit);
    }

    // Reads one list item's fields from p up to and including the first field whose
    // tag is closeTag or closeTag2 (whatever its value); unknown tags are skipped.
    // Returns the bytes consumed, the count so far when the text ends first, or -1
    // when a field is malformed.
    int DecodeItem(C& o, const char* p, const char* end, int closeTag, int closeTag2 = -1,
                   int limit = Frame::ValueLimit) const
    {
        return m_core.DecodeItem(&o, p, end, closeTag, closeTag2, limit);
    }

private:
    FieldTableCore m_core;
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
    if (!msg.m_Compressed) {
        {
            FieldWriter w(out);
            if (!msg.CBaseMsg::EncodeHead(w)) return false;
            table.Encode(msg, w);
        }
        more(out);
        return msg.FinishEncode(out);
    }
    if (!msg.CBaseMsg::Encode(out)) return false;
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
    {
        FieldWriter w(out);
        if (!msg.CBaseMsg::EncodeHead(w)) return false;
        msg.m_OrigBodyLen = 0;
        table.Encode(msg, w);
    }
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

// Decode of a message whose entries each open with a BeginListItem field, whatever its kind: the
// body (inflated when compressed) through the table, every entry read into list (DecodeItemInto).
template <class C, class List> bool DecodeWithItems(C& msg, const FieldTable<C>& table, List& list)
{
    return DecodeWithTable(msg, table, [&list](const MsgField& f, const char*& p, const char* end) {
        if (f.tag != MsgTags::BeginListItem) return 0;
        return DecodeItemInto(list, p, end);
    });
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
// other as in DecodeBody (other must leave to DecodeCommonField the routing tags it does not
// take: a routing part already read is passed over). A compressed body (OrigBodyLen above 0)
// is read inflated after the routing part. False without a received frame.
template <class C, class Other>
bool DecodeFrameWithTable(C& msg, const FieldTable<C>& table, Other&& other, int limit = Frame::ValueLimit)
{
    if (!msg.HasFrame()) return false;
    const QByteArray& frame = msg.FrameBuffer();
    const char* begin = frame.constData();
    const char* end = begin + frame.size();
    // A routing part that DecodeRouting read gave every field to the base message, which keeps it,
    // and none to the table: reading it again would change nothing.
    const char* from = msg.RoutingReadApartFrom(table.Core().RoutingTags()) ? begin + msg.m_routingEnd : begin;
    if (!msg.m_Compressed || msg.m_OrigBodyLen == 0) return table.DecodeBody(msg, from, end, other, limit);
    if (msg.m_bodyPos < 0 || msg.m_bodyPos > frame.size()) return false;
    if (from < begin + msg.m_bodyPos && !table.DecodeBody(msg, from, begin + msg.m_bodyPos, other, limit))
        return false;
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
