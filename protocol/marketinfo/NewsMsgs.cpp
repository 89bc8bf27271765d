#include "protocol/marketinfo/NewsMsgs.h"

#include <type_traits>

#include "protocol/framework/FieldTable.h"
#include "protocol/MsgFactory.h"
#include "protocol/framework/ServerObjects.h"

namespace {

// The headline item and the streamed headline: the same fields in the same order;
// the streamed headline writes its entitlement unsigned.
template <class C> const FieldTable<C>& HeadlineTable()
{
    static const FieldTable<C> t{
        [] {
            if constexpr (std::is_base_of_v<NewsHeadlineFields<quint32>, C>)
                return FUInt<C>(MsgTags::QuoteEntitlement0, &C::m_QuoteEntitlement0).Unset(127).Always();
            else
                return FInt<C>(MsgTags::QuoteEntitlement0, &C::m_QuoteEntitlement0).Unset(127).Always();
        }(),
        FText<C>(MsgTags::Service, &C::m_Service),
        FText<C>(MsgTags::Date, &C::m_Date),
        FText<C>(MsgTags::SeqNo, &C::m_SeqNo),
        FText<C>(MsgTags::Time, &C::m_Time),
        FFlag<C>(MsgTags::Hot, &C::m_Hot).ReadOnPresence(),
        FTextList<C>(MsgTags::Key, &C::m_Key),
        FChar<C>(MsgTags::QuoteType, &C::m_QuoteType),
        FText<C>(MsgTags::Text, &C::m_Text),
    };
    return t;
}

// The headline request, and the reply's copy of it.
template <class C> const FieldTable<C>& HeadlineRqstTable()
{
    static const FieldTable<C> t{
        FText<C>(MsgTags::Key, &C::m_Key),
        FChar<C>(MsgTags::QuoteType, &C::m_QuoteType),
        FText<C>(MsgTags::Service, &C::m_Service),
        FText<C>(MsgTags::Date, &C::m_Date),
        FText<C>(MsgTags::NewsSource, &C::m_NewsSource),
        FFlag<C>(MsgTags::Hot, &C::m_Hot).ReadOnPresence(),
        FInt<C>(MsgTags::RqstRecordCnt, &C::m_RqstRecordCnt),
    };
    return t;
}

} // namespace

const FieldTable<CNewsStoryRqstMsg>& CNewsStoryRqstMsg::Table()
{
    using M = CNewsStoryRqstMsg;
    static const FieldTable<M> t{
        FText(MsgTags::Service, &M::m_Service),
        FText(MsgTags::Date, &M::m_Date),
        FText(MsgTags::SeqNo, &M::m_SeqNo),
        FInt(MsgTags::Flags, &M::m_Flags),
    };
    return t;
}

const FieldTable<CNewsStoryRplyMsg>& CNewsStoryRplyMsg::Table()
{
    using M = CNewsStoryRplyMsg;
    static const FieldTable<M> t{
        FText(MsgTags::Service, &M::m_Service),
        FText(MsgTags::Date, &M::m_Date),
        FText(MsgTags::SeqNo, &M::m_SeqNo),
        FText(MsgTags::Time, &M::m_Time),
        FFlag(MsgTags::Hot, &M::m_Hot).ReadOnPresence(),
        FText(MsgTags::NewsSource, &M::m_NewsSource),
        FText(MsgTags::OrigSource, &M::m_OrigSource),
        FChar(MsgTags::TempPerm, &M::m_TempPerm),
        FInt(MsgTags::HeadlineLen, &M::m_HeadlineLen),
        FTextList(MsgTags::Key, &M::m_Key),
        FText(MsgTags::Text, &M::m_Text),
        FInt(MsgTags::Flags, &M::m_Flags),
    };
    return t;
}

// ---------------------------------------------------------------- CNewsHeadlineItem

const FieldTable<CNewsHeadlineItem>& CNewsHeadlineItem::Table()
{
    return HeadlineTable<CNewsHeadlineItem>();
}

ORVIX_TABLE_RESET(CNewsHeadlineItem)

ORVIX_LIST_ITEM_TABLE_CODING(CNewsHeadlineItem)

// ---------------------------------------------------------------- CNewsHeadlineRqstMsg

const FieldTable<CNewsHeadlineRqstMsg>& CNewsHeadlineRqstMsg::Table()
{
    return HeadlineRqstTable<CNewsHeadlineRqstMsg>();
}

// ---------------------------------------------------------------- CNewsHeadlineRplyMsg

const FieldTable<CNewsHeadlineRplyMsg>& CNewsHeadlineRplyMsg::Table()
{
    return HeadlineRqstTable<CNewsHeadlineRplyMsg>();
}

CNewsHeadlineRplyMsg::CNewsHeadlineRplyMsg() : CBaseMsg(MsgTypes::NewsHeadlineRplyMsg)
{
    m_Compressed = true;
}

CNewsHeadlineRplyMsg::CNewsHeadlineRplyMsg(CBaseMsg& received)
{
    TakeFrom(received);
}

void CNewsHeadlineRplyMsg::Reset()
{
    Table().Reset(*this);
    m_Items.Clear();
}

bool CNewsHeadlineRplyMsg::Encode(QByteArray& out)
{
    return MsgBody::EncodeWithTable(*this, Table(), out, [this](QByteArray& body) {
        m_Items.EncodeFramed(body, ObjectKinds::NewsHeadlineItem);
    });
}

bool CNewsHeadlineRplyMsg::Decode(const char*)
{
    return MsgBody::DecodeWithItems(*this, Table(), m_Items);
}

// ---------------------------------------------------------------- CNewsStoryRplyMsg

CNewsStoryRplyMsg::CNewsStoryRplyMsg() : CBaseMsg(MsgTypes::NewsStoryRplyMsg)
{
    m_Compressed = true;
}

CNewsStoryRplyMsg::CNewsStoryRplyMsg(CBaseMsg& received)
{
    TakeFrom(received);
}

ORVIX_TABLE_RESET(CNewsStoryRplyMsg)

bool CNewsStoryRplyMsg::Encode(QByteArray& out)
{
    return MsgBody::EncodeWithTable(*this, Table(), out);
}

bool CNewsStoryRplyMsg::Decode(const char*)
{
    return MsgBody::DecodeWithTable(*this, Table(), Frame::NewsStoryValueLimit);
}

// ---------------------------------------------------------------- CNewsHeadlineMsg

const FieldTable<CNewsHeadlineMsg>& CNewsHeadlineMsg::Table()
{
    return HeadlineTable<CNewsHeadlineMsg>();
}

bool CNewsHeadlineMsg::Encode(QByteArray& out)
{
    if (m_Object.isEmpty()) m_Object = ServerObjects::News();
    return CPlainTableMsg::Encode(out);
}
