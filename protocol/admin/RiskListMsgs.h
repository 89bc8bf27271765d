#pragma once
// Risk limit lists and margin tiers of the trader's station: requests and replies.
#include "protocol/framework/BaseMsg.h"
#include "protocol/framework/ItemList.h"
#include "protocol/accounts/RiskItem.h"

class CMarginTierItem {
public:
    CMarginTierItem() = default;
    CMarginTierItem(const CMarginTierItem&) = default;
    CMarginTierItem& operator=(const CMarginTierItem&) = default;
    virtual ~CMarginTierItem() = default;
    int Encode(QByteArray& out) const;
    int Decode(const char* p, const char* end);

    static const FieldTable<CMarginTierItem>& Table();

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
    CRiskListRqstMsg();
    explicit CRiskListRqstMsg(CBaseMsg& received);
    void Reset();
    // An empty Object becomes Station + "-S", or the Acct when there is no Station.
    bool Encode(QByteArray& out) override;
    bool Decode(const char* = nullptr) override;

    static const FieldTable<CRiskListRqstMsg>& Table();

    QString m_Station;
    QString m_Acct;
};

class CRiskListRplyMsg : public CBaseMsg {
public:
    CRiskListRplyMsg();
    explicit CRiskListRplyMsg(CBaseMsg& received);
    void Reset();
    bool Encode(QByteArray& out) override;
    bool Decode(const char* = nullptr) override;
    CRiskItem* GetFirstItem() { return m_items.GetFirstItem(); }
    CRiskItem* GetNextItem() { return m_items.GetNextItem(); }

    static const FieldTable<CRiskListRplyMsg>& Table();

    QString m_Acct;
    CItemList<CRiskItem> m_items;
};

class CMarginTierRqstMsg : public CBaseMsg {
public:
    CMarginTierRqstMsg();
    explicit CMarginTierRqstMsg(CBaseMsg& received);
    void Reset();
    bool Encode(QByteArray& out) override; // an empty Object becomes Station + "-S"
    bool Decode(const char* = nullptr) override;

    static const FieldTable<CMarginTierRqstMsg>& Table();

    QString m_Station;
};

class CMarginTierRplyMsg : public CBaseMsg {
public:
    CMarginTierRplyMsg(); // goes compressed
    explicit CMarginTierRplyMsg(CBaseMsg& received);
    void Reset();
    bool Encode(QByteArray& out) override;
    bool Decode(const char* = nullptr) override;
    CMarginTierItem* GetFirstItem() { return m_items.GetFirstItem(); }
    CMarginTierItem* GetNextItem() { return m_items.GetNextItem(); }

    static const FieldTable<CMarginTierRplyMsg>& Table();

    QString m_Station;
    CItemList<CMarginTierItem> m_items; // in the order received: the order matters
};
