#pragma once
// CRegTable: which receivers want which keyed server messages, and their delivery.
// A subscription is (key, message type, receiver); the entries of one key form a
// chain, the receivers of one entry another, both in registration order.
//
// Delivery is safe against receivers that register, unregister or go away inside
// their own hook: links and entries removed during a delivery are unlinked at once
// but freed only when the outermost delivery ends, so the walk always finds its way
// on and calls every receiver that is still subscribed exactly once, in order.
#include <QString>
#include <functional>
#include <vector>

#include "core/cache/CacheContainers.h"
#include "core/cache/RegBase.h"

class CBaseMsg;
class CGlobal;
class CRegEntry;

// One receiver of one entry.
class CRegDest {
public:
    virtual ~CRegDest() = default;

    CRegBase* m_receiver = nullptr; // null once removed
    CRegDest* m_prev = nullptr;
    CRegDest* m_next = nullptr;
    CRegEntry* m_entry = nullptr;
};

// One (key, message type) with its receivers.
class CRegEntry {
public:
    virtual ~CRegEntry() = default;

    int m_msgType = 0;
    CRegDest* m_first = nullptr;
    CRegDest* m_last = nullptr;
    CRegEntry* m_prev = nullptr;
    CRegEntry* m_next = nullptr;
    QString m_key;
};

class CRegTable {
public:
    static constexpr size_t HashSize = 5003;

    explicit CRegTable(CGlobal& global);
    // Frees every entry and link and leaves the receivers without a table.
    virtual ~CRegTable();
    CRegTable(const CRegTable&) = delete;
    CRegTable& operator=(const CRegTable&) = delete;

    // True when (key, type) had no entry before; always false for OrderMsg and
    // BasketOrderMsg.
    bool Register(const QString& key, int type, CRegBase* receiver);
    // True when nothing of (key, type) is left: the key is unknown, or the receiver
    // was its last one.
    bool Unregister(const QString& key, int type, CRegBase* receiver);
    // Every subscription of the receiver for the type, under every key; sends nothing.
    void UnregisterType(int type, CRegBase* receiver);
    // Every subscription of a closing receiver; the servers are told of the keys that
    // nobody wants any more.
    void UnregisterReceiver(CRegBase* receiver);
    // Calls OnServerMessage of every receiver of (key, the message's type); their count.
    int Dispatch(CBaseMsg& msg, QStringView key, void* item);
    // The entry of (key, type), null when none; it stays while EntryGeneration is unchanged.
    const CRegEntry* Entry(QStringView key, int type) const { return FindEntry(key, type); }
    // Changes whenever an entry is made or removed.
    quint64 EntryGeneration() const { return m_entryGeneration; }
    // Dispatch to the receivers of an entry found before (null: nobody), the table unchanged since.
    int Deliver(const CRegEntry* entry, CBaseMsg& msg, void* item);

    // Whether any receiver holds the key (any type).
    bool HoldsKey(QStringView key) const;
    bool Holds(QStringView key, int type, const CRegBase* receiver) const;
    int KeyCount() const { return int(m_keys.size()); }
    // The diagnostic walk: every key, entry and receiver.
    void ForEach(const std::function<void(const QString& key, int type, CRegBase* receiver)>& visit) const;

private:
    friend class CRegBase;
    CRegEntry* FindEntry(QStringView key, int type) const;
    // Unlinks a link from its entry's chain and frees it (later, inside a delivery).
    void UnlinkDest(CRegDest* dest);
    // Unlinks an entry without receivers from its key's chain and frees it.
    void UnlinkEntry(CRegEntry* entry);
    // A destroyed receiver's links, without telling any server.
    void DropReceiver(CRegBase* receiver);
    void FreePending();

    CGlobal& m_global;
    CFlatTextMap<CRegEntry*> m_keys; // key -> first entry
    int m_delivering = 0;
    quint64 m_entryGeneration = 1;
    std::vector<CRegDest*> m_deadDests;
    std::vector<CRegEntry*> m_deadEntries;
};
