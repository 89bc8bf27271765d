#include "protocol/records/AllocMsgs.h"

#include "protocol/framework/FieldTable.h"

// OpenClose goes ahead of PutCall.
const FieldTable<CTradeAllocItem>& CTradeAllocItem::Table()
{
    using I = CTradeAllocItem;
    static const FieldTable<I> t{
        FText(MsgTags::Acct, &I::m_Acct),
        FText(MsgTags::Sym, &I::m_Sym),
        FChar(MsgTags::Side, &I::m_Side),
        FInt(MsgTags::Qty, &I::m_Qty),
        FDouble(MsgTags::ExecPrice, &I::m_ExecPrice).Precision(15),
        FText(MsgTags::Dest, &I::m_Dest),
        FText(MsgTags::CommName, &I::m_CommName),
        FChar(MsgTags::CommType, &I::m_CommType),
        FDouble(MsgTags::CommRate, &I::m_CommRate),
        FText(MsgTags::BoAcct, &I::m_BoAcct),
        FInt(MsgTags::Flags, &I::m_Flags),
        FText(MsgTags::Currency, &I::m_Currency),
        FText(MsgTags::Underlying, &I::m_Underlying),
        FText(MsgTags::Maturity, &I::m_Maturity),
        FDouble(MsgTags::StrikePrice, &I::m_StrikePrice),
        FChar(MsgTags::OpenClose, &I::m_OpenClose),
        FChar(MsgTags::PutCall, &I::m_PutCall),
        FChar(MsgTags::CoverUncover, &I::m_CoverUncover),
    };
    return t;
}

CTradeAllocRqstMsg::CTradeAllocRqstMsg() : CBaseMsg(MsgTypes::TradeAllocRqstMsg) {}

const FieldTable<CTradeAllocRqstMsg>& CTradeAllocRqstMsg::Table()
{
    using M = CTradeAllocRqstMsg;
    static const FieldTable<M> t{
        FText(MsgTags::Acct, &M::m_Acct),
        FFlag(MsgTags::OldClear, &M::m_OldClear).ReadOnPresence(),
        FFlag(MsgTags::NewClear, &M::m_NewClear).ReadOnPresence(),
        FText(MsgTags::OriginPid, &M::m_OriginPid),
        FText(MsgTags::OriginHostName, &M::m_OriginHostName),
        FText(MsgTags::OriginIp, &M::m_OriginIp),
        FChar(MsgTags::Source, &M::m_Source),
        FText(MsgTags::Text, &M::m_Text),
    };
    return t;
}

const FieldTable<CAcctAllocItem>& CAcctAllocItem::Table()
{
    using I = CAcctAllocItem;
    static const FieldTable<I> t{
        FText(MsgTags::Parent, &I::m_Parent),
        FText(MsgTags::Child, &I::m_Child),
        FDouble(MsgTags::Rate, &I::m_Rate),
    };
    return t;
}

CAcctAllocListRplyMsg::CAcctAllocListRplyMsg() : CBaseMsg(MsgTypes::AcctAllocListRplyMsg) {}

// The reply has no fields of its own: only its unframed entries.
const FieldTable<CAcctAllocListRplyMsg>& CAcctAllocListRplyMsg::Table()
{
    static const FieldTable<CAcctAllocListRplyMsg> t{std::initializer_list<FieldDef<CAcctAllocListRplyMsg>>{}};
    return t;
}

// ---------------------------------------------------------------- CTradeAllocItem

ORVIX_LIST_ITEM_TABLE_CODING(CTradeAllocItem)

// ---------------------------------------------------------------- CTradeAllocRqstMsg

CTradeAllocRqstMsg::CTradeAllocRqstMsg(CBaseMsg& received)
{
    TakeFrom(received);
}

bool CTradeAllocRqstMsg::Encode(QByteArray& out)
{
    if (m_Object.isEmpty()) m_Object = m_Acct;
    auto lists = [this](QByteArray& body) {
        body.reserve(body.size() + 128 * m_AllocItems.size());
        for (qint32 id : m_OrderRecordId)
            MsgWrite::Int(body, MsgTags::OrderRecordId, id);
        for (const CTradeAllocItem& i : m_AllocItems)
            MsgBody::EncodeFramedItem(body, i, ListNames::TradeAllocItem);
    };
    return MsgBody::EncodeWithTable(*this, Table(), out, lists);
}

bool CTradeAllocRqstMsg::Decode(const char*)
{
    auto lists = [this](const MsgField& f, const char*& p, const char* end) {
        switch (f.tag) {
        case MsgTags::OrderRecordId:
            if (m_OrderRecordId.size() >= MsgBody::MaxListItems) return -1;
            m_OrderRecordId.append(MsgRead::Int(f));
            return 1;
        case MsgTags::BeginListItem: return MsgBody::DecodeItemInto(m_AllocItems, p, end);
        default: return 0;
        }
    };
    return MsgBody::DecodeWithTable(*this, Table(), lists);
}

// ---------------------------------------------------------------- CAcctAllocListRplyMsg

CAcctAllocListRplyMsg::CAcctAllocListRplyMsg(CBaseMsg& received)
{
    TakeFrom(received);
}

bool CAcctAllocListRplyMsg::Encode(QByteArray& out)
{
    auto entries = [this](QByteArray& body) {
        body.reserve(body.size() + 50 * m_AllocItems.size());
        for (const CAcctAllocItem& i : m_AllocItems) {
            // Without its Parent an entry cannot start on the wire: its Child and Rate
            // would land on the entry before it, so it is left out.
            if (!i.m_Parent.isEmpty()) CAcctAllocItem::Table().Encode(i, body);
        }
    };
    return MsgBody::EncodeWithTable(*this, Table(), out, entries);
}

bool CAcctAllocListRplyMsg::Decode(const char*)
{
    // Every Parent starts an entry; Child and Rate before the first one are dropped.
    auto entries = [this](const MsgField& f, const char*&, const char*) {
        if (f.tag == MsgTags::Parent) {
            if (m_AllocItems.size() >= MsgBody::MaxListItems) return -1;
            m_AllocItems.append(CAcctAllocItem());
        } else if (f.tag != MsgTags::Child && f.tag != MsgTags::Rate) {
            return 0;
        }
        if (!m_AllocItems.isEmpty()) CAcctAllocItem::Table().Decode(m_AllocItems.last(), f);
        return 1;
    };
    return MsgBody::DecodeWithTable(*this, Table(), entries);
}
