#pragma once
// Risk limit lists and margin tiers of the trader's station: requests and replies.
#include "protocol/framework/BaseMsg.h"
#include "protocol/MessageDecl.h"
#include "protocol/framework/ItemList.h"
#include "protocol/framework/KeyedListMsgs.h"
#include "protocol/accounts/RiskItem.h"

class CMarginTierItem {
public:
    ORVIX_LIST_ITEM(CMarginTierItem);

    char m_Instrument = 0;
    QString m_Acct;
    char m_Side = 0; // 'B' buy, any other letter the other list
    double m_FloorPrice = 0;
    char m_Type1 = 0;
    double m_Value1 = 0;
    char m_Type2 = 0;
    double m_Value2 = 0;
};

class CRiskListRqstMsg : public CBaseMsg {
public:
    // Encode: an empty Object becomes Station + "-S", or the Acct when there is no Station.
    ORVIX_TABLE_MESSAGE(CRiskListRqstMsg);

    QString m_Station;
    QString m_Acct;
};

// The account whose risk limits a reply lists.
struct CRiskListKey {
    static const FieldTable<CRiskListKey>& Table();

    QString m_Acct;
};

class CRiskListRplyMsg
    : public CKeyedListRplyMsg<CRiskListKey, CRiskItem, MsgTypes::RiskListRplyMsg, ListNames::RiskItem> {
public:
    using CKeyedListRplyMsg::CKeyedListRplyMsg;
};

class CMarginTierRqstMsg : public CStationKeyedRqstMsg<MsgTypes::MarginTierRqstMsg> {
public:
    using CStationKeyedRqstMsg::CStationKeyedRqstMsg;
};

// Compressed, 128 bytes reserved for each tier; the tiers stay in the order received: the order matters.
class CMarginTierRplyMsg : public CKeyedListRplyMsg<CStationKey, CMarginTierItem, MsgTypes::MarginTierRplyMsg,
                                                    ListNames::MarginTierItem, true, 128> {
public:
    using CKeyedListRplyMsg::CKeyedListRplyMsg;
};
