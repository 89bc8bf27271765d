/*
 * Claims no type: the null it returns for each one lets CreateMessageOfType try the creators after
 * it.
 */
#include "protocol/MsgFactory.h"

CBaseMsg* CreateLoginMsgOfType(int type, CBaseMsg& received)
{
    switch (type) {
    default: return nullptr;
    }
}
