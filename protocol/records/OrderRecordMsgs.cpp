/*
 * Codes the request for one stored order and the reply that carries it. The field tables are
 * layered: COrderUpdateFields supplies the base, COrderRecordFields adds what only the record
 * keeps, and the reply takes over the result. The maintenance request builds on the same middle
 * table, so an edit there changes more than the reply.
 */
#include "protocol/records/OrderRecordMsgs.h"

#include "protocol/framework/FieldTable.h"

COrderRecordRqstMsg::COrderRecordRqstMsg() : CBaseMsg(MsgTypes::OrderRecordRqstMsg) {}

const FieldTable<COrderRecordRqstMsg>& COrderRecordRqstMsg::Table()
{
    using M = COrderRecordRqstMsg;
    static const FieldTable<M> t{
        FText(MsgTags::Acct, &M::m_Acct),
        FInt(MsgTags::RecordId, &M::m_RecordId),
    };
    return t;
}

// Other source files call this while building their own tables. As a local static the table is
// built on first use, whereas a global object would depend on the unspecified start-up order
// between source files.
const FieldTable<COrderRecordFields>& COrderRecordFields::Table()
{
    using M = COrderRecordFields;
    // In the order of the record reply.
    static const FieldTable<M> t(
        {
            FText(MsgTags::RecCreateTime, &M::m_RecCreateTime),
            FText(MsgTags::ReplaceTime, &M::m_ReplaceTime),
            FFlag(MsgTags::Open, &M::m_Open),
            FInt(MsgTags::OrigLvsQty, &M::m_OrigLvsQty),
            FChar(MsgTags::AcctType, &M::m_AcctType),
            FText(MsgTags::OrderDate, &M::m_OrderDate),
            FChar(MsgTags::CommType, &M::m_CommType),
            FDouble(MsgTags::CommRate, &M::m_CommRate),
        },
        COrderUpdateFields::Table(),
        {54,  55,  56,  171, 172, 573, 58,  29,  179, 68,  122, 69,  65,  102, 103, 174, 196, 50,  101, 197, 60,
         118, 61,  59,  145, 270, 62,  63,  64,  66,  124, 120, 67,  57,  104, 70,  378, 178, 177, 323, 479, 326,
         328, 339, 34,  377, 396, 405, 426, 427, 428, 444, 366, 217, 218, 223, 367, 368, 369, 370, 371, 372, 373,
         374, 375, 376, 420, 421, 424, 452, 453, 454, 455, 456, 457, 458, 459, 460, 461, 462, 463, 464, 465, 466,
         467, 468, 469, 470, 471, 472, 473, 474, 475, 476, 477, 478, 552, 661, 499, 501, 502, 503, 506, 513, 37,
         39,  42,  532, 697, 698, 699, 700, 701, 702, 703, 200, 156, 534, 621, 500, 711, 712});
    return t;
}

COrderRecordRplyMsg::COrderRecordRplyMsg() : CBaseMsg(MsgTypes::OrderRecordRplyMsg)
{
    Reset();
}

const FieldTable<COrderRecordRplyMsg>& COrderRecordRplyMsg::Table()
{
    // The reply adds no entries. The table is rebuilt for the reply type because MsgBody gets the
    // whole message together with a table of that same type.
    static const FieldTable<COrderRecordRplyMsg> t(COrderRecordFields::Table());
    return t;
}

// ---------------------------------------------------------------- COrderRecordRqstMsg

COrderRecordRqstMsg::COrderRecordRqstMsg(CBaseMsg& received)
{
    TakeFrom(received);
}

bool COrderRecordRqstMsg::Encode(QByteArray& out)
{
    // Uses the account as object name when none was given, so Acct should be filled in before
    // Encode.
    if (m_Object.isEmpty()) m_Object = m_Acct;
    return MsgBody::EncodeWithTable(*this, Table(), out);
}

ORVIX_TABLE_DECODE(COrderRecordRqstMsg)

// ---------------------------------------------------------------- COrderRecordRplyMsg

ORVIX_MESSAGE_FROM_RECEIVED(COrderRecordRplyMsg)

ORVIX_TABLE_RESET(COrderRecordRplyMsg)

bool COrderRecordRplyMsg::Encode(QByteArray& out)
{
    // Unlike the request, the reply derives no object name and leaves m_Object as it is.
    return MsgBody::EncodeWithTable(*this, Table(), out);
}

ORVIX_TABLE_DECODE(COrderRecordRplyMsg)
