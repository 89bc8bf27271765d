#include "protocol/MsgFactory.h"

CBaseMsg* CreateAccountMsgOfType(int type, CBaseMsg& received)
{
    switch (type) {
    default: return nullptr;
    }
}
