#pragma once
// Owned item lists of list messages: each item travels between a BeginListItem and
// an EndListItem field whose value is the item kind (ListNames).
#include <climits>
#include <memory>
#include <vector>

#include "protocol/BaseMsg.h"
#include "protocol/FieldTable.h"

namespace ItemList {

// The most items that one list of a received message may hold; its Decode fails beyond.
constexpr size_t MaxItems = 50000;

template <class Item> using List = std::vector<std::unique_ptr<Item>>;

// Appends every item between its BeginListItem and EndListItem fields.
template <class Item> void Encode(QByteArray& out, const List<Item>& items, int kind)
{
    for (const auto& item : items) {
        MsgWrite::Int(out, MsgTags::BeginListItem, kind);
        item->Encode(out);
        MsgWrite::Int(out, MsgTags::EndListItem, kind);
    }
}

// Reads one item from p (just after its BeginListItem) into a new entry of items
// and moves p past it. False when the item is malformed (it is dropped) or the list
// is full.
template <class Item> bool DecodeOne(List<Item>& items, const char*& p, const char* end)
{
    if (items.size() >= MaxItems) return false;
    auto item = std::make_unique<Item>();
    const int n = item->Decode(p, end);
    if (n < 0) return false;
    p += n;
    items.push_back(std::move(item));
    return true;
}

// Passes over an item that no list takes, up to and including its EndListItem.
// False when one of its fields is malformed.
inline bool Skip(const char*& p, const char* end)
{
    MsgField f;
    for (;;) {
        const int n = ParseMsgField(p, end, f);
        if (n == 0) return true;
        if (n < 0) return false;
        p += n;
        if (f.tag == MsgTags::EndListItem) return true;
    }
}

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

// Encode of a list message: the base part, then a body of the class's table fields
// and what writeLists appends (the framed items), compressed at level when the
// Compressed flag is set. reserve is the body's expected size.
template <class M, class WriteLists>
bool EncodeReply(M& m, QByteArray& out, qsizetype reserve, int level, WriteLists&& writeLists)
{
    if (!m.CBaseMsg::Encode(out)) return false;
    QByteArray body;
    body.reserve(reserve);
    M::Table().Encode(m, body);
    writeLists(body);
    return m.AppendBodyAndFinish(out, body, level);
}

// Decode of a list message's body (inflated when compressed): the table's fields;
// a BeginListItem goes to item(field, p, end), which reads the item and moves p past
// it; every other field to DecodeCommonField.
template <class M, class OnItem> bool DecodeReply(M& m, OnItem&& item)
{
    const CBaseMsg::Body body = m.GetBody();
    if (!body.ok) return false;
    return M::Table().DecodeBody(m, body.begin, body.end, [&](const MsgField& f, const char*& p, const char* end) {
        if (f.tag == MsgTags::BeginListItem) return item(f, p, end);
        m.DecodeCommonField(f);
        return true;
    });
}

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
