#pragma once
// COldRegistration: which local client programs (satellites on their own data
// sockets) want which keyed messages: key -> one CMsgType entry per message type,
// each with its subscribed sockets. Each socket keeps its entries in turn
// (CDataSocket::m_registrations) so that it can leave all of them when it goes.
#include <QList>
#include <QString>

#include "core/cache/CacheContainers.h"

class CBaseMsg;
class CDataSocket;
class CGlobal;
class CMsgType;

class COldRegistration {
public:
    static constexpr size_t HashSize = 6007;

    explicit COldRegistration(CGlobal& global);
    // Deletes every entry; the sockets are not touched beyond forgetting the entries.
    virtual ~COldRegistration();
    COldRegistration(const COldRegistration&) = delete;
    COldRegistration& operator=(const COldRegistration&) = delete;

    // True when (key, type) is new, i.e. the server has to be asked for it; always
    // false for OrderMsg and BasketOrderMsg.
    bool AddSubscription(const QString& key, int type, CDataSocket* client);
    // True when nothing of (key, type) is left subscribed (an unknown key included).
    bool RemoveSubscription(const QString& key, int type, CDataSocket* client);
    // A departing client leaves every entry; the symbol keys that nobody wants any
    // more are unsubscribed at the quote servers.
    void RemoveSocket(CDataSocket* client);
    // Writes the message to the clients subscribed to (key, its type) (key empty: its
    // Object), encoded once; the number of clients written to.
    int SendToSubscribers(CBaseMsg& msg, const QString& key = QString());

    bool HoldsKey(QStringView key) const { return m_keys.Contains(key); }
    int KeyCount() const { return int(m_keys.size()); }
    const QList<CMsgType*>* Entries(QStringView key) const;
    // ---- dialogs: every key with its entries, in the table's own order.
    template <class F> void ForEachKey(F&& visit) const
    {
        m_keys.ForEach([&](const QString& key, const QList<CMsgType*>& entries) { visit(key, entries); });
    }

private:
    CMsgType* FindEntry(QStringView key, int type) const;

    CGlobal& m_global;
    CFlatTextMap<QList<CMsgType*>> m_keys; // entries owned
};
