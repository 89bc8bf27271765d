#pragma once
// The order message and its legs.
#include <QByteArray>
#include <QString>

#include "protocol/framework/BaseMsg.h"
#include "protocol/framework/ItemList.h"

template <class C> class FieldTable;

// One leg of a multi-leg option order.
class COrderLegItem {
public:
    COrderLegItem();
    virtual ~COrderLegItem();

    // Appends the leg's fields (no framing); returns the bytes appended.
    qsizetype Encode(QByteArray& out) const;
    // Reads from just after the leg's BeginListItem up to and including its
    // EndListItem: the bytes consumed, the count so far when the text ends first, or
    // -1 when a field is malformed.
    int Decode(const char* p, const char* end);

    static const FieldTable<COrderLegItem>& Table();

    char m_LegInstrument = 0;
    QString m_LegSym;
    QString m_LegMaturity;
    double m_LegStrikePrice = 0;
    char m_LegOpenClose = 0;
    char m_LegPutCall = 0;
    char m_LegSide = 0;
    qint32 m_LegRatioQty = 0;
    double m_LastPrice = 0;
    double m_BidPrice = 0;
    double m_AskPrice = 0;
    qint32 m_SeqNo = 0;
    qint32 m_OrderRecordId = 0;
    QString m_ClOrdId;
    QString m_LegTempId;
};

// The terms of an order that the order message and the order update records
// (OrderUpdateMsgs.h) share, with the same tags and written forms.
struct COrderFields {
    static const FieldTable<COrderFields>& Table();

    QString m_Acct;
    QString m_BoAcct;
    qint32 m_SeqNo = 0;
    QString m_ClOrdId;
    char m_Side = 0;
    qint32 m_Qty = 0;
    qint32 m_LvsQty = 0;
    qint32 m_MinQty = 0;
    qint32 m_RefreshQty = 0;
    QString m_Sym;
    char m_ListingExch = 0;
    double m_LmtPrice = 0;
    double m_StpPrice = 0;
    qint32 m_PriceType = 0;
    char m_Tif = 0;
    qint32 m_TifSeconds = 0;
    QString m_ExecInst;
    QString m_Dest;
    QString m_ExecBroker;
    QString m_Giveup;
    qint32 m_Status = 0;
    double m_Discretion = 0;
    double m_PegDiff = 0;
    double m_TrailAmt = 0;
    double m_TrailInc = 0;
    qint32 m_TrailId = 0;
    qint32 m_RecordId = 0;
    QString m_SenderPid;
    QString m_SettlementDate;
    QString m_GoodTilDate;
    QString m_Fix1;
    QString m_Fix2;
    char m_Source = 0;
    qint32 m_OrderFlags = 0;
    qint32 m_OrderFlags2 = 0;
    QString m_TempId;
    QString m_CommName;
    QString m_Station;
    QString m_BatchId;
    qint32 m_ParentRecordId = 0;
    QString m_User;
    QString m_LocateBroker;
    QString m_OrderRcvdTime;
    QString m_BasketName;
    qint32 m_BasketRecordId = 0;
    QString m_OrderTime;
    double m_LastPrice = 0;
    double m_BidPrice = 0;
    double m_AskPrice = 0;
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
    QString m_SpreadId;
    QString m_Currency;
    QString m_SettCurrency;
    QString m_FutSettDate;
};

class COrderMsg : public CBaseMsg, public COrderFields {
public:
    COrderMsg();
    explicit COrderMsg(CBaseMsg& received);
    ~COrderMsg() override;

    bool Encode(QByteArray& out) override;
    bool Decode(const char* = nullptr) override;
    // Every order field back to its unset value, the legs removed; the type, routing
    // part, Instrument and reasons stay.
    void Reset();
    // The message takes the leg over.
    void AddLeg(std::unique_ptr<COrderLegItem> leg) { m_Legs.push_back(std::move(leg)); }
    // One line of English text saying what the order asks for; withDetails adds the
    // routing and account part to new-order, cancel and status lines.
    QString FormatDescription(bool withDetails) const;

    static const FieldTable<COrderMsg>& Table();

    QString m_OrderDate;
    qint32 m_OrigLvsQty = 0;
    qint32 m_Display = -1;
    qint32 m_CoverQty = 0;
    double m_ApproxPrice = 0;
    char m_AcctType = 0;
    QString m_RealDest;
    bool m_PossDupe = false;
    qint32 m_MsgSeqNo = 0;
    bool m_PriceQtyOverride = false;
    bool m_PriceCheck = false;
    QString m_Text;
    QString m_SettlementDateT1;
    QString m_OldAcct;
    qint32 m_OldSeqNo = 0;
    QString m_OldClOrdId;
    QString m_OldOrderId;
    QString m_OldOrderId2;
    QString m_OldOrderDate;
    qint32 m_OldQty = 0;
    qint32 m_OldLvsQty = 0;
    qint32 m_OldOrigLvsQty = 0;
    qint32 m_OldMinQty = 0;
    qint32 m_OldDisplay = 0;
    qint32 m_OldRefreshQty = 0;
    double m_OldLmtPrice = 0;
    double m_OldStpPrice = 0;
    qint32 m_OldPriceType = 0;
    char m_OldTif = 0;
    qint32 m_OldTifSeconds = 0;
    QString m_OldExecInst;
    char m_OldAcctType = 0;
    double m_OldDiscretion = 0;
    double m_OldPegDiff = 0;
    double m_OldTrailAmt = 0;
    double m_OldTrailInc = 0;
    QString m_OldGoodTilDate;
    QString m_OldFix1;
    QString m_OldFix2;
    qint32 m_TankIndexRecNo = 0;
    QString m_OriginPid;
    QString m_OriginHostName;
    QString m_OriginIp;
    qint32 m_DbsNo = 0; // the order's own, beside the base message's
    bool m_CoverPos = false;
    qint32 m_Imbalance = 0;
    QString m_OrigClOrdId;
    QString m_OrigOrderId;
    QString m_OrigOrderId2;
    char m_HaltReason = 0;
    QString m_ClearId;
    char m_Origin = 0;
    char m_AcctClass = 0;
    qint32 m_LocateQty = 0;
    QString m_LocateTime;
    QString m_AcctUser1;
    QString m_AcctUser2;
    QString m_AcctUser3;
    QString m_AcctUser4;
    QString m_AcctUser5;
    qint32 m_AcctFlags = 0;
    qint32 m_AcctFlags2 = 0;
    qint32 m_AcctFlags3 = 0;
    qint32 m_AcctFlags4 = 0;
    QString m_StationUser1;
    QString m_StationUser2;
    QString m_StationUser3;
    QString m_StationUser4;
    QString m_StationUser5;
    QString m_BasketId;
    QString m_OrderSentTime;
    ItemList::List<COrderLegItem> m_Legs;
};
