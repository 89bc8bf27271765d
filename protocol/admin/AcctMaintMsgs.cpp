#include "protocol/admin/AcctMaintMsgs.h"

const FieldTable<CAcctMaintRqstMsg>& CAcctMaintRqstMsg::Table()
{
    using M = CAcctMaintRqstMsg;
    static const FieldTable<M> t{
        FChar(MsgTags::Action, &M::m_Action),
        FText(MsgTags::Acct, &M::m_Acct),
        FText(MsgTags::OldAcct, &M::m_OldAcct),
        FText(MsgTags::Description, &M::m_Description),
        FText(MsgTags::GroupId, &M::m_GroupId),
        FText(MsgTags::ClearId, &M::m_ClearId),
        FText(MsgTags::ServerId, &M::m_ServerId),
        FText(MsgTags::BoAcct, &M::m_BoAcct),
        FChar(MsgTags::AcctType, &M::m_AcctType),
        FChar(MsgTags::AcctClass, &M::m_AcctClass),
        FChar(MsgTags::Origin, &M::m_Origin),
        FChar(MsgTags::OatsAcctType, &M::m_OatsAcctType),
        FInt(MsgTags::ShortSaleEnforcement, &M::m_ShortSaleEnforcement).Unset(-1).Always().When([](const M& m) {
            return m.m_ShortSaleEnforcement >= 0;
        }),
        FInt(MsgTags::LongSaleEnforcement, &M::m_LongSaleEnforcement).Unset(-1).Always().When([](const M& m) {
            return m.m_LongSaleEnforcement >= 0;
        }),
        FText(MsgTags::CommName, &M::m_CommName),
        FDouble(MsgTags::Rate, &M::m_Rate),
        FChar(MsgTags::Unit, &M::m_Unit),
        FDouble(MsgTags::Min, &M::m_Min),
        FDouble(MsgTags::Max, &M::m_Max),
        FDouble(MsgTags::Addition, &M::m_Addition),
        FFlag(MsgTags::PassThru, &M::m_PassThru).ReadOnPresence(),
        FText(MsgTags::OptionsCommName, &M::m_OptionsCommName),
        FDouble(MsgTags::OptionsRate, &M::m_OptionsRate),
        FChar(MsgTags::OptionsUnit, &M::m_OptionsUnit),
        FDouble(MsgTags::OptionsMin, &M::m_OptionsMin),
        FDouble(MsgTags::OptionsMax, &M::m_OptionsMax),
        FDouble(MsgTags::OptionsAddition, &M::m_OptionsAddition),
        FFlag(MsgTags::CarryOverPosition, &M::m_CarryOverPosition).ReadOnPresence(),
        FDouble(MsgTags::ExposureLmt, &M::m_ExposureLmt),
        FFlag(MsgTags::HardToBorrow, &M::m_HardToBorrow).ReadOnPresence(),
        FText(MsgTags::BoGroupId, &M::m_BoGroupId),
        FText(MsgTags::AggregateId, &M::m_AggregateId),
        FInt(MsgTags::FieldMask, &M::m_FieldMask).Unset(0x1FFFFFFF).Always(),
        FInt(MsgTags::FlagsMask, &M::m_FlagsMask).Unset(0x7FFFFFFF).Always(),
        FInt(MsgTags::Flags, &M::m_Flags),
        FDouble(MsgTags::NetLiq, &M::m_NetLiq).Precision(12),
        FDouble(MsgTags::MaintExcess, &M::m_MaintExcess).Precision(12),
        FInt(MsgTags::UpdateFields, &M::m_UpdateFields),
        FFlag(MsgTags::NoRouting, &M::m_NoRouting).ReadOnPresence(),
        FText(MsgTags::OriginPid, &M::m_OriginPid),
        FText(MsgTags::OriginHostName, &M::m_OriginHostName),
        FText(MsgTags::OriginIp, &M::m_OriginIp),
        FText(MsgTags::User1, &M::m_User1),
        FText(MsgTags::User2, &M::m_User2),
        FText(MsgTags::User3, &M::m_User3),
        FText(MsgTags::User4, &M::m_User4),
        FText(MsgTags::User5, &M::m_User5),
        FDouble(MsgTags::Equity, &M::m_Equity),
        FChar(MsgTags::Instrument, &M::m_Instrument).UnsetChar('E'),
        FText(MsgTags::UpdateTime, &M::m_UpdateTime),
        FFlag(MsgTags::NoRisk, &M::m_NoRisk).ReadOnPresence(),
        FDouble(MsgTags::MaxLoss, &M::m_MaxLoss),
        FDouble(MsgTags::MaxLossLite, &M::m_MaxLossLite),
        FChar(MsgTags::MaxLossAction, &M::m_MaxLossAction).UnsetChar('N'),
        FDouble(MsgTags::MinBal, &M::m_MinBal),
        FChar(MsgTags::MinBalAction, &M::m_MinBalAction).UnsetChar('N'),
        FInt(MsgTags::AcctStatus, &M::m_AcctStatus),
        FInt(MsgTags::Flags2Mask, &M::m_Flags2Mask).Unset(0x7FFFFFFF).Always(),
        FInt(MsgTags::Flags2, &M::m_Flags2),
        FText(MsgTags::Notes, &M::m_Notes),
        FInt(MsgTags::GetBuyPower, &M::m_GetBuyPower),
        FDouble(MsgTags::DayMulti, &M::m_DayMulti),
        FDouble(MsgTags::NightMulti, &M::m_NightMulti),
        FDouble(MsgTags::DayBuyPower, &M::m_DayBuyPower),
        FDouble(MsgTags::DayBuyPowerLite, &M::m_DayBuyPowerLite),
        FDouble(MsgTags::NightBuyPower, &M::m_NightBuyPower),
        FDouble(MsgTags::NightBuyPowerLite, &M::m_NightBuyPowerLite),
        FInt(MsgTags::MaxOptionsPos, &M::m_MaxOptionsPos),
        FDouble(MsgTags::ExchSurplus, &M::m_ExchSurplus),
        FInt(MsgTags::Flags3Mask, &M::m_Flags3Mask).Unset(0x1FFFFFFF).Always(),
        FInt(MsgTags::Flags3, &M::m_Flags3),
        FInt(MsgTags::Flags4Mask, &M::m_Flags4Mask).Always(),
        FInt(MsgTags::Flags4, &M::m_Flags4),
        FChar(MsgTags::LmpAction, &M::m_LmpAction),
        FInt(MsgTags::LmpThreshold, &M::m_LmpThreshold),
        FInt(MsgTags::LmpPercent, &M::m_LmpPercent),
        FText(MsgTags::BaseCurrency, &M::m_BaseCurrency).UnsetText(u"USD"),
        FDouble(MsgTags::MinSymPrice, &M::m_MinSymPrice),
        FDouble(MsgTags::MaxSymPrice, &M::m_MaxSymPrice),
        FInt(MsgTags::MaxOpenOrders, &M::m_MaxOpenOrders),
        FInt(MsgTags::MaxOpenOrdersLite, &M::m_MaxOpenOrdersLite),
        FInt(MsgTags::MaxOpenQty, &M::m_MaxOpenQty),
        FDouble(MsgTags::DayFloatBp, &M::m_DayFloatBp),
        FDouble(MsgTags::NightFloatBp, &M::m_NightFloatBp),
        FDouble(MsgTags::MaxLossPct, &M::m_MaxLossPct),
        FDouble(MsgTags::MaxLossPctLite, &M::m_MaxLossPctLite),
        FInt(MsgTags::MaxQty, &M::m_MaxQty),
        FInt(MsgTags::MaxOptionsQty, &M::m_MaxOptionsQty),
        FDouble(MsgTags::MaxDollar, &M::m_MaxDollar),
        FDouble(MsgTags::MaxOptionsDollar, &M::m_MaxOptionsDollar),
        FDouble(MsgTags::AwayValue, &M::m_AwayValue),
        FDouble(MsgTags::OptionsAwayValue, &M::m_OptionsAwayValue),
        FInt(MsgTags::AwayUnit, &M::m_AwayUnit),
        FInt(MsgTags::OptionsAwayUnit, &M::m_OptionsAwayUnit),
        FChar(MsgTags::LiteMode, &M::m_LiteMode),
        FInt(MsgTags::MinAvgDailyVol, &M::m_MinAvgDailyVol),
        FText(MsgTags::Text, &M::m_Text),
        FDouble(MsgTags::SMA, &M::m_SMA).Precision(12),
        FDouble(MsgTags::CashAvailable, &M::m_CashAvailable).Precision(12),
    };
    return t;
}

