#pragma once
// Replies to order and execution queries: the accounts the query covered and the
// matching orders or executions.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "protocol/framework/BaseMsg.h"
#include "protocol/MessageDecl.h"
#include "protocol/framework/ItemList.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"

template <class C> class FieldTable;

class COrderQueryRplyMsg : public CBaseMsg {
public:
    ORVIX_MESSAGE_NO_RESET(COrderQueryRplyMsg);

    // Reads the single fields and the accounts only, up to the end of the account
    // list or the first item.
    bool DecodeHeader();
    void Reset();

    static const FieldTable<COrderQueryRplyMsg>& Table();

    qint32 m_RqstRecordId = 0;
    qint32 m_RqstRecordCnt = 0;
    char m_RqstType = '>';
    qint32 m_Registering = 1;
    QString m_Id;
    bool m_Open = false;
    QStringList m_AcctList;
    ItemList::List<COrderUpdateItem> m_OrderUpdateList;
};

class CTradeQueryRplyMsg : public CBaseMsg {
public:
    ORVIX_MESSAGE_NO_RESET(CTradeQueryRplyMsg);

    // Reads the single fields and the accounts only, up to the end of the account
    // list or the first item.
    bool DecodeHeader();
    void Reset();

    static const FieldTable<CTradeQueryRplyMsg>& Table();

    QString m_Date;
    qint32 m_RqstRecordId = 0;
    qint32 m_RqstRecordCnt = 0;
    char m_RqstType = '>';
    qint32 m_Registering = 1;
    QString m_Id;
    QStringList m_AcctList;
    ItemList::List<CTradeUpdateItem> m_TradeUpdateList;
};
