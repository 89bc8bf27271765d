#include "protocol/admin/RiskListMsgs.h"

const FieldTable<CMarginTierItem>& CMarginTierItem::Table()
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

const FieldTable<CRiskListRqstMsg>& CRiskListRqstMsg::Table()
{
    using M = CRiskListRqstMsg;
    static const FieldTable<M> t{
        FText(MsgTags::Station, &M::m_Station),
        FText(MsgTags::Acct, &M::m_Acct),
    };
    return t;
}

const FieldTable<CRiskListRplyMsg>& CRiskListRplyMsg::Table()
{
    using M = CRiskListRplyMsg;
    static const FieldTable<M> t{FText(MsgTags::Acct, &M::m_Acct)};
    return t;
}

const FieldTable<CMarginTierRqstMsg>& CMarginTierRqstMsg::Table()
{
    using M = CMarginTierRqstMsg;
    static const FieldTable<M> t{FText(MsgTags::Station, &M::m_Station)};
    return t;
}

const FieldTable<CMarginTierRplyMsg>& CMarginTierRplyMsg::Table()
{
    using M = CMarginTierRplyMsg;
    static const FieldTable<M> t{FText(MsgTags::Station, &M::m_Station)};
    return t;
}

// ---------------------------------------------------------------- CMarginTierItem

ORVIX_LIST_ITEM_TABLE_CODING(CMarginTierItem)

// ---------------------------------------------------------------- CRiskListRqstMsg

CRiskListRqstMsg::CRiskListRqstMsg() : CBaseMsg(MsgTypes::RiskListRqstMsg) { Reset(); }

ORVIX_MESSAGE_FROM_RECEIVED(CRiskListRqstMsg)

void CRiskListRqstMsg::Reset() { Table().Reset(*this); }

bool CRiskListRqstMsg::Encode(QByteArray& out)
{
    if (m_Object.isEmpty()) m_Object = m_Station.isEmpty() ? m_Acct : m_Station + QStringLiteral("-S");
    return MsgBody::EncodeWithTable(*this, Table(), out);
}

bool CRiskListRqstMsg::Decode(const char*) { return MsgBody::DecodeWithTable(*this, Table()); }

// ---------------------------------------------------------------- CRiskListRplyMsg

CRiskListRplyMsg::CRiskListRplyMsg() : CBaseMsg(MsgTypes::RiskListRplyMsg) { Reset(); }

ORVIX_MESSAGE_FROM_RECEIVED(CRiskListRplyMsg)

void CRiskListRplyMsg::Reset()
{
    Table().Reset(*this);
    m_items.Clear();
}

bool CRiskListRplyMsg::Encode(QByteArray& out)
{
    return MsgBody::EncodeWithTable(*this, Table(), out,
                                    [this](QByteArray& body) { m_items.EncodeFramed(body, ListNames::RiskItem); });
}

bool CRiskListRplyMsg::Decode(const char*)
{
    // every begin field starts a risk limit entry, whatever its kind
    return MsgBody::DecodeWithItems(*this, Table(), m_items);
}

// ---------------------------------------------------------------- CMarginTierRqstMsg

CMarginTierRqstMsg::CMarginTierRqstMsg() : CBaseMsg(MsgTypes::MarginTierRqstMsg) { Reset(); }

ORVIX_MESSAGE_FROM_RECEIVED(CMarginTierRqstMsg)

void CMarginTierRqstMsg::Reset() { Table().Reset(*this); }

bool CMarginTierRqstMsg::Encode(QByteArray& out)
{
    if (m_Object.isEmpty()) m_Object = m_Station + QStringLiteral("-S");
    return MsgBody::EncodeWithTable(*this, Table(), out);
}

bool CMarginTierRqstMsg::Decode(const char*) { return MsgBody::DecodeWithTable(*this, Table()); }

// ---------------------------------------------------------------- CMarginTierRplyMsg

CMarginTierRplyMsg::CMarginTierRplyMsg() : CBaseMsg(MsgTypes::MarginTierRplyMsg)
{
    m_Compressed = true;
    Reset();
}

ORVIX_MESSAGE_FROM_RECEIVED(CMarginTierRplyMsg)

void CMarginTierRplyMsg::Reset()
{
    Table().Reset(*this);
    m_items.Clear();
}

bool CMarginTierRplyMsg::Encode(QByteArray& out)
{
    const qsizetype reserve = 128 * qsizetype(m_items.size());
    return MsgBody::EncodeWithTable(*this, Table(), out, [this, reserve](QByteArray& body) {
        body.reserve(body.size() + reserve);
        m_items.EncodeFramed(body, ListNames::MarginTierItem);
    });
}

bool CMarginTierRplyMsg::Decode(const char*)
{
    // every begin field starts a tier, whatever its kind
    return MsgBody::DecodeWithItems(*this, Table(), m_items);
}
