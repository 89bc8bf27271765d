/*
 * Translates a list request, a list reply with its entries, and a single alert between their
 * objects and little-endian binary bodies. Entries and alerts are table-driven: a field's position
 * in the table is its bit in a presence word, and the same table drives EncodeFields and
 * DecodeFields, so both directions agree on order and format. A writer puts down a zero presence
 * word, appends the fields that pass IsWritten, then patches the word in. A reader takes the
 * presence word first and reads just the fields it names. The messages let CBaseMsg::Encode write
 * the front part of the frame, then hand their body to AppendBodyAndFinish.
 */
#include "protocol/marketinfo/AlertMsgs.h"

#include <cstring>

#include "platform/Cp1252.h"
#include "protocol/framework/BinCode.h"
#include "protocol/framework/FieldTable.h"
#include "protocol/MsgFactory.h"
#include "protocol/framework/ScaledPrice.h"
#include "protocol/framework/ServerObjects.h"

namespace {
constexpr int kMaxRecordLen = 65535; // a record states its length in two bytes

// ---------------------------------------------------------------- byte writer and reader

struct Out {
    // A reference, so several writers and direct appends can share one buffer. Positions kept for
    // later patching must be offsets, because an append may move the storage.
    QByteArray& b;
    void Byte(int v) { b.append(char(quint8(v))); }
    void Int16(quint32 v) { Byte(v & 0xFF), Byte((v >> 8) & 0xFF); }
    void Int32(qint32 v)
    {
        // The cast to unsigned keeps the shifts well defined for negative values; -1 goes out as
        // four 0xFF bytes.
        for (int i = 0; i < 4; ++i)
            Byte(int((quint32(v) >> (8 * i)) & 0xFF));
    }
    // One length byte, then the text. The length counts encoded bytes, not QString units, and text
    // beyond 255 bytes is cut silently, since a larger length would not fit the byte.
    void Short(const QString& s)
    {
        QByteArray t = Cp1252::Encode(s);
        if (t.size() > 255) t.truncate(255);
        Byte(int(t.size()));
        b.append(t);
    }
    // The same with a four-byte length, for text that may exceed 255 bytes.
    void Long(const QString& s)
    {
        const QByteArray t = Cp1252::Encode(s);
        Int32(qint32(t.size()));
        b.append(t);
    }
    void Six(const QString& s)
    {
        unsigned char area[3];
        unsigned char* p = area;
        CBinCode::PutSixDigits(p, s);
        b.append(reinterpret_cast<const char*>(area), 3);
    }
    // Overwrites two bytes already in the buffer. The caller must have written a placeholder at
    // that offset first; nothing is appended here.
    void SetInt16(qsizetype at, quint32 v)
    {
        b[at] = char(v & 0xFF);
        b[at + 1] = char((v >> 8) & 0xFF);
    }
    void SetInt32(qsizetype at, quint32 v)
    {
        for (int i = 0; i < 4; ++i)
            b[at + i] = char((v >> (8 * i)) & 0xFF);
    }
};

// A cursor over the bytes from p up to end, which it does not own: the body must outlive it. Reads
// move p forward, and a false result means the caller should give up, as p may already stand past
// a length byte.
struct In {
    const unsigned char* p;
    const unsigned char* end;
    bool Byte(unsigned char& v) { return CBinCode::GetByte(p, end, v); }
    bool Int16(quint32& v)
    {
        // Compares the remaining distance instead of computing p + 2, which could point beyond the
        // buffer.
        if (end - p < 2) return false;
        v = quint32(p[0]) | quint32(p[1]) << 8;
        p += 2;
        return true;
    }
    bool Int32(qint32& v) { return CBinCode::GetInt32(p, end, v); }
    bool Short(QString& s) { return CBinCode::GetShortString(p, end, s); }
    bool Long(QString& s) { return CBinCode::GetLongString(p, end, s); }
    bool Six(QString& s) { return CBinCode::GetSixDigits(p, end, s); }
    // A length byte n, then n bytes of which the first `size` (at most) are copied.
    bool Counted(unsigned char* dst, int size)
    {
        unsigned char n = 0;
        if (!Byte(n) || end - p < n) return false;
        // Extra bytes are skipped but not copied, so a longer field still leaves the cursor at the
        // next one: n = 3 with size 2 copies two and advances three. With a shorter n the rest of
        // dst keeps what the caller put there, hence the zeroed buffers at the call sites.
        memcpy(dst, p, size_t(qMin(int(n), size)));
        p += n;
        return true;
    }
    // The presence map: a count byte, then that many bytes, least significant first
    // (the first `size` kept).
    bool Presence(quint32& word, int size)
    {
        unsigned char n = 0;
        if (!Byte(n) || end - p < n) return false;
        word = 0;
        // The size must not exceed 4, the bytes a quint32 holds. The bytes 02 0F 01 read with size
        // 1 give 0x0F, and the cursor still passes the 01.
        for (int i = 0; i < qMin(int(n), size); ++i)
            word |= quint32(p[i]) << (8 * i);
        p += n;
        return true;
    }
};

// ---------------------------------------------------------------- field tables of the binary bodies

enum class BinKind : quint8 {
    ScaleCode,
    Int32,
    Short,
    Long,
    Char,
    Price,
    Six,
    // A count byte of 2 and a 16-bit word; Status64 is a count byte of 8 and two 32-bit words.
    Status16,
    Status64,
    QuoteService,
    PriceFlags
};
// When a field is written. Decoding ignores these conditions and follows the presence word alone.
enum class BinCond : quint8 { Always, NotZero, NotNegative, NotDefault, PriceFlag };

// One row of a field table. The kind decides which union member is read, so kind and pointer must
// match; the helpers below each set the pointer that suits their kinds.
template <class C> struct BinDef {
    BinKind kind;
    BinCond cond;
    int arg = 0; // the default (NotDefault) or the PriceFlags bit (PriceFlag)
    union {
        qint32 C::*i;
        QString C::*s;
        char C::*c;
        double C::*d;
        quint16 C::*u16;
        quint32 C::*u32; // Status64: the status word; the short-sale word follows by name
        quint8 C::*u8;
    } m{};
};

// For the kinds held in a qint32: ScaleCode, Int32 and QuoteService. The first and last travel as
// a single byte, so just the low 8 bits survive.
template <class C> BinDef<C> BInt(BinKind k, BinCond c, qint32 C::*m, int arg = 0)
{
    BinDef<C> d{k, c, arg};
    d.m.i = m;
    return d;
}
template <class C> BinDef<C> BText(BinKind k, QString C::*m)
{
    BinDef<C> d{k, BinCond::NotZero};
    d.m.s = m;
    return d;
}
template <class C> BinDef<C> BChar(char C::*m)
{
    BinDef<C> d{BinKind::Char, BinCond::NotZero};
    d.m.c = m;
    return d;
}
template <class C> BinDef<C> BPrice(BinCond c, double C::*m, int arg = 0)
{
    BinDef<C> d{BinKind::Price, c, arg};
    d.m.d = m;
    return d;
}

// Bits 0 to 17, shared by the list entry and the alert. The entry writes its
// indication prices when not negative, the alert when their PriceFlags bit is set.
template <class C> std::vector<BinDef<C>> CommonDefs(BinCond indication)
{
    using K = BinKind;
    using W = BinCond;
    // Row order is the wire format: inserting or moving a row shifts the bits of those after it.
    // The scale code has to stay ahead of the prices, because DecodeFields scales each price with
    // the code held at that moment.
    return {
        BInt<C>(K::ScaleCode, W::NotDefault, &C::m_PriceScaleCode, 14),
        BInt<C>(K::Int32, W::NotZero, &C::m_NumberA),
        BText<C>(K::Short, &C::m_Symbol),
        BText<C>(K::Long, &C::m_FinStatus),
        BText<C>(K::Long, &C::m_CorpAction),
        BInt<C>(K::Int32, W::NotZero, &C::m_StatusCode),
        BChar<C>(&C::m_HaltReason),
        BChar<C>(&C::m_RelatedSecurity),
        BPrice<C>(indication, &C::m_IndicationHigh, 0),
        BInt<C>(K::Int32, W::NotNegative, &C::m_NumberB),
        BPrice<C>(indication, &C::m_IndicationLow, 1),
        BInt<C>(K::Int32, W::NotNegative, &C::m_NumberC),
        BInt<C>(K::Int32, W::NotNegative, &C::m_BuyVolume),
        BInt<C>(K::Int32, W::NotNegative, &C::m_SellVolume),
        BText<C>(K::Six, &C::m_TransactTime),
        BChar<C>(&C::m_InViewOfCommon),
        BInt<C>(K::Int32, W::NotNegative, &C::m_Adjustment),
        BText<C>(K::Six, &C::m_AlertTime),
    };
}

// The imbalance fields, behind the status bits in the entry and the alert. The entry writes the
// clearing and reference prices when not zero, the alert when their PriceFlags bit (3, 4) is set.
template <class C> void AppendImbalanceDefs(std::vector<BinDef<C>>& v, BinCond prices)
{
    // These six rows take bits 19 to 24 in the entry and 23 to 28 in the alert, depending on how
    // many rows were pushed before. The arguments 3 and 4 matter only under the PriceFlag
    // condition.
    v.push_back(BText<C>(BinKind::Short, &C::m_HaltReasonCode));
    v.push_back(BChar<C>(&C::m_ImbalanceSide));
    v.push_back(BChar<C>(&C::m_CrossType));
    v.push_back(BPrice<C>(prices, &C::m_ClearingPrice, 3));
    v.push_back(BPrice<C>(prices, &C::m_ReferencePrice, 4));
    v.push_back(BInt<C>(BinKind::Int32, BinCond::NotNegative, &C::m_PairedQty));
}

const std::vector<BinDef<CMdx2Item>>& EntryDefs()
{
    using C = CMdx2Item;
    // Built on the first call and then shared read-only. The entry uses 25 bits, 0 to 24, with its
    // status word at bit 18.
    static const std::vector<BinDef<C>> defs = [] {
        auto v = CommonDefs<C>(BinCond::NotNegative);
        BinDef<C> status{BinKind::Status16, BinCond::Always};
        status.m.u16 = &C::m_StatusBits;
        v.push_back(status);
        AppendImbalanceDefs(v, BinCond::NotZero);
        return v;
    }();
    return defs;
}

const std::vector<BinDef<Alert2Fields>>& AlertDefs()
{
    using C = Alert2Fields;
    // The alert uses 29 bits of the 32 available: status words at 18, quote service at 19, extra
    // price at 20, price flags at 21 and exchange at 22, then the imbalance rows.
    static const std::vector<BinDef<C>> defs = [] {
        auto v = CommonDefs<C>(BinCond::PriceFlag);
        BinDef<C> status{BinKind::Status64, BinCond::Always};
        status.m.u32 = &C::m_StatusBits;
        v.push_back(status);
        v.push_back(BInt(BinKind::QuoteService, BinCond::Always, &C::m_QuoteService));
        v.push_back(BPrice(BinCond::PriceFlag, &C::m_ExtraPrice, 2));
        BinDef<C> flags{BinKind::PriceFlags, BinCond::Always};
        flags.m.u8 = &C::m_PriceFlags;
        v.push_back(flags);
        v.push_back(BText(BinKind::Short, &C::m_Exch));
        AppendImbalanceDefs(v, BinCond::PriceFlag);
        return v;
    }();
    return defs;
}

// Decides whether a field gets its presence bit. Always and PriceFlag are settled first, because
// they do not look at the field's own value; the rest compare the value according to its kind.
template <class C> bool IsWritten(const BinDef<C>& d, const C& o)
{
    switch (d.cond) {
    case BinCond::Always: return true;
    case BinCond::PriceFlag:
        // The requires test lets the template compile for a type without m_PriceFlags. For the
        // alert, flags of 0x09 have bits 0 and 3 set, so the high indication and the clearing
        // price are written, even when they are zero.
        if constexpr (requires { o.m_PriceFlags; })
            return (o.m_PriceFlags >> d.arg) & 1;
        else
            return false;
    default: break;
    }
    switch (d.kind) {
    case BinKind::Short:
    case BinKind::Long:
    case BinKind::Six: return !(o.*(d.m.s)).isEmpty();
    case BinKind::Char: return o.*(d.m.c) != 0;
    case BinKind::Price: {
        const double v = o.*(d.m.d);
        // Under NotNegative a price of 0 is written and -1 is left out; under NotZero it is the
        // other way round.
        return d.cond == BinCond::NotNegative ? !(v < 0) : v != 0;
    }
    default: {
        const qint32 v = o.*(d.m.i);
        // NotDefault compares with the row's arg: a scale code of 14 is omitted, while 0 is
        // written.
        return d.cond == BinCond::NotNegative ? v >= 0 : d.cond == BinCond::NotDefault ? v != d.arg : v != 0;
    }
    }
}

// Appends the present fields in bit order; returns the presence word.
template <class C> quint32 EncodeFields(const std::vector<BinDef<C>>& defs, const C& o, Out& w)
{
    quint32 presence = 0;
    for (size_t bit = 0; bit < defs.size(); ++bit) {
        const BinDef<C>& d = defs[bit];
        if (!IsWritten(d, o)) continue;
        // The bit is the row's index, so a table can have at most 32 rows. An object with just the
        // symbol (row 2) and the status (row 18) to write yields 0x00040004.
        presence |= 1u << bit;
        switch (d.kind) {
        case BinKind::ScaleCode:
        case BinKind::QuoteService: w.Byte(o.*(d.m.i)); break;
        case BinKind::Int32: w.Int32(o.*(d.m.i)); break;
        case BinKind::Short: w.Short(o.*(d.m.s)); break;
        case BinKind::Long: w.Long(o.*(d.m.s)); break;
        case BinKind::Six: w.Six(o.*(d.m.s)); break;
        case BinKind::Char: w.Byte(o.*(d.m.c)); break;
        // Prices travel as scaled 32-bit integers using the object's own scale code, which
        // precedes them in the record unless it is 14.
        case BinKind::Price: w.Int32(EncodeScaledPrice(o.m_PriceScaleCode, o.*(d.m.d))); break;
        case BinKind::Status16: w.Byte(2), w.Int16(o.*(d.m.u16)); break;
        case BinKind::Status64:
            if constexpr (requires { o.m_ShortSaleBits; }) {
                w.Byte(8), w.Int32(qint32(o.*(d.m.u32))), w.Int32(qint32(o.m_ShortSaleBits));
            }
            break;
        case BinKind::PriceFlags: w.Byte(1), w.Byte(o.*(d.m.u8)); break;
        }
    }
    return presence;
}

// Reads the fields of the presence word in bit order; false when one runs past the end.
template <class C> bool DecodeFields(const std::vector<BinDef<C>>& defs, C& o, quint32 presence, In& r)
{
    // Bits beyond the table are ignored, so their bytes stay unread. Fields whose bit is clear
    // keep the object's current value, and on failure the fields read so far stay set.
    for (size_t bit = 0; bit < defs.size(); ++bit) {
        if (!(presence & (1u << bit))) continue;
        const BinDef<C>& d = defs[bit];
        unsigned char b = 0;
        qint32 v = 0;
        switch (d.kind) {
        case BinKind::ScaleCode:
        case BinKind::QuoteService:
            if (!r.Byte(b)) return false;
            o.*(d.m.i) = b;
            break;
        case BinKind::Int32:
            if (!r.Int32(o.*(d.m.i))) return false;
            break;
        case BinKind::Short:
            if (!r.Short(o.*(d.m.s))) return false;
            break;
        case BinKind::Long:
            if (!r.Long(o.*(d.m.s))) return false;
            break;
        case BinKind::Six:
            if (!r.Six(o.*(d.m.s))) return false;
            break;
        case BinKind::Char:
            if (!r.Byte(b)) return false;
            o.*(d.m.c) = char(b);
            break;
        case BinKind::Price:
            if (!r.Int32(v)) return false;
            // If bit 0 was clear, this is the scale code the object already held, so the object
            // should start with the default that the encoder leaves out.
            o.*(d.m.d) = DecodeScaledPrice(v, o.m_PriceScaleCode);
            break;
        case BinKind::Status16: {
            unsigned char s[2] = {0, 0};
            if (!r.Counted(s, 2)) return false;
            o.*(d.m.u16) = quint16(s[0] | s[1] << 8);
            break;
        }
        case BinKind::Status64: {
            // Zeroed so that a count below 8 reads as zero in the missing high bytes.
            unsigned char s[8] = {};
            if (!r.Counted(s, 8)) return false;
            if constexpr (requires { o.m_ShortSaleBits; }) {
                const unsigned char* q = s;
                qint32 a = 0, c = 0;
                CBinCode::GetInt32(q, s + 8, a);
                CBinCode::GetInt32(q, s + 8, c);
                o.*(d.m.u32) = quint32(a);
                o.m_ShortSaleBits = quint32(c);
            }
            break;
        }
        case BinKind::PriceFlags:
            if (!r.Counted(&b, 1)) return false;
            o.*(d.m.u8) = b;
            break;
        }
    }
    return true;
}

// A field written as the byte 1 and a character; read as a count byte n, then n bytes
// of which the first is the character.
void PutCountedChar(Out& w, char c)
{
    w.Byte(1), w.Byte(c);
}
// A count of 0 is accepted and gives the character 0.
bool GetCountedChar(In& r, char& c)
{
    unsigned char b = 0;
    if (!r.Counted(&b, 1)) return false;
    c = char(b);
    return true;
}

// Points the reader at the body and passes on whether the body could be obtained; the reader must
// not be used on false.
bool BodyReader(const CBaseMsg::Body& body, In& r)
{
    r.p = reinterpret_cast<const unsigned char*>(body.begin);
    r.end = reinterpret_cast<const unsigned char*>(body.end);
    return body.ok;
}
} // namespace