const FieldTable<CAcctMaintRplyMsg>& CAcctMaintRplyMsg::Table()
{
    using M = CAcctMaintRplyMsg;
    static const FieldTable<M> t{
        FChar(MsgTags::Action, &M::m_Action),
        FText(MsgTags::Acct, &M::m_Acct),
        FText(MsgTags::Text, &M::m_Text),
    };
    return t;
}

// ---------------------------------------------------------------- CAcctMaintRqstMsg

CAcctMaintRqstMsg::CAcctMaintRqstMsg() : CBaseMsg(MsgTypes::AcctMaintRqstMsg)
{
    m_Compressed = true;
    Reset();
    m_MsgVersion = 502;
}

CAcctMaintRqstMsg::CAcctMaintRqstMsg(CBaseMsg& received)
{
    TakeFrom(received);
    Reset();
}

void CAcctMaintRqstMsg::Reset()
{
    Table().Reset(*this);
    m_routingItems.Clear();
    m_riskItems.Clear();
    m_marginTierItems.Clear();
}

bool CAcctMaintRqstMsg::Encode(QByteArray& out)
{
    if (m_Object.isEmpty()) m_Object = QStringLiteral("-ALLACCTS-");
    if (m_ShortSaleEnforcement == 3) m_Flags |= 1;
    return MsgBody::EncodeWithTable(*this, Table(), out, [this](QByteArray& body) {
        m_routingItems.EncodeFramed(body, ListNames::RoutingItem);
        m_riskItems.EncodeFramed(body, ListNames::RiskItem);
        m_marginTierItems.EncodeFramed(body, ListNames::MarginTierItem);
    });
}

