/*
 * Writes and reads the binary bodies of the trade point messages, which hold a presence bitmap
 * followed by just the fields whose bits are set. Encoders reserve the bitmap, append the fields
 * while collecting bits, then patch the bitmap and let the base message finish the frame. Decoders
 * take the body from the received frame and read the fields in the same order, since nothing but
 * the bitmap tells them apart. The price scale is read ahead of the points because their prices
 * depend on it. Decoding relies on the body position already being behind the routing part.
 */
#include "protocol/admin/TradePointMsgs.h"

#include "protocol/framework/BinCode.h"
#include "protocol/framework/ScaledPrice.h"

#include <algorithm>

namespace {

// Most entries that the 16-bit count of a list reply can announce.
constexpr int kMaxEpItems = 65535;

void PutByte(QByteArray& out, int v) { out.append(char(quint8(v))); }

// Low byte first: 300 goes out as 0x2C, 0x01. Bits above the sixteenth are dropped, so callers
// keep v within 65535.
void PutUInt16(QByteArray& out, int v)
{
    PutByte(out, v & 0xFF);
    PutByte(out, (v >> 8) & 0xFF);
}

void PutInt32(QByteArray& out, qint32 v)
{
    unsigned char b[4];
    unsigned char* p = b;
    CBinCode::PutInt32(p, v);
    out.append(reinterpret_cast<const char*>(b), 4);
}

void PutShortString(QByteArray& out, const QString& text)
{
    unsigned char b[256];
    unsigned char* p = b;
    // The call moves p past what it wrote, so p - b is the encoded size. The size bound in
    // CEpItem::Encode counts on the same 256 bytes for each text.
    CBinCode::PutShortString(p, text);
    out.append(reinterpret_cast<const char*>(b), p - b);
}

void SetByte(QByteArray& out, qsizetype at, int v) { out[at] = char(quint8(v)); }

// A one-byte field behind its presence bit: written, and its bit set, when v is not absent.
template <class Bits>
void PutByteField(QByteArray& out, Bits& bits, int bit, int v, int absent = 0)
{
    if (v == absent) return;
    bits |= Bits(bit);
    PutByte(out, v);
}

// Reads a one-byte field into v when its bit is set. False when the byte is missing.
template <class T>
bool GetByteField(const unsigned char*& p, const unsigned char* end, quint16 bits, int bit, T& v)
{
    // An unset bit is no error: v keeps the value it had before, which is how defaults survive
    // decoding.
    if (!(bits & bit)) return true;
    unsigned char b = 0;
    if (!CBinCode::GetByte(p, end, b)) return false;
    v = T(b);
    return true;
}

// Reads the presence bitmap behind its length byte (at most two bytes of it) and
// moves p to the first field. False when the bitmap runs past end.
bool GetBitmap(const unsigned char*& p, const unsigned char* end, quint16& bits)
{
    if (p >= end) return false;
    const int len = *p++;
    if (end - p < len) return false;
    // The bytes 02 05 01 give 0x0105. A longer bitmap is skipped whole with its further bits
    // ignored, and a length of 0 means that no field is present.
    bits = quint16((len >= 1 ? p[0] : 0) | (len >= 2 ? p[1] << 8 : 0));
    p += len;
    return true;
}

// The fields of one trade point, from the bit of the symbol on: symbol, price,
// four details, number.
void PutPoint(QByteArray& out, const CEpPoint& t, int priceScale, quint16& bits, int bit)
{
    // With bit 0, a point that has a symbol, a price and a number sets 0x43; with bit 2 the same
    // point sets 0x10C. Bits and bytes have to follow the same order, as GetPoint walks both
    // together.
    const QString* details[4] = {&t.m_Detail1, &t.m_Detail2, &t.m_Detail3, &t.m_Detail4};
    if (!t.m_Symbol.isEmpty()) {
        bits |= quint16(1u << bit);
        PutShortString(out, t.m_Symbol);
    }
    if (t.m_Price != 0) {
        bits |= quint16(1u << (bit + 1));
        PutInt32(out, EncodeScaledPrice(priceScale, t.m_Price));
    }
    for (int i = 0; i < 4; ++i) {
        if (details[i]->isEmpty()) continue;
        bits |= quint16(1u << (bit + 2 + i));
        PutShortString(out, *details[i]);
    }
    if (t.m_Number != 0) {
        bits |= quint16(1u << (bit + 6));
        PutInt32(out, t.m_Number);
    }
}

bool GetPoint(const unsigned char*& p, const unsigned char* end, CEpPoint& t, int priceScale, quint16 bits, int bit)
{
    // Fields whose bits are unset are left untouched, so t should hold blank values on entry.
    // After a failure it may be partly filled.
    auto has = [&](int b) { return (bits >> (bit + b)) & 1; };
    QString* details[4] = {&t.m_Detail1, &t.m_Detail2, &t.m_Detail3, &t.m_Detail4};
    if (has(0) && !CBinCode::GetShortString(p, end, t.m_Symbol)) return false;
    if (has(1)) {
        qint32 v = 0;
        if (!CBinCode::GetInt32(p, end, v)) return false;
        t.m_Price = DecodeScaledPrice(v, priceScale);
    }
    for (int i = 0; i < 4; ++i) {
        if (has(2 + i) && !CBinCode::GetShortString(p, end, *details[i])) return false;
    }
    if (has(6) && !CBinCode::GetInt32(p, end, t.m_Number)) return false;
    return true;
}

// The body of a received message (bytes from the body position, inflated when the frame is
// compressed) and its presence bitmap; p is left at the first field. False when the body does
// not inflate or its bitmap runs past its end.
bool GetBinaryBody(const CBaseMsg& msg, CBaseMsg::Body& body, const unsigned char*& p, const unsigned char*& end,
                   quint16& bits)
{
    // The caller keeps body alive as long as it uses p and end: for a compressed frame they point
    // into its inflated bytes. A message without a frame yields an empty body, which then fails at
    // the bitmap.
    body = msg.GetBody();
    p = reinterpret_cast<const unsigned char*>(body.begin);
    end = reinterpret_cast<const unsigned char*>(body.end);
    return body.ok && GetBitmap(p, end, bits);
}

// The routing part without reason fields: the binary body starts right behind 12=1~.
bool EncodeRouting(CBaseMsg& msg, QByteArray& out)
{
    // The qualified call runs the base version instead of the derived Encode that is calling. The
    // truncation matters for the list reply, which is not flagged binary: its reason fields would
    // otherwise be compressed in front of the bitmap.
    if (!msg.CBaseMsg::Encode(out)) return false;
    out.truncate(msg.m_bodyPos);
    return true;
}

} // namespace

