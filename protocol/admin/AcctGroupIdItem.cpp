#include "protocol/admin/AcctGroupIdItem.h"

#include "protocol/framework/FieldTable.h"

const FieldTable<CAcctGroupIdItem>& CAcctGroupIdItem::Table()
{
    using M = CAcctGroupIdItem;
    static const FieldTable<M> t{
        FText(MsgTags::Acct, &M::m_Acct),
        FText(MsgTags::Description, &M::m_Description),
        FText(MsgTags::GroupId, &M::m_GroupId),
        FText(MsgTags::BoGroupId, &M::m_BoGroupId),
        FDouble(MsgTags::NetLiq, &M::m_NetLiq).Precision(12),
        FDouble(MsgTags::MaintExcess, &M::m_MaintExcess).Precision(12),
        FInt(MsgTags::SeqNo, &M::m_SeqNo),
        FText(MsgTags::CommName, &M::m_CommName),
        FDouble(MsgTags::Equity, &M::m_Equity),
        FDouble(MsgTags::SMA, &M::m_SMA).Precision(12),
        FDouble(MsgTags::CashAvailable, &M::m_CashAvailable).Precision(12),
    };
    return t;
}

int CAcctGroupIdItem::Encode(QByteArray& out) const
{
    return int(Table().Encode(*this, out));
}

int CAcctGroupIdItem::Decode(const char* p, const char* end)
{
    return Table().DecodeItem(*this, p, end, MsgTags::EndListItem, MsgTags::EndListItem2);
}
