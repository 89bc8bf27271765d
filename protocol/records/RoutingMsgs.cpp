/*
 * Codes the routing reply, an account with a list of routes, and lets callers walk that list. The
 * account goes through the table, the routes through lambdas given to MsgBody.
 */
#include "protocol/records/RoutingMsgs.h"

#include "protocol/framework/FieldTable.h"

const FieldTable<CRoutingItem>& CRoutingItem::Table()
{
    using I = CRoutingItem;
    // The unset value 'E' matches the default of m_Instrument in the header; change both together.
    static const FieldTable<I> t{
        FText(MsgTags::Dest, &I::m_Dest),
        FText(MsgTags::Giveup, &I::m_Giveup),
        FChar(MsgTags::Instrument, &I::m_Instrument).UnsetChar('E'),
    };
    return t;
}

CRoutingRplyMsg::CRoutingRplyMsg() : CBaseMsg(MsgTypes::RoutingRplyMsg) {}

const FieldTable<CRoutingRplyMsg>& CRoutingRplyMsg::Table()
{
    using M = CRoutingRplyMsg;
    static const FieldTable<M> t{
        FText(MsgTags::Acct, &M::m_Acct),
    };
    return t;
}

// ---------------------------------------------------------------- CRoutingItem

ORVIX_LIST_ITEM_TABLE_CODING(CRoutingItem)

// ---------------------------------------------------------------- CRoutingRplyMsg

CRoutingRplyMsg::CRoutingRplyMsg(CBaseMsg& received)
{
    TakeFrom(received);
}

const CRoutingItem* CRoutingRplyMsg::GetFirstItem()
{
    // The position lives in the message, so a second walk restarts the first.
    m_cursor = 0;
    return GetNextItem();
}

const CRoutingItem* CRoutingRplyMsg::GetNextItem()
{
    if (m_cursor >= m_Routes.size()) return nullptr;
    // With two routes the calls give entry 0, entry 1, then null. The pointer leads into m_Routes
    // and must not be kept across a change to the list.
    return &m_Routes.at(m_cursor++);
}

bool CRoutingRplyMsg::Encode(QByteArray& out)
{
    m_Compressed = false; // this reply is never compressed
    auto items = [this](QByteArray& body) {
        for (const CRoutingItem& r : m_Routes)
            MsgBody::EncodeFramedItem(body, r, ListNames::RoutingItem);
    };
    return MsgBody::EncodeWithTable(*this, Table(), out, items);
}

bool CRoutingRplyMsg::Decode(const char*)
{
    auto items = [this](const MsgField& f, const char*& p, const char* end) {
        // Every opening field is read as a route, without a look at its kind.
        return f.tag == MsgTags::BeginListItem ? MsgBody::DecodeItemInto(m_Routes, p, end) : 0;
    };
    return MsgBody::DecodePlainWithTable(*this, Table(), items); // never compressed
}
