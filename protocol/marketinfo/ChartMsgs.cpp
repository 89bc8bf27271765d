#include "protocol/marketinfo/ChartMsgs.h"

#include "platform/Cp1252.h"
#include "protocol/framework/BinCode.h"
#include "protocol/framework/CountedRecords.h"
#include "protocol/framework/FieldTable.h"
#include "protocol/MsgFactory.h"
#include "protocol/framework/ScaledPrice.h"
#include "protocol/framework/ServerObjects.h"

const FieldTable<ChartRqstFields>& ChartRqstFields::Table()
{
    using M = ChartRqstFields;
    static const FieldTable<M> t{
        FText<M>(MsgTags::Sym, &M::m_Sym),
        FChar<M>(MsgTags::Exch, &M::m_Exch),
        FInt<M>(MsgTags::RqstFields, &M::m_RqstFields),
        FInt<M>(MsgTags::Duration, &M::m_Duration),
        FText<M>(MsgTags::StartTime, &M::m_StartTime),
        FText<M>(MsgTags::EndTime, &M::m_EndTime),
        FInt<M>(MsgTags::Granularity, &M::m_Granularity),
        FInt<M>(MsgTags::Interval, &M::m_Interval),
        FInt<M>(MsgTags::MinItems, &M::m_MinItems),
        FChar<M>(MsgTags::RqstType, &M::m_RqstType),
        FInt<M>(MsgTags::RecordId, &M::m_RecordId),
        FInt<M>(MsgTags::Flags, &M::m_Flags),
    };
    return t;
}

// Sym is written by hand (with its exchange suffix) ahead of the table.
const FieldTable<CChartRqstMsg>& CChartRqstMsg::Table()
{
    using M = CChartRqstMsg;
    static const FieldTable<M> t(
        {
            FText<M>(MsgTags::Sym, &M::m_Sym).When([](const M&) { return false; }),
            FText<M>(MsgTags::Id, &M::m_Id),
        },
        ChartRqstFields::Table(),
        {MsgTags::Sym, MsgTags::Exch, MsgTags::RqstFields, MsgTags::Duration, MsgTags::StartTime, MsgTags::EndTime,
         MsgTags::Granularity, MsgTags::Interval, MsgTags::MinItems, MsgTags::RqstType, MsgTags::RecordId,
         MsgTags::Flags, MsgTags::Id});
    return t;
}

const FieldTable<CChartRplyMsg>& CChartRplyMsg::Table()
{
    using M = CChartRplyMsg;
    static const FieldTable<M> t(
        {
            FInt<M>(MsgTags::QuoteEntitlement0, &M::m_QuoteEntitlement0).Unset(127).Always(),
            FText<M>(MsgTags::Time, &M::m_Time),
            FInt<M>(MsgTags::PriceDisplay, &M::m_PriceDisplay).Unset(14),
        },
        ChartRqstFields::Table(),
        {MsgTags::QuoteEntitlement0, MsgTags::Sym, MsgTags::Exch, MsgTags::RqstFields, MsgTags::Duration,
         MsgTags::StartTime, MsgTags::EndTime, MsgTags::Granularity, MsgTags::Interval, MsgTags::MinItems,
         MsgTags::RqstType, MsgTags::RecordId, MsgTags::Time, MsgTags::PriceDisplay, MsgTags::Flags});
    return t;
}

namespace {

// Two decimal digits of text from pos (fewer when the text ends or a non-digit comes).
int Pair(const QString& text, qsizetype pos)
{
    int v = 0;
    for (qsizetype i = pos; i < pos + 2 && i >= 0 && i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < '0' || c > '9') break;
        v = v * 10 + (c - '0');
    }
    return v;
}

constexpr double CChartItem::*kPrices[4] = {&CChartItem::m_HighPrice, &CChartItem::m_LowPrice, &CChartItem::m_OpenPrice,
                                            &CChartItem::m_ClosePrice};
} // namespace

// ---------------------------------------------------------------- CChartItem

bool CChartItem::Encode(QByteArray& out, int code) const
{
    unsigned char area[320];
    unsigned char* p = area + 4;
    quint32 presence = 0;
    for (int i = 0; i < 4; ++i) {
        const double v = this->*kPrices[i];
        if (v == 0) continue;
        presence |= 1u << i;
        CBinCode::PutInt32(p, EncodeScaledPrice(code, v));
    }
    if (m_Volume != 0) {
        presence |= 1u << 4;
        CBinCode::PutInt32(p, m_Volume);
    }
    if (!m_BarTime.isEmpty()) {
        presence |= 1u << 5;
        const qsizetype n = m_BarTime.size();
        if (n > 4) {
            CBinCode::PutByte(p, 6);
            for (qsizetype pos : {0, 2, 4, 6, 8})
                CBinCode::PutByte(p, quint8(Pair(m_BarTime, pos)));
            CBinCode::PutByte(p, quint8(Pair(m_BarTime, n - 2)));
        } else {
            CBinCode::PutByte(p, 2);
            CBinCode::PutByte(p, quint8(Pair(m_BarTime, 0)));
            CBinCode::PutByte(p, quint8(Pair(m_BarTime, n - 2)));
        }
    }
    if (m_BarExtra != 0) {
        presence |= 1u << 6;
        CBinCode::PutInt32(p, m_BarExtra);
    }
    if (!m_BarId.isEmpty()) {
        presence |= 1u << 7;
        CBinCode::PutShortString(p, m_BarId);
    }
    const int len = int(p - area);
    if (len > 255) return false;
    area[0] = quint8(len);
    area[1] = 2;
    area[2] = quint8(presence);
    area[3] = quint8(presence >> 8);
    out.append(reinterpret_cast<const char*>(area), len);
    return true;
}

