#include "protocol/marketinfo/ScannerMsgs.h"

#include <cstring>

#include "platform/Cp1252.h"
#include "protocol/framework/BinCode.h"
#include "protocol/framework/CountedRecords.h"
#include "protocol/framework/FieldTable.h"
#include "protocol/MsgFactory.h"
#include "protocol/framework/ScaledPrice.h"
#include "protocol/framework/ServerObjects.h"

namespace {
constexpr int kPriceCode = 14; // hit prices travel in ten-thousandths, whatever the symbol

} // namespace

const FieldTable<CScannerRqstMsg>& CScannerRqstMsg::Table()
{
    static const FieldTable<CScannerRqstMsg> t{
        FInt(MsgTags::Registering, &CScannerRqstMsg::m_Registering).Unset(2),
    };
    return t;
}

namespace {

// The four prices of a hit with their HitFlags bits, in wire order.
constexpr double ScannerHit::*kScannerPrices[4] = {&ScannerHit::m_HighPrice, &ScannerHit::m_LowPrice,
                                                   &ScannerHit::m_52WeekHigh, &ScannerHit::m_52WeekLow};

bool ShortTextFits(const QString& s)
{
    return Cp1252::Encode(s).size() <= 255;
}
} // namespace

// ---------------------------------------------------------------- CScannerItem

bool CScannerItem::Encode(QByteArray& out) const
{
    // Largest record: six header bytes, two short texts and fixed fields.
    unsigned char area[600];
    unsigned char* p = area + 6;
    quint32 presence = 0;
    if (!m_Symbol.isEmpty()) {
        presence |= 1u << 0;
        CBinCode::PutShortString(p, m_Symbol);
    }
    if (m_QuoteService != 127) {
        presence |= 1u << 1;
        CBinCode::PutByte(p, quint8(m_QuoteService));
    }
    if (m_HitInstrument != 'E') {
        presence |= 1u << 2;
        CBinCode::PutByte(p, quint8(m_HitInstrument));
    }
    presence |= 1u << 3;
    CBinCode::PutByte(p, 1);
    CBinCode::PutByte(p, m_HitFlags);
    for (int i = 0; i < 4; ++i) {
        if (!(m_HitFlags & (1 << i))) continue;
        presence |= 1u << (4 + i);
        CBinCode::PutInt32(p, EncodeScaledPrice(kPriceCode, this->*kScannerPrices[i]));
    }
    if (!m_Time.isEmpty()) {
        presence |= 1u << 8;
        CBinCode::PutShortString(p, m_Time);
    }
    if (m_LastSize >= 0) {
        presence |= 1u << 9;
        CBinCode::PutInt32(p, m_LastSize);
    }
    const int len = int(p - area);
    if (len > 255) return false;
    unsigned char* h = area;
    CBinCode::PutByte(h, quint8(len));
    CBinCode::PutByte(h, 4);
    CBinCode::PutInt32(h, qint32(presence));
    out.append(reinterpret_cast<const char*>(area), len);
    return true;
}

int CScannerItem::Decode(const unsigned char* p, const unsigned char* end, quint32* presenceOut)
{
    BinRecordHead head;
    if (!GetBinRecordHead(p, end, 1, head)) return -1;
    const quint32 presence = head.presence;
    if (presenceOut) *presenceOut = presence;
    const unsigned char* recEnd = head.end;
    const unsigned char* q = head.fields;
    unsigned char b = 0;
    qint32 v = 0;
    if ((presence & (1u << 0)) && !CBinCode::GetShortString(q, recEnd, m_Symbol)) return -1;
    if (presence & (1u << 1)) {
        if (!CBinCode::GetByte(q, recEnd, b)) return -1;
        m_QuoteService = b;
    }
    if (presence & (1u << 2)) {
        if (!CBinCode::GetByte(q, recEnd, b)) return -1;
        m_HitInstrument = char(b);
    }
    if (presence & (1u << 3)) {
        if (!CBinCode::GetByte(q, recEnd, b) || recEnd - q < b) return -1;
        if (b) m_HitFlags = q[0];
        q += b;
    }
    for (int i = 0; i < 4; ++i) {
        if (!(presence & (1u << (4 + i)))) continue;
        if (!CBinCode::GetInt32(q, recEnd, v)) return -1;
        this->*kScannerPrices[i] = DecodeScaledPrice(v, kPriceCode);
    }
    if ((presence & (1u << 8)) && !CBinCode::GetShortString(q, recEnd, m_Time)) return -1;
    if ((presence & (1u << 9)) && !CBinCode::GetInt32(q, recEnd, m_LastSize)) return -1;
    return head.length;
}

// ---------------------------------------------------------------- CScannerListRplyMsg

const FieldTable<CScannerListRplyMsg>& CScannerListRplyMsg::Table()
{
    using M = CScannerListRplyMsg;
    static const FieldTable<M> t{
        FTextList(MsgTags::Name, &M::m_ScannerNames),
    };
    return t;
}

CScannerListRplyMsg::CScannerListRplyMsg() : CBaseMsg(MsgTypes::ScannerListRplyMsg)
{
    m_Object = ServerObjects::Scanner();
}

CScannerListRplyMsg::CScannerListRplyMsg(CBaseMsg& received)
{
    TakeFrom(received);
}

bool CScannerListRplyMsg::Encode(QByteArray& out)
{
    m_Compressed = false; // a plain body, never compressed
    return MsgBody::EncodeWithTable(*this, Table(), out);
}

bool CScannerListRplyMsg::Decode(const char*)
{
    return MsgBody::DecodePlainWithTable(*this, Table());
}

// ---------------------------------------------------------------- CScannerRplyMsg

