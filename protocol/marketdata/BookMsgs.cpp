/*
 * Encodes and decodes the book messages: the request, the full reply and the single change.
 * Request and reply run through field tables, and the reply appends its entries as length-prefixed
 * records behind the table's fields. A change has two body forms, a bit mask inside a text frame
 * or a presence map inside a binary frame, and Decode picks one by the frame's first byte. In
 * entries and changes a bit tells whether a field is there and the fields follow in bit order
 * without tags, so a writer and its reader must keep the same sequence.
 */
#include "protocol/marketdata/BookMsgs.h"

#include <cstring>

#include "platform/Cp1252.h"
#include "platform/WireFormat.h"
#include "protocol/framework/BinCode.h"
#include "protocol/framework/FieldTable.h"
#include "protocol/MessageDecl.h"
#include "protocol/marketdata/QuoteItem.h"
#include "protocol/framework/ScaledPrice.h"

using namespace QuoteCodec;

// ---------------------------------------------------------------- CBookRqstMsg

const FieldTable<CBookRqstMsg>& CBookRqstMsg::Table()
{
    using M = CBookRqstMsg;
    // The table is built on the first call and shared afterwards. Unset(2) repeats the initial
    // value of m_Registering in the class; the two have to change together.
    static const FieldTable<M> t{
        FText(MsgTags::Origin, &M::m_Origin),
        FText(MsgTags::Sym, &M::m_Sym),
        FFlag(MsgTags::SnapQuote, &M::m_SnapQuote).ReadFirstChar(),
        FInt(MsgTags::Registering, &M::m_Registering).Unset(2),
        FInt(MsgTags::DisplayType, &M::m_DisplayType),
    };
    return t;
}

bool CBookRqstMsg::Encode(QByteArray& out)
{
    return MsgBody::EncodeWithTable(*this, Table(), out);
}

ORVIX_TABLE_DECODE(CBookRqstMsg)

// ---------------------------------------------------------------- CBookItem

namespace {

constexpr int kMaxBookRecord = 255;

// The text's ANSI bytes, at most max of them.
QByteArray Ansi(const QString& text, int max)
{
    // The limit counts encoded bytes, so the cut comes after the conversion. The code page has one
    // byte per character, so no character is split.
    QByteArray b = Cp1252::Encode(text);
    if (b.size() > max) b.truncate(max);
    return b;
}

// Writes a count byte and the bytes, and moves p past them. The count is one byte, so b may hold
// at most 255 bytes.
void PutShort(unsigned char*& p, const QByteArray& b)
{
    *p++ = quint8(b.size());
    memcpy(p, b.constData(), size_t(b.size()));
    p += b.size();
}

} // namespace

