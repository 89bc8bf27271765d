/*
 * Turns accounts, and the request and reply that list them, into wire fields and back. Field
 * tables tie each tag to a member, and the encoding and decoding methods pass those tables to the
 * shared table and MsgBody code. The request and the reply use the same list table, so a reply can
 * carry back the fields that chose its page. A message built from a received one first takes that
 * message over and then needs Decode to fill its own fields. The reply also carries framed account
 * and group items, held by pointer.
 */
#include "protocol/accounts/AcctMsgs.h"

#include "protocol/framework/FieldTable.h"
#include "protocol/MsgFactory.h"

// ---------------------------------------------------------------- CAcctItem

const FieldTable<CAcctFields>& CAcctFields::Table()
{
    using M = CAcctFields;
    // In the order of the account item.
    static const FieldTable<M> t{
        FText(MsgTags::Acct, &M::m_Acct),
        FText(MsgTags::Description, &M::m_Description),
        FText(MsgTags::GroupId, &M::m_GroupId),
        FText(MsgTags::ServerId, &M::m_ServerId),
        FText(MsgTags::BoAcct, &M::m_BoAcct),
        FChar(MsgTags::AcctType, &M::m_AcctType),
        FChar(MsgTags::AcctClass, &M::m_AcctClass),
        FChar(MsgTags::Origin, &M::m_Origin),
        FChar(MsgTags::OatsAcctType, &M::m_OatsAcctType),
        // written when 0 or more
        FInt(MsgTags::ShortSaleEnforcement, &M::m_ShortSaleEnforcement).Unset(-1).When([](const M& m) {
            // Here -1 stands for not set and 0 is a real setting: 0 passes this test and is
            // written, -1 is left out.
            return m.m_ShortSaleEnforcement >= 0;
        }),
        FInt(MsgTags::LongSaleEnforcement, &M::m_LongSaleEnforcement).Unset(-1).When([](const M& m) {
            return m.m_LongSaleEnforcement >= 0;
        }),
        FText(MsgTags::CommName, &M::m_CommName),
        FDouble(MsgTags::Rate, &M::m_Rate),
        FChar(MsgTags::Unit, &M::m_Unit),
        FDouble(MsgTags::Min, &M::m_Min),
        FDouble(MsgTags::Max, &M::m_Max),
        FDouble(MsgTags::Addition, &M::m_Addition),
        FFlag(MsgTags::PassThru, &M::m_PassThru), // read as 1; the maintenance request reads it by presence
        FText(MsgTags::OptionsCommName, &M::m_OptionsCommName),
        FDouble(MsgTags::OptionsRate, &M::m_OptionsRate),
        FChar(MsgTags::OptionsUnit, &M::m_OptionsUnit),
        FDouble(MsgTags::OptionsMin, &M::m_OptionsMin),
        FDouble(MsgTags::OptionsMax, &M::m_OptionsMax),
        FDouble(MsgTags::OptionsAddition, &M::m_OptionsAddition),
        FFlag(MsgTags::CarryOverPosition, &M::m_CarryOverPosition), // as PassThru
        FDouble(MsgTags::ExposureLmt, &M::m_ExposureLmt),
        FText(MsgTags::ClearId, &M::m_ClearId),
        FFlag(MsgTags::HardToBorrow, &M::m_HardToBorrow).ReadOnPresence(),
        FText(MsgTags::BoGroupId, &M::m_BoGroupId),
        FText(MsgTags::AggregateId, &M::m_AggregateId),
        FInt(MsgTags::Flags, &M::m_Flags),
        FDouble(MsgTags::NetLiq, &M::m_NetLiq).Precision(12),
        FDouble(MsgTags::MaintExcess, &M::m_MaintExcess).Precision(12),
        FText(MsgTags::User1, &M::m_User1),
        FText(MsgTags::User2, &M::m_User2),
        FText(MsgTags::User3, &M::m_User3),
        FText(MsgTags::User4, &M::m_User4),
        FText(MsgTags::User5, &M::m_User5),
        FDouble(MsgTags::Equity, &M::m_Equity),
        FChar(MsgTags::Instrument, &M::m_Instrument).UnsetChar('E'),
        FText(MsgTags::UpdateTime, &M::m_UpdateTime),
        FDouble(MsgTags::MaxLoss, &M::m_MaxLoss),
        FDouble(MsgTags::MaxLossLite, &M::m_MaxLossLite),
        FChar(MsgTags::MaxLossAction, &M::m_MaxLossAction).UnsetChar('N'),
        FDouble(MsgTags::MinBal, &M::m_MinBal),
        FChar(MsgTags::MinBalAction, &M::m_MinBalAction).UnsetChar('N'),
        FInt(MsgTags::AcctStatus, &M::m_AcctStatus),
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
        FInt(MsgTags::Flags3, &M::m_Flags3),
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
        FDouble(MsgTags::SMA, &M::m_SMA).Precision(12),
        FDouble(MsgTags::CashAvailable, &M::m_CashAvailable).Precision(12),
    };
    // Built on the first call and then shared for the life of the program, so other tables can be
    // built from this one without depending on the order in which source files are initialised.
    return t;
}

