/*
 * Encodes and decodes the request that overwrites a stored order record, and the reply to it. The
 * request joins its own entries to the table of COrderRecordFields, while the reply has a small
 * table of its own. Masks have two starting points: a request built here begins with the full
 * defaults, a received one with zeros.
 */
#include "protocol/records/OrderMaintMsgs.h"

#include "protocol/framework/FieldTable.h"

COrderMaintRqstMsg::COrderMaintRqstMsg() : CBaseMsg(MsgTypes::OrderMaintRqstMsg) { Reset(); }

// The record's fields with the request's own; each mask goes ahead of the value it
// belongs to; the three masks travel on every send.
const FieldTable<COrderMaintRqstMsg>& COrderMaintRqstMsg::Table()
{
    using M = COrderMaintRqstMsg;
    // Each Unset value repeats the member's default in the header, so the two must change
    // together. Always is what gets a mask written even while it equals that value, for example
    // FieldMask at 511.
    static const FieldTable<M> t(
        {
            FChar(MsgTags::Action, &M::m_Action),
            FInt(MsgTags::FlagsMask, &M::m_FlagsMask).Unset(2147483647).Always(),
            FInt(MsgTags::Flags, &M::m_Flags),
            FInt(MsgTags::Flags2Mask, &M::m_Flags2Mask).Unset(4194303).Always(),
            FInt(MsgTags::Flags2, &M::m_Flags2),
            FInt(MsgTags::FieldMask, &M::m_FieldMask).Unset(511).Always(),
            FText(MsgTags::OriginPid, &M::m_OriginPid),
            FText(MsgTags::OriginHostName, &M::m_OriginHostName),
            FText(MsgTags::OriginIp, &M::m_OriginIp),
        },
        COrderRecordFields::Table(),
        {146, 54, 55, 56,  171, 172, 573, 58,  29,  179, 68,  122, 69, 65, 102, 103, 174, 196, 50,  101,
         197, 60, 118, 61, 59,  145, 270, 62,  63,  64,  66,  124, 120, 67, 57,  104, 70,  178, 177, 302,
         299, 442, 403, 296, 326, 328, 85,  86,  87,  339, 34,  405, 426, 427, 428, 444, 499, 500});
    return t;
}

COrderMaintRplyMsg::COrderMaintRplyMsg() : CBaseMsg(MsgTypes::OrderMaintRplyMsg) {}

const FieldTable<COrderMaintRplyMsg>& COrderMaintRplyMsg::Table()
{
    using M = COrderMaintRplyMsg;
    static const FieldTable<M> t{
        FChar(MsgTags::Action, &M::m_Action),    FText(MsgTags::Acct, &M::m_Acct), FInt(MsgTags::SeqNo, &M::m_SeqNo),
        FInt(MsgTags::RecordId, &M::m_RecordId), FText(MsgTags::Text, &M::m_Text),
    };
    return t;
}

// ---------------------------------------------------------------- COrderMaintRqstMsg

ORVIX_MESSAGE_FROM_RECEIVED(COrderMaintRqstMsg)

ORVIX_TABLE_RESET(COrderMaintRqstMsg)

bool COrderMaintRqstMsg::Encode(QByteArray& out)
{
    // Falls back to the account as object name; a name that is already set is kept.
    if (m_Object.isEmpty()) m_Object = m_Acct;
    return MsgBody::EncodeWithTable(*this, Table(), out);
}

bool COrderMaintRqstMsg::Decode(const char*)
{
    // A received request holds only the masks that it carries.
    m_FlagsMask = 0;
    // The zeros must be in place before the table is read. A frame without FieldMask then ends
    // with 0, not with the 511 of a new request, and a mask that is present overwrites the 0.
    m_Flags2Mask = 0;
    m_FieldMask = 0;
    return MsgBody::DecodeWithTable(*this, Table());
}

// ---------------------------------------------------------------- COrderMaintRplyMsg

COrderMaintRplyMsg::COrderMaintRplyMsg(CBaseMsg& received)
{
    TakeFrom(received);
}

bool COrderMaintRplyMsg::Encode(QByteArray& out)
{
    // No default object name here: the reply goes out with whatever m_Object holds.
    return MsgBody::EncodeWithTable(*this, Table(), out);
}

ORVIX_TABLE_DECODE(COrderMaintRplyMsg)
