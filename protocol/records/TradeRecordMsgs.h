#pragma once
// One execution's full stored record: the request that names it and the reply that carries it.
#include "protocol/framework/BaseMsg.h"
#include "protocol/MessageDecl.h"
#include "protocol/orders/TradeUpdateMsgs.h"

class CTradeRecordRqstMsg : public CBaseMsg {
public:
    ORVIX_TABLE_MESSAGE(CTradeRecordRqstMsg);

    QString m_Acct;
    qint32 m_SeqNo = 0;
    QString m_Date; // trading date, yyyyMMdd
    qint32 m_RecordId = 0;
};

// The fields of an execution's stored record: those of the trade update
// (CTradeUpdateFields) and what only the record keeps. The record reply and trade
// maintenance share them.
struct CTradeRecordFields : CTradeUpdateFields {
    static const FieldTable<CTradeRecordFields>& Table();

    QString m_ExecId;
    char m_Dif = 0;
    QString m_RecCreateTime;
    bool m_Marketable = false;
};

class CTradeRecordRplyMsg : public CBaseMsg, public CTradeRecordFields {
public:
    ORVIX_TABLE_MESSAGE(CTradeRecordRplyMsg);

    double m_CommAmt = -1; // -1: not known; 0 is a real commission of 0
    bool m_Deleted = false;
};
