#pragma once
// One order's full stored record: the request that names it and the reply that carries it.
#include "protocol/framework/BaseMsg.h"
#include "protocol/MessageDecl.h"
#include "protocol/orders/OrderUpdateMsgs.h"

class COrderRecordRqstMsg : public CBaseMsg {
public:
    ORVIX_TABLE_MESSAGE_NO_RESET(COrderRecordRqstMsg);

    QString m_Acct;
    qint32 m_RecordId = 0;
};

// The fields of an order's stored record: its terms and state (COrderUpdateFields)
// and what only the record keeps. The record reply and order maintenance share them.
struct COrderRecordFields : COrderUpdateFields {
    static const FieldTable<COrderRecordFields>& Table();

    QString m_RecCreateTime;
    QString m_ReplaceTime;
    bool m_Open = false;
    qint32 m_OrigLvsQty = 0;
    char m_AcctType = 0;
    QString m_OrderDate;
    char m_CommType = 0;
    double m_CommRate = 0;
};

class COrderRecordRplyMsg : public CBaseMsg, public COrderRecordFields {
public:
    ORVIX_TABLE_MESSAGE(COrderRecordRplyMsg);
};
