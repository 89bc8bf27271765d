#pragma once
// Owned lists of a message's entries and their framing: BeginListItem=kind~, the
// entry's fields, EndListItem=kind~. CItemList (administration messages) is a QList of
// owned pointers walked with GetFirstItem/GetNextItem; ItemList::List (order and
// execution messages) a vector of owned items. Received entries come through
// MsgBody::DecodeItemInto; entries are written with MsgBody::EncodeFramedItem.
//
// An entry class T has  int Encode(QByteArray& out) const  (appends its fields and
// returns the bytes appended) and  int Decode(const char* p, const char* end)  (reads
// from just behind its begin field; returns the bytes consumed up to and including
// its end field, the bytes read when the text ends first, or -1 when a field is
// malformed).
#include <QByteArray>
#include <QList>
#include <QtAlgorithms>
#include <climits>
#include <memory>
#include <utility>
#include <vector>

#include "protocol/framework/FieldTable.h"
#include "protocol/framework/ListCursor.h"

template <class T>
class CItemList : private COwnedItems<T> {
public:
    using typename COwnedItems<T>::value_type;
    using COwnedItems<T>::GetFirstItem;
    using COwnedItems<T>::GetNextItem;

    void push_back(T* item) { this->m_items.push_back(item); }
    T* AddNew()
    {
        push_back(new T);
        return this->m_items.back();
    }
    // Hands every entry over to the caller (who deletes them) and leaves the list empty.
    QList<T*> TakeAll()
    {
        this->ResetWalk();
        return std::exchange(this->m_items, {});
    }
    void Clear()
    {
        qDeleteAll(this->m_items);
        this->m_items.clear();
        this->ResetWalk();
    }

    int size() const { return int(this->m_items.size()); }
    bool IsEmpty() const { return this->m_items.isEmpty(); }
    T* At(int i) const { return this->m_items.at(i); }
    const QList<T*>& Items() const { return this->m_items; }

    // Every entry framed by beginTag=kind~ and endTag=kind~.
    void EncodeFramed(QByteArray& out, int kind, int beginTag = MsgTags::BeginListItem,
                      int endTag = MsgTags::EndListItem) const
    {
        for (const T* item : this->m_items) MsgBody::EncodeFramedItem(out, *item, kind, beginTag, endTag);
    }
};

namespace MsgBody {

// Encode of a message with a flat field table followed by lists: routing part,
// the table's fields, then what writeLists appends (reserve: bytes to reserve for
// the lists); the body goes compressed when the compressed flag is set.
template <class C, class WriteLists>
bool EncodeWithLists(C& msg, const FieldTable<C>& table, QByteArray& out, qsizetype reserve, WriteLists&& writeLists,
                     int level = 9)
{
    out.reserve(256 + reserve);
    return EncodeWithTable(msg, table, out, writeLists, level);
}

// Decode of such a message: the body (inflated when compressed) through the table;
// a BeginListItem field goes to onBegin(kind, p, end), which reads the entry and moves
// p past it (false: malformed); other tags go to DecodeCommonField.
template <class C, class OnBegin>
bool DecodeWithLists(C& msg, const FieldTable<C>& table, OnBegin&& onBegin)
{
    return DecodeWithTable(msg, table, [&](const MsgField& f, const char*& p, const char* end) {
        if (f.tag != MsgTags::BeginListItem) return 0;
        return onBegin(MsgRead::Int(f), p, end) ? 1 : -1;
    });
}

} // namespace MsgBody

// Lists of the order and execution messages: plain vectors of owned items.
namespace ItemList {

template <class Item> using List = std::vector<std::unique_ptr<Item>>;

// Appends every item between its BeginListItem and EndListItem fields.
template <class Item> void Encode(QByteArray& out, const List<Item>& items, int kind)
{
    for (const auto& item : items) MsgBody::EncodeFramedItem(out, *item, kind);
}

// Reads one item from p (just after its BeginListItem) into a new entry of items
// and moves p past it. False when the item is malformed (it is dropped) or the list
// is full.
template <class Item> bool DecodeOne(List<Item>& items, const char*& p, const char* end)
{
    return MsgBody::DecodeItemInto(items, p, end) > 0;
}

// Passes over an item that no list takes, up to and including its EndListItem.
// False when one of its fields is malformed.
inline bool Skip(const char*& p, const char* end) { return MsgBody::PassItem(p, end) > 0; }

// The walk of GetFirstItem and GetNextItem over a list: the cursor is the position
// of the item after the one returned.
template <class Item> class Walk {
public:
    Item* First(const List<Item>& items)
    {
        m_next = 0;
        return Next(items);
    }
    Item* Next(const List<Item>& items)
    {
        if (m_next >= items.size()) return nullptr;
        return items[m_next++].get();
    }

private:
    size_t m_next = size_t(-1); // no walk yet
};

// Whether a page of a paged list ends the list: it holds no item, or fewer than the
// count asked for (the reply's RqstRecordCnt, or askedCount when the reply left it
// out and it reads as the largest integer).
inline bool IsLastPage(size_t items, qint32 rqstRecordCnt, qint32 askedCount)
{
    const qint32 count = rqstRecordCnt != INT_MAX ? rqstRecordCnt : askedCount;
    return items == 0 || qint64(items) < qint64(count);
}

// A pointer that an item carries for its holder: a copy of the item starts without it.
class UncopiedPtr {
public:
    UncopiedPtr() = default;
    UncopiedPtr(const UncopiedPtr&) {}
    UncopiedPtr& operator=(const UncopiedPtr&)
    {
        m_p = nullptr;
        return *this;
    }
    UncopiedPtr& operator=(void* p)
    {
        m_p = p;
        return *this;
    }
    void* get() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }

private:
    void* m_p = nullptr;
};

} // namespace ItemList
