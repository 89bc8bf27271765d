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
#include <memory>
#include <utility>
#include <vector>

#include "protocol/FieldTable.h"

// Most entries that one received list may hold; a longer list does not decode.
constexpr int kMaxListItems = 65535;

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
        for (const auto& item : m_items) {
            MsgWrite::Int(out, beginTag, kind);
            item->Encode(out);
            MsgWrite::Int(out, endTag, kind);
        }
    }

    // Reads one entry at p (just behind its begin field) into a new T and moves p
    // past it. False when the entry is malformed (it is dropped) or the list is full.
    bool DecodeOne(const char*& p, const char* end)
    {
        if (Count() >= kMaxListItems) return false;
        auto item = std::make_unique<T>();
        const int n = item->Decode(p, end);
        if (n < 0) return false;
        p += n;
        Append(std::move(item));
        return true;
    }

private:
    std::vector<std::unique_ptr<T>> m_items;
    size_t m_pos = 0;
};

// Passes over an entry that a message does not carry: every field up to and
// including the next endTag field. False when a field is malformed.
bool SkipListItem(const char*& p, const char* end, int endTag = MsgTags::EndListItem);

namespace MsgBody {

// Encode of a message with a flat field table followed by lists: routing part,
// the table's fields, then what writeLists appends (reserve: bytes to reserve for
// the lists); the body goes compressed when the compressed flag is set.
template <class C, class WriteLists>
bool EncodeWithLists(C& msg, const FieldTable<C>& table, QByteArray& out, qsizetype reserve, WriteLists&& writeLists)
{
    if (!msg.CBaseMsg::Encode(out)) return false;
    QByteArray body;
    body.reserve(256 + reserve);
    table.Encode(msg, body);
    writeLists(body);
    return msg.AppendBodyAndFinish(out, body);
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
