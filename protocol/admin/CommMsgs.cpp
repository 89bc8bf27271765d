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

// ---------------------------------------------------------------- CCommMaintRplyMsg

CCommMaintRplyMsg::CCommMaintRplyMsg() : CBaseMsg(MsgTypes::CommMaintRplyMsg) { Reset(); }

ORVIX_MESSAGE_FROM_RECEIVED(CCommMaintRplyMsg)

void CCommMaintRplyMsg::Reset() { Table().Reset(*this); }

bool CCommMaintRplyMsg::Encode(QByteArray& out) { return MsgBody::EncodeWithTable(*this, Table(), out); }

bool CCommMaintRplyMsg::Decode(const char*) { return MsgBody::DecodeWithTable(*this, Table()); }
