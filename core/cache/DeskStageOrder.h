#pragma once
// CDeskStageOrder: a staged child order of the order desk, which the trader releases
// later: the order message with the stage id the cache gave it and two values of its
// parent order. Its record text (one line of the desk file) is the order message's
// text encoding followed by "10000=%d~10001=%d~10002=%d~" (10002: the stage id).
#include <QString>

#include "protocol/orders/OrderMsgs.h"

class CDeskStageOrder : public COrderMsg {
public:
    CDeskStageOrder() = default;
    ~CDeskStageOrder() override = default;

    // The record text; empty when the order does not encode.
    QString ToText();
    // Fills the record from a record text; false (the record unchanged where it failed)
    // when the text is no such record.
    bool ParseText(const QString& text);

    int m_StageId = 0;         // field 10002
    qint32 m_ParentValue = 0;  // field 10000
    qint32 m_ParentValue2 = 0; // field 10001
};
