#pragma once
// An owned list of a message's entries, walked with GetFirstItem/GetNextItem, and
// the framing of text entries: BeginListItem=kind~, the entry's fields, EndListItem=kind~.
//
// An entry class T has  int Encode(QByteArray& out) const  (appends its fields and
// returns the bytes appended) and  int Decode(const char* p, const char* end)  (reads
// from just behind its begin field; returns the bytes consumed up to and including
// its end field, the bytes read when the text ends first, or -1 when a field is
// malformed).
#include <QByteArray>
#include <climits>
#include <memory>
#include <utility>
#include <vector>

#include "protocol/FieldTable.h"


template <class T>
class CItemList {
public:
    T* GetFirstItem()
    {
        m_pos = 0;
        return GetNextItem();
    }
    T* GetNextItem() { return m_pos < m_items.size() ? m_items[m_pos++].get() : nullptr; }

    T* Append(std::unique_ptr<T> item)
    {
        m_items.push_back(std::move(item));
        return m_items.back().get();
    }
    T* AddNew() { return Append(std::make_unique<T>()); }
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

    int Count() const { return int(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }
    T* At(int i) const { return m_items[size_t(i)].get(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

    // Writes every entry framed by beginTag=kind~ and endTag=kind~.
    void Encode(QByteArray& out, int kind, int beginTag = MsgTags::BeginListItem,
                int endTag = MsgTags::EndListItem) const
    {
        for (const auto& item : m_items) MsgBody::EncodeFramedItem(out, *item, kind, beginTag, endTag);
    }

    // Reads one entry at p (just behind its begin field) into a new T and moves p
    // past it. False when the entry is malformed (it is dropped) or the list is full.
    bool DecodeOne(const char*& p, const char* end) { return MsgBody::DecodeItemInto(m_items, p, end) > 0; }

private:
    std::vector<std::unique_ptr<T>> m_items;
    size_t m_pos = 0;
};

// Passes over an entry that a message does not carry: every field up to and
// including the next endTag field. False when a field is malformed.
inline bool SkipListItem(const char*& p, const char* end, int endTag = MsgTags::EndListItem)
{
    return MsgBody::PassItem(p, end, endTag) > 0;
}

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
    const CBaseMsg::Body body = msg.GetBody();
    if (!body.ok) return false;
    return table.DecodeBody(msg, body.begin, body.end, [&](const MsgField& f, const char*& p) {
        if (f.tag == MsgTags::BeginListItem) return onBegin(MsgRead::Int(f), p, body.end);
        msg.DecodeCommonField(f);
        return true;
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