// ---------------------------------------------------------------- CMdx2Item

bool CMdx2Item::Encode(QByteArray& out) const
{
    // The buffer may already hold earlier entries, so length and offsets are taken from this
    // start.
    const qsizetype start = out.size();
    Out w{out};
    // Placeholders for the head: the length at offset 0, the presence byte count 4 at offset 2 and
    // the presence word at offset 3. The fields begin at offset 7.
    w.Int16(0);
    w.Byte(4);
    w.Int32(0);
    const quint32 presence = EncodeFields(EntryDefs(), *this, w);
    // The stated length includes the 7-byte head. An entry with nothing but its status word is 7 +
    // 3 = 10 bytes long.
    const qsizetype len = out.size() - start;
    if (len > kMaxRecordLen) {
        // Removes the partial record, so a refused entry leaves the buffer as it was.
        out.truncate(start);
        return false;
    }
    w.SetInt16(start, quint32(len));
    w.SetInt32(start + 3, presence);
    return true;
}

// Returns the bytes to step over, or -1 on failure.
int CMdx2Item::Decode(const unsigned char* p, const unsigned char* end)
{
    BinRecordHead head;
    if (!GetBinRecordHead(p, end, 2, head)) return -1;
    In r{head.fields, head.end};
    if (!DecodeFields(EntryDefs(), *this, head.presence, r)) return -1;
    // The stated length, not the bytes consumed: the caller lands on the next record even when
    // this one holds more data than the table knows.
    return head.length;
}

