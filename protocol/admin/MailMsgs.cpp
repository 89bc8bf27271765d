#include "protocol/admin/MailMsgs.h"

namespace {

const FieldTable<CMailMsg>& MailTable()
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

const FieldTable<CNewMailMsg>& NewMailTable()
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

const FieldTable<CMailListRqstMsg>& MailListRqstTable()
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

const FieldTable<CMailItem>& MailItemTable()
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

const FieldTable<CMailListRplyMsg>& MailListRplyTable()
{
    using M = CMailListRplyMsg;
    static const FieldTable<M> t{
        FText(MsgTags::Station, &M::m_Station),
        FChar(MsgTags::RqstType, &M::m_RqstType),
        FInt(MsgTags::RqstRecordCnt, &M::m_RqstRecordCnt),
    };
    return t;
}

} // namespace

// ---------------------------------------------------------------- CMailMsg

CMailMsg::CMailMsg() : CBaseMsg(MsgTypes::MailMsg) { Reset(); }

CMailMsg::CMailMsg(CBaseMsg& received)
{
    TakeFrom(received);
    Reset();
}

void CMailMsg::Reset() { MailTable().Reset(*this); }

bool CMailMsg::Encode(QByteArray& out) { return MsgBody::EncodeWithTable(*this, MailTable(), out); }

bool CMailMsg::Decode(const char*) { return MsgBody::DecodeWithTable(*this, MailTable()); }

// ---------------------------------------------------------------- CNewMailMsg

CNewMailMsg::CNewMailMsg() : CBaseMsg(MsgTypes::NewMailMsg) { Reset(); }

CNewMailMsg::CNewMailMsg(CBaseMsg& received)
{
    TakeFrom(received);
    Reset();
}

void CNewMailMsg::Reset() { NewMailTable().Reset(*this); }

bool CNewMailMsg::Encode(QByteArray& out) { return MsgBody::EncodeWithTable(*this, NewMailTable(), out); }

bool CNewMailMsg::Decode(const char*) { return MsgBody::DecodeWithTable(*this, NewMailTable()); }

// ---------------------------------------------------------------- CMailListRqstMsg

CMailListRqstMsg::CMailListRqstMsg() : CBaseMsg(MsgTypes::MailListRqstMsg)
{
    m_Compressed = true;
    Reset();
}

CMailListRqstMsg::CMailListRqstMsg(CBaseMsg& received)
{
    TakeFrom(received);
    Reset();
}

void CMailListRqstMsg::Reset() { MailListRqstTable().Reset(*this); }

bool CMailListRqstMsg::Encode(QByteArray& out)
{
    if (m_Object.isEmpty()) m_Object = m_Station + QStringLiteral("-S");
    return MsgBody::EncodePlainWithTable(*this, MailListRqstTable(), out);
}

bool CMailListRqstMsg::Decode(const char*) { return MsgBody::DecodePlainWithTable(*this, MailListRqstTable()); }

// ---------------------------------------------------------------- CMailItem

int CMailItem::Encode(QByteArray& out) const { return int(MailItemTable().Encode(*this, out)); }

int CMailItem::Decode(const char* p, const char* end)
{
    return MailItemTable().DecodeItem(*this, p, end, MsgTags::EndListItem);
}

// ---------------------------------------------------------------- CMailListRplyMsg

CMailListRplyMsg::CMailListRplyMsg() : CBaseMsg(MsgTypes::MailListRplyMsg) { Reset(); }

CMailListRplyMsg::CMailListRplyMsg(CBaseMsg& received)
{
    TakeFrom(received);
    Reset();
}

void CMailListRplyMsg::Reset()
{
    MailListRplyTable().Reset(*this);
    m_items.Clear();
}

bool CMailListRplyMsg::Encode(QByteArray& out)
{
    const qsizetype reserve = 100 * qsizetype(m_items.size());
    return MsgBody::EncodeWithTable(*this, MailListRplyTable(), out, [this, reserve](QByteArray& body) {
        body.reserve(body.size() + reserve);
        m_items.EncodeFramed(body, ListNames::MailItem);
    });
}

bool CMailListRplyMsg::Decode(const char*)
{
    // every begin field starts a mail entry, whatever its kind
    return MsgBody::DecodeWithTable(*this, MailListRplyTable(), [this](const MsgField& f, const char*& p, const char* end) {
        if (f.tag != MsgTags::BeginListItem) return 0;
        return MsgBody::DecodeItemInto(m_items, p, end);
    });
}
