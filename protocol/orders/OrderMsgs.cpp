#include "protocol/orders/OrderMsgs.h"

#include "protocol/framework/FieldTable.h"

// ---------------------------------------------------------------- COrderLegItem

const FieldTable<COrderLegItem>& COrderLegItem::Table()
{
    using M = COrderLegItem;
    static const FieldTable<M> t{
        FChar(MsgTags::LegInstrument, &M::m_LegInstrument),
        FText(MsgTags::LegSym, &M::m_LegSym),
        FText(MsgTags::LegMaturity, &M::m_LegMaturity),
        FDouble(MsgTags::LegStrikePrice, &M::m_LegStrikePrice),
        FChar(MsgTags::LegOpenClose, &M::m_LegOpenClose),
        FChar(MsgTags::LegPutCall, &M::m_LegPutCall),
        FChar(MsgTags::LegSide, &M::m_LegSide),
        FInt(MsgTags::LegRatioQty, &M::m_LegRatioQty),
        FDouble(MsgTags::LastPrice, &M::m_LastPrice),
        FDouble(MsgTags::BidPrice, &M::m_BidPrice),
        FDouble(MsgTags::AskPrice, &M::m_AskPrice),
        FInt(MsgTags::SeqNo, &M::m_SeqNo),
        FInt(MsgTags::OrderRecordId, &M::m_OrderRecordId),
        FText(MsgTags::ClOrdId, &M::m_ClOrdId),
        FText(MsgTags::LegTempId, &M::m_LegTempId),
    };
    return t;
}

COrderLegItem::COrderLegItem() = default;

COrderLegItem::~COrderLegItem() = default;

qsizetype COrderLegItem::Encode(QByteArray& out) const
{
    return Table().Encode(*this, out);
}

int COrderLegItem::Decode(const char* p, const char* end)
{
    return Table().DecodeItem(*this, p, end, MsgTags::EndListItem);
}

// ---------------------------------------------------------------- COrderMsg

const FieldTable<COrderFields>& COrderFields::Table()
{
    using M = COrderFields;
    // Never destroyed: the tables of the order message and update item are made from it,
    // also when the first is made after static destruction began (an order freed at exit).
    static const FieldTable<M>& t = *new FieldTable<M>{
        FText(MsgTags::Acct, &M::m_Acct),
        FText(MsgTags::BoAcct, &M::m_BoAcct),
        FInt(MsgTags::SeqNo, &M::m_SeqNo),
        FText(MsgTags::ClOrdId, &M::m_ClOrdId),
        FChar(MsgTags::Side, &M::m_Side),
        FInt(MsgTags::Qty, &M::m_Qty),
        FInt(MsgTags::LvsQty, &M::m_LvsQty),
        FInt(MsgTags::MinQty, &M::m_MinQty),
        FInt(MsgTags::RefreshQty, &M::m_RefreshQty),
        FText(MsgTags::Sym, &M::m_Sym),
        FChar(MsgTags::ListingExch, &M::m_ListingExch),
        FDouble(MsgTags::LmtPrice, &M::m_LmtPrice),
        FDouble(MsgTags::StpPrice, &M::m_StpPrice),
        FInt(MsgTags::PriceType, &M::m_PriceType),
        FChar(MsgTags::Tif, &M::m_Tif),
        FInt(MsgTags::TifSeconds, &M::m_TifSeconds),
        FText(MsgTags::ExecInst, &M::m_ExecInst),
        FText(MsgTags::Dest, &M::m_Dest),
        FText(MsgTags::ExecBroker, &M::m_ExecBroker),
        FText(MsgTags::Giveup, &M::m_Giveup),
        FInt(MsgTags::Status, &M::m_Status),
        FDouble(MsgTags::Discretion, &M::m_Discretion),
        FDouble(MsgTags::PegDiff, &M::m_PegDiff),
        FInt(MsgTags::RecordId, &M::m_RecordId),
        FText(MsgTags::SenderPid, &M::m_SenderPid),
        FInt(MsgTags::ParentRecordId, &M::m_ParentRecordId),
        FChar(MsgTags::Source, &M::m_Source),
        FInt(MsgTags::OrderFlags, &M::m_OrderFlags),
        FInt(MsgTags::OrderFlags2, &M::m_OrderFlags2),
        FText(MsgTags::TempId, &M::m_TempId),
        FText(MsgTags::CommName, &M::m_CommName),
        FText(MsgTags::Station, &M::m_Station),
        FText(MsgTags::BatchId, &M::m_BatchId),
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
        FText(MsgTags::SpreadId, &M::m_SpreadId),
        FText(MsgTags::OrderRcvdTime, &M::m_OrderRcvdTime),
        FText(MsgTags::Currency, &M::m_Currency),
        FText(MsgTags::SettCurrency, &M::m_SettCurrency),
        FText(MsgTags::FutSettDate, &M::m_FutSettDate),
        FText(MsgTags::BasketName, &M::m_BasketName),
        FInt(MsgTags::BasketRecordId, &M::m_BasketRecordId),
        FText(MsgTags::OrderTime, &M::m_OrderTime),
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
        FText(MsgTags::SettlementDate, &M::m_SettlementDate),
        FText(MsgTags::GoodTilDate, &M::m_GoodTilDate),
        FText(MsgTags::Fix1, &M::m_Fix1),
        FText(MsgTags::Fix2, &M::m_Fix2),
    };
    return t;
}

