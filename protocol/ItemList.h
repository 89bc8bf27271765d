#pragma once
// The owned entries of a message's list, walked with GetFirstItem/GetNextItem.
// Received entries come through MsgBody::DecodeItemInto (a list of pointers: the
// list takes each new entry over); entries are written with MsgBody::EncodeFramedItem.
#include <memory>
#include <utility>
#include <vector>

#include "protocol/FieldTable.h"

template <class T>
class CItemList {
public:
    using value_type = T*;

    T* GetFirstItem()
    {
        m_pos = 0;
        return GetNextItem();
    }
    T* GetNextItem() { return m_pos < m_items.size() ? m_items[m_pos++].get() : nullptr; }

    void push_back(T* item) { m_items.emplace_back(item); }
    T* AddNew()
    {
        push_back(new T);
        return m_items.back().get();
    }
    // Hands every entry over to the caller and leaves the list empty.
    std::vector<std::unique_ptr<T>> TakeAll()
    {
        m_pos = 0;
        return std::exchange(m_items, {});
    }
    void Clear()
    {
        m_items.clear();
        m_pos = 0;
    }

    int size() const { return int(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }
    T* At(int i) const { return m_items[size_t(i)].get(); }

    // Every entry framed by beginTag=kind~ and endTag=kind~.
    void EncodeFramed(QByteArray& out, int kind, int beginTag = MsgTags::BeginListItem,
                      int endTag = MsgTags::EndListItem) const
    {
        for (const auto& item : m_items) MsgBody::EncodeFramedItem(out, *item, kind, beginTag, endTag);
    }

private:
    std::vector<std::unique_ptr<T>> m_items;
    size_t m_pos = 0;
};
