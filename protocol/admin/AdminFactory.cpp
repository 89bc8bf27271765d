#include "protocol/admin/AcctMaintMsgs.h"
#include "protocol/admin/CommMsgs.h"
#include "protocol/admin/HtbMsgs.h"
#include "protocol/admin/InterestRateMsgs.h"
#include "protocol/admin/MailMsgs.h"
#include "protocol/MsgFactory.h"
#include "protocol/admin/PositionMaintMsgs.h"
#include "protocol/admin/RiskListMsgs.h"
#include "protocol/admin/TradePointMsgs.h"

CBaseMsg* CreateAdminMsgOfType(int type, CBaseMsg& received)
{
    switch (type) {
    case MsgTypes::AcctMaintRqstMsg:
    case MsgTypes::AcctUpdateMsg:
    case MsgTypes::RiskUpdateMsg: return new CAcctMaintRqstMsg(received);
    case MsgTypes::AcctMaintRplyMsg: return new CAcctMaintRplyMsg(received);
    case MsgTypes::OpeningPositionMaintRqstMsg: return new COpeningPositionMaintRqstMsg(received);
    case MsgTypes::OpeningPositionMaintRplyMsg: return new COpeningPositionMaintRplyMsg(received);
    case MsgTypes::ConversionMaintRqstMsg: return new CConversionMaintRqstMsg(received);
    case MsgTypes::ConversionMaintRplyMsg: return new CConversionMaintRplyMsg(received);
    case MsgTypes::BulletMaintRqstMsg: return new CBulletMaintRqstMsg(received);
    case MsgTypes::BulletMaintRplyMsg: return new CBulletMaintRplyMsg(received);
    case MsgTypes::MailMsg: return new CMailMsg(received);
    case MsgTypes::NewMailMsg: return new CNewMailMsg(received);
    case MsgTypes::MailListRqstMsg: return new CMailListRqstMsg(received);
    case MsgTypes::MailListRplyMsg: return new CMailListRplyMsg(received);
    case MsgTypes::EpListRplyMsg: return new CEpListRplyMsg(received);
    case MsgTypes::EpUpdateMsg: return new CEpUpdateMsg(received);
    case MsgTypes::EpMaintRplyMsg: return new CEpMaintRplyMsg(received);
    case MsgTypes::HtbMaintRplyMsg: return new CHtbMaintRplyMsg(received);
    case MsgTypes::CommListRqstMsg: return new CCommListRqstMsg(received);
    case MsgTypes::CommListRplyMsg: return new CCommListRplyMsg(received);
    case MsgTypes::CommMaintRplyMsg: return new CCommMaintRplyMsg(received);
    case MsgTypes::RiskListRqstMsg: return new CRiskListRqstMsg(received);
    case MsgTypes::RiskListRplyMsg: return new CRiskListRplyMsg(received);
    case MsgTypes::MarginTierRqstMsg: return new CMarginTierRqstMsg(received);
    case MsgTypes::MarginTierRplyMsg: return new CMarginTierRplyMsg(received);
    case MsgTypes::InterestRateRqstMsg: return new CInterestRateRqstMsg(received);
    case MsgTypes::InterestRateRplyMsg: return new CInterestRateRplyMsg(received);
    case MsgTypes::InterestRateMaintRqstMsg: return new CInterestRateMaintRqstMsg(received);
    case MsgTypes::InterestRateMaintRplyMsg: return new CInterestRateMaintRplyMsg(received);
    default: return nullptr;
    }
}
