// One record form of an order, execution, position, account or log entry made from
// another. Fields are matched by their wire tags through the forms' field tables; each
// conversion names only what it does differently (fields left alone, fields taken from
// a field of another name). Missing source or target: nothing happens.
#include "core/cache/BaseCache.h"
#include "core/global/Global.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/accounts/PositionMsgs.h"
#include "protocol/admin/AcctMaintMsgs.h"
#include "protocol/admin/RiskListMsgs.h"
#include "protocol/framework/FieldCopy.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/marketdata/QuoteRqstFields.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "protocol/records/OrderMaintMsgs.h"
#include "protocol/records/OrderRecordMsgs.h"
#include "protocol/records/TradeMaintMsgs.h"
#include "protocol/records/TradeRecordMsgs.h"
#include "protocol/session/LogMsgs.h"
#include "protocol/session/LoginMsgs.h"

using namespace MsgTags;

void CGlobal::OrderMsgToItem(COrderUpdateItem* item, const COrderMsg* msg)
{
    static const CFieldCopyPlan plan = MakeFieldCopyPlan<COrderUpdateItem, COrderMsg>({OrderTime}, {{OrderCreator, OriginPid}});
    if (item && msg) plan.Apply(item, msg);
}

void CopyOrderUpdateToItem(COrderUpdateItem* item, const COrderUpdateMsg* msg)
{
    static const CFieldCopyPlan plan = MakeFieldCopyPlan<COrderUpdateItem, COrderUpdateMsg>();
    if (item && msg) plan.Apply(item, msg);
}

void CGlobal::OrderItemToMsg(COrderMsg* msg, const COrderUpdateItem* item)
{
    static const CFieldCopyPlan plan = MakeFieldCopyPlan<COrderMsg, COrderUpdateItem>({OrderTime}, {{OriginPid, OrderCreator}});
    if (msg && item) plan.Apply(msg, item);
}

void CGlobal::OrderUpdateToOrderMsg(COrderMsg* msg, const COrderUpdateMsg* update)
{
    static const CFieldCopyPlan plan = MakeFieldCopyPlan<COrderMsg, COrderUpdateMsg>(
        {DbsNo, OrderTime, OriginHostName, OriginIp}, {{OriginPid, OrderCreator}});
    if (msg && update) plan.Apply(msg, update);
}

void CGlobal::OrderItemToUpdateMsg(COrderUpdateMsg* msg, const COrderUpdateItem* item)
{
    // The message's own action, kinds, log fields and origin stay as they were.
    static const CFieldCopyPlan plan = MakeFieldCopyPlan<COrderUpdateMsg, COrderUpdateItem>(
        {Action, Type, SubType, Flags, MsgTags::LogMsg, LogRecordId, DbsNo, OriginPid, OriginHostName, OriginIp});
    if (msg && item) plan.Apply(msg, item);
}

void CGlobal::CopyOrderMsg(COrderMsg* target, COrderMsg* source)
{
    static const CFieldCopyPlan plan = MakeFieldCopyPlan<COrderMsg, COrderMsg>(
        {AcctClass, ClearId, CoverQty, Origin, PriceCheck, RealDest, TempId, StationUser1, StationUser2, StationUser3,
         StationUser4, StationUser5, OldDiscretion, OldPegDiff, OldTrailAmt, OldTrailInc, OldGoodTilDate, OldFix1,
         OldFix2});
    if (!target || !source || target == source) return;
    target->TakeFrom(*source);
    plan.Apply(target, source); // the legs are not copied
}

void CGlobal::CopyOrderUpdateMsg(COrderUpdateMsg* target, COrderUpdateMsg* source)
{
    static const CFieldCopyPlan plan = MakeFieldCopyPlan<COrderUpdateMsg, COrderUpdateMsg>();
    if (!target || !source || target == source) return;
    target->TakeFrom(*source);
    plan.Apply(target, source);
}

