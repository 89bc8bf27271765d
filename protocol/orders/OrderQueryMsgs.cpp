#include "protocol/orders/OrderQueryMsgs.h"

#include "protocol/framework/FieldTable.h"

const FieldTable<CQueryRplyFields>& CQueryRplyFields::Table()
{
    using M = CQueryRplyFields;
    static const FieldTable<M> t{
        FInt(MsgTags::RqstRecordId, &M::m_RqstRecordId),
        FInt(MsgTags::RqstRecordCnt, &M::m_RqstRecordCnt),
        FChar(MsgTags::RqstType, &M::m_RqstType).UnsetChar('>'),
        FInt(MsgTags::Registering, &M::m_Registering).Unset(1),
        FText(MsgTags::Id, &M::m_Id),
    };
    return t;
}

const FieldTable<COrderQueryRplyMsg>& COrderQueryRplyMsg::Table()
{
    using M = COrderQueryRplyMsg;
    static const FieldTable<M> t({FFlag(MsgTags::Open, &M::m_Open).ReadOnPresence()}, CQueryRplyFields::Table(),
                                 {MsgTags::RqstRecordId, MsgTags::RqstRecordCnt, MsgTags::RqstType,
                                  MsgTags::Registering, MsgTags::Id, MsgTags::Open});
    return t;
}

const FieldTable<CTradeQueryRplyMsg>& CTradeQueryRplyMsg::Table()
{
    using M = CTradeQueryRplyMsg;
    static const FieldTable<M> t({FText(MsgTags::Date, &M::m_Date)}, CQueryRplyFields::Table(),
                                 {MsgTags::Date, MsgTags::RqstRecordId, MsgTags::RqstRecordCnt, MsgTags::RqstType,
                                  MsgTags::Registering, MsgTags::Id});
    return t;
}
