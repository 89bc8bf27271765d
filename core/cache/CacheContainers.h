#pragma once
// The cache's containers: hash maps keyed by text (looked up by QStringView as well,
// so that a key built on the stack needs no allocation), and records owned through a
// deleter chosen by the code that made them, so that a container may hold records of
// a class declared only.
#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

// FNV-1a over the UTF-16 units: cheap for the short keys of the cache (symbols,
// accounts, record ids). Not declared noexcept, so that the standard maps keep each
// node's hash instead of hashing the keys of a bucket's chain again at every lookup.
struct CTextHash {
    using is_transparent = void;
    size_t operator()(QStringView s) const
    {
        size_t h = 1469598103934665603ull;
        for (const QChar c : s) {
            h ^= c.unicode();
            h *= 1099511628211ull;
        }
        return h ^ (h >> 29);
    }
    size_t operator()(const QString& s) const { return (*this)(QStringView(s)); }
};

struct CTextEqual {
    using is_transparent = void;
    bool operator()(QStringView a, QStringView b) const noexcept { return a == b; }
};

template <class V> using CTextMap = std::unordered_map<QString, V, CTextHash, CTextEqual>;
using CTextSet = std::unordered_set<QString, CTextHash, CTextEqual>;

// A text map that counts the accesses that may change it (writes, erasures, lookups and
// walks through mutable iterators), so that what is derived from its values can tell
// when to look again. Reads through a const reference change nothing.
template <class V> class CVersionedTextMap : public CTextMap<V> {
    using Base = CTextMap<V>;

public:
    using Base::Base;
    using typename Base::const_iterator;
    using typename Base::iterator;
    CVersionedTextMap(const CVersionedTextMap&) = delete;
    CVersionedTextMap& operator=(const CVersionedTextMap&) = delete;

    quint64 Version() const { return m_version; }

    iterator begin() { return ++m_version, Base::begin(); }
    iterator end() { return Base::end(); } // nothing is written through end()
    const_iterator begin() const { return Base::begin(); }
    const_iterator end() const { return Base::end(); }
    template <class K> iterator find(const K& key) { return ++m_version, Base::find(key); }
    template <class K> const_iterator find(const K& key) const { return Base::find(key); }
    V& operator[](const QString& key) { return ++m_version, Base::operator[](key); }
    template <class K> V& at(const K& key) { return ++m_version, Base::at(key); }
    template <class K> const V& at(const K& key) const { return Base::at(key); }
    template <class... A> auto emplace(A&&... args) { return ++m_version, Base::emplace(std::forward<A>(args)...); }
    template <class K, class... A> auto try_emplace(K&& key, A&&... args)
    {
        return ++m_version, Base::try_emplace(std::forward<K>(key), std::forward<A>(args)...);
    }
    template <class K, class M> auto insert_or_assign(K&& key, M&& value)
    {
        return ++m_version, Base::insert_or_assign(std::forward<K>(key), std::forward<M>(value));
    }
    template <class... A> auto insert(A&&... args) { return ++m_version, Base::insert(std::forward<A>(args)...); }
    iterator erase(iterator it) { return ++m_version, Base::erase(it); }
    iterator erase(const_iterator it) { return ++m_version, Base::erase(it); }
    size_t erase(const QString& key) { return ++m_version, Base::erase(key); }
    void clear() noexcept { ++m_version, Base::clear(); }
    void swap(CVersionedTextMap& other) { ++m_version, ++other.m_version, Base::swap(other); }

private:
    quint64 m_version = 1;
};