const FieldTable<COrderMsg>& COrderMsg::Table()
{
    using M = COrderMsg;
    // Never destroyed: the destructor uses it, also for objects that outlive static destruction.
    static const FieldTable<M>& t = *new FieldTable<M>(
        {
            FText(MsgTags::OrderDate, &M::m_OrderDate),
            FInt(MsgTags::OrigLvsQty, &M::m_OrigLvsQty),
            FInt(MsgTags::Display, &M::m_Display).Unset(-1),
            FInt(MsgTags::CoverQty, &M::m_CoverQty),
            FDouble(MsgTags::ApproxPrice, &M::m_ApproxPrice),
            FChar(MsgTags::AcctType, &M::m_AcctType),
            FText(MsgTags::RealDest, &M::m_RealDest),
            FFlag(MsgTags::PossDupe, &M::m_PossDupe),
            FInt(MsgTags::MsgSeqNo, &M::m_MsgSeqNo),
            FFlag(MsgTags::PriceQtyOverride, &M::m_PriceQtyOverride),
            FFlag(MsgTags::PriceCheck, &M::m_PriceCheck),
            FText(MsgTags::Text, &M::m_Text),
            FText(MsgTags::SettlementDateT1, &M::m_SettlementDateT1),
            FText(MsgTags::OldAcct, &M::m_OldAcct),
            FInt(MsgTags::OldSeqNo, &M::m_OldSeqNo),
            FText(MsgTags::OldClOrdId, &M::m_OldClOrdId),
            FText(MsgTags::OldOrderId, &M::m_OldOrderId),
            FText(MsgTags::OldOrderId2, &M::m_OldOrderId2),
            FText(MsgTags::OldOrderDate, &M::m_OldOrderDate),
            FInt(MsgTags::OldQty, &M::m_OldQty),
            FInt(MsgTags::OldLvsQty, &M::m_OldLvsQty),
            FInt(MsgTags::OldOrigLvsQty, &M::m_OldOrigLvsQty),
            FInt(MsgTags::OldMinQty, &M::m_OldMinQty),
            FInt(MsgTags::OldDisplay, &M::m_OldDisplay),
            FInt(MsgTags::OldRefreshQty, &M::m_OldRefreshQty),
            FDouble(MsgTags::OldLmtPrice, &M::m_OldLmtPrice),
            FDouble(MsgTags::OldStpPrice, &M::m_OldStpPrice),
            FInt(MsgTags::OldPriceType, &M::m_OldPriceType),
            FChar(MsgTags::OldTif, &M::m_OldTif),
            FInt(MsgTags::OldTifSeconds, &M::m_OldTifSeconds),
            FText(MsgTags::OldExecInst, &M::m_OldExecInst),
            FChar(MsgTags::OldAcctType, &M::m_OldAcctType),
            FDouble(MsgTags::OldDiscretion, &M::m_OldDiscretion),
            FDouble(MsgTags::OldPegDiff, &M::m_OldPegDiff),
            FDouble(MsgTags::OldTrailAmt, &M::m_OldTrailAmt),
            FDouble(MsgTags::OldTrailInc, &M::m_OldTrailInc),
            FText(MsgTags::OldGoodTilDate, &M::m_OldGoodTilDate),
            FText(MsgTags::OldFix1, &M::m_OldFix1),
            FText(MsgTags::OldFix2, &M::m_OldFix2),
            FInt(MsgTags::TankIndexRecNo, &M::m_TankIndexRecNo),
            FText(MsgTags::OriginPid, &M::m_OriginPid),
            FText(MsgTags::OriginHostName, &M::m_OriginHostName),
            FText(MsgTags::OriginIp, &M::m_OriginIp),
            FInt(MsgTags::DbsNo, &M::m_DbsNo),
            FFlag(MsgTags::CoverPos, &M::m_CoverPos).ReadOnPresence(),
            FInt(MsgTags::Imbalance, &M::m_Imbalance),
            FText(MsgTags::OrigClOrdId, &M::m_OrigClOrdId),
            FText(MsgTags::OrigOrderId, &M::m_OrigOrderId),
            FText(MsgTags::OrigOrderId2, &M::m_OrigOrderId2),
            FChar(MsgTags::HaltReason, &M::m_HaltReason),
            FText(MsgTags::ClearId, &M::m_ClearId),
            FChar(MsgTags::Origin, &M::m_Origin),
            FChar(MsgTags::AcctClass, &M::m_AcctClass),
            FInt(MsgTags::LocateQty, &M::m_LocateQty),
            FText(MsgTags::LocateTime, &M::m_LocateTime),
            FText(MsgTags::AcctUser1, &M::m_AcctUser1),
            FText(MsgTags::AcctUser2, &M::m_AcctUser2),
            FText(MsgTags::AcctUser3, &M::m_AcctUser3),
            FText(MsgTags::AcctUser4, &M::m_AcctUser4),
            FText(MsgTags::AcctUser5, &M::m_AcctUser5),
            FInt(MsgTags::AcctFlags, &M::m_AcctFlags),
            FInt(MsgTags::AcctFlags2, &M::m_AcctFlags2),
            FInt(MsgTags::AcctFlags3, &M::m_AcctFlags3),
            FInt(MsgTags::AcctFlags4, &M::m_AcctFlags4),
            FText(MsgTags::StationUser1, &M::m_StationUser1),
            FText(MsgTags::StationUser2, &M::m_StationUser2),
            FText(MsgTags::StationUser3, &M::m_StationUser3),
            FText(MsgTags::StationUser4, &M::m_StationUser4),
            FText(MsgTags::StationUser5, &M::m_StationUser5),
            FText(MsgTags::BasketId, &M::m_BasketId),
            FText(MsgTags::OrderSentTime, &M::m_OrderSentTime),
        },
        COrderFields::Table(),
        {54,  200, 55,  56,  57,  58,  59,  60,  61,  118, 145, 270, 362, 29,  179, 62,  63,  64,  163, 66,  124, 120,
         67,  68,  361, 122, 69,  97,  101, 114, 201, 202, 94,  326, 328, 70,  562, 378, 71,  72,  244, 574, 73,  74,
         75,  76,  119, 274, 271, 78,  79,  81,  82,  125, 121, 83,  111, 327, 329, 126, 95,  85,  86,  87,  239, 289,
         323, 479, 331, 337, 339, 34,  347, 348, 575, 354, 377, 290, 84,  164, 405, 426, 427, 428, 429, 430, 444, 567,
         568, 435, 436, 437, 438, 439, 592, 593, 594, 595, 662, 663, 664, 665, 666, 366, 217, 218, 223, 367, 368, 369,
         370, 371, 372, 373, 374, 375, 376, 420, 421, 424, 452, 453, 454, 455, 456, 457, 458, 459, 460, 461, 462, 463,
         464, 465, 466, 467, 468, 469, 470, 471, 472, 473, 474, 475, 476, 477, 478, 661, 499, 501, 502, 503, 506, 513,
         516, 104, 527, 37,  39,  42,  532, 697, 698, 699, 700, 701, 702, 703, 570, 500, 621, 622, 711, 712, 713, 714});
    return t;
}