// Sizes the record before writing it, because the texts must be cut to fit the one-byte length.
// The mask is then set from the cut texts, so a text cut down to nothing loses its bit and its
// count byte as well.
void CBookItem::Encode(QByteArray& out, int priceScale) const
{
    int fixed = 4;
    if (m_Side) fixed += 1;
    if (m_Qty != 0) fixed += 4;
    if (m_Price != 0.0) fixed += 4;
    if (!m_Time.isEmpty()) fixed += 3;
    if (m_OrderId >= 0) fixed += 4;
    QByteArray mm = m_MarketMakerId.isEmpty() ? QByteArray() : Ansi(m_MarketMakerId, 255);
    QByteArray entry = m_EntryText.isEmpty() ? QByteArray() : Ansi(m_EntryText, 255);
    // The record length is one byte: cut the entry text first, then the maker.
    const auto total = [&] {
        return fixed + (mm.isEmpty() ? 0 : 1 + mm.size()) + (entry.isEmpty() ? 0 : 1 + entry.size());
    };
    // total() is evaluated anew for each cut. With 20 fixed bytes, a 10-byte maker and a 255-byte
    // entry text, the total is 20 + 11 + 256 = 287, so the text loses 32 bytes and the record ends
    // at exactly 255.
    if (total() > kMaxBookRecord) entry.truncate(qMax<qsizetype>(0, entry.size() - (total() - kMaxBookRecord)));
    if (total() > kMaxBookRecord) mm.truncate(qMax<qsizetype>(0, mm.size() - (total() - kMaxBookRecord)));

    unsigned char buf[kMaxBookRecord + 1];
    // The first four bytes are left free for length, mask size and mask, which are known only
    // after the fields are written.
    unsigned char* p = buf + 4;
    quint16 mask = 0;
    if (MarkBits(mask, 0x01, m_Side)) *p++ = quint8(m_Side);
    if (MarkBits(mask, 0x02, m_Qty != 0)) CBinCode::PutInt32(p, m_Qty);
    if (MarkBits(mask, 0x04, m_Price != 0.0)) PutPrice32(p, priceScale, m_Price);
    if (MarkBits(mask, 0x08, !m_Time.isEmpty())) CBinCode::PutSixDigits(p, m_Time);
    if (MarkBits(mask, 0x10, !mm.isEmpty())) PutShort(p, mm);
    if (MarkBits(mask, 0x20, !entry.isEmpty())) PutShort(p, entry);
    if (MarkBits(mask, 0x40, m_OrderId >= 0)) CBinCode::PutInt32(p, m_OrderId);
    const int len = int(p - buf);
    // The length counts the whole record, this byte included; Decode returns it as the step to the
    // next record.
    buf[0] = quint8(len);
    buf[1] = 2;
    buf[2] = quint8(mask);
    buf[3] = quint8(mask >> 8);
    out.append(reinterpret_cast<const char*>(buf), len);
}

// A field whose bit is clear keeps the value it had, so the entry should be a fresh one. On -1 the
// fields read before the fault stay set.
int CBookItem::Decode(const unsigned char* rec, const unsigned char* end, int priceScale)
{
    if (end - rec < 4) return -1;
    const int len = rec[0];
    const int maskLen = rec[1];
    // The mask may be longer than two bytes: the fields start at maskLen + 2, so extra mask bytes
    // are stepped over. Both the mask and the record must end inside the available bytes.
    if (len < 4 || len > end - rec || maskLen < 2 || maskLen + 2 > len) return -1;
    const quint16 mask = quint16(rec[2] | (rec[3] << 8));
    const unsigned char* p = rec + maskLen + 2;
    const unsigned char* e = rec + len;
#define READ(bit, expr)                                                                                                \
    if ((mask & (bit)) && !(expr)) return -1
    READ(0x01, GetChar(p, e, m_Side));
    READ(0x02, CBinCode::GetInt32(p, e, m_Qty));
    READ(0x04, GetPrice32(p, e, priceScale, m_Price));
    READ(0x08, GetTime3(p, e, m_Time));
    READ(0x10, GetText8(p, e, m_MarketMakerId));
    READ(0x20, GetText8(p, e, m_EntryText));
    READ(0x40, CBinCode::GetInt32(p, e, m_OrderId));
#undef READ
    return len; // bits 7 to 15 are not known here: skipped by the length
}

// ---------------------------------------------------------------- CBookRplyMsg

const FieldTable<CBookRplyMsg>& CBookRplyMsg::Table()
{
    using M = CBookRplyMsg;
    // Unset(127) and Unset(14) match the initial values of the members in the class, which a
    // reader keeps for a field that did not come.
    static const FieldTable<M> t{
        FInt(MsgTags::QuoteEntitlement0, &M::m_QuoteEntitlement0).Unset(127).Always(),
        FText(MsgTags::Origin, &M::m_Origin),
        FText(MsgTags::Sym, &M::m_Sym),
        FInt(MsgTags::DisplayType, &M::m_DisplayType),
        FInt(MsgTags::PriceDisplay, &M::m_PriceDisplay).Unset(14),
        FText(MsgTags::Underlying, &M::m_Underlying),
    };
    return t;
}

CBookRplyMsg::CBookRplyMsg() : CBaseMsg(MsgTypes::BookRplyMsg)
{
    m_Compressed = true;
}

CBookRplyMsg::CBookRplyMsg(CBaseMsg& received)
{
    TakeFrom(received);
}

CBookRplyMsg::~CBookRplyMsg() = default;

