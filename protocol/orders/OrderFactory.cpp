#include "protocol/orders/BasketListMsgs.h"
#include "protocol/MsgFactory.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderQueryMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"

CBaseMsg* CreateOrderMsgOfType(int type, CBaseMsg& received)
{
    switch (type) {
    case MsgTypes::OrderMsg: return new COrderMsg(received);
    case MsgTypes::OrderUpdateMsg:
    case MsgTypes::BulletOrderUpdateMsg:
    case MsgTypes::FuturesOrderUpdateMsg:
    case MsgTypes::OptionsOrderUpdateMsg:
    case MsgTypes::ForexOrderUpdateMsg: return new COrderUpdateMsg(received);
    case MsgTypes::TradeUpdateMsg:
    case MsgTypes::FuturesTradeUpdateMsg:
    case MsgTypes::OptionsTradeUpdateMsg:
    case MsgTypes::ForexTradeUpdateMsg: return new CTradeUpdateMsg(received);
    case MsgTypes::OrderListRqstMsg: return new COrderListRqstMsg(received);
    case MsgTypes::OrderListRplyMsg: return new COrderListRplyMsg(received);
    case MsgTypes::TradeListRqstMsg: return new CTradeListRqstMsg(received);
    case MsgTypes::TradeListRplyMsg: return new CTradeListRplyMsg(received);
    case MsgTypes::OrderQueryRplyMsg: return new COrderQueryRplyMsg(received);
    case MsgTypes::TradeQueryRplyMsg: return new CTradeQueryRplyMsg(received);
    case MsgTypes::BasketListRqstMsg: return new CBasketListRqstMsg(received);
    case MsgTypes::BasketListRplyMsg: return new CBasketListRplyMsg(received);
    case MsgTypes::BasketOrderListRqstMsg: return new CBasketOrderListRqstMsg(received);
    case MsgTypes::BasketOrderListRplyMsg: return new CBasketOrderListRplyMsg(received);
    default: return nullptr;
    }
}
