#include "protocol/MsgFactory.h"

CBaseMsg* CreateOrderRecordMsgOfType(int type, CBaseMsg& received)
{
    switch (type) {
    default: return nullptr;
    }
}
