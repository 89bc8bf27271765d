/*
 * Codes the request that creates or removes a one-cancels-other group. Its own fields go through
 * one table and its items through another: Encode passes a callback that frames each item, and
 * Decode one that appends the items it meets to m_OcoItems.
 */
#include "protocol/orders/OcoMsgs.h"

#include "protocol/framework/FieldTable.h"

const FieldTable<COcoItem>& COcoItem::Table()
{
    using I = COcoItem;
    // 'E' is the unset value of Instrument, yet Always() has it written too, so even an item with
    // both ids at 0 carries a field.
    static const FieldTable<I> t{
        FChar(MsgTags::Instrument, &I::m_Instrument).UnsetChar('E').Always(),
        FInt(MsgTags::OrderRecordId, &I::m_OrderRecordId),
        FInt(MsgTags::OcoId, &I::m_OcoId),
    };
    return t;
}

COcoMaintRqstMsg::COcoMaintRqstMsg() : CBaseMsg(MsgTypes::OcoMaintRqstMsg) {}

const FieldTable<COcoMaintRqstMsg>& COcoMaintRqstMsg::Table()
{
    using M = COcoMaintRqstMsg;
    static const FieldTable<M> t{
        FText(MsgTags::Acct, &M::m_Acct),
        FChar(MsgTags::Action, &M::m_Action),
        FInt(MsgTags::Flags, &M::m_Flags),
        FText(MsgTags::OriginPid, &M::m_OriginPid),
        FText(MsgTags::OriginHostName, &M::m_OriginHostName),
        FText(MsgTags::OriginIp, &M::m_OriginIp),
    };
    return t;
}

// ---------------------------------------------------------------- COcoItem

ORVIX_LIST_ITEM_TABLE_CODING(COcoItem)

// ---------------------------------------------------------------- COcoMaintRqstMsg

COcoMaintRqstMsg::COcoMaintRqstMsg(CBaseMsg& received)
{
    TakeFrom(received);
}

bool COcoMaintRqstMsg::Encode(QByteArray& out)
{
    // The account becomes the Object only when none is set, and before the message is written.
    if (m_Object.isEmpty()) m_Object = m_Acct;
    auto items = [this](QByteArray& body) {
        // Room for 64 bytes an item, so 10 items reserve 640 beyond the present size. It only
        // saves reallocations; longer items still fit.
        body.reserve(body.size() + 64 * m_OcoItems.size());
        for (const COcoItem& i : m_OcoItems)
            MsgBody::EncodeFramedItem(body, i, ListNames::OcoItem);
    };
    return MsgBody::EncodeWithTable(*this, Table(), out, items);
}

bool COcoMaintRqstMsg::Decode(const char*)
{
    auto items = [this](const MsgField& f, const char*& p, const char* end) {
        // Only a BeginListItem opens an item, and its kind isn't checked. For other tags the
        // callback returns 0 and leaves p where it was.
        return f.tag == MsgTags::BeginListItem ? MsgBody::DecodeItemInto(m_OcoItems, p, end) : 0;
    };
    return MsgBody::DecodeWithTable(*this, Table(), items);
}