// ---------------------------------------------------------------- CEpItem

void CEpItem::Encode(QByteArray& out, int priceScale) const
{
    // Records follow one another in out, so the patches below are relative to start. The length
    // counts its own two bytes: a blank point becomes 05 00 02 00 00.
    const qsizetype start = out.size();
    PutUInt16(out, 0);
    PutByte(out, 2);
    PutUInt16(out, 0);
    quint16 bits = 0;
    PutPoint(out, *this, priceScale, bits, 0);
    const qsizetype len = out.size() - start; // at most 5 + 5 * 256 + 8
    SetByte(out, start, int(len & 0xFF));
    SetByte(out, start + 1, int(len >> 8));
    SetByte(out, start + 3, bits & 0xFF);
    SetByte(out, start + 4, bits >> 8);
}

int CEpItem::Decode(const unsigned char* p, const unsigned char* end, int priceScale)
{
    if (end - p < 3) return -1;
    const int len = p[0] | p[1] << 8;
    if (len < 3 || len > end - p) return -1;
    // Fields are bounded by the record's own end, not the body's, so a damaged record cannot read
    // into the next one.
    const unsigned char* recordEnd = p + len;
    const unsigned char* q = p + 2;
    quint16 bits = 0;
    if (!GetBitmap(q, recordEnd, bits) || !GetPoint(q, recordEnd, *this, priceScale, bits, 0)) return -1;
    return len; // bytes beyond the known fields are skipped
}

// ---------------------------------------------------------------- CEpListRplyMsg

CEpListRplyMsg::CEpListRplyMsg() : CBaseMsg(MsgTypes::EpListRplyMsg)
{
    m_Compressed = true;
    Reset();
}

ORVIX_MESSAGE_FROM_RECEIVED(CEpListRplyMsg)

void CEpListRplyMsg::Reset()
{
    m_PriceScale = kDefaultEpPriceScale;
    m_items.Clear();
}

bool CEpListRplyMsg::Encode(QByteArray& out)
{
    if (!EncodeRouting(*this, out)) return false;
    // Entries past the limit stay in m_items but are not sent, and the announced count matches
    // what is written.
    const int count = std::min(m_items.size(), kMaxEpItems);
    QByteArray body;
    body.reserve(8 + 64 * qsizetype(count));
    PutByte(body, 1);
    PutByte(body, 0);
    int bits = 0;
    // The default scale is left out, and Decode puts the same constant back when the bit is unset.
    // Changing the constant changes what such a body means to the receiver.
    PutByteField(body, bits, 0x01, m_PriceScale, kDefaultEpPriceScale);
    if (count > 0) {
        bits |= 0x02;
        PutUInt16(body, count);
    }
    for (int i = 0; i < count; ++i) m_items.At(i)->Encode(body, m_PriceScale);
    SetByte(body, 1, bits);
    return AppendBodyAndFinish(out, body);
}

