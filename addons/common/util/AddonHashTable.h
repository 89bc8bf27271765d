#pragma once
// HashTable: values under text keys, chained over a fixed number of buckets, in a pool of slots
// that grows in chunks and reuses freed slots (the most recently freed first). Keys compare
// exactly, or upper-cased when IgnoreCase is set while the table is empty.
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <vector>

#include "addons/common/util/AddonError.h"

class HashTable {
public:
    static constexpr int InvalidKey = 1001;
    static constexpr int KeyExists = 457;
    static constexpr int NoSuchKey = 5;

    HashTable() { SetSize(1024, 2048, 1024); }

    bool IgnoreCase() const { return m_ignoreCase; }
    // Fails (1001) while the table holds entries.
    bool SetIgnoreCase(bool on, CAddonError* error = nullptr);
    // Empties the table with these sizes (a list or chunk size of 0 or less keeps the current one).
    void SetSize(qint32 hashSize, qint32 listSize, qint32 chunkSize);
    bool Exists(const QString& key, CAddonError* error = nullptr) const;
    // Fails (457) when the key has an entry.
    bool Add(const QString& key, const QVariant& value, CAddonError* error = nullptr);
    // The key's value; the empty value when it has none.
    QVariant Item(const QString& key, CAddonError* error = nullptr) const;
    // Stores the value (an object reference as the reference), adding the key when missing.
    bool SetItem(const QString& key, const QVariant& value, CAddonError* error = nullptr);
    // Fails (5) when the key has no entry.
    bool Remove(const QString& key, CAddonError* error = nullptr);
    void RemoveAll() { SetSize(m_hashSize, m_listSize, m_chunkSize); }
    qint32 Count() const { return m_count; }
    // Bucket by bucket, each chain in the order of adding; keys as stored.
    QVariantList Keys() const { return List(true); }
    QVariantList Values() const { return List(false); }

    qint32 HashSize() const { return m_hashSize; }
    qint32 ListSize() const { return m_listSize; }
    qint32 ChunkSize() const { return m_chunkSize; }
    // The bucket of a key (as stored).
    qint32 Bucket(const QString& key) const;
    // Slots made so far (slot 0 included).
    qint32 SlotCount() const { return qint32(m_slots.size()); }

private:
    struct Slot {
        QString key;
        QVariant value;
        qint32 next = 0;
    };
    struct Found {
        qint32 slot = 0, before = 0, bucket = 0;
        bool created = false;
    };
    bool Find(const QString& key, bool create, Found& found, CAddonError* error);
    bool FindConst(const QString& key, Found& found, CAddonError* error) const;
    void Grow(qint32 n);
    QVariantList List(bool keys) const;

    std::vector<qint32> m_heads;
    std::vector<Slot> m_slots;
    qint32 m_freeHead = 0;
    qint32 m_hashSize = 0, m_listSize = 0, m_chunkSize = 0;
    qint32 m_count = 0;
    bool m_ignoreCase = false;
};
