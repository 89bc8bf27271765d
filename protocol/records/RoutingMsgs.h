#pragma once
// Routing entries (destination, give-up, instrument kind) and the routing reply.
#include <QList>

#include "protocol/framework/BaseMsg.h"

// One route; containers frame it with BeginListItem/EndListItem of kind RoutingItem.
class CRoutingItem {
public:
    virtual ~CRoutingItem() = default;

    // Appends the entry's fields (no framing); returns the number of bytes appended.
    int Encode(QByteArray& out) const;
    // Reads from just after the opening field up to and including the first
    // EndListItem; returns the bytes consumed, or -1 when a field is malformed.
    int Decode(const char* p, const char* end);

    static const FieldTable<CRoutingItem>& Table();

    QString m_Dest;
    QString m_Giveup;
    char m_Instrument = 'E';
};

class CRoutingRplyMsg : public CBaseMsg {
public:
    CRoutingRplyMsg() : CBaseMsg(MsgTypes::RoutingRplyMsg) {}
    explicit CRoutingRplyMsg(CBaseMsg& received);
    bool Encode(QByteArray& out) override;
    bool Decode(const char* = nullptr) override;

    // Walk over the entries: GetFirstItem starts it; both return null past the end.
    const CRoutingItem* GetFirstItem();
    const CRoutingItem* GetNextItem();

    static const FieldTable<CRoutingRplyMsg>& Table();

    QString m_Acct;
    QList<CRoutingItem> m_Routes;

private:
    qsizetype m_cursor = 0;
};
