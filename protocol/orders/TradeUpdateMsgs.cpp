#include "protocol/orders/TradeUpdateMsgs.h"

#include <cmath>
#include <utility>

#include "protocol/framework/FieldTable.h"
#include "protocol/framework/UnsoundFields.h"

QString UnsoundTradeField(const CTradeUpdateFields& t)
{
    QString bad = UnsoundFields::NegativeCount({
        {"Qty", t.m_Qty}, {"LvsQty", t.m_LvsQty}});
    if (!bad.isEmpty()) return bad;
    return UnsoundFields::NonFiniteAmount({
        {"ExecPrice", t.m_ExecPrice},   {"LmtPrice", t.m_LmtPrice},     {"StpPrice", t.m_StpPrice},
        {"Discretion", t.m_Discretion}, {"PegDiff", t.m_PegDiff},       {"CommRate", t.m_CommRate},
        {"EcnFeeAmt", t.m_EcnFeeAmt},   {"StrikePrice", t.m_StrikePrice}, {"SettCurrAmt", t.m_SettCurrAmt}});
}

// ---------------------------------------------------------------- CTradeUpdateItem

const FieldTable<CTradeUpdateFields>& CTradeUpdateFields::Table()
{
    using M = CTradeUpdateFields;
    static const FieldTable<M> t{
        FText(MsgTags::Station, &M::m_Station),
        FText(MsgTags::Acct, &M::m_Acct),
        FInt(MsgTags::SeqNo, &M::m_SeqNo),
        FText(MsgTags::ClOrdId, &M::m_ClOrdId),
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
        FChar(MsgTags::AcctType, &M::m_AcctType),
        FText(MsgTags::Dest, &M::m_Dest),
        FText(MsgTags::ExecBroker, &M::m_ExecBroker),
        FText(MsgTags::Specialist, &M::m_Specialist),
        FText(MsgTags::Contra, &M::m_Contra),
        FChar(MsgTags::Source, &M::m_Source),
        FFlag(MsgTags::PossDupe, &M::m_PossDupe),
        FText(MsgTags::OrderTime, &M::m_OrderTime),
        FText(MsgTags::TradeTime, &M::m_TradeTime),
        FText(MsgTags::UpdateTime, &M::m_UpdateTime),
        FInt(MsgTags::OrderRecordId, &M::m_OrderRecordId),
        FInt(MsgTags::RecordId, &M::m_RecordId),
        FFlag(MsgTags::Clear, &M::m_Clear).UnsetFlag(true),
        FFlag(MsgTags::EcnFee, &M::m_EcnFee).UnsetFlag(true),
        FChar(MsgTags::BillNoBill, &M::m_BillNoBill),
        FInt(MsgTags::TradeFlags, &M::m_TradeFlags),
        FDouble(MsgTags::Discretion, &M::m_Discretion),
        FDouble(MsgTags::PegDiff, &M::m_PegDiff),
        FDouble(MsgTags::CommRate, &M::m_CommRate),
        FChar(MsgTags::CommType, &M::m_CommType),
        FText(MsgTags::CommName, &M::m_CommName),
        FFlag(MsgTags::CoverPos, &M::m_CoverPos).ReadOnPresence(),
        FInt(MsgTags::CoverQty, &M::m_CoverQty),
        FText(MsgTags::OrderCreator, &M::m_OrderCreator),
        FChar(MsgTags::Liquidity, &M::m_Liquidity),
        FText(MsgTags::NativeLiq, &M::m_NativeLiq),
        FText(MsgTags::EcnFlag, &M::m_EcnFlag),
        FDouble(MsgTags::EcnFeeAmt, &M::m_EcnFeeAmt),
        FText(MsgTags::BatchId, &M::m_BatchId),
        FText(MsgTags::Strategy, &M::m_Strategy),
        FInt(MsgTags::AllocId, &M::m_AllocId),
        FText(MsgTags::Acronym, &M::m_Acronym),
        FInt(MsgTags::Flags2, &M::m_Flags2),
        FText(MsgTags::LocateBroker, &M::m_LocateBroker),
        FText(MsgTags::Giveup, &M::m_Giveup),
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
        FText(MsgTags::LastMkt, &M::m_LastMkt),
    };
    return t;
}

