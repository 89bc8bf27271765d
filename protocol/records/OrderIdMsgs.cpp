/*
 * Maps the order id confirmation to its tags through one table that serves both directions. Unlike
 * its sibling messages it decodes from the start of the frame, so the header fields pass through
 * the same reading.
 */
#include "protocol/records/OrderIdMsgs.h"

#include "protocol/framework/FieldTable.h"

COrderIdMsg::COrderIdMsg() : CBaseMsg(MsgTypes::OrderIdMsg)
{
    Reset();
}

const FieldTable<COrderIdMsg>& COrderIdMsg::Table()
{
    using M = COrderIdMsg;
    static const FieldTable<M> t{
        FText(MsgTags::Acct, &M::m_Acct),
        FText(MsgTags::ClOrdId, &M::m_ClOrdId),
        FText(MsgTags::ExchClOrdId, &M::m_ExchClOrdId),
        FText(MsgTags::ExchOrderId, &M::m_ExchOrderId),
        FText(MsgTags::ExchOrderId2, &M::m_ExchOrderId2),
        FInt(MsgTags::RecordId, &M::m_RecordId),
        FChar(MsgTags::MsgConfirm, &M::m_MsgConfirm),
        FText(MsgTags::SenderPid, &M::m_SenderPid),
    };
    return t;
}

ORVIX_MESSAGE_FROM_RECEIVED(COrderIdMsg)

ORVIX_TABLE_RESET(COrderIdMsg)

bool COrderIdMsg::Encode(QByteArray& out)
{
    // The account serves as object name only when the caller set none, and it must be filled in
    // before the message is handed on for encoding.
    if (m_Object.isEmpty()) m_Object = m_Acct;
    return MsgBody::EncodeWithTable(*this, Table(), out);
}

// Read from the frame's first byte: the header and routing fields pass through.
ORVIX_TABLE_FRAME_DECODE(COrderIdMsg)
