#pragma once
// Lists of baskets, and of the orders and executions of one basket.
#include <QByteArray>
#include <QString>

#include "protocol/framework/BaseMsg.h"
#include "protocol/MessageDecl.h"
#include "protocol/framework/ItemList.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"

template <class C> class FieldTable;

// One basket's state, as the basket list carries it and the basket update reports it.
struct CBasketFields {
    static const FieldTable<CBasketFields>& Table();

    QString m_Station;
    QString m_BasketName;
    QString m_Time;
    qint32 m_Issues = 0;
    qint32 m_OpenIssues = 0;
    qint32 m_Qty = 0;
    qint32 m_LvsQty = 0;
    qint32 m_CumExecQty = 0;
    double m_DollarsBot = 0;
    double m_DollarsSld = 0;
    qint32 m_Status = 3;
    double m_ValueLast = 0;
    double m_ValueBid = 0;
    double m_ValueAsk = 0;
    QString m_Index;
    qint32 m_RecordId = 0;
    qint32 m_Flags = 0;
    qint32 m_Delta = 0;
    double m_Multiplier = 0;
};

// One basket of the basket list.
class CBasketItem : public CBasketFields {
public:
    CBasketItem() = default;
    virtual ~CBasketItem();

    // Appends the basket's fields (no framing); returns the bytes appended.
    qsizetype Encode(QByteArray& out) const;
    // Reads from just after the basket's BeginListItem up to and including its
    // EndListItem: the bytes consumed, the count so far when the text ends first, or
    // -1 when a field is malformed.
    int Decode(const char* p, const char* end);

    static const FieldTable<CBasketItem>& Table();
};

class CBasketListRqstMsg : public CBaseMsg {
public:
    ORVIX_TABLE_MESSAGE(CBasketListRqstMsg);

    QString m_Station;
    QString m_Date;
};

class CBasketListRplyMsg : public CBaseMsg {
public:
    ORVIX_TABLE_MESSAGE_NO_RESET(CBasketListRplyMsg);

    QString m_Station;
    QString m_Date;
    ItemList::List<CBasketItem> m_BasketList;
};

class CBasketOrderListRqstMsg : public CBaseMsg {
public:
    ORVIX_TABLE_MESSAGE(CBasketOrderListRqstMsg);

    QString m_Station;
    qint32 m_BasketRecordId = 0;
    bool m_Orders = false;
    bool m_Trades = false;
};

class CBasketOrderListRplyMsg : public CBaseMsg {
public:
    ORVIX_TABLE_MESSAGE_NO_RESET(CBasketOrderListRplyMsg);

    QString m_Station;
    qint32 m_BasketRecordId = 0;
    ItemList::List<COrderUpdateItem> m_OrderUpdateList;
    ItemList::List<CTradeUpdateItem> m_TradeUpdateList;
};
