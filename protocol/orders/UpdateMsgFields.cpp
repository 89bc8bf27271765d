#include "protocol/orders/UpdateMsgFields.h"

#include "protocol/framework/FieldTable.h"

const FieldTable<CUpdateMsgFields>& CUpdateMsgFields::Table()
{
    using M = CUpdateMsgFields;
    // Never destroyed: the update messages' tables are made from it, also when the first is
    // made after static destruction began.
    static const FieldTable<M>& t = *new FieldTable<M>{
        FChar(MsgTags::Action, &M::m_Action).UnsetChar('C').Always(),
        FInt(MsgTags::DbsNo, &M::m_DbsNo),
        FText(MsgTags::LogMsg, &M::m_LogMsg),
        FInt(MsgTags::LogRecordId, &M::m_LogRecordId),
        FChar(MsgTags::Type, &M::m_Type),
        FChar(MsgTags::SubType, &M::m_SubType),
        FInt(MsgTags::Flags, &M::m_Flags),
        FText(MsgTags::OriginPid, &M::m_OriginPid),
        FText(MsgTags::OriginHostName, &M::m_OriginHostName),
        FText(MsgTags::OriginIp, &M::m_OriginIp),
    };
    return t;
}
