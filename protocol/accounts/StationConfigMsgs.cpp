#include "protocol/accounts/StationConfigMsgs.h"

#include "protocol/framework/FieldTable.h"
#include "protocol/MsgFactory.h"

// ---------------------------------------------------------------- CStationConfigItem

const FieldTable<CStationConfigItem>& CStationConfigItem::Table()
{
    using M = CStationConfigItem;
    static const FieldTable<M> t{
        FText(MsgTags::Key, &M::m_Key),
        FText(MsgTags::Value, &M::m_Value),
    };
    return t;
}

ORVIX_LIST_ITEM_TABLE_CODING(CStationConfigItem)

// ---------------------------------------------------------------- CStationConfigMsg

// In the order of the station configuration.
const FieldTable<CStationFields>& CStationFields::Table()
{
    using M = CStationFields;
    static const FieldTable<M> t{
        FText(MsgTags::Station, &M::m_Station),
        FUInt(MsgTags::QuoteEntitlement0, &M::m_QuoteEntitlement0),
        FUInt(MsgTags::QuoteEntitlement1, &M::m_QuoteEntitlement1),
        FUInt(MsgTags::QuoteEntitlement2, &M::m_QuoteEntitlement2),
        FUInt(MsgTags::QuoteEntitlement3, &M::m_QuoteEntitlement3),
        FFlag(MsgTags::Chart, &M::m_Chart).ReadOnPresence(),
        FInt(MsgTags::SymbolLimit, &M::m_SymbolLimit),
        FChar(MsgTags::LiteMode, &M::m_LiteMode),
        FInt(MsgTags::SymbolLimitLite, &M::m_SymbolLimitLite),
        FInt(MsgTags::MaxWndPerType, &M::m_MaxWndPerType),
        FText(MsgTags::ExpireDateScanner, &M::m_ExpireDateScanner),
        FChar(MsgTags::TaxCode, &M::m_TaxCode),
        FText(MsgTags::Name, &M::m_Name),
        FText(MsgTags::Email, &M::m_Email),
        FText(MsgTags::City, &M::m_City),
        FText(MsgTags::State, &M::m_State),
        FText(MsgTags::Country, &M::m_Country),
        FText(MsgTags::EqpUserName, &M::m_EqpUserName),
        FText(MsgTags::EqpPassword, &M::m_EqpPassword),
        FText(MsgTags::EqpUserGroup, &M::m_EqpUserGroup),
        FText(MsgTags::EqpIp, &M::m_EqpIp),
        FInt(MsgTags::EqpPort, &M::m_EqpPort),
    };
    return t;
}

const FieldTable<CStationFeatureFields>& CStationFeatureFields::Table()
{
    using M = CStationFeatureFields;
    static const FieldTable<M> t{
        FUInt(MsgTags::Features, &M::m_Features),   FUInt(MsgTags::Features2, &M::m_Features2),
        FUInt(MsgTags::Features3, &M::m_Features3), FUInt(MsgTags::Features4, &M::m_Features4),
        FUInt(MsgTags::Features5, &M::m_Features5), FUInt(MsgTags::Features6, &M::m_Features6),
        FUInt(MsgTags::Features7, &M::m_Features7), FUInt(MsgTags::Features8, &M::m_Features8),
    };
    return t;
}

const FieldTable<CStationConfigMsg>& CStationConfigMsg::Table()
{
    using M = CStationConfigMsg;
    static const FieldTable<M> t(
        {
            FInt(MsgTags::EqQtyLmt, &M::m_EqQtyLmt),
            FDouble(MsgTags::EqDollarLmt, &M::m_EqDollarLmt).NoNudge(),
            FInt(MsgTags::RegionFlags, &M::m_RegionFlags),
        },
        {CStationFields::Table(), CStationFeatureFields::Table()},
        {34,  261, 262, 263, 264, 265, 564, 641, 642, 679, 680, 681, 682, 240, 483, 484, 542,
         598, 645, 652, 653, 655, 667, 668, 669, 670, 671, 672, 674, 675, 676, 677, 678});
    return t;
}

CStationConfigMsg::CStationConfigMsg(CBaseMsg& received)
{
    TakeFrom(received);
}

bool CStationConfigMsg::Encode(QByteArray& out)
{
    if (m_Object.isEmpty()) m_Object = m_Station + QStringLiteral("-S");
    return MsgBody::EncodeWithTable(*this, Table(), out, [this](QByteArray& body) {
        for (const CStationConfigItem* item : m_items)
            item->Encode(body); // bare Key/Value pairs
    });
}

bool CStationConfigMsg::Decode(const char*)
{
    CStationConfigItem* pending = nullptr;
    return MsgBody::DecodeWithTable(*this, Table(), [&](const MsgField& f, const char*&, const char*) {
        if (f.tag == MsgTags::Key) {
            if (m_items.size() >= MsgBody::MaxListItems) return -1;
            pending = new CStationConfigItem(MsgRead::Text(f), QString());
            m_items.append(pending);
            return 1;
        }
        if (f.tag != MsgTags::Value) return 0;
        if (pending) pending->m_Value = MsgRead::Text(f);
        pending = nullptr;
        return 1;
    });
}