void CBookRplyMsg::Reset()
{
    Table().Reset(*this);
    // The entries are not part of the table, so resetting its fields would leave the old book in
    // place.
    m_items.Clear();
}

bool CBookRplyMsg::Encode(QByteArray& out)
{
    // A decimal code is lowered until every entry's price fits 32 bits.
    if (m_PriceDisplay <= 19) {
        // The fitting changes m_PriceDisplay itself and must come before the table is written: the
        // reader takes the code from the table and scales each entry with it. Codes above 19 stay
        // out, since FitPriceScaleCode would turn them into 19.
        for (const CBookItem* item : m_items.Items())
            FitPriceScaleCode(m_PriceDisplay, item->m_Price);
    }
    return MsgBody::EncodeWithTable(*this, Table(), out, [this](QByteArray& body) {
        // The reserve is only an estimate that saves regrowth; records may be longer than 50
        // bytes.
        body.reserve(body.size() + 16 + 50 * m_items.size());
        MsgWrite::Int(body, MsgTags::BeginListItem, m_items.size());
        for (const CBookItem* item : m_items.Items())
            item->Encode(body, m_PriceDisplay);
    });
}

// Reads count records that lie directly behind one another. The bound on count is checked before
// the loop, so a huge count cannot make it allocate entries that the body has no bytes for.
bool CBookRplyMsg::DecodeItems(int count, const char*& p, const char* end)
{
    // a record is at least 4 bytes
    if (count < 0 || m_items.size() + count > MsgBody::MaxListItems || count > (end - p) / 4) return false;
    const auto* q = reinterpret_cast<const unsigned char*>(p);
    const auto* e = reinterpret_cast<const unsigned char*>(end);
    for (int i = 0; i < count; ++i) {
        const int len = m_items.AddNew()->Decode(q, e, m_PriceDisplay);
        // A good record is at least 4 bytes long, so q moves forward on each pass. The entry just
        // added stays in the list when its record is malformed.
        if (len <= 0) return false;
        q += len;
    }
    p = end; // nothing after the items is read
    return true;
}

bool CBookRplyMsg::Decode(const char*)
{
    return MsgBody::DecodeWithLists(*this, Table(), [this](int count, const char*& p, const char* end) {
        return DecodeItems(count, p, end);
    });
}

// ---------------------------------------------------------------- CBookUpdateMsg

CBookUpdateMsg::CBookUpdateMsg() : CBaseMsg(MsgTypes::BookUpdateMsg)
{
    m_Binary = true;
}

CBookUpdateMsg::CBookUpdateMsg(CBaseMsg& received)
{
    TakeFrom(received);
}

void CBookUpdateMsg::BuildObject()
{
    // An Object that is already set wins, even if Sym, Origin or DisplayType have changed since.
    if (!m_Object.isEmpty()) return;
    m_Object = m_Sym + QLatin1Char('@') + m_Origin + QLatin1Char('-') + QString::number(m_DisplayType);
}