bool CEpListRplyMsg::Decode(const char*)
{
    Body body;
    const unsigned char *p, *end;
    quint16 bits = 0;
    if (!GetBinaryBody(*this, body, p, end, bits)) return false;
    unsigned char scale = kDefaultEpPriceScale;
    if ((bits & 0x01) && !CBinCode::GetByte(p, end, scale)) return false;
    m_PriceScale = scale;
    int count = 0;
    if (bits & 0x02) {
        if (end - p < 2) return false;
        count = p[0] | p[1] << 8;
        p += 2;
    }
    // Each record must take at least three bytes, so a count larger than the data ends in a failed
    // Decode rather than a long loop.
    for (int i = 0; i < count; ++i) {
        auto item = std::make_unique<CEpItem>();
        const int len = item->Decode(p, end, m_PriceScale);
        if (len < 0) return false;
        p += len;
        // Until here the unique_ptr owns the item, so a record that fails to decode is freed.
        // Records read before it remain in the list.
        m_items.push_back(item.release());
    }
    return true;
}

// ---------------------------------------------------------------- CEpUpdateMsg

CEpUpdateMsg::CEpUpdateMsg() : CBaseMsg(MsgTypes::EpUpdateMsg)
{
    m_Binary = true;
    Reset();
}

ORVIX_MESSAGE_FROM_RECEIVED(CEpUpdateMsg)

void CEpUpdateMsg::Reset()
{
    m_PriceScale = kDefaultEpPriceScale;
    m_Action = 0;
    // The cast limits the assignment to the trade point part; the routing fields of the base
    // message are kept.
    static_cast<CEpPoint&>(*this) = CEpPoint();
}

bool CEpUpdateMsg::Encode(QByteArray& out)
{
    if (m_Object.isEmpty()) m_Object = QStringLiteral("-EP-");
    if (!EncodeRouting(*this, out)) return false;
    QByteArray body;
    PutByte(body, 2);
    // Two bitmap bytes are needed because the point starts at bit 2, which puts its number at bit
    // 8. Scale, action, symbol and number together give 0x107, stored as 07 01.
    PutUInt16(body, 0);
    quint16 bits = 0;
    PutByteField(body, bits, 0x01, m_PriceScale);
    PutByteField(body, bits, 0x02, m_Action);
    PutPoint(body, *this, m_PriceScale, bits, 2);
    SetByte(body, 1, bits & 0xFF);
    SetByte(body, 2, bits >> 8);
    return AppendBodyAndFinish(out, body);
}

bool CEpUpdateMsg::Decode(const char*)
{
    Body body;
    const unsigned char *p, *end;
    quint16 bits = 0;
    if (!GetBinaryBody(*this, body, p, end, bits)) return false;
    // The scale comes first on the wire and must be in m_PriceScale before GetPoint converts the
    // price.
    if (!GetByteField(p, end, bits, 0x01, m_PriceScale) || !GetByteField(p, end, bits, 0x02, m_Action)) return false;
    return GetPoint(p, end, *this, m_PriceScale, bits, 2);
}

// ---------------------------------------------------------------- CEpMaintRplyMsg

CEpMaintRplyMsg::CEpMaintRplyMsg() : CBaseMsg(MsgTypes::EpMaintRplyMsg)
{
    // The binary flag makes the base message write no reason fields, so the body directly follows
    // the routing part.
    m_Binary = true;
    Reset();
}

ORVIX_MESSAGE_FROM_RECEIVED(CEpMaintRplyMsg)

void CEpMaintRplyMsg::Reset()
{
    m_Result = 0;
    m_Action = 0;
}

bool CEpMaintRplyMsg::Encode(QByteArray& out)
{
    if (!EncodeRouting(*this, out)) return false;
    QByteArray body;
    PutByte(body, 1);
    PutByte(body, 0);
    int bits = 0;
    // A result of 0 is not written, so a successful delete is just 01 02 44: bitmap length, action
    // bit, 'D'. The result has one byte, so only 0 to 255 arrive unchanged.
    PutByteField(body, bits, 0x01, m_Result);
    PutByteField(body, bits, 0x02, m_Action);
    SetByte(body, 1, bits);
    return AppendBodyAndFinish(out, body);
}

bool CEpMaintRplyMsg::Decode(const char*)
{
    Body body;
    const unsigned char *p, *end;
    quint16 bits = 0;
    if (!GetBinaryBody(*this, body, p, end, bits)) return false;
    // The && keeps the wire order, result before action, and stops at the first missing byte.
    return GetByteField(p, end, bits, 0x01, m_Result) && GetByteField(p, end, bits, 0x02, m_Action);
}