CScannerRplyMsg::CScannerRplyMsg() : CBaseMsg(MsgTypes::ScannerRplyMsg)
{
    m_Compressed = true;
}

CScannerRplyMsg::CScannerRplyMsg(CBaseMsg& received)
{
    TakeFrom(received);
}

bool CScannerRplyMsg::Encode(QByteArray& out)
{
    if (!CBaseMsg::Encode(out)) return false;
    QByteArray body;
    body.reserve(qsizetype(64 * m_Entries.size()) + 16);
    MsgWrite::Int(body, MsgTags::BeginListItem, qint64(m_Entries.size()));
    for (const auto& e : m_Entries) {
        if (!e->Encode(body)) return false;
    }
    return AppendBodyAndFinish(out, body);
}

bool CScannerRplyMsg::Decode(const char*)
{
    // No list: no hits.
    return MsgBody::DecodeCountedRecords(
        GetBody(), [this](const MsgField& f) { DecodeCommonField(f); },
        [this](const unsigned char* q, const unsigned char* end) {
            auto item = std::make_unique<CScannerItem>();
            const int len = item->Decode(q, end);
            if (len >= 0) m_Entries.push_back(std::move(item));
            return len;
        });
}

bool CScannerMsg::Decode(const char*)
{
    return DecodeBinary();
}
void CScannerMsg::Reset()
{
    static_cast<ScannerHit&>(*this) = ScannerHit();
}

// ---------------------------------------------------------------- CScannerMsg

CScannerMsg::CScannerMsg() : CBaseMsg(MsgTypes::ScannerMsg)
{
    m_Binary = true;
}

CScannerMsg::CScannerMsg(CBaseMsg& received)
{
    TakeFrom(received);
}

bool CScannerMsg::Encode(QByteArray& out)
{
    return EncodeBinary(out) > 0;
}

int CScannerMsg::EncodeBinary(QByteArray& out)
{
    out.clear();
    // Stop-bit texts: one byte per character; longer than the whole body allows cannot travel.
    if (!ShortTextFits(m_Symbol) || !ShortTextFits(m_Time)) return 0;
    if (m_Object.isEmpty()) m_Object = ServerObjects::Scanner();
    unsigned char area[1024];
    const int head = EncodeBinaryHeader(area);
    unsigned char* presence = area + head;
    unsigned char* p = presence + 2;
    unsigned char p1 = 0, p2 = 0;
    if (!m_Symbol.isEmpty()) {
        p1 |= 0x40;
        PutStopBitString(p, m_Symbol);
    }
    p1 |= 0x20;
    CBinCode::PutByte(p, quint8(m_QuoteService));
    if (m_HitInstrument != 'E') {
        p1 |= 0x10;
        CBinCode::PutByte(p, quint8(m_HitInstrument));
    }
    p1 |= 0x08;
    CBinCode::PutByte(p, 1);
    CBinCode::PutByte(p, m_HitFlags);
    static constexpr unsigned char kBits[4][2] = {{0x04, 0}, {0x02, 0}, {0x01, 0}, {0, 0x40}};
    for (int i = 0; i < 4; ++i) {
        if (!(m_HitFlags & (1 << i))) continue;
        p1 |= kBits[i][0];
        p2 |= kBits[i][1];
        CBinCode::PutInt(p, EncodeScaledPrice(kPriceCode, this->*kScannerPrices[i]));
    }
    if (!m_Time.isEmpty()) {
        p2 |= 0x20;
        PutStopBitString(p, m_Time);
    }
    if (m_LastSize >= 0) {
        p2 |= 0x10;
        CBinCode::PutInt(p, m_LastSize);
    }
    presence[0] = p1;
    presence[1] = p2 | 0x80;
    const int total = int(p - area);
    if (!SetBinaryLength(area, total)) return 0;
    out = QByteArray(reinterpret_cast<const char*>(area), total);
    return total;
}

bool CScannerMsg::DecodeBinary()
{
    if (!HasFrame()) return true;
    if (m_bodyPos > m_frame.size()) return false;
    const auto* base = reinterpret_cast<const unsigned char*>(m_frame.constData());
    const unsigned char* p = base + m_bodyPos;
    const unsigned char* end = base + m_frame.size();
    unsigned char presence[2] = {0, 0};
    for (int i = 0;; ++i) {
        if (p >= end) return false;
        const unsigned char b = *p++;
        if (i < 2) presence[i] = b & 0x7F;
        if (b & 0x80) break;
    }
    const unsigned char p1 = presence[0], p2 = presence[1];
    unsigned char b = 0;
    if ((p1 & 0x40) && GetStopBitString(p, end, m_Symbol) < 0) return false;
    if (p1 & 0x20) {
        if (!CBinCode::GetByte(p, end, b)) return false;
        m_QuoteService = b;
    }
    if (p1 & 0x10) {
        if (!CBinCode::GetByte(p, end, b)) return false;
        m_HitInstrument = char(b);
    }
    if (p1 & 0x08) {
        if (!CBinCode::GetByte(p, end, b) || end - p < b) return false;
        if (b) m_HitFlags = p[0];
        p += b;
    }
    const bool pricePresent[4] = {(p1 & 0x04) != 0, (p1 & 0x02) != 0, (p1 & 0x01) != 0, (p2 & 0x40) != 0};
    for (int i = 0; i < 4; ++i) {
        if (!pricePresent[i]) continue;
        qint32 v = 0;
        if (!CBinCode::GetInt(p, end, v)) return false;
        this->*kScannerPrices[i] = DecodeScaledPrice(v, kPriceCode);
    }
    if ((p2 & 0x20) && GetStopBitString(p, end, m_Time) < 0) return false;
    if ((p2 & 0x10) && !CBinCode::GetInt(p, end, m_LastSize)) return false;
    return true;
}
