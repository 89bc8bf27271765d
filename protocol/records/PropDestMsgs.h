#pragma once
// Proprietary destinations: the request for the trader's destinations and the reply
// that lists them, one entry per destination and instrument kind.
#include <QList>

#include "protocol/framework/BaseMsg.h"
#include "protocol/MessageDecl.h"

class CPropDestItem {
public:
    // Encode: appends the entry's fields (no framing); returns the number of bytes appended.
    // Decode: reads from just after the opening field up to and including the first
    // EndListItem; returns the bytes consumed, or -1 when a field is malformed.
    ORVIX_LIST_ITEM(CPropDestItem);

    QString m_Dest;
    QString m_Description;
    char m_Type = 0;
    char m_Instrument = 0; // no default kind here: 0 is not written
    QString m_RealDest;
    QString m_OrderTime;
    QString m_DestType;
    QString m_Currency;
    qint32 m_Flags = 0;
    qint32 m_Region = 0;
};

class CPropDestListRqstMsg : public CBaseMsg {
public:
    ORVIX_TABLE_MESSAGE(CPropDestListRqstMsg);

    QString m_Station;
};

class CPropDestListRplyMsg : public CBaseMsg {
public:
    ORVIX_TABLE_MESSAGE_NO_RESET(CPropDestListRplyMsg);

    QString m_Station;
    QList<CPropDestItem> m_Dests;
};