bool CAcctMaintRqstMsg::Decode(const char*)
{
    // masks that a received message leaves out are empty
    m_FieldMask = 0;
    m_FlagsMask = 0;
    m_Flags2Mask = 0;
    return MsgBody::DecodeWithTable(*this, Table(), [this](const MsgField& f, const char*& p, const char* end) {
        // an entry of a kind not carried here is passed over whole: its fields are not the message's
        if (f.tag == MsgTags::BeginListItem2) return MsgBody::PassItem(p, end, MsgTags::EndListItem2);
        if (f.tag != MsgTags::BeginListItem) return 0;
        switch (MsgRead::Int(f)) {
        case ListNames::RoutingItem: return MsgBody::DecodeItemInto(m_routingItems, p, end);
        case ListNames::RiskItem: return MsgBody::DecodeItemInto(m_riskItems, p, end);
        case ListNames::MarginTierItem: return MsgBody::DecodeItemInto(m_marginTierItems, p, end);
        default: return MsgBody::PassItem(p, end);
        }
    });
}

// ---------------------------------------------------------------- CAcctMaintRplyMsg

CAcctMaintRplyMsg::CAcctMaintRplyMsg() : CBaseMsg(MsgTypes::AcctMaintRplyMsg) { Reset(); }

CAcctMaintRplyMsg::CAcctMaintRplyMsg(CBaseMsg& received)
{
    TakeFrom(received);
    Reset();
}

void CAcctMaintRplyMsg::Reset() { Table().Reset(*this); }

bool CAcctMaintRplyMsg::Encode(QByteArray& out) { return MsgBody::EncodeWithTable(*this, Table(), out); }

bool CAcctMaintRplyMsg::Decode(const char*) { return MsgBody::DecodeWithTable(*this, Table()); }
