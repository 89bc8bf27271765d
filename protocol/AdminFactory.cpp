#include "protocol/MsgFactory.h"

CBaseMsg* CreateAdminMsgOfType(int type, CBaseMsg& received)
{
    switch (type) {
    default: return nullptr;
    }
}
