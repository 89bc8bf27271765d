#pragma once
// The cache's containers: hash maps keyed by text (looked up by QStringView as well,
// so that a key built on the stack needs no allocation), and records owned through a
// deleter chosen by the code that made them, so that a container may hold records of
// a class declared only.
#include <QString>
#include <QStringView>
#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <unordered_set>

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

// A key on the stack: up to 64 units without allocating.
class CKeyBuf {
public:
    CKeyBuf& Add(QStringView s)
    {
        const qsizetype n = std::min<qsizetype>(s.size(), Cap - m_len);
        m_truncated |= n < s.size();
        memcpy(m_buf + m_len, s.utf16(), size_t(n) * sizeof(char16_t));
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
