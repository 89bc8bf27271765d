#include "protocol/framework/ProtocolEnums.h"

namespace {
const char16_t* const kMsgReasonsNames[] = {
    u"Unknown",
    u"LoginOk",
    u"PropagateRegistration",
    u"Create",
    u"Cancel",
    u"Replace",
    u"QtyReduction",
    u"Acct",
    u"Status",
    u"Trade",
    u"UrStpd",
    u"UrOut",
    u"NothingDone",
    u"Reject",
    u"Tltc",
    u"Corrected",
    u"BustedOrder",
    u"BustedTrade",
    u"OrderConfirm",
    u"Isi",
    u"Fix",
    u"Cms",
    u"File",
    u"Maint",
    u"DropTrade",
    u"IncaArc",
    u"Ouch",
    u"Oats",
    u"MgrLogout",
    u"QtyIncrease",
    u"CheckNxRules",
    u"LiqReject",
    u"CheckNx30SecRule",
    u"TradeMaint",
    u"Pipeline",
    u"Ioi",
    u"CancelReverse",
    u"LocateOffer",
    u"LocateReject",
    u"LocatePending",
    u"LocateAccept",
    u"LocateDecline",
    u"WashTrades",
    u"LoginInProgress",
    u"CreateReject",
    u"CancelReject",
    u"ReplaceReject",
    u"ReplaceLogin",
    u"Reconnect",
    u"Shutdown",
    u"Restated",
    u"Bovespa",
    u"LastOrderLeg",
    u"GetMarginTiers",
    u"Last"
};

const char16_t* const kMsgRejectReasonsNames[] = {
    u"Unknown",
    u"UnknownPid",
    u"InvalidPassword",
    u"AccessDenied",
    u"NotFound",
    u"CannotRoute",
    u"PendingCancel",
    u"PendingReplace",
    u"OrderClosed",
    u"CannotCreate",
    u"DupeClOrdId",
    u"NoSeqNoAvailable",
    u"InvalidAcct",
    u"InvalidDest",
    u"Error",
    u"DupeSeqNo",
    u"NoChange",
    u"InvalidSeqNo",
    u"InvalidQty",
    u"Tltc",
    u"ShareLimit",
    u"DollarLimit",
    u"BuyingPower",
    u"TenSecRule",
    u"NotSupported",
    u"DupeAcct",
    u"InvalidGroupId",
    u"DupeStation",
    u"PosTradingLmt",
    u"TltcMoc",
    u"HardToBorrow",
    u"Version",
    u"DupeLogin",
    u"InvalidSym",
    u"NxRules",
    u"BulletNotRequired",
    u"MocMktImb",
    u"Nx30SecRule",
    u"EasyToBorrowOnly",
    u"StaleOrder",
    u"MaxFailedLogins",
    u"Critical",
    u"Last"
};

const char16_t* const kProcessTypesNames[] = {
    u"Unknown",
    u"ConnectServer",
    u"DbServer",
    u"GiveupHandler",
    u"LineHandler",
    u"Tanker",
    u"Interface",
    u"Manager",
    u"Station",
    u"Report",
    u"MsgHandler",
    u"QuoteServer",
    u"All",
    u"Foreign",
    u"QuoteFeeder",
    u"SystemMonitor",
    u"QuoteManager",
    u"QuoteConnectServer",
    u"CsDirector",
    u"RiskManager",
    u"Etna",
    u"ZovazOviro",
    u"Last"
};

const char16_t* const kQuoteServicesNames[] = {
    u"First",
    u"NyseL1",
    u"NyseBidAsk",
    u"AmexL1",
    u"AmexBidAsk",
    u"NasdaqL1",
    u"NasdaqBidAsk",
    u"NasdaqL2",
    u"ByxBook",
    u"DjIndex",
    u"Opra",
    u"Cme",
    u"Cbot",
    u"AmexOpenBook",
    u"NewsCx",
    u"NewsBt",
    u"NyMex",
    u"CoMex",
    u"NyseGlobalIndex",
    u"NyseOpenBook",
    u"TsxL1",
    u"CmeEmini",
    u"NasdaqOmdf",
    u"ArcaBookOtcUtp",
    u"Re2VeriZevuzu",
    u"NasdaqTotalView",
    u"ArcaBookListedEtf",
    u"NasdaqGids",
    u"PinkSheetsL1",
    u"PinkSheetsL2",
    u"NasdaqOpenView",
    u"_LseCoveredWarrantsL1",
    u"NotUsed1",
    u"_LseIntlEquityL1",
    u"_LseIntlEquityL2",
    u"_LseUkEquityL1",
    u"_LseUkEquityL2",
    u"TsxL2",
    u"_TsxVentureL1",
    u"TsxVentureL2",
    u"CboeMdx",
    u"_ChixBookEurope",
    u"_BatsBookEurope",
    u"BatsBook",
    u"EdgaBook",
    u"EdgxBook",
    u"NyseAlerts",
    u"_NasdaqOmxBookEurope",
    u"_SpIndex",
    u"NewsBasic",
    u"NasdaqBbds",
    u"NasdaqTdds",
    u"ChixBookCanada",
    u"PureBookCanada",
    u"AlphaBookCanada",
    u"OmegaBookCanada",
    u"_Euronext",
    u"Forex",
    u"Bovespa",
    u"Bmf",
    u"NewsBrazilian",
    u"ArcaImbalance",
    u"Last"
};

const char16_t* const kOrderStatusNames[] = {
    u"Unknown",
    u"PendingCancel",
    u"PendingReplace",
    u"DoneForDay",
    u"Calculated",
    u"Filled",
    u"Stopped",
    u"Suspended",
    u"Canceled",
    u"Expired",
    u"PartiallyFilled",
    u"Replaced",
    u"Rejected",
    u"New",
    u"PendingNew",
    u"AcceptedForBidding",
    u"Adjusted",
    u"Statused",
    u"Last"
};

const char16_t* const kPriceTypesNames[] = {
    u"Unknown",
    u"Mkt",
    u"MktClo",
    u"MktOb",
    u"MktWow",
    u"Lmt",
    u"LmtClo",
    u"LmtStp",
    u"LmtStpLmt",
    u"LmtOb",
    u"Wow",
    u"LmtWow",
    u"Bas",
    u"Clo",
    u"Pegged",
    u"Mtl",
    u"LastSale",
    u"Bid",
    u"Ask",
    u"OpgBid",
    u"OpgAsk",
    u"High",
    u"Low",
    u"YClose",
    u"YClosePct",
    u"LastPct",
    u"BidPct",
    u"AskPct",
    u"Funari",
    u"Last"
};

const char16_t* const kObjectKindsNames[] = {
    u"Unknow",
    u"StationList",
    u"StationItem",
    u"MsgTypeList",
    u"MsgTypeItem",
    u"ObjectList",
    u"ObjectItem",
    u"QuoteList",
    u"QuoteItem",
    u"LogList",
    u"LogItem",
    u"OrderUpdateList",
    u"OrderUpdateItem",
    u"TradeUpdateList",
    u"TradeUpdateItem",
    u"DestList",
    u"PositionList",
    u"PositionItem",
    u"BookList",
    u"BookItem",
    u"AcctList",
    u"AcctItem",
    u"RoutingList",
    u"RoutingItem",
    u"StationConfigList",
    u"StationConfigItem",
    u"ChartItem",
    u"MailItem",
    u"NewsHeadlineItem",
    u"SymItem",
    u"CommItem",
    u"RiskItem",
    u"TradeAllocItem",
    u"PropDestItem",
    u"InterestRateItem",
    u"BasketItem",
    u"OcoItem",
    u"OrderLegItem",
    u"MarginTierItem",
    u"LoginServerItem",
    u"AcctGroupIdItem",
    u"Last"
};

const char16_t* const kSocketStatesNames[] = {
    u"Unknown",
    u"ConnectPending",
    u"Connected",
    u"Ok",
    u"Bad",
    u"Idle",
    u"Disconnecting",
    u"Last"
};

const char16_t* const kLinkStatesNames[] = {
    u"Unknown",
    u"Connecting",
    u"Connected",
    u"Ok",
    u"Bad",
    u"Idle",
    u"Last"
};

const char16_t* const kAdminCommandsNames[] = {
    u"Unknown",
    u"Status",
    u"Shutdown",
    u"Last"
};

const char16_t* const kExchMsgKindsNames[] = {
    u"Unknown",
    u"Ignore",
    u"StatusRejectOrder",
    u"StatusRejectCxl",
    u"StatusRejectCxlLvs",
    u"StatusRejectCxlReplace",
    u"StatusRejectAdmOrder",
    u"StatusRejectAdmTrade",
    u"Trade",
    u"AdmRespOrder",
    u"AdmRespTrade",
    u"StatusOrderAck",
    u"StatusNumberGap",
    u"EndOfMsg",
    u"Last"
};

} // namespace