// ---- cancels
// A text map that keeps the keys of its entries that may have changed since the last
// TakeChangedKeys (writes, erasures, lookups that could write through the iterator), so
// that an index built from it can follow it key by key. When it cannot say which keys
// (a clear, a walk through mutable iterators, too many keys), everything counts as
// changed. Reads through a const reference change nothing.
template <class V> class CCountedTextMap : public CTextMap<V> {
    using Base = CTextMap<V>;

public:
    using Base::Base;
    using typename Base::const_iterator;
    using typename Base::iterator;

    static constexpr size_t MaxChangedKeys = 4096;

    // The changed keys since the last call; true when everything may have changed.
    bool TakeChangedKeys(std::vector<QString>& keys)
    {
        keys.clear();
        keys.swap(m_changed);
        const bool all = m_allChanged;
        m_allChanged = false;
        if (all) keys.clear();
        return all;
    }

    iterator begin() { return m_allChanged = true, Base::begin(); }
    iterator end() { return Base::end(); } // nothing is written through end()
    const_iterator begin() const { return Base::begin(); }
    const_iterator end() const { return Base::end(); }
    template <class K> iterator find(const K& key)
    {
        const iterator it = Base::find(key);
        if (it != Base::end()) Changed(it->first);
        return it;
    }
    template <class K> const_iterator find(const K& key) const { return Base::find(key); }
    V& operator[](const QString& key) { return Changed(key), Base::operator[](key); }
    template <class... A> auto emplace(A&&... args)
    {
        auto result = Base::emplace(std::forward<A>(args)...);
        Changed(result.first->first);
        return result;
    }
    template <class K, class... A> auto try_emplace(K&& key, A&&... args)
    {
        auto result = Base::try_emplace(std::forward<K>(key), std::forward<A>(args)...);
        Changed(result.first->first);
        return result;
    }
    template <class K, class M> auto insert_or_assign(K&& key, M&& value)
    {
        auto result = Base::insert_or_assign(std::forward<K>(key), std::forward<M>(value));
        Changed(result.first->first);
        return result;
    }
    template <class... A> auto insert(A&&... args)
    {
        return m_allChanged = true, Base::insert(std::forward<A>(args)...);
    }
    iterator erase(iterator it) { return Changed(it->first), Base::erase(it); }
    iterator erase(const_iterator it) { return Changed(it->first), Base::erase(it); }
    size_t erase(const QString& key) { return Changed(key), Base::erase(key); }
    void clear() noexcept { m_allChanged = true, Base::clear(); }

private:
    void Changed(const QString& key)
    {
        if (m_allChanged) return;
        if (m_changed.size() >= MaxChangedKeys) {
            m_allChanged = true;
            m_changed.clear();
            return;
        }
        m_changed.push_back(key);
    }

    std::vector<QString> m_changed;
    bool m_allChanged = true;
};

// A text map with its buckets made once, of the given count.
template <class M> void SizeMap(M& map, size_t buckets)
{
    map.clear();
    map.rehash(buckets);
}

// An owned record of a class that may be declared only where it is held.
template <class T> using COwned = std::unique_ptr<T, void (*)(T*)>;

template <class T, class... Args> COwned<T> MakeOwned(Args&&... args)
{
    return COwned<T>(new T(std::forward<Args>(args)...), [](T* p) { delete p; });
}