int CChartItem::Decode(const unsigned char* p, const unsigned char* end, int code)
{
    BinRecordHead head;
    if (!GetBinRecordHead(p, end, 1, head)) return -1;
    const quint32 presence = head.presence & 0xFFFF; // two presence bytes
    const unsigned char* recEnd = head.end;
    const unsigned char* q = head.fields;
    qint32 v = 0;
    for (int i = 0; i < 4; ++i) {
        if (!(presence & (1u << i))) continue;
        if (!CBinCode::GetInt32(q, recEnd, v)) return -1;
        this->*kPrices[i] = DecodeScaledPrice(v, code);
    }
    if ((presence & (1u << 4)) && !CBinCode::GetInt32(q, recEnd, m_Volume)) return -1;
    if (presence & (1u << 5)) {
        unsigned char n = 0;
        if (!CBinCode::GetByte(q, recEnd, n) || recEnd - q < n) return -1;
        const int pairs = n == 6 ? 6 : 2;
        QString text;
        for (int i = 0; i < pairs; ++i) {
            const int d = i < n ? q[i] : 0; // a short count gives 0 for the missing pairs
            text += QString::number(d).rightJustified(2, QLatin1Char('0'));
        }
        m_BarTime = text;
        q += n;
    }
    if ((presence & (1u << 6)) && !CBinCode::GetInt32(q, recEnd, m_BarExtra)) return -1;
    if ((presence & (1u << 7)) && !CBinCode::GetShortString(q, recEnd, m_BarId)) return -1;
    return head.length;
}

// ---------------------------------------------------------------- CChartRqstMsg

CChartRqstMsg::CChartRqstMsg() : CBaseMsg(MsgTypes::ChartRqstMsg)
{
    m_Object = ServerObjects::Charts();
}

CChartRqstMsg::CChartRqstMsg(CBaseMsg& received)
{
    TakeFrom(received);
}

void CChartRqstMsg::Reset()
{
    Table().Reset(*this);
    m_MinItems = 100;
}

bool CChartRqstMsg::Encode(QByteArray& out)
{
    if (m_Object.isEmpty()) m_Object = ServerObjects::Charts();
    m_Compressed = false; // a plain body, never compressed
    if (!CBaseMsg::Encode(out)) return false;
    QByteArray body;
    if (m_Sym.contains(QLatin1Char('@')) || m_Exch == 0) {
        MsgWrite::Text(body, MsgTags::Sym, m_Sym);
    } else if (!m_Sym.isEmpty()) {
        MsgWrite::Text(body, MsgTags::Sym, m_Sym + QLatin1Char('@') + Cp1252::Decode(&m_Exch, 1));
    }
    Table().Encode(*this, body);
    return AppendBodyAndFinish(out, body);
}

bool CChartRqstMsg::Decode(const char*)
{
    return MsgBody::DecodePlainWithTable(*this, Table());
}

// ---------------------------------------------------------------- CChartRplyMsg

CChartRplyMsg::CChartRplyMsg() : CBaseMsg(MsgTypes::ChartRplyMsg)
{
    m_Compressed = true;
}

CChartRplyMsg::CChartRplyMsg(CBaseMsg& received)
{
    TakeFrom(received);
}

void CChartRplyMsg::Reset()
{
    Table().Reset(*this);
    m_MinItems = 100;
    m_Items.clear();
    m_cursor = -1;
}

CChartItem* CChartRplyMsg::GetFirstItem()
{
    m_cursor = 0;
    return m_Items.empty() ? nullptr : m_Items.front().get();
}

CChartItem* CChartRplyMsg::GetNextItem()
{
    if (m_cursor < 0 || m_cursor >= qsizetype(m_Items.size())) return nullptr;
    return ++m_cursor < qsizetype(m_Items.size()) ? m_Items[size_t(m_cursor)].get() : nullptr;
}

CChartItem* CChartRplyMsg::GetLastItem()
{
    m_cursor = qsizetype(m_Items.size()) - 1;
    return m_Items.empty() ? nullptr : m_Items.back().get();
}

CChartItem* CChartRplyMsg::GetPrevItem()
{
    if (m_cursor < 0 || m_cursor >= qsizetype(m_Items.size())) return nullptr;
    return --m_cursor >= 0 ? m_Items[size_t(m_cursor)].get() : nullptr;
}

bool CChartRplyMsg::Encode(QByteArray& out)
{
    if (!CBaseMsg::Encode(out)) return false;
    QByteArray body;
    body.reserve(qsizetype(80 * m_Items.size()) + 128);
    Table().Encode(*this, body);
    MsgWrite::Int(body, MsgTags::BeginListItem, qint64(m_Items.size()));
    for (const auto& bar : m_Items) {
        if (!bar->Encode(body, m_PriceDisplay)) return false;
    }
    return AppendBodyAndFinish(out, body);
}

bool CChartRplyMsg::Decode(const char*)
{
    return MsgBody::DecodeCountedRecords(
        GetBody(),
        [this](const MsgField& f) {
            if (!Table().Decode(*this, f)) DecodeCommonField(f);
        },
        [this](const unsigned char* q, const unsigned char* end) {
            auto bar = std::make_unique<CChartItem>();
            const int len = bar->Decode(q, end, m_PriceDisplay);
            if (len >= 0) m_Items.push_back(std::move(bar));
            return len;
        });
}