void CGlobal::FillOrderFromLeg(COrderMsg* order, const COrderLegItem* leg, const COrderMsg* parent)
{
    if (!order || !leg || !parent) return;
    order->m_Instrument = leg->m_LegInstrument;
    order->m_Sym = leg->m_LegSym;
    order->m_Maturity = leg->m_LegMaturity;
    order->m_StrikePrice = leg->m_LegStrikePrice;
    order->m_OpenClose = leg->m_LegOpenClose;
    order->m_PutCall = leg->m_LegPutCall;
    order->m_Side = leg->m_LegSide;
    order->m_LastPrice = leg->m_LastPrice;
    order->m_BidPrice = leg->m_BidPrice;
    order->m_AskPrice = leg->m_AskPrice;
    order->m_TempId = leg->m_LegTempId;
    order->m_Qty = parent->m_Qty * leg->m_LegRatioQty;
    order->AddMsgReason(MsgReasons::Create);
    order->m_Underlying = parent->m_Underlying;
    order->m_Acct = parent->m_Acct;
    order->m_Dest = parent->m_Dest;
    order->m_Tif = parent->m_Tif;
}

void CGlobal::OrderItemToMaintRqst(COrderMaintRqstMsg* rqst, const COrderUpdateItem* item)
{
    static const CFieldCopyPlan plan = MakeFieldCopyPlan<COrderMaintRqstMsg, COrderUpdateItem>(
        {}, {{Flags, OrderFlags}, {Flags2, OrderFlags2}});
    if (rqst && item) plan.Apply(rqst, item);
}

void CGlobal::OrderRecordToMaintRqst(COrderMaintRqstMsg* rqst, const COrderRecordRplyMsg* record)
{
    static const CFieldCopyPlan plan = MakeFieldCopyPlan<COrderMaintRqstMsg, COrderRecordRplyMsg>(
        {}, {{Flags, OrderFlags}, {Flags2, OrderFlags2}});
    if (rqst && record) plan.Apply(rqst, record);
}

void CGlobal::CopyOrderRecordMsg(COrderRecordRplyMsg* target, const COrderRecordRplyMsg* source)
{
    static const CFieldCopyPlan plan = MakeFieldCopyPlan<COrderRecordRplyMsg, COrderRecordRplyMsg>(
        {Strategy,        StartTime,         EndTime,         Duration,        MaxPctVolume,   MinPctVolume,
         ExecAggression,  PctPerSlice,       PingInterval,    RefreshInterval, Premium,        Ratio,
         CashComponent,   PairId,            IgnorePrintsSize, IgnorePrintsPct, PriceTolerance, Tilt,
         QtyToleranceSize, MarketStructure,  OrderCompletion, Auction,         TargetPctVolume, TargetPrice,
         EspAoePriceType, ReactPrice,        QtyTolerancePct, SorPreference,   MaxHighPctDeviation,
         MaxLowPctDeviation, ExecPriceLmt,   AvgPriceLmt,     SizeLow,         SizeMax,        AllocId,
         BatchId,         ParentRecordId,    BasketName,      BasketRecordId,  Real,           Fix1,
         Fix2});
    if (target && source && target != source) plan.Apply(target, source);
}

void CGlobal::CopyOrderItemToTradeRecord(CTradeMaintRqstMsg* rqst, const COrderUpdateItem* item)
{
    static const CFieldCopyPlan plan = MakeFieldCopyPlan<CTradeMaintRqstMsg, COrderUpdateItem>(
        {OrderRcvdTime}, {{Flags, OrderFlags}, {Flags2, OrderFlags2}});
    if (rqst && item) plan.Apply(rqst, item);
}

void CGlobal::TradeItemToMaintRqst(CTradeMaintRqstMsg* rqst, const CTradeUpdateItem* item)
{
    static const CFieldCopyPlan plan = MakeFieldCopyPlan<CTradeMaintRqstMsg, CTradeUpdateItem>({}, {{Flags, TradeFlags}});
    if (rqst && item) plan.Apply(rqst, item);
}

void CGlobal::TradeRecordToMaintRqst(CTradeMaintRqstMsg* rqst, const CTradeRecordRplyMsg* record)
{
    static const CFieldCopyPlan plan =
        MakeFieldCopyPlan<CTradeMaintRqstMsg, CTradeRecordRplyMsg>({}, {{Flags, TradeFlags}});
    if (rqst && record) plan.Apply(rqst, record);
}

void CGlobal::CopyTradeRecordMsg(CTradeRecordRplyMsg* target, const CTradeRecordRplyMsg* source)
{
    static const CFieldCopyPlan plan = MakeFieldCopyPlan<CTradeRecordRplyMsg, CTradeRecordRplyMsg>(
        {AllocId, BasketName, BasketRecordId, Deleted, SpreadId});
    if (target && source && target != source) plan.Apply(target, source);
}

