#pragma once
// Interest rates by month: the table request and reply, and its maintenance.
#include "protocol/framework/BaseMsg.h"
#include "protocol/framework/ItemList.h"

class CInterestRateItem {
public:
    virtual ~CInterestRateItem() = default;
    int Encode(QByteArray& out) const;
    int Decode(const char* p, const char* end);

    static const FieldTable<CInterestRateItem>& Table();

    QString m_Date; // CCYYMM
    double m_Rate = 0; // a fraction, four decimals on the wire
};

class CInterestRateRqstMsg : public CBaseMsg {
public:
    CInterestRateRqstMsg();
    explicit CInterestRateRqstMsg(CBaseMsg& received);
    void Reset() {}
    bool Encode(QByteArray& out) override; // an empty Object becomes "-INTEREST-RATE-"
    bool Decode(const char* = nullptr) override { return true; }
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
    CInterestRateMaintRplyMsg();
    explicit CInterestRateMaintRplyMsg(CBaseMsg& received);
    void Reset();
    bool Encode(QByteArray& out) override;
    bool Decode(const char* = nullptr) override;

    static const FieldTable<CInterestRateMaintRplyMsg>& Table();

    qint32 m_Result = 0; // below 0: rejected
};
