#include "protocol/records/TradeRecordMsgs.h"

#include "protocol/framework/FieldTable.h"

const FieldTable<CTradeRecordRqstMsg>& CTradeRecordRqstMsg::Table()
{
    using M = CTradeRecordRqstMsg;
    static const FieldTable<M> t{
        FText(MsgTags::Acct, &M::m_Acct),
        FInt(MsgTags::SeqNo, &M::m_SeqNo),
        FText(MsgTags::Date, &M::m_Date),
        FInt(MsgTags::RecordId, &M::m_RecordId),
    };
    return t;
}

namespace {

// CommAmt is left out only while unknown (-1); a commission of 0 travels as 0, without the nudge.
bool NonZeroCommAmt(const CTradeRecordRplyMsg& m)
{
    return m.m_CommAmt != 0;
}
bool ZeroCommAmt(const CTradeRecordRplyMsg& m)
{
    return m.m_CommAmt == 0;
}

} // namespace

const FieldTable<CTradeRecordRplyMsg>& CTradeRecordRplyMsg::Table()
{
    using M = CTradeRecordRplyMsg;
    static const FieldTable<M> t{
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
        FText(MsgTags::GoodTilDate, &M::m_GoodTilDate),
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
        FDouble(MsgTags::CommAmt, &M::m_CommAmt).UnsetDouble(-1).When(NonZeroCommAmt),
        FDouble(MsgTags::CommAmt, &M::m_CommAmt).UnsetDouble(-1).NoNudge().When(ZeroCommAmt),
        FChar(MsgTags::Source, &M::m_Source),
        FFlag(MsgTags::PossDupe, &M::m_PossDupe),
        FInt(MsgTags::OrderRecordId, &M::m_OrderRecordId),
        FInt(MsgTags::RecordId, &M::m_RecordId),
        FFlag(MsgTags::Clear, &M::m_Clear).UnsetFlag(true),
        FFlag(MsgTags::EcnFee, &M::m_EcnFee).UnsetFlag(true),
        FFlag(MsgTags::Deleted, &M::m_Deleted),
        FInt(MsgTags::TradeFlags, &M::m_TradeFlags),
        FDouble(MsgTags::Discretion, &M::m_Discretion),
        FDouble(MsgTags::PegDiff, &M::m_PegDiff),
        FText(MsgTags::CommName, &M::m_CommName),
        FFlag(MsgTags::CoverPos, &M::m_CoverPos).ReadOnPresence(),
        FText(MsgTags::Station, &M::m_Station),
        FChar(MsgTags::Liquidity, &M::m_Liquidity),
        FText(MsgTags::NativeLiq, &M::m_NativeLiq),
        FText(MsgTags::EcnFlag, &M::m_EcnFlag),
        FDouble(MsgTags::EcnFeeAmt, &M::m_EcnFeeAmt),
        FInt(MsgTags::CoverQty, &M::m_CoverQty),
        FText(MsgTags::BatchId, &M::m_BatchId),
        FInt(MsgTags::AllocId, &M::m_AllocId),
        FText(MsgTags::Acronym, &M::m_Acronym),
        FInt(MsgTags::Flags2, &M::m_Flags2),
        FText(MsgTags::LocateBroker, &M::m_LocateBroker),
        FText(MsgTags::Underlying, &M::m_Underlying),
        FText(MsgTags::Maturity, &M::m_Maturity),
        FDouble(MsgTags::StrikePrice, &M::m_StrikePrice),
        FChar(MsgTags::OpenClose, &M::m_OpenClose),
        FChar(MsgTags::PutCall, &M::m_PutCall),
        FChar(MsgTags::CoverUncover, &M::m_CoverUncover),
        FText(MsgTags::SpreadId, &M::m_SpreadId),
        FText(MsgTags::Currency, &M::m_Currency),
        FText(MsgTags::SettCurrency, &M::m_SettCurrency),
        FText(MsgTags::FutSettDate, &M::m_FutSettDate),
        FText(MsgTags::BasketName, &M::m_BasketName),
        FInt(MsgTags::BasketRecordId, &M::m_BasketRecordId),
        FDouble(MsgTags::SettCurrAmt, &M::m_SettCurrAmt),
        FText(MsgTags::User1, &M::m_User1),
        FText(MsgTags::User2, &M::m_User2),
        FText(MsgTags::User3, &M::m_User3),
        FText(MsgTags::User4, &M::m_User4),
        FText(MsgTags::User5, &M::m_User5),
    };
    return t;
}

// ---------------------------------------------------------------- CTradeRecordRqstMsg

CTradeRecordRqstMsg::CTradeRecordRqstMsg(CBaseMsg& received)
{
    TakeFrom(received);
}

void CTradeRecordRqstMsg::Reset()
{
    Table().Reset(*this);
}

bool CTradeRecordRqstMsg::Encode(QByteArray& out)
{
    if (m_Object.isEmpty()) m_Object = m_Acct;
    return MsgBody::EncodeWithTable(*this, Table(), out);
}

bool CTradeRecordRqstMsg::Decode(const char*)
{
    return MsgBody::DecodeWithTable(*this, Table());
}

// ---------------------------------------------------------------- CTradeRecordRplyMsg

CTradeRecordRplyMsg::CTradeRecordRplyMsg(CBaseMsg& received)
{
    TakeFrom(received);
    Reset();
}

void CTradeRecordRplyMsg::Reset()
{
    Table().Reset(*this);
}

bool CTradeRecordRplyMsg::Encode(QByteArray& out)
{
    return MsgBody::EncodeWithTable(*this, Table(), out);
}

bool CTradeRecordRplyMsg::Decode(const char*)
{
    return MsgBody::DecodeWithTable(*this, Table());
}
