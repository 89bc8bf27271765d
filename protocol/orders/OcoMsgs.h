#pragma once
// One-cancels-other group maintenance: create a group of orders or remove one.
#include <QList>

#include "protocol/framework/BaseMsg.h"
#include "protocol/MessageDecl.h"

// One order to join (OrderRecordId) or one group to remove (OcoId).
class COcoItem {
public:
    // Encode: appends the item's fields (no framing); returns the number of bytes appended.
    // Decode: reads from just after the opening field up to and including the first
    // EndListItem; returns the bytes consumed, or -1 when a field is malformed.
    ORVIX_LIST_ITEM(COcoItem);

    char m_Instrument = 'E';
    qint32 m_OrderRecordId = 0;
    qint32 m_OcoId = 0;
};

class COcoMaintRqstMsg : public CBaseMsg {
public:
    ORVIX_MESSAGE_NO_RESET(COcoMaintRqstMsg);

    void AddItem(const COcoItem& item) { m_OcoItems.append(item); }

    static const FieldTable<COcoMaintRqstMsg>& Table();

    QString m_Acct;
    char m_Action = 0; // 'C' create a group, 'D' remove a group
    QList<COcoItem> m_OcoItems;
    qint32 m_Flags = 0;
    QString m_OriginPid;
    QString m_OriginHostName;
    QString m_OriginIp;
};
