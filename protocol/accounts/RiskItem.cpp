#include "protocol/accounts/RiskItem.h"

#include "protocol/framework/FieldTable.h"

const FieldTable<CRiskItem>& CRiskItem::Table()
{
    using M = CRiskItem;
    static const FieldTable<M> t{
        FText(MsgTags::Acct, &M::m_Acct),
        FText(MsgTags::Dest, &M::m_Dest),
        FText(MsgTags::Product, &M::m_Product),
        FChar(MsgTags::Type, &M::m_Type),
        FDouble(MsgTags::Margin, &M::m_Margin),
        FInt(MsgTags::MarginAdj, &M::m_MarginAdj),
        FInt(MsgTags::QtyLmt, &M::m_QtyLmt),
        FInt(MsgTags::PosLmt, &M::m_PosLmt),
        FDouble(MsgTags::DollarLmt, &M::m_DollarLmt),
        FDouble(MsgTags::DayMulti, &M::m_DayMulti),
        FDouble(MsgTags::NightMulti, &M::m_NightMulti),
        // Starts at -2 and is written whenever it is not 0.
        FDouble(MsgTags::PositionCostLmt, &M::m_PositionCostLmt).UnsetDouble(-2).Always().When([](const M& m) {
            return m.m_PositionCostLmt != 0;
        }),
        FInt(MsgTags::OpenOrderLmt, &M::m_OpenOrderLmt),
    };
    return t;
}

ORVIX_LIST_ITEM_TABLE_CODING(CRiskItem)
