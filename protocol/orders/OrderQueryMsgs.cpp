#include "protocol/orders/OrderQueryMsgs.h"

#include "protocol/framework/FieldTable.h"

namespace {

// Encode of both replies: single fields, the accounts closed by an EndList, the items.
template <class M, class Item>
bool EncodeQueryReply(M& m, const ItemList::List<Item>& items, int kind, int bytesPerItem, QByteArray& out)
{
    return MsgBody::EncodeWithLists(m, M::Table(), out, qsizetype(items.size()) * bytesPerItem, [&](QByteArray& body) {
        for (const QString& acct : m.m_AcctList)
            MsgWrite::Text(body, MsgTags::Acct, acct);
        if (!m.m_AcctList.isEmpty()) MsgWrite::Int(body, MsgTags::EndList, ObjectKinds::AcctList);
        ItemList::Encode(body, items, kind);
    });
}

// Decode of both replies. With items null (the header only) the read stops at the
// EndList after the accounts or at the first item.
template <class M, class Item> bool DecodeQueryReply(M& m, ItemList::List<Item>* items)
{
    return MsgBody::DecodeWithTable(m, M::Table(), [&](const MsgField& f, const char*& p, const char* end) {
        if (f.tag == MsgTags::Acct) {
            if (m.m_AcctList.size() >= MsgBody::MaxListItems) return -1;
            m.m_AcctList.append(MsgRead::Text(f));
            return 1;
        }
        if (!items && (f.tag == MsgTags::EndList || f.tag == MsgTags::BeginListItem)) {
            p = end; // the read ends here
            return 1;
        }
        if (f.tag == MsgTags::BeginListItem) return ItemList::DecodeOne(*items, p, end) ? 1 : -1;
        return 0;
    });
}

} // namespace

// ---------------------------------------------------------------- COrderQueryRplyMsg

COrderQueryRplyMsg::COrderQueryRplyMsg() : CBaseMsg(MsgTypes::OrderQueryRplyMsg) {}
COrderQueryRplyMsg::COrderQueryRplyMsg(CBaseMsg& received)
{
    TakeFrom(received);
}

const FieldTable<COrderQueryRplyMsg>& COrderQueryRplyMsg::Table()
{
    using M = COrderQueryRplyMsg;
    static const FieldTable<M> t{
        FInt(MsgTags::RqstRecordId, &M::m_RqstRecordId),
        FInt(MsgTags::RqstRecordCnt, &M::m_RqstRecordCnt),
        FChar(MsgTags::RqstType, &M::m_RqstType).UnsetChar('>'),
        FInt(MsgTags::Registering, &M::m_Registering).Unset(1),
        FText(MsgTags::Id, &M::m_Id),
        FFlag(MsgTags::Open, &M::m_Open).ReadOnPresence(),
    };
    return t;
}

void COrderQueryRplyMsg::Reset()
{
    Table().Reset(*this);
    m_AcctList.clear();
    m_OrderUpdateList.clear();
}

bool COrderQueryRplyMsg::Encode(QByteArray& out)
{
    return EncodeQueryReply(*this, m_OrderUpdateList, ObjectKinds::OrderUpdateItem, 200, out);
}

bool COrderQueryRplyMsg::Decode(const char*)
{
    return DecodeQueryReply(*this, &m_OrderUpdateList);
}

bool COrderQueryRplyMsg::DecodeHeader()
{
    return DecodeQueryReply<COrderQueryRplyMsg, COrderUpdateItem>(*this, nullptr);
}

// ---------------------------------------------------------------- CTradeQueryRplyMsg

CTradeQueryRplyMsg::CTradeQueryRplyMsg() : CBaseMsg(MsgTypes::TradeQueryRplyMsg) {}
CTradeQueryRplyMsg::CTradeQueryRplyMsg(CBaseMsg& received)
{
    TakeFrom(received);
}

const FieldTable<CTradeQueryRplyMsg>& CTradeQueryRplyMsg::Table()
{
    using M = CTradeQueryRplyMsg;
    static const FieldTable<M> t{
        FText(MsgTags::Date, &M::m_Date),
        FInt(MsgTags::RqstRecordId, &M::m_RqstRecordId),
        FInt(MsgTags::RqstRecordCnt, &M::m_RqstRecordCnt),
        FChar(MsgTags::RqstType, &M::m_RqstType).UnsetChar('>'),
        FInt(MsgTags::Registering, &M::m_Registering).Unset(1),
        FText(MsgTags::Id, &M::m_Id),
    };
    return t;
}

void CTradeQueryRplyMsg::Reset()
{
    Table().Reset(*this);
    m_AcctList.clear();
    m_TradeUpdateList.clear();
}

bool CTradeQueryRplyMsg::Encode(QByteArray& out)
{
    return EncodeQueryReply(*this, m_TradeUpdateList, ObjectKinds::TradeUpdateItem, 220, out);
}

bool CTradeQueryRplyMsg::Decode(const char*)
{
    return DecodeQueryReply(*this, &m_TradeUpdateList);
}

bool CTradeQueryRplyMsg::DecodeHeader()
{
    return DecodeQueryReply<CTradeQueryRplyMsg, CTradeUpdateItem>(*this, nullptr);
}
