#pragma once
// What the order and the trade families share in their .cpp: the update message's
// Encode, the paged list request's Encode and the list reply's Encode, Decode and
// last-page test, each over the class's own table and list.
#include <QByteArray>
#include <QString>

#include "protocol/framework/FieldTable.h"
#include "protocol/framework/ItemList.h"

namespace UpdateListMsgs {

// An update addressed to its account, routing part then the table's fields.
template <class M> bool EncodeUpdate(M& msg, QByteArray& out)
{
    if (msg.m_Object.isEmpty()) msg.m_Object = msg.m_Acct;
    if (!msg.CBaseMsg::Encode(out)) return false;
    M::Table().Encode(msg, out);
    return msg.FinishEncode(out);
}

// A list request addressed to "<station>-S", sent with the Compressed field and an
// OrigBodyLen of 0, the body plain.
template <class M> bool EncodeListRqst(M& msg, QByteArray& out)
{
    if (msg.m_Object.isEmpty()) msg.m_Object = msg.m_Station + QStringLiteral("-S");
    msg.m_OrigBodyLen = 0;
    if (!msg.CBaseMsg::Encode(out)) return false;
    M::Table().Encode(msg, out);
    return msg.FinishEncode(out);
}

// A reply page: the table's fields, then every item of the list under the given kind.
template <class M, class Item>
bool EncodeListRply(M& msg, QByteArray& out, const ItemList::List<Item>& list, int kind, int level = 9)
{
    return MsgBody::EncodeWithLists(
        msg, M::Table(), out, qsizetype(list.size()) * 256,
        [&list, kind](QByteArray& body) { ItemList::Encode(body, list, kind); }, level);
}

// A BeginListItem of any kind starts an item of the list.
template <class M, class Item> bool DecodeListRply(M& msg, ItemList::List<Item>& list)
{
    return MsgBody::DecodeWithLists(msg, M::Table(), [&list](int, const char*& p, const char* end) {
        return ItemList::DecodeOne(list, p, end);
    });
}

} // namespace UpdateListMsgs
