/*
 * Declines each type with null and does not touch the received message, so CreateMessageOfType
 * moves on to the creators listed after it.
 */
#include "protocol/MsgFactory.h"

CBaseMsg* CreateOrderMsgOfType(int type, CBaseMsg& received)
{
    switch (type) {
    default: return nullptr;
    }
}