// ---------------------------------------------------------------- CMdxListRqst2Msg

CMdxListRqst2Msg::CMdxListRqst2Msg() : CBaseMsg(MsgTypes::MdxListRqst2Msg)
{
    m_Object = ServerObjects::Alerts();
    m_Binary = true;
}

CMdxListRqst2Msg::CMdxListRqst2Msg(CBaseMsg& received)
{
    TakeFrom(received);
    m_Binary = true; // its body is binary whatever the frame said: no reasons before it when written again
}

// Resets the list fields alone; the base message, with its object and flags, is left as it is.
void CMdxListRqst2Msg::Reset()
{
    m_Keys.clear();
    m_ListCode = 0;
    m_ListFlag = false;
    m_ListByte = 2;
}

bool CMdxListRqst2Msg::Encode(QByteArray& out)
{
    if (m_Keys.size() > 0xFFFF) return false; // the count has two bytes
    if (m_Object.isEmpty()) m_Object = ServerObjects::Alerts();
    // Has to be set before the base writes the front of the frame.
    m_Compressed = false; // a plain body, never compressed
    if (!CBaseMsg::Encode(out)) return false;
    QByteArray body;
    Out w{body};
    w.Byte(1);
    // Presence bits 1 to 3 are set in both cases; bit 0 marks the key list, which is left out
    // altogether, count included, when there are no keys.
    w.Byte(m_Keys.isEmpty() ? 0x0E : 0x0F);
    if (!m_Keys.isEmpty()) {
        w.Int16(quint32(m_Keys.size()));
        for (const QString& k : m_Keys)
            w.Short(k);
    }
    PutCountedChar(w, m_ListCode);
    w.Byte(m_ListFlag ? '1' : '0');
    w.Byte(m_ListByte);
    return AppendBodyAndFinish(out, body);
}

