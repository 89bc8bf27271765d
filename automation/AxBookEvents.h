#pragma once
// CAxBookEvents: the book objects' depth changes as events, and for every book that a book
// object registered (symbol + origin) the last bid and ask seen, which the objects read.
#include <QHash>
#include <QString>
#include <functional>

#include "automation/AxRecords.h"

class CAxObject;
class CAxServer;
class CBookRplyMsg;
class CBookUpdateMsg;

// The last values of each side of one registered book.
struct CAxBookHolder {
    double bidPrice = 0;
    double askPrice = 0;
    qint32 bidSize = 0;
    qint32 askSize = 0;
    QString bidTime;
    QString askTime;
};

class CAxBookEvents {
public:
    static constexpr int BookMsgType = 45;

    explicit CAxBookEvents(CAxServer& server);

    void SetAllowed(std::function<bool()> allowed) { m_allowed = std::move(allowed); }
    bool Allowed() const;
    void SetXml(bool on) { m_xml = on; }

    // Kept in step with the registration table's book holders.
    void AddHolder(const QString& key)
    {
        if (!m_holders.contains(key)) m_holders.insert(key, CAxBookHolder());
    }
    void RemoveHolder(const QString& key) { m_holders.remove(key); }
    // The holder of symbol + origin; null when the book is not registered.
    const CAxBookHolder* Holder(const QString& symbol, const QString& origin) const;

    // One change: the holder takes it, and object (when given) gets its event.
    void QueueUpdate(CAxObject* object, const CBookUpdateMsg& entry, bool snapshot);
    // A change as it arrives: every book object registered for its key.
    void Deliver(const CBookUpdateMsg& update);
    // A book reply for object: each entry as a snapshot change ('A'), when its book has a holder.
    void TakeReply(CAxObject& object, CBookRplyMsg& reply);

    // "%lg,%d,%lg,%d" of bid price and size, ask price and size, without any locale.
    static QString Summary(const CAxBookHolder& holder);
    // One side of a holder as a book record.
    static CAxRecord SideRecord(const CAxBookHolder& holder, bool bid, const QString& symbol, const QString& origin);

private:
    CAxServer& m_server;
    std::function<bool()> m_allowed;
    bool m_xml = false;
    QHash<QString, CAxBookHolder> m_holders;
};
