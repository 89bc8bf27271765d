/*
 * Keeps the entries in one vector of slots linked by index, where index 0 means no slot and ends
 * both the bucket chains and the free list. A lookup turns the key into a bucket, walks that
 * bucket's chain and reports the slot with its predecessor, which is what adding and removing need
 * to relink the chain. Slots move between the chains and the free list, and the vector grows when
 * the free list runs out.
 */
#include "addons/common/util/AddonHashTable.h"

#include "platform/Cp1252.h"

namespace {
bool Fail(CAddonError* error, int number, const char* text = "")
{
    if (error) *error = {number, QLatin1String(text)};
    return false;
}

bool Succeed(CAddonError* error)
{
    if (error) *error = {};
    return true;
}
} // namespace

bool HashTable::SetIgnoreCase(bool on, CAddonError* error)
{
    // Stored keys were folded, or not, under the current setting, so changing it with entries
    // present would leave keys that lookups no longer match.
    if (m_count != 0) return Fail(error, InvalidKey, "The Hash Table isn't empty");
    m_ignoreCase = on;
    return Succeed(error);
}

void HashTable::SetSize(qint32 hashSize, qint32 listSize, qint32 chunkSize)
{
    if (listSize <= 0) listSize = m_listSize;
    if (chunkSize <= 0) chunkSize = m_chunkSize;
    // At least one bucket, since Bucket divides by this number.
    m_hashSize = std::max(hashSize, 1);
    m_listSize = listSize;
    m_chunkSize = chunkSize;
    m_count = 0;
    m_freeHead = 0;
    m_heads.assign(size_t(m_hashSize), 0);
    m_slots.clear();
    // Slot 0 is a placeholder that never holds an entry, so that index 0 can mean none.
    m_slots.resize(1);
    Grow(m_listSize);
}

// Appends n slots and puts them at the front of the free list. With one slot present and n = 3,
// the list becomes 1, 2, 3 and then whatever was free before.
void HashTable::Grow(qint32 n)
{
    if (n <= 0) return;
    const qint32 first = qint32(m_slots.size());
    m_slots.resize(size_t(first + n));
    for (qint32 i = first; i < first + n - 1; ++i)
        m_slots[size_t(i)].next = i + 1;
    m_slots[size_t(first + n - 1)].next = m_freeHead;
    m_freeHead = first;
}

qint32 HashTable::Bucket(const QString& key) const
{
    // The key's bytes as little-endian 32-bit words, zero-filled, XORed.
    const QByteArray bytes = Cp1252::Encode(key);
    // "AB" gives 0x41 ^ 0x4200 = 16961, which is bucket 577 of 1024. A fifth byte falls on the
    // first one's place again. The arithmetic is unsigned so that the remainder can't be negative.
    quint32 hash = 0;
    for (qsizetype k = 0; k < bytes.size(); ++k)
        hash ^= quint32(quint8(bytes[k])) << (8 * (k % 4));
    return qint32(hash % quint32(m_hashSize));
}

// True means that the search could run, not that the key was found: a miss leaves found.slot at 0.
// In that case found.before is the last slot of the chain, or 0 for an empty bucket, which is
// where Find links a new entry.
bool HashTable::FindConst(const QString& key, Found& found, CAddonError* error) const
{
    if (key.isEmpty()) return Fail(error, InvalidKey, "Invalid key");
    const QString k = m_ignoreCase ? key.toUpper() : key;
    found = {};
    found.bucket = Bucket(k);
    for (qint32 slot = m_heads[size_t(found.bucket)]; slot; slot = m_slots[size_t(slot)].next) {
        if (m_slots[size_t(slot)].key == k) {
            found.slot = slot;
            return Succeed(error);
        }
        found.before = slot;
    }
    return Succeed(error);
}

bool HashTable::Find(const QString& key, bool create, Found& found, CAddonError* error)
{
    if (!FindConst(key, found, error)) return false;
    if (found.slot || !create) return true;
    if (!m_freeHead) Grow(m_chunkSize);
    const qint32 slot = m_freeHead;
    m_freeHead = m_slots[size_t(slot)].next;
    // Taken after Grow, because resizing the vector can move the slots and would leave an earlier
    // reference dangling.
    Slot& s = m_slots[size_t(slot)];
    s.next = 0;
    s.key = m_ignoreCase ? key.toUpper() : key;
    ++m_count;
    if (found.before)
        m_slots[size_t(found.before)].next = slot;
    else
        m_heads[size_t(found.bucket)] = slot;
    found.slot = slot;
    found.created = true;
    return true;
}

bool HashTable::Exists(const QString& key, CAddonError* error) const
{
    Found found;
    return FindConst(key, found, error) && found.slot != 0;
}

bool HashTable::Add(const QString& key, const QVariant& value, CAddonError* error)
{
    Found found;
    // An existing key fails before anything is created.
    if (!FindConst(key, found, error)) return false;
    if (found.slot) return Fail(error, KeyExists);
    // Can't fail here, as FindConst has already accepted the key.
    Find(key, true, found, error);
    m_slots[size_t(found.slot)].value = value;
    return true;
}

QVariant HashTable::Item(const QString& key, CAddonError* error) const
{
    Found found;
    // A missing key leaves the error cleared, while an empty key sets 1001, so the caller can tell
    // the two apart.
    if (!FindConst(key, found, error) || !found.slot) return {};
    return m_slots[size_t(found.slot)].value;
}

bool HashTable::SetItem(const QString& key, const QVariant& value, CAddonError* error)
{
    Found found;
    if (!Find(key, true, found, error)) return false;
    m_slots[size_t(found.slot)].value = value;
    return true;
}

bool HashTable::Remove(const QString& key, CAddonError* error)
{
    Found found;
    if (!FindConst(key, found, error)) return false;
    if (!found.slot) return Fail(error, NoSuchKey);
    Slot& s = m_slots[size_t(found.slot)];
    if (found.before)
        m_slots[size_t(found.before)].next = s.next;
    else
        m_heads[size_t(found.bucket)] = s.next;
    // The slot stays in the pool, so its key and value are released here; its link may be
    // overwritten now that the chain bypasses it.
    s.key.clear();
    s.value.clear();
    s.next = m_freeHead;
    m_freeHead = found.slot;
    --m_count;
    return true;
}

// Keys and values are collected in the same walk order, so equal positions in the two lists belong
// together as long as the table isn't changed in between.
QVariantList HashTable::List(bool keys) const
{
    QVariantList out;
    out.reserve(m_count);
    for (qint32 head : m_heads)
        for (qint32 slot = head; slot; slot = m_slots[size_t(slot)].next)
            out.append(keys ? QVariant(m_slots[size_t(slot)].key) : m_slots[size_t(slot)].value);
    return out;
}