const char16_t* GetMsgReasonName(int value)
{
    return static_cast<unsigned>(value) > 53u ? u"Unknown" : kMsgReasonsNames[value];
}

const char16_t* GetMsgRejectReasonName(int value)
{
    return static_cast<unsigned>(value) > 41u ? u"Unknown" : kMsgRejectReasonsNames[value];
}

const char16_t* GetProcessTypeName(int value)
{
    return static_cast<unsigned>(value) > 21u ? u"Unknown" : kProcessTypesNames[value];
}

const char16_t* GetQuoteServiceName(int value)
{
    return static_cast<unsigned>(value) > 61u ? u"Unknown" : kQuoteServicesNames[value];
}

const char16_t* GetOrderStatusName(int value)
{
    return static_cast<unsigned>(value) > 17u ? u"Unknown" : kOrderStatusNames[value];
}

const char16_t* GetPriceTypeName(int value)
{
    return static_cast<unsigned>(value) > 28u ? u"Unknown" : kPriceTypesNames[value];
}

const char16_t* GetObjectKindName(int value)
{
    return static_cast<unsigned>(value) > 40u ? u"Unknown" : kObjectKindsNames[value];
}

const char16_t* GetSocketStateName(int value)
{
    return static_cast<unsigned>(value) > 6u ? u"Unknown" : kSocketStatesNames[value];
}

const char16_t* GetLinkStateName(int value)
{
    return static_cast<unsigned>(value) > 5u ? u"Unknown" : kLinkStatesNames[value];
}

const char16_t* GetAdminCommandName(int value)
{
    return static_cast<unsigned>(value) > 2u ? u"Unknown" : kAdminCommandsNames[value];
}

const char16_t* GetExchMsgKindName(int value)
{
    return static_cast<unsigned>(value) > 13u ? u"Unknown" : kExchMsgKindsNames[value];
}
