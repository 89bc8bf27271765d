#include "protocol/MsgFactory.h"
#include "protocol/RoutingMsgs.h"

CBaseMsg* CreateOrderRecordMsgOfType(int type, CBaseMsg& received)
{
    switch (type) {
    case MsgTypes::RoutingRplyMsg: return new CRoutingRplyMsg(received);
    default: return nullptr;
    }
}
