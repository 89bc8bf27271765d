/*
 * Maps the types of one message family to newly allocated objects whose constructors take the
 * received message over. The objects come back undecoded: CreateMessageOfType calls Decode on them
 * and puts the raw pointer into a unique_ptr. A caller that uses this creator directly has to do
 * both itself.
 */
#include "protocol/AllocMsgs.h"
#include "protocol/BasketMsgs.h"
#include "protocol/MsgFactory.h"
#include "protocol/OrderIdMsgs.h"
#include "protocol/OrderMaintMsgs.h"
#include "protocol/OrderRecordMsgs.h"
#include "protocol/PropDestMsgs.h"
#include "protocol/RoutingMsgs.h"
#include "protocol/TradeRecordMsgs.h"

// Requests that only this program sends (record, maintenance and one-cancels-other
// requests) and the trade maintenance reply stay plain messages when received.
CBaseMsg* CreateOrderRecordMsgOfType(int type, CBaseMsg& received)
{
    switch (type) {
    case MsgTypes::OrderIdMsg: return new COrderIdMsg(received);
    case MsgTypes::OrderRecordRplyMsg: return new COrderRecordRplyMsg(received);
    case MsgTypes::TradeRecordRplyMsg: return new CTradeRecordRplyMsg(received);
    case MsgTypes::BasketOrderMsg: return new CBasketOrderMsg(received);
    case MsgTypes::BasketUpdateMsg: return new CBasketUpdateMsg(received);
    case MsgTypes::RoutingRplyMsg: return new CRoutingRplyMsg(received);
    case MsgTypes::PropDestListRqstMsg: return new CPropDestListRqstMsg(received);
    case MsgTypes::PropDestListRplyMsg: return new CPropDestListRplyMsg(received);
    case MsgTypes::OrderMaintRplyMsg: return new COrderMaintRplyMsg(received);
    case MsgTypes::TradeAllocRqstMsg: return new CTradeAllocRqstMsg(received);
    case MsgTypes::AcctAllocListRplyMsg: return new CAcctAllocListRplyMsg(received);
    // Null means "not of this family", and received is still intact, so the next creator can look
    // at it. A type that no creator claims ends as a plain CBaseMsg.
    default: return nullptr;
    }
}