const FieldTable<CAcctItem>& CAcctItem::Table()
{
    using M = CAcctItem;
    // Joins the item's three own fields with the 85 shared ones. The closing list has 88 entries,
    // one for each field, and takes the place that named tags have in the position tables; a field
    // added above or in CAcctFields needs its entry here too.
    static const FieldTable<M> t(
        {
            FText(MsgTags::UpdatePid, &M::m_UpdatePid),
            FText(MsgTags::UpdateIp, &M::m_UpdateIp),
            FInt(MsgTags::SeqNo, &M::m_SeqNo),
        },
        CAcctFields::Table(),
        {54,  32,  204, 160, 200, 67,  164, 84,  626, 180, 301, 339, 165, 166, 167, 168, 169, 170, 493, 494, 495, 496,
         497, 498, 242, 245, 290, 291, 292, 293, 299, 321, 687, 341, 342, 343, 344, 345, 363, 308, 50,  386, 387, 55,
         397, 646, 398, 400, 401, 402, 403, 434, 446, 447, 448, 425, 648, 449, 649, 489, 520, 536, 538, 539, 540, 541,
         577, 586, 587, 588, 650, 589, 603, 604, 610, 647, 627, 488, 628, 629, 630, 631, 632, 633, 645, 658, 693, 694});
    return t;
}

int CAcctItem::Encode(QByteArray& out) const
{
    return int(Table().Encode(*this, out));
}

int CAcctItem::Decode(const char* p, const char* end)
{
    // Either closing tag ends the item, the same pair that the reply gives to PassItem, so read
    // and skipped items end by one rule.
    return Table().DecodeItem(*this, p, end, MsgTags::EndListItem, MsgTags::EndListItem2);
}

// ---------------------------------------------------------------- CAcctRqstMsg

const FieldTable<CAcctListFields>& CAcctListFields::Table()
{
    using M = CAcctListFields;
    static const FieldTable<M> t{
        FText(MsgTags::Station, &M::m_Station),    FText(MsgTags::Acct, &M::m_Acct),
        FInt(MsgTags::Flags, &M::m_Flags),         FText(MsgTags::LastAcct, &M::m_LastAcct),
        FInt(MsgTags::RecordCnt, &M::m_RecordCnt),
    };
    return t;
}

// Compression is asked for only when a request is built here; the constructor below takes over a
// received message instead.
CAcctRqstMsg::CAcctRqstMsg() : CBaseMsg(MsgTypes::AcctRqstMsg) { m_Compressed = true; }

const FieldTable<CAcctRqstMsg>& CAcctRqstMsg::Table()
{
    // The request adds no field of its own, so a field added to CAcctListFields reaches both the
    // request and the reply.
    static const FieldTable<CAcctRqstMsg> t(CAcctListFields::Table());
    return t;
}

CAcctRqstMsg::CAcctRqstMsg(CBaseMsg& received)
{
    // Takes over the base message only; the list fields keep their defaults until Decode is
    // called.
    TakeFrom(received);
}

bool CAcctRqstMsg::Encode(QByteArray& out)
{
    // Station "AB" gives the object "AB-S", while an object set by the caller is kept. The result
    // is stored, so a second Encode after a change of m_Station still uses the first object.
    if (m_Object.isEmpty()) m_Object = m_Station + QStringLiteral("-S");
    return MsgBody::EncodePlainWithTable(*this, Table(), out);
}

// The pointer argument is ignored: the message's own body is what gets read.
bool CAcctRqstMsg::Decode(const char*)
{
    return MsgBody::DecodePlainWithTable(*this, Table());
}

// ---------------------------------------------------------------- CAcctRplyMsg

const FieldTable<CAcctRplyMsg>& CAcctRplyMsg::Table()
{
    static const FieldTable<CAcctRplyMsg> t(CAcctListFields::Table());
    return t;
}

CAcctRplyMsg::CAcctRplyMsg(CBaseMsg& received)
{
    TakeFrom(received);
}

CAcctRplyMsg::~CAcctRplyMsg()
{
    // Deletes the group entries only; the accounts are left to the COwnedItems base, and deleting
    // them here as well would free them twice.
    qDeleteAll(m_groupItems);
}

bool CAcctRplyMsg::Encode(QByteArray& out)
{
    return MsgBody::EncodeWithTable(*this, Table(), out, [this](QByteArray& body) {
        // A rough 150 bytes an item, to save regrowing the buffer: 10 accounts and 2 group entries
        // reserve 1800 bytes more. It is no limit, and longer items still fit.
        body.reserve(body.size() + 150 * (m_items.size() + m_groupItems.size()));
        for (const CAcctItem* i : m_items)
            MsgBody::EncodeFramedItem(body, *i, ListNames::AcctItem);
        // Group entries follow the accounts and have their own pair of framing tags, which Decode
        // relies on to tell the two lists apart.
        for (const CAcctGroupIdItem* g : m_groupItems) {
            MsgBody::EncodeFramedItem(body, *g, ListNames::AcctGroupIdItem, MsgTags::BeginListItem2,
                                      MsgTags::EndListItem2);
        }
    });
}

bool CAcctRplyMsg::Decode(const char*)
{
    return MsgBody::DecodeWithTable(*this, Table(), [this](const MsgField& f, const char*& p, const char* end) {
        // Returning 0 claims no bytes, which leaves an ordinary field to the table.
        if (f.tag != MsgTags::BeginListItem && f.tag != MsgTags::BeginListItem2) return 0;
        const int kind = MsgRead::Int(f);
        // Tag and kind must both match. An AcctItem kind opened by BeginListItem2 fits neither
        // test and is skipped, not added to a list.
        if (f.tag == MsgTags::BeginListItem && kind == ListNames::AcctItem) return MsgBody::DecodeItemInto(m_items, p, end);
        if (f.tag == MsgTags::BeginListItem2 && kind == ListNames::AcctGroupIdItem)
            return MsgBody::DecodeItemInto(m_groupItems, p, end);
        // an item of another kind is passed over whole: its fields are not the reply's
        return MsgBody::PassItem(p, end, MsgTags::EndListItem, MsgTags::EndListItem2);
    });
}
