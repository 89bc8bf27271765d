#pragma once
// Proprietary destinations: the request for the trader's destinations and the reply
// that lists them, one entry per destination and instrument kind.
#include <QList>

#include "protocol/framework/BaseMsg.h"

class CPropDestItem {
public:
    virtual ~CPropDestItem() = default;

    // Appends the entry's fields (no framing); returns the number of bytes appended.
    int Encode(QByteArray& out) const;
    // Reads from just after the opening field up to and including the first
    // EndListItem; returns the bytes consumed, or -1 when a field is malformed.
    int Decode(const char* p, const char* end);

    static const FieldTable<CPropDestItem>& Table();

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
    CPropDestListRqstMsg() : CBaseMsg(MsgTypes::PropDestListRqstMsg) {}
    explicit CPropDestListRqstMsg(CBaseMsg& received);
    bool Encode(QByteArray& out) override;
    bool Decode(const char* = nullptr) override;
    void Reset() { m_Station.clear(); }

    static const FieldTable<CPropDestListRqstMsg>& Table();

    QString m_Station;
};

class CPropDestListRplyMsg : public CBaseMsg {
public:
    CPropDestListRplyMsg() : CBaseMsg(MsgTypes::PropDestListRplyMsg) {}
    explicit CPropDestListRplyMsg(CBaseMsg& received);
    bool Encode(QByteArray& out) override;
    bool Decode(const char* = nullptr) override;

    static const FieldTable<CPropDestListRplyMsg>& Table();

    QString m_Station;
    QList<CPropDestItem> m_Dests;
};
