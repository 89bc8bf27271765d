#include "protocol/marketinfo/AlertMsgs.h"
#include "protocol/marketinfo/ChartMsgs.h"
#include "protocol/MsgFactory.h"
#include "protocol/marketinfo/NewsMsgs.h"
#include "protocol/marketinfo/ScannerMsgs.h"
#include "protocol/marketinfo/SymbolMsgs.h"
#include "protocol/marketinfo/TopTenMsgs.h"

CBaseMsg* CreateMarketInfoMsgOfType(int type, CBaseMsg& received)
{
    switch (type) {
    case MsgTypes::TopTenRqstMsg: return new CTopTenRqstMsg(received);
    case MsgTypes::TopTenRplyMsg: return new CTopTenRplyMsg(received);
    case MsgTypes::TopTenMsg: return new CTopTenMsg(received);

    case MsgTypes::NewsHeadlineMsg: return new CNewsHeadlineMsg(received);
    case MsgTypes::NewsStoryRqstMsg: return new CNewsStoryRqstMsg(received);
    case MsgTypes::NewsStoryRplyMsg: return new CNewsStoryRplyMsg(received);
    case MsgTypes::NewsHeadlineRqstMsg: return new CNewsHeadlineRqstMsg(received);
    case MsgTypes::NewsHeadlineRplyMsg: return new CNewsHeadlineRplyMsg(received);

    case MsgTypes::SymLookupRqstMsg: return new CSymLookupRqstMsg(received);
    case MsgTypes::SymLookupRplyMsg: return new CSymLookupRplyMsg(received);
    case MsgTypes::FuturesSymListRqstMsg: return new CFuturesSymListRqstMsg(received);
    case MsgTypes::FuturesSymListRplyMsg: return new CFuturesSymListRplyMsg(received);
    // Symbol information arrives under LeveragedEtfMsg, never under SymInfoRplyMsg.
    case MsgTypes::LeveragedEtfMsg: return new CSymInfoRplyMsg(received);

    // One class per role serves every market; the type tells the market.
    case MsgTypes::MdxListRqst2Msg:
    case MsgTypes::NasdaqMdxListRqstMsg:
    case MsgTypes::BovespaMdxListRqstMsg:
    case MsgTypes::TmxMdxListRqstMsg:
    case MsgTypes::ArcaMdxListRqstMsg: return new CMdxListRqst2Msg(received);
    case MsgTypes::MdxListRply2Msg:
    case MsgTypes::NasdaqMdxListRplyMsg:
    case MsgTypes::BovespaMdxListRplyMsg:
    case MsgTypes::TmxMdxListRplyMsg:
    case MsgTypes::ArcaMdxListRplyMsg: return new CMdxListRply2Msg(received);
    case MsgTypes::Alert2Msg:
    case MsgTypes::NasdaqAlertMsg:
    case MsgTypes::BovespaAlertMsg:
    case MsgTypes::TmxAlertMsg:
    case MsgTypes::ArcaAlertMsg: return new CAlert2Msg(received);

    case MsgTypes::ScannerRqstMsg: return new CScannerRqstMsg(received);
    case MsgTypes::ScannerRplyMsg: return new CScannerRplyMsg(received);
    case MsgTypes::ScannerListRqstMsg: return new CScannerListRqstMsg(received);
    case MsgTypes::ScannerListRplyMsg: return new CScannerListRplyMsg(received);
    case MsgTypes::ScannerMsg: return new CScannerMsg(received);

    case MsgTypes::ChartRqstMsg: return new CChartRqstMsg(received);
    case MsgTypes::ChartRplyMsg: return new CChartRplyMsg(received);
    default: return nullptr;
    }
}
