#include "protocol/records/TradeMaintMsgs.h"

#include "protocol/framework/FieldTable.h"

CTradeMaintRqstMsg::CTradeMaintRqstMsg() : CBaseMsg(MsgTypes::TradeMaintRqstMsg)
{
    Reset();
}

// The record's fields with the request's own. Action leads; FlagsMask and FieldMask
// travel on every send, Flags2Mask when not 0; Clear and EcnFee are written only when
// off. CommAmt is the request's own (see the record reply's).
const FieldTable<CTradeMaintRqstMsg>& CTradeMaintRqstMsg::Table()
{
    using M = CTradeMaintRqstMsg;
    static const FieldTable<M> t(
        {
            FChar(MsgTags::Action, &M::m_Action),
            FDouble(MsgTags::CommAmt, &M::m_CommAmt),
            FInt(MsgTags::TankIndexRecNo, &M::m_TankIndexRecNo),
            FInt(MsgTags::FlagsMask, &M::m_FlagsMask).Unset(1048575).Always(),
            FInt(MsgTags::Flags, &M::m_Flags),
            FInt(MsgTags::FieldMask, &M::m_FieldMask).Unset(32767).Always(),
            FText(MsgTags::OriginPid, &M::m_OriginPid),
            FText(MsgTags::OriginHostName, &M::m_OriginHostName),
            FText(MsgTags::OriginIp, &M::m_OriginIp),
            FText(MsgTags::Text, &M::m_Text),
            FInt(MsgTags::Flags2Mask, &M::m_Flags2Mask).Unset(1).Always().When([](const M& m) {
                return m.m_Flags2Mask != 0;
            }),
            FText(MsgTags::OrderRcvdTime, &M::m_OrderRcvdTime),
        },
        CTradeRecordFields::Table(),
        {146, 54,  55,  56,  112, 171, 172, 573, 173, 58,  60,  61,  29,  89,  62,  63,  64,  66,  124, 120, 91,
         67,  68,  122, 69,  92,  93,  104, 88,  174, 50,  175, 176, 177, 178, 198, 95,  97,  108, 70,  206, 228,
         126, 302, 299, 296, 326, 328, 85,  86,  87,  339, 289, 362, 34,  94,  260, 505, 659, 660, 377, 441, 442,
         403, 444, 473, 474, 475, 476, 477, 478, 499, 501, 502, 503, 560, 341, 342, 343, 344, 345});
    return t;
}

ORVIX_MESSAGE_FROM_RECEIVED(CTradeMaintRqstMsg)

ORVIX_TABLE_RESET(CTradeMaintRqstMsg)

bool CTradeMaintRqstMsg::Encode(QByteArray& out)
{
    if (m_Object.isEmpty()) m_Object = m_Acct;
    return MsgBody::EncodeWithTable(*this, Table(), out);
}

bool CTradeMaintRqstMsg::Decode(const char*)
{
    // A received request holds only the masks that it carries (Flags2Mask keeps its value).
    m_FlagsMask = 0;
    m_FieldMask = 0;
    return MsgBody::DecodeWithTable(*this, Table());
}

bool ReadPlainMsgReasons(CBaseMsg& msg)
{
    return ReadBodyFields(msg.GetBody(), [&msg](const MsgField& f) {
        if (f.tag == MsgTags::MsgReason || f.tag == MsgTags::MsgRejectReason) msg.DecodeCommonField(f);
    });
}