bool CBookUpdateMsg::Encode(QByteArray& out)
{
    // The key has to exist before the base class writes the frame.
    BuildObject();
    if (!CBaseMsg::Encode(out)) return false;
    // The masked body follows tag 12 at once, where its reader starts: it carries no reasons.
    out.truncate(m_bodyPos);
    // The fitted code stays local: m_PriceDisplay keeps its value, unlike in the book reply. A
    // price of 0 is not written and takes no part in the fitting.
    const int scale = FitScale(m_PriceDisplay, {{m_Price != 0.0, m_Price}});
    // The sizes follow the fields below in order; each text needs up to 256 bytes, its count and
    // 255 characters. A new field needs its room added here.
    unsigned char buf[3 + 1 + 1 + 256 + 1 + 4 + 4 + 3 + 256 + 1 + 1 + 256];
    unsigned char* p = buf + 3;
    quint16 mask = 0;
    if (MarkBits(mask, 0x001, m_Action)) *p++ = quint8(m_Action);
    if (MarkBits(mask, 0x002, scale != 14)) *p++ = quint8(scale);
    if (MarkBits(mask, 0x004, !m_Sym.isEmpty())) PutText8(p, m_Sym);
    if (MarkBits(mask, 0x008, m_Side)) *p++ = quint8(m_Side);
    if (MarkBits(mask, 0x010, m_Qty != 0)) CBinCode::PutInt32(p, m_Qty);
    if (MarkBits(mask, 0x020, m_Price != 0.0)) PutPrice32(p, scale, m_Price);
    if (MarkBits(mask, 0x040, !m_Time.isEmpty())) CBinCode::PutSixDigits(p, m_Time);
    if (MarkBits(mask, 0x080, !m_Origin.isEmpty())) PutText8(p, m_Origin);
    if (MarkBits(mask, 0x100, m_DisplayType != 0)) *p++ = quint8(m_DisplayType);
    // The entitlement goes out without a condition here, 127 included; the binary frame leaves 127
    // out.
    mask |= 0x200;
    *p++ = quint8(m_QuoteEntitlement0);
    if (MarkBits(mask, 0x400, !m_EntryText.isEmpty())) PutText8(p, m_EntryText);
    buf[0] = 2;
    buf[1] = quint8(mask);
    buf[2] = quint8(mask >> 8);
    // fromRawData makes no copy, so the array is valid only while buf is, that is, during this
    // call.
    return AppendBodyAndFinish(out, QByteArray::fromRawData(reinterpret_cast<const char*>(buf), p - buf));
}

// Leaves out the values that the reader fills in by itself: action C, side B, scale 14 and
// entitlement 127. With m_KeyCarriesSymbol set, symbol, origin and display type are left out too,
// and DecodeFrameBody takes them from the Object.
int CBookUpdateMsg::EncodeBinary(unsigned char* area)
{
    BuildObject();
    const int scale = FitScale(m_PriceDisplay, {{m_Price != 0.0, m_Price}});
    unsigned char buf[2048];
    const int hdr = EncodeBinaryHeader(buf);
    unsigned char* p = buf + hdr + 2;
    quint8 map[2] = {0, 0};
    const auto put = [&map](int field, bool cond) { return SetPresent(map, field, cond); };
    if (put(0, m_Action != 'C')) *p++ = quint8(m_Action);
    if (put(1, scale != 14)) *p++ = quint8(scale);
    if (put(2, !m_KeyCarriesSymbol && !m_Sym.isEmpty())) PutSText(p, m_Sym);
    if (put(3, m_Side != 'B')) *p++ = quint8(m_Side);
    if (put(4, m_Qty != 0)) CBinCode::PutInt(p, m_Qty);
    if (put(5, m_Price != 0.0)) PutSPrice(p, scale, m_Price);
    if (put(6, !m_Time.isEmpty())) CBinCode::PutSixDigits(p, m_Time);
    if (put(7, !m_KeyCarriesSymbol && !m_Origin.isEmpty())) PutSText(p, m_Origin);
    if (put(8, !m_KeyCarriesSymbol && m_DisplayType != 0)) *p++ = quint8(m_DisplayType);
    if (put(9, m_QuoteEntitlement0 != 127)) *p++ = quint8(m_QuoteEntitlement0);
    if (put(10, !m_EntryText.isEmpty())) PutSText(p, m_EntryText);
    if (put(11, m_OrderId >= 0)) CBinCode::PutInt(p, m_OrderId);
    ClosePresence(map, 2, buf + hdr);
    memcpy(m_presence, map, 2);
    return FinishBinaryFrame(buf, p, area);
}

bool CBookUpdateMsg::Decode(const char*)
{
    const QByteArray& frame = FrameBuffer();
    if (frame.isEmpty()) return false;
    if (frame[0] == MsgEncodings::Binary) {
        if (m_bodyPos > frame.size()) return false;
        const auto* base = reinterpret_cast<const unsigned char*>(frame.constData());
        return DecodeFrameBody(base + m_bodyPos, base + frame.size());
    }
    Body body = GetBody();
    if (!body.ok) return false;
    return DecodeTextBody(reinterpret_cast<const unsigned char*>(body.begin),
                          reinterpret_cast<const unsigned char*>(body.end));
}

