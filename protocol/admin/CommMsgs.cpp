#include "protocol/admin/CommMsgs.h"

namespace {

const FieldTable<CCommItem>& CommItemTable()
{
    using M = CCommItem;
    static const FieldTable<M> t{
        FText(MsgTags::CommName, &M::m_CommName),
        FText(MsgTags::CommGroupId, &M::m_CommGroupId),
        FText(MsgTags::Description, &M::m_Description),
        FDouble(MsgTags::Rate, &M::m_Rate),
        FChar(MsgTags::Unit, &M::m_Unit),
        FDouble(MsgTags::Min, &M::m_Min),
        FDouble(MsgTags::Max, &M::m_Max),
        FDouble(MsgTags::Addition, &M::m_Addition),
        FFlag(MsgTags::PassThru, &M::m_PassThru),
        FInt(MsgTags::Flags, &M::m_Flags),
    };
    return t;
}

const FieldTable<CCommListRqstMsg>& CommListRqstTable()
{
    using M = CCommListRqstMsg;
    static const FieldTable<M> t{FText(MsgTags::Station, &M::m_Station)};
    return t;
}

const FieldTable<CCommListRplyMsg>& CommListRplyTable()
{
    using M = CCommListRplyMsg;
    static const FieldTable<M> t{FText(MsgTags::Station, &M::m_Station)};
    return t;
}

const FieldTable<CCommMaintRplyMsg>& CommMaintRplyTable()
{
    using M = CCommMaintRplyMsg;
    static const FieldTable<M> t{
        FInt(MsgTags::Result, &M::m_Result),
        FChar(MsgTags::Action, &M::m_Action),
        FText(MsgTags::CommName, &M::m_CommName),
        FText(MsgTags::CommGroupId, &M::m_CommGroupId),
        FText(MsgTags::Description, &M::m_Description),
        FDouble(MsgTags::Rate, &M::m_Rate),
        FChar(MsgTags::Unit, &M::m_Unit),
        FDouble(MsgTags::Min, &M::m_Min),
        FDouble(MsgTags::Max, &M::m_Max),
        FDouble(MsgTags::Addition, &M::m_Addition),
        FFlag(MsgTags::PassThru, &M::m_PassThru).ReadOnPresence(),
        FInt(MsgTags::Flags, &M::m_Flags),
        FText(MsgTags::Text, &M::m_Text),
    };
    return t;
}

} // namespace

// ---------------------------------------------------------------- CCommItem

int CCommItem::Encode(QByteArray& out) const { return int(CommItemTable().Encode(*this, out)); }

int CCommItem::Decode(const char* p, const char* end)
{
    return CommItemTable().DecodeItem(*this, p, end, MsgTags::EndListItem);
}

// ---------------------------------------------------------------- CCommListRqstMsg

CCommListRqstMsg::CCommListRqstMsg() : CBaseMsg(MsgTypes::CommListRqstMsg) { Reset(); }

CCommListRqstMsg::CCommListRqstMsg(CBaseMsg& received)
{
    TakeFrom(received);
    Reset();
}

void CCommListRqstMsg::Reset() { CommListRqstTable().Reset(*this); }

bool CCommListRqstMsg::Encode(QByteArray& out)
{
    if (m_Object.isEmpty()) m_Object = m_Station + QStringLiteral("-S");
    return MsgBody::EncodeWithTable(*this, CommListRqstTable(), out);
}

bool CCommListRqstMsg::Decode(const char*) { return MsgBody::DecodeWithTable(*this, CommListRqstTable()); }

// ---------------------------------------------------------------- CCommListRplyMsg

CCommListRplyMsg::CCommListRplyMsg() : CBaseMsg(MsgTypes::CommListRplyMsg)
{
    m_Compressed = true;
    Reset();
}

CCommListRplyMsg::CCommListRplyMsg(CBaseMsg& received)
{
    TakeFrom(received);
    Reset();
}

void CCommListRplyMsg::Reset()
{
    CommListRplyTable().Reset(*this);
    m_items.Clear();
}

bool CCommListRplyMsg::Encode(QByteArray& out)
{
    const qsizetype reserve = 64 * qsizetype(m_items.size());
    return MsgBody::EncodeWithTable(*this, CommListRplyTable(), out, [this, reserve](QByteArray& body) {
        body.reserve(body.size() + reserve);
        m_items.EncodeFramed(body, ListNames::CommItem);
    });
}

bool CCommListRplyMsg::Decode(const char*)
{
    // every begin field starts a commission entry, whatever its kind
    return MsgBody::DecodeWithTable(*this, CommListRplyTable(), [this](const MsgField& f, const char*& p, const char* end) {
        if (f.tag != MsgTags::BeginListItem) return 0;
        return MsgBody::DecodeItemInto(m_items, p, end);
    });
}

// ---------------------------------------------------------------- CCommMaintRplyMsg

CCommMaintRplyMsg::CCommMaintRplyMsg() : CBaseMsg(MsgTypes::CommMaintRplyMsg) { Reset(); }

CCommMaintRplyMsg::CCommMaintRplyMsg(CBaseMsg& received)
{
    TakeFrom(received);
    Reset();
}

void CCommMaintRplyMsg::Reset() { CommMaintRplyTable().Reset(*this); }

bool CCommMaintRplyMsg::Encode(QByteArray& out) { return MsgBody::EncodeWithTable(*this, CommMaintRplyTable(), out); }

bool CCommMaintRplyMsg::Decode(const char*) { return MsgBody::DecodeWithTable(*this, CommMaintRplyTable()); }
