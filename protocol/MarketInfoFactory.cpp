/*
 * Gives null for each type without touching the received message, so the search in
 * CreateMessageOfType continues.
 */
#include "protocol/MsgFactory.h"

CBaseMsg* CreateMarketInfoMsgOfType(int type, CBaseMsg& received)
{
    switch (type) {
    default: return nullptr;
    }
}
