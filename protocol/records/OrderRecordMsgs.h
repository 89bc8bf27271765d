#pragma once
// One order's full stored record: the request that names it and the reply that carries it.
#include "protocol/framework/BaseMsg.h"

class COrderRecordRqstMsg : public CBaseMsg {
public:
    COrderRecordRqstMsg() : CBaseMsg(MsgTypes::OrderRecordRqstMsg) {}
    explicit COrderRecordRqstMsg(CBaseMsg& received);
    bool Encode(QByteArray& out) override;
    bool Decode(const char* = nullptr) override;

    static const FieldTable<COrderRecordRqstMsg>& Table();

    QString m_Acct;
    qint32 m_RecordId = 0;
};

class COrderRecordRplyMsg : public CBaseMsg {
public:
    COrderRecordRplyMsg() : CBaseMsg(MsgTypes::OrderRecordRplyMsg) { Reset(); }
    explicit COrderRecordRplyMsg(CBaseMsg& received);
    bool Encode(QByteArray& out) override;
    bool Decode(const char* = nullptr) override;
    void Reset();

    static const FieldTable<COrderRecordRplyMsg>& Table();

    QString m_Acct;
    qint32 m_SeqNo = 0;
    QString m_ClOrdId;
    QString m_ExchClOrdId;
    QString m_ExchOrderId;
    QString m_ExchOrderId2;
    char m_Side = 0;
    QString m_Sym;
    char m_ListingExch = 0;
    QString m_Dest;
    QString m_ExecBroker;
    QString m_Giveup;
    double m_UrStpdPrice = 0;
    qint32 m_CumExecQty = 0;
    double m_AvgExecPrice = 0;
    QString m_RecCreateTime;
    QString m_ReplaceTime;
    QString m_UpdateTime;
    qint32 m_Status = 0;
    bool m_Open = false;
    qint32 m_Qty = 0;
    qint32 m_MinQty = 0;
    qint32 m_LvsQty = 0;
    qint32 m_OrigLvsQty = 0;
    qint32 m_Display = 0;
    qint32 m_RefreshQty = 0;
    double m_LmtPrice = 0;
    double m_StpPrice = 0;
    qint32 m_PriceType = 0;
    char m_Tif = 0;
    qint32 m_TifSeconds = 0;
    QString m_ExecInst;
    char m_AcctType = 0;
    QString m_OrderDate;
    QString m_OrderTime;
    qint32 m_RecordId = 0;
    char m_CommType = 0;
    double m_CommRate = 0;
    qint32 m_OrderFlags = 0;
    qint32 m_OrderFlags2 = 0;
    double m_Discretion = 0;
    double m_PegDiff = 0;
    QString m_CommName;
    QString m_Station;
    QString m_BatchId;
    qint32 m_ParentRecordId = 0;
    qint32 m_AllocId = 0;
    QString m_User;
    double m_TrailAmt = 0;
    double m_TrailInc = 0;
    qint32 m_TrailId = 0;
    QString m_LocateBroker;
    QString m_OrderRcvdTime;
    QString m_BasketName;
    qint32 m_BasketRecordId = 0;
    double m_LastPrice = 0;
    double m_BidPrice = 0;
    double m_AskPrice = 0;
    double m_Real = 0;
    QString m_BoAcct;
    qint32 m_OcoId = 0;
    QString m_GoodTilDate;
    QString m_SettlementDate;
    QString m_Fix1;
    QString m_Fix2;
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
