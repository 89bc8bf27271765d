#pragma once
// Risk limit lists and margin tiers of the trader's station: requests and replies.
#include "protocol/framework/BaseMsg.h"
#include "protocol/MessageDecl.h"
#include "protocol/framework/ItemList.h"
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

class CRiskListRplyMsg : public CBaseMsg {
public:
    ORVIX_MESSAGE(CRiskListRplyMsg);

    CRiskItem* GetFirstItem() { return m_items.GetFirstItem(); }
    CRiskItem* GetNextItem() { return m_items.GetNextItem(); }

    static const FieldTable<CRiskListRplyMsg>& Table();

    QString m_Acct;
    CItemList<CRiskItem> m_items;
};

class CMarginTierRqstMsg : public CBaseMsg {
public:
    // Encode: an empty Object becomes Station + "-S"
    ORVIX_TABLE_MESSAGE(CMarginTierRqstMsg);

    QString m_Station;
};

class CMarginTierRplyMsg : public CBaseMsg {
public:
    // The constructor: goes compressed
    ORVIX_MESSAGE(CMarginTierRplyMsg);

    CMarginTierItem* GetFirstItem() { return m_items.GetFirstItem(); }
    CMarginTierItem* GetNextItem() { return m_items.GetNextItem(); }

    static const FieldTable<CMarginTierRplyMsg>& Table();

    QString m_Station;
    CItemList<CMarginTierItem> m_items; // in the order received: the order matters
};
