#pragma once
// CSentOrderItem: the cache's copy of an order the program has sent, with the marks of
// the extra market data subscribed for the order's symbol (key "2": second-level quotes;
// "NSDQ": that depth book).
#include <QHash>
#include <QString>

#include "protocol/orders/OrderMsgs.h"

class CSentOrderItem : public COrderMsg {
public:
    CSentOrderItem() { Clear(); }
    ~CSentOrderItem() override = default;

    // The order part empty, the counters 0, no marks.
    void Clear()
    {
        COrderMsg::Reset();
        m_Value1 = 0;
        m_Value2 = 0;
        m_Value3 = 0;
        m_Subscriptions.clear();
    }

    qint32 m_Value1 = 0;
    qint32 m_Value2 = 0;
    qint32 m_Value3 = 0;
    QHash<QString, QString> m_Subscriptions;
};