// The text maps of the hot paths (quote records, subscription keys): open addressing in
// one array of slots, each with the key's full hash, so that a lookup reads one slot and
// compares the key only on a hash match. Values move when the table grows or a key is
// erased: hold no pointer to a value across an insertion or an erasure.
template <class V> class CFlatTextMap {
public:
    explicit CFlatTextMap(size_t expected = 8) { Reserve(expected); }
    CFlatTextMap(const CFlatTextMap&) = delete;
    CFlatTextMap& operator=(const CFlatTextMap&) = delete;

    size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    size_t capacity() const { return m_slots.size(); }
    // Changes with every insertion, erasure, clear, write through operator[] and walk
    // through mutable values (not a write through Find's pointer): a pointer taken from a
    // value stays good while it is unchanged.
    quint64 Generation() const { return m_generation; }

    // Room for n keys without growing.
    void Reserve(size_t n)
    {
        size_t cap = 16;
        while (cap < n * 2)
            cap *= 2;
        if (cap > m_slots.size()) Rehash(cap);
    }

    V* Find(QStringView key)
    {
        const size_t h = Hash(key);
        for (size_t i = h & m_mask;; i = (i + 1) & m_mask) {
            Slot& s = m_slots[i];
            if (!s.used) return nullptr;
            if (s.hash == h && Same(s.key, key)) return &s.value;
        }
    }
    const V* Find(QStringView key) const { return const_cast<CFlatTextMap*>(this)->Find(key); }
    bool Contains(QStringView key) const { return Find(key) != nullptr; }

    // The value under key, made when missing.
    V& operator[](const QString& key) { return ++m_generation, *Insert(key, V()).first; }
    // Inserts when missing; the value under key and whether it was inserted.
    std::pair<V*, bool> Insert(const QString& key, V value)
    {
        const size_t h = Hash(key);
        if (V* found = FindHashed(key, h)) return {found, false};
        if ((m_count + 1) * 2 > m_slots.size()) Rehash(m_slots.size() * 2);
        size_t i = h & m_mask;
        while (m_slots[i].used)
            i = (i + 1) & m_mask;
        Slot& s = m_slots[i];
        ++m_generation;
        s.used = true;
        s.hash = h;
        s.key = key;
        s.value = std::move(value);
        ++m_count;
        return {&s.value, true};
    }

    bool Erase(QStringView key)
    {
        const size_t h = Hash(key);
        size_t i = h & m_mask;
        for (;; i = (i + 1) & m_mask) {
            if (!m_slots[i].used) return false;
            if (m_slots[i].hash == h && Same(m_slots[i].key, key)) break;
        }
        // Backward shift: the slots after the hole move up unless they are at home.
        for (size_t j = (i + 1) & m_mask; m_slots[j].used; j = (j + 1) & m_mask) {
            const size_t home = m_slots[j].hash & m_mask;
            if (((j - home) & m_mask) >= ((j - i) & m_mask)) {
                m_slots[i] = std::move(m_slots[j]);
                i = j;
            }
        }
        m_slots[i] = Slot();
        --m_count;
        ++m_generation;
        return true;
    }

    void clear()
    {
        ++m_generation;
        for (Slot& s : m_slots)
            if (s.used) s = Slot();
        m_count = 0;
    }

    // f(const QString& key, V& value) for every entry, in no particular order; f must
    // not insert or erase.
    template <class F> void ForEach(F&& f)
    {
        ++m_generation;
        for (Slot& s : m_slots)
            if (s.used) f(const_cast<const QString&>(s.key), s.value);
    }
    template <class F> void ForEach(F&& f) const
    {
        for (const Slot& s : m_slots)
            if (s.used) f(s.key, s.value);
    }

private:
    struct Slot {
        size_t hash = 0;
        QString key;
        V value{};
        bool used = false;
    };

    static size_t Hash(QStringView key)
    {
        const size_t h = CTextHash()(key);
        return h ^ (h >> 32);
    }
    static bool Same(const QString& a, QStringView b)
    {
        return a.size() == b.size() && memcmp(a.constData(), b.data(), size_t(b.size()) * sizeof(QChar)) == 0;
    }
    V* FindHashed(QStringView key, size_t h)
    {
        for (size_t i = h & m_mask;; i = (i + 1) & m_mask) {
            Slot& s = m_slots[i];
            if (!s.used) return nullptr;
            if (s.hash == h && Same(s.key, key)) return &s.value;
        }
    }
    void Rehash(size_t capacity)
    {
        std::vector<Slot> old = std::exchange(m_slots, std::vector<Slot>(capacity));
        m_mask = capacity - 1;
        for (Slot& s : old) {
            if (!s.used) continue;
            size_t i = s.hash & m_mask;
            while (m_slots[i].used)
                i = (i + 1) & m_mask;
            m_slots[i] = std::move(s);
        }
    }

    std::vector<Slot> m_slots;
    size_t m_mask = 0;
    size_t m_count = 0;
    quint64 m_generation = 1;
};

// A key on the stack: up to 64 units without allocating.
class CKeyBuf {
public:
    CKeyBuf& Add(QStringView s)
    {
        const qsizetype n = std::min<qsizetype>(s.size(), Cap - m_len);
        m_truncated |= n < s.size();
        const char16_t* from = s.utf16();
        for (qsizetype i = 0; i < n; ++i) // keys are short: no call to memcpy
            m_buf[m_len + i] = from[i];
        m_len += n;
        return *this;
    }
    CKeyBuf& Add(char16_t c)
    {
        if (m_len < Cap)
            m_buf[m_len++] = c;
        else
            m_truncated = true;
        return *this;
    }
    QStringView View() const { return QStringView(m_buf, m_len); }
    // A longer key did not fit: look it up as a QString instead.
    bool Truncated() const { return m_truncated; }

private:
    static constexpr qsizetype Cap = 64;
    char16_t m_buf[Cap];
    qsizetype m_len = 0;
    bool m_truncated = false;
};
