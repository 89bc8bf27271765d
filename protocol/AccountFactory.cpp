#include "protocol/MsgFactory.h"
#include "protocol/AcctMsgs.h"
#include "protocol/PositionMsgs.h"
#include "protocol/StationConfigMsgs.h"
#include "protocol/StationMsgs.h"

CBaseMsg* CreateAccountMsgOfType(int type, CBaseMsg& received)
{
    switch (type) {
    case MsgTypes::AcctRqstMsg: return new CAcctRqstMsg(received);
    case MsgTypes::AcctRplyMsg: return new CAcctRplyMsg(received);
    case MsgTypes::PositionMsg: return new CPositionMsg(received);
    case MsgTypes::PositionRqstMsg: return new CPositionRqstMsg(received);
    case MsgTypes::PositionRplyMsg: return new CPositionRplyMsg(received);
    case MsgTypes::StationListRqstMsg: return new CStationListRqstMsg(received);
    case MsgTypes::StationListRplyMsg: return new CStationListRplyMsg(received);
    case MsgTypes::StationConfigMsg: return new CStationConfigMsg(received);
    default: return nullptr;
    }
}
