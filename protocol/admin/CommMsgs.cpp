#include "protocol/admin/CommMsgs.h"

const FieldTable<CCommFields>& CCommFields::Table()
{
    using M = CCommFields;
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

const FieldTable<CCommItem>& CCommItem::Table()
{
    static const FieldTable<CCommItem> t(CCommFields::Table());
    return t;
}

const FieldTable<CCommListRqstMsg>& CCommListRqstMsg::Table()
{
    using M = CCommListRqstMsg;
    static const FieldTable<M> t{FText(MsgTags::Station, &M::m_Station)};
    return t;
}

const FieldTable<CCommListRplyMsg>& CCommListRplyMsg::Table()
{
    using M = CCommListRplyMsg;
    static const FieldTable<M> t{FText(MsgTags::Station, &M::m_Station)};
    return t;
}

const FieldTable<CCommMaintRplyMsg>& CCommMaintRplyMsg::Table()
{
    using M = CCommMaintRplyMsg;
    static const FieldTable<M> t(
        {
            FInt(MsgTags::Result, &M::m_Result),
            FChar(MsgTags::Action, &M::m_Action),
            FFlag(MsgTags::PassThru, &M::m_PassThru).ReadOnPresence(),
            FText(MsgTags::Text, &M::m_Text),
        },
        CCommFields::Table(),
        {MsgTags::Result, MsgTags::Action, MsgTags::CommName, MsgTags::CommGroupId, MsgTags::Description, MsgTags::Rate,
         MsgTags::Unit, MsgTags::Min, MsgTags::Max, MsgTags::Addition, MsgTags::PassThru, MsgTags::Flags,
         MsgTags::Text});
    return t;
}

// ---------------------------------------------------------------- CCommItem

ORVIX_LIST_ITEM_TABLE_CODING(CCommItem)

// ---------------------------------------------------------------- CCommListRqstMsg

CCommListRqstMsg::CCommListRqstMsg() : CBaseMsg(MsgTypes::CommListRqstMsg) { Reset(); }

ORVIX_MESSAGE_FROM_RECEIVED(CCommListRqstMsg)

void CCommListRqstMsg::Reset() { Table().Reset(*this); }

bool CCommListRqstMsg::Encode(QByteArray& out)
{
    if (m_Object.isEmpty()) m_Object = m_Station + QStringLiteral("-S");
    return MsgBody::EncodeWithTable(*this, Table(), out);
}

bool CCommListRqstMsg::Decode(const char*) { return MsgBody::DecodeWithTable(*this, Table()); }

// ---------------------------------------------------------------- CCommListRplyMsg

CCommListRplyMsg::CCommListRplyMsg() : CBaseMsg(MsgTypes::CommListRplyMsg)
{
    m_Compressed = true;
    Reset();
}

ORVIX_MESSAGE_FROM_RECEIVED(CCommListRplyMsg)

void CCommListRplyMsg::Reset()
{
    Table().Reset(*this);
    m_items.Clear();
}

bool CCommListRplyMsg::Encode(QByteArray& out)
{
    const qsizetype reserve = 64 * qsizetype(m_items.size());
    return MsgBody::EncodeWithTable(*this, Table(), out, [this, reserve](QByteArray& body) {
        body.reserve(body.size() + reserve);
        m_items.EncodeFramed(body, ListNames::CommItem);
    });
}

bool CCommListRplyMsg::Decode(const char*)
{
    // every begin field starts a commission entry, whatever its kind
    return MsgBody::DecodeWithItems(*this, Table(), m_items);
}

// ---------------------------------------------------------------- CCommMaintRplyMsg

CCommMaintRplyMsg::CCommMaintRplyMsg() : CBaseMsg(MsgTypes::CommMaintRplyMsg) { Reset(); }

ORVIX_MESSAGE_FROM_RECEIVED(CCommMaintRplyMsg)

void CCommMaintRplyMsg::Reset() { Table().Reset(*this); }

bool CCommMaintRplyMsg::Encode(QByteArray& out) { return MsgBody::EncodeWithTable(*this, Table(), out); }

bool CCommMaintRplyMsg::Decode(const char*) { return MsgBody::DecodeWithTable(*this, Table()); }
