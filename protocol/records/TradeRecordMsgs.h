#pragma once
// One execution's full stored record: the request that names it and the reply that carries it.
#include "protocol/framework/BaseMsg.h"

class CTradeRecordRqstMsg : public CBaseMsg {
public:
    CTradeRecordRqstMsg() : CBaseMsg(MsgTypes::TradeRecordRqstMsg) {}
    explicit CTradeRecordRqstMsg(CBaseMsg& received);
    bool Encode(QByteArray& out) override;
    bool Decode(const char* = nullptr) override;
    void Reset();

    static const FieldTable<CTradeRecordRqstMsg>& Table();

    QString m_Acct;
    qint32 m_SeqNo = 0;
    QString m_Date; // trading date, yyyyMMdd
    qint32 m_RecordId = 0;
};

class CTradeRecordRplyMsg : public CBaseMsg {
public:
    CTradeRecordRplyMsg() : CBaseMsg(MsgTypes::TradeRecordRplyMsg) { Reset(); }
    explicit CTradeRecordRplyMsg(CBaseMsg& received);
    bool Encode(QByteArray& out) override;
    bool Decode(const char* = nullptr) override;
    void Reset();

    static const FieldTable<CTradeRecordRplyMsg>& Table();

    QString m_Acct;
    qint32 m_SeqNo = 0;
    QString m_ClOrdId;
    QString m_ExecId;
    QString m_ExchClOrdId;
    QString m_ExchOrderId;
    QString m_ExchOrderId2;
    QString m_ExchExecId;
    char m_Side = 0;
    qint32 m_Qty = 0;
    qint32 m_LvsQty = 0;
    QString m_Sym;
    double m_ExecPrice = 0;
    double m_LmtPrice = 0;
    double m_StpPrice = 0;
    qint32 m_PriceType = 0;
    char m_Tif = 0;
    qint32 m_TifSeconds = 0;
    QString m_GoodTilDate;
    QString m_ExecInst;
    char m_Dif = 0;
    char m_AcctType = 0;
    QString m_Dest;
    QString m_ExecBroker;
    QString m_Giveup;
    QString m_Specialist;
    QString m_Contra;
    QString m_OrderTime;
    QString m_TradeTime;
    QString m_RecCreateTime;
    QString m_UpdateTime;
    bool m_Marketable = false;
    char m_BillNoBill = 0;
    double m_CommRate = 0;
    char m_CommType = 0;
    double m_CommAmt = -1; // -1: not known; 0 is a real commission of 0
    char m_Source = 0;
    bool m_PossDupe = false;
    qint32 m_OrderRecordId = 0;
    qint32 m_RecordId = 0;
    bool m_Clear = true;
    bool m_EcnFee = true;
    bool m_Deleted = false;
    qint32 m_TradeFlags = 0;
    double m_Discretion = 0;
    double m_PegDiff = 0;
    QString m_CommName;
    bool m_CoverPos = false;
    qint32 m_CoverQty = 0;
    QString m_Station;
    char m_Liquidity = 0;
    QString m_NativeLiq;
    QString m_EcnFlag;
    double m_EcnFeeAmt = 0;
    QString m_BatchId;
    qint32 m_AllocId = 0;
    QString m_Acronym;
    qint32 m_Flags2 = 0;
    QString m_LocateBroker;
    QString m_BasketName;
    qint32 m_BasketRecordId = 0;
    QString m_User1;
    QString m_User2;
    QString m_User3;
    QString m_User4;
    QString m_User5;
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
    double m_SettCurrAmt = 0;
};
