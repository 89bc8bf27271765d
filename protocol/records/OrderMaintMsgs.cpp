#include "protocol/records/OrderMaintMsgs.h"

#include "protocol/framework/FieldTable.h"

// Each mask goes ahead of the value it belongs to; the three masks travel on every send.
const FieldTable<COrderMaintRqstMsg>& COrderMaintRqstMsg::Table()
{
    using M = COrderMaintRqstMsg;
    static const FieldTable<M> t{
        FChar(MsgTags::Action, &M::m_Action),
        FText(MsgTags::Acct, &M::m_Acct),
        FInt(MsgTags::SeqNo, &M::m_SeqNo),
        FText(MsgTags::ClOrdId, &M::m_ClOrdId),
        FText(MsgTags::ExchClOrdId, &M::m_ExchClOrdId),
        FText(MsgTags::ExchOrderId, &M::m_ExchOrderId),
        FText(MsgTags::ExchOrderId2, &M::m_ExchOrderId2),
        FChar(MsgTags::Side, &M::m_Side),
        FText(MsgTags::Sym, &M::m_Sym),
        FChar(MsgTags::ListingExch, &M::m_ListingExch),
        FText(MsgTags::Dest, &M::m_Dest),
        FText(MsgTags::ExecBroker, &M::m_ExecBroker),
        FText(MsgTags::Giveup, &M::m_Giveup),
        FDouble(MsgTags::UrStpdPrice, &M::m_UrStpdPrice),
        FInt(MsgTags::CumExecQty, &M::m_CumExecQty),
        FDouble(MsgTags::AvgExecPrice, &M::m_AvgExecPrice).Precision(15),
        FText(MsgTags::RecCreateTime, &M::m_RecCreateTime),
        FText(MsgTags::ReplaceTime, &M::m_ReplaceTime),
        FText(MsgTags::UpdateTime, &M::m_UpdateTime),
        FInt(MsgTags::Status, &M::m_Status),
        FFlag(MsgTags::Open, &M::m_Open),
        FInt(MsgTags::Qty, &M::m_Qty),
        FInt(MsgTags::MinQty, &M::m_MinQty),
        FInt(MsgTags::LvsQty, &M::m_LvsQty),
        FInt(MsgTags::OrigLvsQty, &M::m_OrigLvsQty),
        FInt(MsgTags::Display, &M::m_Display),
        FInt(MsgTags::RefreshQty, &M::m_RefreshQty),
        FDouble(MsgTags::LmtPrice, &M::m_LmtPrice),
        FDouble(MsgTags::StpPrice, &M::m_StpPrice),
        FInt(MsgTags::PriceType, &M::m_PriceType),
        FChar(MsgTags::Tif, &M::m_Tif),
        FInt(MsgTags::TifSeconds, &M::m_TifSeconds),
        FText(MsgTags::ExecInst, &M::m_ExecInst),
        FChar(MsgTags::AcctType, &M::m_AcctType),
        FText(MsgTags::OrderDate, &M::m_OrderDate),
        FText(MsgTags::OrderTime, &M::m_OrderTime),
        FInt(MsgTags::RecordId, &M::m_RecordId),
        FChar(MsgTags::CommType, &M::m_CommType),
        FDouble(MsgTags::CommRate, &M::m_CommRate),
        FInt(MsgTags::FlagsMask, &M::m_FlagsMask).Unset(2147483647).Always(),
        FInt(MsgTags::Flags, &M::m_Flags),
        FInt(MsgTags::Flags2Mask, &M::m_Flags2Mask).Unset(4194303).Always(),
        FInt(MsgTags::Flags2, &M::m_Flags2),
        FInt(MsgTags::FieldMask, &M::m_FieldMask).Unset(511).Always(),
        FDouble(MsgTags::Discretion, &M::m_Discretion),
        FDouble(MsgTags::PegDiff, &M::m_PegDiff),
        FText(MsgTags::OriginPid, &M::m_OriginPid),
        FText(MsgTags::OriginHostName, &M::m_OriginHostName),
        FText(MsgTags::OriginIp, &M::m_OriginIp),
        FText(MsgTags::CommName, &M::m_CommName),
        FText(MsgTags::Station, &M::m_Station),
        FText(MsgTags::User, &M::m_User),
        FDouble(MsgTags::TrailAmt, &M::m_TrailAmt),
        FDouble(MsgTags::TrailInc, &M::m_TrailInc),
        FInt(MsgTags::TrailId, &M::m_TrailId),
        FText(MsgTags::LocateBroker, &M::m_LocateBroker),
        FText(MsgTags::OrderRcvdTime, &M::m_OrderRcvdTime),
        FText(MsgTags::SettlementDate, &M::m_SettlementDate),
    };
    return t;
}

const FieldTable<COrderMaintRplyMsg>& COrderMaintRplyMsg::Table()
{
    using M = COrderMaintRplyMsg;
    static const FieldTable<M> t{
        FChar(MsgTags::Action, &M::m_Action),    FText(MsgTags::Acct, &M::m_Acct), FInt(MsgTags::SeqNo, &M::m_SeqNo),
        FInt(MsgTags::RecordId, &M::m_RecordId), FText(MsgTags::Text, &M::m_Text),
    };
    return t;
}

// ---------------------------------------------------------------- COrderMaintRqstMsg

COrderMaintRqstMsg::COrderMaintRqstMsg(CBaseMsg& received)
{
    TakeFrom(received);
    Reset();
}

void COrderMaintRqstMsg::Reset()
{
    Table().Reset(*this);
}

bool COrderMaintRqstMsg::Encode(QByteArray& out)
{
    if (m_Object.isEmpty()) m_Object = m_Acct;
    return MsgBody::EncodeWithTable(*this, Table(), out);
}

bool COrderMaintRqstMsg::Decode(const char*)
{
    // A received request holds only the masks that it carries.
    m_FlagsMask = 0;
    m_Flags2Mask = 0;
    m_FieldMask = 0;
    return MsgBody::DecodeWithTable(*this, Table());
}

// ---------------------------------------------------------------- COrderMaintRplyMsg

COrderMaintRplyMsg::COrderMaintRplyMsg(CBaseMsg& received)
{
    TakeFrom(received);
}

bool COrderMaintRplyMsg::Encode(QByteArray& out)
{
    return MsgBody::EncodeWithTable(*this, Table(), out);
}

bool COrderMaintRplyMsg::Decode(const char*)
{
    return MsgBody::DecodeWithTable(*this, Table());
}
