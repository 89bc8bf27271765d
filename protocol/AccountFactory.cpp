#include "protocol/MsgFactory.h"
#include "protocol/StationConfigMsgs.h"

CBaseMsg* CreateAccountMsgOfType(int type, CBaseMsg& received)
{
    switch (type) {
    case MsgTypes::StationConfigMsg: return new CStationConfigMsg(received);
    default: return nullptr;
    }
}
