#pragma once
// Interest rates by month: the table request and reply, and its maintenance.
#include "protocol/framework/BaseMsg.h"
#include "protocol/MessageDecl.h"
#include "protocol/framework/ItemList.h"

class CInterestRateItem {
public:
    ORVIX_LIST_ITEM(CInterestRateItem);

    QString m_Date; // CCYYMM
    double m_Rate = 0; // a fraction, four decimals on the wire
};

class CInterestRateRqstMsg : public CBaseMsg {
public:
    // Encode: an empty Object becomes "-INTEREST-RATE-"
    ORVIX_MESSAGE(CInterestRateRqstMsg);
};

// The body of the table reply and of the maintenance request: one entry per month.
class CInterestRateListMsg : public CBaseMsg {
public:
    void Reset() { m_items.Clear(); }
    bool Encode(QByteArray& out) override;
    bool Decode(const char* = nullptr) override;
    CInterestRateItem* GetFirstItem() { return m_items.GetFirstItem(); }
    CInterestRateItem* GetNextItem() { return m_items.GetNextItem(); }

    static const FieldTable<CInterestRateListMsg>& Table();

    CItemList<CInterestRateItem> m_items;

protected:
    explicit CInterestRateListMsg(int type); // goes compressed
    explicit CInterestRateListMsg(CBaseMsg& received);
};

class CInterestRateRplyMsg : public CInterestRateListMsg {
public:
    CInterestRateRplyMsg() : CInterestRateListMsg(MsgTypes::InterestRateRplyMsg) {}
    explicit CInterestRateRplyMsg(CBaseMsg& received) : CInterestRateListMsg(received) {}
};

class CInterestRateMaintRqstMsg : public CInterestRateListMsg {
public:
    CInterestRateMaintRqstMsg() : CInterestRateListMsg(MsgTypes::InterestRateMaintRqstMsg) {}
    explicit CInterestRateMaintRqstMsg(CBaseMsg& received) : CInterestRateListMsg(received) {}
    bool Encode(QByteArray& out) override; // an empty Object becomes "-INTEREST-RATE-"
};

class CInterestRateMaintRplyMsg : public CBaseMsg {
public:
    ORVIX_TABLE_MESSAGE(CInterestRateMaintRplyMsg);

    qint32 m_Result = 0; // below 0: rejected
};
