/*
 * Turns a received plain message into the class that matches its type number, for the record,
 * basket, routing, destination, maintenance and allocation messages.
 */
#include "protocol/records/AllocMsgs.h"
#include "protocol/records/BasketMsgs.h"
#include "protocol/MsgFactory.h"
#include "protocol/records/OrderIdMsgs.h"
#include "protocol/records/OrderMaintMsgs.h"
#include "protocol/records/OrderRecordMsgs.h"
#include "protocol/records/PropDestMsgs.h"
#include "protocol/records/RoutingMsgs.h"
#include "protocol/records/TradeRecordMsgs.h"

// Requests that only this program sends (record, maintenance and one-cancels-other
// requests) and the trade maintenance reply stay plain messages when received.
CBaseMsg* CreateOrderRecordMsgOfType(int type, CBaseMsg& received)
{
    // A new class for a received type needs its own case here, or its messages fall through to
    // nullptr. The object is created with new and returned as a raw pointer, so the caller has to
    // delete it.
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
    // Nothing has touched the received message on this path, so the caller can go on using it or
    // try elsewhere.
    default: return nullptr;
    }
}
