#pragma once
// Order state: the order update item (the shared record of an order), the order
// update message, and the order list request and reply.
#include <QByteArray>
#include <QString>
#include <climits>

#include "protocol/BaseMsg.h"
#include "protocol/ItemList.h"

template <class C> class FieldTable;

// The fields that the order update item and the order update message share.
struct COrderUpdateFields {
    static const FieldTable<COrderUpdateFields>& Table();

    QString m_Station;
    QString m_Acct;
    qint32 m_SeqNo = 0;
    QString m_ClOrdId;
    QString m_ExchClOrdId;
    QString m_ExchOrderId;
    QString m_ExchOrderId2;
    char m_Side = 0;
    qint32 m_Qty = 0;
    qint32 m_MinQty = 0;
    qint32 m_LvsQty = 0;
    qint32 m_Display = 0;
    qint32 m_RefreshQty = 0;
    QString m_Sym;
    char m_ListingExch = 0;
    double m_LmtPrice = 0;
    double m_StpPrice = 0;
    qint32 m_PriceType = 0;
    double m_UrStpdPrice = 0;
    char m_Tif = 0;
    qint32 m_TifSeconds = 0;
    QString m_ExecInst;
    QString m_Dest;
    QString m_ExecBroker;
    qint32 m_Status = 0;
    qint32 m_CumExecQty = 0;
    double m_AvgExecPrice = 0;
    QString m_OrderTime;
    QString m_UpdateTime;
    char m_Source = 0;
    qint32 m_RecordId = 0;
    char m_MsgConfirm = 0;
    qint32 m_OrderFlags = 0;
    qint32 m_OrderFlags2 = 0;
    double m_Discretion = 0;
    double m_PegDiff = 0;
    QString m_TempId;
    QString m_CommName;
    QString m_OrderCreator;
    QString m_GoodTilDate;
    QString m_Fix1;
    QString m_Fix2;
    QString m_BatchId;
    qint32 m_ParentRecordId = 0;
    qint32 m_AllocId = 0;
    QString m_User;
    double m_TrailAmt = 0;
    double m_TrailInc = 0;
    qint32 m_TrailId = 0;
    QString m_LocateBroker;
    QString m_OrderRcvdTime;
    QString m_Giveup;
    QString m_BasketName;
    qint32 m_BasketRecordId = 0;
    double m_LastPrice = 0;
    double m_BidPrice = 0;
    double m_AskPrice = 0;
    double m_Real = 0;
    QString m_BoAcct;
    qint32 m_OcoId = 0;
    QString m_SenderPid;
    qint32 m_OfferQty = 0;
    double m_OfferPrice = 0;
    QString m_SettlementDate;
    QString m_Strategy;
    QString m_StartTime;
    QString m_EndTime;
    qint32 m_Duration = 0;
    qint32 m_MaxPctVolume = 0;
    qint32 m_MinPctVolume = 0;
    qint32 m_ExecAggression = 0;
    double m_PctPerSlice = 0;
    qint32 m_PingInterval = 0;
    qint32 m_RefreshInterval = 0;
    double m_Premium = 0;
    double m_Ratio = 0;
    double m_CashComponent = 0;
    QString m_PairId;
    qint32 m_IgnorePrintsSize = 0;
    qint32 m_IgnorePrintsPct = 0;
    qint32 m_PriceTolerance = 0;
    double m_Tilt = 0;
    qint32 m_QtyToleranceSize = 0;
    qint32 m_MarketStructure = -1;
    qint32 m_OrderCompletion = -1;
    qint32 m_Auction = 0;
    double m_TargetPctVolume = -1;
    double m_TargetPrice = 0;
    QString m_EspAoePriceType;
    double m_ReactPrice = 0;
    qint32 m_QtyTolerancePct = 0;
    QString m_SorPreference;
    double m_MaxHighPctDeviation = 0;
    double m_MaxLowPctDeviation = 0;
    double m_ExecPriceLmt = 0;
    double m_AvgPriceLmt = 0;
    bool m_Moo = false;
    bool m_Moc = false;
    bool m_OpportunisticTrade = false;
    bool m_TakeLiquidity = false;
    qint32 m_SizeLow = 0;
    qint32 m_SizeMax = 0;
    QString m_RiskFactor;
    qint32 m_MinCrossQty = 0;
    double m_SpeedPrice = 0;
    double m_SpeedTarget = 0;
    double m_GetDonePrice = 0;
    char m_Mode = 0;
    char m_Scaling = 0;
    char m_CrossLmtPrice = 0;
    QString m_Underlying;
    QString m_Maturity;
    double m_StrikePrice = 0;
    char m_OpenClose = 0;
    char m_PutCall = 0;
    char m_CoverUncover = 0;
    qint32 m_LegRatioQty = 0;
    QString m_SpreadId;
    QString m_Currency;
    QString m_SettCurrency;
    QString m_FutSettDate;
};

