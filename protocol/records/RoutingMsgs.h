#pragma once
// Routing entries (destination, give-up, instrument kind) and the routing reply.
#include <QList>

#include "protocol/framework/BaseMsg.h"
#include "protocol/MessageDecl.h"

// One route; containers frame it with BeginListItem/EndListItem of kind RoutingItem.
class CRoutingItem {
public:
    // Encode: appends the entry's fields (no framing); returns the number of bytes appended.
    // Decode: reads from just after the opening field up to and including the first
    // EndListItem; returns the bytes consumed, or -1 when a field is malformed.
    ORVIX_LIST_ITEM(CRoutingItem);

    QString m_Dest;
    QString m_Giveup;
    char m_Instrument = 'E';
};

class CRoutingRplyMsg : public CBaseMsg {
public:
    ORVIX_MESSAGE_NO_RESET(CRoutingRplyMsg);

    // Walk over the entries: GetFirstItem starts it; both return null past the end.
    const CRoutingItem* GetFirstItem();
    const CRoutingItem* GetNextItem();

    static const FieldTable<CRoutingRplyMsg>& Table();

    QString m_Acct;
    QList<CRoutingItem> m_Routes;

private:
    qsizetype m_cursor = 0;
};
