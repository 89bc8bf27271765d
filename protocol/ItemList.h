#pragma once
// The owned entries of a message's list, walked with GetFirstItem/GetNextItem.
// Received entries come through MsgBody::DecodeItemInto (a list of pointers: the
// list takes each new entry over); entries are written with MsgBody::EncodeFramedItem.
#include <QList>
#include <QtAlgorithms>
#include <utility>

#include "protocol/FieldTable.h"
#include "protocol/ListCursor.h"

template <class T>
class CItemList {
public:
    using value_type = T*;

    CItemList() = default;
    CItemList(const CItemList&) = delete;
    CItemList& operator=(const CItemList&) = delete;
    ~CItemList() { qDeleteAll(m_items); }

    T* GetFirstItem() { return m_cursor.First(m_items); }
    T* GetNextItem() { return m_cursor.Next(m_items); }

    void push_back(T* item) { m_items.push_back(item); }
    T* AddNew()
    {
        push_back(new T);
        return m_items.back();
    }
    // Hands every entry over to the caller (who deletes them) and leaves the list empty.
    QList<T*> TakeAll()
    {
        m_cursor = CListCursor();
        return std::exchange(m_items, {});
    }
    void Clear()
    {
        qDeleteAll(m_items);
        m_items.clear();
        m_cursor = CListCursor();
    }

    int size() const { return int(m_items.size()); }
    bool IsEmpty() const { return m_items.isEmpty(); }
    T* At(int i) const { return m_items.at(i); }
    const QList<T*>& Items() const { return m_items; }

    // Every entry framed by beginTag=kind~ and endTag=kind~.
    void EncodeFramed(QByteArray& out, int kind, int beginTag = MsgTags::BeginListItem,
                      int endTag = MsgTags::EndListItem) const
    {
        for (const T* item : m_items) MsgBody::EncodeFramedItem(out, *item, kind, beginTag, endTag);
    }

private:
    QList<T*> m_items;
    CListCursor m_cursor;
};
