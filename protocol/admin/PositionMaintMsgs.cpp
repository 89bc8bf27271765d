#include "protocol/admin/PositionMaintMsgs.h"

#include "protocol/framework/FieldTable.h"
#include "protocol/MsgFactory.h"

const FieldTable<COpeningPositionMaintRqstMsg>& COpeningPositionMaintRqstMsg::Table()
{
    using M = COpeningPositionMaintRqstMsg;
    static const FieldTable<M> t{
        FText(MsgTags::Acct, &M::m_Acct),
        FText(MsgTags::Sym, &M::m_Sym),
        FInt(MsgTags::Position, &M::m_Position),
        FDouble(MsgTags::ClosePrice, &M::m_ClosePrice),
        FText(MsgTags::OriginPid, &M::m_OriginPid),
        FText(MsgTags::OriginHostName, &M::m_OriginHostName),
        FText(MsgTags::OriginIp, &M::m_OriginIp),
        FDouble(MsgTags::MarkToMkt, &M::m_MarkToMkt),
    };
    return t;
}

const FieldTable<COpeningPositionMaintRplyMsg>& COpeningPositionMaintRplyMsg::Table()
{
    using M = COpeningPositionMaintRplyMsg;
    static const FieldTable<M> t{
        FText(MsgTags::Acct, &M::m_Acct),
        FText(MsgTags::Sym, &M::m_Sym),
    };
    return t;
}

const FieldTable<CConversionMaintRqstMsg>& CConversionMaintRqstMsg::Table()
{
    using M = CConversionMaintRqstMsg;
    static const FieldTable<M> t{
        FText(MsgTags::Acct, &M::m_Acct),
        FText(MsgTags::Sym, &M::m_Sym),
        FInt(MsgTags::Conversion, &M::m_Conversion),
        FText(MsgTags::OriginPid, &M::m_OriginPid),
        FText(MsgTags::OriginHostName, &M::m_OriginHostName),
        FText(MsgTags::OriginIp, &M::m_OriginIp),
    };
    return t;
}

const FieldTable<CBulletMaintRqstMsg>& CBulletMaintRqstMsg::Table()
{
    using M = CBulletMaintRqstMsg;
    static const FieldTable<M> t{
        FText(MsgTags::Acct, &M::m_Acct),
        FText(MsgTags::Sym, &M::m_Sym),
        FInt(MsgTags::Locate, &M::m_Locate),
        FText(MsgTags::LocateBroker, &M::m_LocateBroker),
        FText(MsgTags::OriginPid, &M::m_OriginPid),
        FText(MsgTags::OriginHostName, &M::m_OriginHostName),
        FText(MsgTags::OriginIp, &M::m_OriginIp),
    };
    return t;
}

namespace {

template <class M>
const FieldTable<M>& TextReplyTable()
{
    static const FieldTable<M> t{FText(MsgTags::Text, &M::m_Text)};
    return t;
}

} // namespace

// ---------------------------------------------------------------- opening position

COpeningPositionMaintRqstMsg::COpeningPositionMaintRqstMsg() : CBaseMsg(MsgTypes::OpeningPositionMaintRqstMsg)
{
    Reset();
}

ORVIX_MESSAGE_FROM_RECEIVED(COpeningPositionMaintRqstMsg)

void COpeningPositionMaintRqstMsg::Reset() { Table().Reset(*this); }

bool COpeningPositionMaintRqstMsg::Encode(QByteArray& out)
{
    if (m_Object.isEmpty()) m_Object = m_Acct;
    return MsgBody::EncodeWithTable(*this, Table(), out);
}

ORVIX_TABLE_DECODE(COpeningPositionMaintRqstMsg)

COpeningPositionMaintRplyMsg::COpeningPositionMaintRplyMsg() : CBaseMsg(MsgTypes::OpeningPositionMaintRplyMsg)
{
    Reset();
}

ORVIX_MESSAGE_FROM_RECEIVED(COpeningPositionMaintRplyMsg)

void COpeningPositionMaintRplyMsg::Reset() { Table().Reset(*this); }

bool COpeningPositionMaintRplyMsg::Encode(QByteArray& out)
{
    if (m_Object.isEmpty()) m_Object = m_Acct;
    return MsgBody::EncodeWithTable(*this, Table(), out);
}

ORVIX_TABLE_DECODE(COpeningPositionMaintRplyMsg)

// ---------------------------------------------------------------- conversion

CConversionMaintRqstMsg::CConversionMaintRqstMsg() : CBaseMsg(MsgTypes::ConversionMaintRqstMsg) { Reset(); }

ORVIX_MESSAGE_FROM_RECEIVED(CConversionMaintRqstMsg)

void CConversionMaintRqstMsg::Reset() { Table().Reset(*this); }

bool CConversionMaintRqstMsg::Encode(QByteArray& out)
{
    if (m_Object.isEmpty()) m_Object = m_Acct;
    return MsgBody::EncodeWithTable(*this, Table(), out);
}

bool CConversionMaintRqstMsg::Decode(const char*) { return MsgBody::DecodeWithTable(*this, Table()); }

const FieldTable<CConversionMaintRplyMsg>& CConversionMaintRplyMsg::Table()
{
    return TextReplyTable<CConversionMaintRplyMsg>();
}

CConversionMaintRplyMsg::CConversionMaintRplyMsg() : CBaseMsg(MsgTypes::ConversionMaintRplyMsg) { Reset(); }

ORVIX_MESSAGE_FROM_RECEIVED(CConversionMaintRplyMsg)

void CConversionMaintRplyMsg::Reset() { Table().Reset(*this); }

bool CConversionMaintRplyMsg::Encode(QByteArray& out)
{
    return MsgBody::EncodeWithTable(*this, Table(), out);
}

ORVIX_TABLE_DECODE(CConversionMaintRplyMsg)

// ---------------------------------------------------------------- bullets

CBulletMaintRqstMsg::CBulletMaintRqstMsg() : CBaseMsg(MsgTypes::BulletMaintRqstMsg) { Reset(); }

ORVIX_MESSAGE_FROM_RECEIVED(CBulletMaintRqstMsg)

void CBulletMaintRqstMsg::Reset() { Table().Reset(*this); }

bool CBulletMaintRqstMsg::Encode(QByteArray& out)
{
    if (m_Object.isEmpty()) m_Object = m_Acct;
    return MsgBody::EncodeWithTable(*this, Table(), out);
}

bool CBulletMaintRqstMsg::Decode(const char*) { return MsgBody::DecodeWithTable(*this, Table()); }

const FieldTable<CBulletMaintRplyMsg>& CBulletMaintRplyMsg::Table()
{
    return TextReplyTable<CBulletMaintRplyMsg>();
}

CBulletMaintRplyMsg::CBulletMaintRplyMsg() : CBaseMsg(MsgTypes::BulletMaintRplyMsg) { Reset(); }

ORVIX_MESSAGE_FROM_RECEIVED(CBulletMaintRplyMsg)

void CBulletMaintRplyMsg::Reset() { Table().Reset(*this); }

bool CBulletMaintRplyMsg::Encode(QByteArray& out)
{
    return MsgBody::EncodeWithTable(*this, Table(), out);
}

ORVIX_TABLE_DECODE(CBulletMaintRplyMsg)
