#include "protocol/admin/RiskListMsgs.h"

namespace {

const FieldTable<CMarginTierItem>& MarginTierItemTable()
{
    using M = CMarginTierItem;
    static const FieldTable<M> t{
        FChar(MsgTags::Instrument, &M::m_Instrument),
        FText(MsgTags::Acct, &M::m_Acct),
        FChar(MsgTags::Side, &M::m_Side),
        FDouble(MsgTags::FloorPrice, &M::m_FloorPrice),
        FChar(MsgTags::Type1, &M::m_Type1),
        FDouble(MsgTags::Value1, &M::m_Value1),
        FChar(MsgTags::Type2, &M::m_Type2),
        FDouble(MsgTags::Value2, &M::m_Value2),
    };
    return t;
}

const FieldTable<CRiskListRqstMsg>& RiskListRqstTable()
{
    using M = CRiskListRqstMsg;
    static const FieldTable<M> t{
        FText(MsgTags::Station, &M::m_Station),
        FText(MsgTags::Acct, &M::m_Acct),
    };
    return t;
}

const FieldTable<CRiskListRplyMsg>& RiskListRplyTable()
{
    using M = CRiskListRplyMsg;
    static const FieldTable<M> t{FText(MsgTags::Acct, &M::m_Acct)};
    return t;
}

const FieldTable<CMarginTierRqstMsg>& MarginTierRqstTable()
{
    using M = CMarginTierRqstMsg;
    static const FieldTable<M> t{FText(MsgTags::Station, &M::m_Station)};
    return t;
}

const FieldTable<CMarginTierRplyMsg>& MarginTierRplyTable()
{
    using M = CMarginTierRplyMsg;
    static const FieldTable<M> t{FText(MsgTags::Station, &M::m_Station)};
    return t;
}

} // namespace

// ---------------------------------------------------------------- CMarginTierItem

int CMarginTierItem::Encode(QByteArray& out) const { return int(MarginTierItemTable().Encode(*this, out)); }

int CMarginTierItem::Decode(const char* p, const char* end)
{
    return MarginTierItemTable().DecodeItem(*this, p, end, MsgTags::EndListItem);
}

// ---------------------------------------------------------------- CRiskListRqstMsg

CRiskListRqstMsg::CRiskListRqstMsg() : CBaseMsg(MsgTypes::RiskListRqstMsg) { Reset(); }

CRiskListRqstMsg::CRiskListRqstMsg(CBaseMsg& received)
{
    TakeFrom(received);
    Reset();
}

void CRiskListRqstMsg::Reset() { RiskListRqstTable().Reset(*this); }

bool CRiskListRqstMsg::Encode(QByteArray& out)
{
    if (m_Object.isEmpty()) m_Object = m_Station.isEmpty() ? m_Acct : m_Station + QStringLiteral("-S");
    return MsgBody::EncodeWithTable(*this, RiskListRqstTable(), out);
}

bool CRiskListRqstMsg::Decode(const char*) { return MsgBody::DecodeWithTable(*this, RiskListRqstTable()); }

// ---------------------------------------------------------------- CRiskListRplyMsg

CRiskListRplyMsg::CRiskListRplyMsg() : CBaseMsg(MsgTypes::RiskListRplyMsg) { Reset(); }

CRiskListRplyMsg::CRiskListRplyMsg(CBaseMsg& received)
{
    TakeFrom(received);
    Reset();
}

void CRiskListRplyMsg::Reset()
{
    RiskListRplyTable().Reset(*this);
    m_items.Clear();
}

bool CRiskListRplyMsg::Encode(QByteArray& out)
{
    return MsgBody::EncodeWithTable(*this, RiskListRplyTable(), out,
                                    [this](QByteArray& body) { m_items.EncodeFramed(body, ListNames::RiskItem); });
}

bool CRiskListRplyMsg::Decode(const char*)
{
    // every begin field starts a risk limit entry, whatever its kind
    return MsgBody::DecodeWithTable(*this, RiskListRplyTable(), [this](const MsgField& f, const char*& p, const char* end) {
        if (f.tag != MsgTags::BeginListItem) return 0;
        return MsgBody::DecodeItemInto(m_items, p, end);
    });
}

// ---------------------------------------------------------------- CMarginTierRqstMsg

CMarginTierRqstMsg::CMarginTierRqstMsg() : CBaseMsg(MsgTypes::MarginTierRqstMsg) { Reset(); }

CMarginTierRqstMsg::CMarginTierRqstMsg(CBaseMsg& received)
{
    TakeFrom(received);
    Reset();
}

void CMarginTierRqstMsg::Reset() { MarginTierRqstTable().Reset(*this); }

bool CMarginTierRqstMsg::Encode(QByteArray& out)
{
    if (m_Object.isEmpty()) m_Object = m_Station + QStringLiteral("-S");
    return MsgBody::EncodeWithTable(*this, MarginTierRqstTable(), out);
}

bool CMarginTierRqstMsg::Decode(const char*) { return MsgBody::DecodeWithTable(*this, MarginTierRqstTable()); }

// ---------------------------------------------------------------- CMarginTierRplyMsg

CMarginTierRplyMsg::CMarginTierRplyMsg() : CBaseMsg(MsgTypes::MarginTierRplyMsg)
{
    m_Compressed = true;
    Reset();
}

CMarginTierRplyMsg::CMarginTierRplyMsg(CBaseMsg& received)
{
    TakeFrom(received);
    Reset();
}

void CMarginTierRplyMsg::Reset()
{
    MarginTierRplyTable().Reset(*this);
    m_items.Clear();
}

bool CMarginTierRplyMsg::Encode(QByteArray& out)
{
    const qsizetype reserve = 128 * qsizetype(m_items.size());
    return MsgBody::EncodeWithTable(*this, MarginTierRplyTable(), out, [this, reserve](QByteArray& body) {
        body.reserve(body.size() + reserve);
        m_items.EncodeFramed(body, ListNames::MarginTierItem);
    });
}

bool CMarginTierRplyMsg::Decode(const char*)
{
    // every begin field starts a tier, whatever its kind
    return MsgBody::DecodeWithTable(*this, MarginTierRplyTable(), [this](const MsgField& f, const char*& p, const char* end) {
        if (f.tag != MsgTags::BeginListItem) return 0;
        return MsgBody::DecodeItemInto(m_items, p, end);
    });
}
