#include "protocol/records/OrderRecordMsgs.h"

#include "protocol/framework/FieldTable.h"

const FieldTable<COrderRecordRqstMsg>& COrderRecordRqstMsg::Table()
{
    using M = COrderRecordRqstMsg;
    static const FieldTable<M> t{
        FText(MsgTags::Acct, &M::m_Acct),
        FInt(MsgTags::RecordId, &M::m_RecordId),
    };
    return t;
}

const FieldTable<COrderRecordRplyMsg>& COrderRecordRplyMsg::Table()
{
    using M = COrderRecordRplyMsg;
    static const FieldTable<M> t{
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
        FInt(MsgTags::ParentRecordId, &M::m_ParentRecordId),
        FChar(MsgTags::CommType, &M::m_CommType),
        FDouble(MsgTags::CommRate, &M::m_CommRate),
        FInt(MsgTags::OrderFlags, &M::m_OrderFlags),
        FInt(MsgTags::OrderFlags2, &M::m_OrderFlags2),
        FDouble(MsgTags::Discretion, &M::m_Discretion),
        FDouble(MsgTags::PegDiff, &M::m_PegDiff),
        FText(MsgTags::CommName, &M::m_CommName),
        FText(MsgTags::Station, &M::m_Station),
        FText(MsgTags::BatchId, &M::m_BatchId),
        FInt(MsgTags::AllocId, &M::m_AllocId),
        FText(MsgTags::User, &M::m_User),
        FDouble(MsgTags::TrailAmt, &M::m_TrailAmt),
        FDouble(MsgTags::TrailInc, &M::m_TrailInc),
        FInt(MsgTags::TrailId, &M::m_TrailId),
        FText(MsgTags::LocateBroker, &M::m_LocateBroker),
        FText(MsgTags::Strategy, &M::m_Strategy),
        FText(MsgTags::StartTime, &M::m_StartTime),
        FText(MsgTags::EndTime, &M::m_EndTime),
        FInt(MsgTags::Duration, &M::m_Duration),
        FInt(MsgTags::MaxPctVolume, &M::m_MaxPctVolume),
        FInt(MsgTags::MinPctVolume, &M::m_MinPctVolume),
        FInt(MsgTags::ExecAggression, &M::m_ExecAggression),
        FDouble(MsgTags::PctPerSlice, &M::m_PctPerSlice),
        FInt(MsgTags::PingInterval, &M::m_PingInterval),
        FInt(MsgTags::RefreshInterval, &M::m_RefreshInterval),
        FDouble(MsgTags::Premium, &M::m_Premium),
        FDouble(MsgTags::Ratio, &M::m_Ratio),
        FDouble(MsgTags::CashComponent, &M::m_CashComponent),
        FText(MsgTags::PairId, &M::m_PairId),
        FInt(MsgTags::IgnorePrintsSize, &M::m_IgnorePrintsSize),
        FInt(MsgTags::IgnorePrintsPct, &M::m_IgnorePrintsPct),
        FInt(MsgTags::PriceTolerance, &M::m_PriceTolerance),
        FDouble(MsgTags::Tilt, &M::m_Tilt).NoNudge(),
        FInt(MsgTags::QtyToleranceSize, &M::m_QtyToleranceSize),
        FInt(MsgTags::MarketStructure, &M::m_MarketStructure).Unset(-1),
        FInt(MsgTags::OrderCompletion, &M::m_OrderCompletion).Unset(-1),
        FInt(MsgTags::Auction, &M::m_Auction),
        FDouble(MsgTags::TargetPctVolume, &M::m_TargetPctVolume).UnsetDouble(-1).NotNegative(),
        FDouble(MsgTags::TargetPrice, &M::m_TargetPrice),
        FText(MsgTags::EspAoePriceType, &M::m_EspAoePriceType),
        FDouble(MsgTags::ReactPrice, &M::m_ReactPrice),
        FInt(MsgTags::QtyTolerancePct, &M::m_QtyTolerancePct),
        FText(MsgTags::SorPreference, &M::m_SorPreference),
        FDouble(MsgTags::MaxHighPctDeviation, &M::m_MaxHighPctDeviation),
        FDouble(MsgTags::MaxLowPctDeviation, &M::m_MaxLowPctDeviation),
        FDouble(MsgTags::ExecPriceLmt, &M::m_ExecPriceLmt),
        FDouble(MsgTags::AvgPriceLmt, &M::m_AvgPriceLmt),
        FFlag(MsgTags::Moo, &M::m_Moo).ReadOnPresence(),
        FFlag(MsgTags::Moc, &M::m_Moc).ReadOnPresence(),
        FFlag(MsgTags::OpportunisticTrade, &M::m_OpportunisticTrade).ReadOnPresence(),
        FFlag(MsgTags::TakeLiquidity, &M::m_TakeLiquidity).ReadOnPresence(),
        FInt(MsgTags::SizeLow, &M::m_SizeLow),
        FInt(MsgTags::SizeMax, &M::m_SizeMax),
        FText(MsgTags::Underlying, &M::m_Underlying),
        FText(MsgTags::Maturity, &M::m_Maturity),
        FDouble(MsgTags::StrikePrice, &M::m_StrikePrice),
        FChar(MsgTags::OpenClose, &M::m_OpenClose),
        FChar(MsgTags::PutCall, &M::m_PutCall),
        FChar(MsgTags::CoverUncover, &M::m_CoverUncover),
        FInt(MsgTags::LegRatioQty, &M::m_LegRatioQty),
        FText(MsgTags::SpreadId, &M::m_SpreadId),
        FText(MsgTags::OrderRcvdTime, &M::m_OrderRcvdTime),
        FText(MsgTags::Currency, &M::m_Currency),
        FText(MsgTags::SettCurrency, &M::m_SettCurrency),
        FText(MsgTags::FutSettDate, &M::m_FutSettDate),
        FText(MsgTags::BasketName, &M::m_BasketName),
        FInt(MsgTags::BasketRecordId, &M::m_BasketRecordId),
        FDouble(MsgTags::LastPrice, &M::m_LastPrice),
        FDouble(MsgTags::BidPrice, &M::m_BidPrice),
        FDouble(MsgTags::AskPrice, &M::m_AskPrice),
        FText(MsgTags::RiskFactor, &M::m_RiskFactor),
        FInt(MsgTags::MinCrossQty, &M::m_MinCrossQty),
        FDouble(MsgTags::SpeedPrice, &M::m_SpeedPrice),
        FDouble(MsgTags::SpeedTarget, &M::m_SpeedTarget),
        FDouble(MsgTags::GetDonePrice, &M::m_GetDonePrice),
        FChar(MsgTags::Mode, &M::m_Mode),
        FChar(MsgTags::Scaling, &M::m_Scaling),
        FChar(MsgTags::CrossLmtPrice, &M::m_CrossLmtPrice),
        FText(MsgTags::BoAcct, &M::m_BoAcct),
        FDouble(MsgTags::Real, &M::m_Real),
        FInt(MsgTags::OcoId, &M::m_OcoId),
        FText(MsgTags::GoodTilDate, &M::m_GoodTilDate),
        FText(MsgTags::SettlementDate, &M::m_SettlementDate),
        FText(MsgTags::Fix1, &M::m_Fix1),
        FText(MsgTags::Fix2, &M::m_Fix2),
    };
    return t;
}

// ---------------------------------------------------------------- COrderRecordRqstMsg

COrderRecordRqstMsg::COrderRecordRqstMsg(CBaseMsg& received)
{
    TakeFrom(received);
}

bool COrderRecordRqstMsg::Encode(QByteArray& out)
{
    if (m_Object.isEmpty()) m_Object = m_Acct;
    return MsgBody::EncodeWithTable(*this, Table(), out);
}

bool COrderRecordRqstMsg::Decode(const char*)
{
    return MsgBody::DecodeWithTable(*this, Table());
}

// ---------------------------------------------------------------- COrderRecordRplyMsg

COrderRecordRplyMsg::COrderRecordRplyMsg(CBaseMsg& received)
{
    TakeFrom(received);
    Reset();
}

void COrderRecordRplyMsg::Reset()
{
    Table().Reset(*this);
}

bool COrderRecordRplyMsg::Encode(QByteArray& out)
{
    return MsgBody::EncodeWithTable(*this, Table(), out);
}

bool COrderRecordRplyMsg::Decode(const char*)
{
    return MsgBody::DecodeWithTable(*this, Table());
}
