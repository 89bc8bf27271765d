#include "protocol/admin/MailMsgs.h"

const FieldTable<CMailMsg>& CMailMsg::Table()
{
    using M = CMailMsg;
    static const FieldTable<M> t{
        FText(MsgTags::Text, &M::m_Text),
        FText(MsgTags::Time, &M::m_Time),
        FText(MsgTags::Station, &M::m_Station),
        FChar(MsgTags::StationType, &M::m_StationType),
        FText(MsgTags::OriginPid, &M::m_OriginPid),
        FInt(MsgTags::Flags, &M::m_Flags),
        FTextList(MsgTags::StationList, &M::m_StationList),
    };
    return t;
}

const FieldTable<CNewMailMsg>& CNewMailMsg::Table()
{
    using M = CNewMailMsg;
    static const FieldTable<M> t{
        FText(MsgTags::Id, &M::m_Id),
        FTextList(MsgTags::Station, &M::m_Station),
        FChar(MsgTags::StationType, &M::m_StationType),
        FText(MsgTags::Text, &M::m_Text),
        FText(MsgTags::Time, &M::m_Time),
        FInt(MsgTags::Flags, &M::m_Flags),
        FFlag(MsgTags::Propagate, &M::m_Propagate).UnsetFlag(true).Always().ReadFirstChar(),
        FText(MsgTags::OriginPid, &M::m_OriginPid),
        FText(MsgTags::OriginHostName, &M::m_OriginHostName),
        FText(MsgTags::OriginIp, &M::m_OriginIp),
    };
    return t;
}

// RqstType and RecordCnt are written whenever not 0: not the paged lists' fields (PagedListFields.h).
const FieldTable<CMailListRqstMsg>& CMailListRqstMsg::Table()
{
    using M = CMailListRqstMsg;
    static const FieldTable<M> t{
        FText(MsgTags::Station, &M::m_Station),
        FChar(MsgTags::RqstType, &M::m_RqstType),
        FInt(MsgTags::RecordCnt, &M::m_RecordCnt),
        FInt(MsgTags::RecordId, &M::m_RecordId),
    };
    return t;
}

const FieldTable<CMailItem>& CMailItem::Table()
{
    using M = CMailItem;
    static const FieldTable<M> t{
        FText(MsgTags::Text, &M::m_Text),
        FText(MsgTags::Time, &M::m_Time),
        FText(MsgTags::Station, &M::m_Station),
        FChar(MsgTags::StationType, &M::m_StationType),
        FInt(MsgTags::RecordId, &M::m_RecordId),
        FText(MsgTags::OriginPid, &M::m_OriginPid),
    };
    return t;
}

const FieldTable<CMailListKey>& CMailListKey::Table()
{
    using M = CMailListKey;
    static const FieldTable<M> t{
        FText(MsgTags::Station, &M::m_Station),
        FChar(MsgTags::RqstType, &M::m_RqstType),
        FInt(MsgTags::RqstRecordCnt, &M::m_RqstRecordCnt),
    };
    return t;
}

// ---------------------------------------------------------------- CMailMsg

CMailMsg::CMailMsg() : CBaseMsg(MsgTypes::MailMsg) { Reset(); }

ORVIX_MESSAGE_FROM_RECEIVED(CMailMsg)

void CMailMsg::Reset() { Table().Reset(*this); }

bool CMailMsg::Encode(QByteArray& out) { return MsgBody::EncodeWithTable(*this, Table(), out); }

bool CMailMsg::Decode(const char*) { return MsgBody::DecodeWithTable(*this, Table()); }

// ---------------------------------------------------------------- CNewMailMsg

CNewMailMsg::CNewMailMsg() : CBaseMsg(MsgTypes::NewMailMsg) { Reset(); }

ORVIX_MESSAGE_FROM_RECEIVED(CNewMailMsg)

void CNewMailMsg::Reset() { Table().Reset(*this); }

bool CNewMailMsg::Encode(QByteArray& out) { return MsgBody::EncodeWithTable(*this, Table(), out); }

bool CNewMailMsg::Decode(const char*) { return MsgBody::DecodeWithTable(*this, Table()); }

// ---------------------------------------------------------------- CMailListRqstMsg

CMailListRqstMsg::CMailListRqstMsg() : CBaseMsg(MsgTypes::MailListRqstMsg)
{
    m_Compressed = true;
    Reset();
}

ORVIX_MESSAGE_FROM_RECEIVED(CMailListRqstMsg)

void CMailListRqstMsg::Reset() { Table().Reset(*this); }

bool CMailListRqstMsg::Encode(QByteArray& out)
{
    if (m_Object.isEmpty()) m_Object = m_Station + QStringLiteral("-S");
    return MsgBody::EncodePlainWithTable(*this, Table(), out);
}

bool CMailListRqstMsg::Decode(const char*) { return MsgBody::DecodePlainWithTable(*this, Table()); }

// ---------------------------------------------------------------- CMailItem

ORVIX_LIST_ITEM_TABLE_CODING(CMailItem)