COrderMsg::COrderMsg() : CBaseMsg(MsgTypes::OrderMsg) {}

COrderMsg::COrderMsg(CBaseMsg& received)
{
    TakeFrom(received);
}

COrderMsg::~COrderMsg()
{
    Table().ReleaseTexts(*this);
}

void COrderMsg::Reset()
{
    Table().Reset(*this);
    m_Legs.clear();
}

bool COrderMsg::Encode(QByteArray& out)
{
    if (m_Object.isEmpty()) m_Object = m_Acct;
    {
        FieldWriter w(out);
        if (!EncodeHead(w)) return false;
        Table().Encode(*this, w);
    }
    if (!m_Legs.empty()) {
        out.reserve(out.size() + qsizetype(m_Legs.size()) * 128);
        ItemList::Encode(out, m_Legs, ObjectKinds::OrderLegItem);
    }
    return FinishEncode(out);
}

bool COrderMsg::Decode(const char*)
{
    // Read from the frame's first byte; a BeginListItem of any kind starts a leg.
    return MsgBody::DecodeFrameWithTable(*this, Table(), [this](const MsgField& f, const char*& p, const char* end) {
        if (f.tag == MsgTags::BeginListItem) return ItemList::DecodeOne(m_Legs, p, end);
        DecodeCommonField(f);
        return true;
    });
}