class COrderUpdateItem : public COrderUpdateFields {
public:
    COrderUpdateItem() = default;
    // Copies every wire field; the copy has no cache link.
    COrderUpdateItem(const COrderUpdateItem&) = default;
    COrderUpdateItem& operator=(const COrderUpdateItem&) = default;
    virtual ~COrderUpdateItem();

    // Every field back to its unset value, the cache link null.
    void Reset();
    // Appends the item's fields (no framing); returns the bytes appended.
    qsizetype Encode(QByteArray& out) const;
    // Reads from just after the item's BeginListItem up to and including its
    // EndListItem: the bytes consumed, the count so far when the text ends first, or
    // -1 when a field is malformed.
    int Decode(const char* p, const char* end);

    static const FieldTable<COrderUpdateItem>& Table();

    char m_Instrument = 'E';
    double m_TriggerPrice = 0;
    // The data cache's record of the item; never read, freed or sent by the item.
    ItemList::UncopiedPtr m_CacheLink;
};

class COrderUpdateMsg : public CBaseMsg, public COrderUpdateFields {
public:
    COrderUpdateMsg() : CBaseMsg(MsgTypes::OrderUpdateMsg) {}
    explicit COrderUpdateMsg(CBaseMsg& received) { TakeFrom(received); }

    bool Encode(QByteArray& out) override;
    bool Decode(const char* = nullptr) override;
    void Reset();

    // Copies the shared fields, and the Instrument between the routing part and the item.
    void FillItem(COrderUpdateItem& item) const;
    void FillFromItem(const COrderUpdateItem& item);

    static const FieldTable<COrderUpdateMsg>& Table();

    char m_Action = 'C';
    qint32 m_DbsNo = 0; // the message's own, beside the base message's
    QString m_LogMsg;
    qint32 m_LogRecordId = 0;
    char m_Type = 0;
    char m_SubType = 0;
    qint32 m_Flags = 0;
    QString m_OriginPid;
    QString m_OriginHostName;
    QString m_OriginIp;
};

class COrderListRqstMsg : public CBaseMsg {
public:
    COrderListRqstMsg() : CBaseMsg(MsgTypes::OrderListRqstMsg) { m_Compressed = true; }
    explicit COrderListRqstMsg(CBaseMsg& received) { TakeFrom(received); }

    bool Encode(QByteArray& out) override;
    bool Decode(const char* = nullptr) override;

    static const FieldTable<COrderListRqstMsg>& Table();

    QString m_Station;
    char m_RqstType = '>';
    qint32 m_RecordId = 0;
    qint32 m_RecordCnt = INT_MAX;
    QString m_Date;
};

class COrderListRplyMsg : public CBaseMsg {
public:
    COrderListRplyMsg() : CBaseMsg(MsgTypes::OrderListRplyMsg) {}
    explicit COrderListRplyMsg(CBaseMsg& received) { TakeFrom(received); }

    bool Encode(QByteArray& out) override;
    bool Decode(const char* = nullptr) override;

    COrderUpdateItem* GetFirstItem() { return m_walk.First(m_OrderUpdateList); }
    COrderUpdateItem* GetNextItem() { return m_walk.Next(m_OrderUpdateList); }
    // Whether this page ends the list: it holds fewer items than were asked for
    // (RqstRecordCnt, or askedCount when the reply does not carry it), or none.
    bool IsLastPage(qint32 askedCount) const;

    static const FieldTable<COrderListRplyMsg>& Table();

    QString m_Station;
    char m_RqstType = '>';
    qint32 m_RqstRecordId = 0;
    qint32 m_RqstRecordCnt = INT_MAX;
    QString m_Date;
    QString m_FileName;
    qint32 m_DbsNo = 0; // the reply's own, beside the base message's
    ItemList::List<COrderUpdateItem> m_OrderUpdateList;

private:
    ItemList::Walk<COrderUpdateItem> m_walk;
};