// Keys are appended and absent fields keep their values, so a reused message needs Reset before
// this.
bool CMdxListRqst2Msg::Decode(const char*)
{
    const Body body = MsgBody::PlainBody(*this);
    In r{};
    if (!BodyReader(body, r)) return false;
    quint32 presence = 0;
    if (!r.Presence(presence, 1)) return false;
    unsigned char b = 0;
    if (presence & 1) {
        quint32 count = 0;
        if (!r.Int16(count)) return false;
        for (quint32 i = 0; i < count; ++i) {
            QString key;
            if (!r.Short(key)) return false;
            m_Keys.append(key);
        }
    }
    if ((presence & 2) && !GetCountedChar(r, m_ListCode)) return false;
    if (presence & 4) {
        if (!r.Byte(b)) return false;
        // Any byte other than the character '1' reads as false.
        m_ListFlag = b == '1';
    }
    if ((presence & 8) && !r.Byte(m_ListByte)) return false;
    return true;
}

// ---------------------------------------------------------------- CMdxListRply2Msg

CMdxListRply2Msg::CMdxListRply2Msg() : CBaseMsg(MsgTypes::MdxListRply2Msg)
{
    m_Compressed = true;
}

// The compression setting is not forced here, unlike m_Binary.
CMdxListRply2Msg::CMdxListRply2Msg(CBaseMsg& received)
{
    TakeFrom(received);
    m_Binary = true;
}

