/*
 * Ties message fields to wire tags through one static table per type, so that encoding, decoding
 * and resetting a request all walk the same list. A field missing from a table is neither sent,
 * read nor reset by these methods. The tables are built on first use and shared by all objects of
 * the type.
 */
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

const FieldTable<CRiskListKey>& CRiskListKey::Table()
{
    using M = CRiskListKey;
    static const FieldTable<M> t{FText(MsgTags::Acct, &M::m_Acct)};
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
    // The suffix goes only on a station: "AB12" gives "AB12-S", while an account is used as it
    // stands. The result stays in the message, so a later change of m_Station does not alter it.
    if (m_Object.isEmpty()) m_Object = m_Station.isEmpty() ? m_Acct : m_Station + QStringLiteral("-S");
    return MsgBody::EncodeWithTable(*this, Table(), out);
}

bool CRiskListRqstMsg::Decode(const char*) { return MsgBody::DecodeWithTable(*this, Table()); }
