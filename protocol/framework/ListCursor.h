#pragma once
// The walk cursor of a list message: First starts at the head, Next moves on; both
// return null past the end, and Next returns null before any First.
#include <QList>
#include <QtAlgorithms>

class CListCursor {
public:
    template <class T> T* First(const QList<T*>& list)
    {
        m_pos = 0;
        return list.isEmpty() ? nullptr : list.first();
    }

    template <class T> T* Next(const QList<T*>& list)
    {
        if (m_pos < 0 || m_pos + 1 >= list.size()) {
            m_pos = list.size();
            return nullptr;
        }
        return list[++m_pos];
    }

private:
    qsizetype m_pos = -1;
};

// The entries of a reply as a plain list that its holders fill and read (m_items), walked with
// GetFirstItem and GetNextItem. The entries are owned: the reply deletes those it still holds, so
// a holder that lent its own empties the list first.
template <class T> class COwnedItems {
public:
    using value_type = T*;

    COwnedItems() = default;
    COwnedItems(const COwnedItems&) = delete;
    COwnedItems& operator=(const COwnedItems&) = delete;
    ~COwnedItems() { qDeleteAll(m_items); }

    T* GetFirstItem() { return m_cursor.First(m_items); }
    T* GetNextItem() { return m_cursor.Next(m_items); }

    QList<T*> m_items;

protected:
    // The walk starts again (Next returns null until the next First).
    void ResetWalk() { m_cursor = CListCursor(); }

private:
    CListCursor m_cursor;
};
