#include "protocol/records/TradeMaintMsgs.h"

#include "protocol/framework/FieldTable.h"

// Action leads; FlagsMask and FieldMask travel on every send, Flags2Mask when not 0;
// Clear and EcnFee are written only when off.
const FieldTable<CTradeMaintRqstMsg>& CTradeMaintRqstMsg::Table()
{
    using M = CTradeMaintRqstMsg;
    static const FieldTable<M> t{
        FChar(MsgTags::Action, &M::m_Action),
        FText(MsgTags::Acct, &M::m_Acct),
        FInt(MsgTags::SeqNo, &M::m_SeqNo),
        FText(MsgTags::ClOrdId, &M::m_ClOrdId),
        FText(MsgTags::ExecId, &M::m_ExecId),
        FText(MsgTags::ExchClOrdId, &M::m_ExchClOrdId),
        FText(MsgTags::ExchOrderId, &M::m_ExchOrderId),
        FText(MsgTags::ExchOrderId2, &M::m_ExchOrderId2),
        FText(MsgTags::ExchExecId, &M::m_ExchExecId),
        FChar(MsgTags::Side, &M::m_Side),
        FInt(MsgTags::Qty, &M::m_Qty),
        FInt(MsgTags::LvsQty, &M::m_LvsQty),
        FText(MsgTags::Sym, &M::m_Sym),
        FDouble(MsgTags::ExecPrice, &M::m_ExecPrice),
        FDouble(MsgTags::LmtPrice, &M::m_LmtPrice),
        FDouble(MsgTags::StpPrice, &M::m_StpPrice),
        FInt(MsgTags::PriceType, &M::m_PriceType),
        FChar(MsgTags::Tif, &M::m_Tif),
        FInt(MsgTags::TifSeconds, &M::m_TifSeconds),
        FText(MsgTags::ExecInst, &M::m_ExecInst),
        FChar(MsgTags::Dif, &M::m_Dif),
        FChar(MsgTags::AcctType, &M::m_AcctType),
        FText(MsgTags::Dest, &M::m_Dest),
        FText(MsgTags::ExecBroker, &M::m_ExecBroker),
        FText(MsgTags::Giveup, &M::m_Giveup),
        FText(MsgTags::Specialist, &M::m_Specialist),
        FText(MsgTags::Contra, &M::m_Contra),
        FText(MsgTags::OrderTime, &M::m_OrderTime),
        FText(MsgTags::TradeTime, &M::m_TradeTime),
        FText(MsgTags::RecCreateTime, &M::m_RecCreateTime),
        FText(MsgTags::UpdateTime, &M::m_UpdateTime),
        FFlag(MsgTags::Marketable, &M::m_Marketable),
        FChar(MsgTags::BillNoBill, &M::m_BillNoBill),
        FDouble(MsgTags::CommRate, &M::m_CommRate),
        FChar(MsgTags::CommType, &M::m_CommType),
        FDouble(MsgTags::CommAmt, &M::m_CommAmt),
        FChar(MsgTags::Source, &M::m_Source),
        FFlag(MsgTags::PossDupe, &M::m_PossDupe),
        FInt(MsgTags::OrderRecordId, &M::m_OrderRecordId),
        FInt(MsgTags::RecordId, &M::m_RecordId),
        FFlag(MsgTags::Clear, &M::m_Clear).UnsetFlag(true),
        FFlag(MsgTags::EcnFee, &M::m_EcnFee).UnsetFlag(true),
        FInt(MsgTags::TankIndexRecNo, &M::m_TankIndexRecNo),
        FInt(MsgTags::FlagsMask, &M::m_FlagsMask).Unset(1048575).Always(),
        FInt(MsgTags::Flags, &M::m_Flags),
        FInt(MsgTags::FieldMask, &M::m_FieldMask).Unset(32767).Always(),
        FDouble(MsgTags::Discretion, &M::m_Discretion),
        FDouble(MsgTags::PegDiff, &M::m_PegDiff),
        FText(MsgTags::OriginPid, &M::m_OriginPid),
        FText(MsgTags::OriginHostName, &M::m_OriginHostName),
        FText(MsgTags::OriginIp, &M::m_OriginIp),
        FText(MsgTags::CommName, &M::m_CommName),
        FFlag(MsgTags::CoverPos, &M::m_CoverPos).ReadOnPresence(),
        FInt(MsgTags::CoverQty, &M::m_CoverQty),
        FText(MsgTags::Station, &M::m_Station),
        FText(MsgTags::Text, &M::m_Text),
        FChar(MsgTags::Liquidity, &M::m_Liquidity),
        FText(MsgTags::NativeLiq, &M::m_NativeLiq),
        FText(MsgTags::EcnFlag, &M::m_EcnFlag),
        FDouble(MsgTags::EcnFeeAmt, &M::m_EcnFeeAmt),
        FText(MsgTags::BatchId, &M::m_BatchId),
        FText(MsgTags::Acronym, &M::m_Acronym),
        FInt(MsgTags::Flags2Mask, &M::m_Flags2Mask).Unset(1).Always().When([](const M& m) {
            return m.m_Flags2Mask != 0;
        }),
        FInt(MsgTags::Flags2, &M::m_Flags2),
        FText(MsgTags::LocateBroker, &M::m_LocateBroker),
        FText(MsgTags::Underlying, &M::m_Underlying),
        FText(MsgTags::Maturity, &M::m_Maturity),
        FDouble(MsgTags::StrikePrice, &M::m_StrikePrice),
        FChar(MsgTags::OpenClose, &M::m_OpenClose),
        FChar(MsgTags::PutCall, &M::m_PutCall),
        FChar(MsgTags::CoverUncover, &M::m_CoverUncover),
        FText(MsgTags::OrderRcvdTime, &M::m_OrderRcvdTime),
        FText(MsgTags::Currency, &M::m_Currency),
        FText(MsgTags::SettCurrency, &M::m_SettCurrency),
        FText(MsgTags::FutSettDate, &M::m_FutSettDate),
        FDouble(MsgTags::SettCurrAmt, &M::m_SettCurrAmt),
        FText(MsgTags::User1, &M::m_User1),
        FText(MsgTags::User2, &M::m_User2),
        FText(MsgTags::User3, &M::m_User3),
        FText(MsgTags::User4, &M::m_User4),
        FText(MsgTags::User5, &M::m_User5),
    };
    return t;
}

CTradeMaintRqstMsg::CTradeMaintRqstMsg(CBaseMsg& received)
{
    TakeFrom(received);
    Reset();
}

void CTradeMaintRqstMsg::Reset()
{
    Table().Reset(*this);
}

bool CTradeMaintRqstMsg::Encode(QByteArray& out)
{
    if (m_Object.isEmpty()) m_Object = m_Acct;
    return MsgBody::EncodeWithTable(*this, Table(), out);
}

bool CTradeMaintRqstMsg::Decode(const char*)
{
    // A received request holds only the masks that it carries (Flags2Mask keeps its value).
    m_FlagsMask = 0;
    m_FieldMask = 0;
    return MsgBody::DecodeWithTable(*this, Table());
}
