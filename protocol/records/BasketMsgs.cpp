/*
 * Describes two basket messages as tables that tie a wire tag to a member, and leaves encoding and
 * decoding to shared code that walks those tables. A field that is missing from its table is
 * therefore not handled by that shared code, whatever the class declares. Encode first makes sure
 * that the message has an object name, then hands itself and its table to MsgBody.
 */
#include "protocol/records/BasketMsgs.h"

#include "protocol/framework/FieldTable.h"

CBasketOrderMsg::CBasketOrderMsg() : CBaseMsg(MsgTypes::BasketOrderMsg) { Reset(); }

// RecordId and Text come last.
const FieldTable<CBasketOrderMsg>& CBasketOrderMsg::Table()
{
    using M = CBasketOrderMsg;
    // Built on the first call and shared by every message of the class, so the entries hold member
    // pointers and the conditions get the message as an argument. Issues at 0 or -1 is left out,
    // at 5 it is written.
    static const FieldTable<M> t{
        FText(MsgTags::BasketName, &M::m_BasketName),
        FInt(MsgTags::Issues, &M::m_Issues).When([](const M& m) { return m.m_Issues > 0; }),
        FInt(MsgTags::Qty, &M::m_Qty).When([](const M& m) { return m.m_Qty > 0; }),
        FInt(MsgTags::Delta, &M::m_Delta),
        FDouble(MsgTags::Multiplier, &M::m_Multiplier),
        FInt(MsgTags::PriceType, &M::m_PriceType),
        FDouble(MsgTags::PriceModifier, &M::m_PriceModifier),
        FDouble(MsgTags::ValueLast, &M::m_ValueLast),
        FDouble(MsgTags::ValueBid, &M::m_ValueBid),
        FDouble(MsgTags::ValueAsk, &M::m_ValueAsk),
        FText(MsgTags::Index, &M::m_Index),
        FText(MsgTags::BasketId, &M::m_BasketId),
        FText(MsgTags::ListedCoverDest, &M::m_ListedCoverDest),
        FText(MsgTags::OtcCoverDest, &M::m_OtcCoverDest),
        FText(MsgTags::OriginPid, &M::m_OriginPid),
        FText(MsgTags::OriginHostName, &M::m_OriginHostName),
        FText(MsgTags::OriginIp, &M::m_OriginIp),
        FInt(MsgTags::RecordId, &M::m_RecordId),
        FText(MsgTags::Text, &M::m_Text),
    };
    return t;
}

CBasketUpdateMsg::CBasketUpdateMsg() : CBaseMsg(MsgTypes::BasketUpdateMsg) { Reset(); }

const FieldTable<CBasketUpdateMsg>& CBasketUpdateMsg::Table()
{
    using M = CBasketUpdateMsg;
    // Joins the update's own entries with the table of the CBasketFields base, so a change to that
    // shared table reaches this message too.
    static const FieldTable<M> t(
        {
            FText(MsgTags::LogMsg, &M::m_LogMsg),
            FInt(MsgTags::LogRecordId, &M::m_LogRecordId),
            FChar(MsgTags::Type, &M::m_Type),
            FChar(MsgTags::SubType, &M::m_SubType),
            FInt(MsgTags::LogFlags, &M::m_LogFlags),
            FText(MsgTags::OriginPid, &M::m_OriginPid),
            FText(MsgTags::OriginHostName, &M::m_OriginHostName),
            FText(MsgTags::OriginIp, &M::m_OriginIp),
        },
        CBasketFields::Table(),
        {34, 506, 107, 514, 515, 60, 61, 102, 158, 159, 101, 510, 511, 512, 191, 70, 299, 507, 508, 105, 109, 300, 311,
         517, 85, 86, 87});
    return t;
}

// ---------------------------------------------------------------- CBasketOrderMsg

ORVIX_MESSAGE_FROM_RECEIVED(CBasketOrderMsg)

ORVIX_TABLE_RESET(CBasketOrderMsg)

bool CBasketOrderMsg::Encode(QByteArray& out)
{
    // An object name set by the caller wins. Otherwise an m_OriginPid of 4711 gives "4711-S", and
    // the name stays on the message for later calls.
    if (m_Object.isEmpty()) m_Object = m_OriginPid + QStringLiteral("-S");
    return MsgBody::EncodeWithTable(*this, Table(), out);
}

ORVIX_TABLE_DECODE(CBasketOrderMsg)

// ---------------------------------------------------------------- CBasketUpdateMsg

ORVIX_MESSAGE_FROM_RECEIVED(CBasketUpdateMsg)

ORVIX_TABLE_RESET(CBasketUpdateMsg)

bool CBasketUpdateMsg::Encode(QByteArray& out)
{
    // The update takes its default name from the station, where the order takes it from OriginPid.
    if (m_Object.isEmpty()) m_Object = m_Station + QStringLiteral("-S");
    return MsgBody::EncodeWithTable(*this, Table(), out);
}

ORVIX_TABLE_DECODE(CBasketUpdateMsg)
