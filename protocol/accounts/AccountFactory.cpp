/*
 * Builds the typed account, position or station message for a type number and hands the received
 * message to its constructor. Two types, StationMaintRqstMsg and StationUpdateMsg, share one
 * class. The caller owns the new object.
 */
#include "protocol/MsgFactory.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/accounts/PositionMsgs.h"
#include "protocol/accounts/StationConfigMsgs.h"
#include "protocol/accounts/StationMsgs.h"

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
    case MsgTypes::StationMaintRqstMsg:
    case MsgTypes::StationUpdateMsg: return new CStationMaintRqstMsg(received);
    case MsgTypes::StationMaintRplyMsg: return new CStationMaintRplyMsg(received);
    case MsgTypes::StationConfigMsg: return new CStationConfigMsg(received);
    // Null means the type is not handled here; no constructor has run, so received is untouched.
    default: return nullptr;
    }
}