namespace {

// The number at the end of a key, read as Wire::ToInt reads its Latin-1 text, without a copy of it.
qint32 KeyNumber(QStringView text)
{
    // The stack buffer covers ordinary keys; a longer text takes the slower way through a string,
    // so it is not cut.
    char bytes[32];
    if (text.size() > qsizetype(sizeof bytes)) return Wire::ToInt(text.toString());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        bytes[i] = c < 0x100 ? char(c) : '?';
    }
    return Wire::ToInt(bytes, text.size());
}

} // namespace

#define READ(cond, expr)                                                                                               \
    if ((cond) && !(expr)) return false

// The first byte gives the mask's size and the fields start behind the whole mask, so a longer
// mask is accepted. The scale byte comes before the price, which needs it; without one,
// m_PriceDisplay applies as it stands.
bool CBookUpdateMsg::DecodeTextBody(const unsigned char* p, const unsigned char* e)
{
    if (e - p < 3) return false;
    const int maskLen = p[0];
    if (maskLen < 2 || e - p < 1 + maskLen) return false;
    const quint16 mask = quint16(p[1] | (p[2] << 8));
    p += 1 + maskLen;
    READ(mask & 0x001, GetChar(p, e, m_Action));
    READ(mask & 0x002, GetByteInt(p, e, m_PriceDisplay));
    READ(mask & 0x004, GetText8(p, e, m_Sym));
    READ(mask & 0x008, GetChar(p, e, m_Side));
    READ(mask & 0x010, CBinCode::GetInt32(p, e, m_Qty));
    READ(mask & 0x020, GetPrice32(p, e, m_PriceDisplay, m_Price));
    READ(mask & 0x040, GetTime3(p, e, m_Time));
    READ(mask & 0x080, GetText8(p, e, m_Origin));
    READ(mask & 0x100, GetByteInt(p, e, m_DisplayType));
    READ(mask & 0x200, GetByteInt(p, e, m_QuoteEntitlement0));
    READ(mask & 0x400, GetText8(p, e, m_EntryText));
    return true;
}

bool CBookUpdateMsg::DecodeFrameBody(const unsigned char* p, const unsigned char* e)
{
    PresenceMap has;
    if (!ReadPresenceMap(p, e, m_presence, 2, has)) return false;
    READ(has(0), GetChar(p, e, m_Action));
    READ(has(1), GetByteInt(p, e, m_PriceDisplay));
    READ(has(2), GetSText(p, e, m_Sym));
    READ(has(3), GetChar(p, e, m_Side));
    READ(has(4), GetSInt(p, e, m_Qty));
    READ(has(5), GetSPrice(p, e, m_PriceDisplay, m_Price));
    READ(has(6), GetTime3(p, e, m_Time));
    READ(has(7), GetSText(p, e, m_Origin));
    READ(has(8), GetByteInt(p, e, m_DisplayType));
    READ(has(9), GetByteInt(p, e, m_QuoteEntitlement0));
    READ(has(10), GetSText(p, e, m_EntryText));
    READ(has(11), GetSInt(p, e, m_OrderId));

    // An action byte of zero ends up as C, the same as an absent one.
    if (m_Action == 0) m_Action = 'C';
    // With no symbol in the body the key supplies it: "ABC@X-2" gives symbol ABC, origin X and
    // display type 2. A dash counts only behind the @, so "A-B@X" gives A-B and X and leaves the
    // display type alone.
    const qsizetype at = m_Object.indexOf(QLatin1Char('@'));
    if (m_Sym.isEmpty() && at >= 0) {
        m_Sym = Left(m_Object, at);
        const qsizetype dash = m_Object.lastIndexOf(QLatin1Char('-'));
        const qsizetype originEnd = dash > at ? dash : m_Object.size();
        if (m_Origin.isEmpty()) m_Origin = Mid(m_Object, at + 1, originEnd - at - 1);
        if (dash > at) m_DisplayType = KeyNumber(QStringView(m_Object).mid(dash + 1));
    }
    if (m_Side == 0) m_Side = 'B';
    return true;
}

#undef READ
