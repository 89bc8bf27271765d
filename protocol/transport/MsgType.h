#pragma once
// One entry of the local clients' subscription registry: the connections that want
// messages of one type for one key. The registry owns the entry and keeps both sides
// of each link (entry -> socket here, socket -> entry in CDataSocket::m_registrations).
#include <QList>
#include <QString>

class CDataSocket;

class CMsgType {
public:
    CMsgType() = default;
    explicit CMsgType(int msgType) : m_msgType(msgType) {}
    CMsgType(const CMsgType&) = delete;
    CMsgType& operator=(const CMsgType&) = delete;
    // Forgets the subscribers without touching them.
    virtual ~CMsgType() = default;

    qint32 m_msgType = 0;
    QString m_key;
    QList<CDataSocket*> m_subscribers; // not owned; each at most once, in delivery order
};
