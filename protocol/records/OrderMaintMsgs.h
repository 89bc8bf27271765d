#pragma once
// Order maintenance: overwrite the stored record of one order, and the server's answer.
#include "protocol/framework/BaseMsg.h"

class COrderMaintRqstMsg : public CBaseMsg {
public:
    COrderMaintRqstMsg() : CBaseMsg(MsgTypes::OrderMaintRqstMsg) { Reset(); }
    explicit COrderMaintRqstMsg(CBaseMsg& received);
    bool Encode(QByteArray& out) override;
    bool Decode(const char* = nullptr) override;
    void Reset();

    static const FieldTable<COrderMaintRqstMsg>& Table();

    char m_Action = 0; // 'C' change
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
    double m_Discretion = 0;
    double m_PegDiff = 0;
    qint32 m_Flags = 0;
    qint32 m_FlagsMask = 2147483647;
    qint32 m_Flags2 = 0;
    qint32 m_Flags2Mask = 4194303;
    qint32 m_FieldMask = 511;
    QString m_OriginPid;
    QString m_OriginHostName;
    QString m_OriginIp;
    QString m_CommName;
    QString m_Station;
    QString m_User;
    double m_TrailAmt = 0;
    double m_TrailInc = 0;
    qint32 m_TrailId = 0;
    QString m_LocateBroker;
    QString m_OrderRcvdTime;
    QString m_SettlementDate;
};

class COrderMaintRplyMsg : public CBaseMsg {
public:
    COrderMaintRplyMsg() : CBaseMsg(MsgTypes::OrderMaintRplyMsg) {}
    explicit COrderMaintRplyMsg(CBaseMsg& received);
    bool Encode(QByteArray& out) override;
    bool Decode(const char* = nullptr) override;

    static const FieldTable<COrderMaintRplyMsg>& Table();

    char m_Action = 0; // of the request answered: 'A' add, 'C' change, 'D' delete
    QString m_Acct;
    qint32 m_SeqNo = 0;
    qint32 m_RecordId = 0;
    QString m_Text;
};
