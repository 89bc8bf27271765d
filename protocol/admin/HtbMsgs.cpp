#include "protocol/admin/HtbMsgs.h"

#include "protocol/framework/FieldTable.h"

const FieldTable<CHtbMaintRplyMsg>& CHtbMaintRplyMsg::Table()
{
    using M = CHtbMaintRplyMsg;
    static const FieldTable<M> t{
        FInt(MsgTags::Result, &M::m_Result),
        FChar(MsgTags::Action, &M::m_Action),
        FText(MsgTags::Text, &M::m_Text),
        FText(MsgTags::Sym, &M::m_Sym),
        FInt(MsgTags::PosLmt, &M::m_PosLmt),
        FText(MsgTags::LocateBroker, &M::m_LocateBroker),
        FTextList(MsgTags::ListName, &M::m_ListName),
    };
    return t;
}

CHtbMaintRplyMsg::CHtbMaintRplyMsg() : CBaseMsg(MsgTypes::HtbMaintRplyMsg) { Reset(); }

ORVIX_MESSAGE_FROM_RECEIVED(CHtbMaintRplyMsg)

void CHtbMaintRplyMsg::Reset() { Table().Reset(*this); }

bool CHtbMaintRplyMsg::Encode(QByteArray& out) { return MsgBody::EncodeWithTable(*this, Table(), out); }

bool CHtbMaintRplyMsg::Decode(const char*) { return MsgBody::DecodeWithTable(*this, Table()); }
