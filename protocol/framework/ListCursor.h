#pragma once
// The walk cursor of a list message: First starts at the head, Next moves on; both
// return null past the end, and Next returns null before any First.
#include <QList>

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
