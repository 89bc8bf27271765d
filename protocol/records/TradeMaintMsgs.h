#pragma once
// Trade maintenance: add, change or delete one execution on the server. The server's
// answer (type 57) has no class: it is received as a plain message with its reasons.
#include "protocol/framework/BaseMsg.h"

class CTradeMaintRqstMsg : public CBaseMsg {
public:
    CTradeMaintRqstMsg() : CBaseMsg(MsgTypes::TradeMaintRqstMsg) { Reset(); }
    explicit CTradeMaintRqstMsg(CBaseMsg& received);
    bool Encode(QByteArray& out) override;
    bool Decode(const char* = nullptr) override;
    void Reset();

    static const FieldTable<CTradeMaintRqstMsg>& Table();

    QString m_Acct;
    char m_Action = 0; // 'A' add, 'C' change, 'D' delete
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
    double m_CommAmt = 0;
    char m_Source = 0;
    bool m_PossDupe = false;
    qint32 m_OrderRecordId = 0;
    qint32 m_RecordId = 0;
    bool m_Clear = true;
    bool m_EcnFee = true;
    qint32 m_TankIndexRecNo = 0;
    qint32 m_Flags = 0;
    qint32 m_FlagsMask = 1048575;
    double m_Discretion = 0;
    double m_PegDiff = 0;
    qint32 m_FieldMask = 32767;
    QString m_OriginPid;
    QString m_OriginHostName;
    QString m_OriginIp;
    QString m_CommName;
    bool m_CoverPos = false;
    qint32 m_CoverQty = 0;
    QString m_Station;
    char m_Liquidity = 0;
    QString m_NativeLiq;
    QString m_BatchId;
    QString m_EcnFlag;
    double m_EcnFeeAmt = 0;
    QString m_Text;
    QString m_Acronym;
    qint32 m_Flags2 = 0;
    qint32 m_Flags2Mask = 1;
    QString m_LocateBroker;
    QString m_OrderRcvdTime;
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
    QString m_Currency;
    QString m_SettCurrency;
    QString m_FutSettDate;
    double m_SettCurrAmt = 0;
};