void CMdxListRply2Msg::Reset()
{
    m_ListCode = 0;
    m_Entries.clear();
    m_Exch.clear();
    m_QuoteService = 127;
}

bool CMdxListRply2Msg::Encode(QByteArray& out)
{
    if (!CBaseMsg::Encode(out)) return false;
    out.truncate(m_bodyPos); // a binary body carries no reasons, compressed or not
    QByteArray body;
    // A rough 64 bytes per entry to limit reallocation; it is no limit on the size.
    body.reserve(qMax<qsizetype>(16, qsizetype(64 * m_Entries.size())));
    Out w{body};
    w.Byte(1);
    // Placeholder for the presence byte, filled in at the end once the optional parts are known.
    w.Byte(0);
    quint8 presence = 0x01;
    PutCountedChar(w, m_ListCode);
    if (!m_Entries.empty()) {
        presence |= 0x02;
        w.Int32(qint32(m_Entries.size()));
        for (const auto& e : m_Entries) {
            // The entry appends to the same buffer that w writes to, so its record follows
            // directly. One entry that is too long fails the whole reply.
            if (!e->Encode(body)) return false;
        }
    }
    if (!m_Exch.isEmpty()) {
        presence |= 0x04;
        w.Short(m_Exch);
    }
    if (m_QuoteService != 127) {
        presence |= 0x08;
        w.Byte(m_QuoteService);
    }
    // With entries, an empty exchange and service 127, this is 0x01 | 0x02 = 0x03.
    body[1] = char(presence);
    return AppendBodyAndFinish(out, body);
}

