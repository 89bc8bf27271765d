/*
 * Returns null whatever the type, which passes the received message on unchanged to the next
 * creator in CreateMessageOfType.
 */
#include "protocol/MsgFactory.h"

CBaseMsg* CreateMarketDataMsgOfType(int type, CBaseMsg& received)
{
    switch (type) {
    default: return nullptr;
    }
}
