/*
 * Codes the request for a station's destinations and the reply that lists them. The tables cover
 * the plain fields; the reply's list does not fit a table, so Encode and Decode each pass a lambda
 * that handles the entries. Both lambdas use the kind PropDestItem, which is how a written entry
 * is recognised again on reading.
 */
#include "protocol/records/PropDestMsgs.h"

#include "protocol/framework/FieldTable.h"

const FieldTable<CPropDestItem>& CPropDestItem::Table()
{
    using I = CPropDestItem;
    static const FieldTable<I> t{
        FText(MsgTags::Dest, &I::m_Dest),         FText(MsgTags::Description, &I::m_Description),
        FChar(MsgTags::Type, &I::m_Type),         FChar(MsgTags::Instrument, &I::m_Instrument),
        FText(MsgTags::RealDest, &I::m_RealDest), FText(MsgTags::OrderTime, &I::m_OrderTime),
        FText(MsgTags::DestType, &I::m_DestType), FText(MsgTags::Currency, &I::m_Currency),
        FInt(MsgTags::Flags, &I::m_Flags),        FInt(MsgTags::Region, &I::m_Region),
    };
    return t;
}

CPropDestListRqstMsg::CPropDestListRqstMsg() : CBaseMsg(MsgTypes::PropDestListRqstMsg) {}
void CPropDestListRqstMsg::Reset()
{
    // Written by hand, so a field added to the request must be cleared here as well as entered in
    // the table.
    m_Station.clear();
}

const FieldTable<CPropDestListRqstMsg>& CPropDestListRqstMsg::Table()
{
    using M = CPropDestListRqstMsg;
    static const FieldTable<M> t{
        FText(MsgTags::Station, &M::m_Station),
    };
    return t;
}

CPropDestListRplyMsg::CPropDestListRplyMsg() : CBaseMsg(MsgTypes::PropDestListRplyMsg) {}

const FieldTable<CPropDestListRplyMsg>& CPropDestListRplyMsg::Table()
{
    using M = CPropDestListRplyMsg;
    static const FieldTable<M> t{
        FText(MsgTags::Station, &M::m_Station),
    };
    return t;
}

// ---------------------------------------------------------------- CPropDestItem

ORVIX_LIST_ITEM_TABLE_CODING(CPropDestItem)

// ---------------------------------------------------------------- CPropDestListRqstMsg

CPropDestListRqstMsg::CPropDestListRqstMsg(CBaseMsg& received)
{
    TakeFrom(received);
}

bool CPropDestListRqstMsg::Encode(QByteArray& out)
{
    return MsgBody::EncodeWithTable(*this, Table(), out);
}

ORVIX_TABLE_DECODE(CPropDestListRqstMsg)

// ---------------------------------------------------------------- CPropDestListRplyMsg

CPropDestListRplyMsg::CPropDestListRplyMsg(CBaseMsg& received)
{
    TakeFrom(received);
}

bool CPropDestListRplyMsg::Encode(QByteArray& out)
{
    auto items = [this](QByteArray& body) {
        // Only a size estimate of 150 bytes per entry: 4 entries ask for 600 bytes on top of what
        // the body holds. Longer entries still fit, as QByteArray grows when needed.
        body.reserve(body.size() + 150 * m_Dests.size());
        for (const CPropDestItem& d : m_Dests)
            MsgBody::EncodeFramedItem(body, d, ListNames::PropDestItem);
    };
    return MsgBody::EncodeWithTable(*this, Table(), out, items);
}

bool CPropDestListRplyMsg::Decode(const char*)
{
    // On entry p stands just after the field f. The result tells how much the lambda consumed.
    auto items = [this](const MsgField& f, const char*& p, const char* end) {
        // 0 means that nothing was consumed, since the field does not open a list entry.
        if (f.tag != MsgTags::BeginListItem) return 0;
        // The kind has to be checked before reading, because the entry's tags, such as Type or
        // Flags, could just as well occur in an entry of another kind.
        if (MsgRead::Int(f) == ListNames::PropDestItem) return MsgBody::DecodeItemInto(m_Dests, p, end);
        // An item of another kind is passed over whole: its fields never land on the reply's own.
        return MsgBody::PassItem(p, end);
    };
    return MsgBody::DecodeWithTable(*this, Table(), items);
}