bool CMdxListRply2Msg::Decode(const char*)
{
    // Uses GetBody, where the request and the alert use MsgBody::PlainBody: a reply is built with
    // compression on, while those two switch it off when encoding.
    const Body body = GetBody();
    In r{};
    if (!BodyReader(body, r)) return false;
    quint32 presence = 0;
    if (!r.Presence(presence, 1)) return false;
    if ((presence & 1) && !GetCountedChar(r, m_ListCode)) return false;
    if (presence & 2) {
        qint32 count = 0;
        // The count is signed on the wire, so negative values are refused along with those above
        // the list limit, before any entry is created.
        if (!r.Int32(count) || count < 0 || count > MsgBody::MaxListItems) return false;
        for (qint32 i = 0; i < count; ++i) {
            auto e = std::make_unique<CMdx2Item>();
            const int n = e->Decode(r.p, r.end);
            if (n < 0) return false;
            // Entries are found by their stated lengths, so a wrong length would misplace those
            // that follow.
            r.p += n;
            m_Entries.push_back(std::move(e));
        }
    }
    if ((presence & 4) && !r.Short(m_Exch)) return false;
    unsigned char b = 0;
    if (presence & 8) {
        if (!r.Byte(b)) return false;
        // When bit 3 is clear the service keeps its value, which after Reset is 127, the value the
        // encoder omits.
        m_QuoteService = b;
    }
    return true;
}

