#include "protocol/records/BasketMsgs.h"

#include "protocol/framework/FieldTable.h"

// RecordId and Text come last.
const FieldTable<CBasketOrderMsg>& CBasketOrderMsg::Table()
{
    using M = CBasketOrderMsg;
    static const FieldTable<M> t{
        FText(MsgTags::BasketName, &M::m_BasketName),
        FInt(MsgTags::Issues, &M::m_Issues).When([](const M& m) { return m.m_Issues > 0; }),
        FInt(MsgTags::Qty, &M::m_Qty).When([](const M& m) { return m.m_Qty > 0; }),
        FInt(MsgTags::Delta, &M::m_Delta),
        FDouble(MsgTags::Multiplier, &M::m_Multiplier),
        FInt(MsgTags::PriceType, &M::m_PriceType),
        FDouble(MsgTags::PriceModifier, &M::m_PriceModifier),
        FDouble(MsgTags::ValueLast, &M::m_ValueLast),
        FDouble(MsgTags::ValueBid, &M::m_ValueBid),
        FDouble(MsgTags::ValueAsk, &M::m_ValueAsk),
        FText(MsgTags::Index, &M::m_Index),
        FText(MsgTags::BasketId, &M::m_BasketId),
        FText(MsgTags::ListedCoverDest, &M::m_ListedCoverDest),
        FText(MsgTags::OtcCoverDest, &M::m_OtcCoverDest),
        FText(MsgTags::OriginPid, &M::m_OriginPid),
        FText(MsgTags::OriginHostName, &M::m_OriginHostName),
        FText(MsgTags::OriginIp, &M::m_OriginIp),
        FInt(MsgTags::RecordId, &M::m_RecordId),
        FText(MsgTags::Text, &M::m_Text),
    };
    return t;
}

const FieldTable<CBasketUpdateMsg>& CBasketUpdateMsg::Table()
{
    using M = CBasketUpdateMsg;
    static const FieldTable<M> t{
        FText(MsgTags::Station, &M::m_Station),
        FText(MsgTags::BasketName, &M::m_BasketName),
        FText(MsgTags::Time, &M::m_Time),
        FInt(MsgTags::Issues, &M::m_Issues),
        FInt(MsgTags::OpenIssues, &M::m_OpenIssues),
        FInt(MsgTags::Qty, &M::m_Qty),
        FInt(MsgTags::LvsQty, &M::m_LvsQty),
        FInt(MsgTags::CumExecQty, &M::m_CumExecQty),
        FDouble(MsgTags::DollarsBot, &M::m_DollarsBot),
        FDouble(MsgTags::DollarsSld, &M::m_DollarsSld),
        FInt(MsgTags::Status, &M::m_Status).Unset(3),
        FDouble(MsgTags::ValueLast, &M::m_ValueLast),
        FDouble(MsgTags::ValueBid, &M::m_ValueBid),
        FDouble(MsgTags::ValueAsk, &M::m_ValueAsk),
        FText(MsgTags::Index, &M::m_Index),
        FInt(MsgTags::RecordId, &M::m_RecordId),
        FInt(MsgTags::Flags, &M::m_Flags),
        FInt(MsgTags::Delta, &M::m_Delta),
        FDouble(MsgTags::Multiplier, &M::m_Multiplier),
        FText(MsgTags::LogMsg, &M::m_LogMsg),
        FInt(MsgTags::LogRecordId, &M::m_LogRecordId),
        FChar(MsgTags::Type, &M::m_Type),
        FChar(MsgTags::SubType, &M::m_SubType),
        FInt(MsgTags::LogFlags, &M::m_LogFlags),
        FText(MsgTags::OriginPid, &M::m_OriginPid),
        FText(MsgTags::OriginHostName, &M::m_OriginHostName),
        FText(MsgTags::OriginIp, &M::m_OriginIp),
    };
    return t;
}

// ---------------------------------------------------------------- CBasketOrderMsg

CBasketOrderMsg::CBasketOrderMsg(CBaseMsg& received)
{
    TakeFrom(received);
    Reset();
}

void CBasketOrderMsg::Reset()
{
    Table().Reset(*this);
}

bool CBasketOrderMsg::Encode(QByteArray& out)
{
    if (m_Object.isEmpty()) m_Object = m_OriginPid + QStringLiteral("-S");
    return MsgBody::EncodeWithTable(*this, Table(), out);
}

bool CBasketOrderMsg::Decode(const char*)
{
    return MsgBody::DecodeWithTable(*this, Table());
}

// ---------------------------------------------------------------- CBasketUpdateMsg

CBasketUpdateMsg::CBasketUpdateMsg(CBaseMsg& received)
{
    TakeFrom(received);
    Reset();
}

void CBasketUpdateMsg::Reset()
{
    Table().Reset(*this);
}

bool CBasketUpdateMsg::Encode(QByteArray& out)
{
    if (m_Object.isEmpty()) m_Object = m_Station + QStringLiteral("-S");
    return MsgBody::EncodeWithTable(*this, Table(), out);
}

bool CBasketUpdateMsg::Decode(const char*)
{
    return MsgBody::DecodeWithTable(*this, Table());
}
