#pragma once
// Allocations: the trade allocation request (executions to accounts) and the account
// allocation list reply (parent account, child account, rate).
#include <QList>

#include "protocol/framework/BaseMsg.h"
#include "protocol/MessageDecl.h"

// One allocation line of a trade allocation request.
class CTradeAllocItem {
public:
    // Encode: appends the line's fields (no framing); returns the number of bytes appended.
    // Decode: reads from just after the opening field up to and including the first
    // EndListItem; returns the bytes consumed, or -1 when a field is malformed.
    ORVIX_LIST_ITEM(CTradeAllocItem);

    QString m_Acct;
    QString m_Sym;
    char m_Side = 0;
    qint32 m_Qty = 0;
    double m_ExecPrice = 0;
    QString m_Dest;
    QString m_CommName;
    char m_CommType = 0;
    double m_CommRate = 0;
    QString m_BoAcct;
    qint32 m_Flags = 0;
    QString m_Currency;
    QString m_Underlying;
    QString m_Maturity;
    double m_StrikePrice = 0;
    char m_PutCall = 0;
    char m_OpenClose = 0;
    char m_CoverUncover = 0;
};

class CTradeAllocRqstMsg : public CBaseMsg {
public:
    ORVIX_TABLE_MESSAGE_NO_RESET(CTradeAllocRqstMsg);

    QString m_Acct;
    bool m_OldClear = false;
    bool m_NewClear = false;
    QList<qint32> m_OrderRecordId;
    QList<CTradeAllocItem> m_AllocItems;
    QString m_OriginPid;
    QString m_OriginHostName;
    QString m_OriginIp;
    char m_Source = 0;
    QString m_Text;
};

// One allocation relation: parent account, child account, rate.
class CAcctAllocItem {
public:
    virtual ~CAcctAllocItem() = default;

    static const FieldTable<CAcctAllocItem>& Table();

    QString m_Parent;
    QString m_Child;
    double m_Rate = 0;
};

// Its entries travel without list framing: every Parent field starts an entry.
class CAcctAllocListRplyMsg : public CBaseMsg {
public:
    ORVIX_TABLE_MESSAGE_NO_RESET(CAcctAllocListRplyMsg);

    QList<CAcctAllocItem> m_AllocItems;
};