void CAlert2Msg::Reset()
{
    // Assigns only the Alert2Fields part of the object, leaving the CBaseMsg part alone.
    static_cast<Alert2Fields&>(*this) = Alert2Fields();
}

// ---------------------------------------------------------------- CAlert2Msg

CAlert2Msg::CAlert2Msg() : CBaseMsg(MsgTypes::Alert2Msg)
{
    m_Binary = true;
}

CAlert2Msg::CAlert2Msg(CBaseMsg& received)
{
    TakeFrom(received);
    m_Binary = true; // its body is binary whatever the frame said: no reasons before it when written again
}

bool CAlert2Msg::Encode(QByteArray& out)
{
    if (m_Object.isEmpty()) m_Object = ServerObjects::Alerts();
    m_Compressed = false; // a plain body, never compressed
    if (!CBaseMsg::Encode(out)) return false;
    QByteArray body;
    Out w{body};
    w.Byte(4);
    w.Int32(0);
    // The fields are appended while the argument is evaluated, then their presence word replaces
    // the zero at offset 1, behind the count byte. The template argument is explicit because the
    // table is for Alert2Fields while *this is a CAlert2Msg, which deduction could not reconcile.
    w.SetInt32(1, EncodeFields<Alert2Fields>(AlertDefs(), *this, w));
    return AppendBodyAndFinish(out, body);
}

bool CAlert2Msg::Decode(const char*)
{
    const Body body = MsgBody::PlainBody(*this);
    In r{};
    if (!BodyReader(body, r)) return false;
    quint32 presence = 0;
    // Prices are read by their presence bits, not by m_PriceFlags, which arrives at bit 21, after
    // the indication and extra prices.
    return r.Presence(presence, 4) && DecodeFields<Alert2Fields>(AlertDefs(), *this, presence, r);
}