void CGlobal::CopyTradeUpdateToItem(CTradeUpdateItem* item, const CTradeUpdateMsg* msg)
{
    static const CFieldCopyPlan plan = MakeFieldCopyPlan<CTradeUpdateItem, CTradeUpdateMsg>();
    if (!item || !msg) return;
    plan.Apply(item, msg);
    item->m_CoverPos = msg->m_CoverPos;
}

void CGlobal::PositionMsgToItem(CPositionItem* item, const CPositionMsg* msg)
{
    static const CFieldCopyPlan plan = MakeFieldCopyPlan<CPositionItem, CPositionMsg>();
    if (!item || !msg) return;
    plan.Apply(item, msg);
    item->m_Instrument = msg->m_Instrument; // the message carries it in its header
}

void CGlobal::PositionItemToMsg(CPositionMsg* msg, const CPositionItem* item)
{
    static const CFieldCopyPlan plan = MakeFieldCopyPlan<CPositionMsg, CPositionItem>();
    if (!msg || !item) return;
    plan.Apply(msg, item);
    msg->m_Instrument = item->m_Instrument;
}

void CGlobal::ApplyAcctUpdateToItem(CAcctItem* account, const CAcctMaintRqstMsg* update)
{
    static const CFieldCopyPlan plan = MakeFieldCopyPlan<CAcctItem, CAcctMaintRqstMsg>();
    if (!account || !update) return;
    if (!(update->m_UpdateFields & 2) || update->m_AcctStatus == 0) m_riskAlertStates[update->m_Acct] = CRiskAlertState();
    plan.Apply(account, update);
}

void CGlobal::AcctItemToMaintRqst(CAcctMaintRqstMsg* rqst, const CAcctItem* account)
{
    static const CFieldCopyPlan plan = MakeFieldCopyPlan<CAcctMaintRqstMsg, CAcctItem>();
    if (!rqst || !account) return;
    plan.Apply(rqst, account);
    rqst->m_OldAcct = account->m_Acct;
    const CBaseCache& cache = const_cast<CGlobal*>(this)->GetCache();
    for (const auto* tiers : {&cache.m_buyMarginTiers, &cache.m_sellMarginTiers}) {
        const auto it = tiers->find(account->m_Acct);
        if (it == tiers->end()) continue;
        for (const auto& tier : it->second)
            rqst->m_marginTierItems.push_back(new CMarginTierItem(*tier));
    }
}

void CGlobal::LogMsgToItem(CLogItem* item, const CLogMsg* msg)
{
    static const CFieldCopyPlan plan = MakeFieldCopyPlan<CLogItem, CLogMsg>();
    if (item && msg) plan.Apply(item, msg);
}

void CGlobal::CopyLoginMsg(CLoginMsg* kept, CLoginMsg* received)
{
    static const CFieldCopyPlan plan = MakeFieldCopyPlan<CLoginMsg, CLoginMsg>();
    if (!kept || !received || kept == received) return;
    kept->TakeFrom(*received);
    plan.Apply(kept, received);
    qDeleteAll(kept->m_servers);
    kept->m_servers.clear();
    for (const CLoginServerItem* s : received->m_servers)
        kept->m_servers.append(new CLoginServerItem(*s));
}

void CGlobal::CopyQuoteRqstMsg(CQuoteRqstMsg* target, CQuoteRqstMsg* source)
{
    static const CFieldCopyPlan plan = MakeFieldCopyPlan<CQuoteRqstMsg, CQuoteRqstMsg>();
    if (!target || !source || target == source) return;
    target->TakeFrom(*source);
    plan.Apply(target, source);
    target->m_Sym = source->m_Sym;
}

void CGlobal::QuoteRqstFromReply(CQuoteRqstMsg* rqst, CQuoteRplyMsg* reply)
{
    if (!rqst || !reply) return;
    rqst->TakeFrom(*reply);
    CopyQuoteRequestFields(*rqst, *reply); // the instrument again, as TakeFrom took it
    rqst->m_Sym.clear();
    for (const CQuoteItem* q = reply->GetFirstItem(); q; q = reply->GetNextItem())
        rqst->AddSymbol(q->m_Symbol, q->m_Exch ? QString(QChar(uchar(q->m_Exch))) : QString());
}
