/*
 * Builds, once on first use, the field tables of a paged request and of its reply.
 */
#include "protocol/framework/PagedListFields.h"

#include "protocol/framework/FieldTable.h"

const FieldTable<CPagedListRqstFields>& CPagedListRqstFields::Table()
{
    using M = CPagedListRqstFields;
    static const FieldTable<M> t{
        FText(MsgTags::Station, &M::m_Station),
        FChar(MsgTags::RqstType, &M::m_RqstType).UnsetChar('>'),
        FInt(MsgTags::RecordId, &M::m_RecordId),
        FInt(MsgTags::RecordCnt, &M::m_RecordCnt).Unset(INT_MAX),
    };
    return t;
}

const FieldTable<CPagedListRplyFields>& CPagedListRplyFields::Table()
{
    using M = CPagedListRplyFields;
    // A reply that leaves out RqstRecordCnt reads as INT_MAX, and ItemList::IsLastPage then goes
    // by the count that was asked for.
    static const FieldTable<M> t{
        FText(MsgTags::Station, &M::m_Station),
        FChar(MsgTags::RqstType, &M::m_RqstType).UnsetChar('>'),
        FInt(MsgTags::RqstRecordId, &M::m_RqstRecordId),
        FInt(MsgTags::RqstRecordCnt, &M::m_RqstRecordCnt).Unset(INT_MAX),
    };
    return t;
}