const FieldTable<CTradeUpdateItem>& CTradeUpdateItem::Table()
{
    using M = CTradeUpdateItem;
    static const FieldTable<M> t(
        {
            FChar(MsgTags::Instrument, &M::m_Instrument).UnsetChar('E'),
        },
        CTradeUpdateFields::Table(),
        {308, 34,  54,  55,  56,  171, 172, 573, 173, 58,  60,  61,  29,  89,  62,  63,  64,  66,  124,
         621, 120, 67,  68,  122, 92,  93,  95,  97,  104, 88,  50,  108, 70,  206, 228, 176, 324, 326,
         328, 177, 178, 339, 289, 362, 349, 260, 505, 659, 660, 377, 366, 396, 441, 403, 444, 69,  473,
         474, 475, 476, 477, 478, 661, 501, 502, 503, 506, 513, 560, 341, 342, 343, 344, 345, 571});
    return t;
}

ORVIX_TABLE_RESET(CTradeUpdateItem)

ORVIX_LIST_ITEM_TABLE_CODING(CTradeUpdateItem)

// ---------------------------------------------------------------- CTradeUpdateMsg

const FieldTable<CTradeUpdateMsg>& CTradeUpdateMsg::Table()
{
    using M = CTradeUpdateMsg;
    static const FieldTable<M> t(
        {
            FText(MsgTags::AcctUser1, &M::m_AcctUser1),
            FText(MsgTags::AcctUser2, &M::m_AcctUser2),
            FText(MsgTags::AcctUser3, &M::m_AcctUser3),
            FText(MsgTags::AcctUser4, &M::m_AcctUser4),
            FText(MsgTags::AcctUser5, &M::m_AcctUser5),
        },
        {CUpdateMsgFields::Table(), CTradeUpdateFields::Table()},
        {146, 34,  54,  55,  56,  171, 172, 573, 173, 58,  60,  61,  29,  89,  62,  63,  64,  66,
         124, 621, 120, 67,  68,  122, 92,  93,  95,  97,  104, 88,  50,  105, 109, 108, 70,  206,
         228, 239, 176, 300, 311, 299, 324, 326, 328, 85,  86,  87,  177, 178, 339, 289, 362, 349,
         260, 505, 659, 660, 377, 366, 396, 435, 436, 437, 438, 439, 441, 403, 444, 69,  473, 474,
         475, 476, 477, 478, 661, 501, 502, 503, 506, 513, 560, 341, 342, 343, 344, 345, 571});
    return t;
}

// ---------------------------------------------------------------- trade list

const FieldTable<CTradeListRqstMsg>& CTradeListRqstMsg::Table()
{
    using M = CTradeListRqstMsg;
    static const FieldTable<M> t(
        {
            FText(MsgTags::Acct, &M::m_Acct),
            FText(MsgTags::Sym, &M::m_Sym),
            FText(MsgTags::Date, &M::m_Date),
            FFlag(MsgTags::PriorTradingDate, &M::m_PriorTradingDate),
        },
        CPagedListRqstFields::Table(),
        {MsgTags::Station, MsgTags::Acct, MsgTags::Sym, MsgTags::Date, MsgTags::PriorTradingDate, MsgTags::RqstType,
         MsgTags::RecordId, MsgTags::RecordCnt});
    return t;
}

const FieldTable<CTradeListRplyMsg>& CTradeListRplyMsg::Table()
{
    using M = CTradeListRplyMsg;
    static const FieldTable<M> t(
        {
            FText(MsgTags::Acct, &M::m_Acct),
            FText(MsgTags::Sym, &M::m_Sym),
            FText(MsgTags::Date, &M::m_Date),
            FInt(MsgTags::DbsNo, &M::m_DbsNo),
        },
        CPagedListRplyFields::Table(),
        {MsgTags::Station, MsgTags::Acct, MsgTags::Sym, MsgTags::Date, MsgTags::RqstType, MsgTags::RqstRecordId,
         MsgTags::RqstRecordCnt, MsgTags::DbsNo});
    return t;
}
