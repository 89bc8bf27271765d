/*
 * Codes the request for one stored execution and the reply that carries it. As with orders, the
 * tables are layered: CTradeUpdateFields, then CTradeRecordFields, then the reply's own entries.
 * CommAmt stays out of the shared layer because the reply and the maintenance request disagree on
 * which value means that nothing is sent.
 */
#include "protocol/records/TradeRecordMsgs.h"

#include "protocol/framework/FieldTable.h"

CTradeRecordRqstMsg::CTradeRecordRqstMsg() : CBaseMsg(MsgTypes::TradeRecordRqstMsg) {}

const FieldTable<CTradeRecordRqstMsg>& CTradeRecordRqstMsg::Table()
{
    using M = CTradeRecordRqstMsg;
    static const FieldTable<M> t{
        FText(MsgTags::Acct, &M::m_Acct),
        FInt(MsgTags::SeqNo, &M::m_SeqNo),
        FText(MsgTags::Date, &M::m_Date),
        FInt(MsgTags::RecordId, &M::m_RecordId),
    };
    return t;
}

namespace {

// CommAmt is left out only while unknown (-1); a commission of 0 travels as 0, without the nudge.
bool NonZeroCommAmt(const CTradeRecordRplyMsg& m)
{
    // Also true for -1; the unknown commission is held back by the entry's unset value, not by
    // this test.
    return m.m_CommAmt != 0;
}
bool ZeroCommAmt(const CTradeRecordRplyMsg& m)
{
    // The exact opposite of NonZeroCommAmt, so one of the two entries applies to a given amount
    // and the tag is not written twice.
    return m.m_CommAmt == 0;
}

} // namespace

// In the order of the record reply.
const FieldTable<CTradeRecordFields>& CTradeRecordFields::Table()
{
    using M = CTradeRecordFields;
    // Shared with trade maintenance: a field added here concerns that request too.
    static const FieldTable<M> t(
        {
            FText(MsgTags::ExecId, &M::m_ExecId),
            FChar(MsgTags::Dif, &M::m_Dif),
            FText(MsgTags::RecCreateTime, &M::m_RecCreateTime),
            FFlag(MsgTags::Marketable, &M::m_Marketable),
        },
        CTradeUpdateFields::Table(),
        {54,  55,  56,  112, 171, 172, 573, 173, 58,  60,  61,  29,  89,  62,  63,  64,  66,  124, 621, 120,
         91,  67,  68,  122, 69,  92,  93,  104, 88,  174, 50,  175, 176, 177, 178, 95,  97,  108, 70,  206,
         228, 324, 326, 328, 339, 289, 34,  260, 505, 659, 660, 362, 377, 396, 441, 403, 444, 473, 474, 475,
         476, 477, 478, 661, 501, 502, 503, 506, 513, 560, 341, 342, 343, 344, 345});
    return t;
}

CTradeRecordRplyMsg::CTradeRecordRplyMsg() : CBaseMsg(MsgTypes::TradeRecordRplyMsg) { Reset(); }

// CommAmt is the reply's own, apart from the maintenance request's: the reply leaves out
// only an unknown commission (-1), the request leaves out 0.
const FieldTable<CTradeRecordRplyMsg>& CTradeRecordRplyMsg::Table()
{
    using M = CTradeRecordRplyMsg;
    // CommAmt has two entries because only the zero case needs NoNudge. An amount of 12.5 passes
    // the first condition and is written there. An amount of 0 fails it and is written by the
    // second. An amount of -1 passes the first but equals its unset value, so nothing is written.
    static const FieldTable<M> t(
        {
            FDouble(MsgTags::CommAmt, &M::m_CommAmt).UnsetDouble(-1).When(NonZeroCommAmt),
            FDouble(MsgTags::CommAmt, &M::m_CommAmt).UnsetDouble(-1).NoNudge().When(ZeroCommAmt),
            FFlag(MsgTags::Deleted, &M::m_Deleted),
        },
        CTradeRecordFields::Table(),
        {54,  55,  56,  112, 171, 172, 573, 173, 58,  60,  61,  29,  89,  62,  63,  64,  66,  124, 621, 120,
         91,  67,  68,  122, 69,  92,  93,  104, 88,  174, 50,  175, 176, 177, 178, 198, 198, 95,  97,  108,
         70,  206, 228, 207, 324, 326, 328, 339, 289, 34,  260, 505, 659, 660, 362, 377, 396, 441, 403, 444, 473,
         474, 475, 476, 477, 478, 661, 501, 502, 503, 506, 513, 560, 341, 342, 343, 344, 345});
    return t;
}

// ---------------------------------------------------------------- CTradeRecordRqstMsg

CTradeRecordRqstMsg::CTradeRecordRqstMsg(CBaseMsg& received)
{
    TakeFrom(received);
}

ORVIX_TABLE_RESET(CTradeRecordRqstMsg)

bool CTradeRecordRqstMsg::Encode(QByteArray& out)
{
    // The account becomes the object name unless the caller has chosen one.
    if (m_Object.isEmpty()) m_Object = m_Acct;
    return MsgBody::EncodeWithTable(*this, Table(), out);
}

ORVIX_TABLE_DECODE(CTradeRecordRqstMsg)

// ---------------------------------------------------------------- CTradeRecordRplyMsg

ORVIX_MESSAGE_FROM_RECEIVED(CTradeRecordRplyMsg)

ORVIX_TABLE_RESET(CTradeRecordRplyMsg)

bool CTradeRecordRplyMsg::Encode(QByteArray& out)
{
    // No object name is derived for the reply; the caller's m_Object stands.
    return MsgBody::EncodeWithTable(*this, Table(), out);
}

ORVIX_TABLE_DECODE(CTradeRecordRplyMsg)
